/*
 * Keeps secrets and decrypted plaintext in memory that is wiped before it is given back.
 * Passphrases and keys live in libsodium's guarded allocations (SecretBytes, which starts
 * libsodium itself). Plaintext grows in an anonymous mapping that is left out of core dumps
 * (PlainImage). Every PlainImage carries a PlaintextGuard, and the guards share a mutex-protected
 * count, so the process stays non-dumpable from the first guard's construction to the last one's
 * destruction. Both memory kinds raise the same out-of-memory host::Error when allocation fails.
 */
#include "exchangedb/Secret.h"
#include "host/Error.h"
#include "host/Localize.h"

#include <QStringEncoder>
#include <algorithm>
#include <mutex>
#include <sodium.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <unistd.h>
#include <utility>

namespace exchangedb {

namespace {
constexpr int ErrOutOfMemory = 7;
}

// Both failure paths in this file, failed allocation and a libsodium that cannot start, raise
// under the one error number ErrOutOfMemory. Only the source text tells them apart.
void RaiseOutOfMemory(const QString &source)
{
    throw host::Error(ErrOutOfMemory, host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "内存不足")), source);
}

void EnsureSodium()
{
    // sodium_init is safe to call again and from several threads.
    if (sodium_init() < 0)
        throw host::Error(ErrOutOfMemory, host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "不能启动加密程序库。")),
                          QStringLiteral("libsodium"));
}

SecretBytes::SecretBytes(std::size_t size) : m_size(size)
{
    // This runs before sodium_malloc because libsodium must be started before its allocator is
    // used.
    EnsureSodium();
    // sodium_malloc locks the pages where the system allows, marks them to be
    // left out of core dumps and puts guard pages around them.
    m_data = static_cast<unsigned char *>(sodium_malloc(size == 0 ? 1 : size));
    if (!m_data)
        RaiseOutOfMemory(QStringLiteral("sodium_malloc"));
}

SecretBytes::~SecretBytes()
{
    // sodium_free wipes the bytes before it gives the pages back.
    sodium_free(m_data);
}

// The source is left null with size 0, so destroying or reassigning it frees nothing twice.
SecretBytes::SecretBytes(SecretBytes &&other) noexcept
    : m_data(std::exchange(other.m_data, nullptr))
    , m_size(std::exchange(other.m_size, 0))
{
}

SecretBytes &SecretBytes::operator=(SecretBytes &&other) noexcept
{
    if (this != &other) {
        sodium_free(m_data);
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
    }
    return *this;
}

Passphrase::Passphrase(SecretBytes bytes, std::size_t length) : m_bytes(std::move(bytes)), m_length(length)
{
    Q_ASSERT(length <= m_bytes.size());
}

// requiredSpace gives an upper bound on the UTF-8 size, so the buffer may be longer than the text.
// The length comes from where appendToBuffer stopped. The encoded bytes never pass through an
// ordinary heap buffer.
Passphrase Passphrase::FromText(QStringView text)
{
    QStringEncoder toUtf8(QStringEncoder::Utf8);
    SecretBytes bytes(size_t(toUtf8.requiredSpace(text.size())));
    char *const start = reinterpret_cast<char *>(bytes.data());
    const char *const end = toUtf8.appendToBuffer(start, text);
    return Passphrase(std::move(bytes), size_t(end - start));
}

namespace {
// The guards alive, and whether the process was dumpable before the first.
std::mutex g_guardLock;
int g_guards = 0;
int g_dumpableBefore = 0;
} // namespace

// Only the first live guard records the earlier dumpable state and clears it. Nested guards just
// count.
PlaintextGuard::PlaintextGuard()
{
    const std::lock_guard lock(g_guardLock);
    if (g_guards++ == 0) {
        g_dumpableBefore = ::prctl(PR_GET_DUMPABLE);
        ::prctl(PR_SET_DUMPABLE, 0);
    }
}

PlaintextGuard::~PlaintextGuard()
{
    const std::lock_guard lock(g_guardLock);
    // The last guard restores dumping only if it was on before the first guard. A process that was
    // already non-dumpable stays that way.
    if (--g_guards == 0 && g_dumpableBefore > 0)
        ::prctl(PR_SET_DUMPABLE, g_dumpableBefore);
}

// A copy goes through the default constructor, so it counts as one more live guard.
PlaintextGuard::PlaintextGuard(const PlaintextGuard &) : PlaintextGuard() {}

PlainImage::~PlainImage()
{
    Release();
}

PlainImage::PlainImage(PlainImage &&other) noexcept
    : m_data(std::exchange(other.m_data, nullptr))
    , m_size(std::exchange(other.m_size, 0))
    , m_mapped(std::exchange(other.m_mapped, 0))
{
}

PlainImage &PlainImage::operator=(PlainImage &&other) noexcept
{
    if (this != &other) {
        Release();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_mapped = std::exchange(other.m_mapped, 0);
    }
    return *this;
}

// Example with 4096-byte pages: Grow(10000) on an empty image maps 12288 bytes. A following
// Grow(5000) needs 15000, and doubling to 24576 wins. mremap may move the pages, so pointers
// returned by earlier calls are stale after a Grow.
unsigned char *PlainImage::Grow(std::size_t size)
{
    const std::size_t needed = m_size + size;
    if (needed > m_mapped) {
        // Doubling keeps the moves few; the pages past what is used are never
        // touched, so they take no memory.
        const std::size_t page = std::size_t(::sysconf(_SC_PAGESIZE));
        const std::size_t mapped = (std::max(needed, 2 * m_mapped) + page - 1) / page * page;
        void *data = m_data ? ::mremap(m_data, m_mapped, mapped, MREMAP_MAYMOVE)
                            : ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (data == MAP_FAILED)
            RaiseOutOfMemory(QStringLiteral("PlainImage"));
        m_data = static_cast<unsigned char *>(data);
        m_mapped = mapped;
        ::madvise(m_data, m_mapped, MADV_DONTDUMP);
    }
    unsigned char *const end = m_data + m_size;
    m_size = needed;
    return end;
}

void PlainImage::Release() noexcept
{
    if (!m_data)
        return;
    // Only the m_size bytes that were handed out are wiped. Pages past them were never touched.
    Wipe(m_data, m_size);
    ::munmap(m_data, m_mapped);
    m_data = nullptr;
    m_size = 0;
    m_mapped = 0;
}

void Wipe(void *data, std::size_t size)
{
    sodium_memzero(data, size);
}

void WipeText(QString &text)
{
    // A shared buffer is left untouched. Only a buffer this QString alone owns is overwritten
    // before clear() drops it.
    if (text.isDetached())
        Wipe(text.data(), size_t(text.size()) * sizeof(QChar));
    text.clear();
}

} // namespace exchangedb
