/*
 * Unit tests of the host layer's foundations, run with Qt Test: the ordered Dictionary that
 * ignores letter case and its position-hinted lookup, object creation by ProgID through the
 * registry, the shared whole-number and plain-number conversions, progress through a RunContext,
 * kind switches, visible text, user column names and the in-memory record set. Each slot builds
 * its own inputs, and each data-driven slot takes its rows from the _data slot declared before it.
 * The only state that outlives a slot is the object registry, and the registration tests undo what
 * they register.
 */
#include "host/Dictionary.h"
#include "host/ExchangeFormat.h"
#include "host/Identifiers.h"
#include "host/ObjectRegistry.h"
#include "host/Progress.h"
#include "host/RunContext.h"
#include "host/RecordSet.h"

#include <QDate>
#include <QTest>

using namespace host;

namespace {

// These are two unrelated Object subclasses. When the test asks for Thing, a factory that makes
// Other stands for a factory of the wrong contract.
class Thing : public Object {
public:
    virtual QString Name() const { return QStringLiteral("thing"); }
};
class Other : public Object {};

// A progress bar that keeps what it was told.
class RecordingDisplay : public ProgressDisplay {
public:
    // The bounds are read back from the fields, so a test can change them after BeginProgress and
    // see whether SetProgress consults the bar.
    float Minimum() const override { return minimum; }
    float Maximum() const override { return maximum; }
    void SetMinimum(float v) override { minimum = v; }
    void SetMaximum(float v) override { maximum = v; }
    void SetValue(float v) override { value = v; }
    void ShowBar() override { shown = true; }

    // value starts at -1, which is outside every expected row, so a SetValue that never reached
    // the bar fails the compare.
    float minimum = 0, maximum = 100, value = -1;
    bool shown = false;
};

// Returns the host::Error that call throws. If nothing is thrown, the result is an Error numbered
// 0 with empty text, which no check expects, so a call that should fail but does not still fails
// the test. Other exception types pass through.
template <class F>
Error ErrorOf(F call)
{
    try {
        call();
    } catch (const Error &e) {
        return e;
    }
    return Error(0, QString());
}

} // namespace

// Qt Test runs the slots in the order they are declared.
class TestHostFoundation : public QObject {
    Q_OBJECT

private Q_SLOTS:

    void dictionaryKeysIgnoreCase();
    void dictionaryKeepsOrderWhenReplacing();
    void dictionaryHoldsNullAndObjects();
    void dictionaryFindsByPositionHint();

    void createObjectOfRegisteredProgId();
    void createObjectFailures_data();
    void createObjectFailures();
    void scopedRegistrationRestoresThePrevious();

    void wholeNumberAsTheEnginesConvert_data();
    void wholeNumberAsTheEnginesConvert();
    void plainNumberEnd_data();
    void plainNumberEnd();
    void setProgressHeldInRange_data();
    void setProgressHeldInRange();
    void runContextWithoutDisplayOrPump();
    void progressClock_data();
    void progressClock();

    void switchIsOnOnlyForTrue_data();
    void switchIsOnOnlyForTrue();
    void visibleTextShowsControlCharacters();
    void userColumnNames_data();
    void userColumnNames();

    void memoryRecordSetPastTheEnd();
};

void TestHostFoundation::dictionaryKeysIgnoreCase()
{
    Dictionary d;
    d.SetValue(QStringLiteral("ObjectFile"), QStringLiteral("/tmp/a.mdb"));
    // Exists and GetValue both match the key in any letter case.
    QVERIFY(d.Exists(QStringLiteral("OBJECTFILE")));
    QCOMPARE(d.GetValue(QStringLiteral("objectfile")).toString(), QStringLiteral("/tmp/a.mdb"));
    QVERIFY(!d.Exists(QStringLiteral("SourceFile")));
    // A missing key yields the given default, here 0. Without a default it yields Null.
    QCOMPARE(d.GetValue(QStringLiteral("SourceFile"), 0).toInt(), 0);
    QVERIFY(IsNull(d.GetValue(QStringLiteral("DepItem"))));
    // Letter case beyond ASCII folds too.
    d.SetValue(QStringLiteral("F_Änderung"), 1);
    QVERIFY(d.Exists(QStringLiteral("f_äNDERUNG")));
}

