#pragma once

namespace app {

// Exit statuses of the command line.
enum ExitStatus { ExitCompleted = 0, ExitFailed = 1, ExitUsage = 2, ExitStopped = 3 };

// Runs one sub-command (export, import, check, account) and returns its exit status.
int RunCommandLine(int argc, char *argv[]);

// The usage text of the command line.
const char *UsageText();

} // namespace app
