#pragma once
#include "app/LoginProps.h"
#include "account/AccountLogin.h"

#include <QWidget>
#include <memory>
#include <optional>

namespace Ui {
class HostWindow;
}

namespace app {

// The payroll host: the user logs into an account (language, product edition,
// user name), chooses one of the account's payroll categories, and opens the
// export or import wizard of the component "Druvel.PAview".
class HostWindow : public QWidget {
    Q_OBJECT

public:
    explicit HostWindow(QWidget *parent = nullptr);
    ~HostWindow() override;

    // Logs into the account with the language, edition and user chosen in the
    // window; false (after telling the user why, in the chosen language) when
    // the location names no payroll account or cannot be read.
    bool LogIn(const QString &accountLocation);

private:
    void BrowseAccount();
    void CreateDemoAccount();
    void LogInFromWindow();
    // The language chosen in the window applies at once: to the window, its
    // messages and dialogs, and the wizards opened from now on.
    void ApplyLanguage();
    // Puts the login property string for the window's state: the login with
    // the chosen language, or the chosen language alone before a login.
    void PublishLogin();
    void ShowCategories();
    void WriteCategory(int index);
    void RunExport();
    void RunImport();
    // Shows the history of the account logged into.
    void ShowHistory();
    void Retranslate();
    QString LanguageCode() const;

    std::unique_ptr<Ui::HostWindow> ui;
    // The login, its account location with a server's password included: kept
    // for the session's property string, never shown.
    std::optional<Login> m_login;
    QList<account::PayrollCategory> m_categories; // those of the account logged into
};

// Runs the payroll host window and returns the application's exit code. With
// $PAVIEW_ACCOUNT set it logs into that account at once.
int RunHostWindow(int argc, char *argv[]);

// Where the demo account lives: paview/demo.db under the user's data folder.
QString DemoAccountPath();

} // namespace app
