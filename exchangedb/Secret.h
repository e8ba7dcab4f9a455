#pragma once
#include "sqlite/WipedMemory.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <cstddef>

namespace exchangedb {

// Bytes of a secret (a passphrase, a key, the state of a cipher) in memory of
// their own: locked against swapping where the system allows, left out of
// core files, guarded against overruns, and wiped when released. Raises
// host::Error when the memory cannot be had.
class SecretBytes {
public:
    explicit SecretBytes(std::size_t size);
    ~SecretBytes();
    SecretBytes(SecretBytes &&other) noexcept;
    SecretBytes &operator=(SecretBytes &&other) noexcept;
    SecretBytes(const SecretBytes &) = delete;
    SecretBytes &operator=(const SecretBytes &) = delete;

    unsigned char *data() const { return m_data; }
    std::size_t size() const { return m_size; }

private:
    unsigned char *m_data = nullptr;
    std::size_t m_size = 0;
};

// A passphrase as the bytes the key is derived from: the UTF-8 of the text a
// user typed, or the bytes of a passphrase file.
class Passphrase {
public:
    // The first length bytes of bytes.
    Passphrase(SecretBytes bytes, std::size_t length);

    // The UTF-8 of text, written straight into secret memory.
    static Passphrase FromText(QStringView text);

    const unsigned char *data() const { return m_bytes.data(); }
    std::size_t length() const { return m_length; }
    bool isEmpty() const { return m_length == 0; }

private:
    SecretBytes m_bytes;
    std::size_t m_length;
};

// While an object lives, this process holds plaintext of a sealed exchange
// file: it writes no core file (nor may a debugger of the same user attach),
// and SQLite wipes the memory it gives back (sqlite/WipedMemory.h). Copies
// count as objects of their own.
class PlaintextGuard {
public:
    PlaintextGuard();
    ~PlaintextGuard();
    PlaintextGuard(const PlaintextGuard &);
    PlaintextGuard &operator=(const PlaintextGuard &) = default;

private:
    sqlite::WipeFreedMemory m_wipeFreed;
};

// The plain bytes of a sealed exchange file, in memory of their own: mapped
// apart from the heap, left out of core files, grown without leaving a copy
// behind (the system moves the pages), and wiped before they are released;
// the process is guarded (PlaintextGuard) while the object lives. Raises
// host::Error when the memory cannot be had.
class PlainImage {
public:
    PlainImage() = default;
    ~PlainImage();
    PlainImage(PlainImage &&other) noexcept;
    PlainImage &operator=(PlainImage &&other) noexcept;
    PlainImage(const PlainImage &) = delete;
    PlainImage &operator=(const PlainImage &) = delete;

    QByteArrayView view() const { return QByteArrayView(m_data, qsizetype(m_size)); }

    // Adds size bytes at the end and returns where they begin, for the caller
    // to fill.
    unsigned char *Grow(std::size_t size);

private:
    void Release() noexcept;

    PlaintextGuard m_guard;
    unsigned char *m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_mapped = 0;
};

// Overwrites the bytes with zeros in a way the compiler keeps.
void Wipe(void *data, std::size_t size);
// Overwrites the characters of text where text alone holds them (a copy that
// others share is left to them), then empties it.
void WipeText(QString &text);

// Starts libsodium once per process; raises host::Error when it cannot start.
void EnsureSodium();

// Raises the host::Error of memory that cannot be had; source names the caller.
[[noreturn]] void RaiseOutOfMemory(const QString &source);

} // namespace exchangedb
