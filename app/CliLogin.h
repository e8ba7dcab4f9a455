#pragma once
#include <QString>
#include <QStringList>

// The command line's login: what the host window does when the user logs into
// an account, for the process that runs the command.
namespace app {

// The name of the user who runs the command.
QString LoginUserName();

// The AcctDB text of the account named on the command line: a postgresql://
// URI as given, else the absolute path of an existing account file. A missing
// file, a folder, a name that cannot stand in the property string and a
// location that holds no payroll account (an exchange file, another
// program's database) are refused (CommandExit, ExitFailed), naming the
// account without its password; no account is ever created here.
QString AccountLocation(const QString &account);

// The language code given with --language, in capitals: CHS, CHT or EN in
// any letter case; anything else is wrong usage.
QString CheckedLanguage(const QString &language);

// The language of a command's messages and log: that of its --language
// option, CHS without one. Read before the command's own options, so that
// even a usage error is told in it.
QString RunLanguage(const QStringList &arguments);

// Logs this process into the account: "PropsString" in the shared properties.
void LogIn(const QString &accountLocation, const QString &language);

// Sets only the language and edition, for commands that need no account.
void LogInWithoutAccount(const QString &language);

} // namespace app
