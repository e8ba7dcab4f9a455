// The export and import wizards driven through their real dialogs, offscreen,
// with the suite objects faked and the real engines behind them.
#include "SuiteFakes.h"

#include "exchangedb/ExchangeDb.h"
#include "exchangedb/ExchangeImage.h"
#include "exchangedb/ExchangeProvider.h"
#include "exchangedb/SealedFile.h"
#include "export/ExportBaseData.h"
#include "host/Error.h"
#include "host/Files.h"
#include "host/Progress.h"
#include "host/RunContext.h"
#include "host/RecordSet.h"
#include "host/Settings.h"
#include "import/ImportBaseData.h"
#include "wizard/FileChoice.h"
#include "sqlite/Database.h"
#include "wizard/PassphraseDialog.h"
#include "wizard/ReportDialog.h"
#include "wizard/RunDisplay.h"
#include "wizard/WizardButtons.h"
#include "wizard/frmExpWizard.h"
#include "wizard/frmImpWizard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlDatabase>
#include <QStandardPaths>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QComboBox>
#include <QTest>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

using wizard::FileChoiceRequest;
using wizard::StepWizard;

namespace {

// Stored in the data columns as int through static_cast and cast back in each test.
enum class Direction { Export, Import };

// How a run of finishHeadingFollowsTheOutcome is made to fail: not at all; the
// data service cannot be reached; the account's commit raises an error whose
// text is the import's completion line, so that the log ends like a completed one.
enum class Failure { None, NoService, CommitTellingCompletion };

// The eight kind boxes of the data step, listed in the same order as the kind keys Dep, Emp, Bank,
// PaItem, Formula, Zero, Tax, Ref in runParamsKeys.
const QStringList KindBoxes = {QStringLiteral("chkDep"),  QStringLiteral("chkEmp"),     QStringLiteral("chkBank"),
                               QStringLiteral("chkItem"), QStringLiteral("chkFormula"), QStringLiteral("chkZero"),
                               QStringLiteral("chkTax"),  QStringLiteral("chkRef")};

// The names of the controls that differ between the two forms.
struct FormNames {
    // In order: the start button, the log box, the print button, the browse button, the start and
    // stop captions, and four message texts; only empWithoutDep takes an argument, the
    // organisation word, as %1.
    QString run, log, print, browse, start, stop, noKind, blankFile, empWithoutDep, empWithoutBank;
};

FormNames NamesOf(Direction direction)
{
    // Export and import differ only in control names and in the verb inside the texts; the
    // question texts match the fakes' questions exactly.
    if (direction == Direction::Export)
        return {QStringLiteral("cmdExp"),
                QStringLiteral("txtExpInfo"),
                QStringLiteral("btPrintExpInfo"),
                QStringLiteral("cmdBrowse"),
                QStringLiteral("开始引出"),
                QStringLiteral("停止引出"),
                QStringLiteral("至少要选择一个引出基础数据选项，请重新选择。"),
                QStringLiteral("引出数据库不存在，请重新选择。"),
                QStringLiteral("引出职员时，建议同时引出%1, 需要重新选择吗？"),
                QStringLiteral("引出职员时，建议同时引出银行, 需要重新选择吗？")};
    return {QStringLiteral("cmdImp"),
            QStringLiteral("txtImpInfo"),
            QStringLiteral("btPrintImpInfo"),
            QStringLiteral("btBrowse"),
            QStringLiteral("开始引入"),
            QStringLiteral("停止引入"),
            QStringLiteral("至少要选择一个引入基础数据选项，请重新选择。"),
            QStringLiteral("引入数据库不存在，请重新选择。"),
            QStringLiteral("引入职员时，建议同时引入%1, 需要重新选择吗？"),
            QStringLiteral("引入职员时，建议同时引入银行, 需要重新选择吗？")};
}

// Looks a control up by object name under the form and its children.
template <class Control>
Control *Child(const QWidget *form, const QString &name)
{
    auto *control = form->findChild<Control *>(name);
    // qFatal ends the whole test process, so a renamed control stops the run at once instead of
    // being used as a null pointer.
    if (!control)
        qFatal("no control %s", qPrintable(name));
    return control;
}

// Answers the passphrase dialogs that open while it lives, in turn, typing as
// a user would, and notes what each dialog showed.
class PassphraseTyping : public QObject {
public:
    struct Answer {
        QString first;
        QString second; // the entry again, where the dialog asks for it
        bool accept = true;
    };

    // The answers are consumed in order, one per dialog.
    explicit PassphraseTyping(QList<Answer> answers) : m_answers(std::move(answers))
    {
        connect(&m_timer, &QTimer::timeout, this, &PassphraseTyping::AnswerOpenDialog);
        // A dialog runs its own modal event loop, so the wizard's call does not return while it is
        // open; polling every 10 ms from inside that loop is how the open dialog gets found.
        m_timer.start(10);
    }

    // Two entries per dialog, read before typing and after, so entries 0 and 1 belong to the first
    // dialog and 2 and 3 to the second.
    QStringList problems;  // the dialog's line of what is wrong, when it opened and when it was answered
    // One entry per answered dialog, recorded before the button is clicked.
    QList<bool> okEnabled; // whether OK could be clicked once the entries were typed

private:
    void AnswerOpenDialog()
    {
        auto *dialog = qobject_cast<wizard::PassphraseDialog *>(QApplication::activeModalWidget());
        // The dynamic "answered" property keeps a dialog from being answered twice if the timer
        // fires again before it closes; once the answers run out, further dialogs stay open.
        if (!dialog || dialog->property("answered").toBool() || m_answers.isEmpty())
            return;
        dialog->setProperty("answered", true);
        const Answer answer = m_answers.takeFirst();
        auto *problem = Child<QLabel>(dialog, QStringLiteral("lblProblem"));
        problems << problem->text();
        QTest::keyClicks(Child<QLineEdit>(dialog, QStringLiteral("txtPassphrase")), answer.first);
        // The confirmation box is typed into only when visible, which is for a new sealed file and
        // not when opening one.
        if (auto *again = Child<QLineEdit>(dialog, QStringLiteral("txtConfirm")); again->isVisible())
            QTest::keyClicks(again, answer.second);
        problems << problem->text();
        auto *buttons = Child<QDialogButtonBox>(dialog, QStringLiteral("buttons"));
        okEnabled << buttons->button(QDialogButtonBox::Ok)->isEnabled();
        // With accept false the dialog is cancelled, whatever was typed.
        QTest::mouseClick(buttons->button(answer.accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel),
                          Qt::LeftButton);
    }

    QList<Answer> m_answers;
    QTimer m_timer;
};

// The log as the finish page shows it: one line per log line.
QString AsShown(const QString &log)
{
    // The finish page's plain text has lone newlines, so "a\r\nb" in the run log appears as "a\nb"
    // there.
    return QString(log).replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

} // namespace

// init and cleanup run around every test function; the data functions feed the rows of the slot of
// the same name.
class tst_Wizards : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void rangeCondition_data();
    void rangeCondition();
    void runParamsKeys_data();
    void runParamsKeys();
    void categoryFromSetting_data();
    void categoryFromSetting();

    void stepButtons_data();
    void stepButtons();
    void saveDialogRequest();
    void exportTargetSuffix_data();
    void exportTargetSuffix();
    void importFileChoice();
    void confirmationsWhenOnlyEmployees_data();
    void confirmationsWhenOnlyEmployees();
    void startRefused_data();
    void startRefused();
    void exportRefusesLiveFiles_data();
    void exportRefusesLiveFiles();
    void exportAsksBeforeReplacing_data();
    void exportAsksBeforeReplacing();
    void saveDialogLeavesReplacingToTheWizard();
    void finishHeadingFollowsTheOutcome_data();
    void finishHeadingFollowsTheOutcome();
    void incompleteFileAsksFirst_data();
    void incompleteFileAsksFirst();
    void runStoppedFromItsButton_data();
    void runStoppedFromItsButton();
    void closeRefusedDuringRun();
    void finishPageShowsLog_data();
    void finishPageShowsLog();
    void organisationWording_data();
    void organisationWording();
    void helpKey_data();
    void helpKey();
    void progressDisplay();
    void buttonsFollowStepFileAndRun_data();
    void buttonsFollowStepFileAndRun();
    void startButtonFromTheKeyboard_data();
    void startButtonFromTheKeyboard();
    void categoryFromTheSettings();
    void loadErrorLeavesTheConstructor();
    void sealedExportAsksPassphraseTwice_data();
    void reportOfRefusedRecords_data();
    void reportOfRefusedRecords();
    void reportSummaryNamesEachOutcome_data();
    void reportSummaryNamesEachOutcome();
    void sealedExportAsksPassphraseTwice();
    void sealedImportAsksPassphrase();
    void jetFileImported();
    void passphraseStrengthShown_data();
    void passphraseStrengthShown();

private:
    // Shows the form without waiting for it to be exposed.
    std::unique_ptr<StepWizard> OpenWizard(Direction direction);
    // Plays a string of one-letter actions; the letters are explained above its definition.
    void Act(StepWizard *form, Direction direction, const QString &actions);
    void GoToStep2(StepWizard *form, Direction direction);
    void UntickAllBut(StepWizard *form, const QStringList &ticked);
    QString GoodImportFile();
    // Starts an export of a long list; duringRun sees the wizard while it runs.
    std::unique_ptr<StepWizard> RunLargeExport(const std::function<void(StepWizard *, QPushButton *)> &duringRun);
    QString TemplatePath() const { return exchangedb::TemplatePath(); }

    // Built fresh in init and destroyed in cleanup, after every wizard is gone.
    std::unique_ptr<fakes::SuiteFakes> m_fakes;
    // A new temporary folder per test; files such as out.mdb and good.mdb live in it.
    std::unique_ptr<QTemporaryDir> m_dir;
    // If the queue is empty, the chooser also returns an empty string, as for a cancelled dialog.
    QStringList m_fileAnswers; // what the file dialog answers, in turn ("" = cancelled)
    // Every request the wizard makes is kept, so tests can check mode, title, filter and start
    // folder.
    QList<FileChoiceRequest> m_fileRequests;
};

void tst_Wizards::initTestCase()
{
    host::SetComponentFolder(QStringLiteral(PAVIEW_COMPONENT_DIR));
    // Without the template no test here can run, so the whole case fails up front, naming the
    // path.
    QVERIFY2(host::FileExists(TemplatePath()), qPrintable(TemplatePath()));
}

void tst_Wizards::init()
{
    // Each test gets fresh fakes, a fresh folder and empty file queues.
    m_fakes = std::make_unique<fakes::SuiteFakes>();
    m_dir = std::make_unique<QTemporaryDir>();
    m_fileAnswers.clear();
    m_fileRequests.clear();
    // The chooser records each request and answers from the queue front.
    wizard::SetFileChooser([this](QWidget *, const FileChoiceRequest &request) {
        m_fileRequests.append(request);
        return m_fileAnswers.isEmpty() ? QString() : m_fileAnswers.takeFirst();
    });
}

void tst_Wizards::cleanup()
{
    wizard::SetFileChooser({});
    // Restores the component folder, because startRefused points it at a folder that does not
    // exist.
    host::SetComponentFolder(QStringLiteral(PAVIEW_COMPONENT_DIR));
    // Widgets scheduled with deleteLater are deleted first, so that any top-level window still
    // left over fails the test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
    // The fakes go only after every window is closed, because the wizards call them while they
    // live.
    m_fakes.reset();
    m_dir.reset();
}

