/*
 * Binds each suite and account class to its ProgID in the host's object registry, so the registry
 * can create an instance when asked for that ID.
 */
#include "suite/SuiteRegistration.h"
#include "suite/FormTextLoader.h"
#include "suite/HelpViewerWindow.h"
#include "suite/MessageBoxes.h"
#include "suite/PayrollSettingsService.h"
#include "suite/SharedPropsManager.h"
#include "account/AccountHistory.h"
#include "account/SystemProfileService.h"
#include "suite/TextCatalogLoader.h"
#include "suite/TextPrintDialog.h"
#include "account/XferInfoService.h"
#include "account/XferUpdateService.h"

namespace suite {

void RegisterSuiteObjects()
{
    host::RegisterClass<MessageBoxes>(host::ProgIdMessages);
    host::RegisterClass<HelpViewer>(host::ProgIdHelpViewer);
    host::RegisterClass<SharedPropsManager>(host::ProgIdSharedProps);
    host::RegisterClass<TextCatalogLoader>(host::ProgIdTextLoader);
    host::RegisterClass<FormTextLoader>(host::ProgIdFormLoader);
    host::RegisterClass<account::XferInfoService>(host::ProgIdXferInfo);
    host::RegisterClass<account::XferUpdateService>(host::ProgIdXferUpdate);
    // The transfer-history class takes its ID from the history namespace; every other ID here
    // comes from host.
    host::RegisterClass<account::AccountHistoryService>(history::ProgIdTransferHistory);
    host::RegisterClass<account::SystemProfileService>(host::ProgIdSystemProfile);
    host::RegisterClass<PayrollSettingsService>(host::ProgIdPayrollSettings);
    host::RegisterClass<TextPrintNotation>(host::ProgIdTextPrint);
}

} // namespace suite
