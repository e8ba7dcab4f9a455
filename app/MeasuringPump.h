#pragma once
#include <QString>
#include <chrono>
#include <functional>
#include <memory>

namespace app {

// Opt-in measurement of how the user interface is served during a run, for
// the benchmarks: with the environment variable PAVIEW_PUMP_STATS naming a
// file, the command line runs its pump through this one. It notes the longest
// time between two turns (from the start of the run), the time spent in the
// pump and the time from the start to the last turn, and writes
// "turns=… max_gap_ms=… pump_ms=… span_ms=…" to that file when it goes.
class MeasuringPump {
public:
    // The measuring pump that PAVIEW_PUMP_STATS asks for; none when it is not set.
    static std::unique_ptr<MeasuringPump> FromEnvironment();

    explicit MeasuringPump(QString file);
    ~MeasuringPump();
    MeasuringPump(const MeasuringPump &) = delete;
    MeasuringPump &operator=(const MeasuringPump &) = delete;

    // The run starts now: a pump that turns pump and times it. It must not
    // outlive this object.
    std::function<void()> Around(std::function<void()> pump);

private:
    using Clock = std::chrono::steady_clock;
    void Turn(const std::function<void()> &pump);

    QString m_file;
    long long m_turns = 0;
    Clock::time_point m_first;
    Clock::time_point m_previous;
    Clock::time_point m_last;
    Clock::duration m_maxGap{};
    Clock::duration m_inPump{};
};

} // namespace app
