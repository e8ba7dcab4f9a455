#pragma once
#include "host/Value.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QMetaType>
#include <QString>

// Values as a PostgreSQL server reads and writes them in text form: the one
// conversion of the values of statements, rows and arrays on a server.
namespace postgres {

// The text of a value as the server reads it (a parameter, an element of an
// array): numbers as they are, doubles in their shortest exact form, dates
// ISO; Null as a null array.
QByteArray ServerText(const host::Value &value);
// The value of a server's text of a column of the given type (the server's
// type identifier), as the account's other readers give it: whole numbers,
// doubles, dates, texts; Null as Null of the column's type.
host::Value ServerValue(QByteArrayView text, bool null, unsigned type);
// The value type of a column of the server's type.
QMetaType::Type ServerMetaType(unsigned type);
// True for the server's text types, whose values it sends as UTF-8.
bool IsServerTextType(unsigned type);
// True for the text of a date in the plain ISO form yyyy-MM-dd, which is
// how a date is written wherever it goes as text: the server's own text of
// such a date serves as it is.
bool IsPlainDateText(unsigned type, QByteArrayView text);
// Writes a statement's "?" placeholders as the server's $1, $2, ...; a "?"
// inside quotes stays as it is.
QString NumberedPlaceholders(const QString &sql);

} // namespace postgres
