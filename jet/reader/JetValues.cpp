/*
 * Decoders from stored Jet bytes to the integers, doubles and UTF-8 texts an exchange row holds.
 * They cover little-endian numbers, Jet 4 text (plain or compressed UTF-16) to UTF-8, currency and
 * decimal values to exact decimal text through the shared ScaledText, singles rounded to their
 * shortest decimal, and day counts to date text. Each function works only on its arguments and
 * keeps no state.
 */
#include "jet/reader/JetValues.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace jetreader {

std::uint16_t Read16(const unsigned char *p)
{
    return std::uint16_t(p[0] | p[1] << 8);
}

std::uint32_t Read32(const unsigned char *p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

std::int64_t Read64(const unsigned char *p)
{
    // The unsigned value is converted to signed, so eight 0xFF bytes give -1.
    return std::int64_t(std::uint64_t(Read32(p)) | std::uint64_t(Read32(p + 4)) << 32);
}

double ReadDouble(const unsigned char *p)
{
    const std::uint64_t bits = std::uint64_t(Read32(p)) | std::uint64_t(Read32(p + 4)) << 32;
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

float ReadSingle(const unsigned char *p)
{
    const std::uint32_t bits = Read32(p);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

namespace {
// Writes one to four bytes depending on the code point's range: U+00E9 gives C3 A9. DecodeJet4Text
// never passes a surrogate here, and its pairs give at most U+10FFFF.
void AppendUtf8(std::string &out, std::uint32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | c >> 6);
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | c >> 12);
        out += char(0x80 | (c >> 6 & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | c >> 18);
        out += char(0x80 | (c >> 12 & 0x3F));
        out += char(0x80 | (c >> 6 & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

bool IsHighSurrogate(std::uint32_t u)
{
    return u >= 0xD800 && u < 0xDC00;
}

bool IsLowSurrogate(std::uint32_t u)
{
    return u >= 0xDC00 && u < 0xE000;
}
} // namespace

bool DecodeJet4Text(const unsigned char *p, std::size_t size, std::string &text)
{
    text.clear();
    const bool compressed = size >= 2 && p[0] == 0xFF && p[1] == 0xFE;
    if (!compressed && size % 2 != 0)
        return false;
    std::size_t at = compressed ? 2 : 0;
    bool oneByte = true;
    // The next UTF-16 unit: false at the end, or in the middle of a unit.
    auto next = [&](std::uint32_t &unit, bool &end) {
        end = false;
        if (compressed) {
            while (at < size && p[at] == 0) {
                oneByte = !oneByte;
                ++at;
            }
        }
        if (at == size) {
            end = true;
            return true;
        }
        if (compressed && oneByte) {
            unit = p[at++];
            return true;
        }
        // Only one byte is left where two are needed.
        if (at + 1 >= size)
            return false;
        unit = std::uint32_t(p[at] | p[at + 1] << 8);
        at += 2;
        return true;
    };
    std::uint32_t unit = 0;
    bool end = false;
    for (;;) {
        if (!next(unit, end))
            return false;
        if (end)
            return true;
        // A low surrogate must follow a high one; a high surrogate followed by anything else, the
        // end included, fails too.
        if (IsLowSurrogate(unit))
            return false;
        if (!IsHighSurrogate(unit)) {
            AppendUtf8(text, unit);
            continue;
        }
        std::uint32_t low = 0;
        if (!next(low, end) || end || !IsLowSurrogate(low))
            return false;
        // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
        AppendUtf8(text, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
    }
}

namespace {
// Digits of a magnitude with the decimal point scale places from the right,
// trailing zeros of the fraction left out.
std::string ScaledText(std::string digits, int scale, bool negative)
{
    // Padded so the whole part keeps at least one digit: digits 5 at scale 4 become 00005, whole 0
    // and fraction 0005, so MoneyText(-1) gives -0.0001.
    if (int(digits.size()) <= scale)
        digits.insert(0, std::size_t(scale + 1 - int(digits.size())), '0');
    std::string whole = digits.substr(0, digits.size() - std::size_t(scale));
    std::string fraction = digits.substr(digits.size() - std::size_t(scale));
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    // A value that prints as zero gets no minus sign, so -0 never appears.
    const bool zero = whole.find_first_not_of('0') == std::string::npos && fraction.empty();
    std::string text = (negative && !zero) ? "-" : "";
    text += whole;
    if (!fraction.empty())
        text += '.' + fraction;
    return text;
}
} // namespace

std::string MoneyText(std::int64_t tenThousandths)
{
    const bool negative = tenThousandths < 0;
    // Negating in unsigned arithmetic keeps the most negative int64 in range: its magnitude is
    // 9223372036854775808.
    const std::uint64_t magnitude = negative ? 0 - std::uint64_t(tenThousandths) : std::uint64_t(tenThousandths);
    return ScaledText(std::to_string(magnitude), 4, negative);
}

std::string NumericText(const unsigned char *p, int scale)
{
    // unsigned __int128, a GCC and Clang extension, holds the whole magnitude read from the 17
    // bytes: the sign byte, then four little-endian words, the most significant first. The
    // do-while gives 0 its one digit.
    unsigned __int128 magnitude = 0;
    for (int word = 0; word < 4; ++word)
        magnitude = magnitude << 32 | Read32(p + 1 + 4 * word);
    std::string digits;
    do {
        digits.insert(digits.begin(), char('0' + int(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude != 0);
    return ScaledText(digits, scale, (p[0] & 0x80) != 0);
}

double SingleValue(float value)
{
    char text[32];
    // Nine significant digits always round-trip a float, so a finite value returns inside the
    // loop; NaN never compares equal and falls through to the cast. Example: %.1g of 0.1f is 0.1,
    // which strtof reads back as 0.1f.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, double(value));
        if (std::strtof(text, nullptr) == value)
            return std::strtod(text, nullptr);
    }
    return double(value);
}

std::optional<std::string> DateText(double days)
{
    // The bound keeps the conversions to integers in range and lies outside the years 100 to 9999
    // in both directions, which the year check then enforces.
    if (!std::isfinite(days) || std::fabs(days) > 3'000'000)
        return std::nullopt;
    // The day is the whole part towards zero; the fraction is the time of day.
    long long day = days >= 0 ? (long long)std::floor(days) : (long long)std::ceil(days);
    const double fraction = std::fabs(days - double(day));
    long long ms = std::llround(fraction * 86'400'000.0);
    // Rounding can reach a full day: 0.9999999999 gives 86,400,000 ms, which carries to midnight
    // of the next day.
    if (ms >= 86'400'000) {
        ms -= 86'400'000;
        ++day;
    }
    // The civil date of a day count from 1970-01-01 (proleptic Gregorian).
    long long z = day - 25569 + 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const long long dayOfMonth = doy - (153 * mp + 2) / 5 + 1;
    const long long month = mp < 10 ? mp + 3 : mp - 9;
    const long long year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    if (year < 100 || year > 9999)
        return std::nullopt;
    char text[40];
    int length = std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld", year, month, dayOfMonth);
    // Midnight prints the date alone; 0.5 gives 43,200,000 ms and 1899-12-30 12:00:00.
    if (ms != 0) {
        const long long seconds = ms / 1000;
        length += std::snprintf(text + length, sizeof text - std::size_t(length), " %02lld:%02lld:%02lld",
                                seconds / 3600, seconds / 60 % 60, seconds % 60);
        if (ms % 1000 != 0)
            std::snprintf(text + length, sizeof text - std::size_t(length), ".%03lld", ms % 1000);
    }
    return std::string(text);
}

} // namespace jetreader
