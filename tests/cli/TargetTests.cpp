// The files a run writes and reads, when they are not what the run needs:
// targets of another kind refused before anything is stored, and files that
// cannot be used named with their real cause, in the run's language.
#include "CliFiles.h"
#include "CliHarness.h"
#include "CliTests.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTest>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace clitest;
using namespace Qt::StringLiterals;

namespace {

// What lies in a folder: each entry's name and kind, with a regular file's
// contents, so that a replaced device or a changed file shows.
QStringList Snapshot(const QString &folder)
{
    QStringList entries;
    const QDir dir(folder);
    for (const QString &name :
         dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        struct stat status {};
        ::lstat(QFile::encodeName(dir.filePath(name)).constData(), &status);
        QString entry = name + u' ' + QString::number(status.st_mode & S_IFMT, 8);
        if (S_ISREG(status.st_mode))
            entry += u' ' + QString::fromLatin1(ReadAll(dir.filePath(name)).toHex());
        entries << entry;
    }
    return entries;
}

} // namespace

void TestCommandLine::targetOfAnotherKindRefused_data()
{
    QTest::addColumn<QString>("command"); // export, trace (--sql-log), decrypt, encrypt, report (--report)
    QTest::addColumn<QString>("target");  // in the folder "targets"
    QTest::addColumn<QString>("says");

    const QString device = u"是设备文件，不是普通文件。"_s;
    const QString pipe = u"是管道（FIFO），不是普通文件。"_s;
    const QString folder = u"是文件夹，不是普通文件。"_s;
    const QString notExchange = u"已存在，但不是工资基础数据库文件"_s;
    const QString notText = u"已存在，但不是文本文件"_s;
    QTest::newRow("export: a device") << "export"
                                      << "device" << device;
    QTest::newRow("export: a link to a device") << "export"
                                                << "link-to-device" << device;
    QTest::newRow("export: a pipe") << "export"
                                    << "pipe" << pipe;
    QTest::newRow("export: a folder") << "export"
                                      << "folder" << folder;
    QTest::newRow("export: another account") << "export"
                                             << "other.db" << notExchange;
    QTest::newRow("export: a text file") << "export"
                                         << "notes.txt" << notExchange;
    QTest::newRow("decrypt: a device") << "decrypt"
                                       << "device" << device;
    QTest::newRow("decrypt: another account") << "decrypt"
                                              << "other.db" << notExchange;
    QTest::newRow("encrypt: a pipe") << "encrypt"
                                     << "pipe" << pipe;
    QTest::newRow("report: a device") << "report"
                                      << "device" << device;
    QTest::newRow("report: a pipe") << "report"
                                    << "pipe" << pipe;
    QTest::newRow("report: a folder") << "report"
                                      << "folder" << folder;
    QTest::newRow("report: another account") << "report"
                                             << "other.db" << notText;
    QTest::newRow("statement log: another account") << "trace"
                                                    << "other.db" << notText;
}

// A file that paview writes replaces only a file of its own kind: whatever
// else lies at the path, links followed, is refused before anything is
// written, and stays as it was.
void TestCommandLine::targetOfAnotherKindRefused()
{
    QFETCH(QString, command);
    QFETCH(QString, target);
    QFETCH(QString, says);
    const QString folder = Path(u"targets"_s);
    const auto in = [&folder](const QString &name) { return folder + u'/' + name; };
    if (!QFileInfo::exists(folder)) {
        QVERIFY(QDir().mkpath(in(u"folder"_s)));
        QCOMPARE(::mkfifo(QFile::encodeName(in(u"pipe"_s)).constData(), 0600), 0);
        // A device of the test's own, never one of the system's: with /dev/null's numbers.
        if (::mknod(QFile::encodeName(in(u"device"_s)).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0)
            QVERIFY(QFile::link(u"device"_s, in(u"link-to-device"_s)));
        QVERIFY(CreateAccount(in(u"other.db"_s)));
        QFile notes(in(u"notes.txt"_s));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("notes of the payroll office\n");
        notes.close();
    }
    if (target.contains(u"device"_s) && !QFileInfo::exists(in(u"device"_s)))
        QSKIP("making a device needs root");
    const QString source = Path(u"target-source.mdb"_s);
    if (!QFileInfo::exists(source))
        QCOMPARE(RunPaview(Export(m_demo, source) + QStringList{u"--kinds"_s, u"Bank"_s}).exitCode, 0);
    const QString account = Path(u"target-into.db"_s);
    if (!QFileInfo::exists(account))
        QVERIFY(CreateAccount(account));

    const QStringList passphrase{u"--passphrase-file"_s, m_passphraseFile};
    QStringList arguments;
    if (command == QLatin1String("export"))
        arguments = Export(m_demo, in(target));
    else if (command == QLatin1String("trace"))
        arguments = Export(m_demo, Path(u"traced-elsewhere.mdb"_s)) + QStringList{u"--sql-log"_s, in(target)};
    else if (command == QLatin1String("decrypt"))
        arguments = QStringList{u"decrypt"_s, m_sealed, u"--to"_s, in(target)} + passphrase;
    else if (command == QLatin1String("encrypt"))
        arguments = QStringList{u"encrypt"_s, source, u"--to"_s, in(target)} + passphrase;
    else
        arguments = Import(account, source) + QStringList{u"--report"_s, in(target)};
    const QStringList before = Snapshot(folder);

    const CliResult result = RunPaview(arguments);
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.Err().contains(in(target) + u'”' + says), qPrintable(result.Err()));
    QVERIFY2(result.out.isEmpty(), qPrintable(result.Out()));
    QCOMPARE(Snapshot(folder), before);
    QCOMPARE(ItemCount(account, 81), 0);
    QVERIFY(!QFileInfo::exists(Path(u"traced-elsewhere.mdb"_s)));
}

