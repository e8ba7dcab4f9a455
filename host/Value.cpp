/*
 * Converts host values (QVariant) to texts, numbers and Booleans under fixed rules, and makes
 * control characters in a text visible. ToBoolean, RoundToInt16 and the null case of ToBoolean
 * throw host errors. ToWholeNumber returns its fault instead of throwing, so each caller picks its
 * own error. PlainNumberEnd marks where a decimal number ends, and LeadingNumber reads the number
 * it marks.
 */
#include "host/Value.h"
#include "host/Error.h"
#include "host/Localize.h"

#include <cmath>
#include <limits>

namespace host {

// Only U+0020 is removed, unlike QString::trimmed: "  a\t " becomes "a\t".
QString TrimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == u' ')
        ++begin;
    while (end > begin && text.at(end - 1) == u' ')
        --end;
    return text.mid(begin, end - begin);
}

qsizetype PlainNumberEnd(const QString &text, qsizetype from)
{
    const auto isDigit = [&text](qsizetype i) { return i < text.size() && text[i] >= u'0' && text[i] <= u'9'; };
    // Examples: "-12.5x" from 0 ends at 5; "5." ends at 2; ".5" ends at 2; "1e5" ends at 1, since
    // exponents are not read; "+" or "." alone returns from.
    qsizetype i = from;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    bool digits = false;
    for (; isDigit(i); ++i)
        digits = true;
    if (i < text.size() && text[i] == u'.') {
        for (++i; isDigit(i); ++i)
            digits = true;
    }
    return digits ? i : from;
}

double LeadingNumber(const QString &text)
{
    qsizetype start = 0;
    while (start < text.size() && (text[start] == u' ' || text[start] == u'\t'))
        ++start;
    const qsizetype end = PlainNumberEnd(text, start);
    // Spaces and tabs are skipped before the number: " 3.7abc" gives 3.7 and "abc" gives 0.
    return end == start ? 0 : text.mid(start, end - start).toDouble();
}

bool IsWholeNumberType(int typeId)
{
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong: return true;
    default: return false;
    }
}

bool ToBoolean(const Value &v)
{
    if (IsNull(v))
        throw NullValueError(QStringLiteral("host"));
    // Whole-number types are handled here because the switch below lists none of them.
    if (IsWholeNumberType(v.typeId()))
        return v.toLongLong() != 0;
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool();
    case QMetaType::Double:
    case QMetaType::Float: return v.toDouble() != 0.0;
    case QMetaType::QString: {
        // trimmed() strips all whitespace. "True" and " FALSE " match case-insensitively, "0.0"
        // gives false and "2" gives true. "yes" is none of these, so it falls through to the
        // mismatch error.
        const QString s = v.toString().trimmed();
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
        bool ok = false;
        const double d = s.toDouble(&ok);
        if (ok)
            return d != 0.0;
        break;
    }
    default: break;
    }
    // The value goes through VisibleText, so a line break inside it cannot split the message.
    throw Error(
        ErrTypeMismatch,
        LocalizeText(QT_TRANSLATE_NOOP("ntv", "值“%1”不能转换为是或否（类型不匹配）。")).arg(VisibleText(v.toString())),
        QStringLiteral("host"));
}

bool SwitchIsOn(const Value &v)
{
    if (IsNull(v))
        return false;
    // Only -1 counts as on for numbers. So the text "-1" and the double -1.0 are on, while 1 and
    // "1" are off. A non-numeric text is on only when it is "True" in any case.
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool();
    case QMetaType::QString: {
        const QString text = v.toString().trimmed();
        bool numeric = false;
        const double number = text.toDouble(&numeric);
        return numeric ? number == -1 : text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    }
    default: {
        bool numeric = false;
        const double number = v.toDouble(&numeric);
        return numeric && number == -1;
    }
    }
}

QString VisibleText(const QString &text)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // C0 controls map onto the control-picture block U+2400 to U+241F, one symbol for each
        // code.
        if (u < 0x20)
            shown += QChar(0x2400 + u); // the Unicode control pictures: U+240D for CR, U+240A for LF
        else if (u == 0x7F)
            shown += QChar(0x2421);
        else if (u == 0x2028 || u == 0x2029 || u == 0x85)
            shown += QChar(0x2424); // line and paragraph separators break lines too
        else
            shown += c;
    }
    return shown;
}

WholeNumber ToWholeNumber(const Value &value, qint64 minimum, qint64 maximum)
{
    if (IsNull(value))
        return {.fault = WholeNumberFault::Null};
    double number = 0;
    bool ok = true;
    switch (value.typeId()) {
    // true becomes -1 and false becomes 0, which matches how SwitchIsOn reads them.
    case QMetaType::Bool: number = value.toBool() ? -1 : 0; break;
    // Large unsigned values pass through double, so a value beyond maximum fails the range test
    // below instead of wrapping to a negative number.
    case QMetaType::ULongLong: number = static_cast<double>(value.toULongLong()); break;
    case QMetaType::QString: number = value.toString().trimmed().toDouble(&ok); break;
    case QMetaType::QDate:
    // Dates are refused even though QVariant could turn them into numbers.
    case QMetaType::QDateTime: ok = false; break;
    default: number = value.toDouble(&ok); break;
    }
    if (!ok)
        return {.fault = WholeNumberFault::NotANumber};
    // 2.5 rounds to 2, 3.5 to 4 and -0.5 to -0 under the default rounding mode.
    const double rounded = std::nearbyint(number); // halves to the even neighbour
    // The test is written negated so that a NaN, which fails every comparison, ends in OutOfRange.
    if (!(rounded >= static_cast<double>(minimum) && rounded <= static_cast<double>(maximum)))
        return {.fault = WholeNumberFault::OutOfRange};
    return {.value = static_cast<qint64>(rounded)};
}

qint16 RoundToInt16(double value)
{
    const double r = std::nearbyint(value); // default rounding mode: halves to even
    // 32766.5 rounds to 32766 and is kept. 32767.5 rounds to 32768 and throws, as does any NaN.
    if (!(r >= std::numeric_limits<qint16>::min() && r <= std::numeric_limits<qint16>::max()))
        throw OverflowError(QStringLiteral("host"));
    return static_cast<qint16>(r);
}

} // namespace host