std::unique_ptr<StepWizard> tst_Wizards::OpenWizard(Direction direction)
{
    std::unique_ptr<StepWizard> form;
    if (direction == Direction::Export)
        form = std::make_unique<wizard::frmExpWizard>();
    else
        form = std::make_unique<wizard::frmImpWizard>();
    // The form is shown but not waited for; the clicks below work on it without exposure.
    form->show();
    return form;
}

QString tst_Wizards::GoodImportFile()
{
    const QString path = m_dir->filePath(QStringLiteral("good.mdb"));
    // Copied only once per folder, so later calls return the same file, and changes a test makes
    // to it, such as user_version or added rows, stay.
    if (!QFile::exists(path))
        QFile::copy(TemplatePath(), path);
    // The copy is made owner read-write, so a read-only template still yields a file the tests can
    // write.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

// N: click btNext; B: click btPrev; F: choose a usable file; X: cancel the file
// dialog; Z: choose a file that is no exchange database.
void tst_Wizards::Act(StepWizard *form, Direction direction, const QString &actions)
{
    const FormNames names = NamesOf(direction);
    for (QChar action : actions) {
        switch (action.unicode()) {
        case 'N': QTest::mouseClick(Child<QPushButton>(form, QStringLiteral("btNext")), Qt::LeftButton); break;
        case 'B': QTest::mouseClick(Child<QPushButton>(form, QStringLiteral("btPrev")), Qt::LeftButton); break;
        case 'F':
            // For export, out.mdb does not exist yet, so choosing it asks nothing about replacing;
            // for import, the good copy of the template.
            m_fileAnswers.append(direction == Direction::Export ? m_dir->filePath(QStringLiteral("out.mdb"))
                                                                : GoodImportFile());
            QTest::mouseClick(Child<QToolButton>(form, names.browse), Qt::LeftButton);
            break;
        case 'X':
            m_fileAnswers.append(QString());
            QTest::mouseClick(Child<QToolButton>(form, names.browse), Qt::LeftButton);
            break;
        case 'Z': {
            // A text file with the .mdb suffix, which the import's structure check refuses.
            const QString bad = m_dir->filePath(QStringLiteral("notes.mdb"));
            QFile file(bad);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not an exchange database\n");
            file.close();
            m_fileAnswers.append(bad);
            QTest::mouseClick(Child<QToolButton>(form, names.browse), Qt::LeftButton);
            break;
        }
        // QFAIL and QVERIFY here return only from Act; the calling test goes on and fails on its
        // own checks.
        default: QFAIL("unknown action");
        }
    }
}

void tst_Wizards::GoToStep2(StepWizard *form, Direction direction)
{
    // Next to the file step, choose a usable file, Next to the data step.
    Act(form, direction, QStringLiteral("NFN"));
    QCOMPARE(form->CurrentStep(), 2);
}

void tst_Wizards::UntickAllBut(StepWizard *form, const QStringList &ticked)
{
    // Each box is ticked only if its name is in the list, so an empty list unticks all eight.
    for (const QString &box : KindBoxes)
        Child<QCheckBox>(form, box)->setChecked(ticked.contains(box));
}

// ---- run parameters -------------------------------------------------------

void tst_Wizards::rangeCondition_data()
{
    // Each row gives the from and to codes and the exact condition text expected.
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("condition");
    QTest::newRow("both blank") << ""
                                << ""
                                << "";
    // Codes of blanks only count as absent, so no condition is built.
    QTest::newRow("blanks only") << "   "
                                 << " "
                                 << "";
    QTest::newRow("from only") << "01"
                               << ""
                               << " a.FNumber>='01'";
    QTest::newRow("to only") << ""
                             << "09"
                             << " a.FNumber<='09'";
    // Each clause begins with a blank, so the joined condition has two blanks after AND.
    QTest::newRow("both") << "01"
                          << "09"
                          << " a.FNumber>='01' AND  a.FNumber<='09'";
    // Blanks around a code are kept, so only a code of blanks alone counts as absent.
    QTest::newRow("blanks around a code stay") << " 01 "
                                               << ""
                                               << " a.FNumber>=' 01 '";
    // Each single quote is doubled: O'Brien gives 'O''Brien', and each of the eight quotes in the
    // second code becomes two.
    QTest::newRow("quotes doubled") << "O'Brien"
                                    << "x'' OR ''1''=''1"
                                    << " a.FNumber>='O''Brien' AND  a.FNumber<='x'''' OR ''''1''''=''''1'";
}

void tst_Wizards::rangeCondition()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, condition);
    QCOMPARE(wizard::RangeCondition(from, to), condition);
}

void tst_Wizards::runParamsKeys_data()
{
    // The key list is compared in order, not only as a set.
    QTest::addColumn<bool>("exportRun");
    QTest::addColumn<QList<int>>("kinds");
    QTest::addColumn<QStringList>("keys");
    const QList<int> all = {0, 1, 2, 3, 4, 5, 6, 7};
    // The export adds SourceFile first and FIsEdit after the kinds; the import has neither.
    QTest::newRow("export, all kinds") << true << all
                                       << QStringList{"SourceFile", "ObjectFile", "Dep",       "DepName",   "Emp",
                                                      "Bank",       "PaItem",     "Formula",   "Zero",      "Tax",
                                                      "Ref",        "FIsEdit",    "DepFilter", "EmpFilter", "ClsID"};
    // Only ticked kinds get a key, while DepName, DepFilter, EmpFilter and ClsID are always there.
    QTest::newRow("export, employees only")
        << true << QList<int>{1}
        << QStringList{"SourceFile", "ObjectFile", "DepName", "Emp", "FIsEdit", "DepFilter", "EmpFilter", "ClsID"};
    QTest::newRow("import, all kinds") << false << all
                                       << QStringList{"ObjectFile", "Dep",       "DepName", "Emp", "Bank",
                                                      "PaItem",     "Formula",   "Zero",    "Tax", "Ref",
                                                      "DepFilter",  "EmpFilter", "ClsID"};
    // Indexes 6 and 7 are Tax and Ref in the kind order.
    QTest::newRow("import, tax and auxiliary data")
        << false << QList<int>{6, 7}
        << QStringList{"ObjectFile", "DepName", "Tax", "Ref", "DepFilter", "EmpFilter", "ClsID"};
}

void tst_Wizards::runParamsKeys()
{
    QFETCH(bool, exportRun);
    QFETCH(QList<int>, kinds);
    QFETCH(QStringList, keys);
    wizard::RunChoices choices;
    if (exportRun) {
        // The source file and the edit lock belong only to the export rows.
        choices.sourceFile = QStringLiteral("/c/PaBaseData.bak");
        choices.lockEdit = true;
    }
    choices.objectFile = QStringLiteral("/d/out.mdb");
    for (int kind : kinds)
        choices.kinds[kind] = true;
    choices.depWord = QStringLiteral("部门");
    choices.empFrom = QStringLiteral("E1");
    choices.categoryId = 7;
    const host::Dictionary params = wizard::BuildRunParams(choices);
    QStringList actual;
    // Keys are read by index, so the order BuildRunParams inserts them in is what gets checked.
    for (int i = 0; i < params.Count(); ++i)
        actual << params.KeyAt(i);
    QCOMPARE(actual, keys);
    for (int kind : kinds)
        QCOMPARE(params.GetValue(wizard::KindKeys().at(kind)), host::Value(true));
    // empFrom alone gives the one-sided employee condition; no department range was set, so
    // DepFilter is an empty string.
    QCOMPARE(params.GetValue(QStringLiteral("EmpFilter")).toString(), QStringLiteral(" a.FNumber>='E1'"));
    QCOMPARE(params.GetValue(QStringLiteral("DepFilter")).toString(), QString());
    // ClsID must carry the Int type, not only an integer value.
    QCOMPARE(params.GetValue(QStringLiteral("ClsID")).typeId(), QMetaType::Int);
    QCOMPARE(params.GetValue(QStringLiteral("ClsID")).toInt(), 7);
    if (exportRun) {
        // FIsEdit is a Short, 1 because lockEdit was set.
        QCOMPARE(params.GetValue(QStringLiteral("FIsEdit")).typeId(), QMetaType::Short);
        QCOMPARE(params.GetValue(QStringLiteral("FIsEdit")).toInt(), 1);
    }
}

void tst_Wizards::categoryFromSetting_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("category");
    QTest::addColumn<bool>("overflows");
    // A blank setting gives category 0.
    QTest::newRow("absent") << "" << 0 << false;
    QTest::newRow("number") << "12" << 12 << false;
    // Leading blanks are skipped and text after the number is ignored, so "  7 (Wages)" gives 7.
    QTest::newRow("leading blanks, trailing text") << "  7 (Wages)" << 7 << false;
    QTest::newRow("not a number") << "Wages" << 0 << false;
    // A half rounds to the even neighbour: 2.5 gives 2, 3.5 gives 4.
    QTest::newRow("half rounds to even, down") << "2.5" << 2 << false;
    QTest::newRow("half rounds to even, up") << "3.5" << 4 << false;
    QTest::newRow("negative") << "-3" << -3 << false;
    // A value past the 32-bit range throws host::Error rather than being cut down.
    QTest::newRow("beyond 32 bits") << "99999999999" << 0 << true;
}

void tst_Wizards::categoryFromSetting()
{
    QFETCH(QString, text);
    QFETCH(int, category);
    QFETCH(bool, overflows);
    if (overflows) {
        // The overflow row ends here; its category value is not used.
        QVERIFY_THROWS_EXCEPTION(host::Error, wizard::CategoryFromSetting(text));
        return;
    }
    QCOMPARE(wizard::CategoryFromSetting(text), category);
}

// ---- steps -----------------------------------------------------------------

void tst_Wizards::stepButtons_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("actions");
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("prevEnabled");
    QTest::addColumn<bool>("nextEnabled");
    QTest::addColumn<bool>("runEnabled");
    for (Direction direction : {Direction::Export, Direction::Import}) {
        const int d = static_cast<int>(direction);
        const char *w = direction == Direction::Export ? "export: " : "import: ";
        // The lambda gives newRow a name prefixed with the direction, so both forms share the row
        // list.
        auto row = [&](const char *name) -> QTestData & {
            return QTest::newRow(qPrintable(QLatin1String(w) + QLatin1String(name)));
        };
        row("loaded") << d << "" << 0 << false << true << true;
        // Without a file on the file step Next is off, while the start button's own state stays
        // on.
        row("file step, no file yet") << d << "N" << 1 << true << false << true;
        row("next refused without a file") << d << "NN" << 1 << true << false << true;
        row("back to the introduction") << d << "NB" << 0 << false << true << true;
        row("file chosen") << d << "NF" << 1 << true << true << true;
        row("data step") << d << "NFN" << 2 << true << false << true;
        row("next refused on the data step") << d << "NFNN" << 2 << true << false << true;
        row("back from the data step") << d << "NFNB" << 1 << true << true << true;
        // N to the file step, F, N to the data step, B, B to the introduction, then N, N straight
        // back to the data step, because the file is still taken.
        row("back and forth") << d << "NFNBBNN" << 2 << true << false << true;
        if (direction == Direction::Export) {
            // After a cancelled dialog the export no longer has a file, so Next and start are both
            // off.
            row("dialog cancelled after a choice") << d << "NFX" << 1 << true << false << false;
        } else {
            // A cancelled dialog disables only the start button; the checked file stays.
            row("dialog cancelled after a choice") << d << "NFX" << 1 << true << true << false;
            // A file that fails the check leaves Next and start off, whatever was chosen before.
            row("a file that fails the check") << d << "NZ" << 1 << true << false << false;
            row("a good file after a bad one") << d << "NZF" << 1 << true << true << true;
            row("a bad file after a good one") << d << "NFZ" << 1 << true << false << false;
        }
    }
}

