#pragma once
#include <QElapsedTimer>
#include <QString>
#include <QtGlobal>
#include <functional>

namespace host {

// The two directions of a run; each has its own progress display and pump.
enum class RunDirection { Export, Import };

// A progress bar as the engines see it: range and value held as single-precision
// numbers by the display. The wizard binds its QProgressBar, the command line a
// terminal bar, tests a recorder.
class ProgressDisplay {
public:
    virtual ~ProgressDisplay();
    virtual float Minimum() const = 0;
    virtual float Maximum() const = 0;
    virtual void SetMinimum(float value) = 0;
    virtual void SetMaximum(float value) = 0;
    virtual void SetValue(float value) = 0;
    virtual void ShowBar() = 0; // makes the bar and its label visible
    // The kind of records the run is on and how many of its total are done.
    // Called once per record: a display redraws its text when it sees fit.
    // A display that tells no more than its bar leaves it.
    virtual void ShowRecords(const QString &kind, int done, int total)
    {
        Q_UNUSED(kind);
        Q_UNUSED(done);
        Q_UNUSED(total);
    }
};

// What a progress display tells beside its bar, in the user's language: the
// kind, its records done of its total, the time since the run began and the
// time the kind still needs at its pace so far.
class ProgressText {
public:
    // The run begins: the elapsed time counts from here.
    void Start();
    // Notes the kind and its count; true when the kind is another than before.
    bool Note(const QString &kind, int done, int total);
    bool HasRecords() const { return !m_kind.isEmpty(); }
    QString Text() const;

    // Minutes and seconds, "mm:ss", with the hours in front from an hour on.
    static QString Clock(qint64 milliseconds);

private:
    QElapsedTimer m_run;
    QElapsedTimer m_kindClock;
    QString m_kind;
    int m_done = 0;
    int m_total = 0;
};

// Binds the display of a direction (nullptr: none; the operations then do nothing).
void BindProgressDisplay(RunDirection direction, ProgressDisplay *display);
ProgressDisplay *BoundProgressDisplay(RunDirection direction);

// Binds the message pump of a direction: what "let the user interface handle
// its pending input" does. Unbound, pumping does nothing.
void BindMessagePump(RunDirection direction, std::function<void()> pump);

// Sets the minimum, then the maximum, then shows the bar and its label.
void BeginProgress(RunDirection direction, qint16 minimum, qint16 maximum);
// Moves the bar to value, held within the bar's present range (a value outside
// becomes the bound, rounded to 16 bits with halves to the even neighbour).
void SetProgress(RunDirection direction, qint16 value);
// Tells the bound display the kind the run is on and its records done.
void ReportRecords(RunDirection direction, const QString &kind, int done, int total);
// Lets the bound user interface handle its pending input once.
void PumpMessages(RunDirection direction);

} // namespace host
