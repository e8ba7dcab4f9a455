#pragma once
#include <QVariant>
#include <QString>

namespace host {

// Values travel as QVariant; Null is an invalid or null QVariant.
using Value = QVariant;

inline bool IsNull(const Value &v)
{
    return !v.isValid() || v.isNull();
}

// The field's value, or the default when the value is Null.
inline Value ValueOrDefault(const Value &v, const Value &def)
{
    return IsNull(v) ? def : v;
}

// The text without the blanks (U+0020) at either end; tabs and line breaks stay.
QString TrimBlanks(const QString &text);

// Length of a text in UTF-16 code units, as a 32-bit number.
inline qint32 TextLength(const QString &text)
{
    return static_cast<qint32>(text.size());
}

// Where a plain decimal number that begins at from in text ends: an optional
// sign, ASCII digits, and at most one point with digits on at least one side
// of it; from itself where no such number begins there.
qsizetype PlainNumberEnd(const QString &text, qsizetype from);
// The leading decimal number of a text (blanks skipped), 0 when the text does
// not begin with a number; used for "ClsID" and system-profile switches.
double LeadingNumber(const QString &text);

// True for the Qt meta types of whole numbers (signed or unsigned, any width).
bool IsWholeNumberType(int typeId);

// A whole number from a value, as the late-bound original converted one for a
// 16- or 32-bit field: Booleans as -1 and 0, numbers and numeric texts rounded
// with halves to the even neighbour, within [minimum, maximum]. What keeps a
// value from becoming one is told in fault rather than raised, so that the
// export and the import each raise their own error (the export's name the field).
enum class WholeNumberFault { None, Null, NotANumber, OutOfRange };
struct WholeNumber {
    qint64 value = 0;
    WholeNumberFault fault = WholeNumberFault::None;
};
WholeNumber ToWholeNumber(const Value &value, qint64 minimum, qint64 maximum);

// Conversion of a value to a Boolean the way the original late-bound calls did:
// Booleans as they are, numbers not 0, texts "True"/"False" or numeric texts.
// Throws host::Error(ErrTypeMismatch) when the value cannot be converted (Null included).
bool ToBoolean(const Value &v);

// Whether a data-kind switch of the run parameters is on: the value equals
// True as the parameters are written with it (a Boolean true, -1, or the text
// "True" or "-1"). Both engines read their switches through this one rule.
bool SwitchIsOn(const Value &v);

// The text with its control characters (line breaks and tabs among them) as
// visible symbols, so that a value from a file cannot break or forge a line of
// a run log or a message.
QString VisibleText(const QString &text);

// Rounds to the nearest whole number, halves to the even neighbour, and
// converts to a 16-bit integer (throws ErrTypeMismatch-like overflow error 6 when out of range).
qint16 RoundToInt16(double value);

} // namespace host
