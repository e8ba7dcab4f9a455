/*
 * Puts two stores behind the one AccountStatement interface. ServerStatement wraps a forward-only
 * QSqlQuery on a Qt driver connection. FileStatement drives the SQLite layer's Statement and turns
 * its exceptions into QSqlError values, so callers see one error shape. FileStatement already
 * steps to the first row in Execute but reports that row only at the first Next, as QSqlQuery
 * does. Both prepare functions return nullptr and fill error when preparing fails.
 */
#include "account/AccountStatement.h"
#include "sqlite/Statement.h"

#include <QSqlQuery>

namespace account {

AccountStatement::~AccountStatement() = default;

namespace {

class ServerStatement final : public AccountStatement {
public:
    // Forward-only means rows cannot be revisited, so the driver need not keep rows that have been
    // read.
    explicit ServerStatement(QSqlDatabase &db) : m_query(db) { m_query.setForwardOnly(true); }

    bool Prepare(const QString &sql) { return m_query.prepare(sql); }

    bool Execute(std::span<const host::Value *const> values) override
    {
        // Values are bound by position 0 to n-1; every pointer is dereferenced, so none may be
        // null.
        for (std::size_t i = 0; i < values.size(); ++i)
            m_query.bindValue(int(i), *values[i]);
        return m_query.exec();
    }
    bool Next() override { return m_query.next(); }
    host::Value Value(int column) const override { return m_query.value(column); }
    void Finish() override { m_query.finish(); }
    QSqlError LastError() const override { return m_query.lastError(); }

private:
    QSqlQuery m_query;
};

// The engine's error as the statements of every store report theirs.
QSqlError ErrorOf(const sqlite::Error &error, const QString &what)
{
    // The code is the cause code as decimal text.
    return QSqlError(what, error.message(), QSqlError::StatementError, QString::number(error.causeCode()));
}

class FileStatement final : public AccountStatement {
public:
    explicit FileStatement(std::unique_ptr<sqlite::Statement> statement) : m_statement(std::move(statement)) {}

    bool Execute(std::span<const host::Value *const> values) override
    {
        // Reset drops the rows of an earlier run. State and error are cleared first, so Value
        // gives nothing until a step succeeds.
        m_statement->Reset();
        m_state = State::Done;
        m_error = QSqlError();
        // A count mismatch fails before anything is bound or stepped; for example, 3 placeholders
        // with 2 values.
        if (std::size_t(m_statement->ParameterCount()) != values.size()) {
            m_error = QSqlError(QStringLiteral("Parameter count mismatch"), QString(), QSqlError::StatementError);
            return false;
        }
        try {
            for (std::size_t i = 0; i < values.size(); ++i)
                m_statement->BindValue(int(i), *values[i]);
        } catch (const sqlite::Error &error) {
            m_error = ErrorOf(error, QStringLiteral("Unable to bind parameters"));
            return false;
        }
        return Step(QStringLiteral("Unable to execute statement"));
    }

    bool Next() override
    {
        // Trace: Execute steps into Fetched; the first Next turns it to Row and returns true. Each
        // later Next steps again. A step without a row sets Done and returns false, and a step
        // error also returns false, with LastError set.
        if (m_state == State::Row && !Step(QStringLiteral("Unable to fetch row")))
            return false;
        if (m_state != State::Fetched)
            return false;
        m_state = State::Row;
        return true;
    }

    host::Value Value(int column) const override
    {
        // No current row, or a column out of range, gives an empty value rather than an error.
        if (m_state != State::Row || column < 0 || column >= m_statement->ColumnCount())
            return host::Value();
        return m_statement->ColumnValue(column);
    }

    void Finish() override
    {
        // Resetting releases the statement, so the surrounding transaction can end.
        m_statement->Reset();
        m_state = State::Done;
    }

    QSqlError LastError() const override { return m_error; }

private:
    // Fetched: a row is fetched but not yet moved to (the first one, after Execute).
    enum class State { Done, Fetched, Row };

    bool Step(const QString &what)
    {
        try {
            m_state = m_statement->Step() ? State::Fetched : State::Done;
            return true;
        } catch (const sqlite::Error &error) {
            m_error = ErrorOf(error, what);
            m_state = State::Done;
            return false;
        }
    }

    std::unique_ptr<sqlite::Statement> m_statement;
    State m_state = State::Done;
    QSqlError m_error;
};

} // namespace

std::unique_ptr<AccountStatement> PrepareServerStatement(QSqlDatabase &db, const QString &sql, QSqlError &error)
{
    auto statement = std::make_unique<ServerStatement>(db);
    if (!statement->Prepare(sql)) {
        error = statement->LastError();
        return nullptr;
    }
    return statement;
}

std::unique_ptr<AccountStatement> PrepareFileStatement(sqlite3 *db, const QString &sql, QSqlError &error)
{
    try {
        // Building the Statement prepares it; a preparing failure arrives as sqlite::Error.
        return std::make_unique<FileStatement>(std::make_unique<sqlite::Statement>(db, sql));
    } catch (const sqlite::Error &failure) {
        error = ErrorOf(failure, QStringLiteral("Unable to execute statement"));
        return nullptr;
    }
}

} // namespace account
