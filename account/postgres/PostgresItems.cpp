#include "account/postgres/PostgresItems.h"
#include "host/Identifiers.h"
#include "postgres/ArrayText.h"

#include <QStringList>
#include <vector>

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
{
}

QString PostgresItems::StoreStatement() const
{
    // The input names its columns by place (i0.., d0..): a detail table may
    // have a column of the same name as one of the item table.
    QStringList inputs;
    QStringList itemNames;
    QStringList itemInputs;
    qsizetype numberAt = -1;
    for (qsizetype i = 0; i < m_shape.itemColumns.size(); ++i) {
        inputs << QStringLiteral("unnest($%1::%2[]) AS i%3")
                      .arg(inputs.size() + 1)
                      .arg(ServerType(m_shape.itemColumns[i].kind))
                      .arg(i);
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
        if (i == m_shape.itemIdAt) {
            detailInputs << QStringLiteral("item.FItemID");
            continue;
        }
        inputs << QStringLiteral("unnest($%1::%2[]) AS d%3")
                      .arg(inputs.size() + 1)
                      .arg(ServerType(m_shape.detailColumns[i].kind))
                      .arg(i);
        detailInputs << QStringLiteral("input.d%1").arg(i);
    }
    // Functions of rows in the select list run in step: the place of an
    // item in its batch is the subscript of its values.
    inputs << QStringLiteral("generate_subscripts($1::%1[], 1) AS r").arg(ServerType(m_shape.itemColumns[0].kind));
    const QString matched = QStringLiteral("input JOIN item ON item.FNumber = input.i%1").arg(numberAt);
    const QString comma = QStringLiteral(", ");
    return QStringLiteral("WITH input AS (SELECT %1), "
                          "item AS (INSERT INTO t_pa_item (%2) SELECT %3 FROM input ORDER BY input.r "
                          "ON CONFLICT (FItemClassID, FNumber) DO NOTHING RETURNING FItemID, FNumber), "
                          "detail AS (INSERT INTO %4 (%5) SELECT %6 FROM %7) "
                          "SELECT input.r, item.FItemID FROM %7")
        .arg(inputs.join(comma), itemNames.join(comma), itemInputs.join(comma),
             host::QuoteIdentifier(m_shape.detailTable), detailNames.join(comma), detailInputs.join(comma), matched);
}

std::unique_ptr<SentItems> PostgresItems::Send(std::span<const BatchItem> items)
{
    if (!m_store)
        m_store = std::make_unique<postgres::Statement>(m_connection, StoreStatement());
    // One array per column the items fill, the items' values in order.
    std::vector<postgres::ArrayText> columns(
        std::size_t(m_shape.itemColumns.size() + m_shape.detailColumns.size() - (m_shape.itemIdAt >= 0 ? 1 : 0)));
    for (const BatchItem &item : items) {
        std::size_t column = 0;
        for (const host::Value &value : item.item)
            columns[column++].Append(value);
        for (qsizetype i = 0; i < m_shape.detailColumns.size(); ++i) {
            if (i != m_shape.itemIdAt)
                columns[column++].Append(item.detail[std::size_t(i)]);
        }
    }
    postgres::Parameters arrays;
    for (postgres::ArrayText &column : columns)
        arrays.AddText(column.Take());
    return std::make_unique<SentPostgresItems>(m_connection, m_store->Send(arrays), items.size());
}

} // namespace account
