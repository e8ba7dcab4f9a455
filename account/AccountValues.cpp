/*
 * Converts a value read from an exchange file into what an account column stores, or refuses the
 * record by throwing the RecordRefusal that ValueRefusal builds. The two-argument ToStored chooses
 * a path by column kind. Whole-number and real columns read through ReadNumber and NumberOf, texts
 * are checked by CheckText, and dates are normalised by ToDate. The three-argument ToStored
 * returns a text that already fits without copying it, and uses the two-argument form for every
 * other case.
 */
#include "account/AccountValues.h"

#include <QDate>
#include <QDateTime>
#include <cmath>

namespace account {

namespace {

// [[noreturn]] lets callers use this like a throw, so no return statement has to follow the call.
[[noreturn]] void Refuse(const QString &what, const QString &reason, const QString &value)
{
    throw ValueRefusal(what, reason, value);
}

// A number from a value, or false when it holds none.
bool NumberOf(const host::Value &value, double &number, bool &whole, qint64 &wholeValue)
{
    const int type = value.typeId();
    if (type == QMetaType::Bool) {
        whole = true;
        wholeValue = value.toBool() ? 1 : 0;
        number = static_cast<double>(wholeValue);
        return true;
    }
    if (host::IsWholeNumberType(type)) {
        whole = true;
        wholeValue = value.toLongLong();
        number = static_cast<double>(wholeValue);
        return true;
    }
    bool ok = false;
    if (type == QMetaType::Double || type == QMetaType::Float) {
        number = value.toDouble(&ok);
    } else if (type == QMetaType::QString || type == QMetaType::QByteArray) {
        const QString text = value.toString().trimmed();
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
            number = 1;
            ok = true;
        } else if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
            number = 0;
            ok = true;
        } else {
            wholeValue = text.toLongLong(&ok);
            if (ok) {
                whole = true;
                number = static_cast<double>(wholeValue);
                return true;
            }
            number = text.toDouble(&ok);
        }
    }
    if (!ok || !std::isfinite(number))
        return false;
    // Whole only when there is no fraction and the magnitude is below 9.0e15, so the double is an
    // exact integer and the cast stays in range. For example, "1e3" fails toLongLong, reads as
    // 1000.0 and becomes whole 1000; 12.5 is not whole and gives wholeValue 0; 1e16 is not whole.
    whole = std::trunc(number) == number && std::fabs(number) < 9.0e15;
    wholeValue = whole ? static_cast<qint64>(number) : 0;
    return true;
}

// The defaults are what Null and an empty text read as: 0, whole.
struct Number {
    double value = 0;
    bool whole = true;
    qint64 wholeValue = 0;
};

// The number a record value holds; Null and the empty text count as 0.
Number ReadNumber(const QString &what, const host::Value &value)
{
    Number number;
    // The empty-text shortcut applies only to QString. A blank QByteArray goes to NumberOf, fails
    // both parses and is refused. The reason quotes at most 40 characters, and the note keeps the
    // full text.
    if (host::IsNull(value) || (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty()))
        return number;
    if (!NumberOf(value, number.value, number.whole, number.wholeValue))
        Refuse(what, QStringLiteral("'%1' is not a number").arg(value.toString().left(40)), value.toString());
    return number;
}

bool IsBlankMarker(const host::Value &value)
{
    // Reads the QString in place through constData without converting it. Only exactly one space
    // matches, so two spaces are an ordinary text.
    return value.typeId() == QMetaType::QString &&
           *static_cast<const QString *>(value.constData()) == QLatin1String(" ");
}

// Refuses a text the column cannot hold.
void CheckText(const ColumnDef &column, const QString &text)
{
    // Required is checked on the trimmed text, so a text of blanks counts as missing. The size
    // check counts QString units and is skipped when size is 0. With size 40, a 41-unit text is
    // refused.
    if (column.required && text.trimmed().isEmpty())
        Refuse(column.name, QStringLiteral("a value is required"), text);
    if (column.size > 0 && text.size() > column.size)
        Refuse(column.name,
               QStringLiteral("a text of %1 characters exceeds the %2 the account allows")
                   .arg(text.size())
                   .arg(column.size),
               text);
}

// yyyy-MM-dd exactly, in ASCII digits: the form dates are stored in.
bool IsPlainIsoDate(const QString &text)
{
    // Checks only shape: each position except the two dashes must be an ASCII digit. A month 2
    // with day 30 passes here and is refused by the caller's isValid.
    if (text.size() != 10 || text[4] != u'-' || text[7] != u'-')
        return false;
    for (const qsizetype i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (text[i] < u'0' || text[i] > u'9')
            return false;
    }
    return true;
}

int DigitsAt(const QString &text, qsizetype from, qsizetype count)
{
    // There is no bounds or digit check; this is used only after IsPlainIsoDate has confirmed ten
    // characters of digits and dashes.
    int number = 0;
    for (qsizetype i = from; i < from + count; ++i)
        number = number * 10 + (text[i].unicode() - u'0');
    return number;
}