void tst_Wizards::stepButtons()
{
    QFETCH(int, direction);
    QFETCH(QString, actions);
    QFETCH(int, step);
    QFETCH(bool, prevEnabled);
    QFETCH(bool, nextEnabled);
    QFETCH(bool, runEnabled);
    const auto d = static_cast<Direction>(direction);
    auto form = OpenWizard(d);
    Act(form.get(), d, actions);

    QCOMPARE(form->CurrentStep(), step);
    QCOMPARE(Child<QPushButton>(form.get(), QStringLiteral("btPrev"))->isEnabled(), prevEnabled);
    QCOMPARE(Child<QPushButton>(form.get(), QStringLiteral("btNext"))->isEnabled(), nextEnabled);
    // The start button's own state; its step frame is disabled while another step shows.
    auto *run = Child<QPushButton>(form.get(), NamesOf(d).run);
    // isEnabledTo on the data step's frame looks at the button itself and ignores its disabled
    // frame on other steps.
    QCOMPARE(run->isEnabledTo(form->fraStep().value(2)), runEnabled);
    // There are four step frames keyed 0 to 3, and only the current one is both visible and
    // enabled.
    QCOMPARE(form->fraStep().size(), 4);
    for (auto it = form->fraStep().cbegin(); it != form->fraStep().cend(); ++it) {
        QCOMPARE(it.value()->isVisible(), it.key() == step);
        QCOMPARE(it.value()->isEnabled(), it.key() == step);
    }
    // Only the structure check speaks while files are chosen, and only of bad files.
    QCOMPARE(m_fakes->record().messages.size(), actions.count(u'Z'));
    // Moving between steps never starts a run.
    QVERIFY(form->RunIdle());
}

void tst_Wizards::saveDialogRequest()
{
    // With no last folder stored, the first dialog must start in the documents folder.
    host::WriteSetting(wizard::LastFolderSetting, QString());
    auto form = OpenWizard(Direction::Export);
    auto *fileName = Child<QLineEdit>(form.get(), QStringLiteral("textFileName"));
    // The box shows a prompt text before any file is chosen.
    QCOMPARE(fileName->text(), QStringLiteral("请指定将要被引出的基础数据库名称。"));
    Act(form.get(), Direction::Export, QStringLiteral("NF"));
    const QString chosen = m_dir->filePath(QStringLiteral("out.mdb"));
    // The path is shown whole and readable: the box takes no typing but can
    // be selected and scrolled, and its tooltip holds the path.
    QVERIFY(fileName->isEnabled());
    QVERIFY(fileName->isReadOnly());
    QCOMPARE(fileName->text(), chosen);
    QCOMPARE(fileName->toolTip(), chosen);
    // The chosen file does not exist yet, so the next dialog starts without a name.
    Act(form.get(), Direction::Export, QStringLiteral("X"));
    QCOMPARE(fileName->text(), chosen);
    // Creating the chosen file makes the next request start with its name.
    QFile(chosen).open(QIODevice::WriteOnly);
    Act(form.get(), Direction::Export, QStringLiteral("X"));

    // Three requests: one from F and one from each X.
    QCOMPARE(m_fileRequests.size(), 3);
    for (const FileChoiceRequest &request : std::as_const(m_fileRequests)) {
        QCOMPARE(request.mode, FileChoiceRequest::Mode::Save);
        QCOMPARE(request.title, QStringLiteral("指定输出工资基础数据库"));
        QCOMPARE(request.filter, QStringLiteral("数据库文件 (*.mdb)"));
    }
    QCOMPARE(m_fileRequests.at(0).initialFile, QString()); // never the prompt text
    QCOMPARE(m_fileRequests.at(1).initialFile, QString());
    QCOMPARE(m_fileRequests.at(2).initialFile, chosen);
    // Without a file to start from, the dialog opens in the documents folder,
    // later in the folder of the last choice; never in the working folder.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when the documents location is not a folder.
    QCOMPARE(m_fileRequests.at(0).startFolder, QFileInfo(documents).isDir() ? documents : QDir::homePath());
    // The second request starts in the folder of the first choice, compared as folders so
    // separators do not matter.
    QCOMPARE(QDir(m_fileRequests.at(1).startFolder), QDir(m_dir->path()));
    // The last folder is stored with native separators.
    QCOMPARE(host::ReadSetting(wizard::LastFolderSetting), QDir::toNativeSeparators(m_dir->path()));
    // The save dialog adds mdb when the user types no suffix.
    QCOMPARE(m_fileRequests.at(0).defaultSuffix, QStringLiteral("mdb"));
}

void tst_Wizards::exportTargetSuffix_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("target");
    // The wizard appends .mdb when the name has no suffix or ends in a point, so "payroll." gives
    // "payroll.mdb"; another suffix such as .db stays.
    QTest::newRow("no suffix") << "payroll"
                               << "payroll.mdb";
    QTest::newRow("a closing point") << "payroll."
                                     << "payroll.mdb";
    QTest::newRow("the suffix") << "payroll.mdb"
                                << "payroll.mdb";
    QTest::newRow("another suffix") << "payroll.db"
                                    << "payroll.db";
    // The point in "v1.2" is in the folder name, not in the file name, so .mdb is still appended.
    QTest::newRow("a point in the folder only") << "v1.2/payroll"
                                                << "v1.2/payroll.mdb";
}

void tst_Wizards::exportTargetSuffix()
{
    QFETCH(QString, typed);
    QFETCH(QString, target);
    // The folder is created so the chosen path has a real parent folder.
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("v1.2")));
    auto form = OpenWizard(Direction::Export);
    Act(form.get(), Direction::Export, QStringLiteral("N"));
    // The chooser returns the typed path unchanged; any suffix is added by the wizard.
    m_fileAnswers.append(m_dir->filePath(typed));
    QTest::mouseClick(Child<QToolButton>(form.get(), QStringLiteral("cmdBrowse")), Qt::LeftButton);
    QCOMPARE(Child<QLineEdit>(form.get(), QStringLiteral("textFileName"))->text(), m_dir->filePath(target));
}

// The import offers every file beside the exchange databases; a file it does
// not take is not left in the box as if chosen, nor does its folder become
// the one the next dialog opens in.
void tst_Wizards::importFileChoice()
{
    // A known earlier folder shows whether the bad choice overwrote it.
    host::WriteSetting(wizard::LastFolderSetting, QStringLiteral("/earlier/folder"));
    auto form = OpenWizard(Direction::Import);
    auto *fileName = Child<QLineEdit>(form.get(), QStringLiteral("textFileName"));
    Act(form.get(), Direction::Import, QStringLiteral("NZ"));
    // The refused file leaves the prompt text in the box and no tooltip.
    QCOMPARE(fileName->text(), QStringLiteral("请选择引入的基础数据库"));
    QCOMPARE(fileName->toolTip(), QString());
    QCOMPARE(host::ReadSetting(wizard::LastFolderSetting), QStringLiteral("/earlier/folder"));
    Act(form.get(), Direction::Import, QStringLiteral("F"));
    QCOMPARE(fileName->text(), GoodImportFile());
    // Only the good file changes the stored folder.
    QCOMPARE(host::ReadSetting(wizard::LastFolderSetting), QDir::toNativeSeparators(m_dir->path()));
    QCOMPARE(m_fileRequests.size(), 2);
    // The open dialog offers the database filter and an all-files entry, with no default suffix.
    QCOMPARE(m_fileRequests.at(0).filter, QStringLiteral("数据库文件 (*.mdb);;所有文件 (*)"));
    QCOMPARE(m_fileRequests.at(0).mode, FileChoiceRequest::Mode::Open);
    QCOMPARE(m_fileRequests.at(0).defaultSuffix, QString());
}

// ---- start attempts ---------------------------------------------------------

void tst_Wizards::confirmationsWhenOnlyEmployees_data()
{
    QTest::addColumn<int>("direction");
    // Answers are given in order to the fakes' questions; an answer of true goes back to choose
    // again.
    QTest::addColumn<QList<bool>>("answers"); // true = go back (choose again)
    QTest::addColumn<int>("questionsAsked");
    QTest::addColumn<bool>("runs");
    for (Direction direction : {Direction::Export, Direction::Import}) {
        const int d = static_cast<int>(direction);
        const QString w = direction == Direction::Export ? QStringLiteral("export: ") : QStringLiteral("import: ");
        // Going back at the first question means the second is never asked.
        QTest::newRow(qPrintable(w + "back at the first")) << d << QList<bool>{true} << 1 << false;
        QTest::newRow(qPrintable(w + "on, then back")) << d << QList<bool>{false, true} << 2 << false;
        // Going on at both questions is what lets the run start.
        QTest::newRow(qPrintable(w + "on at both")) << d << QList<bool>{false, false} << 2 << true;
    }
}

void tst_Wizards::confirmationsWhenOnlyEmployees()
{
    QFETCH(int, direction);
    QFETCH(QList<bool>, answers);
    QFETCH(int, questionsAsked);
    QFETCH(bool, runs);
    const auto d = static_cast<Direction>(direction);
    const FormNames names = NamesOf(d);
    auto form = OpenWizard(d);
    GoToStep2(form.get(), d);
    // Only employees are ticked, which is the case that raises the two questions.
    UntickAllBut(form.get(), {QStringLiteral("chkEmp")});
    m_fakes->record().answers = answers;
    QTest::mouseClick(Child<QPushButton>(form.get(), names.run), Qt::LeftButton);

    // The first question names the organisation word, the second the bank; questionsAsked takes
    // the leading part of this list.
    const QStringList expected = {names.empWithoutDep.arg(QStringLiteral("部门")), names.empWithoutBank};
    QCOMPARE(m_fakes->record().questions, expected.mid(0, questionsAsked));
    // Every question asked carries the same title.
    QCOMPARE(m_fakes->record().questionTitles, QStringList(questionsAsked, QStringLiteral("Velmora提示")));
    const QStringList buttons = {QStringLiteral("返回修改"),
                                 d == Direction::Export ? QStringLiteral("继续引出") : QStringLiteral("继续引入")};
    // The go-back button comes first and the continue button second, for each question asked.
    QCOMPARE(m_fakes->record().questionButtons, QList<QStringList>(questionsAsked, buttons));
    QVERIFY(m_fakes->record().messages.isEmpty());
    QVERIFY(form->RunIdle());
    // A refused start leaves the data step ready for a new attempt and writes no file.
    if (!runs) {
        QCOMPARE(form->CurrentStep(), 2);
        QCOMPARE(Child<QPushButton>(form.get(), names.run)->text(), names.start);
        QVERIFY(Child<QPushButton>(form.get(), names.run)->isEnabled());
        QCOMPARE(Child<QPushButton>(form.get(), QStringLiteral("btCancel"))->text(), QStringLiteral("取消"));
        QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("out.mdb"))));
        // No list was requested, so nothing was read from the account.
        QVERIFY(m_fakes->record().getListParams.isEmpty());
        return;
    }
    QCOMPARE(form->CurrentStep(), 3);
    const host::Dictionary &params = form->RunParams();
    QCOMPARE(params.GetValue(QStringLiteral("Emp")), host::Value(true));
    // Of the eight kind keys only Emp may be present.
    for (const QString &kind : wizard::KindKeys()) {
        if (kind != QLatin1String("Emp"))
            QVERIFY2(!params.Exists(kind), qPrintable(kind));
    }
    QCOMPARE(params.GetValue(QStringLiteral("DepName")).toString(), QStringLiteral("部门"));
    if (d == Direction::Export) {
        // The export requests one list from the account, takes the template as its source and,
        // with the form's defaults, sets FIsEdit to 0.
        QCOMPARE(m_fakes->record().getListParams.size(), 1);
        QCOMPARE(params.GetValue(QStringLiteral("SourceFile")).toString(), TemplatePath());
        QCOMPARE(params.GetValue(QStringLiteral("FIsEdit")).toInt(), 0);
    }
}

