#pragma once
#include "exchangedb/Secret.h"
#include "host/Dictionary.h"
#include "host/RunContext.h"
#include "host/RunResult.h"

namespace exportengine {

// One export run with the wizard's parameter dictionary (the data service may
// put another dictionary in its place). Never raises: how the run ended, its
// log and its counts are in the result. With a passphrase the exchange file
// is sealed with it (exchangedb/SealedDraft.h); the passphrase must live
// until the call returns.
host::RunResult RunExport(host::Dictionary &params, const host::RunContext &context,
                          const exchangedb::Passphrase *passphrase = nullptr);

// The component's entry point by its contract: the same run without a
// display, a pump or a way to stop it; false on every path.
bool ExportBaseData(host::Dictionary &params);

} // namespace exportengine
