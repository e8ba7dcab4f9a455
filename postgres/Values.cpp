/*
 * Converts between host values and the server's text form, keyed by the server's pg_type
 * identifiers. ServerText writes parameter and COPY texts, ServerValue reads column texts back
 * through the type ServerMetaType picks, and NumberedPlaceholders rewrites "?" markers as $n.
 */
#include "postgres/Values.h"
#include "sqlite/Text.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

namespace postgres {

namespace {

// The server's identifiers of the types the account's columns have
// (the server's catalog, pg_type).
enum ServerType : unsigned {
    BoolType = 16,
    ByteaType = 17,
    Int8Type = 20,
    Int2Type = 21,
    Int4Type = 23,
    OidType = 26,
    Float4Type = 700,
    Float8Type = 701,
    DateType = 1082,
    TimeType = 1083,
    TimestampType = 1114,
    TimestampTzType = 1184,
    NumericType = 1700,
    BpcharType = 1042,
    VarcharType = 1043,
    TextType = 25,
};

} // namespace

QMetaType::Type ServerMetaType(unsigned type)
{
    switch (type) {
    case BoolType: return QMetaType::Bool;
    case ByteaType: return QMetaType::QByteArray;
    case Int8Type: return QMetaType::LongLong;
    case Int2Type:
    case Int4Type:
    case OidType: return QMetaType::Int;
    case Float4Type:
    case Float8Type:
    case NumericType: return QMetaType::Double;
    case DateType: return QMetaType::QDate;
    case TimeType: return QMetaType::QTime;
    case TimestampType:
    case TimestampTzType: return QMetaType::QDateTime;
    // Every type not listed, the text types among them, is read as a QString.
    default: return QMetaType::QString;
    }
}

bool IsServerTextType(unsigned type)
{
    return type == TextType || type == VarcharType || type == BpcharType;
}

bool IsPlainDateText(unsigned type, QByteArrayView text)
{
    // Only yyyy-MM-dd passes: a text with a sign or a five-digit year fails the length check, and
    // any non-digit outside the two dashes fails the loop.
    if (type != DateType || text.size() != 10 || text[4] != '-' || text[7] != '-')
        return false;
    for (const qsizetype i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (text[i] < '0' || text[i] > '9')
            return false;
    }
    return true;
}

QByteArray ServerText(const host::Value &value)
{
    if (host::IsNull(value))
        return QByteArray();
    switch (value.typeId()) {
    // A whole number's text, which a Boolean reads too.
    case QMetaType::Bool: return value.toBool() ? QByteArrayLiteral("1") : QByteArrayLiteral("0");
    case QMetaType::Double:
    // FloatingPointShortest gives the fewest digits that read back as the same double, so 0.1 is
    // written "0.1".
    case QMetaType::Float: return QByteArray::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::QDate: return value.toDate().toString(Qt::ISODate).toLatin1();
    case QMetaType::QDateTime: return value.toDateTime().toString(Qt::ISODateWithMs).toLatin1();
    default: return value.toString().toUtf8();
    }
}

host::Value ServerValue(QByteArrayView text, bool null, unsigned type)
{
    const QMetaType::Type metaType = ServerMetaType(type);
    // A null keeps its column's type: a null int4 becomes a null Int value, not an invalid one.
    if (null)
        return host::Value(QMetaType(metaType));
    switch (metaType) {
    // The server writes booleans as "t" or "f", so any other text reads as false.
    case QMetaType::Bool: return text == "t";
    case QMetaType::LongLong: return text.toLongLong();
    case QMetaType::Int: return text.toInt();
    case QMetaType::Double: return text.toDouble();
    case QMetaType::QDate: return QDate::fromString(QString::fromLatin1(text), Qt::ISODate);
    case QMetaType::QTime: return QTime::fromString(QString::fromLatin1(text), Qt::ISODateWithMs);
    case QMetaType::QDateTime:
        // The server separates date and time with a space; it becomes 'T' so the ISO parser
        // accepts the text.
        return QDateTime::fromString(QString::fromLatin1(text).replace(u' ', u'T'), Qt::ISODateWithMs);
    case QMetaType::QByteArray:
        return QByteArray::fromHex(text.sliced(2).toByteArray()); // the server writes \x and hex digits
    default: {
        // The server's UTF-8 is well-formed; a leading byte order mark is a character of the text.
        QString decoded;
        sqlite::DecodeUtf8(text, sqlite::FormOf(text), decoded);
        return decoded;
    }
    }
}

QString NumberedPlaceholders(const QString &sql)
{
    QString numbered;
    numbered.reserve(sql.size() + 16);
    QChar quote;
    int next = 0;
    for (const QChar c : sql) {
        // Inside quotes only the same quote character ends them, so '?' stays as it is; a doubled
        // '' closes and reopens, leaving the quoting unchanged.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'?') {
            // "a = ? AND b = ?" becomes "a = $1 AND b = $2".
            numbered += u'$' + QString::number(++next);
            continue;
        }
        numbered += c;
    }
    return numbered;
}

} // namespace postgres
