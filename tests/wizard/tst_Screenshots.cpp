// Screenshots of every step of both wizards in Simplified Chinese and in
// English, for review: <build>/screenshots/wizard/<language>/<wizard>-step<n>.png.
// The wizards run with the suite's own text and form loaders and catalogs; the
// account's data service is faked.
#include "SuiteFakes.h"

#include "exchangedb/ExchangeDb.h"
#include "host/Files.h"
#include "host/RecordSet.h"
#include "suite/SuiteRegistration.h"
#include "wizard/FileChoice.h"
#include "wizard/frmExpWizard.h"
#include "wizard/frmImpWizard.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {
// Three property descriptors of the employees, so that the export log has
// something to count.
host::Dictionary DescriptorList()
{
    // The column names fix the record set's field order, and each row added below gives its 24
    // values in that same order: FItemClassID 3, then FPropID, then FName and FSQLColumnName from
    // the names table, and so on up to FName_Cht and FName_En.
    const QStringList columns = {
        QStringLiteral("FItemClassID"),  QStringLiteral("FPropID"),       QStringLiteral("FName"),
        QStringLiteral("FSQLColumnName"), QStringLiteral("FDataType"),    QStringLiteral("FPrecision"),
        QStringLiteral("FScale"),        QStringLiteral("FActualType"),   QStringLiteral("FActualSize"),
        QStringLiteral("FBehavior"),     QStringLiteral("FBrNo"),         QStringLiteral("FSearch"),
        QStringLiteral("FAction"),       QStringLiteral("FSaveRule"),     QStringLiteral("FDefaultValue"),
        QStringLiteral("FSrcTable"),     QStringLiteral("FSrcField"),     QStringLiteral("FDisplayField"),
        QStringLiteral("FViewMask"),     QStringLiteral("FFilterField"),  QStringLiteral("FPageName"),
        QStringLiteral("FComCall"),      QStringLiteral("FName_Cht"),     QStringLiteral("FName_En")};
    auto descriptors = std::make_shared<host::MemoryRecordSet>(columns);
    // Each entry holds one descriptor's FName, FSQLColumnName, FName_Cht and FName_En values, in
    // the order the row below reads them as name[0] to name[3].
    const QStringList names[] = {{QStringLiteral("代码"), QStringLiteral("FNumber"), QStringLiteral("代碼"), QStringLiteral("Code")},
                                 {QStringLiteral("名称"), QStringLiteral("FName"), QStringLiteral("名稱"), QStringLiteral("Name")},
                                 {QStringLiteral("性别"), QStringLiteral("FGender"), QStringLiteral("性別"), QStringLiteral("Gender")}};
    // FPropID runs 1, 2, 3 over the three rows, while FItemClassID stays 3 for every row.
    int id = 1;
    for (const QStringList &name : names) {
        // The numbers 200, 80, 0, 200, 80 fill FDataType through FActualSize, and "0" and 1 fill
        // FBrNo and FSearch; the other text columns stay empty and FPageName is the same for all
        // three rows.
        descriptors->AddRow({3, id++, name[0], name[1], 200, 80, 0, 200, 80, QString(), QStringLiteral("0"), 1,
                             QString(), QString(), QString(), QString(), QString(), QString(), 0, 0,
                             QStringLiteral("基本信息"), QString(), name[2], name[3]});
    }
    host::Dictionary lists;
    // The rows go under the ItemPropDesc key, wrapped as a shared RecordSetPtr, so the dictionary
    // points at the same rows built above.
    lists.SetValue(QStringLiteral("ItemPropDesc"), QVariant::fromValue<host::RecordSetPtr>(descriptors));
    return lists;
}
} // namespace

// A Qt Test class whose one data-driven slot runs once per language and wizard, and so writes four
// or five pictures per row.
class tst_Screenshots : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void everyStep_data();
    void everyStep();

private:
    // The root folder comes from the build-time PAVIEW_SCREENSHOT_DIR macro; each language gets
    // its own subfolder under it in everyStep.
    QDir m_folder{QStringLiteral(PAVIEW_SCREENSHOT_DIR)};
};

void tst_Screenshots::initTestCase()
{
    // The component folder and the suite's objects must be set up before any wizard is built in
    // everyStep.
    host::SetComponentFolder(QStringLiteral(PAVIEW_COMPONENT_DIR));
    suite::RegisterSuiteObjects();
    // mkpath(".") creates the root folder and any missing parents; if it fails, every row is
    // skipped.
    QVERIFY(m_folder.mkpath(QStringLiteral(".")));
}

