#include "suite/SuiteRegistration.h"
#include "suite/SystemProfileService.h"
#include "suite/XferInfoService.h"
#include "suite/XferUpdateService.h"
#include "suite/FormTextLoader.h"
#include "suite/SharedPropsManager.h"
#include "suite/TextCatalogLoader.h"

namespace suite {

void RegisterSuiteObjects()
{
    host::RegisterClass<XferInfoService>(host::ProgIdXferInfo);
    host::RegisterClass<XferUpdateService>(host::ProgIdXferUpdate);
    host::RegisterClass<SystemProfileService>(host::ProgIdSystemProfile);
    host::RegisterClass<SharedPropsManager>(host::ProgIdSharedProps);
    host::RegisterClass<TextCatalogLoader>(host::ProgIdTextLoader);
    host::RegisterClass<FormTextLoader>(host::ProgIdFormLoader);
}

} // namespace suite
