/*
 * Seals a plain database image with a passphrase and opens it again. A sealed file is a fixed
 * header followed by the image as secretstream chunks, each a tag longer than its plain bytes,
 * with the last chunk marked final. The header holds the Argon2id limits, a random salt, the plain
 * and chunk sizes, the stream header, and a keyed hash of everything before it. SealInto writes
 * the header, then the chunks, in one pass. Unseal checks the header fields, the hash and the file
 * length before decrypting chunk by chunk.
 */
#include "exchangedb/SealedFile.h"
#include "exchangedb/ExchangeProvider.h"
#include "host/Files.h"
#include "host/Localize.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <cerrno>
#include <cstring>
#include <sodium.h>
#include <unistd.h>

namespace exchangedb {

namespace {
// The header (SealedFile.md), every number little-endian.
constexpr char Magic[] = "paview sealed exchange file\n";
// The magic without the string's terminating zero.
constexpr qsizetype MagicSize = sizeof(Magic) - 1;
constexpr quint16 FormatVersion = 1;
constexpr qsizetype SaltSize = crypto_pwhash_SALTBYTES;
constexpr qsizetype StreamHeaderSize = crypto_secretstream_xchacha20poly1305_HEADERBYTES;
constexpr qsizetype CheckSize = crypto_generichash_BYTES;

// Each field starts where the previous one ends: 28 magic bytes, 2 of version, 1 of algorithm, 1
// reserved, 8 for each limit, 16 of salt, 8 of plain size, 4 of chunk size, 24 of stream header
// and 32 of check, 132 bytes in all.
struct Offsets {
    static constexpr qsizetype version = MagicSize;
    static constexpr qsizetype algorithm = version + 2;
    static constexpr qsizetype reserved = algorithm + 1;
    static constexpr qsizetype opsLimit = reserved + 1;
    static constexpr qsizetype memLimit = opsLimit + 8;
    static constexpr qsizetype salt = memLimit + 8;
    static constexpr qsizetype plainSize = salt + SaltSize;
    static constexpr qsizetype chunkSize = plainSize + 8;
    static constexpr qsizetype streamHeader = chunkSize + 4;
    static constexpr qsizetype check = streamHeader + StreamHeaderSize;
    static constexpr qsizetype end = check + CheckSize;
};
constexpr qsizetype HeaderSize = Offsets::end;

// Plain bytes per chunk; each chunk grows by its authentication tag.
constexpr quint32 ChunkSize = 1 << 16;
constexpr qsizetype TagSize = crypto_secretstream_xchacha20poly1305_ABYTES;

// What a reader accepts of a header, so that a crafted one cannot make the
// key derivation take without bound.
constexpr quint32 LeastChunkSize = 1 << 12;
constexpr quint32 MostChunkSize = 1 << 24;

// The two keys taken from the passphrase's key: one checks the header, the
// other seals the chunks.
constexpr char KeyContext[crypto_kdf_CONTEXTBYTES + 1] = "PaXSeal1";
constexpr quint64 CheckKeyId = 1;
constexpr quint64 StreamKeyId = 2;

QString Shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Sizes in whole MiB as the messages give them: a size rounded up, the
// bound it exceeds rounded down.
quint64 Megabytes(quint64 bytes)
{
    // Rounds up to whole MiB: 1 byte gives 1, and 1048577 bytes give 2.
    return (bytes + (1 << 20) - 1) >> 20;
}
constexpr quint64 LargestMegabytes = quint64(LargestPlainSize) >> 20;

// Fails with the reason of a wrong passphrase, a truncated or an altered file.
[[noreturn]] void Fail(SealFailure failure, const QString &path)
{
    QString text;
    if (failure == SealFailure::WrongPassphrase)
        text = QT_TRANSLATE_NOOP("ntv", "密码不能打开加密的交换文件“%1”：密码不对，或文件头已被改动。");
    else if (failure == SealFailure::Truncated)
        text = QT_TRANSLATE_NOOP("ntv", "加密的交换文件“%1”不完整：文件被截断了。");
    else
        text = QT_TRANSLATE_NOOP("ntv", "加密的交换文件“%1”已被改动或已损坏，不能打开。");
    throw SealError(failure, host::LocalizeText(text).arg(Shown(path)));
}

// The keys of one file, in secret memory.
struct Keys {
    SecretBytes check{crypto_generichash_KEYBYTES};
    SecretBytes stream{crypto_secretstream_xchacha20poly1305_KEYBYTES};
};

Keys DeriveKeys(const Passphrase &passphrase, const unsigned char *salt, quint64 opsLimit, quint64 memLimit)
{
    // Argon2id stretches the passphrase, with the header's salt and limits, into one master key.
    // Two subkeys with ids 1 and 2 under the same context then come from it, so the hash key and
    // the stream key differ, yet both depend on salt and passphrase.
    SecretBytes master(crypto_kdf_KEYBYTES);
    if (crypto_pwhash(master.data(), master.size(), reinterpret_cast<const char *>(passphrase.data()),
                      passphrase.length(), salt, opsLimit, size_t(memLimit), crypto_pwhash_ALG_ARGON2ID13) != 0)
        RaiseOutOfMemory(QStringLiteral("crypto_pwhash")); // the only way it fails within our limits
    Keys keys;
    crypto_kdf_derive_from_key(keys.check.data(), keys.check.size(), CheckKeyId, KeyContext, master.data());
    crypto_kdf_derive_from_key(keys.stream.data(), keys.stream.size(), StreamKeyId, KeyContext, master.data());
    return keys;
}

void HeaderCheck(unsigned char *out, const unsigned char *header, const Keys &keys)
{
    // Hashes the header from its first byte up to the check field, covering magic, version,
    // limits, salt, sizes and stream header. Changing any of them fails the check just as a wrong
    // passphrase does.
    crypto_generichash(out, CheckSize, header, Offsets::check, keys.check.data(), keys.check.size());
}

quint64 ChunkCount(quint64 plainSize, quint32 chunkSize)
{
    // An empty database still has its one, final chunk.
    return plainSize == 0 ? 1 : (plainSize + chunkSize - 1) / chunkSize;
}

quint64 SealedSize(quint64 plainSize, quint32 chunkSize)
{
    // Header, plus plain bytes, plus one tag per chunk. 100000 plain bytes in 65536-byte chunks
    // make two chunks, so 132 + 100000 + 2·17 = 100166 bytes; an empty image gives 132 + 17 = 149.
    return quint64(HeaderSize) + plainSize + ChunkCount(plainSize, chunkSize) * TagSize;
}

using StreamState = crypto_secretstream_xchacha20poly1305_state;
} // namespace

SealError::SealError(SealFailure failure, const QString &description)
    : host::Error(host::ErrProvider, description, QStringLiteral("sealed exchange file"))
    , m_failure(failure)
{
}

void WriteAll(int fd, QByteArrayView bytes, const QString &target)
{
    const char *data = bytes.data();
    size_t size = size_t(bytes.size());
    // write may store fewer bytes than asked, or be interrupted first; the loop moves past what
    // was written and retries an EINTR until every byte is out.
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            throw ProviderError(OpenFailure::Other,
                                host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "不能写入引出的数据库“%1”：%2。"))
                                    .arg(Shown(target), host::DescribeFileError(errno)));
        data += written;
        size -= size_t(written);
    }
}

