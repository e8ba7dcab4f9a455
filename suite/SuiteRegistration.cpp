#include "suite/SuiteRegistration.h"
#include "suite/FormTextLoader.h"
#include "suite/HelpViewerWindow.h"
#include "suite/MessageBoxes.h"
#include "suite/SharedPropsManager.h"
#include "suite/TextCatalogLoader.h"

namespace suite {

void RegisterSuiteObjects()
{
    host::RegisterClass<SharedPropsManager>(host::ProgIdSharedProps);
    host::RegisterClass<TextCatalogLoader>(host::ProgIdTextLoader);
    host::RegisterClass<FormTextLoader>(host::ProgIdFormLoader);
    host::RegisterClass<MessageBoxes>(host::ProgIdMessages);
    host::RegisterClass<HelpViewer>(host::ProgIdHelpViewer);
}

} // namespace suite