void tst_Wizards::startRefused_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("cause");
    for (Direction direction : {Direction::Export, Direction::Import}) {
        const int d = static_cast<int>(direction);
        const QString w = direction == Direction::Export ? QStringLiteral("export: ") : QStringLiteral("import: ");
        QTest::newRow(qPrintable(w + "no kind ticked")) << d << "no kind";
        QTest::newRow(qPrintable(w + "blank file name")) << d << "blank file";
    }
    // The template check belongs only to the export.
    QTest::newRow("export: template missing") << static_cast<int>(Direction::Export) << "no template";
    QTest::newRow("export: template missing, nothing ticked either")
        << static_cast<int>(Direction::Export) << "no template, no kind";
}

void tst_Wizards::startRefused()
{
    QFETCH(int, direction);
    QFETCH(QString, cause);
    const auto d = static_cast<Direction>(direction);
    const FormNames names = NamesOf(d);
    auto form = OpenWizard(d);
    GoToStep2(form.get(), d);

    // The export's target already exists: a refused start must leave it alone.
    const QString target = m_dir->filePath(QStringLiteral("out.mdb"));
    QByteArray earlier;
    if (d == Direction::Export) {
        QVERIFY(QFile::copy(TemplatePath(), target));
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        earlier = file.readAll();
    }
    // Hidden files are listed too, so a journal or temporary file left behind would show up.
    const QStringList before = QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden);

    QString message;
    if (cause.contains(QLatin1String("no kind"))) {
        UntickAllBut(form.get(), {});
        message = names.noKind;
    }
    if (cause == QLatin1String("blank file")) {
        // A name of blanks alone counts as blank.
        Child<QLineEdit>(form.get(), QStringLiteral("textFileName"))->setText(QStringLiteral("   "));
        message = names.blankFile;
    }
    if (cause.startsWith(QLatin1String("no template"))) {
        // The component folder does not exist, so the template cannot be found; cleanup restores
        // the folder.
        host::SetComponentFolder(m_dir->filePath(QStringLiteral("empty-component-folder")));
        // For the "no template, no kind" row this replaces the no-kind message set above.
        message = QStringLiteral("没有找到引出工资基础数据所需要的模板文件，不能引出工资基础数据。");
    }
    QTest::mouseClick(Child<QPushButton>(form.get(), names.run), Qt::LeftButton);

    QCOMPARE(m_fakes->record().messages, QStringList{message});
    QVERIFY(m_fakes->record().questions.isEmpty());
    QVERIFY(m_fakes->record().getListParams.isEmpty());
    QCOMPARE(form->CurrentStep(), 2);
    QVERIFY(form->RunIdle());
    QCOMPARE(Child<QPushButton>(form.get(), names.run)->text(), names.start);
    // No file was created or removed in the test folder.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), before);
    if (d == Direction::Export) {
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), earlier);
    }
}

// The account of the session, its companions and the template are refused on
// the file step, before anything is touched.
void tst_Wizards::exportRefusesLiveFiles_data()
{
    // Paths are relative to the test folder, apart from the "<template>" marker.
    QTest::addColumn<QString>("chosen"); // relative to the test folder; "<template>" for the template
    QTest::addColumn<QString>("says");
    QTest::newRow("the account file") << "acct.db"
                                      << "是当前账套的数据库文件";
    QTest::newRow("the account through ..") << "sub/../acct.db"
                                            << "是当前账套的数据库文件";
    QTest::newRow("a symbolic link to it") << "link.mdb"
                                           << "是当前账套的数据库文件";
    QTest::newRow("a hard link to it") << "hard.mdb"
                                       << "是当前账套的数据库文件";
    // The write-ahead log is refused by its name alone, though no such file exists.
    QTest::newRow("its write-ahead log, not there yet") << "acct.db-wal"
                                                        << "是当前账套数据库的附属文件";
    QTest::newRow("its journal") << "acct.db-journal"
                                 << "是当前账套数据库的附属文件";
    QTest::newRow("the template") << "<template>"
                                  << "是引出所用的模板文件";
    // A named pipe is refused for what it is, before anything opens it.
    QTest::newRow("a pipe") << "pipe.mdb"
                            << "是管道（FIFO），不是普通文件";
    // An existing file that is not an exchange database is refused, never offered for replacing.
    QTest::newRow("another account") << "other.db"
                                     << "已存在，但不是工资基础数据库文件";
}

void tst_Wizards::exportRefusesLiveFiles()
{
    QFETCH(QString, chosen);
    QFETCH(QString, says);
    // The account file gets known contents, so any write to it would show.
    const QString account = m_dir->filePath(QStringLiteral("acct.db"));
    QFile file(account);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("the account's own contents");
    file.close();
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("sub")));
    // A symbolic link, and below a hard link that shares the same file, both reach the account
    // under another name.
    QVERIFY(QFile::link(account, m_dir->filePath(QStringLiteral("link.mdb"))));
    QCOMPARE(::link(QFile::encodeName(account).constData(),
                    QFile::encodeName(m_dir->filePath(QStringLiteral("hard.mdb"))).constData()),
             0);
    // The pipe is made with owner read-write rights only; mkfifo returns 0 on success.
    QCOMPARE(::mkfifo(QFile::encodeName(m_dir->filePath(QStringLiteral("pipe.mdb"))).constData(), 0600), 0);
    QFile other(m_dir->filePath(QStringLiteral("other.db")));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.write("another account's contents");
    other.close();
    // AcctDB names the account file, which is how the wizard knows which file is the live account.
    m_fakes->record().propsString =
        QStringLiteral("Language=CHS;R5VERSION=QBX;AcctDB=%1;UserName=tester;").arg(account);
    const QString path = chosen == QLatin1String("<template>") ? TemplatePath() : m_dir->filePath(chosen);
    // The template's bytes are read first, so the test can show it was left untouched.
    const QByteArray templateBefore = [this] {
        QFile t(TemplatePath());
        return t.open(QIODevice::ReadOnly) ? t.readAll() : QByteArray();
    }();

    // A known earlier folder shows that a refused choice does not become the next start folder.
    host::WriteSetting(wizard::LastFolderSetting, QStringLiteral("/earlier/folder"));

    auto form = OpenWizard(Direction::Export);
    Act(form.get(), Direction::Export, QStringLiteral("N"));
    m_fileAnswers.append(path);
    QTest::mouseClick(Child<QToolButton>(form.get(), QStringLiteral("cmdBrowse")), Qt::LeftButton);

    QCOMPARE(host::ReadSetting(wizard::LastFolderSetting), QStringLiteral("/earlier/folder"));
    // Refused, never offered for replacing.
    QCOMPARE(m_fakes->record().questions, QStringList());
    QCOMPARE(m_fakes->record().messages.size(), 1);
    QVERIFY2(m_fakes->record().messages.first().contains(says), qPrintable(m_fakes->record().messages.first()));
    // The message names the chosen path as given, in native separators.
    QVERIFY2(m_fakes->record().messages.first().contains(QDir::toNativeSeparators(path)),
             qPrintable(m_fakes->record().messages.first()));
    // The refused file is not taken, so Next and the start button stay off.
    QVERIFY(!form->FileAccepted());
    QVERIFY(!Child<QPushButton>(form.get(), QStringLiteral("btNext"))->isEnabled());
    QVERIFY(!Child<QPushButton>(form.get(), QStringLiteral("cmdExp"))->isEnabled());
    QVERIFY(Child<QLineEdit>(form.get(), QStringLiteral("textFileName"))->text() != path);
    QFile after(account);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), QByteArray("the account's own contents"));
    // No write-ahead log appeared, so the account was not opened as a database.
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("acct.db-wal"))));
    QFile t(TemplatePath());
    QVERIFY(t.open(QIODevice::ReadOnly));
    QCOMPARE(t.readAll(), templateBefore);
}

void tst_Wizards::exportAsksBeforeReplacing_data()
{
    // Each row has one answer to the replace question.
    QTest::addColumn<QList<bool>>("answers"); // true: the careful answer, not replacing
    QTest::addColumn<bool>("accepted");
    QTest::newRow("not replaced") << QList<bool>{true} << false;
    QTest::newRow("replaced") << QList<bool>{false} << true;
}

// An exchange file that is there may be replaced, once the user says so on
// a question that names both answers.
void tst_Wizards::exportAsksBeforeReplacing()
{
    QFETCH(QList<bool>, answers);
    QFETCH(bool, accepted);
    // The good copy of the template is an existing exchange file, so replacing it is offered
    // rather than refused.
    const QString path = GoodImportFile();
    m_fakes->record().answers = answers;
    auto form = OpenWizard(Direction::Export);
    Act(form.get(), Direction::Export, QStringLiteral("N"));
    m_fileAnswers.append(path);
    QTest::mouseClick(Child<QToolButton>(form.get(), QStringLiteral("cmdBrowse")), Qt::LeftButton);

    // The question names the path and is the only one asked.
    QCOMPARE(m_fakes->record().questions, QStringList{QStringLiteral("“%1”已存在。要替换它吗？").arg(path)});
    QCOMPARE(m_fakes->record().questionButtons,
             (QList<QStringList>{{QStringLiteral("不替换"), QStringLiteral("替换")}}));
    QCOMPARE(form->FileAccepted(), accepted);
    // The box shows the path only when the file was taken.
    QCOMPARE(Child<QLineEdit>(form.get(), QStringLiteral("textFileName"))->text() == path, accepted);
}

// The save dialog itself never asks about replacing a file, so that the
// wizard can refuse the account's own file before anyone is asked.
void tst_Wizards::saveDialogLeavesReplacingToTheWizard()
{
    // With no chooser set, ChooseFile is expected to open a real QFileDialog, which the timers
    // below drive.
    wizard::SetFileChooser({});
    const QString existing = m_dir->filePath(QStringLiteral("acct.db"));
    QFile file(existing);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QString asked;
    // A question of the dialog's own would open while accept() runs.
    QTimer answer;
    // This timer starts only once the file dialog is found; 100 ms later it reads and rejects any
    // message box then open.
    answer.setSingleShot(true);
    connect(&answer, &QTimer::timeout, this, [&asked] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            asked = box->text();
            box->reject();
        }
    });
    // A zero timer fires inside the file dialog's own modal loop, where it picks the existing file
    // and accepts as a user would.
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        answer.start(100);
        dialog->selectFile(existing);
        // accept is invoked through the meta-object system, as the button would call it.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    // Whatever happened above, no dialog stays open; the timer goes with the test.
    QTimer rescue;
    // After three seconds every modal widget is closed, so a dialog left open cannot hang the
    // test.
    rescue.setSingleShot(true);
    connect(&rescue, &QTimer::timeout, this, [] {
        while (QWidget *open = QApplication::activeModalWidget())
            open->close();
    });
    rescue.start(3000);
    FileChoiceRequest request;
    request.mode = FileChoiceRequest::Mode::Save;
    request.filter = QStringLiteral("Account (*.db)");
    request.initialFile = existing;
    // No parent is given, so the dialog is a top-level window of its own.
    const QString chosen = wizard::ChooseFile(nullptr, request);

    // No question text was seen, and the existing file came back as chosen.
    QCOMPARE(asked, QString());
    QCOMPARE(chosen, existing);
}

