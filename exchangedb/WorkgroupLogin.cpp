/*
 * Finds the installed workgroup file and the password to log in with, then checks an account
 * against the file. Any failure becomes a ProviderError whose description names the file or
 * account but never the password.
 */
#include "exchangedb/WorkgroupLogin.h"
#include "exchangedb/ExchangeProvider.h"
#include "exchangedb/WorkgroupSecret.h"
#include "host/Files.h"
#include "host/Localize.h"
#include "host/Settings.h"

#include <QDir>
#include <QFile>
#include <QSettings>

namespace exchangedb {

namespace {
[[noreturn]] void Raise(const QString &description)
{
    throw ProviderError(OpenFailure::Other, description);
}
} // namespace

QString WorkgroupFilePath()
{
    return host::FolderPath(host::ComponentFolder()) + QStringLiteral("SYSTEM.MDA");
}

QString WorkgroupPassword()
{
    const QSettings store = host::SettingsStore();
    const QString configured = store.value(QStringLiteral("Exchange/WorkgroupPassword")).toString();
    // An empty setting counts as unset and falls back to the built-in password.
    return configured.isEmpty() ? DefaultWorkgroupPassword() : configured;
}

void LogIntoWorkgroup(const QString &workgroupFile, const QString &account, const QString &password,
                      WorkgroupRights needed)
{
    QFile file(workgroupFile);
    if (!host::FileExists(workgroupFile) || !file.open(QIODevice::ReadOnly))
        Raise(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "工作组信息文件“%1”缺失或不能读取。请重新安装本程序。"))
                  .arg(QDir::toNativeSeparators(workgroupFile)));
    // Reading one byte past the limit lets ParseWorkgroupFile's size check refuse an oversized
    // file instead of parsing a truncated one.
    const auto accounts = ParseWorkgroupFile(file.read(MaxWorkgroupFileSize + 1));
    if (!accounts)
        Raise(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "“%1”不是有效的工作组信息文件。请重新安装本程序。"))
                  .arg(QDir::toNativeSeparators(workgroupFile)));
    // The first entry whose name matches without regard to case decides. A wrong password stops
    // the search, and later entries with the same name are not tried.
    for (const WorkgroupAccount &entry : *accounts) {
        if (entry.name.compare(account, Qt::CaseInsensitive) != 0)
            continue;
        if (!PasswordMatches(entry, password))
            break;
        if ((entry.rights & needed) != needed)
            Raise(host::LocalizeText(
                      QT_TRANSLATE_NOOP("ntv", "工作组账户“%1”没有打开引出数据库所需的权限。请重新安装本程序。"))
                      .arg(entry.name));
        return;
    }
    // An unknown account and a wrong password end in the same message.
    Raise(host::LocalizeText(
              QT_TRANSLATE_NOOP("ntv", "工作组信息文件“%1”中没有这个账户，或密码不对。请检查设置中的工作组密码。"))
              .arg(QDir::toNativeSeparators(workgroupFile)));
}

} // namespace exchangedb
