#include "SuiteFakes.h"

#include "host/Files.h"
#include "host/Localize.h"
#include "host/SuiteContracts.h"
#include "host/Value.h"
#include "account/AccountCreate.h"
#include "account/AccountDatabase.h"
#include "suite/PayrollSettingsService.h"
#include "suite/PickerDialog.h"
#include "suite/TextPrintDialog.h"
#include "wizard/FileChoice.h"
#include "wizard/LogPrinting.h"
#include "wizard/frmExpWizard.h"
#include "wizard/frmImpWizard.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// What the fake pickers and the fake printing component saw and answer.
struct PickerRecord {
    QStringList calls;   // "DepLookup" / "PersonLookup" with their arguments (the first as text, or "missing")
    qint16 selected = 1; // the selection test's answer
    QString code = QStringLiteral("P01");
    bool failLookup = false; // the picker raises

    QList<qint32> maxBufs; // TextPrint: in call order
    QStringList texts;
    QStringList titles;
    QStringList order; // member names in call order
};

class FakeItem : public host::PickedItem {
public:
    explicit FakeItem(std::shared_ptr<PickerRecord> record) : m_record(std::move(record)) {}
    host::Value GetValue(const QString &fieldName) override
    {
        return fieldName == QStringLiteral("FNumber") ? host::Value(m_record->code) : host::Value();
    }

private:
    std::shared_ptr<PickerRecord> m_record;
};

class FakeResult : public host::PickerResult {
public:
    explicit FakeResult(std::shared_ptr<PickerRecord> record) : m_record(std::move(record)) {}
    qint16 Selected() override { return m_record->selected; }
    std::unique_ptr<host::PickedItem> SelectedItem() override { return std::make_unique<FakeItem>(m_record); }

private:
    std::shared_ptr<PickerRecord> m_record;
};

class FakeSettings : public host::PayrollSettings {
public:
    explicit FakeSettings(std::shared_ptr<PickerRecord> record) : m_record(std::move(record)) {}
    std::unique_ptr<host::PickerResult> DepLookup(const host::Value &first, bool second) override
    {
        return Lookup(QStringLiteral("DepLookup"), first, second);
    }
    std::unique_ptr<host::PickerResult> PersonLookup(const host::Value &first, bool second) override
    {
        return Lookup(QStringLiteral("PersonLookup"), first, second);
    }

private:
    std::unique_ptr<host::PickerResult> Lookup(const QString &member, const host::Value &first, bool second)
    {
        m_record->calls.append(
            QStringLiteral("%1(%2,%3)")
                .arg(member, first.isValid() ? first.toString() : "missing", second ? "true" : "false"));
        if (m_record->failLookup)
            throw host::Error(5, QStringLiteral("picker failed"), host::ProgIdPayrollSettings);
        return std::make_unique<FakeResult>(m_record);
    }
    std::shared_ptr<PickerRecord> m_record;
};

class FakeTextPrint : public host::TextPrint {
public:
    explicit FakeTextPrint(std::shared_ptr<PickerRecord> record) : m_record(std::move(record)) {}
    void SetMaxBuf(qint32 size) override
    {
        m_record->order.append(QStringLiteral("MaxBuf"));
        m_record->maxBufs.append(size);
    }
    void SetText(const QString &text) override
    {
        m_record->order.append(QStringLiteral("text"));
        m_record->texts.append(text);
    }
    void ShowDialog(const QString &title) override
    {
        m_record->order.append(QStringLiteral("ShowDialog"));
        m_record->titles.append(title);
    }

private:
    std::shared_ptr<PickerRecord> m_record;
};

// Walks the export wizard to its range step: next, a chosen file, next.
void ToRangeStep(wizard::frmExpWizard &form, const QString &file)
{
    wizard::SetFileChooser([file](QWidget *, const wizard::FileChoiceRequest &) { return file; });
    form.show();
    form.findChild<QPushButton *>("btNext")->click();
    form.findChild<QAbstractButton *>("cmdBrowse")->click();
    form.findChild<QPushButton *>("btNext")->click();
    wizard::SetFileChooser({});
}

