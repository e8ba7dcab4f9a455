/*
 * Tests the suite's text and font loaders and the host helpers built on them. Shared properties
 * are stored per process id and read back through the host. Catalogs are looked up in the
 * component folder, TextLoader translates strings, and the localizing helpers follow the Language
 * entry of the property string. A designed form's texts and fonts are replaced. initTestCase
 * points the host at the component folder and registers the suite's objects once. init clears the
 * localize state and this process's shared properties before every test, so each test sets its own
 * property string through SetProps.
 */
#include "host/Files.h"
#include "host/Localize.h"
#include "host/LoginProperties.h"
#include "host/WaitHelp.h"
#include "suite/FormTextLoader.h"
#include "suite/SharedPropsManager.h"
#include "suite/SuiteRegistration.h"
#include "suite/TextCatalogLoader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

using namespace host;

namespace {

// A form designed with Simplified Chinese texts, as the wizards are. It has the
// export wizard's name, so its texts are looked up under that form's class
// first; the browse button's tip is a text of the code (context "ntv").
struct DesignedForm {
    // Every widget is created with the dialog, or with the group box inside it, as its Qt parent,
    // so destroying the dialog frees them all; they are added to the layout in the order of the
    // list below.
    DesignedForm()
    {
        dialog.setObjectName(QStringLiteral("frmExpWizard"));
        dialog.setWindowTitle(QStringLiteral("引出工资基础数据"));
        auto *layout = new QVBoxLayout(&dialog);
        heading = new QLabel(QStringLiteral("欢迎！"), &dialog);
        back = new QPushButton(QStringLiteral("上一步(&B)"), &dialog);
        // The trailing blank is part of the designed text; the English translation keeps it
        // ("&Next > "), and loadString's "text of a form only" row uses the same literal, blank
        // included.
        next = new QPushButton(QStringLiteral("下一步(&N) "), &dialog);
        // The caption "..." has no catalog entry and must stay as it is, while the button's tool
        // tip is translated.
        browse = new QPushButton(QStringLiteral("..."), &dialog);
        browse->setToolTip(QStringLiteral("选择工资基础数据库"));
        group = new QGroupBox(QStringLiteral("基础数据选项"), &dialog);
        department = new QCheckBox(QStringLiteral("部门"), group);
        fileName = new QLineEdit(QStringLiteral("请指定将要被引出的基础数据库名称。"), &dialog);
        // "01" is a value, not a designed text: after translation only the placeholder may change,
        // and formTextsTranslated checks that textChanged never fires.
        code = new QLineEdit(QStringLiteral("01"), &dialog);
        code->setPlaceholderText(QStringLiteral("部门从"));
        // The log starts empty; formTextsTranslated checks that loading the texts leaves it
        // without a textChanged signal.
        log = new QPlainTextEdit(&dialog);
        tabs = new QTabWidget(&dialog);
        tabs->addTab(new QWidget, QStringLiteral("职员"));
        kinds = new QComboBox(&dialog);
        // "R/5" has no entry, so after translation the second item keeps its text while the first
        // is translated.
        kinds->addItems({QStringLiteral("银行"), QStringLiteral("R/5")});
        for (QWidget *w :
             std::initializer_list<QWidget *>{heading, back, next, browse, group, fileName, code, log, tabs, kinds})
            layout->addWidget(w);
    }

    // Held by value, so every widget parented to it lives exactly as long as the DesignedForm.
    QDialog dialog;
    QLabel *heading;
    QPushButton *back, *next, *browse;
    QGroupBox *group;
    QCheckBox *department;
    QLineEdit *fileName, *code;
    QPlainTextEdit *log;
    QTabWidget *tabs;
    QComboBox *kinds;
};

} // namespace

class TestSuiteLoaders : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void sharedPropertiesPerProcess();
    void catalogsLieInTheComponentFolder();
    void loadString_data();
    void loadString();
    void otherResourceModuleHasNoCatalog();
    void localizeThroughTheSuite();

    void formTextsTranslated();
    void formTextsUntouchedInChs();
    void formFont_data();
    void formFont();
    void formFontThroughTheHost();

private:
    // Writes the whole property string under this process's id, the slot the host reads
    // PropsString from. A later call replaces the former string instead of merging entries.
    void SetProps(const QString &props)
    {
        suite::SetSharedProperty(CurrentProcessId(), QStringLiteral("PropsString"), props);
    }
};

void TestSuiteLoaders::initTestCase()
{
    // PAVIEW_COMPONENT_DIR is the folder that holds the catalogs; catalogsLieInTheComponentFolder
    // expects paths such as PAVIEW_COMPONENT_DIR "/ntv_CHT.qm".
    SetComponentFolder(QStringLiteral(PAVIEW_COMPONENT_DIR));
    // Registration lets CreateObject build the SharedProps manager and the TextLoader from their
    // prog ids in the tests below.
    suite::RegisterSuiteObjects();
}

