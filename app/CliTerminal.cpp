/*
 * Handles the commands' terminal input and output: writes to standard output and standard error,
 * messages routed through TerminalMessages, a hidden passphrase prompt, stop signals and a
 * one-line progress bar. The bar and the messages share standard error. g_lineOwner records which
 * bar has a line open without a line break, and PrintError and ReadHiddenLine call BreakLine first
 * so their text starts on a fresh line. StopSignals turns SIGINT and SIGTERM into a flag. The pump
 * from TerminalRun::Context turns that flag into a request on its stop source and also ticks the
 * bar. TerminalRun makes a bar only when standard error is a terminal.
 */
#include "app/CliTerminal.h"
#include "app/CommandLine.h"
#include "host/Files.h"
#include "host/Localize.h"

#include <QScopeGuard>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <iterator>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace app {

namespace {

// Written only by NoteStopSignal, with the type a signal handler may write, and read by
// StopSignals::Requested.
volatile std::sig_atomic_t g_stopSignal = 0;

extern "C" void NoteStopSignal(int)
{
    g_stopSignal = 1;
}

// Does not own the bar; it is cleared by BreakLine.
TerminalProgressBar *g_lineOwner = nullptr; // the bar whose line is open on standard error

void WriteStandardError(const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    // Flushed at once, so a bar line that has no line break still shows.
    std::fflush(stderr);
}

constexpr int BarWidth = 30;

// The width of the terminal on standard error; 80 when it does not say.
int TerminalWidth()
{
    winsize size{};
    // Falls back to 80 columns when standard error is not a terminal or reports a width of 0.
    if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return 80;
}

bool IsWide(char32_t c)
{
    // Code points in these ranges count as two terminal columns and all others as one, including
    // zero-width marks.
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

} // namespace

int TerminalColumns(const QString &text)
{
    int columns = 0;
    // For "ab" followed by two characters from the ranges above, the count is 1 + 1 + 2 + 2 = 6.
    for (const char32_t c : text.toUcs4())
        columns += IsWide(c) ? 2 : 1;
    return columns;
}

QString CutToColumns(const QString &text, int columns)
{
    QString cut;
    int used = 0;
    // Stops at the first character that would pass the limit, so a wide character never shows
    // half. "a" followed by a wide character, cut to 2 columns, gives "a" (1, then 3 > 2).
    for (const char32_t c : text.toUcs4()) {
        used += IsWide(c) ? 2 : 1;
        if (used > columns)
            break;
        cut += QString::fromUcs4(&c, 1);
    }
    return cut;
}

void PrintError(const QString &text)
{
    TerminalProgressBar::BreakLine();
    WriteStandardError(text.toUtf8() + '\n');
}

void WriteStandardOutput(const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}

void WriteRunLog(const QString &log)
{
    QByteArray bytes = log.toUtf8();
    // A log that does not end in '\n' gets "\r\n" appended. One already ending in "\r\n" is left
    // as it is, and an empty log stays empty.
    if (!bytes.isEmpty() && !bytes.endsWith('\n'))
        bytes += "\r\n";
    WriteStandardOutput(bytes);
}

void TerminalMessages::ShowMessage(const QString &text)
{
    PrintError(text);
}

void TerminalMessages::ReportError(const host::Error &error)
{
    PrintError(error.description());
    PrintError(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "错误号：")) + QString::number(error.number()) +
               QStringLiteral("  ") + host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "来源：")) + error.source());
}

bool TerminalMessages::AskOkCancel(const QString &title, const QString &text)
{
    // No answer is read: the question is only printed, and it is always taken as Cancel.
    PrintError(title + QStringLiteral(": ") + text);
    return false;
}

void RegisterTerminalMessages()
{
    host::RegisterClass<TerminalMessages>(host::ProgIdMessages);
}

bool StandardErrorIsTerminal()
{
    return ::isatty(STDERR_FILENO) == 1;
}

bool StandardInputIsTerminal()
{
    return ::isatty(STDIN_FILENO) == 1;
}

