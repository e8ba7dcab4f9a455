/*
 * A desktop window for logging into a payroll account and starting the export or import wizard.
 * The user chooses language, edition, user and account; LogIn checks the account, keeps the result
 * in m_login and publishes it as the process's shared "PropsString", which carries the language
 * and login to what the window opens. A change of language publishes again before the window is
 * retranslated. Categories come from the login check, and the selected one is read from and
 * written to the "ClsID" setting. Export, import and history are only reachable once the payroll
 * group is enabled by a successful login.
 */
#include "app/HostWindow.h"
#include "app/HistoryDialog.h"
#include "app/LoginProps.h"
#include "ui_HostWindow.h"

#include "entry/Component.h"
#include "host/Error.h"
#include "host/Files.h"
#include "host/Localize.h"
#include "host/LoginProperties.h"
#include "host/Messages.h"
#include "host/Settings.h"
#include "host/SuiteContracts.h"
#include "host/WaitHelp.h"
#include "account/AccountCreate.h"
#include "account/AccountHistory.h"
#include "account/AccountLocation.h"
#include "suite/SharedPropsManager.h"
#include "wizard/RunParams.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStandardPaths>

namespace app {

namespace {
QString AccountFilter()
{
    return host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "账套文件 (*.db)"));
}

// Makes the demo account of the account store's default size, as "paview
// account create FILE --demo" does; returns what went wrong, or the empty text.
QString CreateDemoAccountFile(const QString &path)
{
    try {
        account::CreateAccount(path, account::DemoSize());
    } catch (const host::Error &error) {
        return error.description();
    }
    return QString();
}
} // namespace

QString DemoAccountPath()
{
    // On Linux, GenericDataLocation is usually ~/.local/share, giving
    // ~/.local/share/paview/demo.db.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/paview/demo.db");
}

HostWindow::HostWindow(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::HostWindow>())
{
    ui->setupUi(this);
    // Each language by its own name; the login takes its code.
    ui->cboLanguage->addItem(QStringLiteral("简体中文"), QStringLiteral("CHS"));
    ui->cboLanguage->addItem(QStringLiteral("繁體中文"), QStringLiteral("CHT"));
    ui->cboLanguage->addItem(QStringLiteral("English"), QStringLiteral("EN"));
    ui->cboEdition->addItem(QStringLiteral("QAX"), QStringLiteral("QAX"));
    ui->cboEdition->addItem(QStringLiteral("QBX"), QStringLiteral("QBX"));
    // The third edition has no code; its shown text is set in Retranslate, in the login's
    // language.
    ui->cboEdition->addItem(QString(), QString());
    ui->cboEdition->setCurrentIndex(1);
    ui->txtUser->setText(qEnvironmentVariable("USER"));
    // Runs once before any login, publishing the language-only property string and translating the
    // window.
    ApplyLanguage();

    connect(ui->cboLanguage, &QComboBox::currentIndexChanged, this, &HostWindow::ApplyLanguage);
    connect(ui->btBrowseAccount, &QPushButton::clicked, this, &HostWindow::BrowseAccount);
    connect(ui->btCreateDemo, &QPushButton::clicked, this, &HostWindow::CreateDemoAccount);
    connect(ui->btLogin, &QPushButton::clicked, this, &HostWindow::LogInFromWindow);
    // Enter in the account or user box logs in, as the login button does.
    connect(ui->txtAccount, &QLineEdit::returnPressed, this, &HostWindow::LogInFromWindow);
    connect(ui->txtUser, &QLineEdit::returnPressed, this, &HostWindow::LogInFromWindow);
    connect(ui->cboCategory, &QComboBox::activated, this, &HostWindow::WriteCategory);
    connect(ui->btExport, &QPushButton::clicked, this, &HostWindow::RunExport);
    connect(ui->btImport, &QPushButton::clicked, this, &HostWindow::RunImport);
    connect(ui->btHistory, &QPushButton::clicked, this, &HostWindow::ShowHistory);
}

HostWindow::~HostWindow() = default;

