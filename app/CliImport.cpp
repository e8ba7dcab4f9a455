#include "app/CliRun.h"
#include "app/CliSealed.h"
#include "app/CliTerminal.h"
#include "app/CommandLine.h"
#include "exchangedb/ExchangeDb.h"
#include "host/CsvFile.h"
#include "host/Error.h"
#include "host/Localize.h"
#include "host/Messages.h"
#include "import/ImportBaseData.h"
#include "import/ImportReport.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <optional>

namespace app {

namespace {
// The file that --report names, as an absolute path: a new name or a text
// file; never a folder, a device, a pipe, the account with its companions,
// the template, the exchange file read or any other database.
QString ReportPath(const QString &path, const QString &source)
{
    const QFileInfo report(TextOutputPath(path));
    const QFileInfo from(source);
    if (QDir::cleanPath(report.absoluteFilePath()) == QDir::cleanPath(from.absoluteFilePath()) ||
        (report.exists() && report.canonicalFilePath() == from.canonicalFilePath()))
        Refuse(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "--report 与 --from 指定了同一个文件；请另选报告文件")));
    return report.absoluteFilePath();
}
} // namespace

int RunImportCommand(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Imports an exchange database file into an account; data the account already has is not overwritten.\n"
        "Exit status: 0 every record stored, 4 completed with records the account refused, 1 failed, "
        "2 wrong usage, 3 stopped."));
    AddRunOptions(parser);
    parser.addOptions({
        {QStringLiteral("from"), QStringLiteral("The exchange database file to read."), QStringLiteral("FILE")},
        {QStringLiteral("accept-incomplete"),
         QStringLiteral("Imports a file whose export did not complete (it holds part of the data).")},
        {QStringLiteral("report"),
         QStringLiteral("Writes the records the account refused, and those stored with a warning, to FILE as CSV "
                        "(UTF-8): kind, code, name, reason."),
         QStringLiteral("FILE")},
        {QStringLiteral("dry-run"),
         QStringLiteral("Previews the import: every record goes through the account as in a real run, and "
                        "nothing stays.")},
    });
    AddPassphraseOption(parser);
    AddJetCodepageOption(parser);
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
        host::ShowMessage(
            check.reason + u' ' +
            host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "加上 --accept-incomplete 可引入其中已有的部分。")));
        return ExitFailed;
    }
    const QString report = parser.isSet(QStringLiteral("report"))
                               ? ReportPath(RequiredValue(parser, QStringLiteral("report")), choices.objectFile)
                               : QString();
    // Made before the first record is stored: a report that cannot be written
    // refuses the run while the account is as it was.
    std::optional<host::CsvFile> reportFile;
    if (!report.isEmpty()) {
        try {
            reportFile.emplace(report);
        } catch (const host::Error &error) {
            Refuse(error.description());
        }
    }
    choices.preview = parser.isSet(QStringLiteral("dry-run"));
    host::Dictionary params = wizard::BuildRunParams(choices);
    // Opened before the run starts: a sealed file's key takes a while to derive.
    std::unique_ptr<exchangedb::ExchangeConnection> opened = source.Open();
    host::RunResult result;
    {
        TerminalRun terminal(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "正在引入")));
        result = importengine::RunImport(params, terminal.Context(), std::move(opened));
    }
    WriteRunLog(result.log);
    if (reportFile) {
        try {
            reportFile->Write(importengine::ReportLines(result.report));
        } catch (const host::Error &error) {
            host::ShowMessage(error.description());
            return ExitFailed;
        }
    }
    return ExitStatusOf(result);
}

} // namespace app
