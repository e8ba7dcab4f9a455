/*
 * Builds one server statement that stores many items of a class and their detail rows from
 * per-column arrays, and builds the array texts bound to it. ServerItemsStatement declares one
 * typed array parameter per item column and per detail column except the identifier. It unnests
 * them together with an ordinal r, inserts the items while skipping existing keys, and then
 * inserts the detail rows joined by number to the items actually inserted. ServerArray writes each
 * parameter's text element by element through AppendElement, which picks the plain number form or
 * the quoted form from the value's type.
 */
#include "account/ServerItems.h"
#include "host/Identifiers.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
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
    // Reached only for a kind outside the listed enumerators; such a column is bound as text.
    return QStringLiteral("text[]");
}

// One element of an array's text: a number as it is, anything else quoted
// with its quotes and backslashes escaped.
void AppendElement(QString &array, const host::Value &value)
{
    if (host::IsNull(value)) {
        array += QLatin1String("NULL");
        return;
    }
    // Whole numbers are written as plain digits, with unsigned 64-bit values kept unsigned so that
    // large values do not wrap.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: array += QString::number(value.toLongLong()); return;
    case QMetaType::ULongLong:
    case QMetaType::ULong: array += QString::number(value.toULongLong()); return;
    // A bool is written as 1 or 0, which a bigint array accepts.
    case QMetaType::Bool: array += value.toBool() ? u'1' : u'0'; return;
    case QMetaType::Double:
    case QMetaType::Float:
        // The shortest text that reads back as the very same number.
        array += QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
        return;
    default: break;
    }
    QString text;
    // Dates and date-times go in ISO form; everything else not handled above goes in as its string
    // text.
    if (value.typeId() == QMetaType::QDate)
        text = value.toDate().toString(Qt::ISODate);
    else if (value.typeId() == QMetaType::QDateTime)
        text = value.toDateTime().toString(Qt::ISODate);
    else
        text = value.toString();
    array += u'"';
    // A quote or backslash gets a backslash before it, e.g. a"b becomes "a\"b".
    for (const QChar c : std::as_const(text)) {
        if (c == u'"' || c == u'\\')
            array += u'\\';
        array += c;
    }
    array += u'"';
}

} // namespace

QString ServerItemsStatement(const QList<ColumnDef> &itemColumns, const QString &detailTable,
                             const QList<ColumnDef> &detailColumns, qsizetype itemIdAt)
{
    // The input names its columns by place (i0.., d0..): a detail table may
    // have a column of the same name as one of the item table.
    QStringList arrays; // $1, $2, ...
    QStringList inputNames;
    QStringList itemNames;
    QStringList itemInputs;
    // The place of the FNumber column; the detail rows find their item by number, so the item
    // columns must include it.
    qsizetype numberAt = -1;
    for (qsizetype i = 0; i < itemColumns.size(); ++i) {
        // Parameter numbers follow the array count, so the item columns take $1..$n in order and
        // the detail columns go on from there.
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
        // The identifier column takes no parameter. With 3 item columns, 4 detail columns and
        // itemIdAt 0, the items use $1..$3 and d1..d3 use $4..$6.
        if (i == itemIdAt) {
            detailInputs << QStringLiteral("item.FItemID");
            continue;
        }
        arrays << QStringLiteral("CAST($%1 AS %2)").arg(arrays.size() + 1).arg(ArrayType(detailColumns[i].kind));
        inputNames << QStringLiteral("d%1").arg(i);
        detailInputs << QStringLiteral("input.d%1").arg(i);
    }
    // r names the ordinal that WITH ORDINALITY adds after the arrays, so it comes last.
    inputNames << QStringLiteral("r");
    // RETURNING yields only the items inserted here, so this join drops items skipped on conflict
    // from both the detail insert and the result. Matching by number alone is enough because all
    // items share one class.
    const QString matched = QStringLiteral("input JOIN item ON item.FNumber = input.i%1").arg(numberAt);
    const QString comma = QStringLiteral(", ");
    return QStringLiteral("WITH input AS (SELECT * FROM unnest(%1) WITH ORDINALITY AS t (%2)), "
                          "item AS (INSERT INTO t_pa_item (%3) SELECT %4 FROM input ORDER BY input.r "
                          "ON CONFLICT (FItemClassID, FNumber) DO NOTHING RETURNING FItemID, FNumber), "
                          "detail AS (INSERT INTO %5 (%6) SELECT %7 FROM %8) "
                          "SELECT input.r, item.FItemID FROM %8")
        .arg(arrays.join(comma), inputNames.join(comma), itemNames.join(comma), itemInputs.join(comma),
             host::QuoteIdentifier(detailTable), detailNames.join(comma), detailInputs.join(comma), matched);
}

QString ServerArray(std::span<const host::Value *const> values)
{
    QString array;
    // Preallocates about eight characters per element plus the two braces.
    array.reserve(qsizetype(values.size()) * 8 + 2);
    array += u'{';
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            array += u',';
        AppendElement(array, *values[i]);
    }
    array += u'}';
    return array;
}

} // namespace account
