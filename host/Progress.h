#pragma once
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
// Lets the bound user interface handle its pending input once.
void PumpMessages(RunDirection direction);

} // namespace host
