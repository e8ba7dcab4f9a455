// Jet files read through the reader process: the values of generated Jet 4
// and Jet 3 files, the damaged copies refused, the reader's faults contained.
#include "exchangedb/ExchangeDb.h"
#include "host/Files.h"
#include "jet/JetExchange.h"
#include "jet/JetReader.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <charconv>
#include <cstdlib>
#include <sqlite3.h>

namespace {
QString Fixture(const QString &name)
{
    return QStringLiteral(PAVIEW_JET_FIXTURES "/") + name;
}

// Every row of every table of an SQLite database, each value with its
// storage class, in storage order; the columns' names first.
QStringList Dump(sqlite3 *db)
{
    QStringList out;
    QStringList tables;
    sqlite3_stmt *names = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name", -1, &names, nullptr);
    while (sqlite3_step(names) == SQLITE_ROW)
        tables << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(names, 0)));
    sqlite3_finalize(names);
    for (const QString &table : std::as_const(tables)) {
        sqlite3_stmt *rows = nullptr;
        const QByteArray sql = "SELECT * FROM \"" + table.toUtf8() + "\" ORDER BY rowid";
        sqlite3_prepare_v2(db, sql.constData(), -1, &rows, nullptr);
        QStringList columns;
        for (int i = 0; i < sqlite3_column_count(rows); ++i)
            columns << QString::fromUtf8(sqlite3_column_name(rows, i));
        out << table + u':' + columns.join(u',');
        while (sqlite3_step(rows) == SQLITE_ROW) {
            QStringList values;
            for (int i = 0; i < sqlite3_column_count(rows); ++i) {
                const int type = sqlite3_column_type(rows, i);
                const QString text =
                    type == SQLITE_FLOAT
                        ? QString::number(sqlite3_column_double(rows, i), 'g', 17)
                        : QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(rows, i)));
                values << QString::number(type) + u'|' + text;
            }
            out << table + u'=' + values.join(u'\t');
        }
        sqlite3_finalize(rows);
    }
    return out;
}

QStringList Dump(const QByteArray &image)
{
    sqlite3 *db = nullptr;
    sqlite3_open(":memory:", &db);
    auto *bytes = static_cast<unsigned char *>(sqlite3_malloc64(sqlite3_uint64(image.size())));
    std::memcpy(bytes, image.constData(), size_t(image.size()));
    sqlite3_deserialize(db, "main", bytes, image.size(), image.size(), SQLITE_DESERIALIZE_FREEONCLOSE);
    const QStringList out = Dump(db);
    sqlite3_close(db);
    return out;
}

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The reason a reading gave, or empty when it read the file.
QString RefusalOf(const QString &path, int codepage = 0)
{
    try {
        jet::ReadJetFile(path, codepage, {});
    } catch (const jet::JetReadError &error) {
        return error.description();
    }
    return QString();
}

// A value as both readers can be compared on: dates without the ISO marks,
// decimal texts as numbers, single-precision numbers as floats,
// Jet 3 text outside ASCII left out (mdb-reader reads it as code page 1252).
QString Comparable(const QJsonValue &value, bool jet3)
{
    if (value.isNull())
        return QStringLiteral("null");
    if (value.isBool())
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    if (value.isDouble()) {
        // mdb-reader gives a single as its float, the reader the double of
        // its shortest digits: either is compared as that float.
        const double number = value.toDouble();
        const float single = float(number);
        char shortest[32] = {};
        std::to_chars(shortest, shortest + sizeof shortest - 1, single);
        if (double(single) == number || std::strtod(shortest, nullptr) == number)
            return QString::number(double(single), 'g', 9);
        return QString::number(number, 'g', 17);
    }
    QString text = value.toString();
    static const QRegularExpression iso(QStringLiteral("^(\\d{4}-\\d\\d-\\d\\d)T(\\d\\d:\\d\\d:\\d\\d)\\.000Z$"));
    if (const QRegularExpressionMatch date = iso.match(text); date.hasMatch())
        text = date.captured(2) == QLatin1String("00:00:00") ? date.captured(1)
                                                             : date.captured(1) + u' ' + date.captured(2);
    // Currency and decimals: mdb-reader gives their digits, the database the
    // number its column's affinity made of them.
    static const QRegularExpression decimal(QStringLiteral("^-?\\d+\\.\\d+$"));
    if (decimal.match(text).hasMatch())
        return Comparable(QJsonValue(text.toDouble()), jet3);
    bool ascii = true;
    for (const QChar c : std::as_const(text))
        ascii = ascii && c.unicode() < 0x80;
    return jet3 && !ascii ? QStringLiteral("<text>") : u'"' + text + u'"';
}

