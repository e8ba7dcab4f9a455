#include "CliHarness.h"

#include <QProcess>
#include <QTest>

namespace clitest {

using namespace Qt::StringLiterals;

QString PaviewBinary()
{
    return QStringLiteral(PAVIEW_BINARY_DIR "/bin/paview");
}

QString TemplateFile()
{
    return QStringLiteral(PAVIEW_COMPONENT_DIR "/PaBaseData.bak");
}

QProcessEnvironment HeadlessEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    return environment;
}

CliResult RunPaview(const QStringList &arguments, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(PaviewBinary(), arguments);
    CliResult result;
    if (!process.waitForStarted() || !process.waitForFinished(600'000)) {
        process.kill();
        process.waitForFinished();
    } else {
        result.finished = process.exitStatus() == QProcess::NormalExit;
        result.exitCode = process.exitCode();
    }
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

bool CreateAccount(const QString &file, const QStringList &options)
{
    const CliResult result = RunPaview(QStringList{u"account"_s, u"create"_s, file} + options);
    if (!result.finished || result.exitCode != 0) {
        qWarning("account create %s failed (%d): %s", qPrintable(file), result.exitCode, result.err.constData());
        return false;
    }
    return true;
}

} // namespace clitest
