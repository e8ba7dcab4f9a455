#pragma once
#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <functional>

// Runs the built paview executable as a script would.
namespace clitest {

struct CliResult {
    bool finished = false; // exited normally (not by a signal, not timed out)
    int exitCode = -1;
    QByteArray out;
    QByteArray err;

    QString Out() const { return QString::fromUtf8(out); }
    QString Err() const { return QString::fromUtf8(err); }
};

QString PaviewBinary();
QString TemplateFile();

// The test's environment without any display (the command line must not need
// one) and without a passphrase of a sealed file.
QProcessEnvironment HeadlessEnvironment();

// Runs paview with the arguments and waits for its end.
CliResult RunPaview(const QStringList &arguments, const QProcessEnvironment &environment = HeadlessEnvironment());

// Makes an account with "paview account create"; fails the test when it cannot.
bool CreateAccount(const QString &file, const QStringList &options = {});

// The headless environment with the fault library loaded (tests/faults/faults.c):
// the n-th operation ("write", "sync", "read", "lock", "commit") on the files
// whose name contains fileNamePart has the effect ("full", "ioerr", "busy",
// "fail", "kill"); n = 0 only counts. With report, the counts of the watched
// operations are written there when paview exits (ReadFaultReport).
QProcessEnvironment WithFault(const QString &operation, int n, const QString &effect, const QString &fileNamePart,
                              const QString &report = QString());
// The same for a failing commit.
inline QProcessEnvironment WithCommitFault(const QString &fileNamePart, int n, const QString &report = QString())
{
    return WithFault(QStringLiteral("commit"), n, QStringLiteral("fail"), fileNamePart, report);
}
// The count of one operation in a report file; -1 when it is missing.
int ReadFaultReport(const QString &report, const QString &operation);

// Reads what a non-blocking descriptor holds now, waiting at most 20 ms; the
// read's result (0 at the end, -1 when nothing is there yet).
qsizetype ReadAvailable(int fd, QByteArray &into);

// paview started with its statement log (--sql-log) going into a pipe that
// the test reads: the run cannot get further than the pipe holds until the
// test reads on, so that whatever the test does after WaitFor happens while
// the run is in the middle of its records.
class PipedRun {
public:
    // fifo: where to make the pipe; arguments: without --sql-log.
    PipedRun(const QString &fifo, const QStringList &arguments);
    ~PipedRun();
    PipedRun(const PipedRun &) = delete;
    PipedRun &operator=(const PipedRun &) = delete;

    // Reads the statements until count of them contain text; false when the
    // run ended or five minutes passed first.
    bool WaitFor(const QByteArray &text, qsizetype count);
    // Reads the rest while the run goes on; false when it is still running
    // after five minutes.
    bool Finish();

    QProcess process;
    QByteArray statements;

private:
    int m_fd = -1;
};

// paview with standard input, standard error or both on a terminal: a
// pseudo-terminal whose other side the test holds, reading what paview shows
// there and typing into it.
class TerminalProcess {
public:
    enum Stream { Input = 1, Error = 2 };

    TerminalProcess(const QStringList &arguments, int streams,
                    const QProcessEnvironment &environment = HeadlessEnvironment());
    ~TerminalProcess();
    TerminalProcess(const TerminalProcess &) = delete;
    TerminalProcess &operator=(const TerminalProcess &) = delete;

    bool started() const { return m_started; }
    // Reads what the terminal shows until it matches; false when paview ended
    // or a minute passed first.
    bool WaitFor(const QRegularExpression &pattern);
    // Types the bytes into the terminal.
    bool Type(const QByteArray &bytes);
    // True while the terminal echoes what is typed.
    bool Echoes() const;
    // Reads on until paview ends; false when it still runs after five minutes.
    bool Finish();

    QProcess process;
    QByteArray shown; // everything the terminal showed so far

private:
    int m_master = -1;
    bool m_started = false;
};

} // namespace clitest