void TestHostFoundation::dictionaryKeepsOrderWhenReplacing()
{
    Dictionary d;
    d.SetValue(QStringLiteral("FItemID"), 7);
    d.SetValue(QStringLiteral("FNumber"), QStringLiteral("001"));
    d.SetValue(QStringLiteral("FClsID"), 3);
    d.SetValue(QStringLiteral("fclsid"), 12); // the import's category replaces the row's
    // The replacement updates the value in place: there are still three keys, and the one at index
    // 2 now holds 12.
    QCOMPARE(d.Count(), 3);
    QCOMPARE(d.KeyAt(0), QStringLiteral("FItemID"));
    QCOMPARE(d.KeyAt(2), QStringLiteral("FClsID")); // first spelling kept
    QCOMPARE(d.ValueAt(2).toInt(), 12);
    d.Clear();
    QCOMPARE(d.Count(), 0);
    QVERIFY(!d.Exists(QStringLiteral("FItemID")));
    // After Clear the order starts anew, so the first key set afterwards sits at index 0.
    d.SetValue(QStringLiteral("FNumber"), QStringLiteral("x"));
    QCOMPARE(d.KeyAt(0), QStringLiteral("FNumber"));
}

void TestHostFoundation::dictionaryHoldsNullAndObjects()
{
    Dictionary d;
    d.SetValue(QStringLiteral("FBirthday"), Value());
    QVERIFY(d.Exists(QStringLiteral("FBirthday")));
    // A key that exists holds Null, so its Null comes back and the default is not used.
    QVERIFY(IsNull(d.GetValue(QStringLiteral("FBirthday"), QStringLiteral("default"))));

    auto rs = std::make_shared<MemoryRecordSet>(QStringList{QStringLiteral("FNumber")});
    rs->AddRow({QStringLiteral("01")});
    // A record set is stored as a QVariant holding a RecordSetPtr. Reading it back under another
    // spelling gives the same object, as the pointer compare shows.
    d.SetValue(QStringLiteral("DepItem"), QVariant::fromValue(RecordSetPtr(rs)));
    const RecordSetPtr back = d.GetValue(QStringLiteral("depitem")).value<RecordSetPtr>();
    QCOMPARE(back.get(), rs.get());
    // A missing key converts to an empty RecordSetPtr.
    QVERIFY(!d.GetValue(QStringLiteral("EmpItem")).value<RecordSetPtr>());
}

