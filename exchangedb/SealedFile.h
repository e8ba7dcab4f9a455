#pragma once
#include "exchangedb/Secret.h"
#include "host/Error.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The sealed exchange file: the bytes of an exchange database encrypted and
// authenticated with a key derived from a passphrase (SealedFile.md).
namespace exchangedb {

// Why a sealed file could not be opened.
enum class SealFailure {
    WrongPassphrase, // the passphrase does not open it, or its header was changed
    Truncated,       // it ends before its last chunk
    Altered,         // a chunk fails its authentication, or its header makes no sense
    NewerFormat,     // a format version this program does not know
    TooLarge,        // its plain database is larger than one held in memory may be
    Unreadable,      // the system refuses to read it
};

// The error of a sealed file that could not be opened: number host::ErrProvider,
// a description in the user's language naming the file, and the cause.
class SealError : public host::Error {
public:
    SealError(SealFailure failure, const QString &description);
    SealFailure failure() const { return m_failure; }

private:
    SealFailure m_failure;
};

// The key derivation's work for a new sealed file: Argon2id with these
// limits takes about 0.3 s on the development machine.
constexpr unsigned long long SealOpsLimit = 3;
constexpr size_t SealMemLimit = size_t(128) << 20;

// The largest plain database a sealed file holds: the largest block SQLite
// allocates, and so the largest database it holds in memory. The export builds
// its database in memory up to this size, nothing larger is sealed, and a
// sealed file that says it holds more is refused before any of it is
// decrypted.
constexpr qint64 LargestPlainSize = 0x7fff0000;

// True when the file at path begins as a sealed file does; false for any
// other file and for one that cannot be read.
bool IsSealedFile(const QString &path);

// True for a file laid out as a sealed file is, from its header's fields to
// its length, that does not begin with a sealed file's magic text: a sealed
// file whose beginning was damaged. False for any other file.
bool HasSealedLayout(const QString &path);

// Refuses, with ProviderError, a database of the given size that a sealed
// file cannot hold (LargestPlainSize); name is what the message calls it.
void CheckSealable(qint64 plainSize, const QString &name);

// Seals plain with the passphrase and writes the sealed file to the open
// descriptor fd, from where it stands; target is what errors call the file.
// Refuses plain bytes that a sealed file cannot hold (CheckSealable). A failed
// write raises ProviderError as a fault of the file's storage.
void SealInto(int fd, QByteArrayView plain, const Passphrase &passphrase, const QString &target);

// Writes bytes to the open descriptor fd; a failed write raises ProviderError
// as a fault of the storage of target.
void WriteAll(int fd, QByteArrayView bytes, const QString &target);

// The plain bytes of the sealed file at path, whole and authenticated; they
// take memory only as their chunks pass their authentication. Raises
// SealError; host::Error when memory runs out.
PlainImage Unseal(const QString &path, const Passphrase &passphrase);

} // namespace exchangedb
