#include "SuiteFixtures.h"

#include "host/Error.h"
#include "host/LoginProperties.h"
#include "host/SuiteContracts.h"
#include "account/AccountCreate.h"
#include "account/AccountDatabase.h"
#include "account/AccountIdentifiers.h"
#include "account/AccountLocation.h"
#include "account/AccountTransactions.h"
#include "host/DatabaseError.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using fixture::Connection;

namespace {

class FakeSharedProps : public host::SharedProps {
public:
    static inline QString props;
    host::Value getproperty(qint32 &, QString &name) override
    {
        return name == QLatin1String("PropsString") ? host::Value(props) : host::Value();
    }
};

bool ValidIdentityNumber(const QString &id)
{
    static const int weights[] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    if (id.size() != 18)
        return false;
    int sum = 0;
    for (int i = 0; i < 17; ++i)
        sum += id[i].digitValue() * weights[i];
    return id[17] == QStringLiteral("10X98765432")[sum % 11];
}

} // namespace

class AccountStoreTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void createsSeededAccountReadableByOwnerOnly()
    {
        QTemporaryDir dir;
        const QString path = fixture::NewAccount(QDir(dir.path()), QStringLiteral("acct.db"));
        Connection c(path);
        if (!fixture::OnServer()) {
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("acct.db")});
            const QFile::Permissions others =
                QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
            QCOMPARE(QFile::permissions(path) & others, QFile::Permissions());
            QCOMPARE(c.Scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
        }
        QCOMPARE(c.Scalar(QStringLiteral("SELECT FValue FROM t_AccountInfo WHERE FName = 'SchemaVersion'")).toString(),
                 QStringLiteral("2"));
        QCOMPARE(
            c.Scalar(QStringLiteral("SELECT FValue FROM t_SystemProfile WHERE FSection = 'GL' AND FKey = 'GaSystem'"))
                .toString(),
            QStringLiteral("0"));
        QCOMPARE(c.Scalar(QStringLiteral("SELECT count(*) FROM t_pa_itemPropDesc WHERE FItemClassID = 3")).toInt(), 44);
        QCOMPARE(c.Scalar(QStringLiteral("SELECT count(*) FROM t_paitem WHERE FFieldType = 2")).toInt(), 5);
        QCOMPARE(c.Scalar(QStringLiteral("SELECT count(*) FROM t_pa_item")).toInt(), 0);
        QVERIFY(account::AccountDatabase::Open(path));
    }

    void refusesToCreate_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("employees");
        QTest::addColumn<int>("udf");
        QTest::newRow("existing file") << "taken.db" << 5 << 1;
        QTest::newRow("missing folder") << "nowhere/acct.db" << 5 << 1;
        QTest::newRow("negative size") << "acct.db" << -1 << 1;
        QTest::newRow("too many user columns") << "acct.db" << 5 << account::MaxDemoUserColumns + 1;
    }

    void refusesToCreate()
    {
        QFETCH(QString, name);
        QFETCH(int, employees);
        QFETCH(int, udf);
        if (fixture::OnServer() && employees >= 0 && udf <= account::MaxDemoUserColumns)
            QSKIP("a file of the embedded store");
        QTemporaryDir dir;
        QFile taken(dir.filePath(QStringLiteral("taken.db")));
        QVERIFY(taken.open(QIODevice::WriteOnly));
        taken.write("keep me");
        taken.close();

        account::DemoSize size;
        size.employees = employees;
        size.udf = udf;
        QVERIFY_THROWS_EXCEPTION(host::Error, account::CreateAccount(dir.filePath(name), size));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("taken.db")});
        QVERIFY(taken.open(QIODevice::ReadOnly));
        QCOMPARE(taken.readAll(), QByteArray("keep me"));
    }

    void demoAccountHasRequestedShape()
    {
        QTemporaryDir dir;
        const QString path =
            fixture::NewAccount(QDir(dir.path()), QStringLiteral("demo.db"), account::DemoSize{37, 9, 3, 4});
        Connection c(path);
        QCOMPARE(
            c.Rows(QStringLiteral("SELECT FItemClassID, count(*) FROM t_pa_item GROUP BY FItemClassID ORDER BY 1")),
            (QStringList{QStringLiteral("2|9"), QStringLiteral("3|37"), QStringLiteral("81|3")}));

        // A tree coded by number: the parent's number is the code up to the last dot.
        QCOMPARE(
            c.Rows(QStringLiteral(
                "SELECT a.FNumber FROM t_pa_item a LEFT JOIN t_pa_item p ON p.FItemID = a.FParentID "
                "WHERE a.FItemClassID = 2 AND (a.FLevel <> length(a.FNumber) - length(replace(a.FNumber, '.', '')) + 1 "
                "OR (a.FParentID <> 0 AND a.FNumber NOT LIKE p.FNumber || '.__') "
                "OR a.FDetail <> (SELECT CASE WHEN count(*) = 0 THEN 1 ELSE 0 END FROM t_pa_item k WHERE k.FParentID = "
                "a.FItemID))")),
            QStringList());
        QCOMPARE(
            c.Scalar(QStringLiteral("SELECT count(*) FROM t_pa_item WHERE FItemClassID = 2 AND FLevel = 2")).toInt(),
            7);

        // Every employee has personal details, a department without children, and a valid identity number.
        QCOMPARE(
            c.Scalar(QStringLiteral("SELECT count(*) FROM t_pa_Personal p JOIN t_pa_item d ON d.FItemID = p.FItemDepID "
                                    "AND d.FItemClassID = 2 AND d.FDetail = 1"))
                .toInt(),
            37);
        for (const QString &id : c.Rows(QStringLiteral("SELECT FID FROM t_pa_Personal")))
            QVERIFY2(ValidIdentityNumber(id), qPrintable(id));

        QCOMPARE(c.Rows(QStringLiteral("SELECT FSQLColumnName, FDataType FROM t_pa_itemPropDesc WHERE FItemClassID = 3 "
                                       "AND FSQLColumnName LIKE 'F\\_%' ESCAPE '\\' ORDER BY FPropID")),
                 (QStringList{QStringLiteral("F_Skill|200"), QStringLiteral("F_ContractEnd|135"),
                              QStringLiteral("F_Allowance|6"), QStringLiteral("F_Text4|200")}));
        QCOMPARE(c.Scalar(QStringLiteral("SELECT count(F_Text4) FROM t_pa_Personal")).toInt() > 0, true);
        QCOMPARE(c.Scalar(QStringLiteral("SELECT count(*) FROM t_pa_Personal WHERE F_Skill IS NULL")).toInt() > 0,
                 true);
        QVERIFY(c.Scalar(QStringLiteral("SELECT count(*) FROM t_paFormula WHERE FFormula LIKE '%' || ? || '%'"),
                         {QStringLiteral("\r\n")})
                    .toInt() >= 3);
        QCOMPARE(c.Scalar(QStringLiteral("SELECT count(*) FROM t_pa_TaxPamaRef")).toInt(), 10);
        QCOMPARE(c.Scalar(QStringLiteral("SELECT count(*) FROM t_paitem WHERE FFieldType = 1")).toInt(), 16);
    }

    void userColumnNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("plain") << "F_Grade" << true;
        QTest::newRow("lower-case prefix") << "f_grade_2" << true;
        QTest::newRow("digit after prefix") << "F_1" << true;
        QTest::newRow("longest") << QStringLiteral("F_") + QString(host::MaxUserColumnLength - 2, u'A') << true;
        QTest::newRow("too long") << QStringLiteral("F_") + QString(host::MaxUserColumnLength - 1, u'A') << false;
        QTest::newRow("prefix alone") << "F_" << false;
        QTest::newRow("no prefix") << "FGrade" << false;
        QTest::newRow("other prefix") << "FX_Grade" << false;
        QTest::newRow("leading blank") << " F_Grade" << false;
        QTest::newRow("inner blank") << "F_Grade X" << false;
        QTest::newRow("statement") << "F_X; DROP TABLE t_pa_item" << false;
        QTest::newRow("comment") << "F_X--" << false;
        QTest::newRow("quote") << "F_\"X\"" << false;
        QTest::newRow("letters of any script") << "F_Größe_职称" << true;
        QTest::newRow("line break") << "F_X\r\n" << false;
        QTest::newRow("empty") << "" << false;
    }

    void userColumnNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        QCOMPARE(host::IsUserColumnName(name), accepted);
        if (accepted)
            QCOMPARE(account::RequireUserColumnName(name), name);
        else
            QVERIFY_THROWS_EXCEPTION(host::Error, account::RequireUserColumnName(name));
    }

    void refusesToOpen_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing file") << "missing";
        QTest::newRow("text file") << "text";
        QTest::newRow("foreign database") << "foreign";
        QTest::newRow("newer schema") << "newer";
        QTest::newRow("server location") << "server";
    }

    void refusesToOpen()
    {
        QFETCH(QString, kind);
        if (fixture::OnServer() && (kind == QLatin1String("missing") || kind == QLatin1String("text")))
            QSKIP("a file of the embedded store");
        QTemporaryDir dir;
        QString path = fixture::NewLocation(QDir(dir.path()), QStringLiteral("acct.db"));
        if (kind == QLatin1String("text")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("Language=CHS;\nnot a database at all\n");
        } else if (kind == QLatin1String("foreign")) {
            Connection(path).Exec(QStringLiteral("CREATE TABLE t (a int)"));
        } else if (kind == QLatin1String("newer")) {
            account::CreateAccount(path);
            Connection(path).Exec(
                QStringLiteral("UPDATE t_AccountInfo SET FValue = '99' WHERE FName = 'SchemaVersion'"));
        } else if (kind == QLatin1String("server")) {
            path = QStringLiteral("postgresql://db.example/payroll");
        }
        try {
            account::AccountDatabase::Open(path);
            QFAIL("the store opened");
        } catch (const host::Error &e) {
            QVERIFY(!e.description().isEmpty());
        }
        if (kind == QLatin1String("missing"))
            QVERIFY(!QFile::exists(path));
    }

    void serverLocations_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("shown"); // empty: refused
        QTest::newRow("full") << "postgresql://pay@db.example:6543/payroll"
                              << "postgresql://pay@db.example:6543/payroll";
        QTest::newRow("password, default port") << "postgres://pay:s3cret@db.example/payroll"
                                                << "postgresql://pay@db.example:5432/payroll";
        QTest::newRow("encoded user") << "postgresql://p%40y:s3cret@127.0.0.1:5432/acct_1"
                                      << "postgresql://p@y@127.0.0.1:5432/acct_1";
        QTest::newRow("no user") << "postgresql://db.example/payroll"
                                 << "";
        QTest::newRow("no host") << "postgresql://pay:s3cret@/payroll"
                                 << "";
        QTest::newRow("no database") << "postgresql://pay:s3cret@db.example:5432/"
                                     << "";
        QTest::newRow("port not a number") << "postgresql://pay:s3cret@db.example:x/payroll"
                                           << "";
        QTest::newRow("port 0") << "postgresql://pay:s3cret@db.example:0/payroll"
                                << "";
        QTest::newRow("port too large") << "postgresql://pay:s3cret@db.example:70000/payroll"
                                        << "";
        QTest::newRow("empty port") << "postgresql://pay:s3cret@db.example:/payroll"
                                    << "";
        QTest::newRow("options") << "postgresql://pay:s3cret@db.example/payroll?sslmode=disable"
                                 << "";
        QTest::newRow("deeper path") << "postgresql://pay:s3cret@db.example/payroll/x"
                                     << "";
        QTest::newRow("quote in database") << "postgresql://pay:s3cret@db.example/pay'roll"
                                           << "";
    }

    void serverLocations()
    {
        QFETCH(QString, location);
        QFETCH(QString, shown);
        if (shown.isEmpty()) {
            try {
                account::ParseServerLocation(location);
                QFAIL("the location was accepted");
            } catch (const host::Error &e) {
                QVERIFY2(!e.description().contains(QLatin1String("s3cret")), qPrintable(e.description()));
            }
            return;
        }
        const std::optional<account::ServerLocation> server = account::ParseServerLocation(location);
        QVERIFY(server);
        QCOMPARE(server->Display(), shown);
        QCOMPARE(server->password, location.contains(QLatin1String("s3cret")) ? QStringLiteral("s3cret") : QString());
        QVERIFY(!account::ParseServerLocation(QStringLiteral("/tmp/postgresql/acct.db")));
    }

    void serverFailureKeepsThePasswordOut()
    {
        try {
            account::AccountDatabase::Open(QStringLiteral("postgresql://pay:s3cret@127.0.0.1:1/payroll"));
            QFAIL("the store opened");
        } catch (const host::Error &e) {
            QVERIFY2(e.description().contains(QLatin1String("postgresql://pay@127.0.0.1:1/payroll")),
                     qPrintable(e.description()));
            QVERIFY(!e.description().contains(QLatin1String("s3cret")));
        }
    }

    // A server database is created in one transaction, and never over an account.
    void createsOnServerOnlyIntoEmptyDatabase()
    {
        if (!fixture::OnServer())
            QSKIP("needs PAVIEW_TEST_PG_URI");
        QTemporaryDir dir;
        const QString account = fixture::NewAccount(QDir(dir.path()), QStringLiteral("taken"));
        QVERIFY_THROWS_EXCEPTION(host::Error, account::CreateAccount(account));
        QCOMPARE(Connection(account).Scalar(QStringLiteral("SELECT count(*) FROM t_pa_itemPropDesc")).toInt() > 0,
                 true);

        const QString foreign = fixture::NewLocation(QDir(dir.path()), QStringLiteral("foreign"));
        Connection(foreign).Exec(QStringLiteral("CREATE TABLE t_paFormula (a int)"));
        QVERIFY_THROWS_EXCEPTION(host::Error, account::CreateAccount(foreign, account::DemoSize{5, 2, 1, 1}));
        QCOMPARE(Connection(foreign)
                     .Scalar(QStringLiteral("SELECT count(*) FROM information_schema.tables WHERE table_schema = "
                                            "'public'"))
                     .toInt(),
                 1);
    }

    void systemProfileReadsTheAccount()
    {
        QTemporaryDir dir;
        const QString path = fixture::NewAccount(QDir(dir.path()), QStringLiteral("acct.db"));
        host::ScopedRegistration props(host::ProgIdSharedProps, [] { return std::make_unique<FakeSharedProps>(); });
        FakeSharedProps::props = fixture::Props(path);
        QVERIFY(!host::IsGaSystem());
        Connection(path).Exec(
            QStringLiteral("UPDATE t_SystemProfile SET FValue = '1' WHERE FSection = 'GL' AND FKey = 'GaSystem'"));
        QVERIFY(host::IsGaSystem());

        const auto profile = host::CreateObject<host::SystemProfile>(host::ProgIdSystemProfile);
        QCOMPARE(profile->GetSystemProfile(QStringLiteral("GL"), QStringLiteral("NoSuchKey"), QStringLiteral("7"))
                     .toString(),
                 QStringLiteral("7"));
        FakeSharedProps::props = QStringLiteral("Language=CHS;UserName=admin;");
        QCOMPARE(
            profile->GetSystemProfile(QStringLiteral("GL"), QStringLiteral("GaSystem"), QStringLiteral("0")).toString(),
            QStringLiteral("0"));
        FakeSharedProps::props = fixture::Props(dir.filePath(QStringLiteral("gone.db")));
        QVERIFY_THROWS_EXCEPTION(host::Error, host::IsGaSystem());
    }

    // Texts are stored and read back as they are, a leading byte order mark
    // included (Qt's SQL drivers would drop it).
    void textsAreStoredAsTheyAre()
    {
        QTemporaryDir dir;
        const QString path = fixture::NewAccount(QDir(dir.path()), QStringLiteral("acct.db"));
        const QStringList texts = {QString(QChar(0xFEFF)) + u'x', QStringLiteral("x") + QChar(0xFEFF),
                                   QStringLiteral("张三")};
        const std::shared_ptr<account::AccountDatabase> account = account::AccountDatabase::Open(path);
        account->Execute(QStringLiteral("CREATE TABLE t_texts (FPlace INTEGER, FValue TEXT)"));
        for (int i = 0; i < texts.size(); ++i)
            account->Run(QStringLiteral("INSERT INTO t_texts VALUES (?, ?)"), {i, texts.at(i)}).Finish();
        account::AccountStatement &read =
            account->Run(QStringLiteral("SELECT FValue FROM t_texts ORDER BY FPlace"), {});
        QStringList stored;
        while (read.Next())
            stored << read.Value(0).toString();
        read.Finish();
        QCOMPARE(stored, texts);
    }

    // A set on a server turns the caller's pump while the server works for
    // long on one of its statements, as a set of a file does.
    void aServerSetTurnsThePumpWhileTheServerWorks()
    {
        if (!fixture::OnServer())
            QSKIP("a file's sets are tested with the embedded engine");
        QTemporaryDir dir;
        const QString path = fixture::NewAccount(QDir(dir.path()), QStringLiteral("acct.db"));
        const std::shared_ptr<account::AccountDatabase> account = account::AccountDatabase::Open(path);
        const host::RecordSetPtr slow =
            account->Query(QStringLiteral("SELECT 7 AS FValue FROM pg_sleep(0.4)"), QString(), {});
        int turns = 0;
        slow->PumpWhileBusy([&turns] { ++turns; });
        QCOMPARE(slow->RecordCount(), 1); // counted by a second statement, as slow
        QVERIFY2(turns >= 4, qPrintable(QString::number(turns)));
        QCOMPARE(slow->FieldValue(0).toInt(), 7);
    }

    // Statements are found again by where their text lies; texts made anew
    // for each call, freed and made again in the same memory, must still
    // each find their own statement.
    void eachTextFindsItsOwnStatement()
    {
        QTemporaryDir dir;
        const QString path = fixture::NewAccount(QDir(dir.path()), QStringLiteral("acct.db"));
        const std::shared_ptr<account::AccountDatabase> account = account::AccountDatabase::Open(path);
        const QString kept = QStringLiteral("SELECT 0 + ?");
        for (int round = 0; round < 50; ++round) {
            for (int n = 1; n <= 3; ++n) {
                const QString made = QStringLiteral("SELECT %1 + ?").arg(n);
                QCOMPARE(account->Scalar(made, {round}).toInt(), n + round);
            }
            QCOMPARE(account->Scalar(kept, {round}).toInt(), round);
            if (round % 10 == 9)
                account->ForgetStatements(); // as after a schema change: prepared again
        }
    }

    // The account's statements bind on the store's own terms; what they store
    // must be what Qt's driver stores for the same value.
    void boundValuesAreStoredAsTheDriverStoresThem_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::newRow("null") << QVariant();
        QTest::newRow("null text") << QVariant(QString());
        QTest::newRow("empty text") << QVariant(QStringLiteral(""));
        QTest::newRow("text") << QVariant(QStringLiteral("张三 é\u0001x"));
        QTest::newRow("text with a NUL") << QVariant(QStringLiteral("a") + QChar(0) + QStringLiteral("b"));
        QTest::newRow("U+FFFF") << QVariant(QStringLiteral("x") + QChar(0xFFFF));
        QTest::newRow("whole number") << QVariant(42);
        QTest::newRow("64-bit number") << QVariant(qlonglong(9007199254740993LL));
        QTest::newRow("Boolean") << QVariant(true);
        QTest::newRow("real") << QVariant(1.5);
        QTest::newRow("date") << QVariant(QDate(2024, 2, 29));
        QTest::newRow("date and time") << QVariant(QDateTime(QDate(2024, 2, 29), QTime(8, 30, 1, 5)));
        QTest::newRow("bytes") << QVariant(QByteArray("\x00\xff", 2));
    }

    void boundValuesAreStoredAsTheDriverStoresThem()
    {
        QFETCH(QVariant, value);
        if (fixture::OnServer())
            QSKIP("a server's values are compared in serverValuesComeBackAsStored");
        QTemporaryDir dir;
        const QString path = fixture::NewAccount(QDir(dir.path()), QStringLiteral("acct.db"));
        {
            const std::shared_ptr<account::AccountDatabase> account = account::AccountDatabase::Open(path);
            account->Execute(QStringLiteral("CREATE TABLE t_bound (FWay TEXT, FValue TEXT, FAny)"));
            account->Run(QStringLiteral("INSERT INTO t_bound VALUES ('statement', ?, ?)"), {value, value}).Finish();
            Connection byDriver(path);
            QSqlQuery driver(byDriver.db());
            QVERIFY(driver.prepare(QStringLiteral("INSERT INTO t_bound VALUES ('driver', ?, ?)")));
            driver.addBindValue(value);
            driver.addBindValue(value);
            QVERIFY(driver.exec());
            // Read back through the statement too: as the driver reads it.
            account::AccountStatement &read =
                account->Run(QStringLiteral("SELECT FValue, FAny FROM t_bound ORDER BY FWay DESC"), {});
            QSqlQuery driverRead(QStringLiteral("SELECT FValue, FAny FROM t_bound ORDER BY FWay DESC"), byDriver.db());
            int rowsRead = 0;
            while (read.Next()) {
                ++rowsRead;
                QVERIFY(driverRead.next());
                for (int column = 0; column < 2; ++column) {
                    QCOMPARE(read.Value(column).metaType(), driverRead.value(column).metaType());
                    QCOMPARE(read.Value(column).isNull(), driverRead.value(column).isNull());
                    QCOMPARE(read.Value(column), driverRead.value(column));
                }
            }
            read.Finish();
            QCOMPARE(rowsRead, 2);
        }
        Connection c(path);
        const QStringList rows =
            c.Rows(QStringLiteral("SELECT typeof(FValue), quote(FValue), typeof(FAny), quote(FAny) "
                                  "FROM t_bound ORDER BY FWay"));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(1), rows.at(0));
    }

    // On a server the account's statements send values as the server's
    // texts and read its answers themselves: a value stored through them
    // reads back, through them and through Qt's driver, as what it became.
    void serverValuesComeBackAsStored_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("stored");
        const QString text = QStringLiteral("张三 é\u0001x\t\"'\\");
        QTest::newRow("text") << "text" << QVariant(text) << QVariant(text);
        QTest::newRow("empty text") << "text" << QVariant(QStringLiteral("")) << QVariant(QStringLiteral(""));
        QTest::newRow("null text") << "text" << QVariant(QString()) << QVariant(QMetaType::fromType<QString>());
        QTest::newRow("U+FFFF") << "text" << QVariant(QStringLiteral("x") + QChar(0xFFFF))
                                << QVariant(QStringLiteral("x") + QChar(0xFFFF));
        QTest::newRow("64-bit number") << "bigint" << QVariant(qlonglong(9007199254740993LL))
                                       << QVariant(qlonglong(9007199254740993LL));
        QTest::newRow("Boolean") << "bigint" << QVariant(true) << QVariant(qlonglong(1));
        QTest::newRow("real") << "double precision" << QVariant(0.1) << QVariant(0.1);
        QTest::newRow("large real") << "double precision" << QVariant(1.7976931348623157e308)
                                    << QVariant(1.7976931348623157e308);
        QTest::newRow("amount") << "numeric(19,4)" << QVariant(1234.5678) << QVariant(1234.5678);
        QTest::newRow("date") << "date" << QVariant(QDate(2024, 2, 29)) << QVariant(QDate(2024, 2, 29));
        QTest::newRow("date as text") << "date" << QVariant(QStringLiteral("1999-12-31"))
                                      << QVariant(QDate(1999, 12, 31));
        QTest::newRow("null date") << "date" << QVariant() << QVariant(QMetaType::fromType<QDate>());
    }

    void serverValuesComeBackAsStored()
    {
        QFETCH(QString, type);
        QFETCH(QVariant, value);
        QFETCH(QVariant, stored);
        if (!fixture::OnServer())
            QSKIP("a file's values are compared in boundValuesAreStoredAsTheDriverStoresThem");
        QTemporaryDir dir;
        const QString path = fixture::NewAccount(QDir(dir.path()), QStringLiteral("acct.db"));
        const std::shared_ptr<account::AccountDatabase> account = account::AccountDatabase::Open(path);
        account->Execute(QStringLiteral("CREATE TABLE t_bound (FValue %1)").arg(type));
        account->Run(QStringLiteral("INSERT INTO t_bound VALUES (?)"), {value}).Finish();
        const host::Value read = account->Scalar(QStringLiteral("SELECT FValue FROM t_bound"));
        QCOMPARE(read.metaType(), stored.metaType());
        QCOMPARE(read.isNull(), stored.isNull());
        QCOMPARE(read, stored);
        QCOMPARE(read, Connection(path).Scalar(QStringLiteral("SELECT FValue FROM t_bound")));
    }

    // A batch keeps what it committed and nothing else: a record rolled back
    // at its savepoint's level takes what was stored above it, not what was
    // stored around it, and what was not committed is gone once the batch is.
    void aBatchKeepsWhatItCommittedAndNothingElse()
    {
        QTemporaryDir dir;
        const QString path = fixture::NewAccount(QDir(dir.path()), QStringLiteral("acct.db"));
        {
            const std::shared_ptr<account::AccountDatabase> account = account::AccountDatabase::Open(path);
            account->Execute(QStringLiteral("CREATE TABLE t_kept (FValue INTEGER)"));
            const auto store = [&](int value) {
                account->Run(QStringLiteral("INSERT INTO t_kept VALUES (?)"), {value}).Finish();
            };
            account::AccountBatch batch(*account);
            {
                account::RecordSavepoint outer(batch);
                store(1);
                {
                    account::RecordSavepoint inner(batch);
                    store(2);
                }
                store(3);
                outer.Keep();
            }
            {
                account::RecordSavepoint dropped(batch);
                store(4);
            }
            batch.Commit();
            account::RecordSavepoint uncommitted(batch);
            store(5);
            uncommitted.Keep();
        }
        QCOMPARE(Connection(path).Rows(QStringLiteral("SELECT FValue FROM t_kept ORDER BY FValue")),
                 (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
    }

    // A commit the database refuses is an error of the run, worded for the
    // account, and leaves nothing of what it held; the account goes on.
    void aRefusedCommitIsAnErrorAndKeepsNothing()
    {
        QTemporaryDir dir;
        const QString path = fixture::NewAccount(QDir(dir.path()), QStringLiteral("acct.db"));
        const std::shared_ptr<account::AccountDatabase> account = account::AccountDatabase::Open(path);
        if (!fixture::OnServer())
            account->Execute(QStringLiteral("PRAGMA foreign_keys=ON"));
        account->Execute(QStringLiteral("CREATE TABLE t_parent (FID INTEGER PRIMARY KEY)"));
        account->Execute(QStringLiteral("CREATE TABLE t_child (FParent INTEGER REFERENCES t_parent (FID) "
                                        "DEFERRABLE INITIALLY DEFERRED)"));
        const auto child = [&](int parent) {
            account->Run(QStringLiteral("INSERT INTO t_child VALUES (?)"), {parent}).Finish();
        };
        account::AccountBatch batch(*account);
        {
            account::RecordSavepoint record(batch);
            child(7); // no parent 7: refused only when the transaction commits
            record.Keep();
        }
        try {
            batch.Commit();
            QFAIL("the commit went through");
        } catch (const host::DatabaseError &error) {
            QCOMPARE(error.code(), host::DbCode::Constraint);
            QVERIFY2(error.description().contains(account->displayName()), qPrintable(error.description()));
        }
        account->Execute(QStringLiteral("INSERT INTO t_parent VALUES (8)"));
        {
            account::RecordSavepoint record(batch);
            child(8);
            record.Keep();
        }
        batch.Commit();
        QCOMPARE(Connection(path).Rows(QStringLiteral("SELECT FParent FROM t_child")),
                 QStringList{QStringLiteral("8")});

        if (fixture::OnServer()) {
            // A statement that failed outside any savepoint ends a server's
            // transaction: its COMMIT then stores nothing, and says so.
            account::AccountTransaction transaction(*account);
            child(8);
            QVERIFY_THROWS_EXCEPTION(host::DatabaseError,
                                     account->Execute(QStringLiteral("INSERT INTO t_parent VALUES (8)")));
            QVERIFY_THROWS_EXCEPTION(host::DatabaseError, transaction.Commit());
            QCOMPARE(Connection(path).Scalar(QStringLiteral("SELECT count(*) FROM t_child")).toInt(), 1);
        }
    }
};

int RunAccountStoreTests(int argc, char **argv)
{
    AccountStoreTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_account_store.moc"
