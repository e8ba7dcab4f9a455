#pragma once
#include <QString>
#include <QtGlobal>

// The numbers and rules of the exchange format that the export, the import
// and the account store share: item classes, the type codes of columns, and
// what a user-defined column may be called.
namespace host {

// Item classes whose items have a detail table that carries user-defined
// columns (FItemClassID).
enum ItemClass : qint16 {
    DepartmentClass = 2,
    EmployeeClass = 3,
    BankClass = 81,
};
inline constexpr ItemClass DetailClasses[] = {DepartmentClass, EmployeeClass, BankClass};

// Type codes of columns: what a property descriptor's FDataType holds and a
// record set reports for its fields (ADO's codes).
enum AdoType {
    adEmpty = 0,
    adSmallInt = 2,
    adInteger = 3,
    adSingle = 4,
    adDouble = 5,
    adCurrency = 6,
    adDate = 7,
    adBoolean = 11,
    adVariant = 12,
    adTinyInt = 16,
    adBigInt = 20,
    adDBTimeStamp = 135,
    adVarWChar = 202,
    adLongVarWChar = 203,
    adLongVarBinary = 205,
    adVarChar = 200,
};

// Longest user-defined column name, in UTF-16 code units as every text length.
inline constexpr int MaxUserColumnLength = 64;

// Most user-defined columns of one item class (departments, employees,
// banks): well below the columns a table of either account store may have
// (SQLite 2000, PostgreSQL 1600) beside its own. An exchange file that
// describes more is refused before an import starts.
inline constexpr int MaxUserColumnsPerClass = 200;

// True when name is "F_" in any letter case followed by letters of any
// script, decimal digits and underscores, at most MaxUserColumnLength in all.
// Column names come from account data and from exchange files made
// elsewhere, so they are checked before any statement is built from them.
bool IsUserColumnName(const QString &name);

} // namespace host
