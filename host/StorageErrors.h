#pragma once
#include <QString>

namespace host {

// The cause of a failed SQLite operation when it lies in the storage rather
// than in the statement: a full disk, a read or write error, a read-only,
// locked or damaged database, too little memory. In the user's language;
// empty for any other result (the engine's own text then names the fault).
QString StorageFailureCause(int sqliteResultCode);

// The engine's text with the storage cause in front where there is one:
// "磁盘空间不足（database or disk is full）".
QString WithStorageCause(int sqliteResultCode, const QString &engineText);

} // namespace host
