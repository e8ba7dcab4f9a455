#pragma once
#include "wizard/RunParams.h"

#include <QString>
#include <array>

class QCommandLineParser;

// What the export and the import commands share: their options, the choices a
// wizard would collect from them, and the outcome of a run read from its log.
namespace app {

// --account, --kinds, --dep-from, --dep-to, --emp-from, --emp-to, --category, --language.
void AddRunOptions(QCommandLineParser &parser);

// The kinds of a --kinds list: "all" or a comma list of the kind keys, any
// letter case; anything else is wrong usage.
std::array<bool, wizard::DataKindCount> ParseKinds(const QString &list);

// Logs into the account of --account and reads the choices as a wizard does
// while it loads and on its data page: the kinds, the department word of the
// account's profile, the code ranges as typed and the payroll category (from
// --category, else from the setting "ClsID"). Leaves the files to the caller.
wizard::RunChoices LogInAndReadChoices(const QCommandLineParser &parser);

// How a run ended, as its log tells.
enum class RunOutcome { Completed, Stopped, Failed };
// A completed run's log ends with its elapsed-time line; a stopped export's
// log is the stop text alone, a stopped import's ends with it; anything else
// ended on an error.
RunOutcome ExportOutcome(const QString &log);
RunOutcome ImportOutcome(const QString &log);
int ExitStatusOf(RunOutcome outcome);

} // namespace app
