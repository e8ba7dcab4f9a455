#include "host/SqliteValues.h"

#include <QByteArray>
#include <QStringDecoder>
#include <cstring>
#include <sqlite3.h>

namespace host {

// SQLite turns U+FFFE and U+FFFF into U+FFFD when it converts to UTF-16;
// Qt's decoder keeps them.
TextBytes ClassifyTextBytes(const unsigned char *bytes, qsizetype size)
{
    const auto continues = [](unsigned char byte) { return (byte & 0xC0) == 0x80; };
    const unsigned char *end = bytes + size;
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
                return TextBytes::Other;
            bytes += 2;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            if (left < 3 || !continues(bytes[1]) || !continues(bytes[2]))
                return TextBytes::Other;
            if ((lead == 0xE0 && bytes[1] < 0xA0) || (lead == 0xED && bytes[1] > 0x9F) ||
                (lead == 0xEF && bytes[1] == 0xBF && bytes[2] >= 0xBE))
                return TextBytes::Other; // overlong, a surrogate, U+FFFE or U+FFFF
            bytes += 3;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            if (left < 4 || !continues(bytes[1]) || !continues(bytes[2]) || !continues(bytes[3]))
                return TextBytes::Other;
            if ((lead == 0xF0 && bytes[1] < 0x90) || (lead == 0xF4 && bytes[1] > 0x8F))
                return TextBytes::Other; // overlong, or beyond U+10FFFF
            bytes += 4;
        } else {
            return TextBytes::Other; // NUL, a continuation byte or an impossible lead byte
        }
    }
    return ascii ? TextBytes::Ascii : TextBytes::PlainUtf8;
}

bool IsPlainUtf8(const unsigned char *bytes, qsizetype size)
{
    return ClassifyTextBytes(bytes, size) != TextBytes::Other;
}

namespace {

// Reads a text column that SQLite and Qt read alike into text, reusing its
// storage where it fits; false, with text untouched, for any other bytes.
bool ReadPlainText(sqlite3_stmt *statement, int index, QString &text)
{
    const auto *data = sqlite3_column_text(statement, index);
    const qsizetype size = sqlite3_column_bytes(statement, index);
    const TextBytes form = data ? ClassifyTextBytes(data, size) : TextBytes::Other;
    if (form == TextBytes::Other)
        return false;
    // A UTF-16 form never has more units than the UTF-8 form has bytes.
    text.resize(size);
    QChar *out = text.data();
    if (form == TextBytes::Ascii) {
        for (qsizetype i = 0; i < size; ++i)
            out[i] = QLatin1Char(char(data[i]));
        return true;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QChar *end = utf8.appendToBuffer(out, QByteArrayView(data, size));
    text.resize(end - out);
    return true;
}

} // namespace

Value SqliteColumnValue(sqlite3_stmt *statement, int index, QSql::NumericalPrecisionPolicy precision)
{
    switch (sqlite3_column_type(statement, index)) {
    case SQLITE_INTEGER:
        return Value(qlonglong(sqlite3_column_int64(statement, index)));
    case SQLITE_FLOAT:
        switch (precision) {
        case QSql::LowPrecisionInt32:
            return Value(sqlite3_column_int(statement, index));
        case QSql::LowPrecisionInt64:
            return Value(qlonglong(sqlite3_column_int64(statement, index)));
        default:
            return Value(sqlite3_column_double(statement, index));
        }
    case SQLITE_NULL:
        return Value(QMetaType::fromType<QString>());
    case SQLITE_BLOB: {
        const char *data = static_cast<const char *>(sqlite3_column_blob(statement, index));
        return Value(QByteArray(data, sqlite3_column_bytes(statement, index)));
    }
    default: {
        QString text;
        if (ReadPlainText(statement, index, text))
            return Value(text);
        const auto *utf16 = static_cast<const QChar *>(sqlite3_column_text16(statement, index));
        return Value(QString(utf16, sqlite3_column_bytes16(statement, index) / qsizetype(sizeof(QChar))));
    }
    }
}

void ReadSqliteColumn(sqlite3_stmt *statement, int index, Value &value, QSql::NumericalPrecisionPolicy precision)
{
    if (value.typeId() == QMetaType::QString && sqlite3_column_type(statement, index) == SQLITE_TEXT) {
        QString &text = *static_cast<QString *>(value.data());
        if (text.isDetached() && ReadPlainText(statement, index, text))
            return;
    }
    value = SqliteColumnValue(statement, index, precision);
}

} // namespace host