void CheckSealable(qint64 plainSize, const QString &name)
{
    if (plainSize > LargestPlainSize)
        throw ProviderError(
            OpenFailure::Other,
            host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "“%1”有 %2 MB，超过了加密的交换文件能容纳的 %3 MB，不能加密。"))
                .arg(Shown(name))
                .arg(Megabytes(quint64(plainSize)))
                .arg(LargestMegabytes));
}

bool IsSealedFile(const QString &path)
{
    // Only a regular file is opened: opening a pipe would wait for a writer.
    if (!QFileInfo(path).isFile())
        return false;
    QFile file(path);
    // True when the file opens and its first bytes equal the magic; nothing past the magic is
    // checked.
    return file.open(QIODevice::ReadOnly) && file.read(MagicSize) == QByteArrayView(Magic, MagicSize);
}

bool HasSealedLayout(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(HeaderSize);
    if (header.size() < HeaderSize || header.startsWith(QByteArrayView(Magic, MagicSize)))
        return false;
    const auto *bytes = reinterpret_cast<const unsigned char *>(header.constData());
    // Only fixed fields and sizes are checked, without any key: the file's length must equal
    // exactly what plainSize and chunkSize imply.
    const quint64 plainSize = qFromLittleEndian<quint64>(bytes + Offsets::plainSize);
    const quint32 chunkSize = qFromLittleEndian<quint32>(bytes + Offsets::chunkSize);
    return qFromLittleEndian<quint16>(bytes + Offsets::version) == FormatVersion &&
           bytes[Offsets::algorithm] == crypto_pwhash_ALG_ARGON2ID13 && bytes[Offsets::reserved] == 0 &&
           chunkSize >= LeastChunkSize && chunkSize <= MostChunkSize && plainSize <= quint64(LargestPlainSize) &&
           quint64(file.size()) == SealedSize(plainSize, chunkSize);
}

