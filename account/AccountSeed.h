#pragma once
#include "account/AccountDatabase.h"
#include "account/AccountSchema.h"

#include <QJsonObject>

namespace account {

// The fixed contents of accounts and the vocabulary of demo accounts
// (AccountData.json, built into the suite library).
const QJsonObject &AccountData();

// The ADO type code a descriptor gives a column of this kind.
int DescriptorTypeOf(ColumnKind kind);

struct DescriptorNames {
    QString chs, cht, en;
};

// Adds the property descriptor of one column of an item class.
void AddDescriptor(AccountDatabase &account, int itemClass, int propId, const ColumnDef &column,
                   const DescriptorNames &names);

// What every new account holds: the version mark, the first payroll category,
// the system profile, the descriptors of the fixed item columns and the wage
// items bound to employee fields (field type 2).
void SeedAccount(AccountDatabase &account);

} // namespace account
