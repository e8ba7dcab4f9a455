#include "FakeSuite.h"

#include "host/Localize.h"
#include "host/LoginProperties.h"
#include "host/Settings.h"
#include "host/WaitHelp.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSettings>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <cmath>
#include <limits>
#include <optional>

using namespace host;

namespace {

template <class F>
std::optional<Error> ErrorOf(F call)
{
    try {
        call();
    } catch (const Error &e) {
        return e;
    }
    return std::nullopt;
}

const char *const SessionVariables[] = {"SSH_CONNECTION", "XRDP_SESSION", "XDG_SESSION_ID"};

void SetOrUnset(const char *name, const QString &value)
{
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value.toUtf8());
}

} // namespace

class TestHostServices : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void getPropsValue_data();
    void getPropsValue();
    void getPropsValueAsksTheManagerEachTime();
    void getPropsValueNeverFails();
    void accountDisplayName_data();
    void accountDisplayName();
    void propsStringErrorsTravel();
    void isGaSystem_data();
    void isGaSystem();

    void settingsKeyPath_data();
    void settingsKeyPath();
    void readSettingUnderTheEditionAndMachine();

    void localizeChsNeverCreatesTheLoader();
    void localizeWithoutLoaderKeepsTextAndPendingError();
    void localizeTakesAnEmptyAnswer();
    void localizeSetsLanguageAgainAfterAChange();
    void localizeUnreadableLanguageAsksWithEmptyLanguage();
    void localizeLeavesTheErrorRecordAsItWas();
    void loadFormTextsPassesItsArgumentsAndNeverFails();
    void setFormFontKeepsTheFirstLanguageAndTrapsNothing();

    void formatElapsedChs_data();
    void formatElapsedChs();
    void formatElapsedTranslated_data();
    void formatElapsedTranslated();
    void formatElapsedOddNumbers();

    void waitCountNests();
    void endWaitPastZeroRaises();
    void waitCursorGuard();
    void helpKeyOnlyForF1();
    void helpViewerMissingIsReported();

private:
    void SetLanguage(const QString &language) { m_props.propsString = QStringLiteral("Language=%1;").arg(language); }

    QTemporaryDir m_settingsDir;
    QHash<QByteArray, std::optional<QByteArray>> m_savedEnvironment;
    fakes::PropsRecord m_props;
    std::optional<ScopedRegistration> m_propsRegistration;
};

void TestHostServices::initTestCase()
{
    QVERIFY(m_settingsDir.isValid());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settingsDir.path());
    for (const char *name : SessionVariables)
        m_savedEnvironment.insert(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
}

void TestHostServices::init()
{
    m_props = fakes::PropsRecord();
    m_propsRegistration.emplace(ProgIdSharedProps, [this] { return std::make_unique<fakes::SharedProps>(m_props); });
    ResetLocalizeState();
    ResetHelpState();
    PendingError() = ErrorRecord();
    for (const char *name : SessionVariables)
        qunsetenv(name);
}

void TestHostServices::cleanup()
{
    m_propsRegistration.reset();
    ResetLocalizeState();
    ResetHelpState();
    for (auto it = m_savedEnvironment.cbegin(); it != m_savedEnvironment.cend(); ++it) {
        if (it.value())
            qputenv(it.key().constData(), *it.value());
        else
            qunsetenv(it.key().constData());
    }
}

