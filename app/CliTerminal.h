#pragma once
#include "app/MeasuringPump.h"
#include "exchangedb/Secret.h"
#include "host/Progress.h"
#include "host/RunContext.h"
#include "host/SuiteContracts.h"

#include <QElapsedTimer>
#include <QString>
#include <memory>
#include <stop_token>

// What a headless run shows: messages on standard error, the run log on
// standard output, a progress bar on standard error when it is a terminal, and
// Ctrl-C turned into the run's stop request.
namespace app {

// One line on standard error, after a progress bar's line is broken off.
void PrintError(const QString &text);
// Bytes on standard output as they are (the run log keeps its CR LF).
void WriteStandardOutput(const QByteArray &bytes);
// A run log on standard output, ended by a line break (CR LF) when its last
// line has none, so that what follows starts on a line of its own.
void WriteRunLog(const QString &log);

// "ClientUtil.Messages" of the command line: notices and errors go to standard
// error as text. A question is written there too and answered with Cancel,
// which goes on (also for a question with labelled buttons): the command line
// took its choices from its options.
class TerminalMessages : public host::Messages {
public:
    void ShowMessage(const QString &text) override;
    void ReportError(const host::Error &error) override;
    bool AskOkCancel(const QString &title, const QString &text) override;
};

// Replaces the suite's message boxes, so that no dialog opens.
void RegisterTerminalMessages();

bool StandardErrorIsTerminal();
bool StandardInputIsTerminal();

// Shows the prompt on the terminal of standard input and reads the line typed
// there into secret memory, without showing it (the line break left out, at
// most most bytes kept). Ctrl-C and the other signals that end a program at a
// prompt end the command as stopped (ExitStopped), the terminal as it was.
exchangedb::Passphrase ReadHiddenLine(const QString &prompt, std::size_t most);

// Ctrl-C (SIGINT) and SIGTERM while the object lives: the handler only notes
// the request; the run's message pump turns it into the run's stop request. Further
// signals change nothing.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals &) = delete;
    StopSignals &operator=(const StopSignals &) = delete;

    static bool Requested();
};

// A one-line bar on standard error: label, bar, percentage, and what the
// wizard tells below its bar (host::ProgressText) or, before the first
// record, the elapsed time; cut to the terminal's width.
class TerminalProgressBar : public host::ProgressDisplay {
public:
    explicit TerminalProgressBar(QString label);
    ~TerminalProgressBar() override;
    TerminalProgressBar(const TerminalProgressBar &) = delete;
    TerminalProgressBar &operator=(const TerminalProgressBar &) = delete;

    float Minimum() const override { return m_minimum; }
    float Maximum() const override { return m_maximum; }
    void SetMinimum(float value) override { m_minimum = value; }
    void SetMaximum(float value) override { m_maximum = value; }
    void SetValue(float value) override;
    void ShowBar() override;
    void ShowRecords(const QString &kind, int done, int total) override;

    // Redraws when the elapsed time has moved on by a second.
    void Tick();
    // Ends the bar's line so that a message starts on a line of its own; the
    // bar is drawn again at its next change.
    static void BreakLine();

private:
    void Draw();

    QString m_label;
    float m_minimum = 0;
    float m_maximum = 100;
    float m_value = 0;
    bool m_shown = false;
    QElapsedTimer m_clock;
    host::ProgressText m_text;
    qint64 m_drawnSecond = -1;
    int m_drawnPercent = -1;
};

// The columns a text takes on a terminal: East Asian wide characters take two.
int TerminalColumns(const QString &text);
// The text cut to at most columns terminal columns.
QString CutToColumns(const QString &text, int columns);

// What a headless run reports through while the object lives: the progress
// bar (only when standard error is a terminal), the message pump that turns
// Ctrl-C into the run's stop request and, when asked for, the measuring pump
// around it (MeasuringPump.h).
class TerminalRun {
public:
    explicit TerminalRun(const QString &progressLabel);
    ~TerminalRun();
    TerminalRun(const TerminalRun &) = delete;
    TerminalRun &operator=(const TerminalRun &) = delete;

    // The run's context; the run starts now, as far as the measuring pump is concerned.
    host::RunContext Context();

private:
    std::unique_ptr<TerminalProgressBar> m_bar;
    std::stop_source m_stop;
    std::unique_ptr<MeasuringPump> m_measuring;
};

} // namespace app
