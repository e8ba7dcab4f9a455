// The payroll host window, driven offscreen with the suite's own objects: the
// login and what it refuses, the language, the payroll category and the demo
// account's dialog.
#include "../account/SuiteFixtures.h"

#include "account/AccountLocation.h"
#include "app/HistoryDialog.h"
#include "app/HostWindow.h"
#include "export/ExportBaseData.h"
#include "import/ImportBaseData.h"
#include "wizard/FileChoice.h"
#include "wizard/RunParams.h"
#include "exchangedb/ExchangeDb.h"
#include "host/Files.h"
#include "host/Localize.h"
#include "host/LoginProperties.h"
#include "host/Settings.h"
#include "suite/SharedPropsManager.h"
#include "suite/SuiteRegistration.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Closes the next modal dialog of the kind once it shows, after seen has looked at it.
template <class Dialog>
void OnNextDialog(std::function<void(Dialog *)> seen)
{
    // The same retry as in the other tests: the lambda queues itself again until a Dialog is the
    // active modal widget. After seen has read it, reject closes the dialog so the call that
    // opened it can return.
    QTimer::singleShot(0, qApp, [seen] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            OnNextDialog<Dialog>(seen);
            return;
        }
        seen(dialog);
        dialog->reject();
    });
}

template <class Control>
Control *Child(const QWidget &window, const char *name)
{
    // A wrong control name stops the whole run through qFatal, before a null pointer could be
    // dereferenced.
    auto *control = window.findChild<Control *>(QLatin1String(name));
    if (!control)
        qFatal("no control %s", name);
    return control;
}

void ChooseLanguage(app::HostWindow &window, const QString &code)
{
    auto *languages = Child<QComboBox>(window, "cboLanguage");
    // The combo's items carry language codes as item data, so findData picks the entry by code and
    // not by its shown text.
    languages->setCurrentIndex(languages->findData(code));
}

} // namespace

class tst_HostWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void loginRefusesWhatIsNoAccount_data();
    void loginRefusesWhatIsNoAccount();
    void languageAppliesAtOnce();
    void categoryChoiceWritesTheSetting();
    void serverPasswordIsNeverShown();
    void demoDialogOpensInTheDataFolder();
    void historyShowsTheAccountsRuns();

private:
    // Holds the data folder, the demo account and each test's files; it is removed together with
    // the test object.
    QTemporaryDir m_dir;
    QString m_demo; // a small demo account file
};

void tst_HostWindow::initTestCase()
{
    host::SetComponentFolder(QStringLiteral(PAVIEW_COMPONENT_DIR));
    // XDG_DATA_HOME points into m_dir, so the data folder that the demo dialog opens lies inside
    // the temporary directory. demoDialogOpensInTheDataFolder checks that path.
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("data"))));
    suite::RegisterSuiteObjects();
    m_demo = m_dir.filePath(QStringLiteral("demo.db"));
    // Built once and reused by the login, language and category tests.
    account::CreateAccount(m_demo, account::DemoSize{20, 4, 2, 0});
}

void tst_HostWindow::init()
{
    // Shared properties are kept per process. Clearing them keeps an AcctDB or Language set by one
    // test out of the next, which loginRefusesWhatIsNoAccount relies on when it expects AcctDB to
    // be empty.
    suite::ClearSharedProperties(host::CurrentProcessId());
    // Resetting the localize state returns to the default language, which languageAppliesAtOnce
    // expects to see as the login button's Chinese caption.
    host::ResetLocalizeState();
}

void tst_HostWindow::cleanup()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void tst_HostWindow::cleanupTestCase()
{
    // Drops the accounts that the server test made on the database server.
    fixture::DropServerAccounts();
}

// An exchange file, another program's database or any other file is refused
// at the login, in the language chosen in the window, naming the file.
void tst_HostWindow::loginRefusesWhatIsNoAccount_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("says");
    QTest::addColumn<QString>("title");
    QTest::newRow("an exchange file, in English") << "EN"
                                                  << "exchange"
                                                  << "is not a payroll account"
                                                  << "Velmora Notice";
    QTest::newRow("another program's database, in Traditional Chinese") << "CHT"
                                                                        << "sqlite"
                                                                        << "不是工資帳套"
                                                                        << "Velmora提示";
    QTest::newRow("a text file") << "CHS"
                                 << "text"
                                 << "不是工资账套"
                                 << "Velmora提示";
}