// The finish page as a run leaves it: its frame is the one enabled.
void ToFinishPage(wizard::StepWizard &form)
{
    form.show();
    for (auto frame = form.fraStep().cbegin(); frame != form.fraStep().cend(); ++frame)
        frame.value()->setEnabled(frame.key() == 3);
}

} // namespace

class tst_Pickers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void eachButtonFillsItsOwnBox_data();
    void eachButtonFillsItsOwnBox();
    void cancelledPickChangesNothing();
    void failingPickerLeavesWizardUsable_data();
    void failingPickerLeavesWizardUsable();

    void printButtonHandsOverTheBoxText_data();
    void printButtonHandsOverTheBoxText();
    void printedLogNamesAccountFileAndTime();
    void missingPrinterLeavesWizardUsable();

    void pickerListsSortedRows_data();
    void pickerListsSortedRows();
    void pickerFiltersAsOneTypes();
    void pickerKeysInTheSearchBox();
    void pickerListsEveryRowOfALargeAccount();
    void employeePickerKeepsToTheDepartmentRange();
    void lookupAnswersThePickedCode();
    void printedPdfHoldsTheText();
    void printDialogPreviewsTheText();

private:
    std::unique_ptr<fakes::SuiteFakes> m_fakes;
    std::shared_ptr<PickerRecord> m_picks;
    QTemporaryDir m_dir;
    QString m_account; // a small demo account, made once
};

void tst_Pickers::initTestCase()
{
    host::SetComponentFolder(QStringLiteral(PAVIEW_COMPONENT_DIR));
    m_account = m_dir.filePath("acct.db");
    account::CreateAccount(m_account, account::DemoSize{40, 6, 2, 0});
}

void tst_Pickers::init()
{
    m_fakes = std::make_unique<fakes::SuiteFakes>();
    m_picks = std::make_shared<PickerRecord>();
    auto picks = m_picks;
    m_fakes->Register(host::ProgIdPayrollSettings, [picks] { return std::make_unique<FakeSettings>(picks); });
    m_fakes->Register(host::ProgIdTextPrint, [picks] { return std::make_unique<FakeTextPrint>(picks); });
}

void tst_Pickers::cleanup()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_fakes.reset();
    m_picks.reset();
}

void tst_Pickers::eachButtonFillsItsOwnBox_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("orgWording");
    // The employee pickers are given the department range of the boxes beside them.
    const QString persons = QStringLiteral("PersonLookup( a.FNumber>='typed0' AND  a.FNumber<='typed1',true)");
    QTest::newRow("dep from") << 0 << "DepLookup(missing,true)"
                              << "0";
    QTest::newRow("dep to") << 1 << "DepLookup(missing,true)"
                            << "0";
    QTest::newRow("emp from") << 2 << persons << "0";
    QTest::newRow("emp to") << 3 << persons << "0";
    QTest::newRow("dep to, organisation wording") << 1 << "DepLookup(missing,true)"
                                                  << "1";
}

void tst_Pickers::eachButtonFillsItsOwnBox()
{
    QFETCH(int, index);
    QFETCH(QString, call);
    QFETCH(QString, orgWording);
    m_fakes->record().gaSystem = orgWording;
    wizard::frmExpWizard form;
    ToRangeStep(form, m_dir.filePath("out.mdb"));
    QCOMPARE(form.CurrentStep(), 2);
    QCOMPARE(form.btnPl().size(), 4);
    // Every box holds a typed code; the picked one replaces only the target's.
    const QList<QLineEdit *> boxes{form.txtFrom().value(0), form.txtTo().value(0), form.txtFrom().value(1),
                                   form.txtTo().value(1)};
    for (int i = 0; i < boxes.size(); ++i)
        boxes[i]->setText(QStringLiteral("typed%1").arg(i));
    m_picks->code = QStringLiteral("0.01.中");

    form.btnPl().value(index)->click();

    QCOMPARE(m_picks->calls, QStringList{call});
    for (int i = 0; i < boxes.size(); ++i)
        QCOMPARE(boxes[i]->text(), i == index ? QStringLiteral("0.01.中") : QStringLiteral("typed%1").arg(i));
    QVERIFY(m_fakes->record().errorNumbers.isEmpty());
}

