/*
 * Asks for the passphrase of an encrypted exchange file. For a new file it shows a confirm field
 * and a strength label, and enables OK only when both entries match. For an existing file one
 * non-empty entry is enough. AskPassphrase runs the dialog modally and, on OK, takes the
 * passphrase through TakePassphrase, which empties and wipes both fields. The destructor clears
 * them again, so typed text is wiped on cancel too.
 */
#include "wizard/PassphraseDialog.h"
#include "ui_PassphraseDialog.h"

#include "exchangedb/PassphraseStrength.h"
#include "host/Localize.h"

#include <QDir>
#include <QPushButton>

namespace wizard {

namespace {
// Empties the field and wipes the text it held: once the field has let go
// of it, the copy taken here is its only holder.
void ClearField(QLineEdit *field)
{
    QString text = field->text();
    field->setText(QString());
    exchangedb::WipeText(text);
}
} // namespace

PassphraseDialog::PassphraseDialog(QWidget *parent, Purpose purpose, const QString &file, const QString &problem)
    : QDialog(parent)
    , ui(std::make_unique<Ui::PassphraseDialog>())
    , m_purpose(purpose)
{
    ui->setupUi(this);
    host::SetFormFont(this);
    host::LoadFormTexts(this, nullptr);
    const bool newFile = purpose == Purpose::NewFile;
    ui->lblPrompt->setText(
        newFile
            ? host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "请为加密的交换文件设置密码。没有这个密码，谁也不能打开它。"))
            : host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "“%1”是加密的交换文件。请输入它的密码。"))
                  .arg(QDir::toNativeSeparators(file)));
    // When opening a file, the confirm field stays hidden and empty, so the only condition is a
    // non-empty entry.
    ui->lblConfirm->setVisible(newFile);
    ui->txtConfirm->setVisible(newFile);
    ui->lblStrength->setVisible(newFile);
    // The caller's problem text stays until UpdateAcceptance overwrites it, which happens only for
    // a new file once the confirm field has text.
    ui->lblProblem->setText(problem);
    connect(ui->txtPassphrase, &QLineEdit::textChanged, this, &PassphraseDialog::UpdateAcceptance);
    // Connected only for a new file, because the strength label is hidden otherwise.
    if (newFile)
        connect(ui->txtPassphrase, &QLineEdit::textChanged, this, &PassphraseDialog::ShowStrength);
    connect(ui->txtConfirm, &QLineEdit::textChanged, this, &PassphraseDialog::UpdateAcceptance);
    connect(ui->buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui->buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Runs once with both fields empty, so OK starts disabled.
    UpdateAcceptance();
}

PassphraseDialog::~PassphraseDialog()
{
    // Covers the cancel path, where TakePassphrase never runs. After TakePassphrase the fields are
    // already empty.
    ClearFields();
}

void PassphraseDialog::UpdateAcceptance()
{
    const bool typed = !ui->txtPassphrase->text().isEmpty();
    bool agree = true;
    if (m_purpose == Purpose::NewFile) {
        // An empty confirm field against a typed passphrase does not match, so OK stays disabled,
        // but no message is shown yet.
        agree = ui->txtConfirm->text() == ui->txtPassphrase->text();
        // Told once the second entry is under way, not while it is empty.
        if (!ui->txtConfirm->text().isEmpty())
            ui->lblProblem->setText(agree ? QString()
                                          : host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "两次输入的密码不一致。")));
    }
    ui->buttons->button(QDialogButtonBox::Ok)->setEnabled(typed && agree);
}

void PassphraseDialog::ShowStrength()
{
    const QString typed = ui->txtPassphrase->text();
    ui->lblStrength->setText(typed.isEmpty() ? QString()
                                             : exchangedb::StrengthText(exchangedb::EstimateStrength(
                                                   exchangedb::Passphrase::FromText(typed))));
}

exchangedb::Passphrase PassphraseDialog::TakePassphrase()
{
    // The passphrase is built before ClearFields wipes the field's text.
    exchangedb::Passphrase passphrase = exchangedb::Passphrase::FromText(ui->txtPassphrase->text());
    ClearFields();
    return passphrase;
}

void PassphraseDialog::ClearFields()
{
    // The signals would compare the fields while they are emptied.
    const QSignalBlocker blockFirst(ui->txtPassphrase);
    const QSignalBlocker blockSecond(ui->txtConfirm);
    ClearField(ui->txtPassphrase);
    ClearField(ui->txtConfirm);
}

std::optional<exchangedb::Passphrase> AskPassphrase(QWidget *parent, PassphraseDialog::Purpose purpose,
                                                    const QString &file, const QString &problem)
{
    PassphraseDialog dialog(parent, purpose, file, problem);
    // Cancel gives nullopt. OK cannot give an empty passphrase, since OK is disabled while the
    // first field is empty.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.TakePassphrase();
}

} // namespace wizard
