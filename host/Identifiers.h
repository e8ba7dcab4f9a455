#pragma once
#include <QString>

// The one rule for user-defined column names and the one way an identifier
// reaches SQL, shared by the export, the import and the account store. Column
// names come from account data and from exchange files made elsewhere, so
// they are checked before any statement is built from them.
namespace host {

// Longest user-defined column name, in UTF-16 code units as every text length.
inline constexpr int MaxUserColumnLength = 64;

// Most user-defined columns of one item class (departments, employees,
// banks): well below the columns a table of either account store may have
// (SQLite 2000, PostgreSQL 1600) beside its own. An exchange file that
// describes more is refused before an import starts.
inline constexpr int MaxUserColumnsPerClass = 200;

// True when name is "F_" in any letter case followed by letters of any
// script, decimal digits and underscores, at most MaxUserColumnLength in all.
bool IsUserColumnName(const QString &name);

// The identifier as it stands in a statement: a plain ASCII name as it is, so
// that the statement texts of ordinary columns stay as they always were;
// anything else between double quotes with each double quote doubled.
QString QuoteIdentifier(const QString &name);

} // namespace host
