#pragma once
#include "exchangedb/ExportDraft.h"

namespace exchangedb {

// The draft of a sealed export: the run writes a database in memory, loaded
// from the template; publishing seals it with the passphrase into an empty
// draft beside the target (ExchangeDraft::CreateEmpty), which then takes the
// target's place. The mark of an export that has not completed lies inside
// the sealed database, as in a plain file. A failure while sealing leaves
// the old target as it was.
// The passphrase must outlive the draft. Raises host::Error.
std::unique_ptr<ExportDraft> CreateSealedDraft(const QString &templatePath, const QString &target,
                                               const Passphrase &passphrase);

} // namespace exchangedb
