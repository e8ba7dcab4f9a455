#include "app/CliRun.h"
#include "app/CliTerminal.h"
#include "app/CommandLine.h"
#include "exchangedb/ExchangeDb.h"
#include "host/Localize.h"
#include "import/ImportBaseData.h"

#include <QCommandLineParser>

namespace app {

int RunImportCommand(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Imports an exchange database file into an account; data the account already has is not overwritten."));
    AddRunOptions(parser);
    parser.addOption({QStringLiteral("from"), QStringLiteral("The exchange database file to read."),
                      QStringLiteral("FILE")});
    if (!ParseArguments(parser, QStringLiteral("import"), arguments))
        return ExitCompleted;
    ExpectPositionalArguments(parser, 0);
    const QString from = RequiredValue(parser, QStringLiteral("from"));
    const StopSignals stopSignals;

    wizard::RunChoices choices = LogInAndReadChoices(parser);
    choices.objectFile = ExistingFile(host::TrimBlanks(from));
    // The wizard accepts a file only once it passed the structure check, which
    // has told why when it did not.
    if (!exchangedb::CheckExchangeDb(choices.objectFile))
        return ExitFailed;
    host::Dictionary params = wizard::BuildRunParams(choices);
    {
        const RunBinding binding(host::RunDirection::Import, importengine::StopRequested,
                                 host::LocalizeText(QStringLiteral("正在引入")));
        importengine::ImportBaseData(params);
    }
    WriteStandardOutput(importengine::RunLog.toUtf8());
    return ExitStatusOf(ImportOutcome(importengine::RunLog));
}

} // namespace app
