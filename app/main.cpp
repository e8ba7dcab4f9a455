#include "app/CommandLine.h"
#include "app/HostWindow.h"
#include "sqlite/WipedMemory.h"
#include "suite/SuiteRegistration.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// glibc gives the top of the heap back to the system once enough of it is
// free, and adapts that bound as the program runs. Storing a record frees and
// takes again about the same memory (SQLite's journal of the record's
// savepoint); where the bound happened to stay low, an import spent half its
// time returning and faulting that memory back in. Fixed bounds keep a run's
// speed independent of that history: the heap of a run stays far below them.
void KeepHeapTop()
{
#ifdef __GLIBC__
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 4 * 1024 * 1024);
#endif
}

} // namespace

// paview without arguments opens the host window; with a sub-command it runs
// the same transfers headless.
int main(int argc, char *argv[])
{
    // Before anything starts the engine: plaintext of a sealed file that it
    // held is wiped from the memory it gives back.
    sqlite::InstallWipingAllocator();
    KeepHeapTop();
    suite::RegisterSuiteObjects();
    if (argc <= 1)
        return app::RunHostWindow(argc, argv);
    return app::RunCommandLine(argc, argv);
}
