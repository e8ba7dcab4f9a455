#include "exchangedb/WorkgroupLogin.h"
#include "exchangedb/WorkgroupSecret.h"
#include "host/Error.h"
#include "host/Files.h"

#include <QFile>
#include <QSettings>

namespace exchangedb {

namespace {
[[noreturn]] void Raise(const QString &description)
{
    throw host::Error(host::ErrProvider, description, QStringLiteral("exchange provider"));
}
} // namespace

QString WorkgroupFilePath()
{
    return host::FolderPath(host::ComponentFolder()) + QStringLiteral("SYSTEM.MDA");
}

QString WorkgroupPassword()
{
    // The store that the host's settings use (host/Settings.cpp).
    const QSettings store(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Velmora"), QStringLiteral("NTV"));
    const QString configured = store.value(QStringLiteral("Exchange/WorkgroupPassword")).toString();
    return configured.isEmpty() ? DefaultWorkgroupPassword() : configured;
}

void LogIntoWorkgroup(const QString &workgroupFile, const QString &account, const QString &password,
                      WorkgroupRights needed)
{
    QFile file(workgroupFile);
    if (!host::FileExists(workgroupFile) || !file.open(QIODevice::ReadOnly))
        Raise(QStringLiteral("The workgroup information file '%1' is missing or cannot be read.").arg(workgroupFile));
    const auto accounts = ParseWorkgroupFile(file.read(MaxWorkgroupFileSize + 1));
    if (!accounts)
        Raise(QStringLiteral("'%1' is not a workgroup information file of the exchange provider.").arg(workgroupFile));
    for (const WorkgroupAccount &entry : *accounts) {
        if (entry.name.compare(account, Qt::CaseInsensitive) != 0)
            continue;
        if (!PasswordMatches(entry, password))
            break;
        if ((entry.rights & needed) != needed)
            Raise(QStringLiteral("The account '%1' lacks the rights needed to open the exchange database.")
                      .arg(entry.name));
        return;
    }
    Raise(QStringLiteral("Not a valid account name or password in the workgroup information file '%1'.")
              .arg(workgroupFile));
}

} // namespace exchangedb
