#pragma once
#include <QList>
#include <QString>

// The queries by which an import reads an exchange database, one per kind of
// data. They belong to the format: the structure check makes sure that a file
// answers every one of them before an import may start.
namespace exchangedb {

struct ImportQuery {
    QString select; // the query up to where a range condition is appended (" AND " + condition)
    QString order;  // its closing ORDER BY, empty when none; a count leaves it out
};

// The descriptors of the user-defined columns of departments, employees and banks.
const ImportQuery &UserColumnsQuery();
const ImportQuery &DepartmentsQuery();
const ImportQuery &ItemRefTypesQuery();
const ImportQuery &ItemRefsQuery();
const ImportQuery &BanksQuery();
const ImportQuery &EmployeesQuery();
const ImportQuery &PaItemsQuery();
const ImportQuery &FormulasQuery();
const ImportQuery &ZeroSettingsQuery();
const ImportQuery &TaxItemsQuery();
const ImportQuery &TaxItemRefsQuery();
const ImportQuery &TaxTablesQuery();
const ImportQuery &TaxGradesQuery();
const ImportQuery &TaxSettingsQuery();

// The rows of a kind's table that its query leaves out because an inner join
// finds nothing: a reference of the row that leads nowhere in the file. A
// row of such a query gives the left-out row's code and name (Null where the
// kind has none), then for each inner join of the kind's query in turn
// whether it leads to a row of the file (1 or 0) and the value it looks for.
// Rows are counted as the kind's query counts them, duplicates once.
const ImportQuery &ItemRefsLeftOutQuery();
const ImportQuery &ZeroSettingsLeftOutQuery();
const ImportQuery &TaxItemRefsLeftOutQuery();
const ImportQuery &TaxGradesLeftOutQuery();
const ImportQuery &TaxSettingsLeftOutQuery();

// Every query above, in the order of an import.
QList<const ImportQuery *> AllImportQueries();

} // namespace exchangedb