// The rows of every table of an SQLite database as JSON objects, column name
// to value; singles kept as the generator meant them.
QJsonObject TablesOf(const QString &path)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    QJsonObject tables;
    sqlite3_stmt *names = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_schema WHERE type = 'table'", -1, &names, nullptr);
    while (sqlite3_step(names) == SQLITE_ROW) {
        const QString table = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(names, 0)));
        sqlite3_stmt *rows = nullptr;
        sqlite3_prepare_v2(db, ("SELECT * FROM \"" + table.toUtf8() + "\"").constData(), -1, &rows, nullptr);
        QJsonArray list;
        while (sqlite3_step(rows) == SQLITE_ROW) {
            QJsonObject row;
            for (int i = 0; i < sqlite3_column_count(rows); ++i) {
                const QString column = QString::fromUtf8(sqlite3_column_name(rows, i));
                switch (sqlite3_column_type(rows, i)) {
                case SQLITE_NULL: row[column] = QJsonValue(); break;
                case SQLITE_INTEGER: row[column] = double(sqlite3_column_int64(rows, i)); break;
                case SQLITE_FLOAT: row[column] = sqlite3_column_double(rows, i); break;
                default: row[column] = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(rows, i)));
                }
            }
            list.append(row);
        }
        sqlite3_finalize(rows);
        tables[table] = list;
    }
    sqlite3_finalize(names);
    sqlite3_close(db);
    return tables;
}

// A table's rows as sorted texts of the columns the Jet table has; columns
// the expected database has beyond them must be Null.
QStringList Canonical(const QJsonArray &rows, const QStringList &columns, bool jet3)
{
    QStringList out;
    for (const QJsonValue &row : rows) {
        QStringList values;
        QJsonObject lower;
        const QJsonObject object = row.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            lower[it.key().toLower()] = it.value();
        for (const QString &column : columns)
            values << Comparable(lower.value(column), jet3);
        for (auto it = lower.begin(); it != lower.end(); ++it) {
            if (!columns.contains(it.key()) && !it.value().isNull())
                values << it.key() + QStringLiteral(" not in the Jet table");
        }
        out << values.join(u'|');
    }
    out.sort();
    return out;
}
} // namespace

