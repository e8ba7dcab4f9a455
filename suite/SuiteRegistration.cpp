#include "suite/SuiteRegistration.h"

namespace suite {

void RegisterSuiteObjects()
{
}

} // namespace suite
