#pragma once
#include "host/DataService.h"

namespace account {

// PayXferSvc.XferInfo over the account named by AcctDB: "GetList" answers the
// seventeen lists of an export as streaming record sets.
class XferInfoService : public host::XferInfo {
public:
    // Lists of unticked kinds are left out; "ItemPropDesc" is always there.
    // "ClsID" not 0 keeps the formulas, zero-rounding and income-tax lists to
    // that payroll category (0: every category). "DepFilter"/"EmpFilter" limit
    // departments and employees to a range of numbers. The parameters are left as they are.
    host::Dictionary GetList(const QString &props, host::Dictionary &params) override;
};

} // namespace account
