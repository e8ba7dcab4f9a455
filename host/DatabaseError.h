#pragma once
#include "host/Error.h"

#include <QByteArray>
#include <QString>

namespace host {

// What went wrong in a database, in the system's own terms: the same codes
// for an SQLite file and for a PostgreSQL server, so that callers decide by
// code, never by a database's message.
enum class DbCode {
    Statement,      // the statement itself: its syntax, a name it uses, its use
    DuplicateKey,   // a row with the same unique or primary key exists
    Constraint,     // another rule of the table: a required value, a check
    ValueRefused,   // a value the column or the operation cannot take
    Busy,           // another connection holds what the statement needs
    DiskFull,       //
    IoError,        // reading or writing the storage failed
    ReadOnly,       // the database may not be written
    Corrupt,        // a damaged database, or no database at all
    NoMemory,       //
    CannotOpen,     // the database's file cannot be opened
    ConnectionLost, // the connection to the server broke
    Other,
};

// One failure of a database, as data: our code, the database's own code
// (SQLite's extended result code, or the server's SQLSTATE), its message and
// the statement it was given.
struct DbFailure {
    DbCode code = DbCode::Other;
    int engineCode = 0;  // SQLite's extended result code; 0 from a server
    QByteArray sqlState; // the server's five characters; empty from SQLite
    QString message;
    QString statement;

    // True when the storage or the connection failed rather than the
    // statement (a full disk, an I/O error, a lost server): what was being
    // written may not be whole.
    bool StorageFault() const;
    // Why the storage failed, in the user's language; empty when the
    // failure is not the storage's.
    QString StorageCause() const;
    // The message after its storage cause, where it has one:
    // "磁盘空间不足（database or disk is full）".
    QString Described() const;
};

// The error raised with a database's failure; its description is the
// failure's (DbFailure::Described) unless the raiser words it for its caller.
class DatabaseError : public Error {
public:
    DatabaseError(DbFailure failure, int number, const QString &source);
    DatabaseError(DbFailure failure, int number, QString description, QString source);

    const DbFailure &failure() const { return m_failure; }
    DbCode code() const { return m_failure.code; }
    bool StorageFault() const { return m_failure.StorageFault(); }

private:
    DbFailure m_failure;
};

} // namespace host
