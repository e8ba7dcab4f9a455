/*
 * Runs one prepared server statement with each value sent as server text, keeps the whole answer,
 * and walks its rows with an index that starts before the first row: Execute resets it, Next
 * advances it, Value reads that row, Finish drops the answer.
 */
#include "account/postgres/PostgresStatement.h"
#include "postgres/Values.h"

namespace account {

PostgresStatement::PostgresStatement(postgres::Connection &connection, const QString &sql)
    : m_statement(connection, postgres::NumberedPlaceholders(sql))
{
}

void PostgresStatement::Execute(std::span<const host::Value *const> values)
{
    // Cleared before running, so if Run throws, no rows of an earlier answer are left to read.
    m_result = postgres::Result();
    m_row = -1;
    postgres::Parameters parameters;
    for (const host::Value *value : values)
        parameters.AddText(postgres::ServerText(*value));
    m_result = m_statement.Run(parameters);
}

bool PostgresStatement::Next()
{
    // An empty answer has zero rows, so the first Next returns false.
    if (m_row + 1 >= m_result.Rows())
        return false;
    ++m_row;
    return true;
}

host::Value PostgresStatement::Value(int column) const
{
    // Before the first Next, or for an out-of-range column, an empty value comes back instead of
    // an error.
    if (m_row < 0 || m_row >= m_result.Rows() || column < 0 || column >= m_result.Columns())
        return host::Value();
    return postgres::ServerValue(m_result.Text(m_row, column), m_result.IsNull(m_row, column),
                                 m_result.ColumnType(column));
}

void PostgresStatement::Finish()
{
    m_result = postgres::Result();
    m_row = -1;
}

} // namespace account
