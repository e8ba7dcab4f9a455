#include "SuiteFakes.h"

#include "host/Files.h"
#include "host/Localize.h"
#include "host/SuiteContracts.h"
#include "host/Value.h"
#include "wizard/FileChoice.h"
#include "wizard/LogPrinting.h"
#include "wizard/frmExpWizard.h"
#include "wizard/frmImpWizard.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// What the fake pickers and the fake printing component saw and answer.
struct PickerRecord {
    QStringList calls;          // "DepLookup" / "PersonLookup" with their arguments
    qint16 selected = 1;        // the selection test's answer
    QString code = QStringLiteral("P01");
    bool failLookup = false;    // the picker raises

    QList<qint32> maxBufs;      // TextPrint: in call order
    QStringList texts;
    QStringList titles;
    QStringList order;          // member names in call order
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
        m_record->calls.append(QStringLiteral("%1(%2,%3)").arg(member, first.isValid() ? "given" : "missing",
                                                                second ? "true" : "false"));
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
    form.findChild<QPushButton *>("cmdBrowse")->click();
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
    void missingPrinterLeavesWizardUsable();

private:
    std::unique_ptr<fakes::SuiteFakes> m_fakes;
    std::shared_ptr<PickerRecord> m_picks;
    QTemporaryDir m_dir;
};

void tst_Pickers::initTestCase()
{
    host::SetComponentFolder(QStringLiteral(PAVIEW_COMPONENT_DIR));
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
    QTest::newRow("dep from") << 0 << "DepLookup(missing,true)" << "0";
    QTest::newRow("dep to") << 1 << "DepLookup(missing,true)" << "0";
    QTest::newRow("emp from") << 2 << "PersonLookup(missing,true)" << "0";
    QTest::newRow("emp to") << 3 << "PersonLookup(missing,true)" << "0";
    QTest::newRow("dep to, organisation wording") << 1 << "DepLookup(missing,true)" << "1";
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
        missing = std::make_unique<host::ScopedRegistration>(host::ProgIdPayrollSettings, [] { return std::unique_ptr<host::Object>(); });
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
    QCOMPARE(m_picks->maxBufs.value(0), host::TextLength(expected) + 500);
    QCOMPARE(m_picks->maxBufs.value(0), 10000 + 100 + 6 + 500);
    QCOMPARE(m_picks->texts.value(0), expected);
    QCOMPARE(m_picks->texts.value(1), expected);
    QCOMPARE(m_picks->titles.value(0), host::LocalizeText(title));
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

QTEST_MAIN(tst_Pickers)
#include "tst_Pickers.moc"