void TestSuiteLoaders::init()
{
    // Runs before every test function and every data row, so no language or property string
    // carries over from the test before.
    ResetLocalizeState();
    suite::ClearSharedProperties(CurrentProcessId());
}

void TestSuiteLoaders::sharedPropertiesPerProcess()
{
    const qint32 self = CurrentProcessId();
    // After init cleared this process's slot, the host reports Null for PropsString, not an empty
    // text.
    QVERIFY(IsNull(GetHostProperty(QStringLiteral("PropsString"))));
    suite::SetSharedProperty(self, QStringLiteral("PropsString"), QStringLiteral("Language=EN;R5VERSION=QBX;"));
    // The neighbouring id self + 1 stands for another process; the host must read EN from its own
    // slot and ignore CHT.
    suite::SetSharedProperty(self + 1, QStringLiteral("PropsString"), QStringLiteral("Language=CHT;"));
    QCOMPARE(GetPropsValue(QStringLiteral("Language")), QStringLiteral("EN"));
    // Written as "propsstring" but read as PropsString: the name matches regardless of case, and
    // the new value replaces the whole former string.
    suite::SetSharedProperty(self, QStringLiteral("propsstring"), QStringLiteral("Language=CHS;"));
    QCOMPARE(GetPropsString(), QStringLiteral("Language=CHS;"));

    qint32 other = self + 1;
    QString name = QStringLiteral("PropsString");
    // getproperty takes the process id and the name by non-const reference, so both are passed as
    // named variables.
    const auto manager = CreateObject<SharedProps>(ProgIdSharedProps);
    QCOMPARE(manager->getproperty(other, name).toString(), QStringLiteral("Language=CHT;"));
    QString unknown = QStringLiteral("AcctDB");
    // A name never set gives Null rather than an empty text.
    QVERIFY(IsNull(manager->getproperty(other, unknown)));

    // Clearing one process's slot leaves the other's value in place. The final clear is needed
    // because init clears only this process's slot.
    suite::ClearSharedProperties(self);
    QCOMPARE(GetPropsString(), QString());
    QCOMPARE(manager->getproperty(other, name).toString(), QStringLiteral("Language=CHT;"));
    suite::ClearSharedProperties(other);
}

void TestSuiteLoaders::catalogsLieInTheComponentFolder()
{
    // Catalogs exist for CHT and EN, and the language matches regardless of case ("en"). CHS has
    // none, so its texts pass through as written.
    QVERIFY(suite::HasCatalog(QStringLiteral("ntv"), QStringLiteral("CHT")));
    QVERIFY(suite::HasCatalog(QStringLiteral("ntv"), QStringLiteral("en")));
    QVERIFY(!suite::HasCatalog(QStringLiteral("ntv"), QStringLiteral("CHS")));
    // The language is trimmed and upper-cased before it forms the file name: " cht " gives
    // ntv_CHT.qm.
    QCOMPARE(suite::CatalogPath(QStringLiteral("ntv"), QStringLiteral(" cht ")),
             QStringLiteral(PAVIEW_COMPONENT_DIR "/ntv_CHT.qm"));
    // Names from the property string never leave the component folder.
    QCOMPARE(suite::CatalogPath(QStringLiteral("ntv"), QStringLiteral("../EN")), QString());
    // The module name is checked as well as the language, and an empty language also gives no
    // path.
    QCOMPARE(suite::CatalogPath(QStringLiteral("../ntv"), QStringLiteral("EN")), QString());
    QCOMPARE(suite::CatalogPath(QStringLiteral("ntv"), QString()), QString());
}

// Each row gives the language set on the loader, the literal handed to LoadString and the text
// expected back.
void TestSuiteLoaders::loadString_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("literal");
    QTest::addColumn<QString>("expected");
    QTest::newRow("CHT") << "CHT"
                         << "开始引出"
                         << "開始引出";
    QTest::newRow("EN") << "EN"
                        << "开始引出"
                        << "Start Export";
    QTest::newRow("en in lower case") << "en"
                                      << "停止引入"
                                      << "Stop Import";
    // A form's texts are under the form's class, not in the code's context.
    QTest::newRow("text of a form only") << "EN"
                                         << "下一步(&N) "
                                         << "下一步(&N) ";
    // The full-width colon becomes ": " with its trailing blank.
    QTest::newRow("colon with its blank") << "EN"
                                          << "所用时间为："
                                          << "Elapsed time: ";
    // For CHT the curly quotes turn into corner brackets, and the %1 placeholder survives for a
    // later arg().
    QTest::newRow("curly quotes in the literal") << "CHT"
                                                 << "未知的命令“%1”"
                                                 << "未知的命令「%1」";
    // A literal without a catalog entry comes back unchanged.
    QTest::newRow("no entry") << "EN"
                              << "这不在目录里"
                              << "这不在目录里";
    QTest::newRow("CHS has no catalog") << "CHS"
                                        << "开始引出"
                                        << "开始引出";
    // A language without a catalog, an empty one, or one that holds a path leaves every literal as
    // it is.
    QTest::newRow("unknown language") << "FR"
                                      << "开始引出"
                                      << "开始引出";
    QTest::newRow("empty language") << ""
                                    << "开始引出"
                                    << "开始引出";
    QTest::newRow("path in the language") << "../../ntv_EN"
                                          << "开始引出"
                                          << "开始引出";
    QTest::newRow("empty literal") << "EN"
                                   << ""
                                   << "";
}

