#include "app/CliTerminal.h"
#include "host/Localize.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <sys/ioctl.h>
#include <unistd.h>

namespace app {

namespace {

volatile std::sig_atomic_t g_stopSignal = 0;

extern "C" void NoteStopSignal(int)
{
    g_stopSignal = 1;
}

TerminalProgressBar *g_lineOwner = nullptr; // the bar whose line is open on standard error

void WriteStandardError(const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

constexpr int BarWidth = 30;

// The width of the terminal on standard error; 80 when it does not say.
int TerminalWidth()
{
    winsize size{};
    if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return 80;
}

bool IsWide(char32_t c)
{
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

} // namespace

int TerminalColumns(const QString &text)
{
    int columns = 0;
    for (const char32_t c : text.toUcs4())
        columns += IsWide(c) ? 2 : 1;
    return columns;
}

QString CutToColumns(const QString &text, int columns)
{
    QString cut;
    int used = 0;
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

StopSignals::StopSignals()
{
    g_stopSignal = 0;
    struct sigaction action {};
    action.sa_handler = NoteStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

StopSignals::~StopSignals()
{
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
    const int percent = range > 0 ? static_cast<int>(std::lround((m_value - m_minimum) / range * 100)) : 0;
    if (m_shown && (percent != m_drawnPercent || g_lineOwner != this))
        Draw();
}

void TerminalProgressBar::Tick()
{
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
    const double share = range > 0 ? std::clamp((m_value - m_minimum) / range, 0.0f, 1.0f) : 0.0;
    m_drawnPercent = static_cast<int>(std::lround(share * 100));
    m_drawnSecond = m_clock.elapsed() / 1000;
    const int filled = static_cast<int>(std::lround(share * BarWidth));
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
    std::function<void()> pump = [this, bar] {
        if (StopSignals::Requested())
            m_stop.request_stop();
        if (bar)
            bar->Tick();
    };
    if (m_measuring)
        pump = m_measuring->Around(std::move(pump));
    return {.progress = bar, .pump = std::move(pump), .stop = m_stop.get_token()};
}

} // namespace app