namespace {
// Holds the number of the signal received rather than just a flag.
volatile std::sig_atomic_t g_promptSignal = 0;

extern "C" void NotePromptSignal(int signal)
{
    g_promptSignal = signal;
}

constexpr int PromptSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// While it lives, the terminal shows nothing that is typed (but the line
// break), and the signals that end a program at a prompt interrupt the read
// instead, so that the terminal is put back before the command ends.
class HiddenInput {
public:
    // The handlers are installed without SA_RESTART, so a signal makes the blocked read fail with
    // EINTR instead of resuming. The old actions are kept in m_actions. TCSAFLUSH discards
    // anything typed before the prompt. ECHONL still echoes the Enter key, so the cursor moves to
    // the next line.
    explicit HiddenInput(int fd) : m_fd(fd)
    {
        g_promptSignal = 0;
        struct sigaction note {};
        note.sa_handler = NotePromptSignal;
        sigemptyset(&note.sa_mask);
        for (size_t i = 0; i < std::size(PromptSignals); ++i)
            sigaction(PromptSignals[i], &note, &m_actions[i]);
        // m_hidden stays false if either tcgetattr or tcsetattr fails. The destructor then leaves
        // the terminal settings alone but still restores the signal actions.
        m_hidden = ::tcgetattr(fd, &m_settings) == 0;
        termios hidden = m_settings;
        hidden.c_lflag &= ~tcflag_t(ECHO);
        hidden.c_lflag |= ECHONL;
        m_hidden = m_hidden && ::tcsetattr(fd, TCSAFLUSH, &hidden) == 0;
    }
    ~HiddenInput()
    {
        if (m_hidden)
            ::tcsetattr(m_fd, TCSANOW, &m_settings);
        for (size_t i = 0; i < std::size(PromptSignals); ++i)
            sigaction(PromptSignals[i], &m_actions[i], nullptr);
    }
    HiddenInput(const HiddenInput &) = delete;
    HiddenInput &operator=(const HiddenInput &) = delete;

    // False when the terminal would not stop showing what is typed.
    bool hidden() const { return m_hidden; }

private:
    int m_fd;
    termios m_settings{};
    bool m_hidden = false;
    // Holds one saved action per entry of PromptSignals, at the same index.
    struct sigaction m_actions[std::size(PromptSignals)]{};
};
} // namespace

exchangedb::Passphrase ReadHiddenLine(const QString &prompt, std::size_t most)
{
    // The terminal itself, also when standard error goes elsewhere.
    const char *terminal = ::ttyname(STDIN_FILENO);
    // O_NOCTTY keeps the opened device from becoming the process's controlling terminal.
    const int fd = terminal ? ::open(terminal, O_RDWR | O_NOCTTY | O_CLOEXEC) : -1;
    if (fd < 0)
        Refuse(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "不能在终端上读取密码：%1"))
                   .arg(host::DescribeFileError(errno)));
    // Closes the terminal on every way out of this function, including exceptions.
    const auto closeTerminal = qScopeGuard([fd] { ::close(fd); });
    // One byte over the limit, so that an overlong line can be recognised, as with a passphrase
    // file.
    exchangedb::SecretBytes bytes(most + 1);
    std::size_t length = 0;
    bool stopped = false;
    {
        // This block ends before any throw below, so echo and the old signal actions are back in
        // place before the command stops.
        const HiddenInput input(fd);
        if (!input.hidden())
            Refuse(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "不能在终端上读取密码：%1"))
                       .arg(host::DescribeFileError(errno)));
        TerminalProgressBar::BreakLine();
        const QByteArray shown = prompt.toUtf8();
        // The prompt is a courtesy: what is typed is read without it too.
        [[maybe_unused]] const ssize_t written = ::write(fd, shown.constData(), size_t(shown.size()));
        // Reads until the last byte read is '\n', the buffer is full, end of input arrives or an
        // error occurs.
        while (length < bytes.size() && (length == 0 || bytes.data()[length - 1] != '\n')) {
            // A signal during read causes EINTR; the loop continues and stops here on the next
            // pass.
            if (g_promptSignal != 0) {
                stopped = true;
                break;
            }
            const ssize_t read = ::read(fd, bytes.data() + length, bytes.size() - length);
            if (read < 0 && errno == EINTR)
                continue;
            // End of input or an error ends the line with whatever was read so far.
            if (read <= 0)
                break;
            length += std::size_t(read);
        }
    }
    if (stopped)
        throw CommandExit{ExitStopped, host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "没有输入密码，已停止"))};
    if (length > 0 && bytes.data()[length - 1] == '\n')
        --length;
    // With most set to 4096, 4097 bytes that have no line break are refused.
    if (length > most)
        Refuse(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "密码超过 %1 字节")).arg(most));
    return exchangedb::Passphrase(std::move(bytes), length);
}

