#pragma once
#include "host/Error.h"
#include "host/Value.h"

// The errors that the export raises itself; each ends the run through its
// error path, which logs the description and reports the error.
namespace exportengine {

// A Null where a statement needs a text or a number.
host::Error InvalidUseOfNull(const QString &field);
// A value that cannot be converted to the number a statement needs.
host::Error TypeMismatch(const QString &field, const host::Value &value);
// A number outside the range of the whole number a statement needs.
host::Error Overflow(const QString &field);
// A value in an unquoted place of a statement that is not a number.
host::Error NotANumber(const QString &field, const host::Value &value);
// A user-defined column name that is not a plain identifier.
host::Error NotAColumnName(const QString &name);

// True for the errors above: a value of a record that cannot be exported.
bool IsValueError(const host::Error &error);
// The error with the record it was met in: the list's name and the record's
// number within it, so that the user can find the value in the account.
host::Error InRecord(const host::Error &error, const QString &list, int record);

} // namespace exportengine
