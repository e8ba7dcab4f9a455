#include "account/ServerItems.h"
#include "host/Identifiers.h"

#include <QStringList>

namespace account {

namespace {

// The server's type of a value bound for a column of this kind. A value list
// has no columns to take its types from, so each placeholder names its own.
QString PlaceholderType(ColumnKind kind)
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

} // namespace

QString ServerItemsStatement(const QList<ColumnDef> &itemColumns, const QString &detailTable,
                             const QList<ColumnDef> &detailColumns, qsizetype itemIdAt, qsizetype rows)
{
    // The value list names its columns by place (i0.., d0..): a detail table
    // may have a column of the same name as one of the item table.
    QStringList inputNames{QStringLiteral("r")};
    QStringList marks;
    QStringList itemNames;
    QStringList itemInputs;
    qsizetype numberAt = -1;
    for (qsizetype i = 0; i < itemColumns.size(); ++i) {
        inputNames << QStringLiteral("i%1").arg(i);
        marks << QStringLiteral("CAST(? AS %1)").arg(PlaceholderType(itemColumns[i].kind));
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
        if (i == itemIdAt) {
            detailInputs << QStringLiteral("item.FItemID");
            continue;
        }
        inputNames << QStringLiteral("d%1").arg(i);
        marks << QStringLiteral("CAST(? AS %1)").arg(PlaceholderType(detailColumns[i].kind));
        detailInputs << QStringLiteral("input.d%1").arg(i);
    }
    const QString rowMarks = marks.join(QLatin1String(", "));
    QStringList values;
    values.reserve(rows);
    for (qsizetype r = 0; r < rows; ++r)
        values << QStringLiteral("(%1, %2)").arg(r).arg(rowMarks);
    const QString matched = QStringLiteral("input JOIN item ON item.FNumber = input.i%1").arg(numberAt);

    return QStringLiteral("WITH input (%1) AS (VALUES %2), "
                          "item AS (INSERT INTO t_pa_item (%3) SELECT %4 FROM input ORDER BY input.r "
                          "ON CONFLICT (FItemClassID, FNumber) DO NOTHING RETURNING FItemID, FNumber), "
                          "detail AS (INSERT INTO %5 (%6) SELECT %7 FROM %8) "
                          "SELECT input.r, item.FItemID FROM %8")
        .arg(inputNames.join(QLatin1String(", ")), values.join(QLatin1String(", ")),
             itemNames.join(QLatin1String(", ")), itemInputs.join(QLatin1String(", ")),
             host::QuoteIdentifier(detailTable), detailNames.join(QLatin1String(", ")),
             detailInputs.join(QLatin1String(", ")), matched);
}

} // namespace account
