#include "export/ExportSections.h"
#include "export/ExportErrors.h"
#include "export/SqlStatement.h"
#include "export/ValueText.h"
#include "host/Identifiers.h"

namespace exportengine {

namespace {
const QString PropDescHead = QStringLiteral(
    "Insert Into t_pa_itemPropDesc(FItemClassID, FPropID, FName, FSQLColumnName, FDataType, FPrecision,"
    "FScale, FActualType, FActualSize, FBehavior, FBrNo, FSearch, FAction, FSaveRule,"
    "FDefaultValue, FSrcTable, FSrcField, FDisplayField, FViewMask, FFilterField,"
    "FPageName, FComCall, FName_Cht, FName_En)");

void WriteDescriptor(ExportContext &context, RecordFields &record)
{
    const QString blank = QStringLiteral(" ");
    InsertStatement statement(PropDescHead, QStringLiteral(")"));
    statement.Number(record.AsIs(QStringLiteral("FItemClassID")))
        .Number(record.AsIs(QStringLiteral("FPropID")))
        .Quoted(record.Text(QStringLiteral("FName"), blank))
        .Quoted(record.Text(QStringLiteral("FSQLColumnName"), blank))
        .Number(record.AsIs(QStringLiteral("FDataType")))
        .Number(record.AsIs(QStringLiteral("FPrecision")))
        .Number(record.AsIs(QStringLiteral("FScale")))
        .Number(record.AsIs(QStringLiteral("FActualType")))
        .Number(record.AsIs(QStringLiteral("FActualSize")))
        .Quoted(record.Text(QStringLiteral("FBehavior"), blank))
        .Quoted(host::TrimBlanks(record.Text(QStringLiteral("FBrNo"), blank)))
        .Number(record.Or(QStringLiteral("FSearch"), 0))
        .Quoted(record.Text(QStringLiteral("FAction"), blank))
        .Quoted(record.Text(QStringLiteral("FSaveRule"), blank))
        .Quoted(record.Text(QStringLiteral("FDefaultValue"), blank))
        .Quoted(record.Text(QStringLiteral("FSrcTable"), blank))
        .Quoted(record.Text(QStringLiteral("FSrcField"), blank))
        .Quoted(record.Text(QStringLiteral("FDisplayField"), blank))
        .Number(record.AsIs(QStringLiteral("FViewMask")))
        .Number(record.Or(QStringLiteral("FFilterField"), 0))
        .Quoted(record.Text(QStringLiteral("FPageName"), blank))
        .Quoted(record.Text(QStringLiteral("FComCall"), blank))
        .Quoted(record.Text(QStringLiteral("FName_Cht"), blank))
        .Quoted(record.Text(QStringLiteral("FName_En"), blank));
    context.Execute(statement);
}

// The detail table and column list of the item classes that own user-defined columns.
struct ColumnOwner {
    QString table;
    UserColumnList *columns = nullptr;
};

ColumnOwner OwnerOfClass(ExportContext &context, qint16 itemClass)
{
    switch (itemClass) {
    case 2:
        return {QStringLiteral("t_pa_department"), &context.departmentColumns};
    case 3:
        return {QStringLiteral("t_pa_personal"), &context.personalColumns};
    case 81:
        return {QStringLiteral("t_pa_bankname"), &context.bankColumns};
    default:
        return {};
    }
}

// The column type that the "alter table" statement gives a type code; the
// blanks are part of the statement text.
QString TypeClause(qint16 typeCode, RecordFields &record)
{
    switch (typeCode) {
    case 7:
    case 135:
        return QStringLiteral(" date  ");
    case 11:
        return QStringLiteral(" byte  ");
    case 3:
        return QStringLiteral(" int  ");
    case 5:
        return QStringLiteral(" float  ");
    case 6:
        return QStringLiteral(" currency ");
    default: // 200, 2 and every other code: a text sized by FPrecision
        return QStringLiteral(" TEXT( ") + SqlLiteral(NumberValue(record.Or(QStringLiteral("FPrecision"), 0))) +
               QStringLiteral(")  ");
    }
}
} // namespace

void WritePropDesc(ExportContext &context, RecordFields &record)
{
    WriteDescriptor(context, record);

    const QString column =
        host::TrimBlanks(RequiredText(record.Get(QStringLiteral("FSQLColumnName")), QStringLiteral("FSQLColumnName")));
    const ColumnOwner owner =
        OwnerOfClass(context, ToInt16(record.Get(QStringLiteral("FItemClassID")), QStringLiteral("FItemClassID")));
    if (!owner.columns || column.left(2).toUpper() != QLatin1String("F_"))
        return;

    const qint16 typeCode = ToInt16(record.Get(QStringLiteral("FDataType")), QStringLiteral("FDataType"));
    if (!host::IsUserColumnName(column))
        throw NotAColumnName(column);
    const QString sqlName = host::QuoteIdentifier(column);
    context.Execute(QStringLiteral("alter table ") + owner.table + QStringLiteral(" add ") + sqlName +
                    TypeClause(typeCode, record));
    owner.columns->append({column, sqlName, typeCode});
}

} // namespace exportengine
