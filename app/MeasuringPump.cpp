/*
 * Times an event pump for the benchmarks. Around wraps the pump so that each call runs Turn, which
 * updates the longest gap, the total time in the pump and the turn count. The destructor writes
 * these to the file. Around must run before any turn, since it sets the start times.
 */
#include "app/MeasuringPump.h"

#include <QtGlobal>
#include <algorithm>
#include <cstdio>

namespace app {

namespace {
double Ms(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}
} // namespace

std::unique_ptr<MeasuringPump> MeasuringPump::FromEnvironment()
{
    const QString file = qEnvironmentVariable("PAVIEW_PUMP_STATS");
    if (file.isEmpty())
        return nullptr;
    return std::make_unique<MeasuringPump>(file);
}

MeasuringPump::MeasuringPump(QString file) : m_file(std::move(file)) {}

MeasuringPump::~MeasuringPump()
{
    // A run with no turns writes no file.
    if (m_turns == 0)
        return;
    if (FILE *out = std::fopen(m_file.toLocal8Bit().constData(), "w")) {
        std::fprintf(out, "turns=%lld max_gap_ms=%.3f pump_ms=%.3f span_ms=%.3f\n", m_turns, Ms(m_maxGap), Ms(m_inPump),
                     Ms(m_last - m_first));
        std::fclose(out);
    }
}

std::function<void()> MeasuringPump::Around(std::function<void()> pump)
{
    // Setting both to now makes the first gap count from the run's start rather than from the
    // clock's epoch.
    m_first = m_previous = Clock::now();
    return [this, pump = std::move(pump)] { Turn(pump); };
}

void MeasuringPump::Turn(const std::function<void()> &pump)
{
    const Clock::time_point begin = Clock::now();
    m_maxGap = std::max(m_maxGap, begin - m_previous);
    pump();
    m_previous = Clock::now();
    m_inPump += m_previous - begin;
    m_last = m_previous;
    ++m_turns;
}

} // namespace app
