// Sealed exchange files on the command line: a round trip through one, files
// that fail to open, runs that do not complete, and a seal that cannot be
// written.
#include "CliFiles.h"
#include "CliHarness.h"
#include "CliTests.h"
#include "ExchangeTables.h"
#include "FolderWatch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QtEndian>

#include <csignal>
#include <sys/resource.h>

using namespace clitest;
using namespace Qt::StringLiterals;

namespace {
// The sizes of the format (exchangedb/SealedFile.md).
constexpr qsizetype HeaderSize = 132;
constexpr qsizetype SealedChunkSize = 65536 + 17;

// Makes the SQLite database at path larger than a sealed file holds: free
// pages appended until its pages add up to more than 2 GiB, listed on trunk
// pages of its free list as the engine keeps them (the page of the locking
// bytes left out). The file stays sparse.
bool GrowBeyondSealable(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray header = file.read(100);
    const auto number = [&header](int at) { return qFromBigEndian<quint32>(header.constData() + at); };
    const quint16 sizeField = qFromBigEndian<quint16>(header.constData() + 16);
    const quint32 pageSize = sizeField == 1 ? 65536 : sizeField;
    const quint32 perTrunk = (pageSize - quint8(header.at(20))) / 4 - 8 + 1; // the trunk and its leaves
    const quint32 pages = number(28);
    const quint32 total = quint32((qint64(1) << 31) / pageSize) + 1;
    const quint32 lockingPage = quint32((qint64(1) << 30) / pageSize) + 1;
    QList<quint32> free;
    for (quint32 page = pages + 1; page <= total; ++page) {
        if (page != lockingPage)
            free << page;
    }
    if (!file.resize(qint64(total) * pageSize))
        return false;
    for (qsizetype first = 0; first < free.size(); first += perTrunk) {
        const QList<quint32> trunk = free.mid(first, perTrunk);
        QByteArray page(4 * (trunk.size() + 1), '\0');
        qToBigEndian<quint32>(first + perTrunk < free.size() ? free.at(first + perTrunk) : number(32), page.data());
        qToBigEndian<quint32>(quint32(trunk.size() - 1), page.data() + 4);
        for (qsizetype leaf = 1; leaf < trunk.size(); ++leaf)
            qToBigEndian<quint32>(trunk.at(leaf), page.data() + 4 + 4 * leaf);
        if (!file.seek(qint64(trunk.first() - 1) * pageSize) || file.write(page) != page.size())
            return false;
    }
    qToBigEndian<quint32>(total, header.data() + 28);
    qToBigEndian<quint32>(free.first(), header.data() + 32);
    qToBigEndian<quint32>(number(36) + quint32(free.size()), header.data() + 36);
    return file.seek(0) && file.write(header) == header.size();
}

QStringList Listing(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}
} // namespace

void TestCommandLine::WriteSealedFixtures()
{
    // The file ends with a line break as an editor leaves it; it is no part of the passphrase.
    m_passphraseFile = Path(u"passphrase.txt"_s);
    QFile passphrase(m_passphraseFile);
    QVERIFY(passphrase.open(QIODevice::WriteOnly));
    passphrase.write(SealedPassphrase.toUtf8() + "\r\n");
    passphrase.close();
    m_wrongPassphraseFile = Path(u"wrong-passphrase.txt"_s);
    QFile wrong(m_wrongPassphraseFile);
    QVERIFY(wrong.open(QIODevice::WriteOnly));
    wrong.write("not the passphrase\n");
    wrong.close();
    m_sealed = Path(u"sealed.mdb"_s);
    const CliResult result = RunPaview(Export(m_demo, m_sealed) + Sealing());
    QVERIFY2(result.exitCode == 0, result.err.constData());
}

