// Sealed exchange files: what sealing and opening give back, every way a
// sealed file fails to open, and that an exchange database opened in memory
// never reaches a temporary file.
#include "../cli/FolderWatch.h"
#include "ExchangeFixtures.h"

#include "exchangedb/ExchangeDb.h"
#include "exchangedb/ExchangeImage.h"
#include "exchangedb/SealedDraft.h"
#include "exchangedb/SealedFile.h"
#include "exchangedb/Secret.h"
#include "host/Files.h"
#include "sqlite/WipedMemory.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <cstring>
#include <fcntl.h>
#include <sodium.h>
#include <sqlite3.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace exchangedb;

namespace {
// The sizes of the format (exchangedb/SealedFile.md).
constexpr qsizetype HeaderSize = 132;
constexpr qsizetype ChunkSize = 65536;
constexpr qsizetype TagSize = 17;

const QByteArray Marker = "identity number 110101199003077777, bank account 6222020200112233445; ";

Passphrase Secret(const char *text)
{
    return Passphrase::FromText(QString::fromUtf8(text));
}

// Plain contents of a size, recognisable wherever a copy of them lies.
QByteArray Plain(qsizetype size)
{
    QByteArray plain;
    while (plain.size() < size)
        plain += Marker;
    plain.truncate(size);
    return plain;
}

void WriteSealed(const QString &path, const QByteArray &plain, const Passphrase &passphrase)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    QVERIFY(fd >= 0);
    SealInto(fd, plain, passphrase, path);
    ::close(fd);
}

// The header of a sealed file of the given plain size, made as a writer who
// knows the passphrase would make it (SealedFile.md), with the cheapest key
// derivation a reader accepts; no chunks follow.
QByteArray CraftedHeader(quint64 plainSize, const char *passphrase)
{
    QByteArray header(HeaderSize, '\0');
    auto *bytes = reinterpret_cast<unsigned char *>(header.data());
    std::memcpy(bytes, "paview sealed exchange file\n", 28);
    qToLittleEndian<quint16>(1, bytes + 28);
    bytes[30] = crypto_pwhash_ALG_ARGON2ID13;
    qToLittleEndian<quint64>(crypto_pwhash_OPSLIMIT_MIN, bytes + 32);
    qToLittleEndian<quint64>(crypto_pwhash_MEMLIMIT_MIN, bytes + 40);
    randombytes_buf(bytes + 48, 16);
    qToLittleEndian<quint64>(plainSize, bytes + 64);
    qToLittleEndian<quint32>(ChunkSize, bytes + 72);
    randombytes_buf(bytes + 76, 24);
    unsigned char master[32];
    unsigned char checkKey[32];
    if (crypto_pwhash(master, sizeof master, passphrase, std::strlen(passphrase), bytes + 48,
                      crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN, crypto_pwhash_ALG_ARGON2ID13) != 0)
        return QByteArray();
    crypto_kdf_derive_from_key(checkKey, sizeof checkKey, 1, "PaXSeal1", master);
    crypto_generichash(bytes + 100, 32, bytes, 100, checkKey, sizeof checkKey);
    return header;
}

// While it lives, this process may take at most headroom more address space
// than it holds now: an allocation beyond fails.
class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(rlim_t headroom)
    {
        ::getrlimit(RLIMIT_AS, &m_before);
        QFile statm(QStringLiteral("/proc/self/statm"));
        const rlim_t held = statm.open(QIODevice::ReadOnly)
                                ? rlim_t(statm.readAll().split(' ').value(0).toULongLong()) * rlim_t(::getpagesize())
                                : 0;
        const rlimit limit{held + headroom, m_before.rlim_max};
        m_set = held > 0 && ::setrlimit(RLIMIT_AS, &limit) == 0;
    }
    ~AddressSpaceLimit() { ::setrlimit(RLIMIT_AS, &m_before); }
    bool isSet() const { return m_set; }

private:
    rlimit m_before{};
    bool m_set = false;
};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool UnderAddressSanitizer = true;
#elif defined(__has_feature)
constexpr bool UnderAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool UnderAddressSanitizer = false;
#endif

