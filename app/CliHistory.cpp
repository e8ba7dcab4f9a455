/*
 * Runs "paview history" on an account: lists the runs in its history, optionally since a time and
 * into a CSV file, or with --verify checks the chain of all entries in seal order. It logs in,
 * opens the CSV file, reads the entries and only then writes its output.
 */
#include "account/AccountHistory.h"
#include "app/CliLogin.h"
#include "app/CliRun.h"
#include "app/CliTerminal.h"
#include "app/CommandLine.h"
#include "history/HistoryChain.h"
#include "history/HistoryCsv.h"
#include "host/CsvFile.h"
#include "host/Error.h"
#include "host/Localize.h"

#include <QCommandLineParser>
#include <optional>

namespace app {

namespace {

// --since DATE: a day (yyyy-MM-dd, taken in UTC) or a time in ISO 8601, as
// the UTC text entries keep their start in.
QString SinceOption(const QCommandLineParser &parser)
{
    // An empty text when --since is not given; it is passed on unchanged to HistoryEntries.
    if (!parser.isSet(QStringLiteral("since")))
        return QString();
    const QString text = parser.value(QStringLiteral("since")).trimmed();
    // "2026-01-31" reads as a date and gives the start of that day in UTC. "2026-01-31T08:00:00"
    // is not a date and falls through to the time parse.
    const QDate day = QDate::fromString(text, Qt::ISODate);
    if (day.isValid())
        return history::UtcText(day.startOfDay(Qt::UTC));
    const QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!time.isValid())
        FailUsage(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "--since 须是日期（如 2026-01-31），不能是“%1”"))
                      .arg(parser.value(QStringLiteral("since"))));
    return history::UtcText(time);
}

} // namespace

int RunHistoryCommand(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Lists the export and import runs an account keeps in its history, newest first, or checks the history's "
        "chain.\nExit status: 0 listed or intact, 1 refused or a broken chain, 2 wrong usage."));
    parser.addOptions({
        {QStringLiteral("account"), QStringLiteral("The account: an account file or a postgresql:// URI."),
         QStringLiteral("A")},
        {QStringLiteral("since"), QStringLiteral("Only runs started on this day (UTC) or later."),
         QStringLiteral("DATE")},
        {QStringLiteral("csv"), QStringLiteral("Writes every field of the entries listed to FILE as CSV (UTF-8)."),
         QStringLiteral("FILE")},
        {QStringLiteral("verify"),
         QStringLiteral("Checks that no entry was changed, removed or reordered; names the first that was.")},
    });
    AddLanguageOption(parser);
    if (!ParseArguments(parser, QStringLiteral("history"), arguments))
        return ExitCompleted;
    ExpectPositionalArguments(parser, 0);
    const bool verify = parser.isSet(QStringLiteral("verify"));
    // --verify reads every entry in seal order, so a filter or a CSV listing would not apply to
    // it.
    if (verify && (parser.isSet(QStringLiteral("since")) || parser.isSet(QStringLiteral("csv"))))
        FailUsage(
            host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "--verify 检查全部历史记录，不能与 --since 或 --csv 同用")));
    const QString since = SinceOption(parser);
    const QString language = CheckedLanguage(parser.value(QStringLiteral("language")));
    const QString location = AccountLocation(RequiredValue(parser, QStringLiteral("account")));
    // The login comes before the account is opened or any output file is made.
    LogIn(location, language);
    // Opened before the account is read: a file that cannot be written
    // refuses the command before anything else happens.
    std::optional<host::CsvFile> csv;
    if (parser.isSet(QStringLiteral("csv"))) {
        try {
            csv.emplace(TextOutputPath(RequiredValue(parser, QStringLiteral("csv"))));
        } catch (const host::Error &error) {
            Refuse(error.description());
        }
    }

    std::vector<history::Entry> entries;
    try {
        const std::shared_ptr<account::AccountDatabase> account = account::OpenHistory(location);
        // An account without history leaves entries empty. The listing is then empty, and --verify
        // checks an empty chain.
        if (account::HasHistory(*account))
            entries = verify ? account::EntriesInSealOrder(*account) : account::HistoryEntries(*account, since);
    } catch (const host::Error &error) {
        Refuse(error.description());
    }
    if (verify) {
        // Only the first break is reported, and it refuses the command with exit status 1.
        if (const std::optional<history::ChainBreak> broken = history::VerifyChain(entries))
            Refuse(history::BreakText(*broken));
        WriteStandardOutput(
            (host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "历史记录完整：%1 条记录环环相扣")).arg(entries.size()) +
             u'\n')
                .toUtf8());
        return ExitCompleted;
    }
    // The whole listing is built first and written to standard output in one call.
    QString listing;
    for (const history::Entry &entry : entries)
        listing += history::ListingLine(entry) + u'\n';
    WriteStandardOutput(listing.toUtf8());
    // The CSV is written after the listing, so a write error refuses the command with the listing
    // already printed.
    if (csv) {
        try {
            csv->Write(history::HistoryLines(entries));
        } catch (const host::Error &error) {
            Refuse(error.description());
        }
    }
    return ExitCompleted;
}

} // namespace app