void tst_HostWindow::loginRefusesWhatIsNoAccount()
{
    QFETCH(QString, language);
    QFETCH(QString, kind);
    QFETCH(QString, says);
    QFETCH(QString, title);
    // Each kind gets its own file, e.g. exchange.db. Removing it first keeps a file from an
    // earlier run from changing what is tested.
    const QString file = m_dir.filePath(kind + QStringLiteral(".db"));
    QFile::remove(file);
    if (kind == QLatin1String("exchange")) {
        // A copy of the exchange template: a database, but not an account.
        QVERIFY(QFile::copy(exchangedb::TemplatePath(), file));
    } else if (kind == QLatin1String("sqlite")) {
        // A named connection keeps this setup apart from any default connection. The handle is
        // closed and released before removeDatabase, since Qt warns when a connection is removed
        // while still in use.
        auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        db.setDatabaseName(file);
        QVERIFY(db.open());
        QVERIFY(QSqlQuery(db).exec(QStringLiteral("CREATE TABLE notes (body TEXT)")));
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
    } else {
        QFile text(file);
        QVERIFY(text.open(QIODevice::WriteOnly));
        // 200 bytes of plain text, no database at all.
        text.write(QByteArray(200, 'x'));
    }
    // A snapshot of the file's bytes, compared after the refused login to show the file was left
    // unchanged.
    const QByteArray before = [&file] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    app::HostWindow window;
    window.show();
    ChooseLanguage(window, language);
    QString shownTitle, shownText;
    // Queued before LogIn because LogIn shows the message box modally and returns only once the
    // box closes.
    OnNextDialog<QMessageBox>([&](QMessageBox *box) {
        shownTitle = box->windowTitle();
        shownText = box->text();
    });
    QVERIFY(!window.LogIn(file));

    QVERIFY2(shownText.contains(says), qPrintable(shownText));
    QVERIFY2(shownText.contains(file), qPrintable(shownText));
    QCOMPARE(shownTitle, title);
    // A refused login leaves the payroll group disabled, sets no AcctDB, keeps the file's bytes
    // and leaves no -wal file beside it.
    QVERIFY(!Child<QGroupBox>(window, "grpPayroll")->isEnabled());
    QCOMPARE(host::GetPropsValue(QStringLiteral("AcctDB")), QString());
    QFile after(file);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), before);
    QVERIFY(!QFile::exists(file + QStringLiteral("-wal")));
}

// The window, its messages and the wizards take the language as soon as it is
// chosen, before and after a login.
void tst_HostWindow::languageAppliesAtOnce()
{
    app::HostWindow window;
    window.show();
    auto *login = Child<QPushButton>(window, "btLogin");
    // Before any choice is made, the window shows the default Chinese caption.
    QCOMPARE(login->text(), QStringLiteral("登录"));
    ChooseLanguage(window, QStringLiteral("EN"));
    QCOMPARE(login->text(), QStringLiteral("Log In"));
    // LocalizeText maps a catalog string into the language just chosen, without any login.
    QCOMPARE(host::LocalizeText(QStringLiteral("账套文件不存在，请重新选择。")),
             QStringLiteral("The account file does not exist. Please choose again."));

    QVERIFY(window.LogIn(m_demo));
    ChooseLanguage(window, QStringLiteral("CHT"));
    // Switching after the login keeps the session's AcctDB, stored with native separators, and
    // relabels the status line and category 0 in the new language.
    QCOMPARE(host::GetPropsValue(QStringLiteral("Language")), QStringLiteral("CHT"));
    QCOMPARE(host::GetPropsValue(QStringLiteral("AcctDB")), QDir::toNativeSeparators(m_demo));
    QVERIFY2(Child<QLabel>(window, "lblStatus")->text().startsWith(QStringLiteral("已登入")),
             qPrintable(Child<QLabel>(window, "lblStatus")->text()));
    QCOMPARE(Child<QComboBox>(window, "cboCategory")->itemText(0), QStringLiteral("0 - 全部類別（未選擇工資類別）"));
}

