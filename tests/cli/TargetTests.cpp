// The files a run writes and reads, when they are not what the run needs:
// files that cannot be used named with their real cause, in the run's
// language.
#include "CliHarness.h"
#include "CliTests.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTest>

#include <sys/mount.h>
#include <sys/statvfs.h>

using namespace clitest;
using namespace Qt::StringLiterals;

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
