#pragma once
#include "host/Value.h"

#include <QString>

// What the export lets into the text of a statement: each value marked quoted
// or unquoted, its text made in one place.
namespace exportengine {

// A field's value together with the field's name, for the messages of values
// that cannot be written.
struct FieldValue {
    QString field;
    host::Value value;
};

// One value in its place in a statement. A quoted value becomes an SQL string
// literal; an unquoted one is a number, or empty for a Null (the database then
// rejects the statement, as it always did). A whole number is kept as the
// number, and its decimal text is made only when the statement text is.
struct SqlValue {
    QString text;
    bool quoted = false;
    bool isInteger = false; // then integer holds the value and text stays empty
    qint64 integer = 0;
    const char *utf8 = nullptr; // a quoted text held as UTF-8 bytes of the record set; text stays empty
    qsizetype utf8Size = 0;
};

// The value as it stands in the statement text.
QString SqlLiteral(const SqlValue &value);

// A value for an unquoted place: empty for a Null, the number for a number;
// raises NotANumber for anything else, so that no other text reaches a
// statement without quotes.
SqlValue NumberValue(const FieldValue &value);

} // namespace exportengine
