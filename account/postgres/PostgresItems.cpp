#include "account/postgres/PostgresItems.h"
#include "host/Identifiers.h"
#include "postgres/CopyIn.h"

#include <QStringList>
#include <atomic>

namespace account {

namespace {

// The server's type of a column of this kind in the temporary table.
QString ServerType(ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::Id:
    case ColumnKind::Integer: return QStringLiteral("bigint");
    case ColumnKind::Real: return QStringLiteral("double precision");
    case ColumnKind::Currency: return QStringLiteral("numeric");
    case ColumnKind::Date: return QStringLiteral("date");
    case ColumnKind::Text:
    case ColumnKind::Memo: return QStringLiteral("text");
    }
    return QStringLiteral("text");
}

QString NextTableName()
{
    static std::atomic<quint64> counter{0};
    return QStringLiteral("paview_items_%1").arg(++counter);
}

// Items sent: the answer of the statement that stores them.
class SentPostgresItems final : public SentItems {
public:
    SentPostgresItems(postgres::Connection &connection, postgres::Ticket ticket, std::size_t items)
        : m_connection(connection)
        , m_ticket(std::move(ticket))
        , m_items(items)
    {
    }

    std::vector<qint64> Take() override
    {
        const postgres::Result answer = m_connection.Take(m_ticket);
        std::vector<qint64> ids(m_items, 0);
        // The items are numbered from 1.
        for (int row = 0; row < answer.Rows(); ++row)
            ids.at(std::size_t(answer.Text(row, 0).toLongLong() - 1)) = answer.Text(row, 1).toLongLong();
        return ids;
    }

private:
    postgres::Connection &m_connection;
    postgres::Ticket m_ticket;
    std::size_t m_items;
};

} // namespace

PostgresItems::PostgresItems(postgres::Connection &connection, const ItemBatchShape &shape)
    : m_connection(connection)
    , m_shape(shape)
    , m_table(NextTableName())
{
}

QString PostgresItems::TableColumns() const
{
    QStringList columns{QStringLiteral("r bigint")};
    for (qsizetype i = 0; i < m_shape.itemColumns.size(); ++i)
        columns << QStringLiteral("i%1 %2").arg(i).arg(ServerType(m_shape.itemColumns[i].kind));
    for (qsizetype i = 0; i < m_shape.detailColumns.size(); ++i) {
        if (i != m_shape.itemIdAt)
            columns << QStringLiteral("d%1 %2").arg(i).arg(ServerType(m_shape.detailColumns[i].kind));
    }
    return columns.join(QStringLiteral(", "));
}

QString PostgresItems::StoreStatement() const
{
    // The table names its columns by place (i0.., d0..): a detail table may
    // have a column of the same name as one of the item table.
    QStringList itemNames;
    QStringList itemInputs;
    qsizetype numberAt = -1;
    for (qsizetype i = 0; i < m_shape.itemColumns.size(); ++i) {
        itemNames << host::QuoteIdentifier(m_shape.itemColumns[i].name);
        itemInputs << QStringLiteral("input.i%1").arg(i);
        if (m_shape.itemColumns[i].name.compare(QLatin1String("FNumber"), Qt::CaseInsensitive) == 0)
            numberAt = i;
    }
    Q_ASSERT(numberAt >= 0);
    QStringList detailNames;
    QStringList detailInputs;
    for (qsizetype i = 0; i < m_shape.detailColumns.size(); ++i) {
        detailNames << host::QuoteIdentifier(m_shape.detailColumns[i].name);
        detailInputs << (i == m_shape.itemIdAt ? QStringLiteral("item.FItemID") : QStringLiteral("input.d%1").arg(i));
    }
    const QString matched =
        QStringLiteral("%1 AS input JOIN item ON item.FNumber = input.i%2").arg(m_table).arg(numberAt);
    const QString comma = QStringLiteral(", ");
    return QStringLiteral("WITH item AS (INSERT INTO t_pa_item (%1) SELECT %2 FROM %3 AS input ORDER BY input.r "
                          "ON CONFLICT (FItemClassID, FNumber) DO NOTHING RETURNING FItemID, FNumber), "
                          "detail AS (INSERT INTO %4 (%5) SELECT %6 FROM %7) "
                          "SELECT input.r, item.FItemID FROM %7")
        .arg(itemNames.join(comma), itemInputs.join(comma), m_table, host::QuoteIdentifier(m_shape.detailTable),
             detailNames.join(comma), detailInputs.join(comma), matched);
}

std::unique_ptr<SentItems> PostgresItems::Send(std::span<const BatchItem> items)
{
    // The table is made anew where a rollback took it away, and emptied of
    // the batch before; a commit empties it too.
    const postgres::Ticket made = m_connection.Send(
        QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS %1 (%2) ON COMMIT DELETE ROWS").arg(m_table, TableColumns()));
    const postgres::Ticket emptied = m_connection.Send(QStringLiteral("DELETE FROM ") + m_table);
    m_connection.Take(made);
    m_connection.Take(emptied);
    if (!m_store)
        m_store = std::make_unique<postgres::Statement>(m_connection, StoreStatement());

    QByteArray rows;
    rows.reserve(qsizetype(items.size()) * 1024);
    for (std::size_t r = 0; r < items.size(); ++r) {
        rows += QByteArray::number(qulonglong(r + 1));
        for (const host::Value &value : items[r].item) {
            rows += '\t';
            postgres::AppendCopyValue(rows, value);
        }
        for (qsizetype i = 0; i < m_shape.detailColumns.size(); ++i) {
            if (i == m_shape.itemIdAt)
                continue;
            rows += '\t';
            postgres::AppendCopyValue(rows, items[r].detail[std::size_t(i)]);
        }
        rows += '\n';
    }
    {
        postgres::CopyIn copy(m_connection, QStringLiteral("COPY %1 FROM STDIN").arg(m_table));
        copy.Put(rows);
        copy.End();
    }
    return std::make_unique<SentPostgresItems>(m_connection, m_store->Send({}), items.size());
}

} // namespace account
