#pragma once
#include "host/Value.h"

#include <QString>

// How record values become text for the exchange database's statements and
// how the export converts them where a statement needs a number.
namespace exportengine {

// The value's text form: text as it is, whole numbers in decimal, other numbers
// with a point and as many digits as it takes to read back the same value,
// Booleans as True or False, dates as yyyy-MM-dd followed by " hh:mm:ss" when
// the time is not midnight. A Null gives the empty text.
QString ValueText(const host::Value &value);

// True for a value of a signed whole-number type, which fits 64 bits.
bool IsSignedWholeNumber(const host::Value &value);

// The text form of a value that must not be Null; a Null raises "Invalid use
// of Null" naming the field.
QString RequiredText(const host::Value &value, const QString &field);

// The value as a 16-bit whole number, halves rounded to the even neighbour;
// raises for a Null, a value that is no number, or one out of range.
qint16 ToInt16(const host::Value &value, const QString &field);
// The same for a 32-bit whole number.
qint32 ToInt32(const host::Value &value, const QString &field);

// True for a Boolean true, a number other than 0 or a text that reads as one of
// these; false for everything else, Null included.
bool IsTrue(const host::Value &value);

} // namespace exportengine