void tst_Pickers::cancelledPickChangesNothing()
{
    wizard::frmExpWizard form;
    ToRangeStep(form, m_dir.filePath("out.mdb"));
    m_picks->selected = 0;
    form.txtFrom().value(1)->setText(QStringLiteral("E7"));
    form.btnPl().value(0)->click(); // empty box stays empty
    form.btnPl().value(2)->click();
    QCOMPARE(m_picks->calls.size(), 2);
    QCOMPARE(form.txtFrom().value(0)->text(), QString());
    QCOMPARE(form.txtFrom().value(1)->text(), QStringLiteral("E7"));
    QVERIFY(m_fakes->record().errorNumbers.isEmpty());
}

void tst_Pickers::failingPickerLeavesWizardUsable_data()
{
    QTest::addColumn<bool>("registered");
    QTest::newRow("picker raises") << true;
    QTest::newRow("component missing") << false;
}

void tst_Pickers::failingPickerLeavesWizardUsable()
{
    QFETCH(bool, registered);
    std::unique_ptr<host::ScopedRegistration> missing;
    if (!registered)
        missing = std::make_unique<host::ScopedRegistration>(host::ProgIdPayrollSettings,
                                                             [] { return std::unique_ptr<host::Object>(); });
    m_picks->failLookup = true;
    wizard::frmExpWizard form;
    ToRangeStep(form, m_dir.filePath("out.mdb"));
    form.txtTo().value(1)->setText(QStringLiteral("E9"));

    form.btnPl().value(3)->click();

    QCOMPARE(form.txtTo().value(1)->text(), QStringLiteral("E9"));
    QCOMPARE(m_fakes->record().errorNumbers.size(), 1);
    QVERIFY(form.isVisible());
    // Still usable: the next pick, once the picker works, fills the box.
    m_picks->failLookup = false;
    missing.reset();
    form.btnPl().value(3)->click();
    QCOMPARE(form.txtTo().value(1)->text(), QStringLiteral("P01"));
}

void tst_Pickers::printButtonHandsOverTheBoxText_data()
{
    QTest::addColumn<bool>("exportWizard");
    QTest::addColumn<QString>("title");
    QTest::newRow("export") << true << QStringLiteral("工资基础数据引出结果");
    QTest::newRow("import") << false << QStringLiteral("工资基础数据引入结果");
}

void tst_Pickers::printButtonHandsOverTheBoxText()
{
    QFETCH(bool, exportWizard);
    QFETCH(QString, title);
    std::unique_ptr<wizard::StepWizard> form;
    if (exportWizard)
        form = std::make_unique<wizard::frmExpWizard>();
    else
        form = std::make_unique<wizard::frmImpWizard>();
    ToFinishPage(*form);
    auto *box = form->findChild<QPlainTextEdit *>(exportWizard ? "txtExpInfo" : "txtImpInfo");
    auto *button = form->findChild<QToolButton *>(exportWizard ? "btPrintExpInfo" : "btPrintImpInfo");
    QVERIFY(box && button);

    // A log of 10 000 characters in 100 lines, edited by the user after the run.
    QString log;
    for (int line = 0; line < 100; ++line)
        log += QString(99, QChar(u'引')) + QLatin1Char('\n');
    QCOMPARE(log.size(), 10000);
    box->setPlainText(log);
    box->moveCursor(QTextCursor::End);
    QTest::keyClicks(box, QStringLiteral("edited"));
    const QString expected = wizard::PrintableText(box->toPlainText());
    QVERIFY(expected.contains(QStringLiteral("\r\nedited")));
    QCOMPARE(expected.count(QStringLiteral("\r\n")), 100);

    button->click();
    button->click(); // a second click makes a second instance, given the same text

    QCOMPARE(m_picks->order, (QStringList{"MaxBuf", "text", "ShowDialog", "MaxBuf", "text", "ShowDialog"}));
    // The log follows the header as the box holds it, and the room counts both.
    const QString printed = m_picks->texts.value(0);
    QVERIFY(printed.endsWith(QStringLiteral("\r\n\r\n") + expected));
    QCOMPARE(m_picks->maxBufs.value(0), host::TextLength(printed) + 500);
    QVERIFY(m_picks->maxBufs.value(0) > 10000 + 100 + 6 + 500);
    QVERIFY(m_picks->texts.value(1).endsWith(expected));
    QCOMPARE(m_picks->titles.value(0), host::LocalizeText(title));
}