void TestHostFoundation::dictionaryFindsByPositionHint()
{
    Dictionary d;
    d.SetValue(QStringLiteral("FName"), QStringLiteral("name"));
    d.SetValue(QStringLiteral("FDuty"), QStringLiteral("duty"));
    d.SetValue(QStringLiteral("FNote"), Value());

    // Find writes back the index where it found the key. Starting from -1, it finds fduty and sets
    // position to 1.
    int position = -1;
    QCOMPARE(*d.Find(QStringLiteral("fduty"), position), Value(QStringLiteral("duty")));
    QCOMPARE(position, 1);
    // The hint 1 left by the last call is used again for the same key in another letter case.
    QCOMPARE(*d.Find(QStringLiteral("FDUTY"), position), Value(QStringLiteral("duty")));
    // A position at another key of the same length, or beyond the end, is not taken.
    position = 0;
    // Index 0 holds FName, which has five letters like FDuty, so Find must compare the key itself;
    // it corrects position to 1.
    QCOMPARE(*d.Find(QStringLiteral("FDuty"), position), Value(QStringLiteral("duty")));
    QCOMPARE(position, 1);
    // Index 7 is past the three entries, so FName is found anyway and position becomes 0.
    position = 7;
    QCOMPARE(*d.Find(QStringLiteral("FName"), position), Value(QStringLiteral("name")));
    QCOMPARE(position, 0);
    // A key holding Null gives a pointer to Null. A missing key gives nullptr and resets position
    // to -1.
    QVERIFY(IsNull(*d.Find(QStringLiteral("FNote"), position)));
    QCOMPARE(d.Find(QStringLiteral("FMissing"), position), nullptr);
    QCOMPARE(position, -1);
    // A position found in one dictionary and tried in another with other keys.
    Dictionary swapped;
    swapped.SetValue(QStringLiteral("FDuty"), QStringLiteral("other duty"));
    swapped.SetValue(QStringLiteral("FName"), QStringLiteral("other name"));
    // Traced: d leaves name at 0. In swapped, index 0 is FDuty, so FName is found at 1. Back in d,
    // index 1 is FDuty, so the lookup returns to index 0; neither dictionary answers with the
    // other's entry at the hinted index.
    int name = -1;
    QCOMPARE(*d.Find(QStringLiteral("FName"), name), Value(QStringLiteral("name")));
    QCOMPARE(*swapped.Find(QStringLiteral("FName"), name), Value(QStringLiteral("other name")));
    QCOMPARE(*d.Find(QStringLiteral("FName"), name), Value(QStringLiteral("name")));

    // Copies share their keys until one gains a key of its own.
    Dictionary copy = d;
    // SetValueAt changes only a value, so the copy still shares d's keys. Adding FExtra gives the
    // copy keys of its own.
    copy.SetValueAt(0, 1);
    QVERIFY(copy.SharesKeysWith(d));
    copy.SetValue(QStringLiteral("FExtra"), 1);
    QVERIFY(!copy.SharesKeysWith(d));
    Dictionary other;
    for (const QString &key : {QStringLiteral("X1"), QStringLiteral("X2"), QStringLiteral("X3")})
        other.SetValue(QString(key), 0);
    // other has three keys, as d does, but with different names, so the two do not share.
    QVERIFY(!other.SharesKeysWith(d));
    // The same keys made anew share; spelt in another letter case they do not.
    Dictionary remade;
    Dictionary respelt;
    for (const QString &key : {QStringLiteral("FName"), QStringLiteral("FDuty"), QStringLiteral("FNote")}) {
        remade.SetValue(QString(key), 0);
        respelt.SetValue(key.toUpper(), 0);
    }
    // Keys made separately, in the same spelling and order, count as shared. Their upper-case
    // spellings do not, even though lookups ignore case.
    QVERIFY(remade.SharesKeysWith(d));
    QVERIFY(!respelt.SharesKeysWith(d));
}

void TestHostFoundation::createObjectOfRegisteredProgId()
{
    // reg lasts until the end of the slot. ProgIDs match in any letter case, both for
    // IsObjectRegistered and for CreateObject.
    ScopedRegistration reg(QStringLiteral("Test.Thing"), [] { return std::make_unique<Thing>(); });
    QVERIFY(IsObjectRegistered(QStringLiteral("test.thing")));
    const auto thing = CreateObject<Thing>(QStringLiteral("TEST.Thing"));
    QVERIFY(thing);
    QCOMPARE(thing->Name(), QStringLiteral("thing"));
}

void TestHostFoundation::createObjectFailures_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("expected");
    QTest::newRow("not registered") << 0 << QStringLiteral("is not registered");
    QTest::newRow("factory throws") << 1
                                    << QStringLiteral("factory of 'Test.Failing' failed: account store is offline");
    QTest::newRow("factory returns nothing") << 2 << QStringLiteral("returned no object");
    QTest::newRow("wrong contract") << 3 << QStringLiteral("does not provide the expected interface");
}