void tst_Wizards::finishHeadingFollowsTheOutcome_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("failure");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<QString>("heading");
    const int exp = static_cast<int>(Direction::Export);
    const int imp = static_cast<int>(Direction::Import);
    const int none = static_cast<int>(Failure::None);
    const int service = static_cast<int>(Failure::NoService);
    const int commit = static_cast<int>(Failure::CommitTellingCompletion);
    // Each row gives the heading label's exact text after the run.
    QTest::newRow("export completed") << exp << none << false << "引出完毕!";
    QTest::newRow("export failed") << exp << service << false << "引出没有完成!";
    QTest::newRow("import completed") << imp << none << false << "引入完毕!";
    QTest::newRow("import failed") << imp << service << false << "引入没有完成!";
    // A preview stored nothing, and its finish page says so.
    QTest::newRow("import preview completed") << imp << none << true << "预览完毕，未保存任何数据。";
    // The heading follows how the run ended, not the words its log ends with.
    QTest::newRow("import failed, log ending like a completed one") << imp << commit << false << "引入没有完成!";
}

void tst_Wizards::finishHeadingFollowsTheOutcome()
{
    QFETCH(int, direction);
    QFETCH(int, failure);
    QFETCH(bool, preview);
    QFETCH(QString, heading);
    const auto d = static_cast<Direction>(direction);
    const FormNames names = NamesOf(d);
    if (failure == static_cast<int>(Failure::CommitTellingCompletion)) {
        // The account's commit throws an error whose text matches the import's completion line, so
        // the log ends with it.
        m_fakes->record().failCommit = [] { throw host::Error(host::ErrService, QStringLiteral("所有数据引入完成")); };
    } else if (failure == static_cast<int>(Failure::NoService)) {
        // Every list request throws, so the account cannot be read.
        m_fakes->record().getList = [](const QString &, host::Dictionary &) -> host::Dictionary {
            throw host::Error(host::ErrService, QStringLiteral("the account cannot be read"));
        };
        // A factory that throws for the ProgIdXferUpdate object makes its creation fail.
        m_fakes->Register(host::ProgIdXferUpdate, []() -> std::unique_ptr<host::Object> {
            throw host::Error(host::ErrCannotCreateObject, QStringLiteral("no data service"));
        });
    }
    auto form = OpenWizard(d);
    GoToStep2(form.get(), d);
    // The preview box is ticked only for the preview row.
    if (preview)
        Child<QCheckBox>(form.get(), QStringLiteral("chkPreview"))->setChecked(true);
    QTest::mouseClick(Child<QPushButton>(form.get(), names.run), Qt::LeftButton);

    // Even a failed run moves to the finish page.
    QCOMPARE(form->CurrentStep(), 3);
    // The heading sits in differently named labels in the two forms.
    const QString label = d == Direction::Export ? QStringLiteral("lblInfo_5") : QStringLiteral("lblInfo_3");
    QCOMPARE(Child<QLabel>(form.get(), label)->text(), heading);
    if (failure == static_cast<int>(Failure::CommitTellingCompletion)) {
        const QString log = Child<QPlainTextEdit>(form.get(), names.log)->toPlainText();
        // The log ends with the completion text, but the heading still follows the outcome.
        QVERIFY2(log.endsWith(QStringLiteral("\n所有数据引入完成")), qPrintable(log));
    }
}

// A file whose export did not complete is imported only when the user says
// so; the question's default is not to.
void tst_Wizards::incompleteFileAsksFirst_data()
{
    // One answer to the question about the incomplete export.
    QTest::addColumn<QList<bool>>("answers"); // true: the careful answer, not importing
    QTest::addColumn<bool>("accepted");
    QTest::newRow("not imported") << QList<bool>{true} << false;
    QTest::newRow("imported") << QList<bool>{false} << true;
}

void tst_Wizards::incompleteFileAsksFirst()
{
    QFETCH(QList<bool>, answers);
    QFETCH(bool, accepted);
    const QString path = GoodImportFile();
    // A connection of its own name, so it cannot clash with others in the process.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("mark"));
    db.setDatabaseName(path);
    QVERIFY(db.open());
    // The format version with the incomplete mark OR'd in is what the wizard reads from
    // user_version.
    QVERIFY(QSqlQuery(db).exec(QStringLiteral("PRAGMA user_version = %1")
                                   .arg(exchangedb::ExchangeFormatVersion | exchangedb::ExportIncompleteMark)));
    db.close();
    // The handle is dropped before removeDatabase, since a copy still in use would keep the
    // connection alive.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("mark"));
    m_fakes->record().answers = answers;

    auto form = OpenWizard(Direction::Import);
    Act(form.get(), Direction::Import, QStringLiteral("N"));
    m_fileAnswers.append(path);
    QTest::mouseClick(Child<QToolButton>(form.get(), QStringLiteral("btBrowse")), Qt::LeftButton);

    // Exactly one question is asked, naming the incomplete export.
    QCOMPARE(m_fakes->record().questions.size(), 1);
    QVERIFY2(m_fakes->record().questions.first().contains(QStringLiteral("没有完成的引出")),
             qPrintable(m_fakes->record().questions.first()));
    // Not importing comes first and importing second.
    QCOMPARE(m_fakes->record().questionButtons,
             (QList<QStringList>{{QStringLiteral("不引入"), QStringLiteral("引入其中的数据")}}));
    QCOMPARE(form->FileAccepted(), accepted);
    // Next follows whether the file was taken.
    QCOMPARE(Child<QPushButton>(form.get(), QStringLiteral("btNext"))->isEnabled(), accepted);
    QCOMPARE(Child<QLineEdit>(form.get(), QStringLiteral("textFileName"))->text(),
             accepted ? path : QStringLiteral("请选择引入的基础数据库"));
    // The question is the only thing said; no message appears.
    QVERIFY(m_fakes->record().messages.isEmpty());
}

// ---- runs --------------------------------------------------------------------

namespace {
// A list of the property descriptors long enough that a run is still on it when
// the stop arrives.
host::Dictionary LargeList()
{
    // Three columns only, FClassTypeID, FName and FFieldName, each row given those three values.
    auto descriptors = std::make_shared<host::MemoryRecordSet>(
        QStringList{QStringLiteral("FClassTypeID"), QStringLiteral("FName"), QStringLiteral("FFieldName")});
    // 20000 rows keep the run busy long enough for the stop to arrive while it still works.
    for (int i = 0; i < 20000; ++i)
        descriptors->AddRow({3, QStringLiteral("Field %1").arg(i), QStringLiteral("F_%1").arg(i)});
    host::Dictionary lists;
    lists.SetValue(QStringLiteral("ItemPropDesc"), QVariant::fromValue<host::RecordSetPtr>(descriptors));
    return lists;
}

// What a wizard looks like while its run is going on, seen from inside the run.
struct RunningState {
    bool seen = false;
    QString runCaption, cancelCaption;
    bool prevEnabled = true, barVisible = false, labelVisible = false;
    bool cancelEnabled = true;
    // Expected empty: every line edit and button of the data step except the run button must be
    // disabled during the run.
    QStringList enabledChoices; // controls of the data step that the run no longer reads
    bool stillVisibleAfterClose = false, stillVisibleAfterEsc = false, stillVisibleAfterCancel = false;
    // Expected false once the stop was asked, matching the stopping state of the button rule.
    bool runEnabledAfterStop = true;
};
} // namespace

std::unique_ptr<StepWizard>
tst_Wizards::RunLargeExport(const std::function<void(StepWizard *, QPushButton *)> &duringRun)
{
    // Every list request gets the long list.
    m_fakes->record().getList = [](const QString &, host::Dictionary &) { return LargeList(); };
    auto form = OpenWizard(Direction::Export);
    GoToStep2(form.get(), Direction::Export);
    auto *run = Child<QPushButton>(form.get(), QStringLiteral("cmdExp"));
    // Delivered by the engine's pumping, as a user's input would be.
    QTimer::singleShot(0, form.get(), [&duringRun, form = form.get(), run] { duringRun(form, run); });
    // The click returns only after the run has ended.
    QTest::mouseClick(run, Qt::LeftButton);
    return form;
}

void tst_Wizards::runStoppedFromItsButton_data()
{
    // Each row has one answer to the question whether to keep what was written.
    QTest::addColumn<QList<bool>>("answers"); // to the question whether to keep the part; true: not kept
    QTest::addColumn<bool>("kept");
    QTest::newRow("the part dropped") << QList<bool>{true} << false;
    QTest::newRow("the part kept") << QList<bool>{false} << true;
}

// A stopped export asks whether to keep what it wrote; kept, it lies beside
// the chosen file, never in its place.
void tst_Wizards::runStoppedFromItsButton()
{
    QFETCH(QList<bool>, answers);
    QFETCH(bool, kept);
    m_fakes->record().answers = answers;
    RunningState state;
    auto form = RunLargeExport([&state](StepWizard *running, QPushButton *run) {
        state.seen = true;
        // The state is read before the stop click.
        state.runCaption = run->text();
        state.cancelCaption = Child<QPushButton>(running, QStringLiteral("btCancel"))->text();
        state.prevEnabled = Child<QPushButton>(running, QStringLiteral("btPrev"))->isEnabled();
        state.barVisible = Child<QProgressBar>(running, QStringLiteral("Progress"))->isVisible();
        state.labelVisible = Child<QLabel>(running, QStringLiteral("lblProgress"))->isVisible();
        state.cancelEnabled = Child<QPushButton>(running, QStringLiteral("btCancel"))->isEnabled();
        // The data step's frame holds the choices the run has already read.
        const QList<QWidget *> choices = running->fraStep().value(2)->findChildren<QWidget *>();
        for (QWidget *choice : choices) {
            if ((qobject_cast<QLineEdit *>(choice) || qobject_cast<QAbstractButton *>(choice)) && choice != run &&
                choice->isEnabled())
                state.enabledChoices << choice->objectName();
        }
        // A second click on the same button, now captioned to stop, asks the run to stop.
        QTest::mouseClick(run, Qt::LeftButton);
        state.runEnabledAfterStop = run->isEnabled();
    });

    QVERIFY(state.seen);
    QCOMPARE(state.runCaption, QStringLiteral("停止引出"));
    QCOMPARE(state.cancelCaption, QStringLiteral("关闭"));
    QVERIFY(!state.prevEnabled);
    QVERIFY(state.barVisible);
    QVERIFY(state.labelVisible);
    QVERIFY(!state.cancelEnabled);
    QCOMPARE(state.enabledChoices, QStringList());
    QVERIFY(!state.runEnabledAfterStop);
    // A stopped run has its own outcome, neither completed nor failed.
    QCOMPARE(form->LastResult().outcome, host::RunOutcome::Stopped);

    auto *run = Child<QPushButton>(form.get(), QStringLiteral("cmdExp"));
    QCOMPARE(form->CurrentStep(), 3);
    QVERIFY(form->RunIdle());
    const QString log = Child<QPlainTextEdit>(form.get(), QStringLiteral("txtExpInfo"))->toPlainText();
    QVERIFY2(log.startsWith(QStringLiteral("引出工资基础被用户终止！引出数据不成功。\n停止前已引出基础属性项目：")),
             qPrintable(log));
    // The kept part is named after the chosen file with .incomplete before the suffix, so out.mdb
    // gives out.incomplete.mdb.
    const QString keptAs = m_dir->filePath(QStringLiteral("out.incomplete.mdb"));
    QCOMPARE(m_fakes->record().questions,
             QStringList{
                 QStringLiteral("引出已被停止，已引出的数据不完整。\n要把这部分数据另存为“%1”吗？原来的文件不会改变。")
                     .arg(keptAs)});
    QCOMPARE(m_fakes->record().questionButtons,
             (QList<QStringList>{{QStringLiteral("不保留"), QStringLiteral("另存部分数据")}}));
    // The chosen file is never written, whether the part is kept or not.
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("out.mdb"))));
    QCOMPARE(QFileInfo::exists(keptAs), kept);
    // The log ends with the kept file's path only when the part was kept.
    QCOMPARE(log.endsWith(QStringLiteral("已引出的部分数据另存为：%1\n").arg(keptAs)), kept);
    QCOMPARE(Child<QLabel>(form.get(), QStringLiteral("lblInfo_5"))->text(), QStringLiteral("引出已被停止!"));
    QVERIFY(Child<QPushButton>(form.get(), QStringLiteral("btCancel"))->isEnabled());
    QVERIFY(Child<QToolButton>(form.get(), QStringLiteral("btPrintExpInfo"))->isVisible());
    QCOMPARE(run->text(), QStringLiteral("开始引出"));
    // The start button stays off on the finish page, so nothing runs again from it.
    QVERIFY(!run->isEnabled());
    QVERIFY(!Child<QPushButton>(form.get(), QStringLiteral("btPrev"))->isEnabled());
    QVERIFY(!Child<QPushButton>(form.get(), QStringLiteral("btNext"))->isEnabled());
    QVERIFY(m_fakes->record().errorNumbers.isEmpty());
}

