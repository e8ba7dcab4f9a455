#pragma once
#include "host/SuiteContracts.h"

#include <QDialogButtonBox>

namespace suite {

// The utility library's message boxes ("ClientUtil.Messages") as modal
// QMessageBox dialogs above the window the user works in.
class MessageBoxes : public host::Messages {
public:
    // A notice under the library's own title, with its information icon.
    void ShowMessage(const QString &text) override;
    // The error's description, number and source, with an error icon.
    void ReportError(const host::Error &error) override;
    // A question icon, OK and Cancel; true for OK.
    bool AskOkCancel(const QString &title, const QString &text) override;
    // A question icon, Yes and No, No the default and the answer to Esc; true for Yes.
    bool AskYesNo(const QString &title, const QString &text) override;
    // A question icon and two buttons with the given captions; going back is
    // the default and the answer to Esc and to closing the box; true for it.
    bool AskToGoBack(const QString &title, const QString &text, const QString &goBack, const QString &goOn) override;

    // The library's own title of its boxes.
    static QString LibraryTitle();
};

// The caption of a standard button in the user's language, from the
// component's catalogs: Qt's own catalogs name them only in some languages.
QString StandardButtonText(QDialogButtonBox::StandardButton button);

} // namespace suite