void TestHostServices::getPropsValue_data()
{
    QTest::addColumn<QString>("props");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no closing semicolon") << "A=1;Language=CHT"
                                          << "Language"
                                          << "CHT";
    QTest::newRow("key in any case, value as stored") << "language=en;"
                                                      << "Language"
                                                      << "en";
    QTest::newRow("empty value") << "Language=;"
                                 << "Language"
                                 << "";
    QTest::newRow("empty string") << ""
                                  << "Language"
                                  << "";
    QTest::newRow("end of a longer key counts") << "XLanguage=EN;Language=CHS;"
                                                << "Language"
                                                << "EN";
    QTest::newRow("missing key") << "R5VERSION=QBX;UserName=li;"
                                 << "Language"
                                 << "";
    QTest::newRow("key without equals sign") << "Language;R5VERSION=QBX"
                                             << "Language"
                                             << "";
    QTest::newRow("equals sign in the value") << "AcctDB=file:a.db?mode=ro;x=1"
                                              << "acctdb"
                                              << "file:a.db?mode=ro";
    QTest::newRow("blanks kept") << "UserName= li ;"
                                 << "UserName"
                                 << " li ";

    // Positions are 16-bit: a key (with its "=") starting at position 32767 is
    // found, one starting at 32768 is not.
    const auto padded = [](int position) { return QString(position - 2, u'x') + QStringLiteral(";Language=EN;"); };
    QTest::newRow("key at position 32767") << padded(32767) << "Language"
                                           << "EN";
    QTest::newRow("key at position 32768") << padded(32768) << "Language"
                                           << "";
    QTest::newRow("earlier key found, later ignored") << QStringLiteral("Language=CHT;") + padded(32768) << "Language"
                                                      << "CHT";
    // The closing ";" is searched the same way, in the tail from the key.
    const auto longValue = [](int length) { return QStringLiteral("Language=") + QString(length, u'v') + u';'; };
    QTest::newRow("closing semicolon at 32767") << longValue(32757) << "Language" << QString(32757, u'v');
    QTest::newRow("closing semicolon at 32768") << longValue(32758) << "Language"
                                                << "";
}

void TestHostServices::getPropsValue()
{
    QFETCH(QString, props);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    m_props.propsString = props;
    const QString value = GetPropsValue(key);
    QCOMPARE(value.size(), expected.size());
    QCOMPARE(value, expected);
}

void TestHostServices::getPropsValueAsksTheManagerEachTime()
{
    m_props.propsString = QStringLiteral("Language=EN;");
    QCOMPARE(GetPropsValue(QStringLiteral("Language")), QStringLiteral("EN"));
    m_props.propsString = QStringLiteral("Language=CHT;");
    QCOMPARE(GetPropsValue(QStringLiteral("Language")), QStringLiteral("CHT"));
    QCOMPARE(m_props.created, 2);
    QCOMPARE(m_props.names, QStringList({"PropsString", "PropsString"}));
    const qint32 pid = static_cast<qint32>(QCoreApplication::applicationPid());
    QCOMPARE(m_props.processIds, QList<qint32>({pid, pid}));
}

void TestHostServices::accountDisplayName_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("whole"); // the location as shown
    QTest::newRow("account file") << "/home/pay/accounts/demo.db"
                                  << "demo.db"
                                  << "/home/pay/accounts/demo.db";
    QTest::newRow("no account") << ""
                                << ""
                                << "";
    QTest::newRow("server account") << "postgresql://pay@db.example:5432/wages"
                                    << "wages@db.example"
                                    << "postgresql://pay@db.example:5432/wages";
    QTest::newRow("never the password") << "postgresql://pay:secret@db.example:5432/wages"
                                        << "wages@db.example"
                                        << "postgresql://pay@db.example:5432/wages";
    QTest::newRow("short scheme, password with @ and /") << "postgres://pay:se@c/ret@db.example/wages"
                                                         << "wages"
                                                         << "postgres://pay@db.example/wages";
    QTest::newRow("empty password") << "POSTGRESQL://pay:@db.example/wages"
                                    << "wages@db.example"
                                    << "POSTGRESQL://pay@db.example/wages";
    QTest::newRow("local server") << "postgresql:///wages"
                                  << "wages"
                                  << "postgresql:///wages";
    QTest::newRow("a file whose name has : and @") << "/srv/a:b@c.db"
                                                   << "a:b@c.db"
                                                   << "/srv/a:b@c.db";
}

