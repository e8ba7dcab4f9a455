/*
 * Turns host values into the text written into exchange statements, and into checked 16- and
 * 32-bit whole numbers. ValueText dispatches on the value's type id. Signed whole numbers take a
 * 64-bit path and unsigned ones an unsigned 64-bit path, while floating, date and time values go
 * through the local formatters. RequiredText, ToInt16 and ToInt32 add a field name, so a Null or a
 * bad value raises an error naming it; IsTrue turns any failure into false.
 */
#include "export/ValueText.h"
#include "export/ExportErrors.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>
#include <cmath>
#include <limits>

namespace exportengine {

namespace {
QString DateText(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QString DateTimeText(const QDateTime &dateTime)
{
    const QTime time = dateTime.time();
    // Only hours, minutes and seconds are tested, so 00:00:00.500 counts as midnight and gives the
    // date alone, while 00:00:01 appends " 00:00:01"; milliseconds are never written.
    if (time.hour() == 0 && time.minute() == 0 && time.second() == 0)
        return DateText(dateTime.date());
    return DateText(dateTime.date()) + u' ' + time.toString(QStringLiteral("hh:mm:ss"));
}

// Fixed notation with the fewest digits that read back as the same double.
QString DoubleText(double value)
{
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

// A single-precision value gets the fewest digits that read back as the same
// float, so 0.1f is written 0.1 and not with the digits of its double widening.
QString FloatText(float value)
{
    if (!std::isfinite(value))
        return DoubleText(value);
    // Tries 1 up to max_digits10 significant digits and keeps the first text that parses back to
    // the same float. For 0.1f the first try, "0.1", already matches, and DoubleText of the double
    // 0.1 then prints 0.1 in fixed notation.
    for (int digits = 1; digits <= std::numeric_limits<float>::max_digits10; ++digits) {
        const QString candidate = QString::number(value, 'g', digits);
        if (candidate.toFloat() == value)
            return DoubleText(candidate.toDouble());
    }
    return DoubleText(value);
}

qint64 WholeNumberOf(const host::Value &value, const QString &field, qint64 minimum, qint64 maximum)
{
    const host::WholeNumber number = host::ToWholeNumber(value, minimum, maximum);
    switch (number.fault) {
    case host::WholeNumberFault::None: break;
    case host::WholeNumberFault::Null: throw InvalidUseOfNull(field);
    case host::WholeNumberFault::NotANumber: throw TypeMismatch(field, value);
    case host::WholeNumberFault::OutOfRange: throw Overflow(field);
    }
    return number.value;
}
} // namespace

bool IsSignedWholeNumber(const host::Value &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::SChar:
    case QMetaType::Char: return true;
    default: return false;
    }
}

QString ValueText(const host::Value &value)
{
    if (host::IsNull(value))
        return QString();
    // Tested before the switch so that every signed type, Char and SChar included, goes through
    // toLongLong.
    if (IsSignedWholeNumber(value))
        return QString::number(value.toLongLong());
    switch (value.typeId()) {
    case QMetaType::QString: return value.toString();
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UChar: return QString::number(value.toULongLong());
    case QMetaType::Double: return DoubleText(value.toDouble());
    case QMetaType::Float: return FloatText(value.toFloat());
    case QMetaType::QDate: return DateText(value.toDate());
    case QMetaType::QDateTime: return DateTimeText(value.toDateTime());
    case QMetaType::QTime: return value.toTime().toString(QStringLiteral("hh:mm:ss"));
    // Any other type is written through its own string conversion if it has one; otherwise
    // TypeMismatch is raised with an empty field name, since ValueText is given none.
    default:
        if (value.canConvert<QString>())
            return value.toString();
        throw TypeMismatch(QString(), value);
    }
}

QString RequiredText(const host::Value &value, const QString &field)
{
    if (host::IsNull(value))
        throw InvalidUseOfNull(field);
    return ValueText(value);
}

qint16 ToInt16(const host::Value &value, const QString &field)
{
    // The cast cannot change the value, because WholeNumberOf has already raised Overflow for
    // anything outside qint16's range.
    return static_cast<qint16>(
        WholeNumberOf(value, field, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()));
}

qint32 ToInt32(const host::Value &value, const QString &field)
{
    return static_cast<qint32>(
        WholeNumberOf(value, field, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

bool IsTrue(const host::Value &value)
{
    if (host::IsNull(value))
        return false;
    // A value that ToBoolean rejects with host::Error counts as false instead of propagating.
    try {
        return host::ToBoolean(value);
    } catch (const host::Error &) {
        return false;
    }
}

} // namespace exportengine