// The category box offers category 0 and the account's own categories, shows
// the setting the wizards read, and writes the one chosen into it.
void tst_HostWindow::categoryChoiceWritesTheSetting()
{
    app::HostWindow window;
    window.show();
    ChooseLanguage(window, QStringLiteral("EN"));
    QVERIFY(window.LogIn(m_demo));
    host::WriteSetting(QStringLiteral("ClsID"), QStringLiteral("2"));
    QVERIFY(window.LogIn(m_demo)); // the setting is read at the login
    auto *categories = Child<QComboBox>(window, "cboCategory");
    QStringList items;
    for (int i = 0; i < categories->count(); ++i)
        items << categories->itemText(i);
    // Category 0 follows the chosen language, while the account's own category names are shown as
    // the account stores them.
    QCOMPARE(items, (QStringList{QStringLiteral("0 - All categories (no payroll category chosen)"),
                                 QStringLiteral("1 - 正式人员"), QStringLiteral("2 - 临时人员")}));
    QCOMPARE(categories->currentData().toInt(), 2);

    for (const int chosen : {1, 0}) {
        categories->setCurrentIndex(categories->findData(chosen));
        // setCurrentIndex does not emit activated, which Qt sends only on a user's choice. The
        // test therefore emits it to reach the window's handler that writes ClsID.
        Q_EMIT categories->activated(categories->currentIndex());
        QCOMPARE(host::ReadSetting(QStringLiteral("ClsID")), QString::number(chosen));
    }

    // A setting that names no category of the account is shown, not changed.
    host::WriteSetting(QStringLiteral("ClsID"), QStringLiteral("7"));
    QVERIFY(window.LogIn(m_demo));
    // Four entries: category 0, the account's two categories and one entry for the unknown 7.
    QCOMPARE(categories->count(), 4);
    QCOMPARE(categories->currentData().toInt(), 7);
    QVERIFY(categories->currentText().startsWith(QStringLiteral("7 - ")));
    QCOMPARE(host::ReadSetting(QStringLiteral("ClsID")), QStringLiteral("7"));
}

// A password in a server account's location serves the session and is shown
// nowhere: not in the status line, the title or the account box.
void tst_HostWindow::serverPasswordIsNeverShown()
{
    if (!fixture::OnServer())
        QSKIP("needs PAVIEW_TEST_PG_URI");
    const QString plain = fixture::NewAccount(QDir(m_dir.path()), QStringLiteral("host"));
    const auto server = account::ParseServerLocation(plain);
    QVERIFY(server && server->password.isEmpty());
    QString withPassword = plain;
    // The password goes before the '@' of the server location, giving the user:password@host form.
    withPassword.insert(plain.indexOf(u'@'), QStringLiteral(":s3cret-pw"));

    app::HostWindow window;
    window.show();
    QVERIFY(window.LogIn(withPassword));
    auto *box = Child<QLineEdit>(window, "txtAccount");
    const QString status = Child<QLabel>(window, "lblStatus")->text();
    for (const QString &shown : {status, window.windowTitle(), box->text()})
        QVERIFY2(!shown.contains(QStringLiteral("s3cret")), qPrintable(shown));
    // AccountLocationShown gives the location without the password; the status line and the
    // account box show exactly that.
    QVERIFY2(status.contains(host::AccountLocationShown(withPassword)), qPrintable(status));
    QCOMPARE(box->text(), host::AccountLocationShown(withPassword));
    // The session keeps it, also after logging in again from the box.
    QCOMPARE(host::GetPropsValue(QStringLiteral("AcctDB")), withPassword);
    QTest::mouseClick(Child<QPushButton>(window, "btLogin"), Qt::LeftButton);
    QCOMPARE(host::GetPropsValue(QStringLiteral("AcctDB")), withPassword);
    // The box must still lack the password after the second login.
    QVERIFY(!box->text().contains(QStringLiteral("s3cret")));
}

