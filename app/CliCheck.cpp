/*
 * Runs "paview check": opens the named file through CommandSource with the passphrase and Jet code
 * page options and reports its structure check. Any verdict but Passed, Incomplete included, shows
 * the reason and exits with ExitFailed.
 */
#include "app/CliLogin.h"
#include "app/CliSealed.h"
#include "app/CliTerminal.h"
#include "app/CommandLine.h"
#include "exchangedb/ExchangeDb.h"
#include "host/Messages.h"
#include "host/Localize.h"

#include <QCommandLineParser>

namespace app {

int RunCheckCommand(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Checks that a file is an exchange database with every table and column an import needs."));
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The exchange database file to check."));
    AddLanguageOption(parser);
    AddPassphraseOption(parser);
    AddJetCodepageOption(parser);
    if (!ParseArguments(parser, QStringLiteral("check"), arguments))
        return ExitCompleted;
    ExpectPositionalArguments(parser, 1);

    const QString file = ExistingFile(parser.positionalArguments().constFirst());
    const exchangedb::StructureCheck check = CommandSource(file, parser).Check();
    if (check.verdict != exchangedb::CheckVerdict::Passed) {
        host::ShowMessage(check.reason);
        return ExitFailed;
    }
    WriteStandardOutput(
        (host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "%1：交换数据库通过了结构检查")).arg(file) + u'\n').toUtf8());
    return ExitCompleted;
}

} // namespace app
