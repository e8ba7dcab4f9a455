/*
 * Works out, with no state of its own, which wizard buttons are enabled from the step shown, the
 * file step's choice and the run's state.
 */
#include "wizard/WizardButtons.h"

namespace wizard {

ButtonStates ButtonsFor(int step, FileChoice file, RunState run)
{
    const bool idle = run == RunState::NotStarted || run == RunState::Ended;
    ButtonStates states;
    states.prev = idle && (step == 1 || step == 2);
    const bool fileTaken = file == FileChoice::Taken || file == FileChoice::TakenRunWaiting;
    states.next = step == 0 || (step == 1 && fileTaken);
    // Enabled while Running, so a stop can be asked once, and never when Stopping or Ended; before
    // a run, NotMade and Taken enable it but TakenRunWaiting and NoneTaken do not.
    states.run = run == RunState::Running ||
                 (run == RunState::NotStarted && (file == FileChoice::Taken || file == FileChoice::NotMade));
    states.cancel = idle;
    return states;
}

} // namespace wizard
