#pragma once
#include "host/RunResult.h"
#include "wizard/RunParams.h"

#include <QString>
#include <array>

class QCommandLineParser;

// What the export and the import commands share: their options, the choices a
// wizard would collect from them, and the exit status of a run's result.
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

// The exchange file that --to names, as an absolute path. An existing
// exchange file is replaced; a missing folder is refused, and so is every
// file the wizard refuses (exchangedb::RefusedExportTarget): the account file
// with its companions, the template, a folder, a device, a pipe, another
// account or any other file that is no exchange file.
QString TargetPath(const QString &to);

// A text file that a command writes (--report, --csv), as an absolute path:
// a new name or a text file, which it replaces; a missing folder is refused,
// and so is every file a text output may never be (exchangedb::OutputKind::Text):
// a folder, a device, a pipe, the account with its companions, the template,
// an exchange file or any other database.
QString TextOutputPath(const QString &path);

// The exit status of a run: how it ended, as its result says, and for a
// completed run whether the account refused records of it (ExitRefused);
// the text of its log plays no part.
int ExitStatusOf(const host::RunResult &result);

} // namespace app
