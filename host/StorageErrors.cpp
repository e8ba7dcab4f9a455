/*
 * Turns an SQLite result code into a localized description of a storage-side cause, and puts that
 * cause in front of the engine's own error text. Codes with no storage cause get an empty text, so
 * the engine's text stands alone.
 */
#include "host/StorageErrors.h"
#include "host/Localize.h"

#include <sqlite3.h>

namespace host {

QString StorageFailureCause(int sqliteResultCode)
{
    // Only the low byte is compared, so extended codes fall under their primary code:
    // SQLITE_IOERR_WRITE (778) & 0xff gives 10, SQLITE_IOERR.
    switch (sqliteResultCode & 0xff) {
    case SQLITE_FULL: return LocalizeText(QT_TRANSLATE_NOOP("ntv", "磁盘空间不足"));
    case SQLITE_IOERR: return LocalizeText(QT_TRANSLATE_NOOP("ntv", "磁盘读写错误"));
    case SQLITE_READONLY: return LocalizeText(QT_TRANSLATE_NOOP("ntv", "数据库是只读的"));
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return LocalizeText(QT_TRANSLATE_NOOP("ntv", "数据库正被另一个程序使用"));
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return LocalizeText(QT_TRANSLATE_NOOP("ntv", "数据库已损坏"));
    case SQLITE_NOMEM: return LocalizeText(QT_TRANSLATE_NOOP("ntv", "内存不足"));
    case SQLITE_CANTOPEN: return LocalizeText(QT_TRANSLATE_NOOP("ntv", "数据库文件不能打开"));
    default: return QString();
    }
}

QString WithStorageCause(int sqliteResultCode, const QString &engineText)
{
    const QString cause = StorageFailureCause(sqliteResultCode);
    if (cause.isEmpty())
        return engineText;
    // The cause comes first and the engine's text follows it in full-width parentheses.
    return LocalizeText(QT_TRANSLATE_NOOP("ntv", "%1（%2）")).arg(cause, engineText);
}

} // namespace host