void TestHostFoundation::createObjectFailures()
{
    QFETCH(int, kind);
    QFETCH(QString, expected);
    const QString progId = QStringLiteral("Test.Failing");
    ObjectFactory factory;
    // Kind 0 leaves factory empty, so nothing gets registered and CreateObject meets an unknown
    // ProgID.
    switch (kind) {
    case 1:
        factory = []() -> std::unique_ptr<Object> {
            throw Error(5, QStringLiteral("account store is offline"), QStringLiteral("suite"));
        };
        break;
    case 2: factory = [] { return std::unique_ptr<Object>(); }; break;
    case 3: factory = [] { return std::make_unique<Other>(); }; break;
    default: break;
    }
    // The optional keeps the registration alive until the slot ends and lets kind 0 register
    // nothing at all.
    std::optional<ScopedRegistration> reg;
    if (factory)
        reg.emplace(progId, factory);

    // Every kind fails with ErrCannotCreateObject, with the ProgID as source and in the
    // description. Only the rest of the description differs; for a throwing factory it carries the
    // factory's own message.
    const Error e = ErrorOf([&] { CreateObject<Thing>(progId); });
    QCOMPARE(e.number(), int(ErrCannotCreateObject));
    QVERIFY2(e.description().contains(expected), qPrintable(e.description()));
    QVERIFY2(e.description().contains(progId), qPrintable(e.description()));
    QCOMPARE(e.source(), progId);
}

void TestHostFoundation::scopedRegistrationRestoresThePrevious()
{
    const QString progId = QStringLiteral("Test.Layered");
    // This registration is lasting and is removed by UnregisterObject further down.
    RegisterObject(progId, [] { return std::make_unique<Thing>(); });
    {
        // While the scoped fake lives it hides Thing. Once it is gone, CreateObject<Thing>
        // succeeds again, which shows that the earlier factory was put back.
        ScopedRegistration fake(progId, [] { return std::make_unique<Other>(); });
        QVERIFY(CreateObject<Other>(progId));
    }
    QVERIFY(CreateObject<Thing>(progId));
    UnregisterObject(progId);
    {
        // Nothing was registered before this scope, so leaving it leaves the ProgID unregistered.
        ScopedRegistration fake(progId, [] { return std::make_unique<Other>(); });
    }
    QVERIFY(!IsObjectRegistered(progId));
}

// The one conversion to a whole number that the export and the import share;
// each raises its own error from the fault.
void TestHostFoundation::wholeNumberAsTheEnginesConvert_data()
{
    QTest::addColumn<Value>("value");
    QTest::addColumn<qint64>("number");
    QTest::addColumn<int>("fault");
    const int none = static_cast<int>(WholeNumberFault::None);
    // True converts to -1.
    QTest::newRow("true") << Value(true) << qint64(-1) << none;
    // Halves go to the even neighbour: 12.5 becomes 12, 13.5 becomes 14, and the trimmed text -7.5
    // becomes -8.
    QTest::newRow("half to even, down") << Value(12.5) << qint64(12) << none;
    QTest::newRow("half to even, up") << Value(13.5) << qint64(14) << none;
    QTest::newRow("numeric text with blanks") << Value(QStringLiteral(" -7.5 ")) << qint64(-8) << none;
    QTest::newRow("largest 16-bit") << Value(32767) << qint64(32767) << none;
    // 32767.5 rounds to 32768, which is one past the upper bound, so the fault is OutOfRange and
    // the value is 0.
    QTest::newRow("beyond 16 bits") << Value(32767.5) << qint64(0) << static_cast<int>(WholeNumberFault::OutOfRange);
    QTest::newRow("null") << Value() << qint64(0) << static_cast<int>(WholeNumberFault::Null);
    // Text that does not parse and a date are both NotANumber. On every fault the value is 0.
    QTest::newRow("text") << Value(QStringLiteral("x1")) << qint64(0) << static_cast<int>(WholeNumberFault::NotANumber);
    QTest::newRow("date") << Value(QDate(2024, 1, 1)) << qint64(0) << static_cast<int>(WholeNumberFault::NotANumber);
}

