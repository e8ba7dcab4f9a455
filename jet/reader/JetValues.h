#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// Values of a Jet row as the exchange database holds them, decoded from the
// stored bytes: libmdb's own conversions print doubles with 16 digits, dates
// with a two-digit year and characters outside the Basic Multilingual Plane
// as '?', so none of them is used.
namespace jetreader {

struct Value {
    enum class Kind { Null, Integer, Real, Text };
    Kind kind = Kind::Null;
    std::int64_t integer = 0;
    double real = 0;
    std::string text; // UTF-8

    static Value Null() { return {}; }
    static Value Integer(std::int64_t v) { return {Kind::Integer, v, 0, {}}; }
    static Value Real(double v) { return {Kind::Real, 0, v, {}}; }
    static Value Text(std::string v) { return {Kind::Text, 0, 0, std::move(v)}; }
};

// Little-endian numbers from stored bytes.
std::uint16_t Read16(const unsigned char *p);
std::uint32_t Read32(const unsigned char *p);
std::int64_t Read64(const unsigned char *p);
double ReadDouble(const unsigned char *p);
float ReadSingle(const unsigned char *p);

// Jet 4 text: UTF-16LE, or its compressed form (0xFF 0xFE, then one byte per
// character below U+0100 and two per other unit, a zero byte switching);
// characters outside the Basic Multilingual Plane come from their surrogate
// pairs. Into text as UTF-8 (its storage reused); false for a lone surrogate
// or a unit cut in two.
bool DecodeJet4Text(const unsigned char *p, std::size_t size, std::string &text);

// A currency value (a 64-bit count of ten-thousandths) as its exact decimal
// text, without trailing zeros: 12.5, -0.0001, 100.
std::string MoneyText(std::int64_t tenThousandths);
// A decimal value (a sign byte and a 128-bit magnitude in four 32-bit words,
// the most significant first) with its scale, as exact decimal text.
std::string NumericText(const unsigned char *p, int scale);
// A single-precision value as the double of its shortest decimal text, so
// that 0.1f becomes 0.1 and not 0.100000001490116.
double SingleValue(float value);
// A date and time (days since 1899-12-30, the fraction the time of day even
// before that day) as yyyy-MM-dd, with " hh:mm:ss" when the time is not
// midnight and ".zzz" when it has milliseconds. Nothing outside the years 100
// to 9999 or for a value that is not a number.
std::optional<std::string> DateText(double days);

} // namespace jetreader
