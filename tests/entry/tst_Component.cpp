// The component as a host sees it: Druvel.PAview created by ProgID from the
// plugin in the component folder, each call showing a fresh modal wizard.
#include "../wizard/SuiteFakes.h"

#include "entry/Component.h"
#include "host/Error.h"
#include "host/Files.h"
#include "host/SuiteContracts.h"
#include "wizard/FileChoice.h"
#include "wizard/StepWizard.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Object names of the eight kind boxes, in the order FreshState writes them. twoExportsStartFresh
// unchecks all but the first two through mid(2).
const QStringList KindBoxes = {QStringLiteral("chkDep"),  QStringLiteral("chkEmp"),     QStringLiteral("chkBank"),
                               QStringLiteral("chkItem"), QStringLiteral("chkFormula"), QStringLiteral("chkZero"),
                               QStringLiteral("chkTax"),  QStringLiteral("chkRef")};

// Runs what once the modal wizard is up, inside its own event loop.
void WhenWizardShows(std::function<void(wizard::StepWizard *)> what)
{
    // The zero-delay timer fires only after the caller has entered the wizard's modal loop. When
    // no StepWizard is the active modal widget yet, the lambda queues itself again and retries on
    // the next pass rather than acting on no window.
    QTimer::singleShot(0, qApp, [what = std::move(what)]() mutable {
        auto *form = qobject_cast<wizard::StepWizard *>(QApplication::activeModalWidget());
        if (!form) {
            WhenWizardShows(std::move(what));
            return;
        }
        what(form);
    });
}

template <class Control>
Control *Child(const QWidget *form, const QString &name)
{
    // findChild returns nullptr when no child has the name, which FreshState uses to tell whether
    // the lock box exists.
    return form->findChild<Control *>(name);
}

// The state a fresh wizard shows, as one comparable text.
QString FreshState(const wizard::StepWizard *form)
{
    // The parts are joined by '|': the step index; one entry per kind box, with + for checked and
    // - for unchecked; the file name text; the first 'from' and the second 'to' code field;
    // whether Next is enabled; and the lock state when there is a lock box. The expected fresh
    // export state in twoExportsStartFresh shows the result.
    QStringList state;
    state << QString::number(form->CurrentStep());
    for (const QString &box : KindBoxes)
        state << box + (Child<QCheckBox>(form, box)->isChecked() ? QStringLiteral("+") : QStringLiteral("-"));
    state << Child<QLineEdit>(form, QStringLiteral("textFileName"))->text();
    state << form->txtFrom().value(0)->text() << form->txtTo().value(1)->text();
    state << (Child<QPushButton>(form, QStringLiteral("btNext"))->isEnabled() ? QStringLiteral("next")
                                                                              : QStringLiteral("no next"));
    // A wizard without a ChkEdit box adds no lock part, so its text is one part shorter.
    if (auto *lock = Child<QCheckBox>(form, QStringLiteral("ChkEdit")))
        state << (lock->isChecked() ? QStringLiteral("locked") : QStringLiteral("not locked"));
    return state.join(u'|');
}

} // namespace

class tst_Component : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void findsThePluginByProgId();
    void noPluginInTheFolder();
    void twoExportsStartFresh();
    void exportThenImportOnOneInstance();
    void loadErrorReachesTheCaller();

private:
    // Rebuilt in init and dropped in cleanup, so each test records into fresh fakes.
    std::unique_ptr<fakes::SuiteFakes> m_fakes;
};

void tst_Component::initTestCase()
{
    // CreateObject looks for the plugin in this folder; noPluginInTheFolder points it elsewhere
    // and sets it back at its end.
    host::SetComponentFolder(QStringLiteral(PAVIEW_COMPONENT_DIR));
    entry::RegisterComponent();
}

void tst_Component::init()
{
    m_fakes = std::make_unique<fakes::SuiteFakes>();
}

void tst_Component::cleanup()
{
    // Widgets closed with deleteLater stay top-level until their deferred delete runs. Flushing
    // those deletes first lets the check catch only wizards that were left open.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
    m_fakes.reset();
}

void tst_Component::findsThePluginByProgId()
{
    // The ProgID is given in lower case and still resolves to the plugin file. An unknown ProgID
    // yields an empty path rather than an error.
    const QString path =
        entry::FindComponentPlugin(QStringLiteral(PAVIEW_COMPONENT_DIR), QStringLiteral("druvel.paview"));
    QVERIFY2(path.endsWith(QLatin1String("/libdruvel.so")), qPrintable(path));
    QCOMPARE(entry::FindComponentPlugin(QStringLiteral(PAVIEW_COMPONENT_DIR), QStringLiteral("Druvel.Other")),
             QString());
}

void tst_Component::noPluginInTheFolder()
{
    QTemporaryDir empty;
    host::SetComponentFolder(empty.path());
    try {
        host::CreateObject<entry::Component>(host::ProgIdComponent);
        QFAIL("created without a plugin");
    } catch (const host::Error &error) {
        // Creating the object without a plugin raises host::Error with ErrCannotCreateObject and a
        // description naming the missing plugin.
        QCOMPARE(error.number(), int(host::ErrCannotCreateObject));
        QVERIFY2(error.description().contains(QLatin1String("no component plugin")), qPrintable(error.description()));
    }
    host::SetComponentFolder(QStringLiteral(PAVIEW_COMPONENT_DIR));
}

