#pragma once
#include "host/Value.h"

#include <QSqlQuery>

struct sqlite3_stmt;

// Values read straight from an SQLite statement, exactly as Qt's SQLite
// driver would give them, for the readers that step statements themselves.
namespace host {

// True for well-formed UTF-8 without NUL characters and without U+FFFE and
// U+FFFF: bytes that SQLite's conversion to UTF-16 and Qt's decoder read as
// the same text.
bool IsPlainUtf8(const unsigned char *bytes, qsizetype size);

// What text bytes are: ASCII without NUL (read alike by every decoder),
// plain UTF-8 as above, or other bytes.
enum class TextBytes { Ascii, PlainUtf8, Other };
TextBytes ClassifyTextBytes(const unsigned char *bytes, qsizetype size);

// A column of the current row: whole numbers as 64-bit integers, reals by the
// precision policy, Null as a null text, bytes, and texts as the driver reads
// them (a leading byte order mark kept).
Value SqliteColumnValue(sqlite3_stmt *statement, int index,
                        QSql::NumericalPrecisionPolicy precision = QSql::LowPrecisionDouble);
// The same into value: a text goes into the text value already there when
// nothing else shares it, without a new allocation where it fits.
void ReadSqliteColumn(sqlite3_stmt *statement, int index, Value &value,
                      QSql::NumericalPrecisionPolicy precision = QSql::LowPrecisionDouble);

} // namespace host
