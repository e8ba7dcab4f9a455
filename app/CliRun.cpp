/*
 * Turns the options that the export and import commands share into a wizard's choices, and checks
 * the paths those commands write. AddRunOptions declares the options. LogInAndReadChoices first
 * checks every value that can be wrong usage: the kinds, the category, the language and the
 * account. Only after that does it log in and read what a loading wizard would read from the
 * account. TargetPath and TextOutputPath resolve output paths and refuse what exchangedb refuses.
 * ExitStatusOf maps a finished run's outcome and per-kind counts to the process's exit status.
 */
#include "app/CliRun.h"
#include "app/CliLogin.h"
#include "app/CommandLine.h"
#include "exchangedb/ExportTarget.h"
#include "host/Error.h"
#include "host/Localize.h"
#include "host/LoginProperties.h"
#include "host/Settings.h"
#include "host/Value.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace app {

namespace {
// --category N: a whole number that fits 32 bits.
std::optional<qint32> CategoryOption(const QCommandLineParser &parser)
{
    // An absent option gives nullopt, so the caller can tell "not given" from 0 and fall back to
    // the setting ClsID.
    if (!parser.isSet(QStringLiteral("category")))
        return std::nullopt;
    bool ok = false;
    // Blanks around the number are dropped, so " 7 " gives 7. toInt reports failure for text such
    // as "7a" and for values outside 32 bits, such as "3000000000".
    const qint32 category = parser.value(QStringLiteral("category")).trimmed().toInt(&ok);
    if (!ok)
        FailUsage(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "--category 须是整数，不能是“%1”"))
                      .arg(parser.value(QStringLiteral("category"))));
    return category;
}
} // namespace

void AddRunOptions(QCommandLineParser &parser)
{
    // --kinds defaults to "all", so leaving it out selects every kind. --category has no default,
    // which keeps its absence visible to CategoryOption.
    parser.addOptions({
        {QStringLiteral("account"), QStringLiteral("The account: an account file or a postgresql:// URI."),
         QStringLiteral("A")},
        {QStringLiteral("kinds"),
         QStringLiteral("Data kinds: a comma list of Dep,Emp,Bank,PaItem,Formula,Zero,Tax,Ref (any letter case), "
                        "or all."),
         QStringLiteral("LIST"), QStringLiteral("all")},
        {QStringLiteral("dep-from"), QStringLiteral("Lowest department code."), QStringLiteral("C")},
        {QStringLiteral("dep-to"), QStringLiteral("Highest department code."), QStringLiteral("C")},
        {QStringLiteral("emp-from"), QStringLiteral("Lowest employee code."), QStringLiteral("C")},
        {QStringLiteral("emp-to"), QStringLiteral("Highest employee code."), QStringLiteral("C")},
        {QStringLiteral("category"),
         QStringLiteral("Payroll category (default: the setting ClsID of the host window)."), QStringLiteral("N")},
    });
    AddLanguageOption(parser);
}

std::array<bool, wizard::DataKindCount> ParseKinds(const QString &list)
{
    // Value-initialised to all false, so a kind that is not named stays unselected.
    std::array<bool, wizard::DataKindCount> kinds{};
    // "all" counts only as the whole value, trimmed and in any letter case. In "all,Dep" the item
    // "all" is looked up as a kind key like any other item.
    if (list.trimmed().compare(QLatin1String("all"), Qt::CaseInsensitive) == 0) {
        kinds.fill(true);
        return kinds;
    }
    const QStringList &keys = wizard::KindKeys();
    // Each item is trimmed and matched case-insensitively, and a repeated item just sets the same
    // flag again. An empty item, as from a trailing comma, is looked up like any other name.
    for (const QString &item : list.split(u',')) {
        const QString name = item.trimmed();
        const auto key = std::find_if(keys.cbegin(), keys.cend(), [&name](const QString &candidate) {
            return candidate.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (key == keys.cend())
            FailUsage(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "--kinds 中有未知的数据种类“%1”（可用 %2 或 all）"))
                          .arg(name, keys.join(u',')));
        // A key's position in KindKeys is its index in the array, so the third key sets kinds[2];
        // the two orders must stay the same.
        kinds[std::distance(keys.cbegin(), key)] = true;
    }
    return kinds;
}

