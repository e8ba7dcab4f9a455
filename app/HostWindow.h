#pragma once
#include <QWidget>
#include <memory>

namespace Ui {
class HostWindow;
}

namespace app {

// The payroll host: the user logs into an account (language, product edition,
// user name), works in a payroll category, and opens the export or import
// wizard of the component "Druvel.PAview".
class HostWindow : public QWidget {
    Q_OBJECT

public:
    explicit HostWindow(QWidget *parent = nullptr);
    ~HostWindow() override;

    // Logs into the account file with the language, edition and user chosen in
    // the window; false (after telling the user why) when it cannot.
    bool LogIn(const QString &accountFile);

private:
    void BrowseAccount();
    void CreateDemoAccount();
    void LogInFromWindow();
    void WriteCategory(int category);
    void RunExport();
    void RunImport();
    void Retranslate();
    QString LanguageCode() const;

    std::unique_ptr<Ui::HostWindow> ui;
    bool m_loggedIn = false;
    QString m_account; // the account of the login, whatever the box shows since
};

// Runs the payroll host window and returns the application's exit code. With
// $PAVIEW_ACCOUNT set it logs into that account at once.
int RunHostWindow(int argc, char *argv[]);

// Where the demo account lives: paview/demo.db under the user's data folder.
QString DemoAccountPath();

} // namespace app