// What a stopped export kept, an empty file and a sealed file are replaced by
// a new export; so is a report by a new report.
void TestCommandLine::targetOfItsKindReplaced()
{
    const QString folder = Path(u"replaced"_s);
    QVERIFY(QDir().mkpath(folder));
    const QString empty = folder + u"/empty.mdb"_s;
    QFile(empty).open(QIODevice::WriteOnly);
    const QString incomplete = folder + u"/unfinished.mdb"_s;
    QCOMPARE(RunPaview(Export(m_demo, incomplete) + QStringList{u"--kinds"_s, u"Bank"_s}).exitCode, 0);
    QVERIFY(RunSql(incomplete, u"PRAGMA user_version = 65537"_s));
    QCOMPARE(RunPaview({u"check"_s, incomplete}).exitCode, 1);
    const QString sealed = folder + u"/sealed.mdb"_s;
    QVERIFY(QFile::copy(m_sealed, sealed));

    for (const QString &target : {empty, incomplete, sealed}) {
        const CliResult result = RunPaview(Export(m_demo, target) + QStringList{u"--kinds"_s, u"Bank"_s});
        QVERIFY2(result.exitCode == 0, qPrintable(target + u": "_s + result.Err()));
        QCOMPARE(RunPaview({u"check"_s, target}).exitCode, 0);
    }
}

void TestCommandLine::storageCauseNamed_data()
{
    QTest::addColumn<QString>("storage"); // where the account lies
    QTest::addColumn<QString>("cause");
    QTest::newRow("a disk with 24 KB free") << "full" << u"磁盘空间不足"_s;
    QTest::newRow("a read-only mount") << "read-only" << u"不能写入：文件系统是只读的"_s;
}

// An import into an account whose storage cannot take it says why, in the
// run's language: a full disk is not "disk I/O error", a read-only file
// system not a file that cannot be opened.
void TestCommandLine::storageCauseNamed()
{
    QFETCH(QString, storage);
    QFETCH(QString, cause);
    const QString folder = Path(u"storage-"_s + storage);
    QVERIFY(QDir().mkpath(folder));
    const QByteArray mountPoint = QFile::encodeName(folder);
    const bool mounted = storage == QLatin1String("full")
                             ? ::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=2m") == 0
                             : ::mount(mountPoint.constData(), mountPoint.constData(), nullptr, MS_BIND, nullptr) == 0;
    if (!mounted)
        QSKIP("this machine does not let the test mount a file system");
    const auto unmount = qScopeGuard([&mountPoint] { ::umount(mountPoint.constData()); });
    const QString account = folder + u"/account.db"_s;
    QVERIFY(CreateAccount(account));
    if (storage == QLatin1String("full")) {
        // Everything but 24 KB taken by another file.
        struct statvfs room {};
        QCOMPARE(::statvfs(mountPoint.constData(), &room), 0);
        QFile filler(folder + u"/filler"_s);
        QVERIFY(filler.open(QIODevice::WriteOnly));
        QVERIFY(filler.write(QByteArray(qsizetype(room.f_bavail * room.f_frsize) - 24 * 1024, 'x')) > 0);
        filler.close();
    } else {
        QCOMPARE(::mount(nullptr, mountPoint.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr), 0);
    }
    const QString source = Path(u"storage-source.mdb"_s);
    if (!QFileInfo::exists(source))
        QCOMPARE(RunPaview(Export(m_demo, source)).exitCode, 0);

    const CliResult result = RunPaview(Import(account, source));
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 1);
    const QString told = result.Out() + result.Err();
    QVERIFY2(told.contains(cause), qPrintable(told));
    QVERIFY2(!told.contains(u"cannot"_s), qPrintable(told));
}
