#pragma once
#include <QString>

// The one way an identifier reaches SQL, shared by the export, the import and
// the account store; the rule for the names themselves is in ExchangeFormat.h.
namespace host {

// The identifier as it stands in a statement: a plain ASCII name as it is, so
// that the statement texts of ordinary columns stay as they always were;
// anything else between double quotes with each double quote doubled.
QString QuoteIdentifier(const QString &name);

} // namespace host