// An export sealed with a passphrase, checked and imported into an empty
// account, gives that account what a plain export and import give. Neither
// run makes a file beside the target other than the export's draft, nor a
// temporary file; the passphrase shows in no output.
void TestCommandLine::sealedRoundTrip()
{
    const QStringList category{u"--category"_s, u"1"_s};
    const QString folder = Path(u"sealed-trip"_s);
    const QString temp = Path(u"sealed-trip-tmp"_s);
    QVERIFY(QDir().mkpath(folder) && QDir().mkpath(temp));
    const QString target = folder + u"/basedata.mdb"_s;
    QProcessEnvironment environment = HeadlessEnvironment();
    environment.insert(u"TMPDIR"_s, temp);
    environment.insert(u"SQLITE_TMPDIR"_s, temp);
    QList<CliResult> results;

    FolderWatch exportWatch({folder, temp});
    QVERIFY(exportWatch.isValid());
    results << RunPaview(Export(m_demo, target) + category + Sealing(), environment);
    QCOMPARE(results.last().exitCode, 0);
    QVERIFY(results.last().Out().contains(u"所有数据引出完成\r\n"_s));
    // The draft beside the target, then the target it became.
    const QStringList appeared = exportWatch.Appeared();
    QCOMPARE(appeared.size(), 2);
    QVERIFY2(QFileInfo(appeared.first()).fileName().startsWith(u".basedata.mdb.paview-export-"_s),
             qPrintable(appeared.join(u' ')));
    QCOMPARE(appeared.last(), target);
    QCOMPARE(QFileInfo(target).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFileDevice::Permissions());
    const QByteArray sealed = ReadAll(target);
    QVERIFY(sealed.startsWith("paview sealed exchange file\n"));
    QVERIFY(!sealed.contains("t_pa_item")); // a plain database holds its schema's text

    QProcessEnvironment withPassphrase = environment;
    withPassphrase.insert(u"PAVIEW_PASSPHRASE"_s, SealedPassphrase);
    results << RunPaview({u"check"_s, target}, withPassphrase);
    QCOMPARE(results.last().exitCode, 0);
    QVERIFY2(results.last().Out().contains(u"通过了结构检查"_s), qPrintable(results.last().Err()));

    const QString empty = Path(u"sealed-trip.db"_s);
    QVERIFY(CreateAccount(empty));
    FolderWatch importWatch({folder, temp});
    QVERIFY(importWatch.isValid());
    results << RunPaview(Import(empty, target) + category + QStringList{u"--passphrase-file"_s, m_passphraseFile},
                         environment);
    QCOMPARE(results.last().exitCode, 0);
    QVERIFY2(results.last().Out().contains(u"所有数据引入完成\r\n"_s), qPrintable(results.last().Out()));
    QCOMPARE(importWatch.Appeared(), QStringList());

    const QString plain = Path(u"sealed-trip-plain.mdb"_s);
    const QString again = Path(u"sealed-trip-again.mdb"_s);
    QCOMPARE(RunPaview(Export(m_demo, plain) + category).exitCode, 0);
    QCOMPARE(RunPaview(Export(empty, again) + category).exitCode, 0);
    QVERIFY(!Contents(plain).isEmpty());
    QCOMPARE(Contents(again), Contents(plain));
    for (const CliResult &result : std::as_const(results)) {
        QVERIFY(!result.Out().contains(SealedPassphrase));
        QVERIFY(!result.Err().contains(SealedPassphrase));
    }
}

void TestCommandLine::sealedWrongUsage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("passphraseVariable"); // PAVIEW_PASSPHRASE, unset when empty
    QTest::addColumn<QString>("says");
    const QString target = Path(u"wrongly-sealed.mdb"_s);
    const QString log = Path(u"wrongly-sealed.sql"_s);
    QTest::newRow("a statement log beside --encrypt")
        << Export(m_demo, target) + Sealing() + QStringList{u"--sql-log"_s, log} << QString()
        << u"--sql-log 不能与 --encrypt"_s;
    QTest::newRow("a passphrase in the environment without --encrypt")
        << Export(m_demo, target) << SealedPassphrase << u"PAVIEW_PASSPHRASE"_s;
}

// What would leave a user's data in the clear where a sealed file was meant
// is wrong usage, and writes nothing.
void TestCommandLine::sealedWrongUsage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, passphraseVariable);
    QFETCH(QString, says);
    QProcessEnvironment environment = HeadlessEnvironment();
    if (!passphraseVariable.isEmpty())
        environment.insert(u"PAVIEW_PASSPHRASE"_s, passphraseVariable);
    const CliResult result = RunPaview(arguments, environment);
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(result.Err().contains(says), qPrintable(result.Err()));
    QVERIFY(!QFileInfo::exists(Path(u"wrongly-sealed.mdb"_s)));
    QVERIFY(!QFileInfo::exists(Path(u"wrongly-sealed.sql"_s)));
}

