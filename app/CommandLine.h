#pragma once
#include <QString>
#include <QStringList>

class QCommandLineParser;

namespace app {

// Exit statuses of the command line.
// 4: an import completed, and the account refused some of its records.
enum ExitStatus { ExitCompleted = 0, ExitFailed = 1, ExitUsage = 2, ExitStopped = 3, ExitRefused = 4 };

// Runs one sub-command (export, import, check, account, encrypt, decrypt, convert, history) and returns its exit status.
int RunCommandLine(int argc, char *argv[]);

// The usage text of the command line.
const char *UsageText();

// Ends a sub-command early with an exit status and what standard error should
// say; RunCommandLine prints it (with the sub-command's usage line after a
// usage error) and returns the status.
struct CommandExit {
    int status;
    QString message;
};
[[noreturn]] void FailUsage(const QString &message);
[[noreturn]] void Refuse(const QString &message);

// Parses a sub-command's arguments (those after its name; command is its name
// as typed, "export" or "account create"). Wrong usage raises CommandExit with
// ExitUsage; --help prints the sub-command's help to standard output and
// returns false.
bool ParseArguments(QCommandLineParser &parser, const QString &command, const QStringList &arguments);

// --language L: the language of the messages and the log (RunLanguage).
void AddLanguageOption(QCommandLineParser &parser);

// The value of an option that must be given and not blank.
QString RequiredValue(const QCommandLineParser &parser, const QString &option);
// Wrong usage unless exactly count positional arguments were given.
void ExpectPositionalArguments(const QCommandLineParser &parser, qsizetype count);

// The absolute path of an existing file to read; a missing path, a folder, a
// device and a pipe are refused.
QString ExistingFile(const QString &path);

// The sub-commands, each with the arguments after its name.
int RunExportCommand(const QStringList &arguments);
int RunImportCommand(const QStringList &arguments);
int RunCheckCommand(const QStringList &arguments);
int RunAccountCommand(const QStringList &arguments);
int RunEncryptCommand(const QStringList &arguments);
int RunDecryptCommand(const QStringList &arguments);
int RunConvertCommand(const QStringList &arguments);
int RunHistoryCommand(const QStringList &arguments);

} // namespace app
