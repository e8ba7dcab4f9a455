#include "account/AccountLocation.h"
#include "host/DatabaseError.h"
#include "postgres/Connection.h"
#include "postgres/CopyIn.h"
#include "postgres/Statement.h"

#include <QTest>
#include <cstdio>
#include <memory>

namespace {

postgres::Endpoint TestServer()
{
    const std::optional<account::ServerLocation> server =
        account::ParseServerLocation(qEnvironmentVariable("PAVIEW_TEST_PG_URI"));
    return {server->host, server->port, server->user, server->password, server->database};
}

QString TextOf(const postgres::Result &result, int row = 0, int column = 0)
{
    return QString::fromUtf8(result.Text(row, column).toByteArray());
}

// The failure a statement meets, or an empty one when it went through.
host::DbFailure FailureOf(const std::function<void()> &statement)
{
    try {
        statement();
    } catch (const host::DatabaseError &error) {
        return error.failure();
    }
    return {};
}

} // namespace

class PostgresTest : public QObject {
    Q_OBJECT

    std::unique_ptr<postgres::Connection> m_connection;

private Q_SLOTS:
    void init() { m_connection = std::make_unique<postgres::Connection>(TestServer()); }
    void cleanup() { m_connection.reset(); }

    // Statements sent ahead are answered in the order they went; reading a
    // later answer keeps the earlier ones for their takers, and a wait turns
    // the caller's pump while the server works.
    void answersWaitInOrderForTheirTakers()
    {
        postgres::Connection &c = *m_connection;
        const postgres::Ticket slow = c.Send(QStringLiteral("SELECT 'slow' FROM pg_sleep(0.3)"));
        const postgres::Ticket quick = c.Send(QStringLiteral("SELECT 'quick'"));
        int turns = 0;
        QCOMPARE(TextOf(c.Take(quick, [&turns] { ++turns; })), QStringLiteral("quick"));
        QVERIFY2(turns >= 5, qPrintable(QString::number(turns)));
        QVERIFY(slow->ready);
        QCOMPARE(TextOf(c.Take(slow)), QStringLiteral("slow"));
        QCOMPARE(TextOf(c.Run(QStringLiteral("SELECT $1::text || $2"), QList<QByteArray>{"a", "b"})),
                 QStringLiteral("ab"));
    }

    // Each statement sent has its own sync point: one the server refuses
    // costs the ones after it nothing, and its failure names it.
    void aRefusedStatementCostsNoOtherItsAnswer()
    {
        postgres::Connection &c = *m_connection;
        const QString wrong = QStringLiteral("SELECT * FROM no_such_table");
        const postgres::Ticket refused = c.Send(wrong);
        const postgres::Ticket after = c.Send(QStringLiteral("SELECT 1"));
        QCOMPARE(TextOf(c.Take(after)), QStringLiteral("1"));
        const host::DbFailure failure = FailureOf([&] { c.Take(refused); });
        QCOMPARE(failure.code, host::DbCode::Statement);
        QCOMPARE(failure.sqlState, QByteArray("42P01"));
        QCOMPARE(failure.statement, wrong);
        QVERIFY2(failure.message.contains(QLatin1String("no_such_table")), qPrintable(failure.message));
        QVERIFY(!failure.StorageFault());
    }

