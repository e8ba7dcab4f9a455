#include "app/CliRun.h"
#include "app/CliSealed.h"
#include "app/CliTerminal.h"
#include "app/CommandLine.h"
#include "exchangedb/ExchangeDb.h"
#include "host/Localize.h"
#include "host/Messages.h"
#include "import/ImportBaseData.h"

#include <QCommandLineParser>

namespace app {

int RunImportCommand(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Imports an exchange database file into an account; data the account already has is not overwritten."));
    AddRunOptions(parser);
    parser.addOptions({
        {QStringLiteral("from"), QStringLiteral("The exchange database file to read."), QStringLiteral("FILE")},
        {QStringLiteral("accept-incomplete"),
         QStringLiteral("Imports a file whose export did not complete (it holds part of the data).")},
    });
    AddPassphraseOption(parser);
    if (!ParseArguments(parser, QStringLiteral("import"), arguments))
        return ExitCompleted;
    ExpectPositionalArguments(parser, 0);
    const QString from = RequiredValue(parser, QStringLiteral("from"));
    const StopSignals stopSignals;

    wizard::RunChoices choices = LogInAndReadChoices(parser);
    choices.objectFile = ExistingFile(host::TrimBlanks(from));
    // The wizard accepts a file only once it passed the structure check; a
    // file of an export that did not complete only when the user says so.
    const CommandSource source(choices.objectFile, parser);
    const exchangedb::StructureCheck check = source.Check();
    if (check.verdict == exchangedb::CheckVerdict::Refused) {
        host::ShowMessage(check.reason);
        return ExitFailed;
    }
    if (check.verdict == exchangedb::CheckVerdict::Incomplete && !parser.isSet(QStringLiteral("accept-incomplete"))) {
        host::ShowMessage(check.reason + u' ' +
                          host::LocalizeText(QStringLiteral("加上 --accept-incomplete 可引入其中已有的部分。")));
        return ExitFailed;
    }
    host::Dictionary params = wizard::BuildRunParams(choices);
    // Opened before the run starts: a sealed file's key takes a while to derive.
    std::unique_ptr<exchangedb::ExchangeConnection> opened = source.Open();
    host::RunResult result;
    {
        TerminalRun terminal(host::LocalizeText(QStringLiteral("正在引入")));
        result = importengine::RunImport(params, terminal.Context(), std::move(opened));
    }
    WriteRunLog(result.log);
    return ExitStatusOf(result);
}

} // namespace app