void TestHostServices::accountDisplayName()
{
    QFETCH(QString, location);
    QFETCH(QString, name);
    QFETCH(QString, whole);
    QCOMPARE(host::AccountDisplayName(location), name);
    QCOMPARE(host::AccountLocationShown(location), whole);
}

void TestHostServices::getPropsValueNeverFails()
{
    m_props.fail = true;
    QCOMPARE(GetPropsValue(QStringLiteral("Language")), QString());
    m_propsRegistration.reset(); // no manager at all
    QCOMPARE(GetPropsValue(QStringLiteral("Language")), QString());
}

void TestHostServices::propsStringErrorsTravel()
{
    m_props.fail = true;
    const auto failed = ErrorOf([] { GetPropsString(); });
    QVERIFY(failed);
    QCOMPARE(failed->number(), -2147023174);

    m_propsRegistration.reset();
    const auto missing = ErrorOf([] { GetHostProperty(QStringLiteral("PropsString")); });
    QVERIFY(missing);
    QCOMPARE(missing->number(), int(ErrCannotCreateObject));
    // The settings reader traps nothing either: the wizard must not open.
    QVERIFY(ErrorOf([] { ReadSetting(QStringLiteral("ClsID")); }));
}

void TestHostServices::isGaSystem_data()
{
    QTest::addColumn<Value>("answer");
    QTest::addColumn<bool>("expected");
    QTest::newRow("1") << Value(QStringLiteral("1")) << true;
    QTest::newRow("2") << Value(QStringLiteral("2")) << true;
    QTest::newRow("blank then 1") << Value(QStringLiteral(" 1")) << true;
    QTest::newRow("number 1") << Value(1) << true;
    QTest::newRow("1 then letters") << Value(QStringLiteral("1x")) << true;
    QTest::newRow("0") << Value(QStringLiteral("0")) << false;
    QTest::newRow("empty") << Value(QString()) << false;
    QTest::newRow("Null") << Value() << false;
    QTest::newRow("letter first") << Value(QStringLiteral("Y1")) << false;
}

void TestHostServices::isGaSystem()
{
    QFETCH(Value, answer);
    QFETCH(bool, expected);
    fakes::ProfileRecord profile;
    profile.answer = answer;
    const auto reg = fakes::Install<fakes::SystemProfile>(ProgIdSystemProfile, profile);
    QCOMPARE(IsGaSystem(), expected);
    QCOMPARE(profile.lastArguments, QStringList({"GL", "GaSystem", "0"}));
    IsGaSystem();
    QCOMPARE(profile.created, 2); // a new profile object per request
}

void TestHostServices::settingsKeyPath_data()
{
    QTest::addColumn<QString>("props");
    QTest::addColumn<QString>("ssh");
    QTest::addColumn<QString>("xrdp");
    QTest::addColumn<QString>("session");
    QTest::addColumn<QString>("edition");
    QTest::addColumn<QString>("sessionPart");
    const QString none;
    QTest::newRow("standard, console") << "Language=CHS;" << none << none << "3"
                                       << "PA\\Sorvani\\"
                                       << "";
    QTest::newRow("qax in any case") << "Language=CHS;R5Version=qax;" << none << none << none << "QAX\\PA\\Sorvani\\"
                                     << "";
    QTest::newRow("qbx") << "R5VERSION=QBX;Language=EN" << none << none << none << "QBX\\PA\\Sorvani\\"
                         << "";
    QTest::newRow("both markers, qax wins")
        << "R5VERSION=QBX;R5VERSION=QAX;" << none << none << none << "QAX\\PA\\Sorvani\\"
        << "";
    QTest::newRow("ssh session 3") << ""
                                   << "10.0.0.5 51000 10.0.0.9 22" << none << "3"
                                   << "PA\\Sorvani\\"
                                   << "[3]";
    QTest::newRow("remote desktop session 12") << "" << none << "1"
                                               << "12"
                                               << "PA\\Sorvani\\"
                                               << "[12]";
    QTest::newRow("remote, id unknown") << ""
                                        << "10.0.0.5 51000 10.0.0.9 22" << none << none << "PA\\Sorvani\\"
                                        << "[0]";
    QTest::newRow("remote, id not a number") << "" << none << "1"
                                             << "c2"
                                             << "PA\\Sorvani\\"
                                             << "[0]";
    QTest::newRow("empty remote markers") << ""
                                          << ""
                                          << ""
                                          << "4"
                                          << "PA\\Sorvani\\"
                                          << "";
}

