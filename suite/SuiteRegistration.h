#pragma once

namespace suite {

// Registers every suite object under its ProgID in the object registry. The
// executable calls it once at start; the suite's own tests call it too.
void RegisterSuiteObjects();

} // namespace suite