wizard::RunChoices LogInAndReadChoices(const QCommandLineParser &parser)
{
    wizard::RunChoices choices;
    // Wrong usage is told before anything is looked up.
    choices.kinds = ParseKinds(parser.value(QStringLiteral("kinds")));
    const std::optional<qint32> category = CategoryOption(parser);
    const QString language = CheckedLanguage(parser.value(QStringLiteral("language")));
    // The account is resolved last among the checks, and it is refused if it is missing or not a
    // payroll account, before LogIn changes any shared state.
    const QString account = AccountLocation(RequiredValue(parser, QStringLiteral("account")));

    // The setting and profile reads below depend on the properties that LogIn sets, so they must
    // come after it.
    LogIn(account, language);
    try {
        // What a wizard reads while it loads: the category setting and the profile's wording.
        choices.categoryId =
            category ? *category : wizard::CategoryFromSetting(host::ReadSetting(QStringLiteral("ClsID")));
        choices.depWord = wizard::DepartmentWord(host::IsGaSystem());
    } catch (const host::Error &error) {
        Refuse(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "不能读取账套 %1：%2"))
                   .arg(host::AccountLocationShown(account), error.description()));
    }
    // The code ranges are passed on exactly as typed, with no trimming or checking. An option that
    // is not given yields an empty string.
    choices.depFrom = parser.value(QStringLiteral("dep-from"));
    choices.depTo = parser.value(QStringLiteral("dep-to"));
    choices.empFrom = parser.value(QStringLiteral("emp-from"));
    choices.empTo = parser.value(QStringLiteral("emp-to"));
    return choices;
}

QString TargetPath(const QString &to)
{
    // Blanks are trimmed first. QFileInfo then resolves a relative name against the current
    // directory.
    const QFileInfo target(host::TrimBlanks(to));
    // Only the containing folder has to exist; the file itself may be new.
    if (!QFileInfo(target.absolutePath()).isDir())
        Refuse(
            host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "没有文件夹 %1，不能写入交换文件")).arg(target.absolutePath()));
    // An empty refusal text means the target is accepted.
    if (const QString refusal = exchangedb::RefusedExportTarget(target.absoluteFilePath()); !refusal.isEmpty())
        Refuse(refusal);
    return target.absoluteFilePath();
}

QString TextOutputPath(const QString &path)
{
    const QFileInfo file(host::TrimBlanks(path));
    if (!QFileInfo(file.absolutePath()).isDir())
        Refuse(
            host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "没有文件夹 %1，不能写入报告文件")).arg(file.absolutePath()));
    // Passes OutputKind::Text, so a report file is judged by the rules for text output rather than
    // those for an exchange file.
    if (const QString refusal = exchangedb::RefusedExportTarget(file.absoluteFilePath(), exchangedb::OutputKind::Text);
        !refusal.isEmpty())
        Refuse(refusal);
    return file.absoluteFilePath();
}

int ExitStatusOf(const host::RunResult &result)
{
    switch (result.outcome) {
    case host::RunOutcome::Completed: {
        // Rows of the file whose references lead nowhere in it were not
        // imported either: the run did not store all its file held.
        const bool refused =
            std::any_of(result.counts.cbegin(), result.counts.cend(),
                        [](const host::KindCount &count) { return count.refused > 0 || count.leftOut > 0; });
        return refused ? ExitRefused : ExitCompleted;
    }
    case host::RunOutcome::Stopped: return ExitStopped;
    case host::RunOutcome::Failed: return ExitFailed;
    }
    // An outcome value outside the three cases counts as a failure.
    return ExitFailed;
}

} // namespace app