// Whether a writable mapping of this process's heap or of anonymous memory
// holds the bytes anywhere, read through /proc/self/mem.
bool ProcessMemoryHolds(QByteArrayView bytes)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    const int mem = ::open("/proc/self/mem", O_RDONLY | O_CLOEXEC);
    if (!maps.open(QIODevice::ReadOnly) || mem < 0)
        return true;
    const QList<QByteArray> lines = maps.readAll().split('\n');
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    bool found = false;
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 5 || !fields.at(1).startsWith("rw") || (fields.size() > 5 && fields.at(5) != "[heap]"))
            continue;
        const QList<QByteArray> range = fields.at(0).split('-');
        const quint64 end = range.value(1).toULongLong(nullptr, 16);
        // Overlapping reads, so that no occurrence is cut in two.
        for (quint64 at = range.value(0).toULongLong(nullptr, 16); at < end && !found;
             at += quint64(buffer.size() - bytes.size())) {
            const ssize_t read = ::pread(mem, buffer.data(), size_t(qMin<quint64>(end - at, buffer.size())), off_t(at));
            found = read > 0 && QByteArrayView(buffer.constData(), read).contains(bytes);
        }
    }
    ::close(mem);
    return found;
}

enum Damage {
    WrongPassphrase,
    CutInsideHeader,
    CutAtChunkBoundary,
    CutInsideChunk,
    ByteAppended,
    MagicChanged,
    NewerVersion,
    SaltFlipped,
    SizeChanged,
    MemoryLimitBeyondBound,
    FirstChunkFlipped,
    LastTagFlipped,
    ChunksSwapped,
};

QByteArray Damaged(QByteArray sealed, Damage damage)
{
    const qsizetype sealedChunk = ChunkSize + TagSize;
    switch (damage) {
    case WrongPassphrase: break;
    case CutInsideHeader: sealed.truncate(60); break;
    case CutAtChunkBoundary: sealed.truncate(HeaderSize + 2 * sealedChunk); break;
    case CutInsideChunk: sealed.truncate(HeaderSize + 2 * sealedChunk + 1000); break;
    case ByteAppended: sealed.append('\0'); break;
    case MagicChanged: sealed[0] = 'P'; break;
    case NewerVersion: sealed[28] = 2; break;
    case SaltFlipped: sealed[50] = char(sealed[50] ^ 1); break;
    case SizeChanged: sealed[64] = char(sealed[64] ^ 1); break;
    case MemoryLimitBeyondBound: sealed[47] = 1; break;
    case FirstChunkFlipped: sealed[HeaderSize + 10] = char(sealed[HeaderSize + 10] ^ 1); break;
    case LastTagFlipped: sealed.back() = char(sealed.back() ^ 1); break;
    case ChunksSwapped: {
        const QByteArray first = sealed.mid(HeaderSize, sealedChunk);
        sealed.replace(HeaderSize, sealedChunk, sealed.mid(HeaderSize + sealedChunk, sealedChunk));
        sealed.replace(HeaderSize + sealedChunk, sealedChunk, first);
        break;
    }
    }
    return sealed;
}
} // namespace

