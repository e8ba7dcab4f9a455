/*
 * Checks and converts between UTF-8 and UTF-16 for statement texts. FormOf sorts bytes into three
 * kinds: pure ASCII, whole UTF-8 without NUL, surrogates, U+FFFE or U+FFFF, and anything else.
 * DecodeUtf8 uses that kind to pick a plain copy, an unchecked decode or Qt's decoder. EncodeUtf8
 * refuses a lone surrogate so that the caller can take another path.
 */
#include "sqlite/Text.h"

#include <QStringDecoder>
#include <cstring>

namespace sqlite {

Utf8Form FormOf(QByteArrayView view)
{
    const auto continues = [](unsigned char byte) { return (byte & 0xC0) == 0x80; };
    const auto *bytes = reinterpret_cast<const unsigned char *>(view.data());
    const unsigned char *end = bytes + view.size();
    bool ascii = true;
    while (bytes < end) {
        // Eight ASCII bytes at a time: no high bit set and no byte zero.
        if (end - bytes >= 8) {
            quint64 word;
            std::memcpy(&word, bytes, sizeof word);
            constexpr quint64 Ones = 0x0101010101010101ULL;
            constexpr quint64 Highs = 0x8080808080808080ULL;
            // word - Ones borrows into the high bit of a zero byte, and & ~word keeps that bit
            // only where the byte's own high bit was clear. OR with word adds bytes at 0x80 or
            // more, so the result is zero exactly when all eight bytes lie in 0x01–0x7F.
            if (((word | ((word - Ones) & ~word)) & Highs) == 0) {
                bytes += 8;
                continue;
            }
        }
        const unsigned char lead = bytes[0];
        const qsizetype left = end - bytes;
        if (lead >= 0x01 && lead < 0x80) {
            bytes += 1;
            continue;
        }
        ascii = false;
        // 0xC0 and 0xC1 only start overlong two-byte forms, so the range starts at 0xC2.
        if (lead >= 0xC2 && lead < 0xE0) {
            if (left < 2 || !continues(bytes[1]))
                return Utf8Form::Other;
            bytes += 2;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            if (left < 3 || !continues(bytes[1]) || !continues(bytes[2]))
                return Utf8Form::Other;
            // For example ED A0 80 would encode the surrogate U+D800, and EF BF BE is U+FFFE; both
            // make the form Other.
            if ((lead == 0xE0 && bytes[1] < 0xA0) || (lead == 0xED && bytes[1] > 0x9F) ||
                (lead == 0xEF && bytes[1] == 0xBF && bytes[2] >= 0xBE))
                return Utf8Form::Other; // overlong, a surrogate, U+FFFE or U+FFFF
            bytes += 3;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            if (left < 4 || !continues(bytes[1]) || !continues(bytes[2]) || !continues(bytes[3]))
                return Utf8Form::Other;
            if ((lead == 0xF0 && bytes[1] < 0x90) || (lead == 0xF4 && bytes[1] > 0x8F))
                return Utf8Form::Other; // overlong, or beyond U+10FFFF
            bytes += 4;
        } else {
            return Utf8Form::Other; // NUL, a continuation byte or an impossible lead byte
        }
    }
    return ascii ? Utf8Form::Ascii : Utf8Form::Plain;
}

void DecodeUtf8(QByteArrayView bytes, Utf8Form form, QString &text)
{
    // An empty text is not the null text, which values read as Null.
    if (bytes.isEmpty()) {
        text = QString(QLatin1String(""));
        return;
    }
    // A UTF-16 form never has more units than the UTF-8 form has bytes.
    text.resize(bytes.size());
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.data());
    const unsigned char *end = in + bytes.size();
    switch (form) {
    case Utf8Form::Ascii:
        for (qsizetype i = 0; i < bytes.size(); ++i)
            out[i] = in[i];
        return;
    case Utf8Form::Plain: {
        // FormOf found every sequence whole: each is decoded without checks.
        char16_t *next = out;
        while (in < end) {
            const unsigned lead = *in;
            // For example C3 A9 gives (0x03 << 6) | 0x29 = 0xE9, é. F0 9F 98 80 gives U+1F600,
            // which is written as the pair D83D DE00.
            if (lead < 0x80) {
                *next++ = char16_t(lead);
                in += 1;
            } else if (lead < 0xE0) {
                *next++ = char16_t(((lead & 0x1F) << 6) | (in[1] & 0x3F));
                in += 2;
            } else if (lead < 0xF0) {
                *next++ = char16_t(((lead & 0x0F) << 12) | ((in[1] & 0x3F) << 6) | (in[2] & 0x3F));
                in += 3;
            } else {
                const char32_t point =
                    ((lead & 0x07) << 18) | ((in[1] & 0x3F) << 12) | ((in[2] & 0x3F) << 6) | (in[3] & 0x3F);
                *next++ = QChar::highSurrogate(point);
                *next++ = QChar::lowSurrogate(point);
                in += 4;
            }
        }
        // Shrinks the text to the units written; multi-byte sequences leave it shorter than its
        // byte count.
        text.resize(next - out);
        return;
    }
    case Utf8Form::Other: break;
    }
    // Other bytes go through Qt's decoder into the same buffer. It keeps an initial byte order
    // mark as a character rather than dropping it, as the other forms do.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QChar *last = utf8.appendToBuffer(reinterpret_cast<QChar *>(out), bytes);
    text.resize(last - reinterpret_cast<QChar *>(out));
}

bool EncodeUtf8(QStringView text, QByteArray &out)
{
    // At most three bytes per UTF-16 unit (four per surrogate pair).
    out.resize(text.size() * 3);
    const char16_t *in = text.utf16();
    const qsizetype size = text.size();
    char *next = out.data();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = in[i];
        if (unit < 0x80) {
            *next++ = char(unit);
        } else if (unit < 0x800) {
            *next++ = char(0xC0 | (unit >> 6));
            *next++ = char(0x80 | (unit & 0x3F));
        } else if (!QChar::isSurrogate(unit)) {
            *next++ = char(0xE0 | (unit >> 12));
            *next++ = char(0x80 | ((unit >> 6) & 0x3F));
            *next++ = char(0x80 | (unit & 0x3F));
        } else {
            // A low surrogate first, or a high one at the end or before anything but a low one,
            // returns false, and out is left partly written.
            if (!QChar::isHighSurrogate(unit) || i + 1 >= size || !QChar::isLowSurrogate(in[i + 1]))
                return false;
            // The pair D83D DE00 gives U+1F600 and the bytes F0 9F 98 80.
            const char32_t point = QChar::surrogateToUcs4(unit, in[++i]);
            *next++ = char(0xF0 | (point >> 18));
            *next++ = char(0x80 | ((point >> 12) & 0x3F));
            *next++ = char(0x80 | ((point >> 6) & 0x3F));
            *next++ = char(0x80 | (point & 0x3F));
        }
    }
    // Cuts the buffer from its worst-case size to the bytes written: "é" reserved 3 and keeps 2.
    out.truncate(next - out.data());
    return true;
}

} // namespace sqlite
