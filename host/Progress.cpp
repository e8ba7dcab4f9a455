#include "host/Progress.h"
#include "host/Localize.h"
#include "host/Value.h"

#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <chrono>
#include <cstdio>

namespace host {

ProgressDisplay::~ProgressDisplay() = default;

namespace {
struct Binding {
    ProgressDisplay *display = nullptr;
    std::function<void()> pump;
};
Binding &BindingOf(RunDirection direction)
{
    static Binding bindings[2];
    return bindings[direction == RunDirection::Export ? 0 : 1];
}

// Opt-in measurement of how the user interface is served during runs: with
// the environment variable PAVIEW_PUMP_STATS naming a file, the longest time
// between two turns of the pump (from the start of a run's progress), the
// time spent in the pump and the time from the first start to the last turn
// are written to that file when the program ends.
class PumpStatistics {
public:
    using Clock = std::chrono::steady_clock;

    PumpStatistics() : m_file(qEnvironmentVariable("PAVIEW_PUMP_STATS")) {}
    ~PumpStatistics()
    {
        if (m_file.isEmpty() || m_turns == 0)
            return;
        if (FILE *out = std::fopen(m_file.toLocal8Bit().constData(), "w")) {
            std::fprintf(out, "turns=%lld max_gap_ms=%.3f pump_ms=%.3f span_ms=%.3f\n", m_turns, Ms(m_maxGap),
                         Ms(m_inPump), Ms(m_last - m_first));
            std::fclose(out);
        }
    }

    bool Enabled() const { return !m_file.isEmpty(); }

    void RunStarts()
    {
        m_previous = Clock::now();
        if (!m_started) {
            m_first = m_previous;
            m_started = true;
        }
    }

    template <typename Pump> void Turn(const Pump &pump)
    {
        const Clock::time_point begin = Clock::now();
        if (!m_started)
            RunStarts();
        m_maxGap = std::max(m_maxGap, begin - m_previous);
        pump();
        m_previous = Clock::now();
        m_inPump += m_previous - begin;
        m_last = m_previous;
        ++m_turns;
    }

private:
    static double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

    QString m_file;
    bool m_started = false;
    long long m_turns = 0;
    Clock::time_point m_first;
    Clock::time_point m_previous;
    Clock::time_point m_last;
    Clock::duration m_maxGap{};
    Clock::duration m_inPump{};
};

PumpStatistics &Statistics()
{
    static PumpStatistics statistics;
    return statistics;
}
} // namespace

void BindProgressDisplay(RunDirection direction, ProgressDisplay *display)
{
    BindingOf(direction).display = display;
}

ProgressDisplay *BoundProgressDisplay(RunDirection direction)
{
    return BindingOf(direction).display;
}

void BindMessagePump(RunDirection direction, std::function<void()> pump)
{
    BindingOf(direction).pump = std::move(pump);
}

void BeginProgress(RunDirection direction, qint16 minimum, qint16 maximum)
{
    if (Statistics().Enabled())
        Statistics().RunStarts();
    ProgressDisplay *display = BindingOf(direction).display;
    if (!display)
        return;
    display->SetMinimum(minimum);
    display->SetMaximum(maximum);
    display->ShowBar();
}

void SetProgress(RunDirection direction, qint16 value)
{
    ProgressDisplay *display = BindingOf(direction).display;
    if (!display)
        return;
    qint16 v = value;
    const float minimum = display->Minimum();
    if (v < minimum)
        v = RoundToInt16(minimum);
    const float maximum = display->Maximum();
    if (v > maximum)
        v = RoundToInt16(maximum);
    display->SetValue(v);
}

void ReportRecords(RunDirection direction, const QString &kind, int done, int total)
{
    if (ProgressDisplay *display = BindingOf(direction).display)
        display->ShowRecords(kind, done, total);
}

void ProgressText::Start()
{
    m_run.start();
    m_kind.clear();
}

bool ProgressText::Note(const QString &kind, int done, int total)
{
    const bool another = kind != m_kind;
    if (another) {
        m_kind = kind;
        m_kindClock.start();
    }
    m_done = done;
    m_total = total;
    return another;
}

QString ProgressText::Text() const
{
    if (m_kind.isEmpty())
        return QString();
    const qint64 elapsed = m_run.isValid() ? m_run.elapsed() : 0;
    QString text = LocalizeText(QStringLiteral("%1：%2/%3，已用 %4"))
                       .arg(m_kind)
                       .arg(m_done)
                       .arg(m_total)
                       .arg(Clock(elapsed));
    // The pace of a kind is known once it has run for a second.
    const qint64 inKind = m_kindClock.elapsed();
    if (m_done > 0 && m_done < m_total && inKind >= 1000) {
        const qint64 left = inKind * (m_total - m_done) / m_done;
        text += LocalizeText(QStringLiteral("，本项约剩 %1")).arg(Clock(left));
    }
    return text;
}

QString ProgressText::Clock(qint64 milliseconds)
{
    const qint64 seconds = milliseconds / 1000;
    const QString minutesAndSeconds = QStringLiteral("%1:%2")
                                          .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                                          .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    if (seconds < 3600)
        return minutesAndSeconds;
    return QString::number(seconds / 3600) + u':' + minutesAndSeconds;
}

void PumpMessages(RunDirection direction)
{
    const auto &pump = BindingOf(direction).pump;
    if (!pump)
        return;
    if (Statistics().Enabled())
        Statistics().Turn(pump);
    else
        pump();
}

} // namespace host
