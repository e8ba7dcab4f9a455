/*
 * Checks that a newly created account file is alone in its folder, readable by its owner only and
 * seeded with schema version 1, WAL journaling and fixed counts of descriptors. It also checks
 * that a demo account has the requested shape and that creating or opening refuses bad input
 * without touching the disk. The last test reads the system profile through the registered
 * shared-properties object. Most checks open their own `Connection` on the file and compare single
 * values or joined rows from SQL.
 */
#include "SuiteFixtures.h"

#include "host/Error.h"
#include "host/LoginProperties.h"
#include "host/SuiteContracts.h"
#include "suite/AccountCreate.h"
#include "suite/AccountDatabase.h"
#include "suite/AccountIdentifiers.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using fixture::Connection;

namespace {

// Only the static `props` string is read, so the test can change the answer after the factory has
// made the object.
class FakeSharedProps : public host::SharedProps {
public:
    static inline QString props;
    // Only the exact, case-sensitive name "PropsString" gets an answer; every other property comes
    // back as an empty `Value`.
    host::Value getproperty(qint32 &, QString &name) override
    {
        return name == QLatin1String("PropsString") ? host::Value(props) : host::Value();
    }
};

bool ValidIdentityNumber(const QString &id)
{
    // The 18th character must equal the character of the check string at the weighted sum of the
    // first 17 digits, modulo 11.
    static const int weights[] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    // Any length other than 18 fails before the digits are read.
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
    // A new account with no demo size holds no items, yet its descriptor and salary-item tables
    // are already seeded.
    void createsSeededAccountReadableByOwnerOnly()
    {
        QTemporaryDir dir;
        const QString path = fixture::NewAccount(QDir(dir.path()), QStringLiteral("acct.db"));
        // Listing hidden files as well means no side file, journal or dot file may be left beside
        // the store once it is created.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("acct.db")});
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
        // Group and other read and write bits must all be clear; the owner bits are not checked.
        QCOMPARE(QFile::permissions(path) & others, QFile::Permissions());

        Connection c(path);
        QCOMPARE(c.Scalar(QStringLiteral("SELECT FValue FROM t_AccountInfo WHERE FName = 'SchemaVersion'")).toString(),
                 QStringLiteral("1"));
        QCOMPARE(c.Scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
        QCOMPARE(
            c.Scalar(QStringLiteral("SELECT FValue FROM t_SystemProfile WHERE FSection = 'GL' AND FKey = 'GaSystem'"))
                .toString(),
            QStringLiteral("0"));
        QCOMPARE(c.Scalar(QStringLiteral("SELECT count(*) FROM t_pa_itemPropDesc WHERE FItemClassID = 3")).toInt(), 44);
        QCOMPARE(c.Scalar(QStringLiteral("SELECT count(*) FROM t_paitem WHERE FFieldType = 2")).toInt(), 5);
        // Without a demo size the item table stays empty, although the descriptor table already
        // holds 44 rows of class 3.
        QCOMPARE(c.Scalar(QStringLiteral("SELECT count(*) FROM t_pa_item")).toInt(), 0);
        // A store made by the creator must pass its own open check.
        QVERIFY(suite::AccountDatabase::Open(path));
    }

    // Each row must make `CreateAccount` throw: an existing target, a folder that does not exist,
    // a negative employee count, or one user column more than `MaxDemoUserColumns`.
    void refusesToCreate_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("employees");
        QTest::addColumn<int>("udf");
        QTest::newRow("existing file") << "taken.db" << 5 << 1;
        QTest::newRow("missing folder") << "nowhere/acct.db" << 5 << 1;
        QTest::newRow("negative size") << "acct.db" << -1 << 1;
        QTest::newRow("too many user columns") << "acct.db" << 5 << suite::MaxDemoUserColumns + 1;
    }

    // Besides throwing, a refused creation must leave nothing new in the folder and leave the
    // existing `taken.db` byte for byte as written.
    void refusesToCreate()
    {
        QFETCH(QString, name);
        QFETCH(int, employees);
        QFETCH(int, udf);
        QTemporaryDir dir;
        // `taken.db` is written for every row, so only the "existing file" row aims at it; the
        // other rows show that a refusal does not disturb a neighbouring file.
        QFile taken(dir.filePath(QStringLiteral("taken.db")));
        QVERIFY(taken.open(QIODevice::WriteOnly));
        taken.write("keep me");
        taken.close();

        suite::DemoSize size;
        size.employees = employees;
        size.udf = udf;
        QVERIFY_THROWS_EXCEPTION(host::Error, suite::CreateAccount(dir.filePath(name), size));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("taken.db")});
        QVERIFY(taken.open(QIODevice::ReadOnly));
        QCOMPARE(taken.readAll(), QByteArray("keep me"));
    }

    // The query expects 9 rows of class 2, 37 of class 3 and 3 of class 81, and four `F_` user
    // columns for employees.
    void demoAccountHasRequestedShape()
    {
        QTemporaryDir dir;
        const QString path =
            fixture::NewAccount(QDir(dir.path()), QStringLiteral("demo.db"), suite::DemoSize{37, 9, 3, 4});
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
                "OR a.FDetail <> (SELECT count(*) = 0 FROM t_pa_item k WHERE k.FParentID = a.FItemID))")),
            QStringList());
        // Of the 9 class-2 rows, 7 sit at level 2; the tree query above already ties each level to
        // the number of dots in its code.
        QCOMPARE(
            c.Scalar(QStringLiteral("SELECT count(*) FROM t_pa_item WHERE FItemClassID = 2 AND FLevel = 2")).toInt(),
            7);

        // Every employee has personal details, a department without children, and a valid identity number.
        QCOMPARE(
            c.Scalar(QStringLiteral("SELECT count(*) FROM t_pa_Personal p JOIN t_pa_item d ON d.FItemID = p.FItemDepID "
                                    "AND d.FItemClassID = 2 AND d.FDetail = 1"))
                .toInt(),
            37);
        // Each stored identity number goes through the check-digit test, and the failing value is
        // printed.
        for (const QString &id : c.Rows(QStringLiteral("SELECT FID FROM t_pa_Personal")))
            QVERIFY2(ValidIdentityNumber(id), qPrintable(id));

        // User columns are found by their `F_` prefix, with the underscore escaped so that `LIKE`
        // does not treat it as a wildcard; they are listed in property order with their data
        // types.
        QCOMPARE(c.Rows(QStringLiteral("SELECT FSQLColumnName, FDataType FROM t_pa_itemPropDesc WHERE FItemClassID = 3 "
                                       "AND FSQLColumnName LIKE 'F\\_%' ESCAPE '\\' ORDER BY FPropID")),
                 (QStringList{QStringLiteral("F_Skill|200"), QStringLiteral("F_ContractEnd|135"),
                              QStringLiteral("F_Allowance|6"), QStringLiteral("F_Text4|200")}));
        // The generated data fills `F_Text4` for at least one employee and leaves `F_Skill` NULL
        // for at least one.
        QCOMPARE(c.Scalar(QStringLiteral("SELECT count(F_Text4) FROM t_pa_Personal")).toInt() > 0, true);
        QCOMPARE(c.Scalar(QStringLiteral("SELECT count(*) FROM t_pa_Personal WHERE F_Skill IS NULL")).toInt() > 0,
                 true);
        // At least three formulas must keep a CR LF line break inside their text.
        QVERIFY(
            c.Scalar(QStringLiteral("SELECT count(*) FROM t_paFormula WHERE FFormula LIKE '%' || char(13, 10) || '%'"))
                .toInt() >= 3);
        QCOMPARE(c.Scalar(QStringLiteral("SELECT count(*) FROM t_pa_TaxPamaRef")).toInt(), 10);
        QCOMPARE(c.Scalar(QStringLiteral("SELECT count(*) FROM t_paitem WHERE FFieldType = 1")).toInt(), 16);
    }

    // The rows probe the name rule: an `F_` prefix in either case, at least one character after
    // it, only ASCII letters, digits and underscores, and at most `MaxUserColumnLength`
    // characters. For example, the prefix plus `MaxUserColumnLength - 2` letters is exactly the
    // limit and passes, while one letter more fails.
    void userColumnNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("plain") << "F_Grade" << true;
        QTest::newRow("lower-case prefix") << "f_grade_2" << true;
        QTest::newRow("digit after prefix") << "F_1" << true;
        QTest::newRow("longest") << QStringLiteral("F_") + QString(suite::MaxUserColumnLength - 2, u'A') << true;
        QTest::newRow("too long") << QStringLiteral("F_") + QString(suite::MaxUserColumnLength - 1, u'A') << false;
        QTest::newRow("prefix alone") << "F_" << false;
        QTest::newRow("no prefix") << "FGrade" << false;
        QTest::newRow("other prefix") << "FX_Grade" << false;
        QTest::newRow("leading blank") << " F_Grade" << false;
        QTest::newRow("inner blank") << "F_Grade X" << false;
        QTest::newRow("statement") << "F_X; DROP TABLE t_pa_item" << false;
        QTest::newRow("comment") << "F_X--" << false;
        QTest::newRow("quote") << "F_\"X\"" << false;
        QTest::newRow("non-ASCII letter") << "F_Größe" << false;
        QTest::newRow("empty") << "" << false;
    }

    // `IsUserColumnName` and `RequireUserColumnName` must agree on every row: an accepted name
    // comes back unchanged, and a refused name throws `host::Error`.
    void userColumnNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        QCOMPARE(suite::IsUserColumnName(name), accepted);
        if (accepted)
            QCOMPARE(suite::RequireUserColumnName(name), name);
        else
            QVERIFY_THROWS_EXCEPTION(host::Error, suite::RequireUserColumnName(name));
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

    // Each kind prepares a path that `Open` must refuse with a non-empty description: no file, a
    // text file, a SQLite file without the account tables, an account whose schema version is
    // newer (99), or a server URL instead of a file path.
    void refusesToOpen()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        QString path = dir.filePath(QStringLiteral("acct.db"));
        if (kind == QLatin1String("text")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("Language=CHS;\nnot a database at all\n");
        } else if (kind == QLatin1String("foreign")) {
            Connection(path).Exec(QStringLiteral("CREATE TABLE t (a int)"));
        } else if (kind == QLatin1String("newer")) {
            suite::CreateAccount(path);
            Connection(path).Exec(
                QStringLiteral("UPDATE t_AccountInfo SET FValue = '99' WHERE FName = 'SchemaVersion'"));
        } else if (kind == QLatin1String("server")) {
            path = QStringLiteral("postgresql://db.example/payroll");
        }
        try {
            suite::AccountDatabase::Open(path);
            QFAIL("the store opened");
        } catch (const host::Error &e) {
            QVERIFY(!e.description().isEmpty());
        }
        // A refused open of a missing path must not create the file as a side effect.
        if (kind == QLatin1String("missing"))
            QVERIFY(!QFile::exists(path));
    }

    // `IsGaSystem` and the `SystemProfile` object locate the account through the "PropsString"
    // property and read `t_SystemProfile` from it.
    void systemProfileReadsTheAccount()
    {
        QTemporaryDir dir;
        const QString path = fixture::NewAccount(QDir(dir.path()), QStringLiteral("acct.db"));
        // The registration lasts until the end of the test, so any shared-properties object made
        // meanwhile is a `FakeSharedProps`.
        host::ScopedRegistration props(host::ProgIdSharedProps, [] { return std::make_unique<FakeSharedProps>(); });
        FakeSharedProps::props = fixture::Props(path);
        QVERIFY(!host::IsGaSystem());
        Connection(path).Exec(
            QStringLiteral("UPDATE t_SystemProfile SET FValue = '1' WHERE FSection = 'GL' AND FKey = 'GaSystem'"));
        // Changing the row through a second connection flips the answer, so the value is read
        // again on this call.
        QVERIFY(host::IsGaSystem());

        const auto profile = host::CreateObject<host::SystemProfile>(host::ProgIdSystemProfile);
        // A key the profile lacks gives back the default that the caller passed.
        QCOMPARE(profile->GetSystemProfile(QStringLiteral("GL"), QStringLiteral("NoSuchKey"), QStringLiteral("7"))
                     .toString(),
                 QStringLiteral("7"));
        // With a property string that names no account file, the caller's default "0" is returned,
        // even though the stored value is now "1".
        FakeSharedProps::props = QStringLiteral("Language=CHS;UserName=admin;");
        QCOMPARE(
            profile->GetSystemProfile(QStringLiteral("GL"), QStringLiteral("GaSystem"), QStringLiteral("0")).toString(),
            QStringLiteral("0"));
        // A property string that points at a file that does not exist makes `IsGaSystem` throw
        // rather than fall back to a default.
        FakeSharedProps::props = fixture::Props(dir.filePath(QStringLiteral("gone.db")));
        QVERIFY_THROWS_EXCEPTION(host::Error, host::IsGaSystem());
    }
};

// Runs every private slot of `AccountStoreTest` with the given arguments and returns QTest's
// result, which is non-zero when any test failed.
int RunAccountStoreTests(int argc, char **argv)
{
    AccountStoreTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_account_store.moc"