host::Value ToDate(const QString &what, const host::Value &value)
{
    // QDate and QDateTime values keep only their date part. Every other type is read as trimmed
    // text, and an empty text gives Null.
    QDate date;
    const int type = value.typeId();
    if (type == QMetaType::QDate) {
        date = value.toDate();
    } else if (type == QMetaType::QDateTime) {
        date = value.toDateTime().date();
    } else {
        const QString text = value.toString().trimmed();
        if (text.isEmpty())
            return host::Value();
        if (IsPlainIsoDate(text)) {
            // Already stored as it would be written: only its validity is in question.
            if (!QDate::isValid(DigitsAt(text, 0, 4), DigitsAt(text, 5, 2), DigitsAt(text, 8, 2)))
                Refuse(what, QStringLiteral("'%1' is not a date").arg(text.left(40)), text);
            // Returns the incoming text without reparsing it. The missing-date marker becomes
            // Null.
            return text == QLatin1String("1900-01-01") ? host::Value() : host::Value(text);
        }
        // The first ten characters must form an ISO date. The rest, after trimming, must be empty
        // or an ISO time with an optional leading 'T', and character ten must be a space or 'T'.
        // So a date followed by a space and a time is accepted, and any other text after the date
        // is refused.
        date = QDate::fromString(text.left(10), Qt::ISODate);
        const QString rest = text.mid(10).trimmed();
        const bool timeOk =
            rest.isEmpty() || QTime::fromString(rest.startsWith(u'T') ? rest.mid(1) : rest, Qt::ISODate).isValid();
        if (!date.isValid() || !timeOk || (text.size() > 10 && text[10] != u' ' && text[10] != u'T'))
            Refuse(what, QStringLiteral("'%1' is not a date").arg(text.left(40)), text);
    }
    // Reached with an invalid QDate or QDateTime value, which has no text form to quote.
    if (!date.isValid())
        Refuse(what, QStringLiteral("not a valid date"), value.toString());
    if (date == QDate(1900, 1, 1))
        return host::Value();
    return date.toString(Qt::ISODate);
}

} // namespace

RecordRefusal ValueRefusal(const QString &column, const QString &reason, const QString &value)
{
    // The reason reads "column: reason"; the note carries the same cause, column and value as
    // data.
    RecordRefusal refusal{QStringLiteral("%1: %2").arg(column, reason), {}};
    refusal.note.cause = host::RefusalCause::ValueNotHeld;
    refusal.note.column = column;
    refusal.note.value = value;
    return refusal;
}

RecordRefusal ReferenceRefusal(host::ReferenceKind kind, const QString &what, const QString &key)
{
    // Only the reason truncates the key, to 80 characters; the note keeps the full key.
    RecordRefusal refusal{QStringLiteral("%1 \"%2\" is not in the account").arg(what, key.left(80)), {}};
    refusal.note.cause = host::RefusalCause::MissingReference;
    refusal.note.reference = {kind, key};
    return refusal;
}

qint64 ToExactWholeNumber(const QString &what, const host::Value &value)
{
    // For example, "3.0" fails toLongLong but reads as whole 3.0 and gives 3, "3.5" is refused,
    // and true gives 1.
    const Number number = ReadNumber(what, value);
    if (!number.whole)
        Refuse(what, QStringLiteral("%1 is not a whole number").arg(number.value), QString::number(number.value));
    return number.wholeValue;
}

const host::Value &ToStored(const ColumnDef &column, const host::Value &value, host::Value &converted)
{
    // A text for a text column is stored as it is, once it fits.
    if (column.kind == ColumnKind::Text && value.typeId() == QMetaType::QString && !host::IsNull(value) &&
        !IsBlankMarker(value)) {
        CheckText(column, *static_cast<const QString *>(value.constData()));
        return value;
    }
    converted = ToStored(column, value);
    return converted;
}

host::Value ToStored(const ColumnDef &column, const host::Value &value)
{
    const QString &what = column.name;
    switch (column.kind) {
    case ColumnKind::Id:
    // Id and Integer columns both reject fractions rather than round them.
    case ColumnKind::Integer: return ToExactWholeNumber(what, value);
    case ColumnKind::Real:
    case ColumnKind::Currency: {
        const Number number = ReadNumber(what, value);
        // Whole numbers are stored as qint64 and others as double: "12" gives 12 and "12.5" gives
        // 12.5.
        return number.whole ? host::Value(number.wholeValue) : host::Value(number.value);
    }
    case ColumnKind::Text: {
        if (host::IsNull(value) || IsBlankMarker(value)) {
            if (column.required)
                Refuse(what, QStringLiteral("a value is required"), QString());
            return host::Value();
        }
        // A text is stored as it is: only other values are converted to one.
        const bool isText = value.typeId() == QMetaType::QString;
        // Only a non-text value is converted, so a QString is neither copied nor rebuilt.
        const QString converted = isText ? QString() : value.toString();
        CheckText(column, isText ? *static_cast<const QString *>(value.constData()) : converted);
        return isText ? value : host::Value(converted);
    }
    case ColumnKind::Date:
        if (host::IsNull(value))
            return host::Value();
        return ToDate(what, value);
    case ColumnKind::Memo:
        if (host::IsNull(value))
            return host::Value();
        // Memo texts get no size or required check.
        return value.toString();
    }
    // Reached only for a kind outside the switch, which is returned unchanged.
    return value;
}

} // namespace account
