#include "app/HostWindow.h"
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
const QString AccountFilter = QStringLiteral("Account (*.db)");

bool IsServerAccount(const QString &account)
{
    return account.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive);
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
    ui->cboEdition->addItem(QString(), QString());
    ui->cboEdition->setCurrentIndex(1);
    ui->txtUser->setText(qEnvironmentVariable("USER"));
    host::UseQtTranslations(LanguageCode());
    Retranslate();

    connect(ui->btBrowseAccount, &QPushButton::clicked, this, &HostWindow::BrowseAccount);
    connect(ui->btCreateDemo, &QPushButton::clicked, this, &HostWindow::CreateDemoAccount);
    connect(ui->btLogin, &QPushButton::clicked, this, &HostWindow::LogInFromWindow);
    // Enter in the account or user box logs in, as the login button does.
    connect(ui->txtAccount, &QLineEdit::returnPressed, this, &HostWindow::LogInFromWindow);
    connect(ui->txtUser, &QLineEdit::returnPressed, this, &HostWindow::LogInFromWindow);
    connect(ui->spnCategory, &QSpinBox::valueChanged, this, &HostWindow::WriteCategory);
    connect(ui->btExport, &QPushButton::clicked, this, &HostWindow::RunExport);
    connect(ui->btImport, &QPushButton::clicked, this, &HostWindow::RunImport);
}

HostWindow::~HostWindow() = default;

void HostWindow::Retranslate()
{
    // The design literals first, then the form loader puts them into the
    // language of the login.
    ui->retranslateUi(this);
    host::LoadFormTexts(this, nullptr);
    ui->cboEdition->setItemText(2, host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "无")));
    if (m_loggedIn) {
        // The account of the login, not what the box holds by now.
        ui->lblStatus->setText(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "已登录：")) +
                               host::AccountDisplayName(m_account) + QStringLiteral(" (") + m_account + u')');
        setWindowTitle(windowTitle() + QStringLiteral(" - ") + host::AccountDisplayName(m_account));
    }
}

QString HostWindow::LanguageCode() const
{
    return ui->cboLanguage->currentData().toString();
}

void HostWindow::BrowseAccount()
{
    const QString chosen = QFileDialog::getOpenFileName(
        this, host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "选择账套文件")), ui->txtAccount->text(), AccountFilter);
    if (!chosen.isEmpty())
        ui->txtAccount->setText(QDir::toNativeSeparators(chosen));
}

void HostWindow::CreateDemoAccount()
{
    // An existing file is never replaced: the account store refuses it with its own message.
    const QString path =
        QFileDialog::getSaveFileName(this, host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "创建演示账套")),
                                     DemoAccountPath(), AccountFilter, nullptr, QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty())
        return;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString failure;
    {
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
    LogIn(ui->txtAccount->text().trimmed());
}

bool HostWindow::LogIn(const QString &accountFile)
{
    const QString account = IsServerAccount(accountFile)
                                ? accountFile
                                : QDir::toNativeSeparators(QFileInfo(accountFile).absoluteFilePath());
    if (accountFile.isEmpty() || (!IsServerAccount(account) && !host::FileExists(account))) {
        host::ShowMessage(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "账套文件不存在，请重新选择。")));
        return false;
    }
    const QString user = ui->txtUser->text().trimmed();
    // The property string separates its entries with ";".
    if (!FitsPropsString(account) || !FitsPropsString(user)) {
        host::ShowMessage(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "账套文件名和用户名中不能含有分号。")));
        return false;
    }
    const QString props = PropsStringOf({.language = LanguageCode(),
                                         .edition = ui->cboEdition->currentData().toString(),
                                         .account = account,
                                         .userName = user});
    suite::SetSharedProperty(host::CurrentProcessId(), QStringLiteral("PropsString"), props);
    m_loggedIn = true;
    m_account = account;
    ui->txtAccount->setText(account);
    host::UseQtTranslations(LanguageCode());
    Retranslate();

    // The payroll category stands under the settings key of the edition.
    qint32 category = 0;
    try {
        category = wizard::CategoryFromSetting(host::ReadSetting(QStringLiteral("ClsID")));
    } catch (const host::Error &) {
        category = 0;
    }
    {
        const QSignalBlocker quiet(ui->spnCategory);
        ui->spnCategory->setValue(qMax(0, category));
    }
    ui->grpPayroll->setEnabled(true);
    return true;
}

void HostWindow::WriteCategory(int category)
{
    if (m_loggedIn)
        host::WriteSetting(QStringLiteral("ClsID"), QString::number(category));
}

void HostWindow::RunExport()
{
    try {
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

int RunHostWindow(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("paview"));
    QGuiApplication::setDesktopFileName(QStringLiteral("paview"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/paview/images/paview.png")));
    entry::RegisterComponent();

    HostWindow window;
    window.show();
    const QString account = qEnvironmentVariable("PAVIEW_ACCOUNT");
    if (!account.isEmpty())
        window.LogIn(account);
    return application.exec();
}

} // namespace app
