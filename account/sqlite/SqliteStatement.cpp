/*
 * Adapts an sqlite::Statement to the account statement interface through a three-state cursor.
 * Execute steps once, so its first row is already fetched; Next moves onto it, and each later Next
 * steps again.
 */
#include "account/sqlite/SqliteStatement.h"

#include <sqlite3.h>

namespace account {

SqliteStatement::SqliteStatement(std::unique_ptr<sqlite::Statement> statement) : m_statement(std::move(statement)) {}

void SqliteStatement::Execute(std::span<const host::Value *const> values)
{
    m_statement->Reset();
    // Set before the count check, so a statement refused for its value count has no readable row.
    m_state = State::Done;
    if (std::size_t(m_statement->ParameterCount()) != values.size())
        throw sqlite::ErrorOf(SQLITE_MISUSE,
                              QStringLiteral("the statement takes %1 values, not %2")
                                  .arg(m_statement->ParameterCount())
                                  .arg(values.size()),
                              m_statement->sql());
    for (std::size_t i = 0; i < values.size(); ++i)
        m_statement->BindValue(int(i), *values[i]);
    m_state = m_statement->Step() ? State::Fetched : State::Done;
}

bool SqliteStatement::Next()
{
    // With two rows: Execute gives Fetched; Next gives Row (true); Next steps to Fetched, then Row
    // (true); Next steps to nothing, so Done (false).
    if (m_state == State::Row) {
        m_state = State::Done;
        if (m_statement->Step())
            m_state = State::Fetched;
    }
    if (m_state != State::Fetched)
        return false;
    m_state = State::Row;
    return true;
}

host::Value SqliteStatement::Value(int column) const
{
    // Without a current row, or for a column out of range, an empty host::Value comes back, not an
    // error.
    if (m_state != State::Row || column < 0 || column >= m_statement->ColumnCount())
        return host::Value();
    return m_statement->ColumnValue(column);
}

void SqliteStatement::Finish()
{
    m_statement->Reset();
    m_state = State::Done;
}

} // namespace account
