// Jet exchange files on the command line: --jet-codepage, their reading for
// check and import, and paview convert, which writes the SQLite exchange file
// a Jet file holds, so that an office can open its archive of old files with
// any SQLite tool.
#include "app/CliRun.h"
#include "app/CliSealed.h"
#include "app/CliTerminal.h"
#include "app/CommandLine.h"
#include "exchangedb/ExchangeImage.h"
#include "host/Localize.h"
#include "host/Messages.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace app {

// Shared by check, import and convert, so that each accepts the option in the same form.
void AddJetCodepageOption(QCommandLineParser &parser)
{
    parser.addOption({QStringLiteral("jet-codepage"),
                      QStringLiteral("Reads the text of a Jet 3 file in code page N (936, 950, 1252, ...) instead of "
                                     "the one its header names."),
                      QStringLiteral("N")});
}

// Gives 0 when the option is absent. "936" gives 936; "0", "70000" or "abc" fail usage.
int JetCodepage(const QCommandLineParser &parser)
{
    if (!parser.isSet(QStringLiteral("jet-codepage")))
        return 0;
    bool number = false;
    const int codepage = parser.value(QStringLiteral("jet-codepage")).trimmed().toInt(&number);
    if (!number || codepage < 1 || codepage > 65535)
        FailUsage(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "--jet-codepage 须是 1 至 65535 的代码页编号")));
    return codepage;
}

std::unique_ptr<jet::JetExchange> ReadJetExchange(const QString &path, int codepage)
{
    try {
        // The wait's stop test polls StopSignals::Requested, so Ctrl-C can end a long read.
        auto exchange = std::make_unique<jet::JetExchange>(
            path, codepage, jet::ReaderWait{{}, [] { return StopSignals::Requested(); }});
        host::ShowMessage(
            host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "%1：读作 %2")).arg(path, exchange->formatName()));
        return exchange;
    } catch (const jet::JetReadError &error) {
        // A read ended by a stop leaves with ExitStopped; any other read error refuses the
        // command.
        if (error.stopped())
            throw CommandExit{ExitStopped, error.description()};
        Refuse(error.description());
    }
}

int RunConvertCommand(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Writes the SQLite exchange database that a Jet 3 or Jet 4 exchange file holds."));
    parser.addPositionalArgument(QStringLiteral("OLD.mdb"), QStringLiteral("The Jet exchange file to read."));
    parser.addOption(
        {QStringLiteral("to"), QStringLiteral("The file to write (replaced when it exists)."), QStringLiteral("FILE")});
    AddJetCodepageOption(parser);
    AddLanguageOption(parser);
    if (!ParseArguments(parser, QStringLiteral("convert"), arguments))
        return ExitCompleted;
    ExpectPositionalArguments(parser, 1);
    const QString from = ExistingFile(parser.positionalArguments().constFirst());
    const QString to = TargetPath(RequiredValue(parser, QStringLiteral("to")));
    // canonicalFilePath is empty for a file that does not exist, so a new --to never matches the
    // existing source here.
    if (QFileInfo(from).canonicalFilePath() == QFileInfo(to).canonicalFilePath())
        Refuse(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "--to 与要读取的文件是同一个文件；请另选一个文件")));
    // Refused before any reading, so a file of another kind never reaches JetExchange.
    if (!jet::IsJetFile(from))
        Refuse(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "%1 不是 Jet 3 或 Jet 4 文件")).arg(from));

    // The code page is parsed only after the file checks, so those refusals come first.
    const std::unique_ptr<jet::JetExchange> exchange = ReadJetExchange(from, JetCodepage(parser));
    // What the import would refuse is not written either.
    if (const exchangedb::StructureCheck check = exchange->Check(); check.verdict != exchangedb::CheckVerdict::Passed) {
        host::ShowMessage(check.reason);
        return ExitFailed;
    }
    // Reached only when the check passed; --to is replaced as its help text says.
    exchangedb::WriteExchangeImage(exchange->image(), to, nullptr);
    WriteStandardOutput(
        (host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "%1：已转换写入 %2")).arg(from, to) + u'\n').toUtf8());
    return ExitCompleted;
}

} // namespace app
