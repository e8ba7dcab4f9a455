#include "sqlite/Error.h"

#include <cerrno>
#include <sqlite3.h>

namespace sqlite {

host::DbCode CodeOf(int extendedCode, int systemError)
{
    using host::DbCode;
    // The engine grows the WAL index (the "-shm" file) by writing to it; when
    // that write fails it says SQLITE_IOERR_SHMSIZE and keeps no system error
    // number. Nothing but a full disk makes that write fail in practice.
    if (extendedCode == SQLITE_IOERR_SHMSIZE)
        return DbCode::DiskFull;
    const int primary = extendedCode & 0xff;
    if (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN) {
        switch (systemError) {
        case ENOSPC:
        case EDQUOT: return DbCode::DiskFull;
        case EROFS: return DbCode::ReadOnly;
        default: break;
        }
    }
    switch (extendedCode) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_ROWID: return DbCode::DuplicateKey;
    default: break;
    }
    switch (extendedCode & 0xff) {
    case SQLITE_ERROR: return DbCode::Statement;
    case SQLITE_CONSTRAINT: return DbCode::Constraint;
    case SQLITE_MISMATCH:
    case SQLITE_TOOBIG:
    case SQLITE_RANGE: return DbCode::ValueRefused;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return DbCode::Busy;
    case SQLITE_FULL: return DbCode::DiskFull;
    case SQLITE_IOERR: return DbCode::IoError;
    case SQLITE_READONLY: return DbCode::ReadOnly;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return DbCode::Corrupt;
    case SQLITE_NOMEM: return DbCode::NoMemory;
    case SQLITE_CANTOPEN: return DbCode::CannotOpen;
    default: return DbCode::Other;
    }
}

Error ErrorOf(int extendedCode, QString message, QString sql, int systemError)
{
    host::DbFailure failure;
    failure.code = CodeOf(extendedCode, systemError);
    failure.engineCode = extendedCode;
    failure.message = std::move(message);
    failure.statement = std::move(sql);
    return Error(std::move(failure), host::ErrProvider, QStringLiteral("SQLite"));
}

} // namespace sqlite
