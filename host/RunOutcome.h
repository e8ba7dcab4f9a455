#pragma once

namespace host {

// How a run of the export or the import ended: the wizards' finish page and
// the command line's exit status follow it, never the text of the run log.
enum class RunOutcome { Completed, Stopped, Failed };

} // namespace host
