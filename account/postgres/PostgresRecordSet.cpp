#include "account/postgres/PostgresRecordSet.h"
#include "host/Error.h"
#include "postgres/Values.h"
#include "sqlite/Text.h"

#include <QLoggingCategory>
#include <atomic>

Q_LOGGING_CATEGORY(lcServerRecordSet, "paview.account.records")

namespace account {

namespace {

// Rows per block: enough that the round trip per block does not count, few
// enough that a block of wide rows stays small.
constexpr int BlockRows = 2000;
// The first block is small: a list's sets are made one after another
// before the caller can turn its pump, and a set is made with its first row.
constexpr int FirstBlockRows = 20;

QString NextCursorName()
{
    static std::atomic<quint64> counter{0};
    return QStringLiteral("paview_rows_%1").arg(++counter);
}

} // namespace

PostgresRecordSet::PostgresRecordSet(postgres::Connection &connection, const QString &select, QString order,
                                     const QList<host::Value> &bindings)
    : m_connection(connection)
    , m_select(postgres::NumberedPlaceholders(select))
    , m_order(std::move(order))
    , m_cursor(NextCursorName())
{
    for (const host::Value &value : bindings)
        m_parameters.AddText(postgres::ServerText(value));
    Start();
    IndexFieldNames(m_names);
}

PostgresRecordSet::~PostgresRecordSet()
{
    CloseCursor();
}

void PostgresRecordSet::CloseCursor() noexcept
{
    if (!m_cursorOpen)
        return;
    m_cursorOpen = false;
    m_ahead.reset(); // its rows are read and dropped
    try {
        m_connection.Run(QStringLiteral("CLOSE ") + m_cursor);
    } catch (const host::Error &error) {
        // A connection that broke took the cursor with it.
        qCWarning(lcServerRecordSet).noquote() << error.description();
    }
}

bool PostgresRecordSet::Restart()
{
    CloseCursor();
    // Held past the end of a transaction, so that a set outlives the
    // snapshot it was read in, as a set of a file does.
    m_connection.Run(QStringLiteral("DECLARE %1 NO SCROLL CURSOR WITH HOLD FOR %2%3").arg(m_cursor, m_select, m_order),
                     m_parameters, m_busyPump);
    m_cursorOpen = true;
    m_block = postgres::Result();
    m_row = -1;
    m_lastBlock = false;
    m_blocksRead = 0;
    return StepNext();
}

QString PostgresRecordSet::FetchStatement(int rows) const
{
    return QStringLiteral("FETCH FORWARD %1 FROM %2").arg(rows).arg(m_cursor);
}

bool PostgresRecordSet::FetchBlock()
{
    if (m_lastBlock)
        return false;
    int rows = 0;
    if (m_ahead) {
        // Asked for while the caller read the block before: here, or on its way.
        rows = m_aheadRows;
        m_block = m_connection.Take(std::exchange(m_ahead, {}), m_busyPump);
    } else {
        rows = m_blocksRead == 0 ? FirstBlockRows : BlockRows;
        m_block = m_connection.Run(FetchStatement(rows), {}, m_busyPump);
    }
    ++m_blocksRead;
    if (m_names.isEmpty()) {
        for (int column = 0; column < m_block.Columns(); ++column) {
            m_names.append(m_block.ColumnName(column));
            m_types.append(m_block.ColumnType(column));
        }
    }
    m_row = 0;
    m_lastBlock = m_block.Rows() < rows;
    // From the second block on, the next one is asked for now, so that the
    // server reads it while the caller works through this one. The first
    // block is read while a list's sets are made, one after another.
    if (!m_lastBlock && m_blocksRead > 1) {
        m_aheadRows = BlockRows;
        m_ahead = m_connection.Send(FetchStatement(BlockRows));
    }
    return m_block.Rows() > 0;
}

bool PostgresRecordSet::StepNext()
{
    if (m_row + 1 < m_block.Rows()) {
        ++m_row;
        return true;
    }
    return FetchBlock();
}

int PostgresRecordSet::RecordCount()
{
    if (m_count >= 0)
        return m_count;
    const postgres::Result counted = m_connection.Run(
        QStringLiteral("SELECT count(*) FROM (%1) AS counted").arg(m_select), m_parameters, m_busyPump);
    m_count = counted.Rows() == 0 ? 0 : counted.Text(0, 0).toInt();
    return m_count;
}

int PostgresRecordSet::FieldType(int index) const
{
    return host::AdoTypeOf(postgres::ServerMetaType(m_types.at(index)));
}

host::Value PostgresRecordSet::FieldValue(int index)
{
    RequireRow();
    return postgres::ServerValue(m_block.Text(m_row, index), m_block.IsNull(m_row, index), m_types.at(index));
}

host::FieldUtf8 PostgresRecordSet::FieldText(int index)
{
    if (!OnRow() || index < 0 || index >= m_types.size())
        return {};
    const unsigned type = m_types.at(index);
    const QByteArrayView bytes = m_block.Text(m_row, index);
    // The server sends texts as UTF-8: they go on as they came, and so do
    // dates in the form their text takes anyway.
    if (postgres::IsPlainDateText(type, bytes))
        return {host::FieldUtf8::Kind::Text, bytes.data(), bytes.size()};
    if (!postgres::IsServerTextType(type))
        return {};
    if (m_block.IsNull(m_row, index))
        return {host::FieldUtf8::Kind::Null};
    if (sqlite::FormOf(bytes) == sqlite::Utf8Form::Other)
        return {};
    return {host::FieldUtf8::Kind::Text, bytes.data(), bytes.size()};
}

void PostgresRecordSet::Close()
{
    CloseCursor();
    m_block = postgres::Result();
    ForwardRecordSet::Close();
}

} // namespace account
