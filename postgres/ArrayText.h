#pragma once
#include "host/Value.h"

#include <QByteArray>

namespace postgres {

// The text of a one-dimensional array as the server reads it for a
// parameter typed as an array ('{"a","b",NULL}'::text[]): many values of one
// column go to the server as one parameter, so that a single statement,
// prepared once and pipelined like any other, takes a whole batch of rows
// (unnest). Texts are quoted with backslash and double quote escaped; Null
// is NULL.
class ArrayText {
public:
    void Append(const host::Value &value);
    // The array's text, "{}" for none; the object starts again empty.
    QByteArray Take();

private:
    QByteArray m_text;
};

} // namespace postgres
