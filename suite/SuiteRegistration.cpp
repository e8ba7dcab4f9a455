#include "suite/SuiteRegistration.h"
#include "suite/FormTextLoader.h"
#include "suite/SharedPropsManager.h"
#include "suite/TextCatalogLoader.h"

namespace suite {

void RegisterSuiteObjects()
{
    host::RegisterClass<SharedPropsManager>(host::ProgIdSharedProps);
    host::RegisterClass<TextCatalogLoader>(host::ProgIdTextLoader);
    host::RegisterClass<FormTextLoader>(host::ProgIdFormLoader);
}

} // namespace suite
