/*
 * Resolves the account given on the command line to a checked location and records the login as a
 * shared property of the current process. The login holds the language, the edition and, with an
 * account, the location and the user name. Refusals come before any property is set.
 */
#include "app/CliLogin.h"
#include "app/LoginProps.h"
#include "app/CommandLine.h"
#include "host/LoginProperties.h"
#include "suite/SharedPropsManager.h"
#include "host/Localize.h"
#include "account/AccountLocation.h"
#include "account/AccountLogin.h"

#include <QFileInfo>

#include <pwd.h>
#include <unistd.h>

namespace app {

namespace {
const QString PropsStringName = QStringLiteral("PropsString");
// The command line logs in as the edition the host window offers first.
const QString Edition = QStringLiteral("QBX");

// An exchange file or any other file given as the account is refused at the
// login, as the host window refuses it, before a run first uses it.
void RefuseUnlessAccount(const QString &location)
{
    if (const QString refusal = account::CheckLogin(location).refusal; !refusal.isEmpty())
        Refuse(refusal);
}
} // namespace

QString LoginUserName()
{
    // The name of the effective user from the password database; when there is no entry or name,
    // the USER variable is used.
    if (const passwd *entry = ::getpwuid(::geteuid()); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    return qEnvironmentVariable("USER");
}

QString AccountLocation(const QString &account)
{
    // A server location is kept as given; a file is made absolute first. Both must fit
    // FitsPropsString and pass CheckLogin.
    if (account::IsServerLocation(account)) {
        if (!FitsPropsString(account))
            Refuse(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "账套地址中不能含有分号（;）")));
        RefuseUnlessAccount(account);
        return account;
    }
    // The refusals come in order: no such file, a folder, a semicolon in the path, then the login
    // check.
    const QFileInfo file(account);
    if (!file.exists())
        Refuse(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "没有账套 %1")).arg(account));
    if (file.isDir())
        Refuse(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "%1 是文件夹，不是账套文件")).arg(account));
    const QString location = file.absoluteFilePath();
    if (!FitsPropsString(location))
        Refuse(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "账套路径中不能含有分号（;）：%1")).arg(location));
    RefuseUnlessAccount(location);
    return location;
}

QString CheckedLanguage(const QString &language)
{
    // Case and blanks are ignored: " cht " gives "CHT".
    const QString code = language.trimmed().toUpper();
    if (code != QLatin1String("CHS") && code != QLatin1String("CHT") && code != QLatin1String("EN"))
        FailUsage(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "“%1”不是可用的语言（CHS、CHT、EN）")).arg(language));
    return code;
}

// Scans the raw arguments before any parser runs. "--language en" and "-language=en" both give
// "EN". A bare "--language" as the last word is skipped, scanning stops at "--", and with no
// option found the result is "CHS".
QString RunLanguage(const QStringList &arguments)
{
    // The option as the parser takes it: "--language L", "--language=L", and
    // with one dash as well.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        for (const QString &name : {QStringLiteral("--language"), QStringLiteral("-language")}) {
            if (argument == name && i + 1 < arguments.size())
                return CheckedLanguage(arguments.at(i + 1));
            if (argument.startsWith(name + u'='))
                return CheckedLanguage(argument.mid(name.size() + 1));
        }
        if (argument == QLatin1String("--"))
            break;
    }
    return QStringLiteral("CHS");
}

void LogIn(const QString &accountLocation, const QString &language)
{
    // Only the account login carries the location and the user name; LogInWithoutAccount sets the
    // language and the edition alone.
    suite::SetSharedProperty(
        host::CurrentProcessId(), PropsStringName,
        PropsStringOf(
            {.language = language, .edition = Edition, .account = accountLocation, .userName = LoginUserName()}));
}

void LogInWithoutAccount(const QString &language)
{
    suite::SetSharedProperty(host::CurrentProcessId(), PropsStringName,
                             PropsStringOf({.language = language, .edition = Edition}));
}

} // namespace app
