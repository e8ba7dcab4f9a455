// The suite's dialogs that the wizards reach by ProgID: the message boxes of
// "ClientUtil.Messages" and the help viewer of "HelpTool.HelpViewer" with its
// pages for the wizards' topics.
#include "../wizard/SuiteFakes.h"

#include "host/Error.h"
#include "host/Files.h"
#include "host/Localize.h"
#include "suite/HelpViewerWindow.h"
#include "suite/MessageBoxes.h"
#include "suite/SuiteRegistration.h"
#include "wizard/FileChoice.h"
#include "wizard/frmExpWizard.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// What a message box showed, and the button that closed it.
struct SeenBox {
    // Stays NoIcon with empty texts until a box has been answered.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title, text, informative;
    QList<QMessageBox::StandardButton> buttons;
};

// Answers the next message box with the button and records what it showed.
void AnswerNextBox(SeenBox &seen, QMessageBox::StandardButton answer)
{
    // seen is captured by reference. It outlives the queued call because the call under test
    // blocks until the box is answered.
    QTimer::singleShot(0, qApp, [&seen, answer] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            AnswerNextBox(seen, answer);
            return;
        }
        seen.icon = box->icon();
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.informative = box->informativeText();
        for (QAbstractButton *button : box->buttons())
            seen.buttons << box->standardButton(button);
        // Sorted by enum value so the comparison does not depend on layout order; QMessageBox::Ok
        // sorts before Cancel.
        std::sort(seen.buttons.begin(), seen.buttons.end());
        QTest::mouseClick(box->button(answer), Qt::LeftButton);
    });
}

// Takes the export wizard to its data step with target as its file.
void ToDataStep(wizard::frmExpWizard &form, const QString &target)
{
    // target is captured by reference, so the chooser is cleared again before this function
    // returns, while target still lives.
    wizard::SetFileChooser([&target](QWidget *, const wizard::FileChoiceRequest &) { return target; });
    // Next, browse, Next: from the first page to the data step, step 2, with the chooser's file
    // filled in.
    QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("btNext")), Qt::LeftButton);
    QTest::mouseClick(form.findChild<QAbstractButton *>(QStringLiteral("cmdBrowse")), Qt::LeftButton);
    QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("btNext")), Qt::LeftButton);
    wizard::SetFileChooser({});
}

} // namespace

class tst_SuiteDialogs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void showMessage();
    void reportError();
    void askOkCancel_data();
    void askOkCancel();
    void askToGoBack_data();
    void askToGoBack();
    void escOnTheWizardsQuestionGoesBack();
    void buttonsInTheLanguage_data();
    void buttonsInTheLanguage();
    void helpPages_data();
    void helpPages();
    void helpViewerShowsTheTopic();
    void helpWindowStaysWithTheModalDialog();
    void helpPlacement_data();
    void helpPlacement();
    void helpBesideTheWizard();
};

void tst_SuiteDialogs::initTestCase()
{
    host::SetComponentFolder(QStringLiteral(PAVIEW_COMPONENT_DIR));
    // The suite's own text loader answers for the catalogs; the fakes of each
    // test stand above the rest.
    suite::RegisterSuiteObjects();
}

void tst_SuiteDialogs::cleanup()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void tst_SuiteDialogs::showMessage()
{
    fakes::SuiteFakes fakes;
    SeenBox seen;
    AnswerNextBox(seen, QMessageBox::Ok);
    // ShowMessage gives an Information box with a single OK button under the suite's title.
    suite::MessageBoxes().ShowMessage(QStringLiteral("引出数据库不存在，请重新选择。"));
    QCOMPARE(seen.icon, QMessageBox::Information);
    QCOMPARE(seen.title, QStringLiteral("Velmora提示"));
    QCOMPARE(seen.text, QStringLiteral("引出数据库不存在，请重新选择。"));
    QCOMPARE(seen.buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
}

void tst_SuiteDialogs::reportError()
{
    fakes::SuiteFakes fakes;
    SeenBox seen;
    AnswerNextBox(seen, QMessageBox::Ok);
    // The error's description becomes the main text, while its number and source go to the
    // informative text.
    suite::MessageBoxes().ReportError(
        host::Error(-2147467259, QStringLiteral("no such table: t_pa_item"), QStringLiteral("Exchange provider")));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.text, QStringLiteral("no such table: t_pa_item"));
    QCOMPARE(seen.informative, QStringLiteral("错误号：-2147467259\n来源：Exchange provider"));
    QCOMPARE(seen.buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
}

void tst_SuiteDialogs::askOkCancel_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("result");
    QTest::newRow("OK") << int(QMessageBox::Ok) << true;
    QTest::newRow("Cancel") << int(QMessageBox::Cancel) << false;
}