// The demo account's dialog opens in the folder the demo account belongs in,
// made when it is missing, with its filter in the window's language.
void tst_HostWindow::demoDialogOpensInTheDataFolder()
{
    const QString folder = m_dir.filePath(QStringLiteral("data/paview"));
    // The folder does not exist yet; clicking the button must create it before the dialog opens
    // there.
    QVERIFY(!QFileInfo::exists(folder));
    app::HostWindow window;
    window.show();
    ChooseLanguage(window, QStringLiteral("EN"));
    QString opened;
    QStringList filters;
    OnNextDialog<QFileDialog>([&](QFileDialog *dialog) {
        opened = dialog->directory().absolutePath();
        filters = dialog->nameFilters();
    });
    QTest::mouseClick(Child<QPushButton>(window, "btCreateDemo"), Qt::LeftButton);
    QCOMPARE(opened, folder);
    QVERIFY(QFileInfo(folder).isDir());
    QCOMPARE(filters, QStringList{QStringLiteral("Account files (*.db)")});
    // DemoAccountPath names demo.db inside that same folder.
    QCOMPARE(app::DemoAccountPath(), folder + QStringLiteral("/demo.db"));
}

// The history of the account logged into, in the login language: its runs
// newest first, the records refused by the one selected, saved as CSV.
void tst_HostWindow::historyShowsTheAccountsRuns()
{
    const QString account = m_dir.filePath(QStringLiteral("history.db"));
    // A fresh account, so its history holds only the two runs made below.
    account::CreateAccount(account, account::DemoSize{20, 4, 2, 0});
    app::HostWindow window;
    window.show();
    ChooseLanguage(window, QStringLiteral("EN"));
    QVERIFY(window.LogIn(account));

    wizard::RunChoices choices;
    choices.sourceFile = exchangedb::TemplatePath();
    choices.objectFile = m_dir.filePath(QStringLiteral("history.mdb"));
    // The export from the exchange template into history.mdb uses all kinds and no edit lock.
    choices.kinds.fill(true);
    choices.lockEdit = false;
    host::Dictionary exportParams = wizard::BuildRunParams(choices);
    QCOMPARE(exportengine::RunExport(exportParams, {}).outcome, host::RunOutcome::Completed);
    // The same choices, with the source file cleared and lockEdit unset, give the import's
    // parameters; objectFile still names history.mdb.
    choices.sourceFile.clear();
    choices.lockEdit.reset();
    host::Dictionary importParams = wizard::BuildRunParams(choices);
    const host::RunResult imported = importengine::RunImport(importParams, {});
    // The import must refuse some records, so the history dialog has refused records to list.
    QVERIFY(!imported.report.empty());

    const QString csv = m_dir.filePath(QStringLiteral("history.csv"));
    // The chooser answers the save dialog with csv. The scope guard restores the real dialog even
    // when a check returns early.
    wizard::SetFileChooser([&csv](QWidget *, const wizard::FileChoiceRequest &) { return csv; });
    const auto restoreChooser = qScopeGuard([] { wizard::SetFileChooser({}); });
    QStringList runs;
    int records = -1;
    QString firstReason;
    OnNextDialog<app::HistoryDialog>([&](app::HistoryDialog *dialog) {
        auto *table = Child<QTableWidget>(*dialog, "tblHistory");
        for (int row = 0; row < table->rowCount(); ++row)
            runs << table->item(row, 2)->text() + u'|' + table->item(row, 4)->text();
        // Selecting row 0, the newest run, fills tblRecords with that run's refused records.
        table->setCurrentCell(0, 0);
        auto *refused = Child<QTableWidget>(*dialog, "tblRecords");
        records = refused->rowCount();
        firstReason = refused->rowCount() > 0 ? refused->item(0, 3)->text() : QString();
        QTest::mouseClick(Child<QPushButton>(*dialog, "btSaveHistory"), Qt::LeftButton);
    });
    QTest::mouseClick(Child<QPushButton>(window, "btHistory"), Qt::LeftButton);

    // Newest first: the import ran after the export.
    QCOMPARE(runs, (QStringList{QStringLiteral("Import|Completed with refusals"), QStringLiteral("Export|Completed")}));
    QCOMPARE(records, int(imported.report.size()));
    QCOMPARE(firstReason, imported.report.front().reason);
    QFile saved(csv);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray text = saved.readAll();
    // The CSV begins with the UTF-8 byte order mark, followed by its English header starting with
    // No.,Started (UTC).
    QVERIFY2(text.startsWith("\xEF\xBB\xBFNo.,Started (UTC)"), text.left(60).constData());
    QVERIFY(text.contains(QFile::encodeName(choices.objectFile)));
}

QTEST_MAIN(tst_HostWindow)
#include "tst_HostWindow.moc"
