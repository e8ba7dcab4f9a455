#pragma once
#include "exchangedb/Secret.h"

#include <QDialog>
#include <memory>
#include <optional>

namespace Ui {
class PassphraseDialog;
}

namespace wizard {

// Asks for the passphrase of a sealed exchange file: for a new file twice,
// with OK enabled only once both entries agree and the strength of what is
// typed shown as it is typed (a weak one is told, not refused); for a file to
// open once. The fields are emptied, and the text they held wiped, when the
// passphrase is taken and when the dialog goes.
class PassphraseDialog : public QDialog {
    Q_OBJECT

public:
    enum class Purpose { NewFile, OpenFile };

    // file: the file to open, named in the prompt; problem: why the dialog
    // asks again (the last passphrase did not open the file), or empty.
    PassphraseDialog(QWidget *parent, Purpose purpose, const QString &file = QString(),
                     const QString &problem = QString());
    ~PassphraseDialog() override;

    // The passphrase as typed, taken out of the fields.
    exchangedb::Passphrase TakePassphrase();

private:
    void UpdateAcceptance();
    void ShowStrength();
    void ClearFields();

    std::unique_ptr<Ui::PassphraseDialog> ui;
    Purpose m_purpose;
};

// The dialog shown modally; nothing when the user cancels.
std::optional<exchangedb::Passphrase> AskPassphrase(QWidget *parent, PassphraseDialog::Purpose purpose,
                                                    const QString &file = QString(),
                                                    const QString &problem = QString());

} // namespace wizard
