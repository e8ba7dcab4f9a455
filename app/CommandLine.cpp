/*
 * Routes one command-line invocation to its sub-command and turns whatever ends it into an exit
 * status. RunCommandLine sets up a console application, terminal messages, the run's language and
 * a login without an account, then Dispatch picks the sub-command from the first argument. A
 * sub-command calls ParseArguments, which records its name in CurrentCommand, and then throws
 * CommandExit through FailUsage (ExitUsage) or Refuse (ExitFailed). RunCommandLine catches the
 * exception, prefixes the message with the recorded name and, after a usage error, adds that
 * command's usage line from the Usages table.
 */
#include "app/CommandLine.h"
#include "app/CliLogin.h"
#include "app/CliTerminal.h"
#include "host/Error.h"
#include "host/Files.h"
#include "host/Localize.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace app {

namespace {

// One row of the usage table: the command name as ParseArguments receives it, and its usage line
// without the leading "usage: ".
struct Usage {
    const char *command;
    const char *line;
};

// The order here is the order of the full usage text; a multi-word command such as "account
// create" must match, word for word, the name its sub-command passes to ParseArguments.
constexpr Usage Usages[] = {
    {"export", "paview export --account A --to FILE [--kinds LIST] [--dep-from C] [--dep-to C] [--emp-from C]"
               " [--emp-to C] [--lock] [--category N] [--language L] [--sql-log FILE] [--encrypt [--passphrase-file F]]"
               " [--keep-partial]"},
    {"import", "paview import --account A --from FILE [--kinds LIST] [--dep-from C] [--dep-to C] [--emp-from C]"
               " [--emp-to C] [--category N] [--language L] [--accept-incomplete] [--passphrase-file F]"
               " [--report FILE] [--dry-run] [--jet-codepage N]"},
    {"check", "paview check FILE [--language L] [--passphrase-file F] [--jet-codepage N]"},
    {"account create", "paview account create FILE [--demo] [--employees N] [--departments N] [--banks N] [--udf N]"
                       " [--language L]"},
    {"encrypt", "paview encrypt FILE --to SEALED [--passphrase-file F] [--language L]"},
    {"decrypt", "paview decrypt SEALED --to FILE [--passphrase-file F] [--language L]"},
    {"convert", "paview convert OLD.mdb --to NEW.mdb [--jet-codepage N] [--language L]"},
    {"history", "paview history --account A [--since DATE] [--csv FILE] [--verify] [--language L]"},
};

// A name with no row, such as the empty name before any sub-command has parsed, gets the whole
// usage text; that text starts with "usage:\n" and ends with a line break, so the caller trims it.
QString UsageLine(const QString &command)
{
    for (const Usage &usage : Usages) {
        if (command == QLatin1String(usage.command))
            return QStringLiteral("usage: ") + QLatin1String(usage.line);
    }
    return QString::fromLatin1(UsageText());
}

// The command a usage error belongs to, for its usage line.
QString &CurrentCommand()
{
    // Function-local static, so the name set by ParseArguments is still there when
    // RunCommandLine's catch runs; it stays empty for an unknown command, whose errors then carry
    // only "paview: ".
    static QString command;
    return command;
}

int Dispatch(const QStringList &arguments)
{
    // value(1) gives an empty string when no command was typed, which falls through to the
    // unknown-command usage error.
    const QString command = arguments.value(1);
    const QStringList rest = arguments.mid(2);
    if (command == QLatin1String("export"))
        return RunExportCommand(rest);
    if (command == QLatin1String("import"))
        return RunImportCommand(rest);
    if (command == QLatin1String("check"))
        return RunCheckCommand(rest);
    if (command == QLatin1String("account"))
        return RunAccountCommand(rest);
    if (command == QLatin1String("encrypt"))
        return RunEncryptCommand(rest);
    if (command == QLatin1String("decrypt"))
        return RunDecryptCommand(rest);
    if (command == QLatin1String("convert"))
        return RunConvertCommand(rest);
    if (command == QLatin1String("history"))
        return RunHistoryCommand(rest);
    if (command == QLatin1String("--help") || command == QLatin1String("-h") || command == QLatin1String("help")) {
        std::fputs(UsageText(), stdout);
        return ExitCompleted;
    }
    if (command == QLatin1String("--version")) {
        WriteStandardOutput(QByteArrayLiteral("paview " PAVIEW_VERSION "\n"));
        return ExitCompleted;
    }
    // FailUsage is [[noreturn]], which is why the function needs no return after it.
    FailUsage(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "未知的命令“%1”")).arg(command));
}

} // namespace

