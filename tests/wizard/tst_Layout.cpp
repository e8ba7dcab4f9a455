// Every step of both wizards in Simplified Chinese, Traditional Chinese and
// English, and the question about an incomplete choice of kinds: each label,
// check box and button must have the room its text asks for (its size hint)
// and lie inside the window, and in English no visible text is left Chinese. With PAVIEW_SCREENSHOT_DIR naming a folder (the
// build's target wizard_screenshots), a picture of each is kept for review:
// <folder>/<language>/<wizard>-<step>.png.
// The wizards run with the suite's own text and form loaders, catalogs and
// message boxes; the account's data service is faked.
#include "SuiteFakes.h"

#include "exchangedb/ExchangeDb.h"
#include "host/Files.h"
#include "host/RecordSet.h"
#include "sqlite/Database.h"
#include "suite/MessageBoxes.h"
#include "suite/SuiteRegistration.h"
#include "wizard/FileChoice.h"
#include "wizard/frmExpWizard.h"
#include "wizard/frmImpWizard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <sqlite3.h>

namespace {
// Three property descriptors of the employees, so that the export log has
// something to count.
host::Dictionary DescriptorList()
{
    const QStringList columns = {
        QStringLiteral("FItemClassID"),   QStringLiteral("FPropID"),      QStringLiteral("FName"),
        QStringLiteral("FSQLColumnName"), QStringLiteral("FDataType"),    QStringLiteral("FPrecision"),
        QStringLiteral("FScale"),         QStringLiteral("FActualType"),  QStringLiteral("FActualSize"),
        QStringLiteral("FBehavior"),      QStringLiteral("FBrNo"),        QStringLiteral("FSearch"),
        QStringLiteral("FAction"),        QStringLiteral("FSaveRule"),    QStringLiteral("FDefaultValue"),
        QStringLiteral("FSrcTable"),      QStringLiteral("FSrcField"),    QStringLiteral("FDisplayField"),
        QStringLiteral("FViewMask"),      QStringLiteral("FFilterField"), QStringLiteral("FPageName"),
        QStringLiteral("FComCall"),       QStringLiteral("FName_Cht"),    QStringLiteral("FName_En")};
    auto descriptors = std::make_shared<host::MemoryRecordSet>(columns);
    const QStringList names[] = {
        {QStringLiteral("代码"), QStringLiteral("FNumber"), QStringLiteral("代碼"), QStringLiteral("Code")},
        {QStringLiteral("名称"), QStringLiteral("FName"), QStringLiteral("名稱"), QStringLiteral("Name")},
        {QStringLiteral("性别"), QStringLiteral("FGender"), QStringLiteral("性別"), QStringLiteral("Gender")}};
    int id = 1;
    for (const QStringList &name : names) {
        descriptors->AddRow({3,
                             id++,
                             name[0],
                             name[1],
                             200,
                             80,
                             0,
                             200,
                             80,
                             QString(),
                             QStringLiteral("0"),
                             1,
                             QString(),
                             QString(),
                             QString(),
                             QString(),
                             QString(),
                             QString(),
                             0,
                             0,
                             QStringLiteral("基本信息"),
                             QString(),
                             name[2],
                             name[3]});
    }
    host::Dictionary lists;
    lists.SetValue(QStringLiteral("ItemPropDesc"), QVariant::fromValue<host::RecordSetPtr>(descriptors));
    return lists;
}

// The labels, buttons and group boxes of a window that show less than their
// text asks for, or reach outside the window, each with its sizes.
QStringList ClippedControls(const QWidget *window)
{
    QStringList clipped;
    for (QWidget *control : window->findChildren<QWidget *>()) {
        auto *label = qobject_cast<QLabel *>(control);
        if (!control->isVisibleTo(window) ||
            !(label || qobject_cast<QAbstractButton *>(control) || qobject_cast<QGroupBox *>(control)))
            continue;
        // A group box needs room for its title: its least size; the boxes in
        // it may be narrower than they would like.
        const QSize hint = qobject_cast<QGroupBox *>(control) ? control->minimumSizeHint() : control->sizeHint();
        bool fits = label && label->wordWrap() ? label->heightForWidth(label->width()) <= label->height()
                                               : hint.width() <= control->width() && hint.height() <= control->height();
        fits = fits && window->rect().contains(QRect(control->mapTo(window, QPoint(0, 0)), control->size()));
        if (!fits)
            clipped << QStringLiteral("%1 (%2x%3 shown, %4x%5 asked)")
                           .arg(control->objectName())
                           .arg(control->width())
                           .arg(control->height())
                           .arg(hint.width())
                           .arg(hint.height());
    }
    return clipped;
}

// The visible texts of an English window that are still Chinese: a form text
// or a text of the code that the catalogs do not translate.
QStringList ChineseTexts(const QWidget *window)
{
    static const QRegularExpression chinese(
        QStringLiteral("[\\x{3000}-\\x{303F}\\x{3400}-\\x{9FFF}\\x{FF01}-\\x{FF60}]"));
    QStringList texts;
    auto check = [&](const QString &name, const QString &text) {
        if (text.contains(chinese))
            texts << name + QStringLiteral(": ") + text;
    };
    check(QStringLiteral("window title"), window->windowTitle());
    for (QWidget *control : window->findChildren<QWidget *>()) {
        if (!control->isVisibleTo(window))
            continue;
        if (auto *label = qobject_cast<QLabel *>(control))
            check(control->objectName(), label->text());
        else if (auto *button = qobject_cast<QAbstractButton *>(control))
            check(control->objectName(), button->text());
        else if (auto *group = qobject_cast<QGroupBox *>(control))
            check(control->objectName(), group->title());
        check(control->objectName() + QStringLiteral(" tip"), control->toolTip());
    }
    return texts;
}
} // namespace