void SealInto(int fd, QByteArrayView plain, const Passphrase &passphrase, const QString &target)
{
    CheckSealable(plain.size(), target);
    // Zero-filled, so the reserved byte stays 0 and the check field is zero until HeaderCheck
    // fills it.
    unsigned char header[HeaderSize] = {};
    std::memcpy(header, Magic, MagicSize);
    qToLittleEndian<quint16>(FormatVersion, header + Offsets::version);
    header[Offsets::algorithm] = crypto_pwhash_ALG_ARGON2ID13;
    qToLittleEndian<quint64>(SealOpsLimit, header + Offsets::opsLimit);
    qToLittleEndian<quint64>(SealMemLimit, header + Offsets::memLimit);
    // A fresh salt for every seal, so the same passphrase yields different keys each time.
    randombytes_buf(header + Offsets::salt, SaltSize);
    qToLittleEndian<quint64>(quint64(plain.size()), header + Offsets::plainSize);
    qToLittleEndian<quint32>(ChunkSize, header + Offsets::chunkSize);

    const Keys keys = DeriveKeys(passphrase, header + Offsets::salt, SealOpsLimit, SealMemLimit);
    SecretBytes state(sizeof(StreamState));
    auto *stream = reinterpret_cast<StreamState *>(state.data());
    // init_push writes the stream header into the header before HeaderCheck runs; in the reverse
    // order the check would not cover it.
    crypto_secretstream_xchacha20poly1305_init_push(stream, header + Offsets::streamHeader, keys.stream.data());
    HeaderCheck(header + Offsets::check, header, keys);
    WriteAll(fd, QByteArrayView(header, HeaderSize), target);

    // One buffer, reused for every chunk, holds a full chunk plus its tag.
    QByteArray sealed(qsizetype(ChunkSize) + TagSize, Qt::Uninitialized);
    const auto *from = reinterpret_cast<const unsigned char *>(plain.data());
    qsizetype left = plain.size();
    // The do-while gives an empty image one chunk. The chunk that brings left to zero gets the
    // final tag; each earlier one gets a message tag.
    do {
        const qsizetype size = qMin<qsizetype>(left, ChunkSize);
        left -= size;
        const unsigned char tag = left == 0 ? crypto_secretstream_xchacha20poly1305_TAG_FINAL
                                            : crypto_secretstream_xchacha20poly1305_TAG_MESSAGE;
        unsigned long long sealedSize = 0;
        crypto_secretstream_xchacha20poly1305_push(stream, reinterpret_cast<unsigned char *>(sealed.data()),
                                                   &sealedSize, from, size_t(size), nullptr, 0, tag);
        WriteAll(fd, QByteArrayView(sealed.constData(), qsizetype(sealedSize)), target);
        from += size;
    } while (left > 0);
}

