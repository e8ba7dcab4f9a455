#pragma once
#include "host/Progress.h"

#include <QString>
#include <QtGlobal>
#include <functional>
#include <stop_token>

namespace host {

// What a run reports through and listens to, handed in by its caller: the
// progress display (none: nothing is shown), the message pump that lets the
// user interface handle its pending input (none: nothing happens), the stop
// token that the caller's stop request sets, and the question whether a
// stopped export keeps what it wrote (none: it keeps nothing). The engines
// test the token right after each turn of the pump, which is how a click on a
// stop button, or Ctrl-C, reaches the run between two records.
struct RunContext {
    ProgressDisplay *progress = nullptr;
    std::function<void()> pump{};
    std::stop_token stop{};
    std::function<bool(const QString &keptAs)> keepPartial{};

    // Sets the minimum, then the maximum, then shows the bar and its label.
    void BeginProgress(qint16 minimum, qint16 maximum) const;
    // Moves the bar to value, held within the bar's present range (a value
    // outside becomes the bound, rounded to 16 bits with halves to the even
    // neighbour).
    void SetProgress(qint16 value) const;
    // Tells the display the kind the run is on and its records done.
    void ReportRecords(const QString &kind, int done, int total) const
    {
        if (progress)
            progress->ShowRecords(kind, done, total);
    }
    void Pump() const
    {
        if (pump)
            pump();
    }
    bool StopRequested() const { return stop.stop_requested(); }
    // Whether a stopped run keeps the part it wrote under the name keptAs.
    bool KeepPartial(const QString &keptAs) const { return keepPartial && keepPartial(keptAs); }
};

} // namespace host
