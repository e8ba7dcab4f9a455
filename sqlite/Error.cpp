#include "sqlite/Error.h"

#include <sqlite3.h>

namespace sqlite {

host::DbCode CodeOf(int extendedCode)
{
    using host::DbCode;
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

Error ErrorOf(int extendedCode, QString message, QString sql)
{
    host::DbFailure failure;
    failure.code = CodeOf(extendedCode);
    failure.engineCode = extendedCode;
    failure.message = std::move(message);
    failure.statement = std::move(sql);
    return Error(std::move(failure), host::ErrProvider, QStringLiteral("SQLite"));
}

} // namespace sqlite