void HostWindow::Retranslate()
{
    // The design literals first, then the form loader puts them into the
    // language of the login.
    ui->retranslateUi(this);
    host::LoadFormTexts(this, nullptr);
    ui->cboEdition->setItemText(2, host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "无")));
    if (m_login) {
        // The account of the login, not what the box holds by now.
        ui->lblStatus->setText(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "已登录：")) +
                               host::AccountDisplayName(m_login->account) + QStringLiteral(" (") +
                               host::AccountLocationShown(m_login->account) + u')');
        setWindowTitle(windowTitle() + QStringLiteral(" - ") + host::AccountDisplayName(m_login->account));
    }
}

QString HostWindow::LanguageCode() const
{
    return ui->cboLanguage->currentData().toString();
}

void HostWindow::ApplyLanguage()
{
    // The loaders and the font read the language anew.
    host::ResetLocalizeState();
    // Published before Retranslate, so that LoadFormTexts and the form font see the newly chosen
    // language.
    PublishLogin();
    host::UseQtTranslations(LanguageCode());
    Retranslate();
    // The category list is rebuilt so that its localized items follow the language.
    if (m_login)
        ShowCategories();
}

void HostWindow::PublishLogin()
{
    // The stored login takes the new language, so the published string matches the combo box.
    if (m_login)
        m_login->language = LanguageCode();
    const Login login =
        m_login ? *m_login : Login{.language = LanguageCode(), .edition = ui->cboEdition->currentData().toString()};
    suite::SetSharedProperty(host::CurrentProcessId(), QStringLiteral("PropsString"), PropsStringOf(login));
}

void HostWindow::BrowseAccount()
{
    const QString chosen = QFileDialog::getOpenFileName(
        this, host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "选择账套文件")), ui->txtAccount->text(), AccountFilter());
    if (!chosen.isEmpty())
        ui->txtAccount->setText(QDir::toNativeSeparators(chosen));
}

void HostWindow::CreateDemoAccount()
{
    // The dialog opens where the demo account belongs, made when missing.
    QDir().mkpath(QFileInfo(DemoAccountPath()).absolutePath());
    // An existing file is never replaced: the account store refuses it with its own message.
    const QString path =
        QFileDialog::getSaveFileName(this, host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "创建演示账套")),
                                     DemoAccountPath(), AccountFilter(), nullptr, QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty())
        return;
    // The user may have chosen a folder path that does not exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString failure;
    {
        // Scoped so that the wait cursor ends before any message box opens.
        const host::WaitCursor wait;
        failure = CreateDemoAccountFile(path);
    }
    if (!failure.isEmpty()) {
        host::ShowMessage(failure);
        return;
    }
    ui->txtAccount->setText(QDir::toNativeSeparators(path));
}

void HostWindow::LogInFromWindow()
{
    const QString typed = ui->txtAccount->text().trimmed();
    // The box shows a server account without its password; logging in again
    // to the account shown uses the password of the login.
    if (m_login && typed == host::AccountLocationShown(m_login->account))
        LogIn(m_login->account);
    else
        LogIn(typed);
}

