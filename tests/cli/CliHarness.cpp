/*
 * Starts the built paview executable for tests in three ways: RunPaview waits for its end and
 * collects both outputs, PipedRun sends its statement log into a named pipe the test drains, and
 * TerminalProcess puts input or error on a pseudo-terminal. Each starts from HeadlessEnvironment,
 * to which WithFault adds the preloaded fault library and its PAVIEW_FAULT setting. ReadAvailable
 * is the shared non-blocking read that both classes loop on under deadlines. Their destructors
 * kill a run still going before closing their descriptor.
 */
#include "CliHarness.h"

#include <QProcessEnvironment>

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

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
    // A run thus sees neither a display nor a passphrase set in the test's own environment.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "PAVIEW_PASSPHRASE"})
        environment.remove(QLatin1String(name));
    return environment;
}

CliResult RunPaview(const QStringList &arguments, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(PaviewBinary(), arguments);
    CliResult result;
    // Ten minutes at most; a run that does not start or end in time is killed and keeps finished
    // false and exitCode -1, yet its output so far is still collected below.
    if (!process.waitForStarted() || !process.waitForFinished(600'000)) {
        process.kill();
        process.waitForFinished();
    } else {
        // A crash counts as not finished even though its exit code is still stored.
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

QProcessEnvironment WithFault(const QString &operation, int n, const QString &effect, const QString &fileNamePart,
                              const QString &report)
{
    QProcessEnvironment environment = HeadlessEnvironment();
    environment.insert(u"LD_PRELOAD"_s, QStringLiteral(PAVIEW_FAULT_LIBRARY));
    // A sanitized paview finds its runtime after the preloaded library.
    environment.insert(u"ASAN_OPTIONS"_s, environment.value(u"ASAN_OPTIONS"_s) + u":verify_asan_link_order=0"_s);
    // The two-argument arg fills %3 and %4 in one pass, so a percent sign in effect is not
    // substituted again; for example ("write", 3, "full", ".bak") gives "write:3:full:.bak".
    environment.insert(u"PAVIEW_FAULT"_s, u"%1:%2:%3:%4"_s.arg(operation).arg(n).arg(effect, fileNamePart));
    if (!report.isEmpty())
        environment.insert(u"PAVIEW_FAULT_REPORT"_s, report);
    return environment;
}

int ReadFaultReport(const QString &report, const QString &operation)
{
    QFile file(report);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // A line is taken as the operation, one space and the count, so "write 7" gives 7; the first
    // match wins and other shapes are skipped.
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() == 2 && parts.at(0) == operation.toUtf8())
            return parts.at(1).toInt();
    }
    return -1;
}

qsizetype ReadAvailable(int fd, QByteArray &into)
{
    // The poll result is ignored: with a non-blocking descriptor, read then just returns -1 when
    // nothing arrived.
    pollfd ready{fd, POLLIN, 0};
    ::poll(&ready, 1, 20);
    char buffer[65536];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0)
        into.append(buffer, n);
    return n;
}

PipedRun::PipedRun(const QString &fifo, const QStringList &arguments)
{
    // Opening the read end with O_NONBLOCK succeeds before paview opens it for writing; m_fd stays
    // -1 when either step fails, which WaitFor reports as false.
    if (::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0)
        m_fd = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    if (m_fd < 0)
        qWarning("cannot make the pipe %s", qPrintable(fifo));
    process.setProcessEnvironment(HeadlessEnvironment());
    process.start(PaviewBinary(), arguments + QStringList{u"--sql-log"_s, fifo});
}

PipedRun::~PipedRun()
{
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
    }
    if (m_fd >= 0)
        ::close(m_fd);
}

bool PipedRun::WaitFor(const QByteArray &text, qsizetype count)
{
    if (m_fd < 0 || !process.waitForStarted())
        return false;
    QDeadlineTimer deadline(300'000);
    // Counts occurrences of text in everything read so far, so text "INSERT" with count 2 returns
    // once a second INSERT has arrived anywhere in the log.
    while (statements.count(text) < count && !deadline.hasExpired() && process.state() == QProcess::Running)
        ReadAvailable(m_fd, statements);
    // Counted again, so stopping by deadline or by the run's end gives false unless the last read
    // brought enough.
    return statements.count(text) >= count;
}

bool PipedRun::Finish()
{
    QDeadlineTimer deadline(300'000);
    // Reading goes on while paview runs or the pipe still yields data, so a writer held by a full
    // pipe can go on and exit.
    while (!deadline.hasExpired() && (process.state() == QProcess::Running || ReadAvailable(m_fd, statements) > 0)) {
        ReadAvailable(m_fd, statements);
        // Lets QProcess notice the end without blocking the reads.
        process.waitForFinished(1);
    }
    return process.state() == QProcess::NotRunning;
}

TerminalProcess::TerminalProcess(const QStringList &arguments, int streams, const QProcessEnvironment &environment)
{
    // O_NOCTTY keeps the pseudo-terminal from becoming the test's controlling terminal; the
    // non-blocking flag set below is what ReadAvailable needs.
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0 ||
        ::fcntl(m_master, F_SETFL, O_NONBLOCK) != 0) {
        qWarning("cannot open a pseudo-terminal");
        return;
    }
    const QByteArray terminal = ::ptsname(m_master);
    process.setProcessEnvironment(environment);
    // Runs in the child before exec; only the chosen streams move to the terminal, and standard
    // output stays on QProcess's pipe.
    process.setChildProcessModifier([terminal, streams] {
        const int fd = ::open(terminal.constData(), O_RDWR | O_NOCTTY);
        if (streams & Input)
            ::dup2(fd, STDIN_FILENO);
        if (streams & Error)
            ::dup2(fd, STDERR_FILENO);
        ::close(fd);
    });
    process.start(PaviewBinary(), arguments);
    // When this is false, WaitFor and Finish return without looping.
    m_started = process.waitForStarted();
}

TerminalProcess::~TerminalProcess()
{
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
    }
    if (m_master >= 0)
        ::close(m_master);
}

bool TerminalProcess::WaitFor(const QRegularExpression &pattern)
{
    QDeadlineTimer deadline(60'000);
    // The whole text is decoded each round, so a pattern can match across several reads.
    while (m_started && !deadline.hasExpired() && !QString::fromUtf8(shown).contains(pattern)) {
        // Nothing read while paview still runs only loops again; the loop stops early once nothing
        // arrives and paview has ended.
        if (ReadAvailable(m_master, shown) <= 0 && process.state() == QProcess::NotRunning)
            break;
        process.waitForFinished(0); // notes the end, where there is one
    }
    return QString::fromUtf8(shown).contains(pattern);
}

bool TerminalProcess::Type(const QByteArray &bytes)
{
    // A partial write counts as a failure.
    return m_master >= 0 && ::write(m_master, bytes.constData(), size_t(bytes.size())) == bytes.size();
}

bool TerminalProcess::Echoes() const
{
    // On the terminal's own side the settings are those of paview's side.
    termios settings{};
    return m_master >= 0 && ::tcgetattr(m_master, &settings) == 0 && (settings.c_lflag & ECHO) != 0;
}

bool TerminalProcess::Finish()
{
    QDeadlineTimer deadline(300'000);
    while (m_started && !deadline.hasExpired() && !process.waitForFinished(5))
        ReadAvailable(m_master, shown);
    // Drains what paview left after exiting, until a read yields nothing.
    while (m_master >= 0 && ReadAvailable(m_master, shown) > 0) {}
    return process.state() == QProcess::NotRunning;
}

} // namespace clitest