void TestHostFoundation::wholeNumberAsTheEnginesConvert()
{
    QFETCH(Value, value);
    QFETCH(qint64, number);
    QFETCH(int, fault);
    // The bounds are the signed 16-bit range.
    const WholeNumber converted = ToWholeNumber(value, -32768, 32767);
    QCOMPARE(static_cast<int>(converted.fault), fault);
    QCOMPARE(converted.value, number);
}

// The one scanner of a plain decimal number: the export's test of a numeric
// text (the whole text) and the leading number of a switch (its beginning).
void TestHostFoundation::plainNumberEnd_data()
{
    // end is the index just past the number that PlainNumberEnd finds starting at from. leading is
    // LeadingNumber of the whole text, or 0 when no number starts it.
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("from");
    QTest::addColumn<qsizetype>("end");
    QTest::addColumn<double>("leading");
    // The sign, digits and point take indexes 0 to 4, so end is 5.
    QTest::newRow("number then text") << QStringLiteral("-12.5kg") << qsizetype(0) << qsizetype(5) << -12.5;
    QTest::newRow("point without leading digits") << QStringLiteral("+.5") << qsizetype(0) << qsizetype(3) << 0.5;
    QTest::newRow("point without trailing digits") << QStringLiteral("7.") << qsizetype(0) << qsizetype(2) << 7.0;
    // The second point ends the number: end is 3 and leading is 1.2.
    QTest::newRow("second point ends it") << QStringLiteral("1.2.3") << qsizetype(0) << qsizetype(3) << 1.2;
    // A sign or a point with no digit is not a number, so end stays at from and leading is 0.
    QTest::newRow("sign alone") << QStringLiteral("-") << qsizetype(0) << qsizetype(0) << 0.0;
    QTest::newRow("point alone") << QStringLiteral(".x") << qsizetype(0) << qsizetype(0) << 0.0;
    // Only ASCII digits count.
    QTest::newRow("full-width digits") << QStringLiteral("１２") << qsizetype(0) << qsizetype(0) << 0.0;
    // Starting past the blanks at index 2, the digit ends at 3. LeadingNumber still reads 3 from
    // the whole text, so it skips leading blanks.
    QTest::newRow("blanks before") << QStringLiteral(" \t3") << qsizetype(2) << qsizetype(3) << 3.0;
    QTest::newRow("empty") << QString() << qsizetype(0) << qsizetype(0) << 0.0;
}

void TestHostFoundation::plainNumberEnd()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, from);
    QFETCH(qsizetype, end);
    QFETCH(double, leading);
    QCOMPARE(host::PlainNumberEnd(text, from), end);
    QCOMPARE(host::LeadingNumber(text), leading);
}

void TestHostFoundation::setProgressHeldInRange_data()
{
    // BeginProgress sets the bar to 0..100. The row's bounds are then written onto the bar, and
    // SetProgress must hold the value inside the bounds it reads back.
    QTest::addColumn<float>("minimum");
    QTest::addColumn<float>("maximum");
    QTest::addColumn<int>("value");
    QTest::addColumn<float>("shown");
    // -5 is raised to 0, and 250 is held at 100.
    QTest::newRow("below") << 0.f << 100.f << -5 << 0.f;
    QTest::newRow("above") << 0.f << 100.f << 250 << 100.f;
    QTest::newRow("inside") << 0.f << 100.f << 37 << 37.f;
    QTest::newRow("at the bound") << 0.f << 100.f << 100 << 100.f;
    // Bounds read back from the bar round halves to the even neighbour.
    QTest::newRow("half minimum") << 2.5f << 100.f << 0 << 2.f;
    // Traced: a minimum of 2.5 reads back as 2, so 0 is raised to 2. A maximum of 3.5 reads back
    // as 4, so 9 is held at 4.
    QTest::newRow("half maximum") << 0.f << 3.5f << 9 << 4.f;
}