void tst_Wizards::closeRefusedDuringRun()
{
    RunningState state;
    auto form = RunLargeExport([&state](StepWizard *running, QPushButton *run) {
        state.seen = true;
        // Closing, Esc and the cancel button are each tried during the run, and each must leave
        // the window open.
        running->close();
        state.stillVisibleAfterClose = running->isVisible();
        QTest::keyClick(running, Qt::Key_Escape);
        state.stillVisibleAfterEsc = running->isVisible();
        QTest::mouseClick(Child<QPushButton>(running, QStringLiteral("btCancel")), Qt::LeftButton);
        state.stillVisibleAfterCancel = running->isVisible();
        // The run is then stopped, so the click returns.
        QTest::mouseClick(run, Qt::LeftButton);
    });

    QVERIFY(state.seen);
    QVERIFY(state.stillVisibleAfterClose);
    QVERIFY(state.stillVisibleAfterEsc);
    QVERIFY(state.stillVisibleAfterCancel);
    QCOMPARE(form->CurrentStep(), 3);
    // Idle again, the wizard closes.
    QTest::mouseClick(Child<QPushButton>(form.get(), QStringLiteral("btCancel")), Qt::LeftButton);
    QVERIFY(!form->isVisible());
}

void tst_Wizards::finishPageShowsLog_data()
{
    QTest::addColumn<int>("direction");
    QTest::newRow("export") << static_cast<int>(Direction::Export);
    QTest::newRow("import") << static_cast<int>(Direction::Import);
}

void tst_Wizards::finishPageShowsLog()
{
    QFETCH(int, direction);
    const auto d = static_cast<Direction>(direction);
    const FormNames names = NamesOf(d);
    auto form = OpenWizard(d);
    GoToStep2(form.get(), d);
    // The range boxes go to their own conditions.
    QTest::keyClicks(form->txtFrom().value(0), QStringLiteral("01"));
    QTest::keyClicks(form->txtTo().value(1), QStringLiteral("E'9"));
    auto *print = Child<QToolButton>(form.get(), names.print);
    // The print button shows only once the log box holds text.
    QVERIFY(!print->isVisible());
    QTest::mouseClick(Child<QPushButton>(form.get(), names.run), Qt::LeftButton);

    QCOMPARE(form->CurrentStep(), 3);
    auto *log = Child<QPlainTextEdit>(form.get(), names.log);
    const QString runLog = form->LastResult().log;
    QVERIFY(!runLog.isEmpty());
    // The box shows the run's log with CRLF turned into lone newlines.
    QCOMPARE(log->toPlainText(), AsShown(runLog));
    QVERIFY(print->isVisible());
    QCOMPARE(Child<QPushButton>(form.get(), QStringLiteral("btCancel"))->text(), QStringLiteral("关闭"));
    QVERIFY(!Child<QPushButton>(form.get(), names.run)->isEnabled());
    QCOMPARE(Child<QPushButton>(form.get(), names.run)->text(), names.start);

    const host::Dictionary &params = form->RunParams();
    QCOMPARE(params.GetValue(QStringLiteral("DepFilter")).toString(), QStringLiteral(" a.FNumber>='01'"));
    QCOMPARE(params.GetValue(QStringLiteral("EmpFilter")).toString(), QStringLiteral(" a.FNumber<='E''9'"));
    QCOMPARE(params.GetValue(QStringLiteral("ObjectFile")).toString(),
             Child<QLineEdit>(form.get(), QStringLiteral("textFileName"))->text());

    // The print button follows the text of the box, as the user edits it.
    log->setPlainText(QStringLiteral("   "));
    QVERIFY(!print->isVisible());
    log->setFocus();
    QTest::keyClicks(log, QStringLiteral("x"));
    QVERIFY(print->isVisible());
    log->clear();
    QVERIFY(!print->isVisible());

    // No way leads back from the finish page; the wizard can only close.
    QVERIFY(!Child<QPushButton>(form.get(), QStringLiteral("btPrev"))->isEnabled());
    QVERIFY(!Child<QPushButton>(form.get(), QStringLiteral("btNext"))->isEnabled());
    // With the run over, Esc closes the wizard.
    QTest::keyClick(form.get(), Qt::Key_Escape);
    QVERIFY(!form->isVisible());
}

// ---- load --------------------------------------------------------------------

void tst_Wizards::organisationWording_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("gaSystem");
    QTest::addColumn<QString>("word");
    for (Direction direction : {Direction::Export, Direction::Import}) {
        const int d = static_cast<int>(direction);
        const QString w = direction == Direction::Export ? QStringLiteral("export") : QStringLiteral("import");
        // gaSystem "0" gives the department word, while "1" and " 2" give the organisation word; a
        // leading blank does not change the choice.
        QTest::newRow(qPrintable(w + ", departments")) << d << "0"
                                                       << "部门";
        QTest::newRow(qPrintable(w + ", organisation")) << d << "1"
                                                        << "组织机构";
        QTest::newRow(qPrintable(w + ", organisation after a blank")) << d << " 2"
                                                                      << "组织机构";
    }
}

void tst_Wizards::organisationWording()
{
    QFETCH(int, direction);
    QFETCH(QString, gaSystem);
    QFETCH(QString, word);
    const auto d = static_cast<Direction>(direction);
    const FormNames names = NamesOf(d);
    // The setting is read when the form is built, so it is set before opening.
    m_fakes->record().gaSystem = gaSystem;
    auto form = OpenWizard(d);
    QCOMPARE(form->DepWord(), word);
    // OrgWording is true exactly when the word is not the department word.
    QCOMPARE(form->OrgWording(), word != QStringLiteral("部门"));

    const QString verb = d == Direction::Export ? QStringLiteral("出") : QStringLiteral("入");
    // %1 is the verb, used twice, and %2 the organisation word.
    const QString intro =
        QStringLiteral("    欢迎您使用R/5 系统的工资基础数据引%1功能，主要引%1工资基础设置的数据，包括：职员、"
                       "%2、银行、工资项目、计算公式、所得税设置、扣零设置等信息。")
            .arg(verb, word);
    QCOMPARE(form->lblFlag().value(0)->text(), intro);
    QCOMPARE(form->lbldata().value(0)->text(), word + QStringLiteral("从"));
    QCOMPARE(Child<QCheckBox>(form.get(), QStringLiteral("chkDep"))->text(), word);
    // Nothing else changes its wording.
    QCOMPARE(form->lbldata().value(2)->text(), QStringLiteral("职员从"));
    QVERIFY(form->lblFlag().value(3)->text().startsWith(QStringLiteral("    请选择引%1工资基础数据的范围").arg(verb)));

    GoToStep2(form.get(), d);
    UntickAllBut(form.get(), {QStringLiteral("chkEmp")});
    // Both questions are answered to go on, so the run starts and fills its parameters.
    m_fakes->record().answers = {false, false};
    QTest::mouseClick(Child<QPushButton>(form.get(), names.run), Qt::LeftButton);
    // The first question names the same word as the labels.
    QCOMPARE(m_fakes->record().questions.value(0), names.empWithoutDep.arg(word));
    QCOMPARE(form->RunParams().GetValue(QStringLiteral("DepName")).toString(), word);
}

void tst_Wizards::helpKey_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("topic");
    // Each form has its own help topic number.
    QTest::newRow("export") << static_cast<int>(Direction::Export) << 410110;
    QTest::newRow("import") << static_cast<int>(Direction::Import) << 410243;
}

void tst_Wizards::helpKey()
{
    QFETCH(int, direction);
    QFETCH(int, topic);
    const auto d = static_cast<Direction>(direction);
    auto form = OpenWizard(d);
    // F1 on the form records the form's topic once.
    QTest::keyClick(form.get(), Qt::Key_F1);
    QCOMPARE(m_fakes->record().helpTopics, QList<qint32>{topic});
    // The button beside the key opens the same help.
    QTest::mouseClick(Child<QPushButton>(form.get(), QStringLiteral("btHelp")), Qt::LeftButton);
    QCOMPARE(m_fakes->record().helpTopics, QList<qint32>(2, topic));
    m_fakes->record().helpTopics.clear();

    // The form sees the keys of its controls first, once per press, and the
    // controls still get them.
    GoToStep2(form.get(), d);
    QLineEdit *from = form->txtFrom().value(0);
    from->setFocus();
    // F1 on a line edit and on a check box each count once, giving two topics in all, and the
    // typed letters still reach the edit.
    QTest::keyClick(from, Qt::Key_F1);
    QTest::keyClicks(from, QStringLiteral("a1"));
    QTest::keyClick(Child<QCheckBox>(form.get(), QStringLiteral("chkTax")), Qt::Key_F1);
    QCOMPARE(m_fakes->record().helpTopics, QList<qint32>(2, topic));
    QCOMPARE(from->text(), QStringLiteral("a1"));
}

void tst_Wizards::progressDisplay()
{
    auto form = OpenWizard(Direction::Export);
    GoToStep2(form.get(), Direction::Export);
    auto *bar = Child<QProgressBar>(form.get(), QStringLiteral("Progress"));
    auto *label = Child<QLabel>(form.get(), QStringLiteral("lblProgress"));
    // The bar and its label stay hidden until a run begins progress.
    QVERIFY(!bar->isVisible());
    QVERIFY(!label->isVisible());

    // A display on the form's own bar and labels, as the wizard hands its runs.
    wizard::RunDisplay display(bar, label, Child<QLabel>(form.get(), QStringLiteral("lblProgressDetail")));
    const host::RunContext run = display.Context({});
    // BeginProgress sets the range 0 to 100 and shows the bar and label.
    run.BeginProgress(0, 100);
    QVERIFY(bar->isVisible());
    QVERIFY(label->isVisible());
    QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // Values outside the range are clamped: -5 gives 0 and 250 gives 100.
    run.SetProgress(-5);
    QCOMPARE(bar->value(), 0);
    run.SetProgress(250);
    QCOMPARE(bar->value(), 100);
    run.SetProgress(37);
    QCOMPARE(bar->value(), 37);
    QCOMPARE(label->text(), QStringLiteral("正在引出"));
    // Below the bar: the kind, its records done of its total, the time so far.
    auto *detail = Child<QLabel>(form.get(), QStringLiteral("lblProgressDetail"));
    QVERIFY(detail->isVisible());
    run.ReportRecords(QStringLiteral("职员"), 0, 10);
    // Done and total are shown as "done/total" with the time so far in minutes and seconds, 00:00
    // here because no time has passed.
    QCOMPARE(detail->text(), QStringLiteral("职员：0/10，已用 00:00"));
    run.ReportRecords(QStringLiteral("职员"), 10, 10);
    QCOMPARE(detail->text(), QStringLiteral("职员：10/10，已用 00:00"));
}

