/*
 * Creates an account. It checks a demo size first, then lets the chosen backend build the new
 * account. Inside the build, the schema, the fixed seed contents and the optional demo data are
 * made in one transaction, between the bulk-build settings.
 */
#include "account/AccountCreate.h"
#include "account/AccountBackends.h"
#include "account/AccountDatabase.h"
#include "account/AccountErrors.h"
#include "account/AccountSchema.h"
#include "account/AccountSeed.h"
#include "account/AccountTransactions.h"
#include "account/DemoAccount.h"

namespace account {

namespace {

// Each count must lie from 0 to its maximum. For example, 10000001 employees is refused as "a demo
// account takes 0 to 10000000 employees, not 10000001".
void CheckSize(const DemoSize &size)
{
    const auto check = [](int value, int most, const char *what) {
        if (value < 0 || value > most)
            Refuse(QStringLiteral("a demo account takes 0 to %1 %2, not %3")
                       .arg(most)
                       .arg(QLatin1String(what))
                       .arg(value));
    };
    check(size.employees, MaxDemoItems, "employees");
    check(size.departments, MaxDemoItems, "departments");
    check(size.banks, MaxDemoItems, "banks");
    check(size.udf, MaxDemoUserColumns, "user-defined columns per item class");
}

void Build(AccountDatabase &account, const std::optional<DemoSize> &demo)
{
    // The bulk settings begin before the transaction and end only after it commits. A failure
    // anywhere leaves through the exception, so Commit and EndBulkBuild are not reached.
    account.BeginBulkBuild();
    AccountTransaction transaction(account);
    CreateAccountSchema(account);
    SeedAccount(account);
    if (demo)
        FillDemoAccount(account, *demo);
    transaction.Commit();
    account.EndBulkBuild();
}

} // namespace

void CreateAccount(const QString &location, const std::optional<DemoSize> &demo)
{
    // A wrong size is refused before any file or database is touched.
    if (demo)
        CheckSize(*demo);
    BuildNewAccount(location, [&demo](AccountDatabase &account) { Build(account, demo); });
}

} // namespace account