void TestHostFoundation::setProgressHeldInRange()
{
    QFETCH(float, minimum);
    QFETCH(float, maximum);
    QFETCH(int, value);
    QFETCH(float, shown);
    RecordingDisplay bar;
    // Only the display is given; the designated initializer leaves pump and stop empty.
    const RunContext context{.progress = &bar};
    context.BeginProgress(0, 100);
    QVERIFY(bar.shown);
    QCOMPARE(bar.minimum, 0.f);
    QCOMPARE(bar.maximum, 100.f);
    // The bounds change behind the context, so SetProgress cannot rely on the 0 and 100 it set.
    bar.minimum = minimum;
    bar.maximum = maximum;
    context.SetProgress(static_cast<qint16>(value));
    QCOMPARE(bar.value, shown);
}

void TestHostFoundation::runContextWithoutDisplayOrPump()
{
    // A run whose caller hands in nothing shows nothing, pumps nothing and is never stopped.
    const RunContext bare;
    bare.BeginProgress(0, 100);
    bare.SetProgress(50);
    bare.ReportRecords(QStringLiteral("职员"), 1, 2);
    bare.Pump();
    QVERIFY(!bare.StopRequested());

    int pumped = 0;
    std::stop_source stop;
    // Pump calls the given function once per call. StopRequested follows the token, which stays
    // false until request_stop.
    const RunContext context{.pump = [&pumped] { ++pumped; }, .stop = stop.get_token()};
    context.Pump();
    QCOMPARE(pumped, 1);
    QVERIFY(!context.StopRequested());
    stop.request_stop();
    QVERIFY(context.StopRequested());
}