void TestCommandLine::passphraseTypedOnTerminal_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("typed"); // one line a prompt; none: Ctrl-C at the first prompt
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("says");    // on standard output or standard error
    QTest::addColumn<bool>("warnsWeak");  // the passphrase for a new file is weak
    QTest::addColumn<QString>("written"); // a sealed file to open with the typed passphrase afterwards

    const QString exported = Path(u"typed-export.mdb"_s);
    const QString encrypted = Path(u"typed-encrypt.mdb"_s);
    const QString account = Path(u"typed-into.db"_s);
    const QStringList once{SealedPassphrase};
    const QStringList twice{SealedPassphrase, SealedPassphrase};
    QTest::newRow("check") << QStringList{u"check"_s, m_sealed} << once << 0 << u"通过了结构检查"_s << false
                           << QString();
    QTest::newRow("import") << Import(account, m_sealed) + QStringList{u"--kinds"_s, u"Dep,Emp,Bank"_s} << once << 0
                            << u"所有数据引入完成"_s << false << QString();
    QTest::newRow("decrypt") << QStringList{u"decrypt"_s, m_sealed, u"--to"_s, Path(u"typed-plain.mdb"_s)} << once << 0
                             << u"已解密写入"_s << false << QString();
    QTest::newRow("export, asked twice") << Export(m_demo, exported) + QStringList{u"--encrypt"_s} << twice << 0
                                         << u"所有数据引出完成"_s << false << exported;
    QTest::newRow("encrypt, asked twice")
        << QStringList{u"encrypt"_s, Path(u"typed-plain-source.mdb"_s), u"--to"_s, encrypted} << twice << 0
        << u"已加密写入"_s << false << encrypted;
    QTest::newRow("encrypt, a weak passphrase")
        << QStringList{u"encrypt"_s, Path(u"typed-plain-source.mdb"_s), u"--to"_s, Path(u"typed-weak.mdb"_s)}
        << QStringList{u"payroll"_s, u"payroll"_s} << 0 << u"已加密写入"_s << true << QString();
    QTest::newRow("export, the two entries differ")
        << Export(m_demo, Path(u"typed-differ.mdb"_s)) + QStringList{u"--encrypt"_s}
        << QStringList{SealedPassphrase, u"Sealed passphrase of the tests 7Qx?"_s} << 1 << u"两次输入的密码不一致"_s
        << false << QString();
    QTest::newRow("check, Ctrl-C at the prompt")
        << QStringList{u"check"_s, m_sealed} << QStringList() << 3 << u"没有输入密码"_s << false << QString();
}

// Without --passphrase-file or PAVIEW_PASSPHRASE, on a terminal the
// passphrase is asked for there, for a new file twice: nothing typed shows,
// the terminal echoes again afterwards, and the typed passphrase is the one
// the file is sealed with. A weak one for a new file is warned of, not
// refused.
void TestCommandLine::passphraseTypedOnTerminal()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, typed);
    QFETCH(int, exitCode);
    QFETCH(QString, says);
    QFETCH(bool, warnsWeak);
    QFETCH(QString, written);
    if (!QFileInfo::exists(Path(u"typed-into.db"_s)))
        QVERIFY(CreateAccount(Path(u"typed-into.db"_s)));
    if (!QFileInfo::exists(Path(u"typed-plain-source.mdb"_s)))
        QCOMPARE(RunPaview(Export(m_demo, Path(u"typed-plain-source.mdb"_s))).exitCode, 0);

    TerminalProcess run(arguments, TerminalProcess::Input);
    QVERIFY(run.started());
    for (qsizetype prompt = 1; prompt <= qMax<qsizetype>(typed.size(), 1); ++prompt) {
        QVERIFY2(run.WaitFor(QRegularExpression(u"(?s)(密码：.*){%1}"_s.arg(prompt))), run.shown.constData());
        QVERIFY(!run.Echoes());
        if (typed.isEmpty())
            QCOMPARE(::kill(static_cast<pid_t>(run.process.processId()), SIGINT), 0);
        else
            QVERIFY(run.Type(typed.at(prompt - 1).toUtf8() + '\n'));
    }
    QVERIFY(run.Finish());
    QCOMPARE(run.process.exitStatus(), QProcess::NormalExit);
    const QString out = QString::fromUtf8(run.process.readAllStandardOutput());
    const QString err = QString::fromUtf8(run.process.readAllStandardError());
    QCOMPARE(run.process.exitCode(), exitCode);
    QVERIFY2(out.contains(says) || err.contains(says), qPrintable(out + err));
    QCOMPARE(err.contains(u"密码强度弱"_s), warnsWeak);
    QVERIFY(run.Echoes());
    for (const QString &line : std::as_const(typed))
        QVERIFY2(!QString::fromUtf8(run.shown).contains(line), run.shown.constData());
    if (!written.isEmpty())
        QCOMPARE(RunPaview({u"check"_s, written, u"--passphrase-file"_s, m_passphraseFile}).exitCode, 0);
}