void tst_SuiteDialogs::askOkCancel()
{
    QFETCH(int, answer);
    QFETCH(bool, result);
    fakes::SuiteFakes fakes;
    SeenBox seen;
    AnswerNextBox(seen, static_cast<QMessageBox::StandardButton>(answer));
    // Only OK answers true; Cancel answers false.
    QCOMPARE(suite::MessageBoxes().AskOkCancel(QStringLiteral("Velmora提示"), QStringLiteral("需要重新选择吗？")),
             result);
    QCOMPARE(seen.icon, QMessageBox::Question);
    QCOMPARE(seen.title, QStringLiteral("Velmora提示"));
    QCOMPARE(seen.buttons, (QList<QMessageBox::StandardButton>{QMessageBox::Ok, QMessageBox::Cancel}));
}

// The question's buttons say what they do; whatever does not choose to go on
// goes back.
void tst_SuiteDialogs::askToGoBack_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("goesBack");
    QTest::newRow("Esc") << "Esc" << true;
    QTest::newRow("Enter, on the default") << "Enter" << true;
    QTest::newRow("closing the box") << "close" << true;
    QTest::newRow("go back") << "btGoBack" << true;
    QTest::newRow("go on") << "btGoOn" << false;
}

void tst_SuiteDialogs::askToGoBack()
{
    QFETCH(QString, answer);
    QFETCH(bool, goesBack);
    fakes::SuiteFakes fakes;
    QStringList captions;
    QString defaultButton;
    // No retry here: QVERIFY fails the row when no box is modal on the first pass.
    QTimer::singleShot(0, qApp, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        for (QAbstractButton *button : box->buttons())
            captions << button->text();
        // The default button's object name, if there is a default; the Enter row relies on it.
        defaultButton = box->defaultButton() ? box->defaultButton()->objectName() : QString();
        // Esc, Enter and close are sent as such; any other answer names a button by its object
        // name, btGoBack or btGoOn.
        if (answer == QLatin1String("Esc"))
            QTest::keyClick(box, Qt::Key_Escape);
        else if (answer == QLatin1String("Enter"))
            QTest::keyClick(box, Qt::Key_Return);
        else if (answer == QLatin1String("close"))
            box->close();
        else
            QTest::mouseClick(box->findChild<QPushButton *>(answer), Qt::LeftButton);
    });
    QCOMPARE(suite::MessageBoxes().AskToGoBack(QStringLiteral("Velmora提示"), QStringLiteral("需要重新选择吗？"),
                                               QStringLiteral("返回修改"), QStringLiteral("继续引出")),
             goesBack);
    // Sorted so the check ignores the box's button order.
    captions.sort();
    QCOMPARE(captions, (QStringList{QStringLiteral("继续引出"), QStringLiteral("返回修改")}));
    // Go back is the default, so Enter goes back, as the Enter row expects.
    QCOMPARE(defaultButton, QStringLiteral("btGoBack"));
}

// Esc on the export's question about departments goes back to the data step:
// nothing runs and nothing is written.
void tst_SuiteDialogs::escOnTheWizardsQuestionGoesBack()
{
    fakes::SuiteFakes fakes;
    // For this ProgID the real MessageBoxes stand above the fakes, so the wizard's question is a
    // real QMessageBox that Esc can answer.
    fakes.Register(host::ProgIdMessages, [] { return std::unique_ptr<host::Object>(new suite::MessageBoxes); });
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("out.mdb"));
    wizard::frmExpWizard form;
    form.show();
    ToDataStep(form, target);
    QCOMPARE(form.CurrentStep(), 2);
    // Turning departments off while employees stay checked is what makes the export ask.
    form.findChild<QCheckBox *>(QStringLiteral("chkDep"))->setChecked(false);

    QString asked;
    QTimer::singleShot(0, qApp, [&asked] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        asked = box->text();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("cmdExp")), Qt::LeftButton);
    QCOMPARE(asked, QStringLiteral("引出职员时，建议同时引出部门, 需要重新选择吗？"));
    QCOMPARE(form.CurrentStep(), 2);
    // Back on step 2: no run has started, the target was never created and the fakes received no
    // list request.
    QVERIFY(form.RunIdle());
    QVERIFY(!QFile::exists(target));
    QVERIFY(fakes.record().getListParams.isEmpty());
}