// A printed log says above its own lines which account and which exchange
// file it belongs to, and when it was printed; a server account without its
// password.
void tst_Pickers::printedLogNamesAccountFileAndTime()
{
    m_fakes->record().propsString =
        QStringLiteral("Language=CHS;R5VERSION=QBX;AcctDB=postgresql://pay:s3cret@db.example:5432/wages;UserName=t;");
    const QString target = m_dir.filePath("printed.mdb");
    wizard::frmExpWizard form;
    ToRangeStep(form, target);
    form.findChild<QPushButton *>("cmdExp")->click();
    QCOMPARE(form.CurrentStep(), 3);
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    form.findChild<QToolButton *>("btPrintExpInfo")->click();
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);

    const QStringList lines = m_picks->texts.value(0).split(QStringLiteral("\r\n"));
    QVERIFY(lines.size() > 4);
    QCOMPARE(lines.value(0), QStringLiteral("账套：postgresql://pay@db.example:5432/wages"));
    QCOMPARE(lines.value(1), QStringLiteral("基础数据库：") + target);
    QVERIFY2(lines.value(2).startsWith(QStringLiteral("打印时间：")), qPrintable(lines.value(2)));
    const QDateTime printed = QDateTime::fromString(lines.value(2).mid(5), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QVERIFY2(printed >= before && printed <= after, qPrintable(lines.value(2)));
    QCOMPARE(lines.value(3), QString());
    // The log's own lines follow unchanged.
    QCOMPARE(lines.mid(4).join(QStringLiteral("\r\n")), wizard::PrintableText(form.LastResult().log));
}

void tst_Pickers::missingPrinterLeavesWizardUsable()
{
    host::ScopedRegistration missing(host::ProgIdTextPrint, [] { return std::unique_ptr<host::Object>(); });
    wizard::frmImpWizard form;
    ToFinishPage(form);
    auto *box = form.findChild<QPlainTextEdit *>("txtImpInfo");
    box->setPlainText(QStringLiteral("日志"));
    form.findChild<QToolButton *>("btPrintImpInfo")->click();
    QCOMPARE(m_fakes->record().errorNumbers, QList<int>{host::ErrCannotCreateObject});
    QVERIFY(form.isVisible());
    QCOMPARE(box->toPlainText(), QStringLiteral("日志"));
}

// ---- the suite's picker --------------------------------------------------

namespace {

QStringList Column(const QAbstractItemModel *model, int column)
{
    QStringList values;
    for (int row = 0; row < model->rowCount(); ++row)
        values.append(model->index(row, column).data().toString());
    return values;
}

} // namespace

void tst_Pickers::pickerListsSortedRows_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("itemClass");
    QTest::newRow("departments") << int(suite::PickerKind::Departments) << 2;
    QTest::newRow("employees") << int(suite::PickerKind::Employees) << 3;
}

