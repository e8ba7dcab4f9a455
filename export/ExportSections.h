#pragma once
#include "export/StatementPlan.h"
#include "exchangedb/ExchangeDb.h"

#include <QList>
#include <QString>

// The statements of the export's sections: for each list, the statements it
// writes for every record (StatementPlan.h), and the descriptors' columns.
namespace exportengine {

// A user-defined column of the department, personal or bank table, as its
// property descriptor made it: its name, the name as statements write it
// (host::QuoteIdentifier) and the descriptor's type code.
struct UserColumn {
    QString name;
    QString sqlName;
    qint16 typeCode = 0;
};
using UserColumnList = QList<UserColumn>;

// What the sections share during one run.
struct ExportContext {
    exchangedb::ExchangeConnection *connection = nullptr;
    qint32 isEdit = 0; // the "FIsEdit" number written into item, wage-item and formula rows
    UserColumnList departmentColumns;
    UserColumnList personalColumns;
    UserColumnList bankColumns;
};

// The statements a list writes for each record; the user-defined columns of
// the context are known once the descriptors are written.
using SectionShapes = QList<StatementShape> (*)(const ExportContext &context);
// What a list does for a record after its statements; nullptr for nothing.
using AfterRecord = void (*)(ExportContext &context, host::RecordSet &record);

// Property descriptors, and the user-defined column each one adds.
QList<StatementShape> PropDescShapes(const ExportContext &context);
void AddUserColumn(ExportContext &context, host::RecordSet &record);

// Items of departments, employees and banks, and the detail rows with their
// user-defined columns.
QList<StatementShape> ItemShapes(const ExportContext &context);
QList<StatementShape> DepartmentShapes(const ExportContext &context);
QList<StatementShape> PersonalShapes(const ExportContext &context);
QList<StatementShape> BankShapes(const ExportContext &context);

// Wage items, formulas and zero-rounding.
QList<StatementShape> PaItemShapes(const ExportContext &context);
QList<StatementShape> FormulaShapes(const ExportContext &context);
QList<StatementShape> ZeroShapes(const ExportContext &context);

// Income-tax settings and auxiliary data.
QList<StatementShape> TaxInitShapes(const ExportContext &context);
QList<StatementShape> TaxPamaShapes(const ExportContext &context);
QList<StatementShape> TaxPamaRefShapes(const ExportContext &context);
QList<StatementShape> TaxPaItemShapes(const ExportContext &context);
QList<StatementShape> TaxPaItemRefShapes(const ExportContext &context);
QList<StatementShape> ItemRefShapes(const ExportContext &context);
QList<StatementShape> ItemRefTypeShapes(const ExportContext &context);

// The update that fills the user-defined columns of one detail record, when
// the table has any: a list of one shape, else none.
QList<StatementShape> UserColumnUpdate(const UserColumnList &columns, const QString &head);

} // namespace exportengine
