#include "suite/SuiteRegistration.h"
#include "suite/FormTextLoader.h"
#include "suite/HelpViewerWindow.h"
#include "suite/MessageBoxes.h"
#include "suite/PayrollSettingsService.h"
#include "suite/SharedPropsManager.h"
#include "suite/SystemProfileService.h"
#include "suite/TextCatalogLoader.h"
#include "suite/TextPrintDialog.h"
#include "suite/XferInfoService.h"
#include "suite/XferUpdateService.h"

namespace suite {

void RegisterSuiteObjects()
{
    host::RegisterClass<MessageBoxes>(host::ProgIdMessages);
    host::RegisterClass<HelpViewer>(host::ProgIdHelpViewer);
    host::RegisterClass<SharedPropsManager>(host::ProgIdSharedProps);
    host::RegisterClass<TextCatalogLoader>(host::ProgIdTextLoader);
    host::RegisterClass<FormTextLoader>(host::ProgIdFormLoader);
    host::RegisterClass<XferInfoService>(host::ProgIdXferInfo);
    host::RegisterClass<XferUpdateService>(host::ProgIdXferUpdate);
    host::RegisterClass<SystemProfileService>(host::ProgIdSystemProfile);
    host::RegisterClass<PayrollSettingsService>(host::ProgIdPayrollSettings);
    host::RegisterClass<TextPrintNotation>(host::ProgIdTextPrint);
}

} // namespace suite