void tst_Pickers::pickerListsSortedRows()
{
    QFETCH(int, kind);
    QFETCH(int, itemClass);
    const auto account = account::AccountDatabase::Open(m_account);
    suite::PickerDialog dialog(account, suite::PickerKind(kind));
    const QAbstractItemModel *model = dialog.view()->model();
    const int stored = account->Scalar("SELECT COUNT(*) FROM t_pa_item WHERE FItemClassID = ?", {itemClass}).toInt();
    QVERIFY(stored > 0);
    QCOMPARE(model->rowCount(), stored);
    QStringList codes = Column(model, 1);
    QStringList sorted = codes;
    sorted.sort();
    QCOMPARE(codes, sorted);
    QVERIFY(!Column(model, 2).contains(QString()));
    if (suite::PickerKind(kind) == suite::PickerKind::Employees) {
        // Each employee shows the name of the department it belongs to.
        const QString firstDep =
            account
                ->Scalar("SELECT d.FName FROM t_pa_item i JOIN t_pa_Personal p ON p.FItemID = i.FItemID "
                         "JOIN t_pa_item d ON d.FItemID = p.FItemDepID WHERE i.FNumber = ? AND i.FItemClassID = 3",
                         {codes.first()})
                .toString();
        QVERIFY(!firstDep.isEmpty());
        QCOMPARE(model->index(0, 3).data().toString(), firstDep);
    }
}

void tst_Pickers::pickerFiltersAsOneTypes()
{
    suite::PickerDialog dialog(account::AccountDatabase::Open(m_account), suite::PickerKind::Employees);
    dialog.show();
    const QAbstractItemModel *model = dialog.view()->model();
    const int all = model->rowCount();
    const QString name = model->index(all / 2, 2).data().toString();
    const QString code = model->index(all / 2, 1).data().toString();

    // Typing the code narrows the list key by key down to that employee.
    QTest::keyClicks(dialog.searchBox(), code);
    QCOMPARE(Column(model, 1), QStringList{code});

    // A Chinese name, as an input method commits it.
    dialog.searchBox()->setText(name);
    QVERIFY(model->rowCount() >= 1 && model->rowCount() < all);
    for (int row = 0; row < model->rowCount(); ++row) {
        QVERIFY(model->index(row, 1).data().toString().contains(name) ||
                model->index(row, 2).data().toString().contains(name));
    }
    QVERIFY(Column(model, 1).contains(code));

    // Wildcards are taken as they are typed.
    dialog.searchBox()->setText(QStringLiteral("%"));
    QCOMPARE(model->rowCount(), 0);
    dialog.searchBox()->clear();
    QCOMPARE(model->rowCount(), all);

    // Enter on a row accepts it.
    dialog.searchBox()->setText(code);
    const int row = int(Column(model, 1).indexOf(code));
    dialog.view()->setCurrentIndex(model->index(row, 1));
    dialog.view()->setFocus();
    QTest::keyClick(dialog.view(), Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.ChosenItem().value("FNumber").toString(), code);
    QCOMPARE(dialog.ChosenItem().value("FName").toString(), name);
}

// Up and Down in the search box move the list's selection, held within the
// list; Enter takes the selected row.
void tst_Pickers::pickerKeysInTheSearchBox()
{
    suite::PickerDialog dialog(account::AccountDatabase::Open(m_account), suite::PickerKind::Departments);
    dialog.show();
    QLineEdit *search = dialog.searchBox();
    search->setFocus();
    const QAbstractItemModel *model = dialog.view()->model();
    QVERIFY(model->rowCount() >= 3);
    QCOMPARE(dialog.view()->currentIndex().row(), 0); // the first row is selected as the list fills
    QTest::keyClick(search, Qt::Key_Up);
    QCOMPARE(dialog.view()->currentIndex().row(), 0);
    QTest::keyClick(search, Qt::Key_Down);
    QTest::keyClick(search, Qt::Key_Down);
    QCOMPARE(dialog.view()->currentIndex().row(), 2);
    QTest::keyClick(search, Qt::Key_Up);
    QCOMPARE(dialog.view()->currentIndex().row(), 1);
    QVERIFY(dialog.isVisible());
    QTest::keyClick(search, Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.ChosenItem().value("FNumber").toString(), model->index(1, 1).data().toString());

    // Typing still filters; Down stops at the last row of what is left.
    suite::PickerDialog narrowed(account::AccountDatabase::Open(m_account), suite::PickerKind::Departments);
    narrowed.show();
    const QString code = narrowed.view()->model()->index(0, 1).data().toString();
    QTest::keyClicks(narrowed.searchBox(), code);
    const int left = narrowed.view()->model()->rowCount();
    QVERIFY(left >= 1 && left < model->rowCount());
    for (int press = 0; press <= left; ++press)
        QTest::keyClick(narrowed.searchBox(), Qt::Key_Down);
    QCOMPARE(narrowed.view()->currentIndex().row(), left - 1);
    QCOMPARE(narrowed.searchBox()->text(), code);
}

