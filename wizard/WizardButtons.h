#pragma once

namespace wizard {

// Where a wizard's one run stands: not started, running, running with a stop
// asked for, or ended (a wizard runs at most once).
enum class RunState { NotStarted, Running, Stopping, Ended };

// What the file step has taken: no choice made yet (the run button stays as
// the form designs it, enabled), a file, a file that stays taken while the
// run button waits for the next choice (the import's open dialog cancelled
// after a good file), or no file after a choice (cancelled or refused).
enum class FileChoice { NotMade, Taken, TakenRunWaiting, NoneTaken };

// Which of a wizard's buttons are enabled.
struct ButtonStates {
    bool prev = false;   // btPrev
    bool next = false;   // btNext
    bool run = false;    // the start-and-stop button, cmdExp / cmdImp
    bool cancel = false; // btCancel, which closes the wizard
};

// The one rule for the buttons: a function of the step shown, the file step's
// choice and the run's state. Next leads on from the introduction, and from
// the file step once a file is taken; never from the data step (only the end
// of a run leads to the finish page) nor from the finish page. Back leads
// from the file and data steps while no run goes on. The run button starts a
// run once a file is taken, stops a running one once, and stays disabled
// after the run. The wizard closes whenever no run goes on.
ButtonStates ButtonsFor(int step, FileChoice file, RunState run);

} // namespace wizard