const char *UsageText()
{
    // Built once, on the first call; the static buffer lives to the program's end, so the returned
    // pointer stays valid.
    static const QByteArray text = [] {
        QByteArray lines = "usage:\n  paview                                   host window\n";
        for (const Usage &usage : Usages)
            lines += QByteArray("  ") + usage.line + '\n';
        lines += "  paview --version\n";
        return lines + "Each command takes --help.\n";
    }();
    return text.constData();
}

void AddLanguageOption(QCommandLineParser &parser)
{
    // Absent from the command line, the option's value is "CHS".
    parser.addOption({QStringLiteral("language"), QStringLiteral("Language of the log and messages: CHS, CHT, EN."),
                      QStringLiteral("L"), QStringLiteral("CHS")});
}

void FailUsage(const QString &message)
{
    throw CommandExit{ExitUsage, message};
}

void Refuse(const QString &message)
{
    throw CommandExit{ExitFailed, message};
}

bool ParseArguments(QCommandLineParser &parser, const QString &command, const QStringList &arguments)
{
    // Set before parsing, so that a parse error is already reported under this command and with
    // its usage line.
    CurrentCommand() = command;
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help."));
    parser.addOption(help);
    // With this mode "-help" is read as --help rather than as the single-letter options h, e, l
    // and p.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // QCommandLineParser::parse takes the first element as the program name, so a placeholder goes
    // in front of the sub-command's arguments.
    if (!parser.parse(QStringList{QStringLiteral("paview")} + arguments))
        FailUsage(parser.errorText());
    if (parser.isSet(help)) {
        // The parser's own first line names the executable's path; ours names the command.
        const QString generated = parser.helpText();
        const qsizetype firstBreak = generated.indexOf(u'\n');
        // For "check" the help reads "usage: paview check FILE [--language L] ..." and then the
        // parser's option list, from its first line break onwards.
        const QString help = UsageLine(command) + generated.mid(firstBreak);
        WriteStandardOutput(help.toUtf8());
        return false;
    }
    return true;
}

QString RequiredValue(const QCommandLineParser &parser, const QString &option)
{
    const QString value = parser.value(option);
    // A value of only spaces counts as missing, but a value that passes is returned untrimmed.
    if (value.trimmed().isEmpty())
        FailUsage(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "缺少 --%1")).arg(option));
    return value;
}

void ExpectPositionalArguments(const QCommandLineParser &parser, qsizetype count)
{
    const QStringList given = parser.positionalArguments();
    if (given.size() > count)
        FailUsage(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "多余的参数“%1”")).arg(given.at(count)));
    if (given.size() < count)
        FailUsage(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "缺少参数")));
}

QString ExistingFile(const QString &path)
{
    const QFileInfo file(path);
    // The checks run in this order, so a missing path is reported as missing before anything else
    // is tried.
    if (!file.exists())
        Refuse(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "没有文件 %1")).arg(path));
    if (file.isDir())
        Refuse(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "%1 是文件夹，不是文件")).arg(path));
    // A pipe would keep the reader waiting; a device holds no file.
    if (const QString notAFile = host::NotARegularFileText(path); !notAFile.isEmpty())
        Refuse(notAFile);
    return file.absoluteFilePath();
}

int RunCommandLine(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("paview"));
    RegisterTerminalMessages();
    const QStringList arguments = QCoreApplication::arguments();
    try {
        // Every message, Qt's own among them, is told in the run's language.
        const QString language = RunLanguage(arguments.mid(1));
        LogInWithoutAccount(language);
        host::UseQtTranslations(language);
        return Dispatch(arguments);
    } catch (const CommandExit &exit) {
        const QString prefix = CurrentCommand().isEmpty() ? QStringLiteral("paview: ")
                                                          : QStringLiteral("paview %1: ").arg(CurrentCommand());
        PrintError(prefix + exit.message);
        // Only a usage error adds the usage line and, when a sub-command is known, the hint about
        // its --help.
        if (exit.status == ExitUsage) {
            PrintError(UsageLine(CurrentCommand()).trimmed());
            if (!CurrentCommand().isEmpty())
                PrintError(
                    host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "用法见“paview %1 --help”。")).arg(CurrentCommand()));
        }
        return exit.status;
    } catch (const host::Error &error) {
        // Errors other than CommandExit always give ExitFailed and carry no sub-command name.
        PrintError(QStringLiteral("paview: ") + error.description());
        return ExitFailed;
    } catch (const std::exception &error) {
        PrintError(QStringLiteral("paview: ") + QString::fromLocal8Bit(error.what()));
        return ExitFailed;
    }
}

} // namespace app