// More rows than a list once stopped at are all listed: fetched as the view
// scrolls, and reached from the search box with the Down key.
void tst_Pickers::pickerListsEveryRowOfALargeAccount()
{
    const QString large = m_dir.filePath("large.db");
    account::CreateAccount(large, account::DemoSize{5100, 4, 1, 0});
    const auto account = account::AccountDatabase::Open(large);
    suite::PickerDialog dialog(account, suite::PickerKind::Employees);
    dialog.show();
    QAbstractItemModel *model = dialog.view()->model();
    const int fetched = model->rowCount();
    QVERIFY(fetched > 0 && fetched < 5100);
    dialog.view()->selectRow(fetched - 1);
    QTest::keyClick(dialog.searchBox(), Qt::Key_Down);
    QCOMPARE(dialog.view()->currentIndex().row(), fetched);

    while (model->canFetchMore(QModelIndex()))
        model->fetchMore(QModelIndex());
    QCOMPARE(model->rowCount(), 5100);
    const QString last =
        account->Scalar("SELECT MAX(FNumber) FROM t_pa_item WHERE FItemClassID = ?", {host::EmployeeClass}).toString();
    QCOMPARE(model->index(5099, 1).data().toString(), last);
}

// The employee picker beside a department range lists the employees of those
// departments only; its codes compare as text, as the export's ranges do.
void tst_Pickers::employeePickerKeepsToTheDepartmentRange()
{
    const auto account = account::AccountDatabase::Open(m_account);
    const QStringList departments =
        Column(suite::PickerDialog(account, suite::PickerKind::Departments).view()->model(), 1);
    QVERIFY(departments.size() >= 4);
    const account::NumberRange range{departments.at(1), departments.at(2)};
    suite::PickerDialog dialog(account, suite::PickerKind::Employees, nullptr, range);
    QStringList expected;
    account::AccountStatement &rows = account->Run(
        QStringLiteral("SELECT i.FNumber FROM t_pa_item i JOIN t_pa_Personal p ON p.FItemID = i.FItemID "
                       "JOIN t_pa_item d ON d.FItemID = p.FItemDepID "
                       "WHERE i.FItemClassID = 3 AND d.FNumber >= ? AND d.FNumber <= ? ORDER BY i.FNumber"),
        {departments.at(1), departments.at(2)});
    while (rows.Next())
        expected << rows.Value(0).toString();
    rows.Finish();
    QVERIFY(!expected.isEmpty());
    QCOMPARE(Column(dialog.view()->model(), 1), expected);
    // A search narrows the range's employees further.
    dialog.searchBox()->setText(expected.last());
    QCOMPARE(Column(dialog.view()->model(), 1), QStringList{expected.last()});
}