void TestHostServices::settingsKeyPath()
{
    QFETCH(QString, props);
    QFETCH(QString, ssh);
    QFETCH(QString, xrdp);
    QFETCH(QString, session);
    QFETCH(QString, edition);
    QFETCH(QString, sessionPart);
    m_props.propsString = props;
    SetOrUnset("SSH_CONNECTION", ssh);
    SetOrUnset("XRDP_SESSION", xrdp);
    SetOrUnset("XDG_SESSION_ID", session);

    const QString machine = QSysInfo::machineHostName().toUpper();
    QCOMPARE(GetMachineName(), machine);
    QCOMPARE(MachineKeyName(), machine + sessionPart);
    const QString machinePart = machine.isEmpty() && sessionPart.isEmpty() ? QString() : machine + sessionPart + u'\\';
    QCOMPARE(SettingsKeyPath(), QStringLiteral("HKEY_CURRENT_USER\\SoftWare\\Velmora\\NTV\\") + edition + machinePart);
}

void TestHostServices::readSettingUnderTheEditionAndMachine()
{
    const QString machine = QSysInfo::machineHostName().toUpper();
    {
        // The store keeps every part of the key path, in order, as its group path.
        QSettings store(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Velmora"), QStringLiteral("NTV"));
        store.setValue(QStringLiteral("HKEY_CURRENT_USER/SoftWare/Velmora/NTV/QAX/PA/Sorvani/%1/ClsID").arg(machine),
                       QStringLiteral("12"));
        store.setValue(QStringLiteral("HKEY_CURRENT_USER/SoftWare/Velmora/NTV/PA/Sorvani/%1[5]/ClsID").arg(machine),
                       QStringLiteral("7"));
    }
    m_props.propsString = QStringLiteral("Language=CHS;R5VERSION=QAX;");
    QCOMPARE(ReadSetting(QStringLiteral("ClsID")), QStringLiteral("12"));
    QCOMPARE(ReadSetting(QStringLiteral("Missing")), QString());

    m_props.propsString = QStringLiteral("Language=CHS;");
    QCOMPARE(ReadSetting(QStringLiteral("ClsID")), QString()); // another edition's key
    qputenv("SSH_CONNECTION", "10.0.0.5 51000 10.0.0.9 22");
    qputenv("XDG_SESSION_ID", "5");
    QCOMPARE(ReadSetting(QStringLiteral("ClsID")), QStringLiteral("7"));

    // What the host window writes is what the wizards read.
    WriteSetting(QStringLiteral("ClsID"), QStringLiteral("3"));
    QCOMPARE(ReadSetting(QStringLiteral("ClsID")), QStringLiteral("3"));
}

void TestHostServices::localizeChsNeverCreatesTheLoader()
{
    fakes::LoaderRecord loader;
    loader.table.insert(QStringLiteral("开始引出"), QStringLiteral("Start Export"));
    const auto reg = fakes::Install<fakes::TextLoader>(ProgIdTextLoader, loader);
    for (const QString &chs : {QStringLiteral("CHS"), QStringLiteral("chs"), QStringLiteral("Chs")}) {
        SetLanguage(chs);
        QCOMPARE(LocalizeText(QStringLiteral("开始引出")), QStringLiteral("开始引出"));
    }
    QCOMPARE(loader.created, 0);
}

void TestHostServices::localizeWithoutLoaderKeepsTextAndPendingError()
{
    SetLanguage(QStringLiteral("EN"));
    QVERIFY(!IsObjectRegistered(ProgIdTextLoader));
    PendingError() = {5, QStringLiteral("Invalid procedure call"), 41, QStringLiteral("pa.hlp"),
                      QStringLiteral("PAview")};
    QCOMPARE(LocalizeText(QStringLiteral("关闭")), QStringLiteral("关闭"));
    QCOMPARE(LocalizeText(QStringLiteral("所用时间为：")), QStringLiteral("所用时间为："));
    QCOMPARE(PendingError().number, 5);
    QCOMPARE(PendingError().description, QStringLiteral("Invalid procedure call"));
    QCOMPARE(PendingError().helpContext, 41);
    QCOMPARE(PendingError().helpFile, QStringLiteral("pa.hlp"));
    QCOMPARE(PendingError().source, QStringLiteral("PAview"));
}

void TestHostServices::localizeTakesAnEmptyAnswer()
{
    fakes::LoaderRecord loader;
    loader.table.insert(QStringLiteral("取消"), QString());
    const auto reg = fakes::Install<fakes::TextLoader>(ProgIdTextLoader, loader);
    SetLanguage(QStringLiteral("CHT"));
    QCOMPARE(LocalizeText(QStringLiteral("取消")), QString());
    QCOMPARE(loader.languagesAsked, QStringList({"CHT"}));
    QCOMPARE(loader.baseNamesAsked, QStringList({"ntv"}));
}

void TestHostServices::localizeSetsLanguageAgainAfterAChange()
{
    fakes::LoaderRecord loader;
    const auto reg = fakes::Install<fakes::TextLoader>(ProgIdTextLoader, loader);
    SetLanguage(QStringLiteral("EN"));
    LocalizeText(QStringLiteral("关闭"));
    LocalizeText(QStringLiteral("关闭"));
    SetLanguage(QStringLiteral("CHT"));
    LocalizeText(QStringLiteral("关闭"));
    SetLanguage(QStringLiteral("cht")); // compared exactly
    LocalizeText(QStringLiteral("关闭"));
    QCOMPARE(loader.created, 1);
    QCOMPARE(loader.languagesAsked, QStringList({"EN", "EN", "CHT", "cht"}));
    QCOMPARE(loader.languageSets, 3);
    QCOMPARE(loader.baseNameSets, 1);
}

void TestHostServices::localizeUnreadableLanguageAsksWithEmptyLanguage()
{
    fakes::LoaderRecord loader;
    loader.table.insert(QStringLiteral("秒"), QStringLiteral("sec"));
    const auto reg = fakes::Install<fakes::TextLoader>(ProgIdTextLoader, loader);
    m_props.fail = true;
    QCOMPARE(LocalizeText(QStringLiteral("秒")), QStringLiteral("sec"));
    QCOMPARE(loader.languagesAsked, QStringList({QString()}));

    loader.failOnLoad = true;
    QCOMPARE(LocalizeText(QStringLiteral("秒")), QStringLiteral("秒"));
}

void TestHostServices::localizeLeavesTheErrorRecordAsItWas()
{
    fakes::LoaderRecord loader;
    loader.notesError = 91;
    const auto reg = fakes::Install<fakes::TextLoader>(ProgIdTextLoader, loader);
    SetLanguage(QStringLiteral("EN"));
    LocalizeText(QStringLiteral("关闭"));
    QCOMPARE(PendingError().number, 0); // nothing pending before, nothing after

    PendingError() = {13, QStringLiteral("Type mismatch"), 0, QString(), QStringLiteral("PAview")};
    loader.failOnLoad = true;
    LocalizeText(QStringLiteral("关闭"));
    QCOMPARE(PendingError().number, 13);
    QCOMPARE(PendingError().description, QStringLiteral("Type mismatch"));
}

void TestHostServices::loadFormTextsPassesItsArgumentsAndNeverFails()
{
    QWidget form;
    LoadFormTexts(&form, nullptr); // no form loader installed: the design stays

    fakes::FormLoaderRecord record;
    const auto reg = fakes::Install<fakes::FormLoader>(ProgIdFormLoader, record);
    SetLanguage(QStringLiteral("EN"));
    LoadFormTexts(&form, nullptr);
    SetLanguage(QStringLiteral("CHT"));
    LoadFormTexts(&form, &form);
    QCOMPARE(record.created, 1);
    QCOMPARE(record.forms, QList<QWidget *>({&form, &form}));
    QCOMPARE(record.textLanguages, QStringList({"EN", "CHT"})); // read anew at each call
    QCOMPARE(record.empties, QStringList({"", ""}));
    QCOMPARE(record.modules, QStringList({"ntv", "ntv"}));
    QCOMPARE(record.extras, QList<QObject *>({nullptr, &form}));
}

void TestHostServices::setFormFontKeepsTheFirstLanguageAndTrapsNothing()
{
    QWidget form;
    const auto missing = ErrorOf([&] { SetFormFont(&form); });
    QVERIFY(missing);
    QCOMPARE(missing->number(), int(ErrCannotCreateObject));

    fakes::FormLoaderRecord record;
    const auto reg = fakes::Install<fakes::FormLoader>(ProgIdFormLoader, record);
    m_props.propsString = QStringLiteral("R5VERSION=QBX;"); // no language yet: read again next time
    SetFormFont(&form);
    SetLanguage(QStringLiteral("EN"));
    SetFormFont(&form);
    SetLanguage(QStringLiteral("CHT"));
    SetFormFont(&form);
    QCOMPARE(record.fontLanguages, QStringList({"", "EN", "EN"}));

    record.failOnFont = true;
    const auto failed = ErrorOf([&] { SetFormFont(&form); });
    QVERIFY(failed);
    QCOMPARE(failed->number(), 53);
}

void TestHostServices::formatElapsedChs_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("expected");
    QTest::newRow("0.5") << 0.5 << ".50 秒";
    QTest::newRow("0") << 0.0 << ".00 秒";
    QTest::newRow("12.3") << 12.3 << "12.30 秒";
    QTest::newRow("59.99") << 59.99 << "59.99 秒";
    QTest::newRow("59.996 rounds up in its form") << 59.996 << "60.00 秒";
    QTest::newRow("75") << 75.0 << "1 分钟 15 秒";
    QTest::newRow("90") << 90.0 << "1 分钟 30 秒";
    QTest::newRow("60: zero seconds print as nothing") << 60.0 << "1 分钟  秒";
    QTest::newRow("90.5 halves away from zero") << 90.5 << "1 分钟 31 秒";
    QTest::newRow("3599.5 rounds into the next minute") << 3599.5 << "60 分钟  秒";
    QTest::newRow("3725") << 3725.0 << "1 小时 2 分钟5 秒";
    QTest::newRow("3600") << 3600.0 << "1 小时  分钟 秒";
    QTest::newRow("90061") << 90061.0 << "25 小时 1 分钟1 秒";
    QTest::newRow("-30.5") << -30.5 << "-30.50 秒";
    QTest::newRow("-0.25") << -0.25 << "-.25 秒";
    QTest::newRow("-86000 (past midnight)") << -86000.0 << "-86000.00 秒";
}

