#pragma once

// SQLite's memory, wiped when it is given back while plaintext of a sealed
// exchange file is held: the engine copies the pages it reads into its page
// cache, grows a database in memory by moving it, and keeps values, sorts and
// journals in blocks of its own. With its allocator installed, every block the
// engine frees or moves meanwhile is overwritten with zeros first.
namespace sqlite {

// Makes the engine allocate through malloc as before, able to wipe. Must come
// before the engine is first used (at the start of main); false when it was
// used before, in which case nothing is wiped.
bool InstallWipingAllocator();

// While an object lives, the engine wipes every block it frees or moves.
class WipeFreedMemory {
public:
    WipeFreedMemory();
    ~WipeFreedMemory();
    WipeFreedMemory(const WipeFreedMemory &);
    WipeFreedMemory &operator=(const WipeFreedMemory &) = default;
};

} // namespace sqlite