class TestSealed : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_temp; // where SQLite would put its temporary files

    QString Path(const QString &name) const { return m_dir.filePath(name); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Read by SQLite when it starts, which nothing in this process did yet.
        m_temp = Path(QStringLiteral("tmp"));
        QVERIFY(QDir().mkpath(m_temp));
        qputenv("SQLITE_TMPDIR", QFile::encodeName(m_temp));
        qputenv("TMPDIR", QFile::encodeName(m_temp));
        host::SetComponentFolder(QStringLiteral(PAVIEW_COMPONENT_DIR));
        // As paview's main does, before anything starts the engine.
        QVERIFY(sqlite::InstallWipingAllocator());
    }

    void roundTrip_data()
    {
        QTest::addColumn<qsizetype>("size");
        QTest::addColumn<qsizetype>("chunks");
        QTest::newRow("empty") << qsizetype(0) << qsizetype(1);
        QTest::newRow("one byte") << qsizetype(1) << qsizetype(1);
        QTest::newRow("one whole chunk") << ChunkSize << qsizetype(1);
        QTest::newRow("a chunk and a byte") << ChunkSize + 1 << qsizetype(2);
        QTest::newRow("several chunks") << 3 * ChunkSize + 100 << qsizetype(4);
    }

    // What is sealed opens to the same bytes; no plain byte run shows in the
    // file, and sealing the same bytes twice gives other bytes (a fresh salt
    // and stream header each time).
    void roundTrip()
    {
        QFETCH(qsizetype, size);
        QFETCH(qsizetype, chunks);
        const QByteArray plain = Plain(size);
        const QString path = Path(QStringLiteral("round.mdb"));
        WriteSealed(path, plain, Secret("pass phrase"));
        QVERIFY(IsSealedFile(path));
        const QByteArray sealed = fixtures::ReadAll(path);
        QCOMPARE(sealed.size(), HeaderSize + size + chunks * TagSize);
        QVERIFY(!sealed.contains(Marker.left(16)));
        QCOMPARE(Unseal(path, Secret("pass phrase")).view(), QByteArrayView(plain));

        WriteSealed(path, plain, Secret("pass phrase"));
        const QByteArray again = fixtures::ReadAll(path);
        QVERIFY(again.mid(48, 16) != sealed.mid(48, 16)); // the salt
        QVERIFY(again.mid(76, 24) != sealed.mid(76, 24)); // the stream header
    }

    void refusedFiles_data()
    {
        QTest::addColumn<int>("damage");
        QTest::addColumn<int>("failure"); // -1: not taken for a sealed file at all
        const int wrong = int(SealFailure::WrongPassphrase), cut = int(SealFailure::Truncated),
                  altered = int(SealFailure::Altered);
        QTest::newRow("wrong passphrase") << int(WrongPassphrase) << wrong;
        QTest::newRow("cut inside the header") << int(CutInsideHeader) << cut;
        QTest::newRow("cut at a chunk boundary") << int(CutAtChunkBoundary) << cut;
        QTest::newRow("cut inside a chunk") << int(CutInsideChunk) << cut;
        QTest::newRow("a byte appended") << int(ByteAppended) << altered;
        QTest::newRow("header: magic text") << int(MagicChanged) << -1;
        QTest::newRow("header: newer version") << int(NewerVersion) << int(SealFailure::NewerFormat);
        QTest::newRow("header: a salt byte") << int(SaltFlipped) << wrong;
        QTest::newRow("header: the plain size") << int(SizeChanged) << wrong;
        QTest::newRow("header: memory limit beyond bound") << int(MemoryLimitBeyondBound) << altered;
        QTest::newRow("content: a byte of the first chunk") << int(FirstChunkFlipped) << altered;
        QTest::newRow("content: the last chunk's tag") << int(LastTagFlipped) << altered;
        QTest::newRow("content: two chunks swapped") << int(ChunksSwapped) << altered;
    }

    void refusedFiles()
    {
        QFETCH(int, damage);
        QFETCH(int, failure);
        const QString whole = Path(QStringLiteral("whole.mdb"));
        if (!QFile::exists(whole))
            WriteSealed(whole, Plain(3 * ChunkSize + 100), Secret("right"));
        const QString path = Path(QStringLiteral("damaged.mdb"));
        fixtures::WriteAll(path, Damaged(fixtures::ReadAll(whole), Damage(damage)));

        QCOMPARE(IsSealedFile(path), failure >= 0);
        if (failure < 0) {
            // Nor is it taken for a damaged exchange database.
            const StructureCheck check = CheckExchangeDb(path);
            QCOMPARE(check.verdict, CheckVerdict::Refused);
            QCOMPARE(check.reason, QStringLiteral("“%1”不是加密的交换文件，也不是交换文件。").arg(path));
            return;
        }
        try {
            Unseal(path, Secret(damage == WrongPassphrase ? "wrong" : "right"));
            QFAIL("the damaged file opened");
        } catch (const SealError &error) {
            QCOMPARE(int(error.failure()), failure);
            QVERIFY2(error.description().contains(QDir::toNativeSeparators(path)), qPrintable(error.description()));
        }
    }

    void oversizedFilesRefusedQuickly_data()
    {
        QTest::addColumn<quint64>("declared");
        QTest::addColumn<qint64>("length"); // -1: as long as the declared size makes it
        QTest::addColumn<int>("failure");
        const int tooLarge = int(SealFailure::TooLarge);
        const quint64 largest = quint64(LargestPlainSize);
        QTest::newRow("1 TiB declared, a small file") << (quint64(1) << 40) << HeaderSize + 1000 << tooLarge;
        QTest::newRow("3 GiB declared, a small file") << (quint64(3) << 30) << HeaderSize + 1000 << tooLarge;
        QTest::newRow("3 GiB declared, as long as declared") << (quint64(3) << 30) << qint64(-1) << tooLarge;
        QTest::newRow("a byte over the largest") << largest + 1 << qint64(-1) << tooLarge;
        // Its chunks are zeros: the first fails its authentication.
        QTest::newRow("the largest, as long as declared") << largest << qint64(-1) << int(SealFailure::Altered);
    }

    // A header that declares a large plain size, with a header check that
    // holds: refused at once, the plain size told where it is more than a
    // sealed file holds, and with no memory taken for what it declares.
    void oversizedFilesRefusedQuickly()
    {
        QFETCH(quint64, declared);
        QFETCH(qint64, length);
        QFETCH(int, failure);
        const QByteArray header = CraftedHeader(declared, "right");
        QVERIFY(!header.isEmpty());
        const QString path = Path(QStringLiteral("oversized.mdb"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(header), header.size());
        // Sparse: the length costs no disk.
        const qint64 chunks = qint64((declared + ChunkSize - 1) / ChunkSize);
        QVERIFY(file.resize(length >= 0 ? length : HeaderSize + qint64(declared) + chunks * TagSize));
        file.close();

        const AddressSpaceLimit limit(rlim_t(1) << 30);
        QVERIFY(limit.isSet());
        QElapsedTimer clock;
        clock.start();
        try {
            Unseal(path, Secret("right"));
            QFAIL("the file opened");
        } catch (const SealError &error) {
            QCOMPARE(int(error.failure()), failure);
            if (failure == int(SealFailure::TooLarge))
                QVERIFY2(error.description().contains(QStringLiteral("2047 MB")), qPrintable(error.description()));
        }
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    }

    // No more is sealed than a sealed file may hold (and so than an export
    // builds in memory): the bytes are refused before anything is written.
    void largerThanASealedFileHoldsRefused()
    {
        const size_t size = size_t(LargestPlainSize) + 1;
        // Never touched, so it takes no memory.
        void *plain = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        QVERIFY(plain != MAP_FAILED);
        const auto unmap = qScopeGuard([plain, size] { ::munmap(plain, size); });
        const QString path = Path(QStringLiteral("too-large.mdb"));
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        QVERIFY(fd >= 0);
        const auto close = qScopeGuard([fd] { ::close(fd); });
        try {
            SealInto(fd, QByteArrayView(static_cast<const char *>(plain), qsizetype(size)), Secret("right"), path);
            QFAIL("the bytes were sealed");
        } catch (const host::Error &error) {
            QVERIFY2(error.description().contains(QStringLiteral("2048 MB")) &&
                         error.description().contains(QStringLiteral("2047 MB")),
                     qPrintable(error.description()));
        }
        QCOMPARE(QFileInfo(path).size(), 0);
    }

    // The process writes no core file while it holds the plaintext of a
    // sealed file: an export's database in memory, a sealed file opened;
    // the engine reads an opened file's bytes where they lie.
    void plaintextKeepsOutOfCoreFiles()
    {
        const int dumpable = ::prctl(PR_GET_DUMPABLE);
        QVERIFY(dumpable > 0);
        const QString path = Path(QStringLiteral("dumpable.mdb"));
        const Passphrase passphrase = Secret("dumps");
        {
            const std::unique_ptr<ExportDraft> draft = CreateSealedDraft(fixtures::BuiltTemplate(), path, passphrase);
            QCOMPARE(::prctl(PR_GET_DUMPABLE), 0);
            draft->Publish(draft->Open(), Placement::OverTarget);
        }
        QCOMPARE(::prctl(PR_GET_DUMPABLE), dumpable);
        {
            const UnsealedExchange opened(path, passphrase);
            QCOMPARE(::prctl(PR_GET_DUMPABLE), 0);
            const std::unique_ptr<ExchangeConnection> db = opened.Open();
            sqlite3_int64 size = 0;
            const unsigned char *read = sqlite3_serialize(db->handle(), "main", &size, SQLITE_SERIALIZE_NOCOPY);
            QCOMPARE(static_cast<const void *>(read), static_cast<const void *>(opened.image().data()));
        }
        QCOMPARE(::prctl(PR_GET_DUMPABLE), dumpable);
    }

    // Rows written into a sealed export's database, sealed, opened again and
    // sorted: once it is all closed, none of them is left in the memory the
    // process gave back.
    void plaintextWipedWhenReleased()
    {
        if (UnderAddressSanitizer)
            QSKIP("AddressSanitizer keeps freed blocks in a quarantine of its own");
        const QString path = Path(QStringLiteral("residue.mdb"));
        const Passphrase passphrase = Secret("residue");
        const QString count = QStringLiteral("SELECT count(*) FROM (SELECT v FROM residue ORDER BY substr(v, 9))");
        {
            const std::unique_ptr<ExportDraft> draft = CreateSealedDraft(fixtures::BuiltTemplate(), path, passphrase);
            std::unique_ptr<ExchangeConnection> db = draft->Open();
            db->Execute(QStringLiteral("CREATE TABLE residue (v)"));
            // The rows are put together by the engine alone.
            db->Execute(
                QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                               "INSERT INTO residue SELECT 'PAYROLL' || '-RESIDUE-' || printf('%06d', i) FROM n"));
            db->OpenRecordSet(count)->Close();
            draft->Publish(std::move(db), Placement::OverTarget);
        }
        {
            const UnsealedExchange opened(path, passphrase);
            opened.Open()->OpenRecordSet(count)->Close();
        }
        QVERIFY(!ProcessMemoryHolds("PAYROLL-RESIDUE-"));
    }

    // Large sorts, statement journals and index builds on an exchange
    // database in memory, writable or read-only, with a page cache too small
    // for them: nothing appears in the temporary folder.
    void imagesStayInMemory()
    {
        clitest::FolderWatch watch({m_temp});
        QVERIFY(watch.isValid());
        QByteArray image;
        {
            const std::unique_ptr<ExchangeConnection> db = OpenExchangeImage(
                fixtures::ReadAll(fixtures::BuiltTemplate()), QStringLiteral("memory.mdb"), Access::ReadWrite);
            db->Execute(QStringLiteral("PRAGMA cache_size = 2"));
            db->Execute(QStringLiteral("CREATE TABLE spill (v)"));
            db->BeginTransaction();
            db->Execute(
                QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30000) "
                               "INSERT INTO spill SELECT randomblob(100) FROM n"));
            db->Execute(QStringLiteral("UPDATE spill SET v = v || x'00'"));
            db->Commit();
            db->Execute(QStringLiteral("CREATE INDEX spill_v ON spill (v)"));
            image = ImageOf(*db).toByteArray();
        }
        const std::unique_ptr<ExchangeConnection> db = OpenExchangeImage(image, QStringLiteral("memory.mdb"));
        db->Execute(QStringLiteral("PRAGMA cache_size = 2"));
        const host::RecordSetPtr sorted =
            db->OpenRecordSet(QStringLiteral("SELECT v FROM spill ORDER BY substr(v, 50)"));
        QVERIFY(!sorted->IsEOF());
        sorted->Close();
        QCOMPARE(watch.Appeared(), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestSealed)
#include "test_sealed.moc"
