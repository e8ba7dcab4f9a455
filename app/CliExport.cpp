#include "app/CliRun.h"
#include "app/CliSealed.h"
#include "app/CliTerminal.h"
#include "app/CommandLine.h"
#include "exchangedb/ExchangeDb.h"
#include "exchangedb/ExportTarget.h"
#include "export/ExportBaseData.h"
#include "host/Files.h"
#include "host/Localize.h"
#include "host/LoginProperties.h"
#include "host/Messages.h"
#include "wizard/RunChecks.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace app {

namespace {

// The sqlite3 shell reads its input line by line and drops a carriage return
// that ends a line, which would take it out of a text value holding a CR LF
// line break. Inside a string literal a CR is therefore written as
// '||char(13)||', which gives the same value; the rest stays as executed.
QString ShellText(const QString &statement)
{
    QString text;
    text.reserve(statement.size());
    bool inLiteral = false;
    for (const QChar c : statement) {
        if (c == u'\'')
            inLiteral = !inLiteral; // a doubled quote leaves and re-enters the literal
        if (c == u'\r' && inLiteral)
            text += QStringLiteral("'||char(13)||'");
        else
            text += c;
    }
    return text;
}

// --sql-log: every statement executed on the exchange database, in order, each
// followed by ";" and a line break, so that the file replays with the sqlite3
// shell on a copy of the template (ShellText). The file holds the exported rows, personal
// data among them, so it is made readable by its owner only.
class StatementLog {
public:
    explicit StatementLog(const QString &path) : m_file(path)
    {
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            Refuse(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "不能写入语句记录 %1：%2"))
                       .arg(path, m_file.errorString()));
        exchangedb::SetStatementTrace([this](const QString &statement) { Append(statement); });
    }

    ~StatementLog() { exchangedb::SetStatementTrace({}); }
    StatementLog(const StatementLog &) = delete;
    StatementLog &operator=(const StatementLog &) = delete;

    // True when every statement reached the file.
    bool Finish()
    {
        exchangedb::SetStatementTrace({});
        return !m_failed && m_file.flush();
    }

private:
    void Append(const QString &statement)
    {
        const QByteArray line = ShellText(statement).toUtf8() + ";\n";
        if (m_file.write(line) != line.size())
            m_failed = true;
    }

    QFile m_file;
    bool m_failed = false;
};

} // namespace

int RunExportCommand(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Exports the payroll basic data of an account into a new exchange database file."));
    AddRunOptions(parser);
    parser.addOptions({
        {QStringLiteral("to"),
         QStringLiteral("The exchange database file to write. An existing exchange file is replaced when the "
                        "export completes; a failed or stopped export leaves it as it was."),
         QStringLiteral("FILE")},
        {QStringLiteral("keep-partial"),
         QStringLiteral("When the export is stopped, keeps what it wrote beside FILE as NAME.incomplete.SUFFIX, "
                        "marked as the file of an export that did not complete.")},
        {QStringLiteral("lock"), QStringLiteral("The imported data may not be edited in the target account.")},
        {QStringLiteral("sql-log"),
         QStringLiteral("Writes every statement executed on the exchange database to FILE, each followed by ';'."),
         QStringLiteral("FILE")},
        {QStringLiteral("encrypt"), QStringLiteral("Seals the exchange database file with a passphrase.")},
    });
    AddPassphraseOption(parser);
    if (!ParseArguments(parser, QStringLiteral("export"), arguments))
        return ExitCompleted;
    ExpectPositionalArguments(parser, 0);
    const QString to = RequiredValue(parser, QStringLiteral("to"));
    const bool encrypt = parser.isSet(QStringLiteral("encrypt"));
    // A passphrase without --encrypt would leave the user believing the file sealed.
    if (!encrypt && parser.isSet(QStringLiteral("passphrase-file")))
        FailUsage(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "--passphrase-file 须与 --encrypt 一起使用")));
    if (!encrypt && PassphraseInEnvironmentIsSet())
        FailUsage(host::LocalizeText(
            QT_TRANSLATE_NOOP("ntv", "设置了环境变量 PAVIEW_PASSPHRASE，却没有 --encrypt：要加密请加上 --encrypt")));
    // The statement log holds every exported row as text that replays: beside
    // a sealed file it would be the file's contents in the clear.
    if (encrypt && parser.isSet(QStringLiteral("sql-log")))
        FailUsage(host::LocalizeText(
            QT_TRANSLATE_NOOP("ntv", "--sql-log 不能与 --encrypt 一起使用：语句记录会以明文写出加密文件的每一行数据")));
    const StopSignals stopSignals;

    wizard::RunChoices choices = LogInAndReadChoices(parser);
    // The files are checked as the wizard checks them, the template first.
    choices.sourceFile = exchangedb::TemplatePath();
    choices.objectFile = QFileInfo(host::TrimBlanks(to)).absoluteFilePath();
    const wizard::ExportFilesCheck files = wizard::CheckExportFiles(choices);
    if (files.refusal == wizard::ExportFilesRefusal::MissingTemplate) {
        host::ShowMessage(files.message);
        return ExitFailed;
    }
    if (files.refusal != wizard::ExportFilesRefusal::None)
        Refuse(files.message);
    choices.objectFile = TargetPath(to);
    choices.lockEdit = parser.isSet(QStringLiteral("lock"));
    host::Dictionary params = wizard::BuildRunParams(choices);

    std::optional<StatementLog> statementLog;
    if (parser.isSet(QStringLiteral("sql-log"))) {
        // The log is written in place: never over the account, its companions,
        // the template, another database or the exchange file itself.
        const QString log = QFileInfo(RequiredValue(parser, QStringLiteral("sql-log"))).absoluteFilePath();
        if (const QString refusal = exchangedb::RefusedExportTarget(log, exchangedb::OutputKind::Trace);
            !refusal.isEmpty())
            Refuse(refusal);
        if (QDir::cleanPath(log) == QDir::cleanPath(choices.objectFile))
            Refuse(
                host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "--sql-log 与 --to 指定了同一个文件；请另选语句记录文件")));
        statementLog.emplace(log);
    }
    std::optional<exchangedb::Passphrase> passphrase;
    if (encrypt)
        passphrase.emplace(ReadPassphrase(parser, PassphraseUse::NewFile, choices.objectFile));
    host::RunResult result;
    {
        TerminalRun terminal(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "正在引出")));
        host::RunContext context = terminal.Context();
        if (parser.isSet(QStringLiteral("keep-partial")))
            context.keepPartial = [](const QString &) { return true; };
        result = exportengine::RunExport(params, context, passphrase ? &*passphrase : nullptr);
    }
    WriteRunLog(result.log);
    int status = ExitStatusOf(result);
    if (statementLog && !statementLog->Finish()) {
        PrintError(QStringLiteral("paview export: ") + host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "语句记录不完整")));
        if (status == ExitCompleted)
            status = ExitFailed;
    }
    return status;
}

} // namespace app
