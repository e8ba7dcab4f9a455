#include "app/CliTerminal.h"
#include "app/CommandLine.h"
#include "host/Error.h"
#include "suite/AccountCreate.h"

#include <QCommandLineParser>
#include <QFile>

#include <optional>

namespace app {

namespace {

const QString CreateCommand = QStringLiteral("account create");

// A size option of the demo account: a whole number from 0 up to most.
void ReadSize(const QCommandLineParser &parser, const QString &option, int most, int &size)
{
    if (!parser.isSet(option))
        return;
    bool ok = false;
    const int value = parser.value(option).trimmed().toInt(&ok);
    if (!ok || value < 0 || value > most)
        FailUsage(QStringLiteral("--%1 takes a whole number from 0 to %2, not '%3'")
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
    const suite::DemoSize defaults;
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
    if (!ParseArguments(parser, CreateCommand, arguments))
        return ExitCompleted;
    ExpectPositionalArguments(parser, 1);
    const QString file = parser.positionalArguments().constFirst();

    std::optional<suite::DemoSize> demo;
    if (parser.isSet(QStringLiteral("demo"))) {
        demo.emplace();
        ReadSize(parser, QStringLiteral("employees"), suite::MaxDemoItems, demo->employees);
        ReadSize(parser, QStringLiteral("departments"), suite::MaxDemoItems, demo->departments);
        ReadSize(parser, QStringLiteral("banks"), suite::MaxDemoItems, demo->banks);
        ReadSize(parser, QStringLiteral("udf"), suite::MaxDemoUserColumns, demo->udf);
    } else {
        for (const char *size : {"employees", "departments", "banks", "udf"}) {
            if (parser.isSet(QLatin1String(size)))
                FailUsage(QStringLiteral("--%1 sizes a demo account; add --demo").arg(QLatin1String(size)));
        }
    }

    // The account is built whole or not at all; Ctrl-C cannot cut it short, so
    // it is taken back once the account stands, and nothing is left.
    const StopSignals stopSignals;
    try {
        suite::CreateAccount(file, demo);
    } catch (const host::Error &error) {
        Refuse(error.description());
    }
    if (StopSignals::Requested()) {
        QFile::remove(file);
        PrintError(QStringLiteral("paview account create: stopped; no account was created"));
        return ExitStopped;
    }
    return ExitCompleted;
}

} // namespace

int RunAccountCommand(const QStringList &arguments)
{
    const QString action = arguments.value(0);
    if (action == QLatin1String("create"))
        return RunCreate(arguments.mid(1));
    if (action == QLatin1String("--help") || action == QLatin1String("-h"))
        return RunCreate({QStringLiteral("--help")});
    FailUsage(action.isEmpty() ? QStringLiteral("missing action (create)")
                               : QStringLiteral("unknown action '%1' (create)").arg(action));
}

} // namespace app
