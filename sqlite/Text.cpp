#include "sqlite/Text.h"

#include <QStringDecoder>
#include <QStringEncoder>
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
        if (lead >= 0xC2 && lead < 0xE0) {
            if (left < 2 || !continues(bytes[1]))
                return Utf8Form::Other;
            bytes += 2;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            if (left < 3 || !continues(bytes[1]) || !continues(bytes[2]))
                return Utf8Form::Other;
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

void DecodePlainUtf8(QByteArrayView bytes, QString &text)
{
    // An empty text is not the null text, which values read as Null.
    if (bytes.isEmpty()) {
        text = QString(QLatin1String(""));
        return;
    }
    // A UTF-16 form never has more units than the UTF-8 form has bytes.
    text.resize(bytes.size());
    QChar *out = text.data();
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QChar *end = utf8.appendToBuffer(out, bytes);
    text.resize(end - out);
}

bool EncodeUtf8(QStringView text, QByteArray &out)
{
    QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    out.resize(utf8.requiredSpace(text.size()));
    char *end = utf8.appendToBuffer(out.data(), text);
    out.truncate(end - out.data());
    return !utf8.hasError();
}

} // namespace sqlite