void TestHostServices::formatElapsedChs()
{
    QFETCH(double, seconds);
    QFETCH(QString, expected);
    SetLanguage(QStringLiteral("CHS"));
    QCOMPARE(FormatElapsed(seconds), expected);
}

void TestHostServices::formatElapsedTranslated_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("expected");
    QTest::newRow("12.3") << 12.3 << "12.30 sec";
    QTest::newRow("75") << 75.0 << "1 min 15 sec";
    QTest::newRow("3725") << 3725.0 << "1 hr 2 min5 sec";
}

void TestHostServices::formatElapsedTranslated()
{
    QFETCH(double, seconds);
    QFETCH(QString, expected);
    fakes::LoaderRecord loader;
    loader.table = {{QStringLiteral("秒"), QStringLiteral("sec")},
                    {QStringLiteral("分钟"), QStringLiteral("min")},
                    {QStringLiteral("小时"), QStringLiteral("hr")}};
    const auto reg = fakes::Install<fakes::TextLoader>(ProgIdTextLoader, loader);
    SetLanguage(QStringLiteral("EN"));
    QCOMPARE(FormatElapsed(seconds), expected);
}

void TestHostServices::formatElapsedOddNumbers()
{
    SetLanguage(QStringLiteral("CHS"));
    // Far beyond any integer type (3600 * 2^60 s): still the hour form, digits only.
    QCOMPARE(FormatElapsed(225.0 * std::ldexp(1.0, 64)), QStringLiteral("1152921504606846976 小时  分钟 秒"));
    QVERIFY(FormatElapsed(-1e300).startsWith(u'-'));
    QVERIFY(FormatElapsed(std::numeric_limits<double>::quiet_NaN()).endsWith(QStringLiteral("秒")));
    QVERIFY(FormatElapsed(std::numeric_limits<double>::infinity()).endsWith(QStringLiteral("秒")));
}

