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

// Every query above, in the order of an import.
QList<const ImportQuery *> AllImportQueries();

} // namespace exchangedb