void TestCommandLine::damagedSealedFileRefused_data()
{
    QTest::addColumn<qsizetype>("cutAt");  // -1: not cut
    QTest::addColumn<qsizetype>("flipAt"); // -1: no byte flipped
    QTest::addColumn<bool>("rightPassphrase");
    QTest::addColumn<QString>("says");
    QTest::newRow("wrong passphrase") << qsizetype(-1) << qsizetype(-1) << false << u"密码不对"_s;
    QTest::newRow("cut at a chunk boundary")
        << HeaderSize + 2 * SealedChunkSize << qsizetype(-1) << true << u"文件被截断了"_s;
    QTest::newRow("cut inside a chunk") << HeaderSize + 2 * SealedChunkSize + 1000 << qsizetype(-1) << true
                                        << u"文件被截断了"_s;
    QTest::newRow("a byte of the header") << qsizetype(-1) << qsizetype(50) << true << u"文件头已被改动"_s;
    QTest::newRow("a byte of the magic text")
        << qsizetype(-1) << qsizetype(3) << true << u"不是加密的交换文件，也不是交换文件"_s;
    QTest::newRow("a byte of the content")
        << qsizetype(-1) << HeaderSize + SealedChunkSize + 70 << true << u"已被改动或已损坏"_s;
}

// A sealed file that does not open whole is refused by the check and by the
// import, each with its reason; the import stores nothing of it.
void TestCommandLine::damagedSealedFileRefused()
{
    QFETCH(qsizetype, cutAt);
    QFETCH(qsizetype, flipAt);
    QFETCH(bool, rightPassphrase);
    QFETCH(QString, says);
    QByteArray bytes = ReadAll(m_sealed);
    QVERIFY(bytes.size() > HeaderSize + 3 * SealedChunkSize);
    if (cutAt >= 0)
        bytes.truncate(cutAt);
    if (flipAt >= 0)
        bytes[flipAt] = char(bytes[flipAt] ^ 0x10);
    const QString damaged = Path(u"damaged.mdb"_s);
    QFile file(damaged);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    const QStringList passphrase{u"--passphrase-file"_s, rightPassphrase ? m_passphraseFile : m_wrongPassphraseFile};
    const QString account = Path(u"damaged-into.db"_s);
    if (!QFile::exists(account))
        QVERIFY(CreateAccount(account));

    for (const QStringList &arguments :
         {QStringList{u"check"_s, damaged} + passphrase, Import(account, damaged) + passphrase}) {
        const CliResult result = RunPaview(arguments);
        QVERIFY(result.finished);
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.Err().contains(says) && result.Err().contains(damaged), qPrintable(result.Err()));
        QVERIFY(result.out.isEmpty());
    }
    QCOMPARE(ItemCount(account, 3), 0);
    QCOMPARE(ItemCount(account, 81), 0);
}

// A plain exchange file larger than a sealed file holds is refused with that
// reason before it is read, and nothing is written.
void TestCommandLine::encryptRefusesWhatASealedFileCannotHold()
{
    const QString large = Path(u"large-plain.mdb"_s);
    QCOMPARE(RunPaview(Export(m_demo, large)).exitCode, 0);
    QVERIFY(GrowBeyondSealable(large));
    const CliResult check = RunPaview({u"check"_s, large});
    QVERIFY2(check.exitCode == 0, qPrintable(check.Err()));
    const QString target = Path(u"large-sealed.mdb"_s);
    const CliResult result =
        RunPaview({u"encrypt"_s, large, u"--to"_s, target, u"--passphrase-file"_s, m_passphraseFile});
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.Err().contains(u"有 2049 MB，超过了加密的交换文件能容纳的 2047 MB"_s), qPrintable(result.Err()));
    QVERIFY(!QFileInfo::exists(target));
}

