#pragma once
#include "host/Error.h"

#include <QString>
#include <optional>
#include <vector>

namespace host {

// How a run of the export or the import ended: the wizards' finish page and
// the command line's exit status follow it, never the text of the run log.
enum class RunOutcome { Completed, Stopped, Failed };

// The records of one kind that had records: how many the source held, how
// many were written (export) or stored (import) and how many the account
// refused (import only). A stopped or failed run counts up to where it ended.
// An import also counts the rows of its file that the kind's query left out
// because a reference leads nowhere in the file; they are not in the total,
// and the report lists them as not imported.
struct KindCount {
    QString kind; // the kind's name as the log calls its records
    int total = 0;
    int done = 0;
    int refused = 0;
    int leftOut = 0;
};

// One record that an import refused, or stored with a warning: its kind,
// its code and name as in the file, and why, in the user's language.
struct ReportRow {
    QString kind;
    QString code;
    QString name;
    QString reason;
    bool stored = false; // stored with a warning rather than refused
};

// What a run hands back: how it ended, the run log the user reads (lines
// ending in CR LF), the counts of the kinds it reached in their order, the
// error that ended a failed run, and (import) the records it refused or
// stored with a warning, in the order it met them.
struct RunResult {
    RunOutcome outcome = RunOutcome::Failed;
    QString log;
    std::vector<KindCount> counts;
    std::optional<Error> error;
    std::vector<ReportRow> report;
};

} // namespace host
