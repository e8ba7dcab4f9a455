/*
 * Runs "paview account create": reads the file and demo options, adds a terminal progress bar for
 * large demo accounts, and builds the account while stop signals are held. A stop asked for during
 * the build removes the file afterwards. RunAccountCommand accepts only "create" and help; any
 * other action fails usage.
 */
#include "app/CliTerminal.h"
#include "app/CommandLine.h"
#include "host/Error.h"
#include "account/AccountCreate.h"
#include "host/Localize.h"
#include "host/LoginProperties.h"

#include <QCommandLineParser>
#include <QFile>

#include <memory>
#include <optional>

namespace app {

namespace {

const QString CreateCommand = QStringLiteral("account create");

// From this many employees on, a demo account's making shows its progress.
constexpr int LargeDemo = 10'000;

// A size option of the demo account: a whole number from 0 up to most.
void ReadSize(const QCommandLineParser &parser, const QString &option, int most, int &size)
{
    // An option not given leaves size at the default it already holds from DemoSize.
    if (!parser.isSet(option))
        return;
    bool ok = false;
    const int value = parser.value(option).trimmed().toInt(&ok);
    // " 500 " is trimmed and read as 500; "-1", "abc" or a number above most fail usage and quote
    // the text as the user typed it.
    if (!ok || value < 0 || value > most)
        FailUsage(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "--%1 须是 0 到 %2 之间的整数，不能是“%3”"))
                      .arg(option)
                      .arg(most)
                      .arg(parser.value(option)));
    size = value;
}

int RunCreate(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Creates a new payroll account file: empty, or with --demo a realistic demo account. An existing file is "
        "refused."));
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The account file to create."));
    // Used here only for the defaults named in the help texts; demo.emplace() starts from the same
    // defaults.
    const account::DemoSize defaults;
    parser.addOptions({
        {QStringLiteral("demo"), QStringLiteral("Fills the account with demo data.")},
        {QStringLiteral("employees"),
         QStringLiteral("Employees of the demo account (default %1).").arg(defaults.employees), QStringLiteral("N")},
        {QStringLiteral("departments"),
         QStringLiteral("Departments of the demo account (default %1).").arg(defaults.departments),
         QStringLiteral("N")},
        {QStringLiteral("banks"), QStringLiteral("Banks of the demo account (default %1).").arg(defaults.banks),
         QStringLiteral("N")},
        {QStringLiteral("udf"),
         QStringLiteral("User-defined columns per item class of the demo account (default %1).").arg(defaults.udf),
         QStringLiteral("N")},
    });
    AddLanguageOption(parser);
    // When ParseArguments returns false, the command ends with ExitCompleted and no file is made.
    if (!ParseArguments(parser, CreateCommand, arguments))
        return ExitCompleted;
    ExpectPositionalArguments(parser, 1);
    const QString file = parser.positionalArguments().constFirst();

    std::optional<account::DemoSize> demo;
    if (parser.isSet(QStringLiteral("demo"))) {
        demo.emplace();
        ReadSize(parser, QStringLiteral("employees"), account::MaxDemoItems, demo->employees);
        ReadSize(parser, QStringLiteral("departments"), account::MaxDemoItems, demo->departments);
        ReadSize(parser, QStringLiteral("banks"), account::MaxDemoItems, demo->banks);
        ReadSize(parser, QStringLiteral("udf"), account::MaxDemoUserColumns, demo->udf);
    } else {
        // Without --demo, a size option is refused, not silently ignored.
        for (const char *size : {"employees", "departments", "banks", "udf"}) {
            if (parser.isSet(QLatin1String(size)))
                FailUsage(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "--%1 用于演示账套；请加上 --demo"))
                              .arg(QLatin1String(size)));
        }
    }

    // A large demo account takes a while: a terminal sees its employees made.
    std::unique_ptr<TerminalProgressBar> bar;
    // The bar appears only for a demo of at least LargeDemo employees with standard error on a
    // terminal. Otherwise progress stays unset.
    if (demo && demo->employees >= LargeDemo && StandardErrorIsTerminal()) {
        bar = std::make_unique<TerminalProgressBar>(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "正在创建账套")));
        bar->ShowBar();
        const QString employees = host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "职员"));
        // The callback holds bar by reference, so bar must live until CreateAccount returns. For
        // 2,500 of 10,000 employees, the bar is set to 25.0.
        demo->progress = [&bar, employees](int done, int total) {
            bar->SetValue(static_cast<float>(100.0 * done / total));
            bar->ShowRecords(employees, done, total);
            bar->Tick();
        };
    }

    // The account is built whole or not at all; Ctrl-C cannot cut it short, so
    // it is taken back once the account stands, and nothing is left.
    const StopSignals stopSignals;
    try {
        account::CreateAccount(file, demo);
    } catch (const host::Error &error) {
        // The bar is taken down before the refusal is printed.
        bar.reset();
        Refuse(error.description());
    }
    bar.reset();
    // The stop was only noted during the build. Now the finished file is removed and ExitStopped
    // returned, so no account is left.
    if (StopSignals::Requested()) {
        QFile::remove(file);
        PrintError(QStringLiteral("paview account create: ") +
                   host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "已停止，没有创建账套")));
        return ExitStopped;
    }
    WriteStandardOutput((host::LocalizeText(demo ? QT_TRANSLATE_NOOP("ntv", "已创建演示账套：%1")
                                                 : QT_TRANSLATE_NOOP("ntv", "已创建账套：%1"))
                             .arg(host::AccountLocationShown(file)) +
                         u'\n')
                            .toUtf8());
    return ExitCompleted;
}

} // namespace

int RunAccountCommand(const QStringList &arguments)
{
    const QString action = arguments.value(0);
    // The words after "create" go to its own parser.
    if (action == QLatin1String("create"))
        return RunCreate(arguments.mid(1));
    // Help asked for at the account level shows the help of create.
    if (action == QLatin1String("--help") || action == QLatin1String("-h"))
        return RunCreate({QStringLiteral("--help")});
    FailUsage(action.isEmpty() ? host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "缺少操作（create）"))
                               : host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "未知的操作“%1”（create）")).arg(action));
}

} // namespace app
