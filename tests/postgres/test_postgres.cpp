/*
 * Tests the PostgreSQL client layer against a live server named by PAVIEW_TEST_PG_URI. It covers
 * pipelined sends answered in order, per-statement failures classified by SQLSTATE, connections
 * the server ends, array parameters built with ArrayText, unanswered sends and prepared
 * statements. main skips the whole run when the variable is empty. Otherwise init gives every test
 * function, and every data row, a fresh Connection, and cleanup drops it. Session state such as
 * temporary tables, settings and prepared statements therefore never carries into the next test.
 * Expected failures are caught by FailureOf and checked field by field.
 */
#include "account/AccountLocation.h"
#include "host/DatabaseError.h"
#include "postgres/Connection.h"
#include "postgres/ArrayText.h"
#include "postgres/Statement.h"

#include <QTest>
#include <cstdio>
#include <memory>

namespace {

postgres::Endpoint TestServer()
{
    // The optional is read without a check; main only reaches the tests when the variable is
    // non-empty.
    const std::optional<account::ServerLocation> server =
        account::ParseServerLocation(qEnvironmentVariable("PAVIEW_TEST_PG_URI"));
    // The parsed location's fields are copied into the Endpoint in the order host, port, user,
    // password, database.
    return {server->host, server->port, server->user, server->password, server->database};
}

QString TextOf(const postgres::Result &result, int row = 0, int column = 0)
{
    // Reads one cell as UTF-8 bytes; the defaults of row 0 and column 0 let single-value selects
    // be read directly.
    return QString::fromUtf8(result.Text(row, column).toByteArray());
}

// The failure a statement meets, or an empty one when it went through.
host::DbFailure FailureOf(const std::function<void()> &statement)
{
    // Only host::DatabaseError is caught here; any other exception propagates and fails the test
    // on its own.
    try {
        statement();
    } catch (const host::DatabaseError &error) {
        return error.failure();
    }
    // An empty failure has an empty SQLSTATE and statement, so when a statement that should fail
    // succeeds, comparisons against the expected failure fail.
    return {};
}

} // namespace

class PostgresTest : public QObject {
    Q_OBJECT

    std::unique_ptr<postgres::Connection> m_connection;

private Q_SLOTS:
    // A new connection per run is what lets failuresAreClassifiedByTheServersCode create its TEMP
    // table again for each data row, and keeps the terminated backend of
    // aConnectionTheServerEndedIsLost away from later tests.
    void init() { m_connection = std::make_unique<postgres::Connection>(TestServer()); }
    void cleanup() { m_connection.reset(); }

    // Statements sent ahead are answered in the order they went; reading a
    // later answer keeps the earlier ones for their takers, and a wait turns
    // the caller's pump while the server works.
    void answersWaitInOrderForTheirTakers()
    {
        postgres::Connection &c = *m_connection;
        // Sent first and held about 0.3 s by the server, so every answer queued behind it has to
        // wait for it.
        const postgres::Ticket slow = c.Send(QStringLiteral("SELECT 'slow' FROM pg_sleep(0.3)"));
        const postgres::Ticket quick = c.Send(QStringLiteral("SELECT 'quick'"));
        int turns = 0;
        // quick's answer can only arrive after slow's, so this take waits the whole sleep, calling
        // the lambda as its pump meanwhile.
        QCOMPARE(TextOf(c.Take(quick, [&turns] { ++turns; })), QStringLiteral("quick"));
        // Over roughly 300 ms of waiting, fewer than five pump turns would mean the wait blocked
        // instead of pumping.
        QVERIFY2(turns >= 5, qPrintable(QString::number(turns)));
        // slow's answer arrived while quick's was awaited and is kept on its ticket rather than
        // dropped.
        QVERIFY(slow->ready);
        QCOMPARE(TextOf(c.Take(slow)), QStringLiteral("slow"));
        // Parameters go as text bytes: "a" and "b" fill $1 and $2 and concatenate to "ab".
        QCOMPARE(TextOf(c.Run(QStringLiteral("SELECT $1::text || $2"), QList<QByteArray>{"a", "b"})),
                 QStringLiteral("ab"));
    }

    // Each statement sent has its own sync point: one the server refuses
    // costs the ones after it nothing, and its failure names it.
    void aRefusedStatementCostsNoOtherItsAnswer()
    {
        postgres::Connection &c = *m_connection;
        const QString wrong = QStringLiteral("SELECT * FROM no_such_table");
        // Sent before the good statement, so a shared sync point would make the failure swallow
        // the answer of "SELECT 1".
        const postgres::Ticket refused = c.Send(wrong);
        const postgres::Ticket after = c.Send(QStringLiteral("SELECT 1"));
        // The later statement is answered normally even though the one before it failed.
        QCOMPARE(TextOf(c.Take(after)), QStringLiteral("1"));
        // The refusal is raised only when its own ticket is taken, not on the earlier take.
        const host::DbFailure failure = FailureOf([&] { c.Take(refused); });
        QCOMPARE(failure.code, host::DbCode::Statement);
        QCOMPARE(failure.sqlState, QByteArray("42P01"));
        // The failure carries the exact text that was sent, so the failing statement can be
        // identified.
        QCOMPARE(failure.statement, wrong);
        QVERIFY2(failure.message.contains(QLatin1String("no_such_table")), qPrintable(failure.message));
        // An unknown table is a fault of the statement, not of the storage.
        QVERIFY(!failure.StorageFault());
    }

