#pragma once
#include "exchangedb/ExchangeDb.h"
#include "exchangedb/Secret.h"
#include "host/Dictionary.h"

#include <memory>

namespace exchangedb {

// The exchange database of one export while the run writes it, and its
// publication when the run ends in order (completed, stopped or failed): only
// then does it take the target's place. A plain draft is a copy of the
// template beside the target (ExchangeDraft.h); a sealed one is built in
// memory and sealed into such a draft when the run ends (SealedDraft.h), so
// that no plain copy of it reaches the disk.
class ExportDraft {
public:
    virtual ~ExportDraft() = default;

    // Opens the database the run writes, marked as the file of an export that
    // has not completed. Raises host::Error.
    virtual std::unique_ptr<ExchangeConnection> Open() = 0;
    // Closes the connection (null when the run opened none) and puts what it
    // holds in the target's place. Raises host::Error; after a fault of the
    // draft's own storage (IsStorageFault) the draft must not be published.
    virtual void Publish(std::unique_ptr<ExchangeConnection> connection) = 0;
};

// Makes the draft of the exchange database that "ObjectFile" names from the
// template that "SourceFile" names: a plain one (CreateExchangeDb), or with a
// passphrase a sealed one. Any failure throws host::Error, the old target
// left as it was; the caller shows it.
std::unique_ptr<ExportDraft> CreateExportDraft(const host::Dictionary &params, const Passphrase *passphrase);

} // namespace exchangedb