class TestJet : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString Path(const QString &name) const { return m_dir.filePath(name); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        host::SetComponentFolder(QStringLiteral(PAVIEW_COMPONENT_DIR));
    }

    void cleanup()
    {
        jet::SetReaderProgram(QString());
        jet::SetReaderLimits({});
    }

    void recognisedByHeader_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("jet");
        const QByteArray jet4 = ReadAll(Fixture(QStringLiteral("values4.mdb")));
        QTest::newRow("Jet 4") << jet4 << true;
        QTest::newRow("Jet 3") << ReadAll(Fixture(QStringLiteral("values3.mdb"))) << true;
        QTest::newRow("its first page only") << jet4.left(4096) << true;
        QTest::newRow("an SQLite exchange file") << ReadAll(exchangedb::TemplatePath()) << false;
        QTest::newRow("a later version of the format") << QByteArray(jet4).replace(0x14, 1, "\x02") << false;
        QTest::newRow("cut inside the header") << jet4.left(0x10) << false;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("text") << QByteArray("Standard Jet DB, said the text file\n") << false;
    }

    // A Jet file is told by its header, whatever its name.
    void recognisedByHeader()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, jet);
        const QString path = Path(QStringLiteral("named.dat"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        QCOMPARE(jet::IsJetFile(path), jet);
    }

    void valuesExact_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("codepage");
        QTest::newRow("Jet 4") << QStringLiteral("values4") << 4 << 0;
        QTest::newRow("Jet 3, code page 936") << QStringLiteral("values3") << 3 << 936;
    }

    // The database made of a generated file holds the generator's values
    // exactly: Null and '' apart, doubles, singles, currency and decimals,
    // dates with their times, memos inline, on a page and chained, text
    // compressed or not and outside the BMP, rows moved or deleted, columns
    // added after rows were written, names in another letter case.
    void valuesExact()
    {
        QFETCH(QString, file);
        QFETCH(int, version);
        QFETCH(int, codepage);
        const jet::JetExchange exchange(Fixture(file + QStringLiteral(".mdb")), 0, {});
        QCOMPARE(exchange.version(), version);
        QCOMPARE(exchange.codepage(), codepage);
        const QStringList got = Dump(exchange.image());
        const QStringList expected = Dump(ReadAll(Fixture(file + QStringLiteral(".expected.sqlite"))));
        QCOMPARE(got.size(), expected.size());
        for (qsizetype i = 0; i < got.size(); ++i)
            QCOMPARE(got.at(i), expected.at(i));
        QCOMPARE(exchange.Check().verdict, exchangedb::CheckVerdict::Passed);
    }

    // The import reads the database where the reading left it: the
    // connection keeps those bytes, so that a file chosen again (which drops
    // the reading) cannot pull them from under an import still running.
    void connectionKeepsTheImage()
    {
        auto exchange =
            std::make_unique<jet::JetExchange>(Fixture(QStringLiteral("values4.mdb")), 0, jet::ReaderWait{});
        const std::unique_ptr<exchangedb::ExchangeConnection> connection = exchange->Open();
        exchange.reset();
        const QStringList expected = Dump(ReadAll(Fixture(QStringLiteral("values4.expected.sqlite"))));
        QCOMPARE(Dump(connection->handle()), expected);
    }

    void crossCheckedWithMdbReader_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("Jet 4") << QStringLiteral("values4");
        QTest::newRow("Jet 3") << QStringLiteral("values3");
    }

    // The generator and libmdb follow one description of the format; the npm
    // package mdb-reader, written apart from both, reads the generated files
    // to the same rows (its Jet 3 text is code page 1252, so only ASCII text
    // is compared there). It is fetched into the build folder on first use.
    void crossCheckedWithMdbReader()
    {
        QFETCH(QString, file);
        const QString modules = QStringLiteral(PAVIEW_BINARY_DIR "/npm-mdb-reader");
        if (!QFile::exists(modules + QStringLiteral("/node_modules/mdb-reader/package.json"))) {
            QProcess npm;
            npm.start(QStringLiteral("npm"),
                      {QStringLiteral("install"), QStringLiteral("--prefix"), modules, QStringLiteral("--no-audit"),
                       QStringLiteral("--no-fund"), QStringLiteral("mdb-reader@3.2.0")});
            if (!npm.waitForFinished(300'000) || npm.exitStatus() != QProcess::NormalExit || npm.exitCode() != 0)
                QSKIP(qPrintable(
                    QStringLiteral("mdb-reader could not be fetched with npm (%1): not cross-checked")
                        .arg(npm.errorString() + u' ' + QString::fromLocal8Bit(npm.readAllStandardError()).left(200))));
        }
        QProcess node;
        node.start(QStringLiteral("node"), {QStringLiteral(PAVIEW_SOURCE_DIR "/tests/jet/read-with-mdb-reader.mjs"),
                                            modules, Fixture(file + QStringLiteral(".mdb"))});
        if (!node.waitForStarted())
            QSKIP("node is not installed: not cross-checked with mdb-reader");
        QVERIFY(node.waitForFinished(120'000));
        QVERIFY2(node.exitCode() == 0, node.readAllStandardError().constData());
        const QJsonObject read = QJsonDocument::fromJson(node.readAllStandardOutput()).object();
        const QJsonObject expected = TablesOf(Fixture(file + QStringLiteral(".expected.sqlite")));
        const bool jet3 = file == QLatin1String("values3");
        QCOMPARE(read.size(), 15);
        for (auto table = read.begin(); table != read.end(); ++table) {
            QString name;
            for (const QString &candidate : expected.keys()) {
                if (candidate.compare(table.key(), Qt::CaseInsensitive) == 0)
                    name = candidate;
            }
            QVERIFY2(!name.isEmpty(), qPrintable(table.key()));
            const QJsonArray rows = table.value().toArray();
            QStringList columns;
            if (!rows.isEmpty()) {
                for (const QString &column : rows.first().toObject().keys())
                    columns << column.toLower();
            }
            QCOMPARE(Canonical(rows, columns, jet3), Canonical(expected.value(name).toArray(), columns, jet3));
        }
    }

    // Jet 3 text whose header names the wrong code page is read in the one
    // given instead; text the code page cannot hold is refused, naming it.
    void codepageGiven()
    {
        const QString file = Fixture(QStringLiteral("values3.mdb"));
        const jet::JetExchange inHeader(file, 0, {});
        const jet::JetExchange given(file, 936, {});
        QCOMPARE(Dump(given.image()), Dump(inHeader.image()));
        // Code page 850 has a character for every byte: read, but not the same text.
        const jet::JetExchange western(file, 850, {});
        QCOMPARE(western.codepage(), 850);
        QVERIFY(Dump(western.image()) != Dump(inHeader.image()));
        // Code page 1252 has bytes without one: the reason names the code page.
        QVERIFY2(RefusalOf(file, 1252).contains(QStringLiteral("不能按代码页 1252 读取")),
                 qPrintable(RefusalOf(file, 1252)));
        QVERIFY2(RefusalOf(file, 65001).contains(QStringLiteral("代码页 65001")), qPrintable(RefusalOf(file, 65001)));
    }

    void damagedFilesRefused_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reason");
        QTest::newRow("truncated at a page") << QStringLiteral("truncated.mdb") << QStringLiteral("可能被截断");
        QTest::newRow("truncated inside a page") << QStringLiteral("mid-page.mdb") << QStringLiteral("不是整页");
        QTest::newRow("usage map of no length")
            << QStringLiteral("usage-map.mdb") << QStringLiteral("表 t_pa_Personal 的页面分配表缺失或已损坏");
        QTest::newRow("chain looping back")
            << QStringLiteral("looped-chain.mdb") << QStringLiteral("表 t_paFormula 字段 FFormula 的长文本已损坏");
        QTest::newRow("garbage pages") << QStringLiteral("garbage-pages.mdb") << QStringLiteral("不是该表的数据页");
        QTest::newRow("a row more declared than stored")
            << QStringLiteral("row-count.mdb") << QStringLiteral("表 t_pa_Personal 应有 296 条记录，实际读到 295 条");
        QTest::newRow("a table missing") << QStringLiteral("missing-table.mdb")
                                         << QStringLiteral("没有表 t_Pa_ItemRefType");
    }

    // Each damaged file is refused whole, with its cause, quickly.
    void damagedFilesRefused()
    {
        QFETCH(QString, file);
        QFETCH(QString, reason);
        QString path = Fixture(file);
        if (file == QLatin1String("mid-page.mdb")) {
            path = Path(file);
            QFile cut(path);
            QVERIFY(cut.open(QIODevice::WriteOnly | QIODevice::Truncate));
            cut.write(ReadAll(Fixture(QStringLiteral("values4.mdb"))).chopped(1000));
        }
        QElapsedTimer clock;
        clock.start();
        const QString refusal = RefusalOf(path);
        QVERIFY2(refusal.contains(reason), qPrintable(refusal));
        QVERIFY(refusal.contains(QDir::toNativeSeparators(path)));
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    }

    void readerFaultsContained_data()
    {
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<QString>("reason");
        QTest::newRow("crash") << QStringLiteral("crash") << QStringLiteral("异常终止");
        QTest::newRow("endless loop") << QStringLiteral("spin") << QStringLiteral("超过 2 秒仍未完成");
        QTest::newRow("waits for ever") << QStringLiteral("sleep") << QStringLiteral("超过 2 秒仍未完成");
        QTest::newRow("memory without end") << QStringLiteral("grow") << QStringLiteral("所需内存超过 64 MB");
        QTest::newRow("output without end") << QStringLiteral("flood") << QStringLiteral("得到的数据超过 2 MB");
        QTest::newRow("output cut short") << QStringLiteral("cut") << QStringLiteral("输出不完整");
    }

    // Whatever the reader does, the reading ends within its limits with the
    // reason, and the caller's pump turns while it waits.
    void readerFaultsContained()
    {
        QFETCH(QString, behaviour);
        QFETCH(QString, reason);
        jet::SetReaderProgram(QStringLiteral(PAVIEW_MISBEHAVING_READER));
        jet::ReaderLimits limits;
        limits.timeoutMs = 2000;
        limits.cpuSeconds = 4;
        limits.memoryBase = qint64(64) << 20;
        limits.memoryPerFileByte = 0;
        limits.outputBase = qint64(2) << 20;
        limits.outputPerFileByte = 0;
        jet::SetReaderLimits(limits);
        const QString path = Path(behaviour + QStringLiteral(".mdb"));
        QVERIFY(QFile::copy(Fixture(QStringLiteral("values4.mdb")), path));

        int turns = 0;
        QElapsedTimer clock;
        clock.start();
        try {
            jet::ReadJetFile(path, 0, {[&turns] { ++turns; }, {}});
            QFAIL("read");
        } catch (const jet::JetReadError &error) {
            QVERIFY2(error.description().contains(reason), qPrintable(error.description()));
            QVERIFY(!error.stopped());
        }
        QVERIFY2(clock.elapsed() < 8000, qPrintable(QString::number(clock.elapsed())));
        if (behaviour == QLatin1String("spin") || behaviour == QLatin1String("sleep"))
            QVERIFY2(turns > 20, qPrintable(QString::number(turns)));
    }

    // A stop request ends the reading at once, as a stop.
    void readingStops()
    {
        jet::SetReaderProgram(QStringLiteral(PAVIEW_MISBEHAVING_READER));
        const QString path = Path(QStringLiteral("sleep.mdb"));
        QFile::remove(path);
        QVERIFY(QFile::copy(Fixture(QStringLiteral("values4.mdb")), path));
        int turns = 0;
        try {
            jet::ReadJetFile(path, 0, {[&turns] { ++turns; }, [&turns] { return turns >= 3; }});
            QFAIL("read");
        } catch (const jet::JetReadError &error) {
            QVERIFY(error.stopped());
        }
    }

    // The reader gets none of the caller's environment (libmdb reads MDBPATH,
    // MDBOPTS, MDB_JET3_CHARSET and MDBICONV) and runs with its limits.
    void readerEnvironmentAndLimits()
    {
        jet::SetReaderProgram(QStringLiteral(PAVIEW_MISBEHAVING_READER));
        for (const char *name : {"MDBPATH", "MDBOPTS", "MDB_JET3_CHARSET", "MDBICONV", "HOME"})
            qputenv(name, "/somewhere");
        const QString environment = Path(QStringLiteral("environment.mdb"));
        const QString limits = Path(QStringLiteral("limits.mdb"));
        for (const QString &path : {environment, limits}) {
            QFile::remove(path);
            QVERIFY(QFile::copy(Fixture(QStringLiteral("values4.mdb")), path));
        }
        const QString seen = RefusalOf(environment);
        QVERIFY(!seen.isEmpty());
        for (const char *name : {"MDBPATH", "MDBOPTS", "MDB_JET3_CHARSET", "MDBICONV", "HOME", "PATH"})
            QVERIFY2(!seen.contains(QLatin1String(name) + u'='), qPrintable(seen));
        const QString bounds = RefusalOf(limits);
        QVERIFY2(bounds.contains(QStringLiteral("cpu=%1 core=0").arg(jet::CurrentReaderLimits().cpuSeconds)),
                 qPrintable(bounds));
    }
};

QTEST_GUILESS_MAIN(TestJet)
#include "test_jet.moc"