// The suite's boxes name their buttons from the component's catalogs; Qt's own
// dialogs take Qt's catalogs of the login language.
void tst_SuiteDialogs::buttonsInTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("ok");
    QTest::addColumn<QString>("qtCancel");
    QTest::newRow("CHS") << "CHS"
                         << "确定"
                         << "取消";
    QTest::newRow("CHT") << "CHT"
                         << "確定"
                         << "取消";
    QTest::newRow("EN") << "EN"
                        << "OK"
                        << "Cancel";
}

void tst_SuiteDialogs::buttonsInTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, ok);
    QFETCH(QString, qtCancel);
    fakes::SuiteFakes fakes;
    // The suite's boxes read the language from the login property string set here.
    fakes.record().propsString = QStringLiteral("Language=%1;AcctDB=demo.db;").arg(language);
    QString shown;
    QTimer::singleShot(0, qApp, [&shown] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        shown = box->button(QMessageBox::Ok)->text();
        box->accept();
    });
    suite::MessageBoxes().ShowMessage(QStringLiteral("引出数据库不存在，请重新选择。"));
    QCOMPARE(shown, ok);

    // Loads Qt's own catalog for the language. The button box is made only after this, so its
    // caption comes from that catalog. EN is restored at the end so later rows and tests start in
    // English.
    host::UseQtTranslations(language);
    const QDialogButtonBox qtButtons(QDialogButtonBox::Cancel);
    QCOMPARE(qtButtons.button(QDialogButtonBox::Cancel)->text(), qtCancel);
    host::UseQtTranslations(QStringLiteral("EN"));
}

void tst_SuiteDialogs::helpPages_data()
{
    QTest::addColumn<int>("topic");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("pageLanguage");
    QTest::addColumn<QString>("title");
    // The rows show that a language matches in any case and that a language without pages and an
    // empty one both fall back to CHS. They also show that an unknown topic gives an empty path.
    QTest::newRow("export, CHS") << 410110 << "CHS"
                                 << "CHS"
                                 << "引出工资基础数据";
    QTest::newRow("export, CHT") << 410110 << "cht"
                                 << "CHT"
                                 << "引出工資基礎資料";
    QTest::newRow("export, EN") << 410110 << "EN"
                                << "EN"
                                << "Export payroll basic data";
    QTest::newRow("import, CHS") << 410243 << "CHS"
                                 << "CHS"
                                 << "引入工资基础数据";
    QTest::newRow("import, CHT") << 410243 << "CHT"
                                 << "CHT"
                                 << "引入工資基礎資料";
    QTest::newRow("import, EN") << 410243 << "en"
                                << "EN"
                                << "Import payroll basic data";
    QTest::newRow("a language without pages") << 410243 << "FR"
                                              << "CHS"
                                              << "引入工资基础数据";
    QTest::newRow("no language") << 410110 << ""
                                 << "CHS"
                                 << "引出工资基础数据";
    QTest::newRow("an unknown topic") << 999 << "EN"
                                      << ""
                                      << "";
}

void tst_SuiteDialogs::helpPages()
{
    QFETCH(int, topic);
    QFETCH(QString, language);
    QFETCH(QString, pageLanguage);
    QFETCH(QString, title);
    const QString path = suite::HelpPagePath(topic, language);
    if (pageLanguage.isEmpty()) {
        QCOMPARE(path, QString());
        return;
    }
    // For example, topic 410110 in EN gives a path ending in /EN/410110.html.
    QVERIFY2(path.endsWith(QStringLiteral("/%1/%2.html").arg(pageLanguage).arg(topic)), qPrintable(path));
    QFile page(path);
    QVERIFY(page.open(QIODevice::ReadOnly));
    // The page's title element carries the topic's title in that language.
    QVERIFY(QString::fromUtf8(page.readAll()).contains(QStringLiteral("<title>%1</title>").arg(title)));
}