void tst_Pickers::lookupAnswersThePickedCode()
{
    m_fakes->record().propsString = QStringLiteral("Language=CHS;acctdb=%1;UserName=tester;").arg(m_account);
    suite::PayrollSettingsService settings;
    QString secondCode;
    // The picker is modal: a timer acts on it once it shows.
    QTimer::singleShot(0, this, [&secondCode] {
        auto *dialog = qobject_cast<suite::PickerDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        const QModelIndex second = dialog->view()->model()->index(1, 1);
        secondCode = second.data().toString();
        dialog->view()->setCurrentIndex(second);
        dialog->accept();
    });
    auto result = settings.DepLookup(host::Value(), true);
    QVERIFY(result->Selected() != 0);
    QVERIFY(!secondCode.isEmpty());
    QCOMPARE(result->SelectedItem()->GetValue("FNumber").toString(), secondCode);
    QVERIFY_THROWS_EXCEPTION(host::Error, result->SelectedItem()->GetValue("NoSuchField"));

    QTimer::singleShot(0, this, [] { QApplication::activeModalWidget()->close(); });
    result = settings.PersonLookup(host::Value(), true);
    QCOMPARE(result->Selected(), qint16(0));
    // A department range in any other form than the wizard's is refused before anything is listed.
    QVERIFY_THROWS_EXCEPTION(host::Error, settings.PersonLookup(QStringLiteral(" a.FNumber>='1' OR 1=1"), true));
}

// ---- the suite's text printing ---------------------------------------------

void tst_Pickers::printedPdfHoldsTheText()
{
    const QString title = QStringLiteral("工资基础数据引出结果");
    QStringList lines;
    for (int line = 1; line <= 120; ++line)
        lines.append(QStringLiteral("第%1行：引出职员 完成").arg(line));
    // A line far wider than the page is wrapped, not cut.
    const QString wide = QString(200, QChar(u'薪')) + QStringLiteral("尾");
    lines.append(wide);
    const QString pdf = m_dir.filePath("log.pdf");
    suite::PrintTextToPdf(title, lines.join(QStringLiteral("\r\n")), pdf);
    // The log names employees: the PDF is readable by its owner only.
    QCOMPARE(QFile::permissions(pdf) & ~(QFile::ReadUser | QFile::WriteUser), QFile::ReadOwner | QFile::WriteOwner);

    QProcess extract;
    extract.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    QVERIFY2(extract.waitForFinished(30000), "pdftotext did not finish");
    QCOMPARE(extract.exitCode(), 0);
    // The font draws some ideographs and their Kangxi radicals with one glyph,
    // and the PDF may map such a glyph back to the radical: compare the texts
    // in compatibility form, where both are the same character.
    const auto same = [](const QString &value) { return value.normalized(QString::NormalizationForm_KC); };
    const QString text = same(QString::fromUtf8(extract.readAllStandardOutput()));
    QString joined = text;
    joined.remove(QRegularExpression(QStringLiteral("\\s")));
    QVERIFY2(text.contains(same(title)), qPrintable(text.left(300)));
    QVERIFY(text.contains(same(QStringLiteral("第1行：引出职员 完成"))));
    QVERIFY(text.contains(same(QStringLiteral("第120行：引出职员 完成"))));
    QVERIFY(joined.contains(same(wide)));
    // Several pages, each numbered at its foot (pdftotext ends pages with a form feed).
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QVERIFY(pages.size() >= 3);
    for (int page = 0; page < pages.size(); ++page)
        QVERIFY2(pages[page].trimmed().endsWith(QString::number(page + 1)), qPrintable(pages[page].right(40)));
}

void tst_Pickers::printDialogPreviewsTheText()
{
    suite::TextPrintNotation printer;
    printer.SetMaxBuf(10);
    printer.SetText(QStringLiteral("引出完成\r\n第二行比预留的空间更长"));
    QString shownTitle;
    bool previewed = false;
    QTimer::singleShot(0, this, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        shownTitle = dialog->windowTitle();
        previewed = dialog->inherits("QPrintPreviewDialog");
        dialog->close();
    });
    printer.ShowDialog(QStringLiteral("工资基础数据引入结果"));
    QVERIFY(previewed);
    QCOMPARE(shownTitle, QStringLiteral("工资基础数据引入结果"));
    QCOMPARE(printer.Text(), QStringLiteral("引出完成\r\n第二行比预留的空间更长"));
}

QTEST_MAIN(tst_Pickers)
#include "tst_Pickers.moc"
