#pragma once
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <functional>

struct sqlite3;

// The SQLite engine below a Qt connection, for the work Qt's driver does not
// offer: statements stepped directly, and the pump turned inside long ones.
namespace host {

// The engine handle of an open QSQLITE connection; nullptr for any other driver.
sqlite3 *SqliteHandleOf(const QSqlDatabase &db);

// While it lives, turns pump at most every 50 ms from inside whatever
// statement the connection runs for long (a count or a sort over many rows),
// so that a user interface keeps being served. Never interrupts a statement;
// an exception from the pump is swallowed, since nothing may unwind through
// the engine. Does nothing for a null handle. One per connection at a time.
class SqliteBusyPump {
public:
    SqliteBusyPump(sqlite3 *db, std::function<void()> pump);
    ~SqliteBusyPump();
    SqliteBusyPump(const SqliteBusyPump &) = delete;
    SqliteBusyPump &operator=(const SqliteBusyPump &) = delete;

private:
    static int Turn(void *context);

    sqlite3 *m_db;
    std::function<void()> m_pump;
    QElapsedTimer m_sincePump;
};

} // namespace host
