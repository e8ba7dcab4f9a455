/*
 * Reaches the sqlite3 handle below a Qt connection and installs a progress handler that calls a
 * pump from inside long statements. The constructor sets the handler and the destructor removes
 * it, so the pump only runs while the SqliteBusyPump lives.
 */
#include "host/SqliteHandle.h"

#include <QSqlDriver>
#include <QVariant>
#include <sqlite3.h>

namespace host {

namespace {
constexpr qint64 IntervalMs = 50;
constexpr int Instructions = 4000; // how often SQLite asks, in virtual machine steps
} // namespace

sqlite3 *SqliteHandleOf(const QSqlDatabase &db)
{
    if (!db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

SqliteBusyPump::SqliteBusyPump(sqlite3 *db, std::function<void()> pump) : m_db(db), m_pump(std::move(pump))
{
    // Without a handle or a pump, m_db is nulled, so the destructor removes no handler it did not
    // set.
    if (!m_db || !m_pump) {
        m_db = nullptr;
        return;
    }
    m_sincePump.start();
    sqlite3_progress_handler(m_db, Instructions, &SqliteBusyPump::Turn, this);
}

SqliteBusyPump::~SqliteBusyPump()
{
    if (m_db)
        sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
}

int SqliteBusyPump::Turn(void *context)
{
    auto *busy = static_cast<SqliteBusyPump *>(context);
    if (busy->m_sincePump.elapsed() >= IntervalMs) {
        try {
            busy->m_pump();
        } catch (...) {
            // The statement goes on; a stop is seen before the next record.
        }
        busy->m_sincePump.restart();
    }
    // SQLite aborts the statement on a nonzero return, so every call returns zero.
    return 0;
}

} // namespace host
