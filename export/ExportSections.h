#pragma once
#include "export/PreparedExecution.h"
#include "export/RecordFields.h"
#include "exchangedb/ExchangeDb.h"

#include <QList>
#include <QString>

// The statements of the export's sections, one writer per list. Each writer
// builds and executes the statements of the current record.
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

    StatementForms forms; // of the connection, released before it

    void Execute(const QString &sql) { connection->Execute(sql); }
    void Execute(const InsertStatement &statement) { ExecuteInsert(*connection, forms, statement); }
    void Execute(const UpdateStatement &statement) { ExecuteUpdate(*connection, forms, statement); }
};

using RecordWriter = void (*)(ExportContext &context, RecordFields &record);

// Property descriptors and the user-defined columns they add.
void WritePropDesc(ExportContext &context, RecordFields &record);

// Items of departments, employees and banks, and the department and employee
// details with their user-defined columns.
void WriteItem(ExportContext &context, RecordFields &record);
void WriteDepartment(ExportContext &context, RecordFields &record);
void WritePersonal(ExportContext &context, RecordFields &record);
// The update that fills the user-defined columns of one detail record.
void WriteUserColumns(ExportContext &context, RecordFields &record, const UserColumnList &columns,
                      const QString &head);

// Banks, wage items, formulas and zero-rounding.
void WriteBank(ExportContext &context, RecordFields &record);
void WritePaItem(ExportContext &context, RecordFields &record);
void WriteFormula(ExportContext &context, RecordFields &record);
void WriteZero(ExportContext &context, RecordFields &record);

// Income-tax settings and auxiliary data.
void WriteTaxInit(ExportContext &context, RecordFields &record);
void WriteTaxPama(ExportContext &context, RecordFields &record);
void WriteTaxPamaRef(ExportContext &context, RecordFields &record);
void WriteTaxPaItem(ExportContext &context, RecordFields &record);
void WriteTaxPaItemRef(ExportContext &context, RecordFields &record);
void WriteItemRef(ExportContext &context, RecordFields &record);
void WriteItemRefType(ExportContext &context, RecordFields &record);

} // namespace exportengine
