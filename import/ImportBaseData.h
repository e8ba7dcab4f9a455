#pragma once
#include "exchangedb/ExchangeDb.h"
#include "host/Dictionary.h"
#include "host/RunOutcome.h"

#include <QString>

namespace importengine {

// The import's run log and stop flag, separate from the export's.
extern QString RunLog;
extern bool StopRequested;
// How the latest run ended.
extern host::RunOutcome LastOutcome;

// One import run with the wizard's parameter dictionary. Never raises; always
// returns false; the outcome is in RunLog.
bool ImportBaseData(host::Dictionary &params);
// The same run reading an exchange database that is open already (one held in
// memory, exchangedb::OpenExchangeImage) instead of the file "ObjectFile" names.
bool ImportBaseData(host::Dictionary &params, std::unique_ptr<exchangedb::ExchangeConnection> source);

} // namespace importengine