void tst_SuiteDialogs::helpViewerShowsTheTopic()
{
    fakes::SuiteFakes fakes;
    fakes.record().propsString = QStringLiteral("Language=EN;AcctDB=demo.db;");
    suite::HelpViewer viewer;
    // The arguments are passed as named variables; the second call reuses them with only topic
    // changed.
    qint32 topic = 410243;
    QString text1, text2;
    qint32 number1 = 0, number2 = 0;
    viewer.ShowHELP(topic, 0, text1, number1, text2, number2);
    QVERIFY(viewer.window());
    QVERIFY(viewer.window()->isVisible());
    QCOMPARE(viewer.window()->windowTitle(), QStringLiteral("Import payroll basic data - Help"));
    QVERIFY(viewer.window()->browser()->toPlainText().contains(QLatin1String("Data that already exists")));

    // The same window turns to the next topic.
    topic = 410110;
    auto *window = viewer.window();
    viewer.ShowHELP(topic, 0, text1, number1, text2, number2);
    // The same window is reused and turns to the new topic instead of a second window opening.
    QCOMPARE(viewer.window(), window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Export payroll basic data - Help"));
    window->close();
}

void tst_SuiteDialogs::helpWindowStaysWithTheModalDialog()
{
    fakes::SuiteFakes fakes;
    suite::HelpViewer viewer;
    QDialog wizard;
    bool usable = false;
    // Queued with the dialog as context so that ShowHELP runs inside the modal loop of exec.
    QTimer::singleShot(0, &wizard, [&] {
        qint32 topic = 410110;
        QString text1, text2;
        qint32 number1 = 0, number2 = 0;
        viewer.ShowHELP(topic, 0, text1, number1, text2, number2);
        // A window that belongs to the modal dialog is not blocked by it.
        usable = viewer.window() && viewer.window()->parentWidget() == &wizard && viewer.window()->isVisible() &&
                 viewer.window()->isWindow();
        // Rejecting ends exec so the test can check the result.
        wizard.reject();
    });
    wizard.exec();
    QVERIFY(usable);
}

void tst_SuiteDialogs::helpPlacement_data()
{
    QTest::addColumn<QRect>("owner");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("placed");
    QTest::addColumn<QPoint>("ownerMovedTo");
    const QRect wide(0, 0, 1920, 1080);
    // The owner spans x 200 to 800, so the help starts 8 pixels to its right, at 808, in its 640
    // by 480 size, and the owner stays put.
    QTest::newRow("room on the right") << QRect(200, 100, 600, 400) << wide << QRect(808, 100, 640, 480)
                                       << QPoint(200, 100);
    // The owner spans 1200 to 1800 with 120 pixels to its right, so the help goes left: 552 + 640
    // = 1192, 8 pixels before the owner.
    QTest::newRow("more room on the left")
        << QRect(1200, 100, 600, 400) << wide << QRect(552, 100, 640, 480) << QPoint(1200, 100);
    // The help starts at 708 and is narrowed to 392, so it ends at the screen's right edge, 1100.
    QTest::newRow("narrower on the right")
        << QRect(100, 50, 600, 400) << QRect(0, 0, 1100, 800) << QRect(708, 50, 392, 480) << QPoint(100, 50);
    // At y 900 a 480-high help would run past 1080, so it is raised to 1080 - 480 = 600.
    QTest::newRow("kept on the screen, low owner")
        << QRect(200, 900, 600, 170) << wide << QRect(808, 600, 640, 480) << QPoint(200, 900);
    // An owner above the top of the screen puts the help at y 0, not -30.
    QTest::newRow("kept on the screen, high owner")
        << QRect(200, -30, 600, 400) << wide << QRect(808, 0, 640, 480) << QPoint(200, -30);
    // A centred owner with too little room on either side moves aside, so that
    // the help stands beside it rather than over it.
    QTest::newRow("centred, room for both: the owner moves left")
        << QRect(300, 100, 600, 400) << QRect(0, 0, 1200, 900) << QRect(608, 100, 592, 480) << QPoint(0, 100);
    // In the row above, the owner spans 300 to 900 with 300 free on each side, so it moves to x 0
    // and the help takes 608 to 1200, width 592. Here the owner spans 310 to 910 with 310 free on
    // the left and 290 on the right, so the help takes x 0, width 592, and the owner moves to 592
    // + 8 = 600.
    QTest::newRow("room for both, more on the left: the owner moves right")
        << QRect(310, 100, 600, 400) << QRect(0, 0, 1200, 900) << QRect(0, 100, 592, 480) << QPoint(600, 100);
    // On an 800-wide screen the help takes x 0 to 400, over the 620-wide owner, which stays put.
    QTest::newRow("no room for both: the owner's left half")
        << QRect(90, 100, 620, 400) << QRect(0, 0, 800, 600) << QRect(0, 100, 400, 480) << QPoint(90, 100);
    // A 400-high screen cuts the help's height to 400.
    QTest::newRow("a short screen") << QRect(0, 0, 500, 300) << QRect(0, 0, 1400, 400) << QRect(508, 0, 640, 400)
                                    << QPoint(0, 0);
}

void tst_SuiteDialogs::helpPlacement()
{
    QFETCH(QRect, owner);
    QFETCH(QRect, screen);
    QFETCH(QRect, placed);
    QFETCH(QPoint, ownerMovedTo);
    // HelpPlacement computes the help rectangle and the owner's possibly moved top-left from the
    // owner, the screen and the preferred help size.
    const suite::HelpLayout layout = suite::HelpPlacement(owner, screen, suite::HelpViewerWindow::PreferredSize);
    QCOMPARE(layout.help, placed);
    // Wherever help and owner stand side by side in these rows, 8 pixels separate them, the same
    // gap the overlap condition below adds.
    QCOMPARE(layout.ownerTopLeft, ownerMovedTo);
    // Beside means not over it, wherever the screen has room for both.
    if (screen.width() >= owner.width() + 8 + suite::HelpViewerWindow::MinReadableWidth)
        QVERIFY(!layout.help.intersects(QRect(layout.ownerTopLeft, owner.size())));
    // However the owner lies, the help stays on the screen.
    QVERIFY(screen.contains(layout.help));
}

// F1 on the data step opens the help beside the wizard: on the screen, not
// over the start and stop button; Esc closes it and leaves the wizard.
void tst_SuiteDialogs::helpBesideTheWizard()
{
    fakes::SuiteFakes fakes;
    // While help is in scope, the ProgID creates a real HelpViewer, so F1 in the wizard opens a
    // real HelpViewerWindow.
    const host::ScopedRegistration help(host::ProgIdHelpViewer,
                                        [] { return std::unique_ptr<host::Object>(new suite::HelpViewer); });
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("out.mdb"));
    QRect helpArea, runArea, screenArea;
    QString title;
    bool closedByEsc = false, wizardOpen = false;
    wizard::frmExpWizard form;
    // Everything runs queued because form.exec blocks; form.close at the end lets exec return.
    QTimer::singleShot(0, &form, [&] {
        ToDataStep(form, target);
        QTest::keyClick(&form, Qt::Key_F1);
        auto *window = form.findChild<suite::HelpViewerWindow *>();
        QVERIFY(window && window->isVisible());
        helpArea = window->frameGeometry();
        auto *run = form.findChild<QPushButton *>(QStringLiteral("cmdExp"));
        // The button's rectangle in screen coordinates, comparable with the help's frameGeometry.
        runArea = QRect(run->mapToGlobal(QPoint(0, 0)), run->size());
        screenArea = form.screen()->availableGeometry();
        title = window->windowTitle();
        // Esc goes to the help's browser, so it must close the help window without closing the
        // wizard.
        QTest::keyClick(window->browser(), Qt::Key_Escape);
        closedByEsc = !window->isVisible();
        wizardOpen = form.isVisible();
        form.close();
    });
    form.exec();
    QVERIFY(!helpArea.isEmpty());
    // On failure, the message prints the help's position and size.
    QVERIFY2(!helpArea.intersects(runArea), qPrintable(QStringLiteral("help %1,%2 %3x%4")
                                                           .arg(helpArea.x())
                                                           .arg(helpArea.y())
                                                           .arg(helpArea.width())
                                                           .arg(helpArea.height())));
    QVERIFY(screenArea.contains(helpArea));
    QCOMPARE(title, QStringLiteral("引出工资基础数据 - 帮助"));
    QVERIFY(closedByEsc);
    QVERIFY(wizardOpen);
}

QTEST_MAIN(tst_SuiteDialogs)
#include "tst_SuiteDialogs.moc"
