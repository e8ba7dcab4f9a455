/*
 * Drives the run's progress display and does nothing when no display is set.
 */
#include "host/RunContext.h"
#include "host/Value.h"

namespace host {

void RunContext::BeginProgress(qint16 minimum, qint16 maximum) const
{
    if (!progress)
        return;
    progress->SetMinimum(minimum);
    progress->SetMaximum(maximum);
    progress->ShowBar();
}

void RunContext::SetProgress(qint16 value) const
{
    if (!progress)
        return;
    qint16 v = value;
    const float minimum = progress->Minimum();
    // The value is compared as a float against the display's range, so a value below a minimum of
    // 10.5 is raised to that bound rounded.
    if (v < minimum)
        v = RoundToInt16(minimum);
    const float maximum = progress->Maximum();
    if (v > maximum)
        v = RoundToInt16(maximum);
    progress->SetValue(v);
}

} // namespace host