void TestSuiteLoaders::loadString()
{
    QFETCH(QString, language);
    QFETCH(QString, literal);
    QFETCH(QString, expected);
    const auto loader = CreateObject<TextLoader>(ProgIdTextLoader);
    loader->SetResFileBaseName(QStringLiteral("ntv"));
    loader->SetLanguageID(language);
    // LanguageID returns the language exactly as it was set, case included ("en" stays lower
    // case).
    QCOMPARE(loader->LanguageID(), language);
    QString text = literal;
    QCOMPARE(loader->LoadString(text), expected);
    // The string handed to LoadString is compared afterwards: the translation is returned and the
    // argument keeps the literal.
    QCOMPARE(text, literal);
}

void TestSuiteLoaders::otherResourceModuleHasNoCatalog()
{
    const auto loader = CreateObject<TextLoader>(ProgIdTextLoader);
    loader->SetLanguageID(QStringLiteral("EN"));
    QString text = QStringLiteral("关闭");
    // With no module name and, below, with "pay", no catalog is found for EN. Only after "ntv" is
    // set does the same loader translate, so the module name set last decides.
    QCOMPARE(loader->LoadString(text), QStringLiteral("关闭")); // no module name set yet
    loader->SetResFileBaseName(QStringLiteral("pay"));
    QCOMPARE(loader->LoadString(text), QStringLiteral("关闭"));
    loader->SetResFileBaseName(QStringLiteral("ntv"));
    QCOMPARE(loader->LoadString(text), QStringLiteral("Close"));
}

// LocalizeText and FormatElapsed take the language from the current property string each time it
// changes; entries other than Language, such as R5VERSION and UserName, make no difference.
void TestSuiteLoaders::localizeThroughTheSuite()
{
    SetProps(QStringLiteral("Language=EN;R5VERSION=QBX;UserName=li;"));
    QCOMPARE(LocalizeText(QStringLiteral("开始时间为：")), QStringLiteral("Start time: "));
    // 3725 seconds are 3600 + 2 × 60 + 5, so the result holds an hour, a minute and a second
    // piece, written as the EN catalog joins them.
    QCOMPARE(FormatElapsed(3725), QStringLiteral("1 h 2 min5 s"));
    SetProps(QStringLiteral("Language=CHT;"));
    QCOMPARE(LocalizeText(QStringLiteral("开始时间为：")), QStringLiteral("開始時間為："));
    // 75 seconds are 60 + 15: below an hour no hour piece appears.
    QCOMPARE(FormatElapsed(75), QStringLiteral("1 分鐘 15 秒"));
    SetProps(QStringLiteral("Language=CHS;"));
    QCOMPARE(LocalizeText(QStringLiteral("开始时间为：")), QStringLiteral("开始时间为："));
}

void TestSuiteLoaders::formTextsTranslated()
{
    DesignedForm form;
    // The spies are attached before the texts are loaded, so any rewrite of code or log during
    // loading is counted.
    QSignalSpy codeChanged(form.code, &QLineEdit::textChanged);
    QSignalSpy logChanged(form.log, &QPlainTextEdit::textChanged);
    SetProps(QStringLiteral("Language=EN;"));
    LoadFormTexts(&form.dialog, nullptr);

    QCOMPARE(form.dialog.windowTitle(), QStringLiteral("Export Payroll Basic Data"));
    QCOMPARE(form.heading->text(), QStringLiteral("Welcome!"));
    QCOMPARE(form.back->text(), QStringLiteral("< &Back"));
    QCOMPARE(form.next->text(), QStringLiteral("&Next > "));
    // The caption has no entry and stays, while the same button's tip is translated on the next
    // line.
    QCOMPARE(form.browse->text(), QStringLiteral("..."));
    QCOMPARE(form.browse->toolTip(), QStringLiteral("Choose a Payroll Basic Data Database"));
    QCOMPARE(form.group->title(), QStringLiteral("Basic data options"));
    QCOMPARE(form.department->text(), QStringLiteral("Departments"));
    QCOMPARE(form.fileName->text(), QStringLiteral("Specify the name of the database to export the basic data to."));
    QCOMPARE(form.code->placeholderText(), QStringLiteral("Departments from"));
    // The line edit's value "01" stays; only its placeholder was translated.
    QCOMPARE(form.code->text(), QStringLiteral("01"));
    QCOMPARE(form.tabs->tabText(0), QStringLiteral("Employees"));
    QCOMPARE(form.kinds->itemText(0), QStringLiteral("Banks"));
    QCOMPARE(form.kinds->itemText(1), QStringLiteral("R/5"));
    // Texts without a translation are not written again.
    QCOMPARE(codeChanged.count(), 0);
    QCOMPARE(logChanged.count(), 0);
}