// The one rule for the buttons, state by state: what the steps allow, what a
// taken file opens, and what a run locks.
void tst_Wizards::buttonsFollowStepFileAndRun_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("file");
    QTest::addColumn<int>("run");
    // The expected states are listed in the order btPrev, btNext, run button, btCancel.
    QTest::addColumn<QList<bool>>("enabled"); // btPrev, btNext, run button, btCancel
    // The enums go through int into the columns and back in the test.
    const auto row = [](const char *name, int step, wizard::FileChoice file, wizard::RunState run,
                        QList<bool> enabled) {
        QTest::newRow(name) << step << static_cast<int>(file) << static_cast<int>(run) << enabled;
    };
    using wizard::FileChoice;
    using wizard::RunState;
    row("introduction", 0, FileChoice::NotMade, RunState::NotStarted, {false, true, true, true});
    row("file step, nothing chosen yet", 1, FileChoice::NotMade, RunState::NotStarted, {true, false, true, true});
    row("file step, dialog cancelled", 1, FileChoice::NoneTaken, RunState::NotStarted, {true, false, false, true});
    row("file step, file taken", 1, FileChoice::Taken, RunState::NotStarted, {true, true, true, true});
    // After a cancelled dialog with a file taken earlier, Next stays on but start is off.
    row("file step, dialog cancelled after a file", 1, FileChoice::TakenRunWaiting, RunState::NotStarted,
        {true, true, false, true});
    row("data step, idle", 2, FileChoice::Taken, RunState::NotStarted, {true, false, true, true});
    // While running, the run button stays on to stop, and cancel is off.
    row("data step, running", 2, FileChoice::Taken, RunState::Running, {false, false, true, false});
    // Once a stop is asked, all four are off until the run ends.
    row("data step, stop asked", 2, FileChoice::Taken, RunState::Stopping, {false, false, false, false});
    row("finish page", 3, FileChoice::Taken, RunState::Ended, {false, false, false, true});
}

void tst_Wizards::buttonsFollowStepFileAndRun()
{
    QFETCH(int, step);
    QFETCH(int, file);
    QFETCH(int, run);
    QFETCH(QList<bool>, enabled);
    const wizard::ButtonStates states =
        wizard::ButtonsFor(step, static_cast<wizard::FileChoice>(file), static_cast<wizard::RunState>(run));
    QCOMPARE((QList<bool>{states.prev, states.next, states.run, states.cancel}), enabled);
}

// The data step opens with the start button in focus; Alt+S presses it.
// Buttons that show only a picture say what they do in a tooltip.
void tst_Wizards::startButtonFromTheKeyboard_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<QStringList>("pictureButtons");
    QTest::newRow("export") << static_cast<int>(Direction::Export)
                            << QStringList{"cmdBrowse", "btnPl_0", "btnPl_1", "btnPl_2", "btnPl_3", "btPrintExpInfo"};
    QTest::newRow("import") << static_cast<int>(Direction::Import) << QStringList{"btBrowse", "btPrintImpInfo"};
}

void tst_Wizards::startButtonFromTheKeyboard()
{
    QFETCH(int, direction);
    QFETCH(QStringList, pictureButtons);
    const auto d = static_cast<Direction>(direction);
    auto form = OpenWizard(d);
    for (const QString &name : pictureButtons)
        QVERIFY2(!Child<QToolButton>(form.get(), name)->toolTip().isEmpty(), qPrintable(name));
    // The form must be the active window for focus and the Alt shortcut to reach it.
    QApplication::setActiveWindow(form.get());
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    GoToStep2(form.get(), d);
    auto *run = Child<QPushButton>(form.get(), NamesOf(d).run);
    // Reaching the data step puts focus on its start button.
    QCOMPARE(form->focusWidget(), run);
    QVERIFY(run->toolTip().contains(QLatin1String("Alt+S")));
    QTest::keyClick(form.get(), Qt::Key_S, Qt::AltModifier);
    // A shortcut presses the button as a click would, a moment later.
    QTRY_COMPARE(form->CurrentStep(), 3);
}

// The import's options step says what becomes of the records' categories:
// all go into the one chosen, or with none chosen each keeps its own.
void tst_Wizards::categoryFromTheSettings()
{
    // The ClsID setting is read when the form is built.
    host::WriteSetting(QStringLiteral("ClsID"), QStringLiteral("12"));
    auto form = OpenWizard(Direction::Import);
    QCOMPARE(form->CategoryId(), 12);
    GoToStep2(form.get(), Direction::Import);
    const auto *category = Child<QLabel>(form.get(), QStringLiteral("lblCategory"));
    QVERIFY(category->isVisible());
    // With a category set, the label names it and the run passes the same number as ClsID.
    QCOMPARE(category->text(), QStringLiteral("工资类别 12：计算公式、扣零设置和所得税设置都引入到这个类别。"));
    QTest::mouseClick(Child<QPushButton>(form.get(), QStringLiteral("cmdImp")), Qt::LeftButton);
    QCOMPARE(form->RunParams().GetValue(QStringLiteral("ClsID")).toInt(), 12);
    // The first form is destroyed before the setting changes and a second is opened.
    form.reset();

    // A blank setting gives category 0 and the label's other text.
    host::WriteSetting(QStringLiteral("ClsID"), QString());
    form = OpenWizard(Direction::Import);
    QCOMPARE(form->CategoryId(), 0);
    QCOMPARE(Child<QLabel>(form.get(), QStringLiteral("lblCategory"))->text(),
             QStringLiteral("未选择工资类别：计算公式、扣零设置和所得税设置保留文件中各自的工资类别。"));
}

void tst_Wizards::loadErrorLeavesTheConstructor()
{
    // The fakes throw error 91 when the form's font is asked for.
    m_fakes->record().failFormFont = [] {
        throw host::Error(91, QStringLiteral("form font unavailable"), QStringLiteral("FormText"));
    };
    for (Direction direction : {Direction::Export, Direction::Import}) {
        try {
            // The error is expected to leave the constructor, so no wizard is returned for either
            // form.
            OpenWizard(direction);
            QFAIL("the wizard opened");
        } catch (const host::Error &error) {
            // Number and description come through unchanged.
            QCOMPARE(error.number(), 91);
            QCOMPARE(error.description(), QStringLiteral("form font unavailable"));
        }
    }
}

// Generates the main function that runs every test slot of the class.
QTEST_MAIN(tst_Wizards)

// ---- sealed files --------------------------------------------------------------

void tst_Wizards::sealedExportAsksPassphraseTwice_data()
{
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<bool>("okEnabled");
    // Accept is false for differing entries because OK is disabled, so the answer clicks Cancel.
    QTest::newRow("both entries agree") << "sealed 1" << true << true;
    QTest::newRow("the entries differ") << "sealed 2" << false << false;
    QTest::newRow("cancelled") << "sealed 1" << false << true;
}

// With its option ticked, the export asks for the passphrase twice before it
// starts and seals the file with it; entries that differ cannot be confirmed,
// and without a passphrase nothing runs.
void tst_Wizards::sealedExportAsksPassphraseTwice()
{
    QFETCH(QString, second);
    QFETCH(bool, accept);
    QFETCH(bool, okEnabled);
    auto form = OpenWizard(Direction::Export);
    GoToStep2(form.get(), Direction::Export);
    Child<QCheckBox>(form.get(), QStringLiteral("ChkEncrypt"))->setChecked(true);
    // One answer: the first entry, then the confirmation from the row.
    PassphraseTyping typing({{QStringLiteral("sealed 1"), second, accept}});
    QTest::mouseClick(Child<QPushButton>(form.get(), QStringLiteral("cmdExp")), Qt::LeftButton);

    QCOMPARE(typing.okEnabled, QList<bool>{okEnabled});
    // The last recorded line is the one after typing, empty when the entries agree.
    QCOMPARE(typing.problems.last(), okEnabled ? QString() : QStringLiteral("两次输入的密码不一致。"));
    const QString target = m_dir->filePath(QStringLiteral("out.mdb"));
    // A cancelled or unconfirmed passphrase leaves the data step and writes no file.
    QCOMPARE(form->CurrentStep(), accept ? 3 : 2);
    QCOMPARE(QFile::exists(target), accept);
    if (!accept)
        return;
    QCOMPARE(form->LastResult().outcome, host::RunOutcome::Completed);
    QVERIFY(exchangedb::IsSealedFile(target));
    // The file opens with the same passphrase and passes its check.
    const exchangedb::UnsealedExchange opened(target, exchangedb::Passphrase::FromText(QStringLiteral("sealed 1")));
    QCOMPARE(opened.Check().verdict, exchangedb::CheckVerdict::Passed);
}

void tst_Wizards::passphraseStrengthShown_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // With nothing typed the label is empty and OK stays disabled.
    QTest::newRow("nothing yet") << QString() << QString();
    QTest::newRow("a word from a list") << "payroll"
                                        << "密码强度：弱。别人很容易猜出这个密码；请用更长、不常见的词组。";
    QTest::newRow("a word and a year") << "payroll 2027"
                                       << "密码强度：中。";
    QTest::newRow("a long phrase") << "a long passphrase only the two offices know"
                                   << "密码强度：强。";
}

// The passphrase of a new sealed file is rated as it is typed, a weak one
// told with advice; OK still takes it. Opening a file rates nothing.
void tst_Wizards::passphraseStrengthShown()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    // A new-file dialog rates the passphrase; both boxes get the same text, so only strength
    // affects OK.
    wizard::PassphraseDialog dialog(nullptr, wizard::PassphraseDialog::Purpose::NewFile);
    QTest::keyClicks(Child<QLineEdit>(&dialog, QStringLiteral("txtPassphrase")), typed);
    QTest::keyClicks(Child<QLineEdit>(&dialog, QStringLiteral("txtConfirm")), typed);
    QCOMPARE(Child<QLabel>(&dialog, QStringLiteral("lblStrength"))->text(), shown);
    // OK is enabled for any non-empty entry, a weak one included.
    QCOMPARE(Child<QDialogButtonBox>(&dialog, QStringLiteral("buttons"))->button(QDialogButtonBox::Ok)->isEnabled(),
             !typed.isEmpty());

    // An opening dialog for a named file keeps its strength label hidden.
    wizard::PassphraseDialog opening(nullptr, wizard::PassphraseDialog::Purpose::OpenFile, QStringLiteral("x.mdb"));
    QTest::keyClicks(Child<QLineEdit>(&opening, QStringLiteral("txtPassphrase")), typed);
    QVERIFY(Child<QLabel>(&opening, QStringLiteral("lblStrength"))->isHidden());
}

