// The SQLite layer: statements bind texts as the engine's own conversion would
// store them, columns come back as the values Qt's SQLite driver makes of
// them (the reference the account store and the exchange files were written
// with), record sets stream, count and move as the engines expect, and the
// errors carry the statement.
#include "host/Error.h"
#include "sqlite/Database.h"
#include "sqlite/RecordSet.h"
#include "sqlite/Statement.h"
#include "sqlite/Text.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <sqlite3.h>

namespace {
// Runs the action and returns the description of a host::Error it throws, or a null QString when
// nothing is thrown, so contains() checks on the result fail if no error came.
QString ErrorText(const std::function<void()> &action)
{
    try {
        action();
    } catch (const host::Error &error) {
        return error.description();
    }
    return QString();
}
} // namespace

class TestSqlite : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<sqlite::Database> m_db; // five items, one without a name

    // The order clause is passed apart from the select, with a leading space, because it is
    // appended to it; bindings fill the select's ? placeholders in order.
    sqlite::RecordSet Set(const QString &select, const QString &order = QString(), QList<host::Value> bindings = {})
    {
        return sqlite::RecordSet(m_db->handle(), {select, order, std::move(bindings)});
    }

private Q_SLOTS:
    // One in-memory database for the record-set tests, made once for the whole case: items 1 to 5
    // numbered '01' to '05', item 2 with a NULL FName.
    void initTestCase()
    {
        m_db =
            std::make_unique<sqlite::Database>(QStringLiteral(":memory:"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY);
        m_db->Execute(QStringLiteral("create table t_item (FItemID integer, FNumber text, FName text);"
                                     "insert into t_item values (1, '01', 'a'), (2, '02', NULL), (3, '03', 'c'), "
                                     "(4, '04', 'd'), (5, '05', 'e')"));
    }

    // A text bound to a statement is stored with the bytes that the engine's
    // own conversion of the same UTF-16 text stores.
    void boundTextsStoreTheEnginesBytes_data()
    {
        // Rows include texts that are not well-formed UTF-16, such as lone surrogates. The
        // reference is whatever the engine's own conversion stores, not a fixed byte string.
        QTest::addColumn<QString>("text");

        QTest::newRow("empty") << QString(QLatin1String(""));
        QTest::newRow("ASCII") << QStringLiteral("O'Neil 12");
        QTest::newRow("two-byte") << QStringLiteral("Müller ß");
        QTest::newRow("CJK") << QStringLiteral("张三 部门");
        QTest::newRow("surrogate pair") << QStringLiteral("𝄞 😀");
        QTest::newRow("highest code points") << QString::fromUtf16(u"\uFFFD\uFFFF\U0010FFFF");
        QTest::newRow("byte order mark first") << QString::fromUtf16(u"\uFEFFx");
        // The explicit length keeps the NUL and the b; without it the text would end at the NUL.
        QTest::newRow("NUL inside") << QString::fromUtf16(u"a\0b", 3);
        QTest::newRow("lone high surrogate at the end") << QString::fromUtf16(u"ab\xD83D", 3);
        QTest::newRow("lone high surrogate before a letter") << QString::fromUtf16(u"\xD83Dx", 2);
        QTest::newRow("lone low surrogate") << QString::fromUtf16(u"\xDE00y", 2);
    }

    void boundTextsStoreTheEnginesBytes()
    {
        QFETCH(QString, text);
        // Each row gets its own database, so the table holds exactly the two inserts compared
        // below.
        sqlite::Database db(QStringLiteral(":memory:"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY);
        db.Execute(QStringLiteral("create table t (k integer, v)"));
        sqlite::Statement ours(db.handle(), QStringLiteral("insert into t values (1, ?)"));
        // The wrapper's index 0 is the first ? placeholder, the one the engine's API numbers 1
        // below.
        ours.BindText(0, text);
        // An insert yields no row, so Step returning false means it ran to completion.
        QVERIFY(!ours.Step());
        sqlite3_stmt *engines = nullptr;
        QCOMPARE(sqlite3_prepare_v2(db.handle(), "insert into t values (2, ?)", -1, &engines, nullptr), SQLITE_OK);
        // The byte length is twice the number of UTF-16 units; SQLITE_TRANSIENT makes the engine
        // copy the text before text can go away.
        sqlite3_bind_text16(engines, 1, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
        QCOMPARE(sqlite3_step(engines), SQLITE_DONE);
        sqlite3_finalize(engines);

        // typeof and hex compare the storage class and the exact stored bytes; row k = 1 is ours,
        // k = 2 the engine's.
        sqlite::Statement stored(db.handle(), QStringLiteral("select typeof(v), hex(v) from t order by k"));
        QVERIFY(stored.Step());
        const QString boundType = stored.ColumnValue(0).toString();
        const QString boundBytes = stored.ColumnValue(1).toString();
        QVERIFY(stored.Step());
        QCOMPARE(boundType, stored.ColumnValue(0).toString());
        QCOMPARE(boundBytes, stored.ColumnValue(1).toString());
    }

    // Every kind of stored value comes back as the value Qt's SQLite driver
    // makes of it, on the first row as on the rows after it, after moving back
    // to the first, and read into a value again and again.
    void columnsReadAsTheDriverReads_data()
    {
        QTest::addColumn<QString>("literal");
        // The second and third rows of each case hold the same literal, so asText is expected for
        // both after the first row's text.
        QTest::addColumn<QString>("asText"); // what FieldText offers: text, null or nothing

        // Integers and reals are offered as nothing even though they have a text form: only stored
        // texts are offered.
        QTest::newRow("integer") << "42"
                                 << "nothing";
        QTest::newRow("smallest integer") << "-9223372036854775808"
                                          << "nothing";
        QTest::newRow("real") << "0.1"
                              << "nothing";
        QTest::newRow("large real") << "1e308"
                                    << "nothing";
        QTest::newRow("Null") << "NULL"
                              << "null";
        QTest::newRow("empty text") << "''"
                                    << "text";
        QTest::newRow("blank") << "' '"
                               << "text";
        QTest::newRow("ASCII text") << "'O''Neil'"
                                    << "text";
        QTest::newRow("long ASCII text") << "'abcdefghijklmnopqrstuvwxyz 0123456789'"
                                         << "text";
        QTest::newRow("CJK and astral text") << "'汉字 ☃ 𝄞 😀 and more letters'"
                                             << "text";
        QTest::newRow("replacement character") << "'a' || char(65533) || 'b'"
                                               << "text";
        // Some noncharacters give nothing, while U+FFFD, a leading byte order mark and the
        // noncharacters of the next row are offered as text; the test pins this pattern as it
        // stands.
        QTest::newRow("noncharacter") << "'a' || char(65535)"
                                      << "nothing";
        QTest::newRow("byte order mark first") << "char(65279) || 'x'"
                                               << "text";
        QTest::newRow("other noncharacters") << "char(64976, 65007, 131071, 1114111)"
                                             << "text";
        QTest::newRow("overlong three bytes") << "CAST(x'e08080' AS TEXT)"
                                              << "nothing";
        QTest::newRow("overlong four bytes") << "CAST(x'f08f8080' AS TEXT)"
                                             << "nothing";
        QTest::newRow("beyond U+10FFFF") << "CAST(x'f4908080' AS TEXT)"
                                         << "nothing";
        QTest::newRow("truncated sequence") << "CAST(x'61e4b8' AS TEXT)"
                                            << "nothing";
        QTest::newRow("U+FFFE") << "'x' || char(65534)"
                                << "nothing";
        QTest::newRow("text with NUL") << "CAST(x'610062' AS TEXT)"
                                       << "nothing";
        QTest::newRow("NUL after nine letters") << "CAST(x'616263646566676869006a' AS TEXT)"
                                                << "nothing";
        QTest::newRow("invalid UTF-8 text") << "CAST(x'61ff80c3' AS TEXT)"
                                            << "nothing";
        QTest::newRow("overlong UTF-8 text") << "CAST(x'6162636465666768c0af' AS TEXT)"
                                             << "nothing";
        QTest::newRow("lone surrogate text") << "CAST(x'eda080' AS TEXT)"
                                             << "nothing";
        QTest::newRow("blob") << "x'00ff10'"
                              << "nothing";
        QTest::newRow("empty blob") << "x''"
                                    << "nothing";
        // A text of digits stays text and is not read as a number.
        QTest::newRow("text of digits") << "'007'"
                                        << "text";
    }

    void columnsReadAsTheDriverReads()
    {
        QFETCH(QString, literal);
        QFETCH(QString, asText);
        // A file rather than :memory:, because the Qt driver must open the same database through
        // its own connection, and each :memory: open is a separate database.
        const QString path = m_dir.filePath(QStringLiteral("values.db"));
        // Clears the previous data row's file so the insert starts from an empty database.
        QFile::remove(path);
        {
            sqlite::Database db(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
            db.Execute(QStringLiteral("create table t (k integer, v); "
                                      "insert into t values (1, 'first'), (2, %1), (3, %1)")
                           .arg(literal));
        }
        const QString sql = QStringLiteral("select k, v from t");
        const QString order = QStringLiteral(" order by k");
        QList<QVariant> expected;
        const QString name = QStringLiteral("driver-values");
        {
            // A named connection so it can be removed again; the scope ending at 401 destroys the
            // query and handle first, as removeDatabase requires.
            QSqlDatabase driver = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            driver.setDatabaseName(path);
            QVERIFY(driver.open());
            QSqlQuery query(driver);
            QVERIFY(query.exec(sql + order));
            while (query.next())
                expected << query.value(0) << query.value(1);
        }
        QSqlDatabase::removeDatabase(name);
        // Three rows of two columns each give six expected values.
        QCOMPARE(expected.size(), 6);

        sqlite::Database db(path, SQLITE_OPEN_READONLY);
        sqlite::RecordSet rows(db.handle(), {sql, order, {}});
        // Reading into the same QVariant across rows and passes checks that a value left from an
        // earlier row, of another type, never leaks into the next.
        QVariant reused; // read into again and again, as the import reads its records
        // The second pass starts after MoveLast, so moving first again must re-read the same
        // values.
        for (int pass = 0; pass < 2; ++pass) {
            rows.MoveFirst();
            QList<QVariant> read;
            QStringList offered;
            for (; !rows.IsEOF(); rows.MoveNext()) {
                const host::FieldUtf8 text = rows.FieldText(1);
                const QVariant value = rows.FieldValue(1);
                rows.ReadField(1, reused);
                // ReadField must agree with FieldValue in type, nullness and value.
                QVERIFY(reused.metaType() == value.metaType() && reused.isNull() == value.isNull() && reused == value);
                if (text.kind == host::FieldUtf8::Kind::Text) {
                    offered << QStringLiteral("text");
                    // When text is offered, its bytes must be the UTF-8 of the driver's string
                    // value.
                    QCOMPARE(QByteArray(text.data, text.size), value.toString().toUtf8());
                    QVERIFY(value.typeId() == QMetaType::QString && !value.isNull());
                } else {
                    offered << (text.kind == host::FieldUtf8::Kind::Null ? QStringLiteral("null")
                                                                         : QStringLiteral("nothing"));
                    // Null is offered only for null values; a non-null value that is not offered
                    // as text gives nothing.
                    QCOMPARE(text.kind == host::FieldUtf8::Kind::Null, value.isNull());
                }
                read << rows.FieldValue(0) << value;
            }
            // Row 1 always holds 'first', so it is always offered as text.
            QCOMPARE(offered, (QStringList{QStringLiteral("text"), asText, asText}));
            QCOMPARE(read.size(), expected.size());
            for (qsizetype i = 0; i < read.size(); ++i) {
                const QByteArray where = QByteArray::number(i);
                QVERIFY2(read.at(i).metaType() == expected.at(i).metaType(), where);
                QVERIFY2(read.at(i).isNull() == expected.at(i).isNull(), where);
                QVERIFY2(read.at(i) == expected.at(i), where);
            }
            rows.MoveLast();
        }
        // After the last pass's MoveLast the set stands on row k = 3.
        QCOMPARE(rows.FieldValue(0), QVariant(qlonglong(3)));
    }

    void recordSetCountsAndWalks()
    {
        sqlite::RecordSet rs =
            Set(QStringLiteral("select FItemID, FNumber from t_item"), QStringLiteral(" order by FItemID"));
        // Counting first must not move the set: the walk below still starts at 01.
        QCOMPARE(rs.RecordCount(), 5);
        QStringList seen;
        for (; !rs.IsEOF(); rs.MoveNext())
            seen << rs.Field(QStringLiteral("FNumber")).toString();
        QCOMPARE(seen, QStringList({"01", "02", "03", "04", "05"}));
        // Past the end, MoveNext keeps the set at EOF.
        rs.MoveNext(); // past the end stays there
        QVERIFY(rs.IsEOF());
        rs.MoveFirst(); // runs the query again
        QCOMPARE(rs.Field(QStringLiteral("FItemID")).toInt(), 1);

        // What closes the query beyond its order is part of what is counted.
        sqlite::RecordSet limited = Set(QStringLiteral("select FNumber from t_item order by FNumber desc limit 3"));
        QCOMPARE(limited.RecordCount(), 3);
        QCOMPARE(limited.Field(QStringLiteral("FNumber")).toString(), QStringLiteral("05"));
    }

    void recordSetLazyMoveLast()
    {
        // The engines count by "move last, move first, count" and then walk from the first row.
        sqlite::RecordSet rs = Set(QStringLiteral("select FItemID from t_item"), QStringLiteral(" order by FItemID"));
        // MoveLast on a fresh set lands on a row, not at EOF.
        rs.MoveLast();
        QVERIFY(!rs.IsEOF());
        rs.MoveFirst();
        // Counting after the move back still gives 5 and leaves the set on row 1, so the walk goes
        // on to row 2.
        QCOMPARE(rs.RecordCount(), 5);
        QCOMPARE(rs.Field(QStringLiteral("FItemID")).toInt(), 1);
        rs.MoveNext();
        QCOMPARE(rs.Field(QStringLiteral("FItemID")).toInt(), 2);

        // Read at the last row, it stands on the last row; the next move leaves the set.
        rs.MoveLast();
        QCOMPARE(rs.Field(QStringLiteral("FItemID")).toInt(), 5);
        // Moving on from the last row always leaves the set; 478-480 show this holds on a second
        // try too.
        rs.MoveNext();
        QVERIFY(rs.IsEOF());
        rs.MoveLast();
        rs.MoveNext();
        QVERIFY(rs.IsEOF());
        // MoveFirst recovers from EOF and stands on row 1 again.
        rs.MoveFirst();
        QCOMPARE(rs.Field(QStringLiteral("FItemID")).toInt(), 1);
    }

    void recordSetNullsNamesBindingsAndErrors()
    {
        sqlite::RecordSet rs =
            Set(QStringLiteral("select FItemID, FName, FNumber as fnumber from t_item where FItemID = 2"));
        QCOMPARE(rs.FieldCount(), 3);
        // Names match without regard to case and indexes start at 0; the alias fnumber is found
        // under FNumber.
        QCOMPARE(rs.FieldIndex(QStringLiteral("FNAME")), 1);
        QCOMPARE(rs.FieldIndex(QStringLiteral("FNumber")), 2);
        // Item 2's NULL FName reads as a null value.
        QVERIFY(host::IsNull(rs.Field(QStringLiteral("fname"))));
        QCOMPARE(rs.Field(QStringLiteral("FNUMBER")).toString(), QStringLiteral("02"));
        // Asking for a column the select lacks raises an error that names it.
        QVERIFY(ErrorText([&] { rs.Field(QStringLiteral("FDeleted")); }).contains(QStringLiteral("FDeleted")));

        sqlite::RecordSet none = Set(QStringLiteral("select FNumber from t_item where FItemID > 99"));
        QVERIFY(none.IsEOF());
        // On an empty set MoveLast stays at EOF and the count is 0.
        none.MoveLast();
        QVERIFY(none.IsEOF());
        QCOMPARE(none.RecordCount(), 0);

        // The bindings fill the two ? in order: FNumber between '02' and '04' matches 02, 03 and
        // 04, and the desc order puts 04 first and 02 last.
        sqlite::RecordSet bound =
            Set(QStringLiteral("select FNumber from t_item where FNumber >= ? and FNumber <= ?"),
                QStringLiteral(" order by FNumber desc"), {QStringLiteral("02"), QStringLiteral("04")});
        QCOMPARE(bound.RecordCount(), 3);
        QCOMPARE(bound.Field(QStringLiteral("FNumber")).toString(), QStringLiteral("04"));
        bound.MoveLast();
        QCOMPARE(bound.Field(QStringLiteral("FNumber")).toString(), QStringLiteral("02"));

        // An error names the engine's reason; the statement goes with it.
        try {
            // The error comes from building the set itself, before any move.
            Set(QStringLiteral("select FNope from t_item"));
            QFAIL("no error");
        } catch (const sqlite::Error &error) {
            QVERIFY2(error.description().contains(QStringLiteral("FNope")), qPrintable(error.description()));
            QCOMPARE(error.failure().statement, QStringLiteral("select FNope from t_item"));
        }
    }

    // Counting a long query turns the pump given to the set, at most every 50 ms.
    void recordSetCountTurnsItsPump()
    {
        // A recursive select of 3,000,000 rows, long enough to take measurable time to count.
        sqlite::RecordSet rows = Set(QStringLiteral("with recursive c(i) as (select 1 union all select i + 1 "
                                                    "from c where i < 3000000) select i from c"));
        int turns = 0;
        // The pump is given before counting so the count can turn it.
        rows.PumpWhileBusy([&turns] { ++turns; });
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(rows.RecordCount(), 3000000);
        const qint64 elapsed = clock.elapsed();
        // At least two turns are required only when counting took 200 ms or more, so a fast
        // machine does not fail the check.
        if (elapsed >= 200)
            QVERIFY2(turns >= 2, qPrintable(QStringLiteral("%1 turns in %2 ms").arg(turns).arg(elapsed)));
        // At most one turn per 50 ms plus one: for example 400 ms allows up to 9 turns.
        QVERIFY2(turns <= elapsed / 50 + 1, qPrintable(QStringLiteral("%1 turns in %2 ms").arg(turns).arg(elapsed)));
        const int turnsAfterCount = turns;
        // Counting left the set on row 1, so one move reaches value 2, and a single move turns no
        // pump.
        rows.MoveNext();
        QCOMPARE(rows.FieldValue(0), QVariant(qlonglong(2)));
        QCOMPARE(turns, turnsAfterCount);
    }
};

// A test main without a GUI application, which is all these tests need.
QTEST_GUILESS_MAIN(TestSqlite)
#include "test_sqlite.moc"