    // Failures are told by the server's SQLSTATE, never by its message.
    void failuresAreClassifiedByTheServersCode_data()
    {
        // Each row runs against t_keys with key 1 already present and FName limited to three
        // characters and NOT NULL.
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QByteArray>("sqlState");
        // The expected DbCode is carried as int so the row data needs no registered metatype for
        // the enum; it is compared through int() below.
        QTest::addColumn<int>("code");
        QTest::newRow("a key that exists")
            << "INSERT INTO t_keys VALUES (1, 'a')" << QByteArray("23505") << int(host::DbCode::DuplicateKey);
        QTest::newRow("a required value missing")
            << "INSERT INTO t_keys VALUES (2, NULL)" << QByteArray("23502") << int(host::DbCode::Constraint);
        // 'abcd' has four characters against varchar(3).
        QTest::newRow("a text too long") << "INSERT INTO t_keys VALUES (3, 'abcd')" << QByteArray("22001")
                                         << int(host::DbCode::ValueRefused);
        // February has no 30th, so the cast is refused as a value, not as a statement.
        QTest::newRow("no date") << "SELECT CAST('2024-02-30' AS date)" << QByteArray("22008")
                                 << int(host::DbCode::ValueRefused);
        QTest::newRow("an unknown column")
            << "SELECT FNope FROM t_keys" << QByteArray("42703") << int(host::DbCode::Statement);
    }

    void failuresAreClassifiedByTheServersCode()
    {
        QFETCH(QString, statement);
        QFETCH(QByteArray, sqlState);
        QFETCH(int, code);
        postgres::Connection &c = *m_connection;
        // Recreated for every data row; the temporary table dies with the previous row's session,
        // so this never meets an existing one.
        c.Run(QStringLiteral("CREATE TEMP TABLE t_keys (FID bigint PRIMARY KEY, FName varchar(3) NOT NULL)"));
        c.Run(QStringLiteral("INSERT INTO t_keys VALUES (1, 'x')"));
        const host::DbFailure failure = FailureOf([&] { c.Run(statement); });
        QCOMPARE(failure.sqlState, sqlState);
        QCOMPARE(int(failure.code), code);
    }

    // A connection the server ended is a lost connection, a fault of the
    // storage rather than of the statement, whichever statement meets it.
    void aConnectionTheServerEndedIsLost()
    {
        postgres::Connection &c = *m_connection;
        // The backend process id of this session, read as text so it can go back as a parameter.
        const QByteArray pid = c.Run(QStringLiteral("SELECT pg_backend_pid()")).Text(0, 0).toByteArray();
        // A second, temporary connection ends the first one's backend from the server side; the
        // temporary is destroyed at the end of the statement.
        postgres::Connection(TestServer())
            .Run(QStringLiteral("SELECT pg_terminate_backend($1)"), QList<QByteArray>{pid});
        // The first connection only learns of the termination when it next sends.
        const host::DbFailure failure = FailureOf([&] { c.Run(QStringLiteral("SELECT 1")); });
        QCOMPARE(failure.code, host::DbCode::ConnectionLost);
        QVERIFY(failure.StorageFault());
        QVERIFY(c.Broken());
        // Once broken, later statements report ConnectionLost again rather than some other code.
        QCOMPARE(FailureOf([&] { c.Run(QStringLiteral("SELECT 2")); }).code, host::DbCode::ConnectionLost);
    }