class tst_Layout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void everyStep_data();
    void everyStep();

private:
    // Where the pictures go; empty when none are asked for.
    QString m_folder = qEnvironmentVariable("PAVIEW_SCREENSHOT_DIR");
};

void tst_Layout::initTestCase()
{
    host::SetComponentFolder(QStringLiteral(PAVIEW_COMPONENT_DIR));
    suite::RegisterSuiteObjects();
}

void tst_Layout::everyStep_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("exportWizard");
    for (const char *language : {"CHS", "CHT", "EN"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1 export").arg(QLatin1String(language)))) << language << true;
        QTest::newRow(qPrintable(QStringLiteral("%1 import").arg(QLatin1String(language)))) << language << false;
    }
}

void tst_Layout::everyStep()
{
    QFETCH(QString, language);
    QFETCH(bool, exportWizard);
    fakes::SuiteFakes fakes(fakes::SuiteFakes::FormTexts::Suite);
    fakes.record().propsString =
        QStringLiteral("Language=%1;R5VERSION=QBX;AcctDB=demo.db;UserName=tester;").arg(language);
    fakes.record().getList = [](const QString &, host::Dictionary &) { return DescriptorList(); };
    QTemporaryDir work;
    const QString file = work.filePath(QStringLiteral("payroll.mdb"));
    if (!exportWizard) {
        // One employee, which the account refuses: the finish page counts it.
        QVERIFY(QFile::copy(exchangedb::TemplatePath(), file));
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
        sqlite::Database(file, SQLITE_OPEN_READWRITE)
            .Execute(QStringLiteral("INSERT INTO t_pa_item (FItemclassID, FNumber, FParentID, FLevel, FDetail, FName, "
                                    "FFullName, FIsDelete, FIsEdit) VALUES (3, '000001', 0, 1, 1, 'A', 'A', 0, 0)"));
        fakes.record().refuseEmployees = 1;
    }
    wizard::SetFileChooser([file](QWidget *, const wizard::FileChoiceRequest &) { return file; });

    std::unique_ptr<wizard::StepWizard> form;
    if (exportWizard)
        form = std::make_unique<wizard::frmExpWizard>();
    else
        form = std::make_unique<wizard::frmImpWizard>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));

    const QDir folder(m_folder + u'/' + language);
    if (!m_folder.isEmpty())
        QVERIFY(folder.mkpath(QStringLiteral(".")));
    const QString name = exportWizard ? QStringLiteral("export") : QStringLiteral("import");
    QStringList written;
    QStringList clipped;
    QStringList untranslated;
    auto shoot = [&](QWidget *window, const QString &suffix) {
        if (!m_folder.isEmpty()) {
            const QString path = folder.filePath(QStringLiteral("%1-%2.png").arg(name, suffix));
            if (window->grab().save(path))
                written << path;
        }
        for (const QString &control : ClippedControls(window))
            clipped << suffix + QStringLiteral(": ") + control;
        if (language == QLatin1String("EN")) {
            for (const QString &text : ChineseTexts(window))
                untranslated << suffix + QStringLiteral(": ") + text;
        }
    };
    // A run that pumps (the export's descriptors do) also leaves a picture of
    // the data step with its progress bar.
    bool runningShot = false;
    auto button = [&](const char *name) { return form->findChild<QAbstractButton *>(QLatin1String(name)); };
    auto click = [&](const char *name) { QTest::mouseClick(button(name), Qt::LeftButton); };
    const char *run = exportWizard ? "cmdExp" : "cmdImp";

    shoot(form.get(), QStringLiteral("step0"));
    click("btNext");
    click(exportWizard ? "cmdBrowse" : "btBrowse");
    shoot(form.get(), QStringLiteral("step1"));
    click("btNext");
    shoot(form.get(), QStringLiteral("step2"));
    {
        // Employees without departments: the question, answered by going back.
        const host::ScopedRegistration boxes(host::ProgIdMessages,
                                             [] { return std::unique_ptr<host::Object>(new suite::MessageBoxes); });
        form->findChild<QCheckBox *>(QStringLiteral("chkDep"))->setChecked(false);
        bool asked = false;
        QTimer::singleShot(0, form.get(), [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            asked = true;
            shoot(box, QStringLiteral("question"));
            QTest::keyClick(box, Qt::Key_Escape);
        });
        click(run);
        QVERIFY(asked);
        QCOMPARE(form->CurrentStep(), 2);
        form->findChild<QCheckBox *>(QStringLiteral("chkDep"))->setChecked(true);
    }
    // The data step once more while the run is going on, with its bar.
    QTimer::singleShot(0, form.get(), [&] {
        runningShot = true;
        shoot(form.get(), QStringLiteral("step2-running"));
    });
    click(run);
    QCOMPARE(form->CurrentStep(), 3);
    shoot(form.get(), QStringLiteral("step3"));
    if (!exportWizard) {
        // The count of refused records reads right in each language, on one
        // line while the page has room for it.
        const QHash<QString, QString> summaries{
            {QStringLiteral("CHS"), QStringLiteral("账套拒绝了 1 条记录，另有 0 条记录引入时缺少引用。")},
            {QStringLiteral("CHT"), QStringLiteral("帳套拒絕了 1 筆記錄，另有 0 筆記錄引入時缺少引用。")},
            {QStringLiteral("EN"), QStringLiteral("Refused by the account: 1. Stored without a reference they give: 0.")}};
        auto *summary = form->findChild<QLabel *>(QStringLiteral("lblReportSummary"));
        QCOMPARE(summary->text(), summaries.value(language));
        QVERIFY2(summary->height() < 2 * summary->fontMetrics().lineSpacing(),
                 qPrintable(QStringLiteral("%1 px high").arg(summary->height())));
    }
    wizard::SetFileChooser({});

    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(u'\n')));
    QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(u'\n')));
    if (!m_folder.isEmpty())
        QCOMPARE(written.size(), runningShot ? 6 : 5);
    QVERIFY(runningShot || !exportWizard);
    QVERIFY(fakes.record().errorNumbers.isEmpty());
}

QTEST_MAIN(tst_Layout)
#include "tst_Layout.moc"
