#include "host/StorageErrors.h"
#include "host/Localize.h"

#include <sqlite3.h>

namespace host {

QString StorageFailureCause(int sqliteResultCode)
{
    switch (sqliteResultCode & 0xff) {
    case SQLITE_FULL: return LocalizeText(QStringLiteral("磁盘空间不足"));
    case SQLITE_IOERR: return LocalizeText(QStringLiteral("磁盘读写错误"));
    case SQLITE_READONLY: return LocalizeText(QStringLiteral("数据库是只读的"));
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return LocalizeText(QStringLiteral("数据库正被另一个程序使用"));
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return LocalizeText(QStringLiteral("数据库已损坏"));
    case SQLITE_NOMEM: return LocalizeText(QStringLiteral("内存不足"));
    case SQLITE_CANTOPEN: return LocalizeText(QStringLiteral("数据库文件不能打开"));
    default: return QString();
    }
}

QString WithStorageCause(int sqliteResultCode, const QString &engineText)
{
    const QString cause = StorageFailureCause(sqliteResultCode);
    if (cause.isEmpty())
        return engineText;
    return LocalizeText(QStringLiteral("%1（%2）")).arg(cause, engineText);
}

} // namespace host