// The export and the import read their kind switches by this one rule: the
// value equals True as the parameters write it.
void TestHostFoundation::progressClock_data()
{
    QTest::addColumn<qint64>("milliseconds");
    QTest::addColumn<QString>("shown");
    QTest::newRow("nothing yet") << qint64(0) << "00:00";
    // 59,999 ms is 59.999 s, which is cut down to 00:59.
    QTest::newRow("part of a second drops") << qint64(59'999) << "00:59";
    QTest::newRow("a minute") << qint64(60'000) << "01:00";
    QTest::newRow("just under an hour") << qint64(3'599'000) << "59:59";
    // 3,723,000 ms is 3723 s, or 1 h 2 min 3 s. From an hour on, hours come first and are not
    // padded, while minutes and seconds keep two digits each.
    QTest::newRow("hours in front") << qint64(3'723'000) << "1:02:03";
    QTest::newRow("a long run") << qint64(36'000'000) << "10:00:00";
}

void TestHostFoundation::progressClock()
{
    QFETCH(qint64, milliseconds);
    QFETCH(QString, shown);
    QCOMPARE(ProgressText::Clock(milliseconds), shown);
}

void TestHostFoundation::switchIsOnOnlyForTrue_data()
{
    QTest::addColumn<host::Value>("value");
    QTest::addColumn<bool>("on");
    // A switch is on for True, for -1 in any numeric type, and for the text True or -1 after
    // trimming, in any letter case. It is off for 1, 0, yes and Null.
    QTest::newRow("true") << host::Value(true) << true;
    QTest::newRow("false") << host::Value(false) << false;
    QTest::newRow("-1") << host::Value(-1) << true;
    QTest::newRow("1") << host::Value(1) << false;
    QTest::newRow("0") << host::Value(0) << false;
    QTest::newRow("-1.0") << host::Value(-1.0) << true;
    QTest::newRow("\"True\"") << host::Value(QStringLiteral("True")) << true;
    QTest::newRow("\" true \"") << host::Value(QStringLiteral(" true ")) << true;
    QTest::newRow("\"-1\"") << host::Value(QStringLiteral("-1")) << true;
    QTest::newRow("\"1\"") << host::Value(QStringLiteral("1")) << false;
    QTest::newRow("\"yes\"") << host::Value(QStringLiteral("yes")) << false;
    QTest::newRow("Null") << host::Value() << false;
}

void TestHostFoundation::switchIsOnOnlyForTrue()
{
    QFETCH(host::Value, value);
    QFETCH(bool, on);
    QCOMPARE(host::SwitchIsOn(value), on);
}

void TestHostFoundation::visibleTextShowsControlCharacters()
{
    // Control characters become their Unicode control-picture symbols, including U+2028, which
    // becomes U+2424. The Chinese letter passes through unchanged.
    QCOMPARE(host::VisibleText(QStringLiteral("a\r\nb\tc\u0000d\u007f职\u2028")),
             QStringLiteral("a\u240D\u240Ab\u2409c\u2400d\u2421职\u2424"));
    // Text with no control characters comes back as it is, quotes included.
    QCOMPARE(host::VisibleText(QStringLiteral("F_职称 'x'")), QStringLiteral("F_职称 'x'"));
}

// The one rule for user-defined column names of the export, the import and
// the account store, and how a name stands in a statement.
void TestHostFoundation::userColumnNames_data()
{
    // accepted is the result of IsUserColumnName. quoted is the result of QuoteIdentifier, which
    // leaves a plain ASCII name bare, wraps any other name in double quotes and doubles an inner
    // quote, whether or not the name is accepted.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("quoted");
    QTest::newRow("ASCII") << "F_Grade2" << true << "F_Grade2";
    QTest::newRow("lower-case prefix") << "f_grade" << true << "f_grade";
    // Letters and digits of other scripts are accepted, but the name must be quoted.
    QTest::newRow("letters of any script") << "F_职称" << true << "\"F_职称\"";
    QTest::newRow("beyond the basic plane")
        << QStringLiteral("F_\U00020BB7") << true << QStringLiteral("\"F_\U00020BB7\"");
    QTest::newRow("other digits") << "F_١٢" << true << "\"F_١٢\"";
    // With the prefix counted, 64 characters is the longest accepted name. At 65 the name is
    // refused, though it is still left bare.
    QTest::newRow("64 characters") << "F_" + QString(62, u'x') << true << "F_" + QString(62, u'x');
    QTest::newRow("65 characters") << "F_" + QString(63, u'x') << false << "F_" + QString(63, u'x');
    QTest::newRow("prefix alone") << "F_" << false << "F_";
    QTest::newRow("no prefix") << "Grade" << false << "Grade";
    QTest::newRow("blank") << "F_A B" << false << "\"F_A B\"";
    QTest::newRow("quote") << "F_A\"B" << false << "\"F_A\"\"B\"";
    // A symbol is neither a letter nor a digit, so the name is refused.
    QTest::newRow("symbol") << "F_☃" << false << "\"F_☃\"";
    QTest::newRow("line break") << "F_A\n" << false << "\"F_A\n\"";
}

void TestHostFoundation::userColumnNames()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    QFETCH(QString, quoted);
    QCOMPARE(host::IsUserColumnName(name), accepted);
    QCOMPARE(host::QuoteIdentifier(name), quoted);
}

void TestHostFoundation::memoryRecordSetPastTheEnd()
{
    MemoryRecordSet rs({QStringLiteral("FNumber"), QStringLiteral("FName")});
    rs.AddRow({QStringLiteral("01")}); // a short row is padded with Null
    QCOMPARE(rs.RecordCount(), 1);
    // Field names match in any letter case.
    QVERIFY(IsNull(rs.Field(QStringLiteral("fname"))));
    rs.MoveNext();
    QVERIFY(rs.IsEOF());
    // Reading a field at EOF throws error 3021.
    QCOMPARE(ErrorOf([&] { rs.Field(QStringLiteral("FNumber")); }).number(), 3021);
    // MoveLast goes back from EOF to the only row.
    rs.MoveLast();
    QCOMPARE(rs.Field(QStringLiteral("FNumber")).toString(), QStringLiteral("01"));
}

// The moc include supplies the Q_OBJECT code for the class, which is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestHostFoundation)
#include "test_host_foundation.moc"