void tst_Screenshots::everyStep_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("exportWizard");
    // Four rows come out: CHS export, CHS import, EN export, EN import; the language code goes
    // into the account's properties string.
    for (const char *language : {"CHS", "EN"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1 export").arg(QLatin1String(language)))) << language << true;
        QTest::newRow(qPrintable(QStringLiteral("%1 import").arg(QLatin1String(language)))) << language << false;
    }
}

void tst_Screenshots::everyStep()
{
    QFETCH(QString, language);
    QFETCH(bool, exportWizard);
    // The fakes use the suite's own form texts and are built fresh for each row, so errors and
    // records from one row never reach the next.
    fakes::SuiteFakes fakes(fakes::SuiteFakes::FormTexts::Suite);
    // The Language entry of the properties string decides the wizard's language for this row.
    fakes.record().propsString = QStringLiteral("Language=%1;R5VERSION=QBX;AcctDB=demo.db;UserName=tester;").arg(language);
    // Every list request, whatever it asks for, is answered with the three descriptors, so the
    // export has something to count.
    fakes.record().getList = [](const QString &, host::Dictionary &) { return DescriptorList(); };
    QTemporaryDir work;
    const QString file = work.filePath(QStringLiteral("payroll.mdb"));
    // The import needs an existing file that passes its check, so the template is copied in; the
    // export gets a name that does not exist yet, so nothing asks about replacing it.
    if (!exportWizard)
        QVERIFY(QFile::copy(exchangedb::TemplatePath(), file));
    // The chooser opens no dialog and returns the same path for every request; it is cleared again
    // before the temporary folder goes.
    wizard::SetFileChooser([file](QWidget *, const wizard::FileChoiceRequest &) { return file; });

    std::unique_ptr<wizard::StepWizard> form;
    if (exportWizard)
        form = std::make_unique<wizard::frmExpWizard>();
    else
        form = std::make_unique<wizard::frmImpWizard>();
    form->show();
    // The shot waits for the window to be exposed, so grab() paints real content rather than an
    // empty surface.
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));

    const QDir folder(m_folder.filePath(language));
    QVERIFY(folder.mkpath(QStringLiteral(".")));
    const QString name = exportWizard ? QStringLiteral("export") : QStringLiteral("import");
    QStringList written;
    auto shoot = [&](const QString &suffix) {
        const QString path = folder.filePath(QStringLiteral("%1-%2.png").arg(name, suffix));
        // Only paths that saved are recorded, so a failed save shows up later as a short count.
        if (form->grab().save(path))
            written << path;
    };
    // A run that pumps (the export's descriptors do) also leaves a picture of
    // the data step with its progress bar.
    bool runningShot = false;
    // The button is looked up by object name each time it is clicked.
    auto click = [&](const char *button) { QTest::mouseClick(form->findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton); };

    shoot(QStringLiteral("step0"));
    click("btNext");
    click(exportWizard ? "cmdBrowse" : "btBrowse");
    // The sequence is introduction, then Next and Browse for the file step, then Next again for
    // the data step; each picture follows the click that opens its page.
    shoot(QStringLiteral("step1"));
    click("btNext");
    shoot(QStringLiteral("step2"));
    // The data step once more while the run is going on, with its bar.
    QTimer::singleShot(0, form.get(), [&] {
        runningShot = true;
        shoot(QStringLiteral("step2-running"));
    });
    // The click returns only after the run has ended, which is why the step is compared right
    // away.
    click(exportWizard ? "cmdExp" : "cmdImp");
    QCOMPARE(form->CurrentStep(), 3);
    shoot(QStringLiteral("step3"));
    // Resetting the chooser drops the lambda that holds this row's file path.
    wizard::SetFileChooser({});

    // Four pictures are expected, or five when the running shot was taken inside the run.
    QCOMPARE(written.size(), runningShot ? 5 : 4);
    // The export must have pumped during its run; the import may or may not have.
    QVERIFY(runningShot || !exportWizard);
    for (const QString &path : std::as_const(written)) {
        const QImage image(path);
        // The comparison is in logical pixels: the picture's size divided by its device pixel
        // ratio must equal the form's size.
        QCOMPARE(image.size() / image.devicePixelRatio(), form->size());
    }
    // No error number may have been recorded by the fakes during any of the steps.
    QVERIFY(fakes.record().errorNumbers.isEmpty());
}

QTEST_MAIN(tst_Screenshots)
#include "tst_Screenshots.moc"
