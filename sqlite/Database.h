#pragma once
#include "sqlite/Error.h"

#include <QElapsedTimer>
#include <QString>
#include <functional>

struct sqlite3;

namespace sqlite {

// One open connection, closed with the object.
class Database {
public:
    // Opens a file, or a URI when flags hold SQLITE_OPEN_URI; raises Error.
    // The connection is used by one thread at a time: the engine's mutexes
    // are left out.
    Database(const QString &name, int flags);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    sqlite3 *handle() const { return m_db; }

    // Runs statements that return no rows (transaction control, pragmas,
    // schema changes); raises Error with the statement.
    void Execute(const QString &sql);

    // The error of the latest call that failed, for sql.
    Error LastError(const QString &sql = QString()) const;
    // Raises LastError when result is not SQLITE_OK.
    void Check(int result, const QString &sql = QString()) const;

    // True while a transaction is open.
    bool InTransaction() const;

private:
    sqlite3 *m_db = nullptr;
};

// The URI that opens a file read-only (with SQLITE_OPEN_URI); immutable:
// the engine takes the file for one that nobody changes, and neither locks
// it nor looks for its write-ahead log.
QString ReadOnlyUri(const QString &file, bool immutable);

// While it lives, turns pump at most every 50 ms from inside whatever statement
// the connection runs for long (a count or a sort over many rows), so that a
// user interface keeps being served. Never interrupts a statement; an exception
// from the pump is swallowed, since nothing may unwind through the engine. One
// per connection at a time.
class BusyPump {
public:
    BusyPump(sqlite3 *db, std::function<void()> pump);
    ~BusyPump();
    BusyPump(const BusyPump &) = delete;
    BusyPump &operator=(const BusyPump &) = delete;

private:
    static int Turn(void *context);

    sqlite3 *m_db;
    std::function<void()> m_pump;
    QElapsedTimer m_sincePump;
};

} // namespace sqlite
