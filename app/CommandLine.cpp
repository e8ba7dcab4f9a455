#include "app/CommandLine.h"

#include <cstdio>

namespace app {

const char *UsageText()
{
    return "usage:\n"
           "  paview                                   host window\n"
           "  paview export --account A --to FILE [--kinds LIST] [--dep-from C] [--dep-to C] [--emp-from C] [--emp-to C]"
           " [--lock] [--category N] [--language L] [--sql-log FILE]\n"
           "  paview import --account A --from FILE [--kinds LIST] [--dep-from C] [--dep-to C] [--emp-from C]"
           " [--emp-to C] [--category N] [--language L]\n"
           "  paview check FILE\n"
           "  paview account create FILE [--demo] [--employees N] [--departments N] [--banks N] [--udf N]\n";
}

int RunCommandLine(int, char *[])
{
    std::fputs(UsageText(), stderr);
    return ExitUsage;
}

} // namespace app