void tst_Component::twoExportsStartFresh()
{
    auto component = host::CreateObject<entry::Component>(host::ProgIdComponent);
    const QString chosen = QDir::temp().filePath(QStringLiteral("never-written.mdb"));
    // The chooser replaces the file dialog, so clicking cmdBrowse fills in chosen without a user.
    // It is cleared after the second export so that later tests get the real dialog.
    wizard::SetFileChooser([chosen](QWidget *, const wizard::FileChoiceRequest &) { return chosen; });
    QString firstState, changedState, secondState;

    // Takes the first wizard off its fresh state: Next, browse, Next to the data step, then six
    // kind boxes unchecked, the lock set and codes typed. After that, changedState has to differ
    // from firstState before the cancel.
    WhenWizardShows([&](wizard::StepWizard *form) {
        firstState = FreshState(form);
        QTest::mouseClick(Child<QPushButton>(form, QStringLiteral("btNext")), Qt::LeftButton);
        QTest::mouseClick(Child<QAbstractButton>(form, QStringLiteral("cmdBrowse")), Qt::LeftButton);
        QTest::mouseClick(Child<QPushButton>(form, QStringLiteral("btNext")), Qt::LeftButton);
        for (const QString &box : KindBoxes.mid(2))
            Child<QCheckBox>(form, box)->setChecked(false);
        Child<QCheckBox>(form, QStringLiteral("ChkEdit"))->setChecked(true);
        QTest::keyClicks(form->txtFrom().value(0), QStringLiteral("01"));
        QTest::keyClicks(form->txtTo().value(1), QStringLiteral("E9"));
        changedState = FreshState(form);
        QTest::mouseClick(Child<QPushButton>(form, QStringLiteral("btCancel")), Qt::LeftButton);
    });
    // PAExport returns only after the modal wizard closes; the queued lambda runs inside its loop.
    component->PAExport();
    QVERIFY(QApplication::topLevelWidgets().isEmpty());

    // The second call on the same component must show the same fresh state as the first, untouched
    // by the changes made before the cancel.
    WhenWizardShows([&](wizard::StepWizard *form) {
        secondState = FreshState(form);
        QTest::keyClick(form, Qt::Key_Escape);
    });
    component->PAExport();
    wizard::SetFileChooser({});

    QCOMPARE(firstState, QStringLiteral("0|chkDep+|chkEmp+|chkBank+|chkItem+|chkFormula+|chkZero+|chkTax+|chkRef+|"
                                        "请指定将要被引出的基础数据库名称。|||next|not locked"));
    QVERIFY(changedState != firstState);
    QCOMPARE(secondState, firstState);
}

void tst_Component::exportThenImportOnOneInstance()
{
    auto component = host::CreateObject<entry::Component>(host::ProgIdComponent);
    QStringList shown;
    // Records the objectName and title of each wizard, then cancels on its first page.
    auto closeAtOnce = [&](wizard::StepWizard *form) {
        shown << form->objectName() + QLatin1Char(':') + form->windowTitle();
        QTest::mouseClick(Child<QPushButton>(form, QStringLiteral("btCancel")), Qt::LeftButton);
    };
    WhenWizardShows(closeAtOnce);
    component->PAExport();
    WhenWizardShows(closeAtOnce);
    component->PAImport();
    // The titles name the account of the login.
    QCOMPARE(shown, (QStringList{QStringLiteral("frmExpWizard:引出工资基础数据 - demo.db"),
                                 QStringLiteral("frmImpWizard:引入工资基础数据 - demo.db")}));
    // Closing on the first page writes nothing and asks nothing.
    QVERIFY(m_fakes->record().messages.isEmpty());
    QVERIFY(m_fakes->record().questions.isEmpty());
}

void tst_Component::loadErrorReachesTheCaller()
{
    auto component = host::CreateObject<entry::Component>(host::ProgIdComponent);
    // The hook makes the fakes throw when the wizard loads its form font. Both entry points must
    // let that host::Error reach the caller with its number and source intact, instead of opening
    // the wizard.
    m_fakes->record().failFormFont = [] {
        throw host::Error(host::ErrCannotCreateObject, QStringLiteral("cannot create object: FormText.FormLoader"),
                          QStringLiteral("FormText.FormLoader"));
    };
    for (auto call : {&entry::Component::PAExport, &entry::Component::PAImport}) {
        try {
            (component.get()->*call)();
            QFAIL("the wizard opened");
        } catch (const host::Error &error) {
            QCOMPARE(error.number(), int(host::ErrCannotCreateObject));
            QCOMPARE(error.source(), QStringLiteral("FormText.FormLoader"));
        }
    }
}

QTEST_MAIN(tst_Component)
#include "tst_Component.moc"
