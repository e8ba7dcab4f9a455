#include "app/CliLogin.h"
#include "app/CliTerminal.h"
#include "app/CommandLine.h"
#include "exchangedb/ExchangeDb.h"
#include "host/Messages.h"

#include <QCommandLineParser>

namespace app {

int RunCheckCommand(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Checks that a file is an exchange database with every table and column an import needs."));
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The exchange database file to check."));
    if (!ParseArguments(parser, QStringLiteral("check"), arguments))
        return ExitCompleted;
    ExpectPositionalArguments(parser, 1);

    // The check's message is shown in the default language; it needs no account.
    LogInWithoutAccount(QStringLiteral("CHS"));
    const QString file = ExistingFile(parser.positionalArguments().constFirst());
    const exchangedb::StructureCheck check = exchangedb::CheckExchangeDb(file);
    if (check.verdict != exchangedb::CheckVerdict::Passed) {
        host::ShowMessage(check.reason);
        return ExitFailed;
    }
    WriteStandardOutput((file + QStringLiteral(": the exchange database passes the structure check\n")).toUtf8());
    return ExitCompleted;
}

} // namespace app