StopSignals::StopSignals()
{
    g_stopSignal = 0;
    struct sigaction action {};
    action.sa_handler = NoteStopSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets interrupted system calls during a run resume; the stop is noticed by polling
    // Requested.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

StopSignals::~StopSignals()
{
    // Puts back the default actions, not whatever actions were installed before the constructor.
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool StopSignals::Requested()
{
    return g_stopSignal != 0;
}

TerminalProgressBar::TerminalProgressBar(QString label) : m_label(std::move(label))
{
    m_clock.start();
}

TerminalProgressBar::~TerminalProgressBar()
{
    // A final draw shows the last state before the line is closed.
    if (m_shown)
        Draw();
    BreakLine();
}

void TerminalProgressBar::ShowBar()
{
    m_shown = true;
    m_text.Start();
    Draw();
}

void TerminalProgressBar::ShowRecords(const QString &kind, int done, int total)
{
    if (m_text.Note(kind, done, total) && m_shown)
        Draw();
}

void TerminalProgressBar::SetValue(float value)
{
    m_value = value;
    const float range = m_maximum - m_minimum;
    // The bar is redrawn only when the rounded percent changes or another bar owns the line. An
    // empty range counts as 0%.
    const int percent = range > 0 ? static_cast<int>(std::lround((m_value - m_minimum) / range * 100)) : 0;
    if (m_shown && (percent != m_drawnPercent || g_lineOwner != this))
        Draw();
}

void TerminalProgressBar::Tick()
{
    // Redraws once per elapsed second, so the clock stays current even when no value changes.
    if (m_shown && m_clock.elapsed() / 1000 != m_drawnSecond)
        Draw();
}

void TerminalProgressBar::BreakLine()
{
    if (!g_lineOwner)
        return;
    g_lineOwner = nullptr;
    WriteStandardError("\n");
}

void TerminalProgressBar::Draw()
{
    const float range = m_maximum - m_minimum;
    // With minimum 0, maximum 200 and value 50, share is 0.25, the percent is 25 and filled is
    // lround(7.5) = 8 of 30 marks.
    const double share = range > 0 ? std::clamp((m_value - m_minimum) / range, 0.0f, 1.0f) : 0.0;
    m_drawnPercent = static_cast<int>(std::lround(share * 100));
    m_drawnSecond = m_clock.elapsed() / 1000;
    const int filled = static_cast<int>(std::lround(share * BarWidth));
    // Shows the record counts once there are any; until then it shows the elapsed time.
    const QString told = m_text.HasRecords() ? m_text.Text() : host::ProgressText::Clock(m_clock.elapsed());
    const QString line = m_label + QStringLiteral(" [") + QString(filled, u'#') + QString(BarWidth - filled, u'.') +
                         QStringLiteral("] ") + QStringLiteral("%1% ").arg(m_drawnPercent, 3) + told;
    g_lineOwner = this;
    // The line is cut short of the last column, which would wrap it, and
    // clears what a longer line before it left.
    WriteStandardError((u'\r' + CutToColumns(line, TerminalWidth() - 1) + QStringLiteral("\x1b[K")).toUtf8());
}

TerminalRun::TerminalRun(const QString &progressLabel) : m_measuring(MeasuringPump::FromEnvironment())
{
    if (StandardErrorIsTerminal())
        m_bar = std::make_unique<TerminalProgressBar>(progressLabel);
}

TerminalRun::~TerminalRun() = default;

host::RunContext TerminalRun::Context()
{
    TerminalProgressBar *bar = m_bar.get();
    // Captures this, so the TerminalRun must outlive any context it hands out. bar is null when
    // there is no terminal.
    std::function<void()> pump = [this, bar] {
        if (StopSignals::Requested())
            m_stop.request_stop();
        if (bar)
            bar->Tick();
    };
    // The measuring wrapper, when the environment enables it, runs around the pump.
    if (m_measuring)
        pump = m_measuring->Around(std::move(pump));
    // progress is null when standard error is not a terminal.
    return {.progress = bar, .pump = std::move(pump), .stop = m_stop.get_token()};
}

} // namespace app
