/*
 * Wraps one SQLite connection and a timer-driven callback run from inside its statements. Every
 * failure becomes an Error through ErrorOf, built from the connection's extended code, message and
 * system error number; Execute and Check raise it, and LastError only returns it. BusyPump holds
 * the connection's one progress handler for as long as it lives.
 */
#include "sqlite/Database.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <sqlite3.h>

namespace sqlite {

Database::Database(const QString &name, int flags)
{
    const int result =
        sqlite3_open_v2(QFile::encodeName(name).constData(), &m_db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (result != SQLITE_OK) {
        // A failed open usually still returns a handle that holds the message; without one, the
        // result code's generic text serves. The error is read before closing frees the handle.
        const Error error =
            ErrorOf(m_db ? sqlite3_extended_errcode(m_db) : result,
                    m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(result)),
                    QString(), m_db ? sqlite3_system_errno(m_db) : 0);
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        throw error;
    }
    // Calls then return extended codes too, such as SQLITE_CONSTRAINT_UNIQUE, which Check falls
    // back on.
    sqlite3_extended_result_codes(m_db, 1);
}

Database::~Database()
{
    // Statements still open are finalized by their owners first; close_v2
    // closes the connection once the last of them is gone.
    sqlite3_close_v2(m_db);
}

void Database::Execute(const QString &sql)
{
    Check(sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), sql);
}

Error Database::LastError(const QString &sql) const
{
    return ErrorOf(sqlite3_extended_errcode(m_db), QString::fromUtf8(sqlite3_errmsg(m_db)), sql,
                   sqlite3_system_errno(m_db));
}

void Database::Check(int result, const QString &sql) const
{
    if (result != SQLITE_OK)
        throw ErrorOf(sqlite3_extended_errcode(m_db) ? sqlite3_extended_errcode(m_db) : result,
                      QString::fromUtf8(sqlite3_errmsg(m_db)), sql, sqlite3_system_errno(m_db));
}

bool Database::InTransaction() const
{
    return !sqlite3_get_autocommit(m_db);
}

QString ReadOnlyUri(const QString &file, bool immutable)
{
    QUrl uri = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
    uri.setQuery(immutable ? QStringLiteral("mode=ro&immutable=1") : QStringLiteral("mode=ro"));
    return uri.toString(QUrl::FullyEncoded);
}

namespace {
constexpr qint64 IntervalMs = 50;
constexpr int Instructions = 4000; // how often SQLite asks, in virtual machine steps
} // namespace

BusyPump::BusyPump(sqlite3 *db, std::function<void()> pump) : m_db(db), m_pump(std::move(pump))
{
    // With no connection or no pump, nothing is installed, and the null handle tells the
    // destructor so.
    if (!m_db || !m_pump) {
        m_db = nullptr;
        return;
    }
    m_sincePump.start();
    sqlite3_progress_handler(m_db, Instructions, &BusyPump::Turn, this);
}

BusyPump::~BusyPump()
{
    if (m_db)
        sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
}

int BusyPump::Turn(void *context)
{
    auto *busy = static_cast<BusyPump *>(context);
    if (busy->m_sincePump.elapsed() >= IntervalMs) {
        try {
            busy->m_pump();
        } catch (...) {
            // The statement goes on; a stop is seen before the next record.
        }
        // Restarting after the pump returns keeps its own run time out of the interval: a 30 ms
        // pump is followed by at least 50 ms before the next turn.
        busy->m_sincePump.restart();
    }
    // Zero lets the statement go on; nonzero would interrupt it.
    return 0;
}

} // namespace sqlite
