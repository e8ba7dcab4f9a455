#include "suite/SuiteRegistration.h"
#include "suite/SystemProfileService.h"
#include "suite/XferInfoService.h"
#include "suite/XferUpdateService.h"

namespace suite {

void RegisterSuiteObjects()
{
    host::RegisterClass<XferInfoService>(host::ProgIdXferInfo);
    host::RegisterClass<XferUpdateService>(host::ProgIdXferUpdate);
    host::RegisterClass<SystemProfileService>(host::ProgIdSystemProfile);
}

} // namespace suite
