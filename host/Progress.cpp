#include "host/Progress.h"
#include "host/Value.h"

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

void PumpMessages(RunDirection direction)
{
    const auto &pump = BindingOf(direction).pump;
    if (pump)
        pump();
}

} // namespace host
