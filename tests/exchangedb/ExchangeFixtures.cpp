/*
 * Helpers the exchange database tests use to build and inspect files on disk without going through
 * the code under test. RunSql, QueryColumn and MakeInterruptedWrite each open their own
 * short-lived SQLite connection under a fresh name from NextName, do their work and remove the
 * connection before returning, so only the files carry state from one call to the next.
 * ExclusiveLock instead keeps its connection, and with it the lock, for as long as the object
 * lives. Failures that leave a fixture unable to go on end the process through qFatal, while
 * MakeInterruptedWrite and ExclusiveLock report trouble through their return value or held().
 */
#include "ExchangeFixtures.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QVariantList>

namespace fixtures {

namespace {
// Qt keeps connections in a registry by name, and adding a name already in use replaces that
// connection, so every helper takes a new name from this counter: fixture-1, fixture-2, and so on.
QString NextName()
{
    static int serial = 0;
    return QStringLiteral("fixture-%1").arg(++serial);
}

// A plain connection for the length of a scope.
class PlainConnection {
public:
    // Opening with the SQLite driver creates the file when it is missing, which is how RunSql can
    // make a fresh database at a new path.
    explicit PlainConnection(const QString &path) : m_name(NextName())
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        if (!db.open())
            qFatal("fixture cannot open %s", qPrintable(path));
    }
    // The handle from database() is a temporary that is gone by the end of the statement, so no
    // QSqlDatabase copy is left alive when removeDatabase runs.
    ~PlainConnection()
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

private:
    QString m_name;
};
} // namespace

QString BuiltTemplate()
{
    // The folder comes from a compile-time macro joined to the literal, so the path points at the
    // build's output and not at the component folder the tests switch with SetComponentFolder.
    return QStringLiteral(PAVIEW_COMPONENT_DIR "/PaBaseData.bak");
}

QString BuiltWorkgroupFile()
{
    return QStringLiteral(PAVIEW_COMPONENT_DIR "/SYSTEM.MDA");
}

// An unreadable or missing file gives an empty array, the same as an empty file.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Truncate makes a shorter write replace a longer file completely, and a short write aborts the
// run.
void WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("fixture cannot write %s", qPrintable(path));
}

QStringList Listing(const QString &folder)
{
    // Hidden entries are included and the list is sorted, so two listings taken before and after
    // an action compare equal only when nothing was added or left behind.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

void RunSql(const QString &path, const QStringList &statements)
{
    PlainConnection connection(path);
    for (const QString &sql : statements) {
        // Each statement gets its own query, which is destroyed before the connection's destructor
        // removes the connection.
        QSqlQuery query(connection.db());
        if (!query.exec(sql))
            qFatal("fixture statement failed: %s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
    }
}

QVariantList QueryColumn(const QString &path, const QString &sql)
{
    PlainConnection connection(path);
    QVariantList values;
    // The query is declared after the connection, so it is destroyed first, before the connection
    // is removed.
    QSqlQuery query(connection.db());
    if (!query.exec(sql))
        qFatal("fixture query failed: %s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
    while (query.next())
        values.append(query.value(0));
    return values;
}

ExclusiveLock::ExclusiveLock(const QString &path) : m_name(NextName())
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    db.setDatabaseName(path);
    if (db.open()) {
        QSqlQuery query(db);
        // In exclusive locking mode SQLite keeps the lock once taken, and BEGIN EXCLUSIVE takes it
        // right away. m_held is true only when both statements succeed and stays false when the
        // file cannot be opened.
        m_held = query.exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE")) &&
                 query.exec(QStringLiteral("BEGIN EXCLUSIVE"));
    }
}

ExclusiveLock::~ExclusiveLock()
{
    {
        // The inner scope destroys this handle before removeDatabase, so the connection is not in
        // use when it is removed.
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

bool MakeInterruptedWrite(const QString &path)
{
    // A writer whose cache is too small for its transaction spills changed
    // pages into the file after saving them in its journal; a copy of both
    // taken then is what a killed writer leaves.
    const QString writing = path + QStringLiteral(".writing");
    // QFile::copy does not overwrite, so a leftover working copy from an earlier run is removed
    // first. The same rule makes the copies to path fail when path already exists.
    QFile::remove(writing);
    if (!QFile::copy(BuiltTemplate(), writing))
        return false;
    const QString name = NextName();
    bool copied = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(writing);
        if (db.open()) {
            QSqlQuery query(db);
            // A cache of one page forces SQLite to spill changed pages into the file during the
            // transaction, after it has saved the originals in the rollback journal.
            bool written = query.exec(QStringLiteral("PRAGMA cache_size=1")) && query.exec(QStringLiteral("BEGIN"));
            // 500 rows, each with a 200-character name, change far more than one page, so the
            // spill is certain to happen before the loop ends.
            for (int i = 0; written && i < 500; ++i)
                written =
                    query.exec(QStringLiteral("INSERT INTO t_pa_item (FItemID, FNumber, FName) VALUES (%1, '%1', '%2')")
                                   .arg(i + 1)
                                   .arg(QString(200, u'x')));
            // The file and its journal are copied mid-transaction, while the journal still exists.
            // The rollback afterwards puts only the working copy back.
            copied = written && QFile::exists(writing + QStringLiteral("-journal")) && QFile::copy(writing, path) &&
                     QFile::copy(writing + QStringLiteral("-journal"), path + QStringLiteral("-journal"));
            query.exec(QStringLiteral("ROLLBACK"));
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    QFile::remove(writing);
    return copied;
}

void SetWorkgroupPasswordSetting(const QString &value)
{
    // IniFormat with UserScope stores the value in a per-user ini file.
    QSettings store(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Velmora"), QStringLiteral("NTV"));
    if (value.isEmpty())
        store.remove(QStringLiteral("Exchange/WorkgroupPassword"));
    else
        store.setValue(QStringLiteral("Exchange/WorkgroupPassword"), value);
    // The sync writes the change to the file before this function returns, so a separate QSettings
    // object opened later reads the new value.
    store.sync();
}

} // namespace fixtures