    // Failures are told by the server's SQLSTATE, never by its message.
    void failuresAreClassifiedByTheServersCode_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QByteArray>("sqlState");
        QTest::addColumn<int>("code");
        QTest::newRow("a key that exists")
            << "INSERT INTO t_keys VALUES (1, 'a')" << QByteArray("23505") << int(host::DbCode::DuplicateKey);
        QTest::newRow("a required value missing")
            << "INSERT INTO t_keys VALUES (2, NULL)" << QByteArray("23502") << int(host::DbCode::Constraint);
        QTest::newRow("a text too long") << "INSERT INTO t_keys VALUES (3, 'abcd')" << QByteArray("22001")
                                         << int(host::DbCode::ValueRefused);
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
        const QByteArray pid = c.Run(QStringLiteral("SELECT pg_backend_pid()")).Text(0, 0).toByteArray();
        postgres::Connection(TestServer())
            .Run(QStringLiteral("SELECT pg_terminate_backend($1)"), QList<QByteArray>{pid});
        const host::DbFailure failure = FailureOf([&] { c.Run(QStringLiteral("SELECT 1")); });
        QCOMPARE(failure.code, host::DbCode::ConnectionLost);
        QVERIFY(failure.StorageFault());
        QVERIFY(c.Broken());
        QCOMPARE(FailureOf([&] { c.Run(QStringLiteral("SELECT 2")); }).code, host::DbCode::ConnectionLost);
    }

    // COPY takes rows in its text form as given, however their texts must
    // be escaped; answers sent before it wait for their takers, and a copy
    // abandoned before its end stores none of its rows.
    void copyStoresRowsAsGivenAndAnAbandonedCopyNone()
    {
        postgres::Connection &c = *m_connection;
        c.Run(QStringLiteral("CREATE TEMP TABLE t_copied (FPlace int, FText text)"));
        const QList<host::Value> texts = {QStringLiteral("tab\there"),
                                          QStringLiteral("line\nbreak\r"),
                                          QStringLiteral("back\\slash \\N"),
                                          QStringLiteral("张三 𝄞"),
                                          QStringLiteral(""),
                                          qlonglong(-42),
                                          1.5,
                                          host::Value(),
                                          QString()};
        const postgres::Ticket before = c.Send(QStringLiteral("SELECT 'before'"));
        {
            postgres::CopyIn copy(c, QStringLiteral("COPY t_copied FROM STDIN"));
            for (int i = 0; i < texts.size(); ++i) {
                QByteArray row = QByteArray::number(i) + '\t';
                postgres::AppendCopyValue(row, texts.at(i));
                copy.Put(row + '\n');
            }
            copy.End();
        }
        QCOMPARE(TextOf(c.Take(before)), QStringLiteral("before"));
        const postgres::Result copied =
            c.Run(QStringLiteral("SELECT FText, FText IS NULL FROM t_copied ORDER BY FPlace"));
        QCOMPARE(copied.Rows(), int(texts.size()));
        for (int i = 0; i < texts.size(); ++i) {
            const host::Value &value = texts.at(i);
            const bool null =
                host::IsNull(value) || (value.typeId() == QMetaType::QString && value.toString().isNull());
            QCOMPARE(copied.Text(i, 1).toByteArray(), QByteArray(null ? "t" : "f"));
            QCOMPARE(TextOf(copied, i), null ? QString() : value.toString());
        }
        {
            postgres::CopyIn abandoned(c, QStringLiteral("COPY t_copied FROM STDIN"));
            abandoned.Put("99\tnever\n");
        }
        QCOMPARE(TextOf(c.Run(QStringLiteral("SELECT count(*) FROM t_copied"))), QString::number(texts.size()));
        const host::DbFailure refused = FailureOf([&] {
            postgres::CopyIn copy(c, QStringLiteral("COPY t_copied FROM STDIN"));
            copy.Put("not a number\tx\n");
            copy.End();
        });
        QCOMPARE(refused.code, host::DbCode::ValueRefused);
    }

    // A prepared statement runs again and again with new parameters and is
    // deallocated with its object.
    void aPreparedStatementGoesWithItsObject()
    {
        postgres::Connection &c = *m_connection;
        const QString prepared = QStringLiteral("SELECT count(*) FROM pg_prepared_statements");
        {
            postgres::Statement twice(c, QStringLiteral("SELECT $1::bigint * 2"));
            QCOMPARE(TextOf(twice.Run(QList<QByteArray>{"21"})), QStringLiteral("42"));
            QCOMPARE(TextOf(twice.Run(QList<QByteArray>{"-4"})), QStringLiteral("-8"));
            QCOMPARE(TextOf(c.Run(prepared)), QStringLiteral("1"));
        }
        QCOMPARE(TextOf(c.Run(prepared)), QStringLiteral("0"));
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("PAVIEW_TEST_PG_URI")) {
        std::puts("no PostgreSQL server named in PAVIEW_TEST_PG_URI: skipped");
        return 77;
    }
    PostgresTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_postgres.moc"
