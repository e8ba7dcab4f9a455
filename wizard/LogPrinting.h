#pragma once
#include "wizard/RunParams.h"

#include <QString>

class QDateTime;

namespace wizard {

// The title under which a wizard's run log is printed, in the user's language.
QString RunLogTitle(RunDirection direction);

// The text handed to the printing component: the box's text with its lines
// separated by "\r\n".
QString PrintableText(const QString &boxText);

// What a printed log says above the log's own lines, so that a sheet tells
// which transfer it belongs to: the account (a server account without its
// password), the exchange file and the time of printing, each on a line of
// its own, then an empty line.
QString PrintHeader(const QString &accountLocation, const QString &exchangeFile, const QDateTime &printed);

// One click of a finish page's print button: a new text printing component is
// given room for the header and the box's text ("MaxBuf" = their length +
// 500), the two, and shows its dialog under the title. When the component
// cannot be created or fails, the error is reported and the wizard stays as
// it was.
void PrintRunLog(const QString &header, const QString &boxText, const QString &title);

} // namespace wizard
