/*
 * Describes how item property descriptors are copied into t_pa_itemPropDesc, and adds a
 * user-defined column to a detail table when a descriptor names one. PropDescShapes gives that
 * insert as data for a statement plan. Its twenty-four values follow the head's columns in order:
 * numbers go unquoted and texts quoted, with a single blank for a Null. AddUserColumn reads the
 * current descriptor itself. It runs an "alter table" on the table that owns the descriptor's item
 * class and records the new column in that class's list in the context.
 */
#include "export/ExportSections.h"
#include "export/ExportErrors.h"
#include "export/SqlStatement.h"
#include "export/ValueText.h"
#include "host/ExchangeFormat.h"
#include "host/Identifiers.h"

namespace exportengine {

namespace {
// The columns here and the value list in PropDescShapes pair by position, so a column added or
// moved here needs the same change there. The two adjacent literals join as "FPrecision,FScale".
const QString PropDescHead =
    QStringLiteral("Insert Into t_pa_itemPropDesc(FItemClassID, FPropID, FName, FSQLColumnName, FDataType, FPrecision,"
                   "FScale, FActualType, FActualSize, FBehavior, FBrNo, FSearch, FAction, FSaveRule,"
                   "FDefaultValue, FSrcTable, FSrcField, FDisplayField, FViewMask, FFilterField,"
                   "FPageName, FComCall, FName_Cht, FName_En)");

// The fallback of the quoted places when their field is Null, so they get a one-blank text instead
// of the Null's text.
const QString Blank = QStringLiteral(" ");

// A field of the current descriptor; a missing one raises the set's own error.
host::Value Get(host::RecordSet &record, const QString &field)
{
    return record.Field(field);
}

// The detail table and column list of the item classes that own user-defined columns.
struct ColumnOwner {
    QString table;
    UserColumnList *columns = nullptr;
};

// Only the department, employee and bank classes own such columns. Any other class gives an owner
// with a null list, and AddUserColumn then returns without a change.
ColumnOwner OwnerOfClass(ExportContext &context, qint16 itemClass)
{
    switch (itemClass) {
    case host::DepartmentClass: return {QStringLiteral("t_pa_department"), &context.departmentColumns};
    case host::EmployeeClass: return {QStringLiteral("t_pa_personal"), &context.personalColumns};
    case host::BankClass: return {QStringLiteral("t_pa_bankname"), &context.bankColumns};
    default: return {};
    }
}

// The column type that the "alter table" statement gives a type code; the
// blanks are part of the statement text.
QString TypeClause(qint16 typeCode, host::RecordSet &record)
{
    switch (typeCode) {
    case host::adDate:
    case host::adDBTimeStamp: return QStringLiteral(" date  ");
    case host::adBoolean: return QStringLiteral(" byte  ");
    case host::adInteger: return QStringLiteral(" int  ");
    case host::adDouble: return QStringLiteral(" float  ");
    case host::adCurrency: return QStringLiteral(" currency ");
    default: // 200, 2 and every other code: a text sized by FPrecision
        // Example: a text type with FPrecision 50 gives " TEXT( 50)  ", and a Null FPrecision
        // gives " TEXT( 0)  ". FPrecision goes through NumberValue, so a value that is not a
        // number raises NotANumber instead of reaching the statement.
        return QStringLiteral(" TEXT( ") +
               SqlLiteral(NumberValue({QStringLiteral("FPrecision"),
                                       host::ValueOrDefault(Get(record, QStringLiteral("FPrecision")), 0)})) +
               QStringLiteral(")  ");
    }
}
} // namespace

// The context is not used: the shape is the same for every run. FSearch and FFilterField fall back
// to 0, while the other Number places have no fallback, so a Null there leaves the place empty.
QList<StatementShape> PropDescShapes(const ExportContext &)
{
    return {Insert(PropDescHead, QStringLiteral(")"),
                   {
                       Number(QStringLiteral("FItemClassID")),
                       Number(QStringLiteral("FPropID")),
                       QuotedOr(QStringLiteral("FName"), Blank),
                       QuotedOr(QStringLiteral("FSQLColumnName"), Blank),
                       Number(QStringLiteral("FDataType")),
                       Number(QStringLiteral("FPrecision")),
                       Number(QStringLiteral("FScale")),
                       Number(QStringLiteral("FActualType")),
                       Number(QStringLiteral("FActualSize")),
                       QuotedOr(QStringLiteral("FBehavior"), Blank),
                       Trimmed(QStringLiteral("FBrNo"), Blank),
                       NumberOr(QStringLiteral("FSearch"), 0),
                       QuotedOr(QStringLiteral("FAction"), Blank),
                       QuotedOr(QStringLiteral("FSaveRule"), Blank),
                       QuotedOr(QStringLiteral("FDefaultValue"), Blank),
                       QuotedOr(QStringLiteral("FSrcTable"), Blank),
                       QuotedOr(QStringLiteral("FSrcField"), Blank),
                       QuotedOr(QStringLiteral("FDisplayField"), Blank),
                       Number(QStringLiteral("FViewMask")),
                       NumberOr(QStringLiteral("FFilterField"), 0),
                       QuotedOr(QStringLiteral("FPageName"), Blank),
                       QuotedOr(QStringLiteral("FComCall"), Blank),
                       QuotedOr(QStringLiteral("FName_Cht"), Blank),
                       QuotedOr(QStringLiteral("FName_En"), Blank),
                   })};
}

void AddUserColumn(ExportContext &context, host::RecordSet &record)
{
    // FSQLColumnName is required and trimmed of blanks, and FItemClassID is read for every
    // descriptor before any filtering.
    const QString column =
        host::TrimBlanks(RequiredText(Get(record, QStringLiteral("FSQLColumnName")), QStringLiteral("FSQLColumnName")));
    const ColumnOwner owner =
        OwnerOfClass(context, ToInt16(Get(record, QStringLiteral("FItemClassID")), QStringLiteral("FItemClassID")));
    // The prefix test ignores case, so "f_Extra" and "F_Extra" both pass, and a name shorter than
    // two characters never does. A descriptor that fails here is skipped without an error.
    if (!owner.columns || column.left(2).toUpper() != QLatin1String("F_"))
        return;

    const qint16 typeCode = ToInt16(Get(record, QStringLiteral("FDataType")), QStringLiteral("FDataType"));
    // Only names that passed the prefix test reach this check. A name that IsUserColumnName
    // refuses stops with NotAColumnName before any statement runs.
    if (!host::IsUserColumnName(column))
        throw NotAColumnName(column);
    const QString sqlName = host::QuoteIdentifier(column);
    // Runs at once on the connection, not through a statement plan. The list gets the column only
    // after this call returns, so if it raises, the append is skipped.
    context.connection->Execute(QStringLiteral("alter table ") + owner.table + QStringLiteral(" add ") + sqlName +
                                TypeClause(typeCode, record));
    owner.columns->append({column, sqlName, typeCode});
}

} // namespace exportengine
