#pragma once
#include "wizard/RunParams.h"

#include <QString>

// The checks of a run's choices that the export wizard and the command line
// share, so that both refuse the same files with the same words.
namespace wizard {

enum class ExportFilesRefusal { None, MissingTemplate, BlankTarget, ForbiddenTarget };

struct ExportFilesCheck {
    ExportFilesRefusal refusal = ExportFilesRefusal::None;
    QString message; // in the user's language; empty when nothing is refused
};

// The files of an export, in this order: the template (choices.sourceFile)
// must lie beside the component, looked for before anything else so that a
// missing one never costs the user an existing file; the target
// (choices.objectFile) must not be blank, nor a file the export must never
// write (exchangedb::RefusedExportTarget).
ExportFilesCheck CheckExportFiles(const RunChoices &choices);

} // namespace wizard
