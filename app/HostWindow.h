#pragma once

namespace app {

// Runs the payroll host window and returns the application's exit code.
int RunHostWindow(int argc, char *argv[]);

} // namespace app