void TestSuiteLoaders::formTextsUntouchedInChs()
{
    DesignedForm form;
    suite::FormTextLoader loader;
    // With CHS, an empty third argument and module "ntv", the form keeps its Simplified Chinese
    // texts.
    loader.LoadFrmResStrings(&form.dialog, QStringLiteral("CHS"), QString(), QStringLiteral("ntv"), nullptr);
    QCOMPARE(form.dialog.windowTitle(), QStringLiteral("引出工资基础数据"));
    QCOMPARE(form.department->text(), QStringLiteral("部门"));
    // The same form is loaded again for CHT; it now translates, so the CHS call above left the
    // original texts to be looked up.
    loader.LoadFrmResStrings(&form.dialog, QStringLiteral("CHT"), QString(), QStringLiteral("ntv"), nullptr);
    QCOMPARE(form.department->text(), QStringLiteral("部門"));
    QCOMPARE(form.group->title(), QStringLiteral("基礎資料選項"));
    // A null form is accepted: the test only needs the call to return.
    loader.LoadFrmResStrings(nullptr, QStringLiteral("EN"), QString(), QStringLiteral("ntv"), nullptr);
}

// Each row gives a language and the font family the form must get. The Simplified Chinese family
// is used whenever the texts stay Chinese, that is with no language or with a language without a
// catalog.
void TestSuiteLoaders::formFont_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("family");
    QTest::newRow("CHS") << "CHS"
                         << "Noto Sans CJK SC";
    QTest::newRow("CHT") << "CHT"
                         << "Noto Sans CJK TC";
    QTest::newRow("cht") << "cht"
                         << "Noto Sans CJK TC";
    QTest::newRow("no language: texts stay Chinese") << ""
                                                     << "Noto Sans CJK SC";
    QTest::newRow("language without catalog") << "FR"
                                              << "Noto Sans CJK SC";
}

void TestSuiteLoaders::formFont()
{
    QFETCH(QString, language);
    QFETCH(QString, family);
    DesignedForm form;
    // The dialog gets a 12-point base font and the heading its own 14-point bold font, so the test
    // can tell what SetFrmFont replaces.
    form.dialog.setFont(QFont(QStringLiteral("宋体"), 12));
    QFont heading(QStringLiteral("宋体"), 14);
    heading.setBold(true);
    form.heading->setFont(heading);

    suite::FormTextLoader loader;
    // SetFrmFont sets the dialog's family and its size to FormFontPointSize, so the 12 points set
    // above do not survive.
    loader.SetFrmFont(&form.dialog, language);
    QCOMPARE(form.dialog.font().family(), family);
    QCOMPARE(form.dialog.font().pointSize(), suite::FormFontPointSize);
    // The check box sets no font of its own and follows the dialog's.
    QCOMPARE(form.department->font().family(), family); // inherited
    // The heading has its own font, yet takes the new family while keeping its 14 points and bold
    // weight.
    QCOMPARE(form.heading->font().family(), family);    // its own font takes the family
    QCOMPARE(form.heading->font().pointSize(), 14);
    QVERIFY(form.heading->font().bold());
}

void TestSuiteLoaders::formFontThroughTheHost()
{
    DesignedForm form;
    SetProps(QStringLiteral("Language=EN;"));
    // With Language=EN the host's SetFormFont picks a family without CJK in its name and a 9-point
    // size; on failure the family is printed.
    SetFormFont(&form.dialog);
    QVERIFY2(!form.dialog.font().family().contains(QStringLiteral("CJK")), qPrintable(form.dialog.font().family()));
    QCOMPARE(form.dialog.font().pointSize(), 9);
}

// QTEST_MAIN creates a QApplication here because the tests build widgets.
QTEST_MAIN(TestSuiteLoaders)
#include "test_suite_loaders.moc"
