#pragma once
#include "exchangedb/Secret.h"
#include "host/Dictionary.h"
#include "host/RunOutcome.h"

#include <QString>

namespace exportengine {

// The export's run log and stop flag: module state shared with whoever runs
// the export (the wizard, the command line).
extern QString RunLog;
extern bool StopRequested;
// How the latest run ended.
extern host::RunOutcome LastOutcome;

// One export run with the wizard's parameter dictionary. Never raises; always
// returns false; the outcome is in RunLog. With a passphrase the exchange file
// is sealed with it (exchangedb/SealedDraft.h); the passphrase must live until
// the call returns.
bool ExportBaseData(host::Dictionary &params, const exchangedb::Passphrase *passphrase = nullptr);

} // namespace exportengine
