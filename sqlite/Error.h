#pragma once
#include "host/Error.h"

#include <QString>

// Our own small layer over the system's SQLite library: one connection class,
// one statement class, one text conversion and one conversion of a column to
// a value. The exchange provider, the embedded account store and the Jet
// reader read and write through it; nothing else steps an SQLite statement.
namespace sqlite {

// What the engine refused: its extended result code, its message and the
// statement it was given (empty for opening). The description is the
// engine's message, after its cause in the user's language where the cause
// is the storage (host::WithStorageCause). systemError is the system's error
// number of the engine's last failed file operation (sqlite3_system_errno):
// behind an I/O error or a file that cannot be opened it tells a full disk or
// a read-only file system, which the engine's result code does not.
class Error : public host::Error {
public:
    Error(int code, QString message, QString sql = QString(), int systemError = 0);

    int code() const { return m_code; }
    int primaryCode() const { return m_code & 0xff; }
    // The primary result code that names the cause: SQLITE_FULL for an I/O
    // error of a full disk, SQLITE_READONLY for one of a read-only file
    // system, else primaryCode().
    int causeCode() const { return m_causeCode; }
    const QString &message() const { return m_message; }
    const QString &sql() const { return m_sql; }

private:
    int m_code;
    int m_causeCode;
    QString m_message;
    QString m_sql;
};

} // namespace sqlite