    // A column of a batch goes as one array parameter; every value comes
    // back from the server as it was given, in its place.
    void arraysCarryValuesAsGiven()
    {
        postgres::Connection &c = *m_connection;
        // The values cover what array text syntax must escape or keep apart: tabs, line breaks,
        // backslashes, quotes, braces, commas, the word NULL (which must stay text), surrounding
        // spaces, multibyte and astral characters, an empty text, numbers, a null value and a null
        // QString.
        const QList<host::Value> texts = {QStringLiteral("tab\there"),
                                          QStringLiteral("line\nbreak\r"),
                                          QStringLiteral("back\\slash \\N"),
                                          QStringLiteral("\"quoted\", {braced}, comma"),
                                          QStringLiteral("NULL"),
                                          QStringLiteral(" spaced "),
                                          QStringLiteral("张三 𝄞"),
                                          QStringLiteral(""),
                                          qlonglong(-42),
                                          1.5,
                                          host::Value(),
                                          QString()};
        // ArrayText collects the values one by one and Take yields the whole literal, sent below
        // as one text parameter.
        postgres::ArrayText array;
        for (const host::Value &value : texts)
            array.Append(value);
        postgres::Parameters parameters;
        parameters.AddText(array.Take());
        const postgres::Result rows =
            c.Run(QStringLiteral("SELECT t, t IS NULL FROM unnest($1::text[]) WITH ORDINALITY AS a(t, r) ORDER BY r"),
                  parameters);
        // One row per value: none is dropped or merged.
        QCOMPARE(rows.Rows(), int(texts.size()));
        for (int i = 0; i < texts.size(); ++i) {
            const host::Value &value = texts.at(i);
            // Only a null Value or a null QString should arrive as SQL NULL; the empty string ""
            // must come back empty and not null.
            const bool null =
                host::IsNull(value) || (value.typeId() == QMetaType::QString && value.toString().isNull());
            // Column 1 is the text of the boolean t IS NULL, which the server writes as t or f.
            QCOMPARE(rows.Text(i, 1).toByteArray(), QByteArray(null ? "t" : "f"));
            // Non-text values are compared by their toString form, so qlonglong -42 must come back
            // as "-42" and 1.5 as "1.5".
            QCOMPARE(TextOf(rows, i), null ? QString() : value.toString());
        }

        postgres::ArrayText typed;
        // Dates cover a leap day, a null and year 1, cast on the server to date[].
        for (const host::Value &value : {host::Value(QDate(2024, 2, 29)), host::Value(), host::Value(QDate(1, 1, 1))})
            typed.Append(value);
        postgres::Parameters dates;
        dates.AddText(typed.Take());
        // coalesce makes the null element visible as the word null in the joined text.
        QCOMPARE(TextOf(c.Run(QStringLiteral("SELECT string_agg(coalesce(d::text, 'null'), ' ') "
                                             "FROM unnest($1::date[]) AS d"),
                              dates)),
                 QStringLiteral("2024-02-29 null 0001-01-01"));
        postgres::Parameters none;
        // An empty ArrayText must give an empty array rather than NULL: cardinality of NULL is
        // NULL, while an empty array gives "0".
        none.AddText(postgres::ArrayText().Take());
        QCOMPARE(TextOf(c.Run(QStringLiteral("SELECT cardinality($1::bigint[])"), none)), QStringLiteral("0"));
    }

    // A statement sent unanswered costs no wait; its failure comes with the
    // next answer taken, and a success leaves no trace.
    void anUnansweredFailureComesWithTheNextAnswer()
    {
        postgres::Connection &c = *m_connection;
        // No ticket is returned, and the next Run shows the setting took effect without any error.
        c.SendUnanswered(QStringLiteral("SET application_name = 'unanswered'"));
        QCOMPARE(TextOf(c.Run(QStringLiteral("SELECT current_setting('application_name')"))),
                 QStringLiteral("unanswered"));
        // There is no savepoint named level_9, so the server refuses this statement.
        c.SendUnanswered(QStringLiteral("RELEASE SAVEPOINT level_9"));
        // SELECT 1 itself is fine; the exception it raises belongs to the unanswered statement
        // before it.
        const host::DbFailure failure = FailureOf([&] { c.Run(QStringLiteral("SELECT 1")); });
        // The failure names the unanswered statement, not the one whose answer brought it.
        QCOMPARE(failure.statement, QStringLiteral("RELEASE SAVEPOINT level_9"));
        // The failure is reported once; the connection goes on answering afterwards.
        QCOMPARE(TextOf(c.Run(QStringLiteral("SELECT 2"))), QStringLiteral("2"));
    }

    // A prepared statement runs again and again with new parameters and is
    // deallocated with its object.
    void aPreparedStatementGoesWithItsObject()
    {
        postgres::Connection &c = *m_connection;
        // pg_prepared_statements lists only this session's prepared statements, so the fresh
        // connection from init starts from a known count.
        const QString prepared = QStringLiteral("SELECT count(*) FROM pg_prepared_statements");
        {
            // The inner scope bounds the Statement's lifetime, so the count can be checked while
            // it exists and after it is gone.
            postgres::Statement twice(c, QStringLiteral("SELECT $1::bigint * 2"));
            // The same prepared statement runs twice: 21 * 2 = 42, then -4 * 2 = -8.
            QCOMPARE(TextOf(twice.Run(QList<QByteArray>{"21"})), QStringLiteral("42"));
            QCOMPARE(TextOf(twice.Run(QList<QByteArray>{"-4"})), QStringLiteral("-8"));
            // Exactly one is listed, so the plain Run calls on the connection leave none of their
            // own behind.
            QCOMPARE(TextOf(c.Run(prepared)), QStringLiteral("1"));
        }
        // Destroying the Statement deallocated it on the server.
        QCOMPARE(TextOf(c.Run(prepared)), QStringLiteral("0"));
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Without a server the run prints a notice and exits with status 77 instead of running any
    // test.
    if (qEnvironmentVariableIsEmpty("PAVIEW_TEST_PG_URI")) {
        std::puts("no PostgreSQL server named in PAVIEW_TEST_PG_URI: skipped");
        return 77;
    }
    PostgresTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_postgres.moc"
