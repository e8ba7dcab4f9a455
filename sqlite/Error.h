#pragma once
#include "host/DatabaseError.h"

#include <QString>

// Our own small layer over the system's SQLite library: one connection class,
// one statement class, one text conversion and one conversion of a column to
// a value. The exchange provider, the embedded account store and the Jet
// reader read and write through it; nothing else steps an SQLite statement.
namespace sqlite {

// What the engine refused: the system's one record of a database's failure,
// with the engine's extended result code, its message and the statement it
// was given (empty for opening). The description is the engine's message,
// after its cause in the user's language where the cause is the storage.
using Error = host::DatabaseError;

// The system's code for one of the engine's extended result codes.
// systemError is the system's error number of the engine's last failed file
// operation (sqlite3_system_errno): behind an I/O error or a file that cannot
// be opened it tells a full disk or a read-only file system, which the
// engine's result code does not.
host::DbCode CodeOf(int extendedCode, int systemError = 0);
// The error of a result code of the engine, classified by CodeOf.
Error ErrorOf(int extendedCode, QString message, QString sql = QString(), int systemError = 0);

} // namespace sqlite