bool HostWindow::LogIn(const QString &accountLocation)
{
    const QString typed = accountLocation.trimmed();
    const bool onServer = account::IsServerLocation(typed);
    // A server location is kept as typed; a file path, such as a relative "demo.db", becomes
    // absolute against the working folder.
    const QString account = onServer ? typed : QDir::toNativeSeparators(QFileInfo(typed).absoluteFilePath());
    // Checking the typed text first also catches an empty box, which would otherwise become a
    // folder's absolute path.
    if (typed.isEmpty() || (!onServer && !host::FileExists(account))) {
        host::ShowMessage(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "账套文件不存在，请重新选择。")));
        return false;
    }
    const QString user = ui->txtUser->text().trimmed();
    // The property string separates its entries with ";".
    if (!FitsPropsString(account) || !FitsPropsString(user)) {
        host::ShowMessage(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "账套文件名和用户名中不能含有分号。")));
        return false;
    }
    account::LoginCheck check;
    {
        const host::WaitCursor wait;
        check = account::CheckLogin(account);
    }
    // On a refusal m_login stays as it was, so an earlier login remains in force.
    if (!check.refusal.isEmpty()) {
        host::ShowMessage(check.refusal);
        return false;
    }
    m_login = Login{.language = LanguageCode(),
                    .edition = ui->cboEdition->currentData().toString(),
                    .account = account,
                    .userName = user};
    m_categories = check.categories;
    // The new login is published before the translations and Retranslate, which read the login's
    // language.
    PublishLogin();
    ui->txtAccount->setText(host::AccountLocationShown(account));
    host::UseQtTranslations(LanguageCode());
    Retranslate();
    ShowCategories();
    // Enabled at the first successful login; the shown code never disables the group again.
    ui->grpPayroll->setEnabled(true);
    return true;
}

void HostWindow::ShowCategories()
{
    // The payroll category stands under the settings key of the edition.
    qint32 current = 0;
    try {
        current = wizard::CategoryFromSetting(host::ReadSetting(QStringLiteral("ClsID")));
    } catch (const host::Error &) {
        // A setting that cannot be read falls back to 0, the all-categories item.
        current = 0;
    }
    // Keeps the combo box's signals quiet while it is cleared and refilled.
    const QSignalBlocker quiet(ui->cboCategory);
    ui->cboCategory->clear();
    const QString item = QStringLiteral("%1 - %2");
    ui->cboCategory->addItem(
        item.arg(0).arg(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "全部类别（未选择工资类别）"))), 0);
    for (const account::PayrollCategory &category : std::as_const(m_categories))
        ui->cboCategory->addItem(item.arg(category.id).arg(category.name), category.id);
    // A setting that names no category of this account is shown as it is.
    if (ui->cboCategory->findData(current) < 0)
        ui->cboCategory->addItem(
            item.arg(current).arg(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "本账套没有这个工资类别"))), current);
    ui->cboCategory->setCurrentIndex(ui->cboCategory->findData(current));
}

void HostWindow::WriteCategory(int index)
{
    // activated fires only on a user's choice; the category id is written as decimal text, and
    // only after a login.
    if (m_login)
        host::WriteSetting(QStringLiteral("ClsID"), QString::number(ui->cboCategory->itemData(index).toInt()));
}

void HostWindow::RunExport()
{
    try {
        // Failures from creating the component or from its wizard are both reported through
        // host::ReportError.
        host::CreateObject<entry::Component>(host::ProgIdComponent)->PAExport();
    } catch (const host::Error &error) {
        host::ReportError(error);
    }
}

void HostWindow::RunImport()
{
    try {
        host::CreateObject<entry::Component>(host::ProgIdComponent)->PAImport();
    } catch (const host::Error &error) {
        host::ReportError(error);
    }
}

void HostWindow::ShowHistory()
{
    if (!m_login)
        return;
    std::vector<history::Entry> entries;
    try {
        const host::WaitCursor wait;
        const std::shared_ptr<account::AccountDatabase> account = account::OpenHistory(m_login->account);
        // An account without history opens the dialog with an empty list.
        if (account::HasHistory(*account))
            entries = account::HistoryEntries(*account);
    } catch (const host::Error &error) {
        host::ShowMessage(error.description());
        return;
    }
    HistoryDialog dialog(this, std::move(entries));
    dialog.exec();
}

int RunHostWindow(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("paview"));
    QGuiApplication::setDesktopFileName(QStringLiteral("paview"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/paview/images/paview.png")));
    // Registered before the window can create the component for export or import.
    entry::RegisterComponent();

    HostWindow window;
    window.show();
    const QString account = qEnvironmentVariable("PAVIEW_ACCOUNT");
    // Tried after the window is shown; the result is ignored, and a failed login leaves the window
    // without one.
    if (!account.isEmpty())
        window.LogIn(account);
    return application.exec();
}

} // namespace app