PlainImage Unseal(const QString &path, const Passphrase &passphrase)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SealError(SealFailure::Unreadable, host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "不能读取文件“%1”：%2。"))
                                                     .arg(Shown(path), file.errorString()));
    const QByteArray header = file.read(HeaderSize);
    if (header.size() < HeaderSize)
        Fail(header.startsWith(QByteArrayView(Magic, MagicSize)) ? SealFailure::Truncated : SealFailure::Altered, path);
    const auto *bytes = reinterpret_cast<const unsigned char *>(header.constData());
    if (!header.startsWith(QByteArrayView(Magic, MagicSize)))
        Fail(SealFailure::Altered, path);
    const quint16 version = qFromLittleEndian<quint16>(bytes + Offsets::version);
    // The version is read before any later field, so a file of another version is reported as
    // unknown rather than altered.
    if (version != FormatVersion)
        throw SealError(
            SealFailure::NewerFormat,
            host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "“%1”是本程序不认识的加密交换文件格式（版本 %2），不能打开。"))
                .arg(Shown(path))
                .arg(version));
    const quint64 opsLimit = qFromLittleEndian<quint64>(bytes + Offsets::opsLimit);
    const quint64 memLimit = qFromLittleEndian<quint64>(bytes + Offsets::memLimit);
    const quint64 plainSize = qFromLittleEndian<quint64>(bytes + Offsets::plainSize);
    const quint32 chunkSize = qFromLittleEndian<quint32>(bytes + Offsets::chunkSize);
    // Limits outside libsodium's range from minimum to sensitive, or a chunk size outside 4 KiB to
    // 16 MiB, are refused before the key derivation, whose time and memory they set.
    if (bytes[Offsets::algorithm] != crypto_pwhash_ALG_ARGON2ID13 || bytes[Offsets::reserved] != 0 ||
        opsLimit < crypto_pwhash_OPSLIMIT_MIN || opsLimit > crypto_pwhash_OPSLIMIT_SENSITIVE ||
        memLimit < crypto_pwhash_MEMLIMIT_MIN || memLimit > crypto_pwhash_MEMLIMIT_SENSITIVE ||
        chunkSize < LeastChunkSize || chunkSize > MostChunkSize)
        Fail(SealFailure::Altered, path);

    const Keys keys = DeriveKeys(passphrase, bytes + Offsets::salt, opsLimit, memLimit);
    unsigned char check[CheckSize];
    HeaderCheck(check, bytes, keys);
    // crypto_verify_32 compares the 32 bytes in constant time. A mismatch cannot tell a wrong
    // passphrase from an altered header, so both get one reason.
    if (crypto_verify_32(check, bytes + Offsets::check) != 0)
        Fail(SealFailure::WrongPassphrase, path);
    // Told as what it is, before the length is reckoned from it and before
    // anything is decrypted.
    if (plainSize > quint64(LargestPlainSize))
        throw SealError(
            SealFailure::TooLarge,
            host::LocalizeText(
                QT_TRANSLATE_NOOP("ntv", "加密的交换文件“%1”解密后有 %2 MB，超过了能在内存中打开的 %3 MB，不能打开。"))
                .arg(Shown(path))
                .arg(Megabytes(plainSize))
                .arg(LargestMegabytes));
    const quint64 expected = SealedSize(plainSize, chunkSize);
    // A file shorter than the header's sizes imply was cut; a longer one carries bytes that no
    // chunk accounts for.
    if (quint64(file.size()) < expected)
        Fail(SealFailure::Truncated, path);
    if (quint64(file.size()) > expected)
        Fail(SealFailure::Altered, path);

    SecretBytes state(sizeof(StreamState));
    auto *stream = reinterpret_cast<StreamState *>(state.data());
    if (crypto_secretstream_xchacha20poly1305_init_pull(stream, bytes + Offsets::streamHeader, keys.stream.data()) != 0)
        Fail(SealFailure::Altered, path);
    // The plain bytes grow a chunk at a time, each as it is authenticated:
    // a header that claims much takes nothing before its chunks bear it out.
    PlainImage plain;
    QByteArray sealed(qsizetype(chunkSize) + TagSize, Qt::Uninitialized);
    quint64 left = plainSize;
    // chunk counts down, so chunk == 1 marks the last; every chunk before it carries chunkSize
    // plain bytes.
    for (quint64 chunk = ChunkCount(plainSize, chunkSize); chunk > 0; --chunk) {
        const qsizetype size = qsizetype(qMin<quint64>(left, chunkSize));
        if (file.read(sealed.data(), size + TagSize) != size + TagSize)
            Fail(SealFailure::Truncated, path); // the file shrank while it was read
        // The plain image is extended by size bytes, and the pull below writes them at to.
        unsigned char *const to = plain.Grow(size_t(size));
        unsigned long long plainChunk = 0;
        unsigned char tag = 0;
        // The pull fails when a chunk does not authenticate under the stream's state; a chunk
        // whose plain length differs from the expected size is also treated as altered.
        if (crypto_secretstream_xchacha20poly1305_pull(stream, to, &plainChunk, &tag,
                                                       reinterpret_cast<const unsigned char *>(sealed.constData()),
                                                       size_t(size + TagSize), nullptr, 0) != 0 ||
            plainChunk != quint64(size))
            Fail(SealFailure::Altered, path);
        // The stream itself tells where it ends, beside the size in the header:
        // the last chunk, and only the last, carries the final tag.
        const bool last = chunk == 1;
        // A final tag before the last chunk means chunks follow it (altered); a missing final tag
        // on the last chunk means the stream was cut there.
        if ((tag == crypto_secretstream_xchacha20poly1305_TAG_FINAL) != last)
            Fail(last ? SealFailure::Truncated : SealFailure::Altered, path);
        left -= quint64(size);
    }
    return plain;
}

} // namespace exchangedb
