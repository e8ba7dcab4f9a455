#pragma once
#include "exchangedb/ExchangeDb.h"
#include "host/Dictionary.h"
#include "host/RunContext.h"
#include "host/RunResult.h"

#include <memory>

namespace importengine {

// One import run with the wizard's parameter dictionary, reading the exchange
// database that "ObjectFile" names, or source when it is open already (one
// held in memory, exchangedb::OpenExchangeImage). Never raises: how the run
// ended, its log and its counts are in the result.
host::RunResult RunImport(host::Dictionary &params, const host::RunContext &context,
                          std::unique_ptr<exchangedb::ExchangeConnection> source = nullptr);

// The component's entry point by its contract: the same run without a
// display, a pump or a way to stop it; false on every path.
bool ImportBaseData(host::Dictionary &params);

} // namespace importengine
