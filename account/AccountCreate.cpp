#include "account/AccountCreate.h"
#include "account/AccountErrors.h"
#include "host/Error.h"
#include "account/AccountDatabase.h"
#include "account/AccountLocation.h"
#include "account/AccountSchema.h"
#include "account/AccountSeed.h"
#include "account/DemoAccount.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <unistd.h>

namespace account {

namespace {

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

void Build(const std::shared_ptr<AccountDatabase> &account, const std::optional<DemoSize> &demo)
{
    const AccountDialect &dialect = account->dialect();
    dialect.BeginBulkBuild(*account);
    AccountTransaction transaction(*account);
    CreateAccountSchema(*account);
    SeedAccount(*account);
    if (demo)
        FillDemoAccount(*account, *demo);
    transaction.Commit();
    dialect.EndBulkBuild(*account);
}

void FlushToDisk(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || ::fsync(file.handle()) != 0)
        Refuse(QStringLiteral("the new payroll account cannot be written to disk: %1").arg(file.errorString()));
}

void CreateOnServer(const ServerLocation &server, const std::optional<DemoSize> &demo)
{
    const std::shared_ptr<AccountDatabase> account = AccountDatabase::OpenServer(server);
    if (account->HasTable(QStringLiteral("t_AccountInfo")))
        Refuse(QStringLiteral("'%1' holds a payroll account already; a new account needs an empty database")
                   .arg(server.Display()));
    // A table of the same name from elsewhere makes the creation fail, and the transaction leaves nothing behind.
    Build(account, demo);
}

} // namespace

void CreateAccount(const QString &file, const std::optional<DemoSize> &demo)
{
    if (demo)
        CheckSize(*demo);
    if (const std::optional<ServerLocation> server = ParseServerLocation(file)) {
        CreateOnServer(*server, demo);
        return;
    }
    const QFileInfo target(file);
    if (file.trimmed().isEmpty())
        Refuse(QStringLiteral("no file is named for the new payroll account"));
    if (target.exists() || target.isSymLink())
        Refuse(QStringLiteral("'%1' exists already; a new payroll account needs a new file").arg(file));
    const QDir folder = target.absoluteDir();
    if (!folder.exists())
        Refuse(QStringLiteral("the folder '%1' does not exist").arg(folder.path()));

    QTemporaryFile building(folder.filePath(QStringLiteral(".%1.XXXXXX.building").arg(target.fileName())));
    if (!building.open())
        Refuse(QStringLiteral("the payroll account '%1' cannot be created: %2").arg(file, building.errorString()));
    building.close();

    Build(AccountDatabase::OpenNew(building.fileName()), demo);
    FlushToDisk(building.fileName());
    if (!QFile::rename(building.fileName(), target.absoluteFilePath()))
        Refuse(QStringLiteral("the payroll account '%1' cannot be put in place (does it exist now?)").arg(file));
    building.setAutoRemove(false);
}

} // namespace account
