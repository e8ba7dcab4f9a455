#include "account/postgres/PostgresItems.h"
#include "postgres/Values.h"
#include "host/Identifiers.h"

#include <QStringList>

namespace account {

namespace {

// The server's type of the array that carries a column of this kind.
QString ArrayType(ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::Id:
    case ColumnKind::Integer: return QStringLiteral("bigint[]");
    case ColumnKind::Real: return QStringLiteral("double precision[]");
    case ColumnKind::Currency: return QStringLiteral("numeric[]");
    case ColumnKind::Date: return QStringLiteral("date[]");
    case ColumnKind::Text:
    case ColumnKind::Memo: return QStringLiteral("text[]");
    }
    return QStringLiteral("text[]");
}

// One element of an array's text: Null, or the value's text quoted, its
// quotes and backslashes escaped (their bytes occur in no other character's
// UTF-8).
void AppendElement(QByteArray &array, const host::Value &value)
{
    const QByteArray text = postgres::ServerText(value);
    if (text.isNull()) {
        array += "NULL";
        return;
    }
    array += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\')
            array += '\\';
        array += c;
    }
    array += '"';
}

} // namespace

QString PostgresItems::StatementOf(const ItemBatchShape &shape)
{
    const QList<ColumnDef> &itemColumns = shape.itemColumns;
    const QList<ColumnDef> &detailColumns = shape.detailColumns;
    // The input names its columns by place (i0.., d0..): a detail table may
    // have a column of the same name as one of the item table.
    QStringList arrays; // $1, $2, ...
    QStringList inputNames;
    QStringList itemNames;
    QStringList itemInputs;
    qsizetype numberAt = -1;
    for (qsizetype i = 0; i < itemColumns.size(); ++i) {
        arrays << QStringLiteral("CAST($%1 AS %2)").arg(arrays.size() + 1).arg(ArrayType(itemColumns[i].kind));
        inputNames << QStringLiteral("i%1").arg(i);
        itemNames << host::QuoteIdentifier(itemColumns[i].name);
        itemInputs << QStringLiteral("input.i%1").arg(i);
        if (itemColumns[i].name.compare(QLatin1String("FNumber"), Qt::CaseInsensitive) == 0)
            numberAt = i;
    }
    Q_ASSERT(numberAt >= 0);
    QStringList detailNames;
    QStringList detailInputs;
    for (qsizetype i = 0; i < detailColumns.size(); ++i) {
        detailNames << host::QuoteIdentifier(detailColumns[i].name);
        if (i == shape.itemIdAt) {
            detailInputs << QStringLiteral("item.FItemID");
            continue;
        }
        arrays << QStringLiteral("CAST($%1 AS %2)").arg(arrays.size() + 1).arg(ArrayType(detailColumns[i].kind));
        inputNames << QStringLiteral("d%1").arg(i);
        detailInputs << QStringLiteral("input.d%1").arg(i);
    }
    inputNames << QStringLiteral("r");
    const QString matched = QStringLiteral("input JOIN item ON item.FNumber = input.i%1").arg(numberAt);
    const QString comma = QStringLiteral(", ");
    return QStringLiteral("WITH input AS (SELECT * FROM unnest(%1) WITH ORDINALITY AS t (%2)), "
                          "item AS (INSERT INTO t_pa_item (%3) SELECT %4 FROM input ORDER BY input.r "
                          "ON CONFLICT (FItemClassID, FNumber) DO NOTHING RETURNING FItemID, FNumber), "
                          "detail AS (INSERT INTO %5 (%6) SELECT %7 FROM %8) "
                          "SELECT input.r, item.FItemID FROM %8")
        .arg(arrays.join(comma), inputNames.join(comma), itemNames.join(comma), itemInputs.join(comma),
             host::QuoteIdentifier(shape.detailTable), detailNames.join(comma), detailInputs.join(comma), matched);
}

QByteArray ItemArray(std::span<const host::Value *const> values)
{
    QByteArray array;
    array.reserve(qsizetype(values.size()) * 8 + 2);
    array += '{';
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            array += ',';
        AppendElement(array, *values[i]);
    }
    array += '}';
    return array;
}

namespace {

// The answer to items sent: the identifier of each, in order.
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
    , m_statement(connection, StatementOf(shape))
{
}

std::unique_ptr<SentItems> PostgresItems::Send(std::span<const BatchItem> items)
{
    postgres::Parameters arrays;
    std::vector<const host::Value *> column(items.size());
    const auto addArray = [&](const auto &valueOf) {
        for (std::size_t r = 0; r < items.size(); ++r)
            column[r] = &valueOf(items[r]);
        arrays.AddText(ItemArray(column));
    };
    for (qsizetype i = 0; i < m_shape.itemColumns.size(); ++i)
        addArray([i](const BatchItem &item) -> const host::Value & { return item.item[std::size_t(i)]; });
    for (qsizetype i = 0; i < m_shape.detailColumns.size(); ++i) {
        if (i != m_shape.itemIdAt)
            addArray([i](const BatchItem &item) -> const host::Value & { return item.detail[std::size_t(i)]; });
    }
    return std::make_unique<SentPostgresItems>(m_connection, m_statement.Send(arrays), items.size());
}

} // namespace account
