/*
 * Prepares the process for the fuzz targets once, then gives each input a fresh empty account.
 * Start must run before the other functions. It builds the Qt core application and a temporary
 * folder holding a pristine empty account. It also sets this process's shared login properties,
 * which name the working account path. FreshAccount rebuilds that working file from the pristine
 * copy, and ImportParams supplies the import settings.
 */
#include "FuzzSetup.h"
#include "host/Files.h"
#include "host/LoginProperties.h"
#include "account/AccountCreate.h"
#include "suite/SharedPropsManager.h"
#include "suite/SuiteRegistration.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace fuzz {

namespace {
struct Session {
    QCoreApplication *application = nullptr; // lives to the end: Qt must not be torn down by exit handlers
    std::unique_ptr<QTemporaryDir> folder;
    QString pristine;
    QString account;
};

Session &TheSession()
{
    static Session session;
    return session;
}
} // namespace

void Start(int argc, char **argv)
{
    Session &session = TheSession();
    // Kept static because QCoreApplication holds a reference to argc, which must stay valid for as
    // long as the application lives.
    static int arguments = argc;
    session.application = new QCoreApplication(arguments, argv);
    suite::RegisterSuiteObjects();
    host::SetComponentFolder(QStringLiteral(PAVIEW_COMPONENT_DIR));
    // Inputs that reach the message boxes go to standard error, not to a dialog.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    session.folder = std::make_unique<QTemporaryDir>();
    session.pristine = session.folder->filePath(QStringLiteral("pristine.db"));
    session.account = session.folder->filePath(QStringLiteral("account.db"));
    account::CreateAccount(session.pristine);
    // The working account named here is the file FreshAccount recreates, so every input sees the
    // same path.
    suite::SetSharedProperty(
        host::CurrentProcessId(), QStringLiteral("PropsString"),
        QStringLiteral("Language=CHS;R5VERSION=QBX;AcctDB=%1;UserName=fuzz;").arg(session.account));
}

QString FreshAccount()
{
    const Session &session = TheSession();
    // QFile::copy does not overwrite an existing file, and any journal, log or shared-memory file
    // left by the previous input must not pair with the new copy.
    for (const char *suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(session.account + QLatin1String(suffix));
    if (!QFile::copy(session.pristine, session.account)) {
        std::fprintf(stderr, "cannot copy the empty account\n");
        std::abort();
    }
    return session.account;
}

host::Dictionary ImportParams()
{
    host::Dictionary params;
    params.SetValue(QStringLiteral("ObjectFile"), QStringLiteral("input.mdb"));
    for (const char *kind : {"Dep", "Emp", "Bank", "PaItem", "Formula", "Zero", "Tax", "Ref"})
        params.SetValue(QLatin1String(kind), true);
    params.SetValue(QStringLiteral("DepName"), QStringLiteral("部门"));
    params.SetValue(QStringLiteral("DepFilter"), QString());
    params.SetValue(QStringLiteral("EmpFilter"), QString());
    params.SetValue(QStringLiteral("ClsID"), 1);
    return params;
}

} // namespace fuzz
