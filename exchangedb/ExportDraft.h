#pragma once
#include "exchangedb/ExchangeDb.h"
#include "exchangedb/ExchangeDraft.h"
#include "exchangedb/Secret.h"
#include "host/Dictionary.h"

#include <memory>

namespace exchangedb {

// The exchange database of one export while the run writes it, and its
// publication: in the target's place when the run completed, beside it when a
// stopped run keeps what it wrote (ExchangeDraft.h). A plain draft is a copy of the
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
    // holds where placement says; returns the path it now bears. Raises
    // host::Error.
    virtual QString Publish(std::unique_ptr<ExchangeConnection> connection, Placement placement) = 0;
};

// Makes the draft of the exchange database that "ObjectFile" names from the
// template that "SourceFile" names: a plain one (CreateExchangeDb), or with a
// passphrase a sealed one. Any failure throws host::Error, the old target
// left as it was; the caller shows it.
std::unique_ptr<ExportDraft> CreateExportDraft(const host::Dictionary &params, const Passphrase *passphrase);

} // namespace exchangedb