// A sealed file chosen for an import is opened with the passphrase the user
// gives, asked again after a wrong one; the run then reads its contents.
void tst_Wizards::sealedImportAsksPassphrase()
{
    const QString sealed = m_dir->filePath(QStringLiteral("sealed.mdb"));
    QFile source(TemplatePath());
    QVERIFY(source.open(QIODevice::ReadOnly));
    const exchangedb::Passphrase passphrase = exchangedb::Passphrase::FromText(QStringLiteral("right one"));
    // A sealed copy of the template, written with the right passphrase.
    exchangedb::WriteExchangeImage(source.readAll(), sealed, &passphrase);

    auto form = OpenWizard(Direction::Import);
    Act(form.get(), Direction::Import, QStringLiteral("N"));
    {
        // The scope ends the typing object, and its timer, before the second wizard opens, so it
        // answers no later dialog.
        PassphraseTyping typing(
            {{QStringLiteral("wrong one"), QString(), true}, {QStringLiteral("right one"), QString(), true}});
        m_fileAnswers.append(sealed);
        QTest::mouseClick(Child<QToolButton>(form.get(), QStringLiteral("btBrowse")), Qt::LeftButton);
        // Two dialogs opened and OK could be clicked in both.
        QCOMPARE(typing.okEnabled, (QList<bool>{true, true}));
        // The first dialog opens with no problem line.
        QCOMPARE(typing.problems.first(), QString());
        // Entry 2 is the second dialog's line on opening, which reports the wrong passphrase.
        QVERIFY2(typing.problems.at(2).contains(QStringLiteral("密码不对")), qPrintable(typing.problems.join(u'|')));
    }
    QVERIFY(form->FileAccepted());
    QCOMPARE(Child<QLineEdit>(form.get(), QStringLiteral("textFileName"))->text(), sealed);
    QVERIFY(m_fakes->record().messages.isEmpty());

    Act(form.get(), Direction::Import, QStringLiteral("N"));
    QTest::mouseClick(Child<QPushButton>(form.get(), QStringLiteral("cmdImp")), Qt::LeftButton);
    QCOMPARE(form->CurrentStep(), 3);
    QCOMPARE(form->LastResult().outcome, host::RunOutcome::Completed);

    // Cancelled, the passphrase leaves no file chosen and says nothing.
    auto again = OpenWizard(Direction::Import);
    Act(again.get(), Direction::Import, QStringLiteral("N"));
    // One answer, which cancels with nothing typed.
    PassphraseTyping cancel({{QString(), QString(), false}});
    m_fileAnswers.append(sealed);
    QTest::mouseClick(Child<QToolButton>(again.get(), QStringLiteral("btBrowse")), Qt::LeftButton);
    QVERIFY(!again->FileAccepted());
    QCOMPARE(Child<QLineEdit>(again.get(), QStringLiteral("textFileName"))->text(),
             QStringLiteral("请选择引入的基础数据库"));
    QVERIFY(m_fakes->record().messages.isEmpty());
}

// A Jet file chosen for an import is read by the reader while the wizard
// paints; the step says its format and the run imports what it holds. A
// damaged one is refused with its reason and not taken.
void tst_Wizards::jetFileImported()
{
    auto form = OpenWizard(Direction::Import);
    Act(form.get(), Direction::Import, QStringLiteral("N"));
    // A damaged fixture file is refused with one message naming the damage.
    m_fileAnswers.append(QStringLiteral(PAVIEW_JET_FIXTURES "/looped-chain.mdb"));
    QTest::mouseClick(Child<QToolButton>(form.get(), QStringLiteral("btBrowse")), Qt::LeftButton);
    QVERIFY(!form->FileAccepted());
    QCOMPARE(m_fakes->record().messages.size(), 1);
    QVERIFY2(m_fakes->record().messages.first().contains(QStringLiteral("长文本已损坏")),
             qPrintable(m_fakes->record().messages.first()));

    // A readable fixture file is taken, and the label states the format and code page it was read
    // with.
    m_fileAnswers.append(QStringLiteral(PAVIEW_JET_FIXTURES "/values3.mdb"));
    QTest::mouseClick(Child<QToolButton>(form.get(), QStringLiteral("btBrowse")), Qt::LeftButton);
    QVERIFY(form->FileAccepted());
    QCOMPARE(Child<QLabel>(form.get(), QStringLiteral("lblFormat"))->text(),
             QStringLiteral("读作 Jet 3 文件（代码页 936）"));
    // Another code page reads the taken file again: in code page 1252 its
    // text is no text, and the file is no longer taken.
    auto *codepage = Child<QComboBox>(form.get(), QStringLiteral("cboJetCodepage"));
    // The code page is chosen by its item data; setCurrentIndex alone does not emit activated, so
    // the signal is emitted as a user's choice would.
    codepage->setCurrentIndex(codepage->findData(1252));
    Q_EMIT codepage->activated(codepage->currentIndex());
    QVERIFY(!form->FileAccepted());
    // The reread under 1252 fails, giving a second message, and the file is no longer taken.
    QCOMPARE(m_fakes->record().messages.size(), 2);
    QVERIFY2(m_fakes->record().messages.last().contains(QStringLiteral("不能按代码页 1252 读取")),
             qPrintable(m_fakes->record().messages.last()));
    // Setting the index back emits no activated, so the file is chosen again through the dialog.
    codepage->setCurrentIndex(codepage->findData(936));
    m_fileAnswers.append(QStringLiteral(PAVIEW_JET_FIXTURES "/values3.mdb"));
    QTest::mouseClick(Child<QToolButton>(form.get(), QStringLiteral("btBrowse")), Qt::LeftButton);
    QVERIFY(form->FileAccepted());

    Act(form.get(), Direction::Import, QStringLiteral("N"));
    QTest::mouseClick(Child<QPushButton>(form.get(), QStringLiteral("cmdImp")), Qt::LeftButton);
    QCOMPARE(form->CurrentStep(), 3);
    QCOMPARE(form->LastResult().outcome, host::RunOutcome::Completed);
    // The log counts 300 employees imported from the fixture.
    QVERIFY2(form->LastResult().log.contains(QStringLiteral("引入职员总数为：300")),
             qPrintable(form->LastResult().log));
}

// ---- the report of refused records ----------------------------------------

void tst_Wizards::reportOfRefusedRecords_data()
{
    QTest::addColumn<int>("refused");
    QTest::addColumn<bool>("preview");
    // Each row gives the number of employees the fakes refuse and whether the run is a preview.
    QTest::newRow("two refused") << 2 << false;
    QTest::newRow("nothing refused, a preview") << 0 << true;
}

// The finish page says what the account refused; its button shows the
// records in a table that saves them as CSV.
void tst_Wizards::reportOfRefusedRecords()
{
    QFETCH(int, refused);
    QFETCH(bool, preview);
    const QString file = GoodImportFile();
    {
        // The scope closes the database before the wizard reads the file.
        sqlite::Database db(file, SQLITE_OPEN_READWRITE);
        // Three employee rows with codes 000001 to 000003, each with a matching personal row.
        for (const int number : {1, 2, 3}) {
            db.Execute(QStringLiteral("INSERT INTO t_pa_item (FItemID, FItemclassID, FNumber, FParentID, FLevel, "
                                      "FDetail, FName, FFullName, FIsDelete, FIsEdit) VALUES (%1, 3, '00000%1', 0, 1, "
                                      "1, '职员00000%1', '职员00000%1', 0, 0)")
                           .arg(number));
            db.Execute(QStringLiteral("INSERT INTO t_pa_Personal (FItemID) VALUES (%1)").arg(number));
        }
    }
    // The fakes refuse this many of the employees the import stores.
    m_fakes->record().refuseEmployees = refused;
    auto form = OpenWizard(Direction::Import);
    GoToStep2(form.get(), Direction::Import);
    Child<QCheckBox>(form.get(), QStringLiteral("chkPreview"))->setChecked(preview);
    QTest::mouseClick(Child<QPushButton>(form.get(), QStringLiteral("cmdImp")), Qt::LeftButton);
    QCOMPARE(form->CurrentStep(), 3);
    QCOMPARE(m_fakes->record().previewBegun, preview);
    // The Preview key is present only in a preview run.
    QCOMPARE(form->RunParams().Exists(QStringLiteral("Preview")), preview);

    auto *summary = Child<QLabel>(form.get(), QStringLiteral("lblReportSummary"));
    auto *show = Child<QToolButton>(form.get(), QStringLiteral("btShowReport"));
    QVERIFY(summary->isVisible());
    // With nothing refused the summary says so and the show button stays hidden.
    if (refused == 0) {
        QCOMPARE(summary->text(), QStringLiteral("没有被拒绝的记录。"));
        QVERIFY(!show->isVisible());
        return;
    }
    QCOMPARE(summary->text(), QStringLiteral("账套拒绝了 2 条记录。"));
    QVERIFY(show->isVisible());
    QTest::mouseClick(show, Qt::LeftButton);
    // The report dialog is a child of the form, so findChild reaches it.
    auto *dialog = form->findChild<wizard::ReportDialog *>();
    QVERIFY(dialog);
    auto *table = Child<QTableWidget>(dialog, QStringLiteral("tblReport"));
    QCOMPARE(table->rowCount(), 2);
    // Row 1 is the second refused record; the code sits in column 1, the name in column 2 and the
    // reason in column 3.
    QCOMPARE(table->item(1, 1)->text(), QStringLiteral("000002"));
    QCOMPARE(table->item(1, 2)->text(), QStringLiteral("职员000002"));
    QCOMPARE(table->item(1, 3)->text(), QStringLiteral("账套中已有此记录"));

    const QString csv = m_dir->filePath(QStringLiteral("refused.csv"));
    // The next save request answers with this path.
    m_fileAnswers = {csv};
    QTest::mouseClick(Child<QPushButton>(dialog, QStringLiteral("btSaveReport")), Qt::LeftButton);
    QCOMPARE(m_fileRequests.constLast().mode, FileChoiceRequest::Mode::Save);
    QFile saved(csv);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // UTF-8 with a byte order mark, CRLF line ends, a header and one line per refused record.
    QCOMPARE(saved.readAll(), QStringLiteral("\uFEFF类别,代码,名称,原因\r\n职员,000001,职员000001,账套中已有此记录\r\n"
                                             "职员,000002,职员000002,账套中已有此记录\r\n")
                                  .toUtf8());
    // Personal data: readable by its owner only.
    QCOMPARE(saved.permissions() & ~(QFile::ReadUser | QFile::WriteUser), QFile::ReadOwner | QFile::WriteOwner);
    dialog->close();
}

void tst_Wizards::reportSummaryNamesEachOutcome_data()
{
    QTest::addColumn<int>("refused");
    QTest::addColumn<int>("leftOut");
    QTest::addColumn<int>("warned");
    QTest::addColumn<QString>("summary");
    QTest::newRow("refused") << 2 << 0 << 0 << QStringLiteral("账套拒绝了 2 条记录。");
    QTest::newRow("left out by the file") << 0 << 3 << 0 << QStringLiteral("3 条记录因文件中缺少其引用未引入。");
    QTest::newRow("all three") << 1 << 2 << 4
                               << QStringLiteral("账套拒绝了 1 条记录；2 条记录因文件中缺少其引用未引入；"
                                                 "4 条记录引入时缺少引用。");
}

// Rows the file left without a reference never reached the account: the
// summary does not count them among its refusals.
void tst_Wizards::reportSummaryNamesEachOutcome()
{
    QFETCH(int, refused);
    QFETCH(int, leftOut);
    QFETCH(int, warned);
    QFETCH(QString, summary);
    importengine::ImportReport report;
    // Adds the given number of rows with one outcome, numbered from 0.
    const auto add = [&report](int rows, host::ReportOutcome outcome) {
        for (int i = 0; i < rows; ++i)
            report.push_back({QStringLiteral("职员"), QString::number(i), QString(), QStringLiteral("..."), outcome});
    };
    // The summary puts refusals first even though they are added last, so insertion order does not
    // decide it.
    add(warned, host::ReportOutcome::StoredWithWarning);
    add(leftOut, host::ReportOutcome::LeftOut);
    add(refused, host::ReportOutcome::Refused);
    // Outcomes with no rows are left out, and those present are joined with semicolons.
    QCOMPARE(wizard::ReportSummary(report), summary);
}

#include "tst_Wizards.moc"
