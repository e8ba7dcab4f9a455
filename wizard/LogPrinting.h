#pragma once
#include "wizard/RunParams.h"

#include <QString>

namespace wizard {

// The title under which a wizard's run log is printed, in the user's language.
QString RunLogTitle(RunDirection direction);

// The text handed to the printing component: the box's text with its lines
// separated by "\r\n".
QString PrintableText(const QString &boxText);

// One click of a finish page's print button: a new text printing component is
// given room for the text ("MaxBuf" = its length + 500), the text, and shows
// its dialog under the title. When the component cannot be created or fails,
// the error is reported and the wizard stays as it was.
void PrintRunLog(const QString &boxText, const QString &title);

} // namespace wizard
