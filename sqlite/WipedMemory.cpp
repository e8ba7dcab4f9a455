/*
 * Sends the engine's allocations to malloc and, while at least one WipeFreedMemory object lives,
 * zeros each block before freeing it. The live objects are counted in one shared atomic that Free
 * and Reallocate read on every call. While wiping, Reallocate never calls realloc: it copies into
 * a new block and frees the old one through Free.
 */
#include "sqlite/WipedMemory.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <sqlite3.h>

namespace sqlite {

namespace {
// Number of live WipeFreedMemory objects; wiping is on while it is above zero.
std::atomic<int> g_wipers{0};

bool Wiping()
{
    return g_wipers.load(std::memory_order_relaxed) > 0;
}

void *Allocate(int size)
{
    return std::malloc(size_t(size));
}

void Free(void *block)
{
    // The whole usable size is wiped, because the engine passes Free no size and the block may be
    // larger than was asked.
    if (block && Wiping())
        explicit_bzero(block, malloc_usable_size(block));
    std::free(block);
}

void *Reallocate(void *block, int size)
{
    if (!Wiping())
        return std::realloc(block, size_t(size));
    // realloc may move the bytes and leave the old block as it was: the move
    // is made here, and the old block wiped.
    const size_t held = malloc_usable_size(block);
    // A shrink, or a growth that still fits the usable size, keeps the block where it is, so
    // nothing is left behind to wipe.
    if (size_t(size) <= held)
        return block;
    void *moved = std::malloc(size_t(size));
    if (!moved)
        return nullptr;
    std::memcpy(moved, block, held);
    Free(block);
    return moved;
}

int SizeOf(void *block)
{
    return int(malloc_usable_size(block));
}

int RoundUp(int size)
{
    return (size + 7) & ~7;
}

int Start(void *)
{
    return SQLITE_OK;
}

void Stop(void *) {}

const sqlite3_mem_methods WipingMethods = {Allocate, Free, Reallocate, SizeOf, RoundUp, Start, Stop, nullptr};
} // namespace

bool InstallWipingAllocator()
{
    return sqlite3_config(SQLITE_CONFIG_MALLOC, &WipingMethods) == SQLITE_OK;
}

WipeFreedMemory::WipeFreedMemory()
{
    ++g_wipers;
}

WipeFreedMemory::~WipeFreedMemory()
{
    --g_wipers;
}

WipeFreedMemory::WipeFreedMemory(const WipeFreedMemory &) : WipeFreedMemory() {}

} // namespace sqlite
