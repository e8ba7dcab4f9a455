#include "app/CommandLine.h"
#include "app/HostWindow.h"
#include "suite/SuiteRegistration.h"

// paview without arguments opens the host window; with a sub-command it runs
// the same transfers headless.
int main(int argc, char *argv[])
{
    suite::RegisterSuiteObjects();
    if (argc <= 1)
        return app::RunHostWindow(argc, argv);
    return app::RunCommandLine(argc, argv);
}
