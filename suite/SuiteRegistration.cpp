#include "suite/SuiteRegistration.h"
#include "suite/HelpViewerWindow.h"
#include "suite/MessageBoxes.h"

namespace suite {

void RegisterSuiteObjects()
{
    host::RegisterClass<MessageBoxes>(host::ProgIdMessages);
    host::RegisterClass<HelpViewer>(host::ProgIdHelpViewer);
}

} // namespace suite