void TestCommandLine::sealedExportEndsUnfinished_data()
{
    QTest::addColumn<bool>("stopped"); // else ended by a bad value
    QTest::newRow("stopped by Ctrl-C, keeping the part") << true;
    QTest::newRow("a bad value in the last list") << false;
}

// A sealed export that is stopped or fails ends as a plain one does: the
// earlier file stays; the part a stopped run keeps lies beside it, sealed,
// with the mark of an unfinished export inside.
void TestCommandLine::sealedExportEndsUnfinished()
{
    QFETCH(bool, stopped);
    const QString target = Path(stopped ? u"sealed-stopped.mdb"_s : u"sealed-failed.mdb"_s);
    const QString kept = Path(stopped ? u"sealed-stopped.incomplete.mdb"_s : u"sealed-failed.incomplete.mdb"_s);
    QVERIFY(QFile::copy(m_sealed, target));
    if (stopped) {
        // Stopped once the progress bar shows employee details written.
        TerminalProcess run(Export(m_large, target) + Sealing() + QStringList{u"--keep-partial"_s},
                            TerminalProcess::Error);
        QVERIFY2(run.WaitFor(QRegularExpression(u"职员明细：[1-9]"_s)), run.shown.constData());
        QCOMPARE(::kill(static_cast<pid_t>(run.process.processId()), SIGINT), 0);
        QVERIFY(run.Finish());
        QCOMPARE(run.process.exitCode(), 3);
    } else {
        const QString account = Path(u"sealed-bad-value.db"_s);
        QVERIFY(QFile::copy(m_demo, account));
        QVERIFY(RunSql(account, u"UPDATE t_Pa_ItemRefType SET FUnFisplay = 'not a number'"_s));
        const CliResult result = RunPaview(Export(account, target) + Sealing());
        QCOMPARE(result.exitCode, 1);
        QVERIFY(!result.Out().contains(u"所有数据引出完成"_s));
    }
    QCOMPARE(ReadAll(target), ReadAll(m_sealed));
    QCOMPARE(QFileInfo::exists(kept), stopped);
    if (!stopped)
        return;
    QVERIFY(ReadAll(kept).startsWith("paview sealed exchange file\n"));
    const QStringList passphrase{u"--passphrase-file"_s, m_passphraseFile};
    const CliResult check = RunPaview(QStringList{u"check"_s, kept} + passphrase);
    QCOMPARE(check.exitCode, 1);
    QVERIFY2(check.Err().contains(u"来自一次没有完成的引出"_s), qPrintable(check.Err()));

    const QString plain = kept + u".plain"_s;
    QCOMPARE(RunPaview(QStringList{u"decrypt"_s, kept, u"--to"_s, plain} + passphrase).exitCode, 0);
    QCOMPARE(QueryRows(plain, u"SELECT typeof(user_version), user_version FROM pragma_user_version"_s),
             (Rows{{u"integer:65537"_s}}));
    const qsizetype details = TableRows(plain, u"t_pa_Personal"_s).size();
    QVERIFY2(details > 0 && details < ItemCount(plain, 3), qPrintable(QString::number(details)));
}

// A sealed file that cannot be written whole (here a limit on the size of the
// files paview writes, as a full disk would) ends the export with its error;
// the earlier target stays as it was and the draft goes.
void TestCommandLine::sealedExportWithoutRoomKeepsOldTarget()
{
    const QString folder = Path(u"sealed-no-room"_s);
    QVERIFY(QDir().mkpath(folder));
    const QString target = folder + u"/basedata.mdb"_s;
    QVERIFY(QFile::copy(m_sealed, target));
    const QByteArray earlier = ReadAll(target);
    QVERIFY(QFileInfo(m_sealed).size() > 100'000);

    QProcess process;
    process.setProcessEnvironment(HeadlessEnvironment());
    process.setChildProcessModifier([] {
        const rlimit limit{100'000, 100'000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::signal(SIGXFSZ, SIG_IGN); // a write beyond the limit fails instead of ending the process
    });
    process.start(PaviewBinary(), Export(m_demo, target) + Sealing());
    QVERIFY(process.waitForFinished(600'000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QVERIFY2(err.contains(u"不能写入引出的数据库"_s), qPrintable(err));
    QCOMPARE(ReadAll(target), earlier);
    QCOMPARE(Listing(folder), QStringList{u"basedata.mdb"_s});
}
