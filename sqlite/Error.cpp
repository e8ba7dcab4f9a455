#include "sqlite/Error.h"
#include "host/StorageErrors.h"

#include <cerrno>
#include <sqlite3.h>

namespace sqlite {

namespace {
int CauseCode(int code, int systemError)
{
    const int primary = code & 0xff;
    // The engine grows the WAL index (the "-shm" file) by writing to it; when
    // that write fails it says SQLITE_IOERR_SHMSIZE and keeps no system error
    // number. Nothing but a full disk makes that write fail in practice.
    if (code == SQLITE_IOERR_SHMSIZE)
        return SQLITE_FULL;
    if (primary != SQLITE_IOERR && primary != SQLITE_CANTOPEN)
        return primary;
    switch (systemError) {
    case ENOSPC:
    case EDQUOT: return SQLITE_FULL;
    case EROFS: return SQLITE_READONLY;
    default: return primary;
    }
}
} // namespace

Error::Error(int code, QString message, QString sql, int systemError)
    : host::Error(host::ErrProvider, host::WithStorageCause(CauseCode(code, systemError), message),
                  QStringLiteral("SQLite"))
    , m_code(code)
    , m_causeCode(CauseCode(code, systemError))
    , m_message(std::move(message))
    , m_sql(std::move(sql))
{
}

} // namespace sqlite