void TestHostServices::waitCountNests()
{
    QCOMPARE(WaitCount(), 0);
    QVERIFY(!QGuiApplication::overrideCursor());
    BeginWait();
    BeginWait();
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EndWait();
    QVERIFY(QGuiApplication::overrideCursor()); // the hourglass stays
    EndWait();
    QVERIFY(!QGuiApplication::overrideCursor());
    QCOMPARE(WaitCount(), 0);
}

void TestHostServices::endWaitPastZeroRaises()
{
    const auto e = ErrorOf([] { EndWait(); });
    QVERIFY(e);
    QCOMPARE(e->number(), 1);
    QCOMPARE(WaitCount(), -1); // not restored
    BeginWait();               // back to 0, without an hourglass
    QCOMPARE(WaitCount(), 0);
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestHostServices::waitCursorGuard()
{
    {
        WaitCursor outer;
        {
            WaitCursor inner;
            QCOMPARE(WaitCount(), 2);
        }
        QCOMPARE(WaitCount(), 1);
        QVERIFY(QGuiApplication::overrideCursor());
    }
    QCOMPARE(WaitCount(), 0);
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestHostServices::helpKeyOnlyForF1()
{
    fakes::HelpRecord help;
    const auto reg = fakes::Install<fakes::HelpViewer>(ProgIdHelpViewer, help);
    for (qint16 key : {qint16(113), qint16(27), qint16(0), qint16(-112)})
        QVERIFY(!HandleHelpKey(key, 410110, QString(), 0, QString(), 0));
    QCOMPARE(help.created, 0);

    QVERIFY(HandleHelpKey(112, 410243, QString(), 0, QString(), 0));
    QVERIFY(HandleHelpKey(112, 410110, QStringLiteral("a"), 4, QStringLiteral("b"), 9));
    QCOMPARE(help.created, 1); // held after the first F1
    QCOMPARE(help.shown, 2);
    QCOMPARE(help.contextId, 410110);
    QCOMPARE(help.zero, qint16(0));
    QCOMPARE(help.text1, QStringLiteral("a"));
    QCOMPARE(help.number1, 4);
    QCOMPARE(help.text2, QStringLiteral("b"));
    QCOMPARE(help.number2, 9);
}

void TestHostServices::helpViewerMissingIsReported()
{
    fakes::MessagesRecord messages;
    const auto reg = fakes::Install<fakes::Messages>(ProgIdMessages, messages);
    QVERIFY(HandleHelpKey(112, 410110, QString(), 0, QString(), 0));
    QCOMPARE(messages.errorNumbers, QList<int>({int(ErrCannotCreateObject)}));
}

QTEST_MAIN(TestHostServices)
#include "test_host_services.moc"
