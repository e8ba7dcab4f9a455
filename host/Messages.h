#pragma once
#include "host/Error.h"

#include <QString>

namespace host {

// The utility library's messages, shown through the "ClientUtil.Messages"
// object that the running program registered (dialogs in the host window,
// standard error on the command line, a recorder in tests). When none is
// registered the text goes to standard error.

// A plain notice in a modal box with the library's own title and icon.
void ShowMessage(const QString &text);
// Shows the error's number, description and source.
void ReportError(const Error &error);
// A question with a question icon and OK and Cancel, titled title; true for OK.
bool AskOkCancel(const QString &title, const QString &text);
// A question whose careful answer, No, is the default; true for Yes.
bool AskYesNo(const QString &title, const QString &text);
// A question whose buttons are labelled goBack and goOn; going back is the
// default and what Esc gives; true for going back.
bool AskToGoBack(const QString &title, const QString &text, const QString &goBack, const QString &goOn);

} // namespace host
