#include "app/HostWindow.h"
#include "app/CommandLine.h"

#include <cstdio>

namespace app {

int RunHostWindow(int, char *[])
{
    std::fputs(UsageText(), stdout);
    return ExitCompleted;
}

} // namespace app
