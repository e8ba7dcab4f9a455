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
// is the storage (host::WithStorageCause).
class Error : public host::Error {
public:
    Error(int code, QString message, QString sql = QString());

    int code() const { return m_code; }
    int primaryCode() const { return m_code & 0xff; }
    const QString &message() const { return m_message; }
    const QString &sql() const { return m_sql; }
    // True when the storage failed rather than the statement.
    bool storageFault() const;

private:
    int m_code;
    QString m_message;
    QString m_sql;
};

} // namespace sqlite
