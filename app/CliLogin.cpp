#include "app/CliLogin.h"
#include "app/CommandLine.h"
#include "host/LoginProperties.h"
#include "suite/SharedPropsManager.h"

#include <QFileInfo>

#include <pwd.h>
#include <unistd.h>

namespace app {

namespace {
const QString PropsStringName = QStringLiteral("PropsString");

// A value of the property string ends at its next ";".
bool FitsPropsString(const QString &value)
{
    return !value.contains(u';');
}
} // namespace

QString LoginPropsString(const QString &language, const QString &accountLocation, const QString &userName)
{
    return QStringLiteral("Language=%1;R5VERSION=QBX;AcctDB=%2;UserName=%3;").arg(language, accountLocation, userName);
}

QString LoginUserName()
{
    if (const passwd *entry = ::getpwuid(::geteuid()); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    return qEnvironmentVariable("USER");
}

QString AccountLocation(const QString &account)
{
    if (account.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive)) {
        if (!FitsPropsString(account))
            Refuse(QStringLiteral("the account URI cannot contain ';'"));
        return account;
    }
    const QFileInfo file(account);
    if (!file.exists())
        Refuse(QStringLiteral("no account at %1").arg(account));
    if (file.isDir())
        Refuse(QStringLiteral("%1 is a folder, not an account file").arg(account));
    const QString location = file.absoluteFilePath();
    if (!FitsPropsString(location))
        Refuse(QStringLiteral("an account path cannot contain ';': %1").arg(location));
    return location;
}

QString CheckedLanguage(const QString &language)
{
    const QString code = language.trimmed();
    if (code.isEmpty() || !FitsPropsString(code))
        FailUsage(QStringLiteral("'%1' is not a language code (CHS, CHT, EN, ...)").arg(language));
    return code;
}

void LogIn(const QString &accountLocation, const QString &language)
{
    suite::SetSharedProperty(host::CurrentProcessId(), PropsStringName,
                             LoginPropsString(language, accountLocation, LoginUserName()));
}

void LogInWithoutAccount(const QString &language)
{
    suite::SetSharedProperty(host::CurrentProcessId(), PropsStringName,
                             QStringLiteral("Language=%1;R5VERSION=QBX;").arg(language));
}

} // namespace app
