#pragma once
#include "history/HistoryEntry.h"

#include <optional>
#include <vector>

// The chain that makes a changed, removed or reordered entry show: each
// sealed entry carries the SHA-256 of its own canonical content, which covers
// its seal number and the hash of the entry sealed before it.
namespace history {

// The hash of an entry's canonical content, in lower-case hex.
QString SealHash(const Entry &entry);

// Fills in what sealing gives an entry that follows the one sealed last
// (none: the first of the chain): the next seal number, that entry's hash as
// the previous one, and its own hash.
void Seal(Entry &entry, const Entry *sealedLast);

// Why an entry does not fit into the chain.
enum class BreakKind {
    ContentChanged,   // its content no longer gives its hash
    DoesNotFollow,    // its previous hash is not the hash of the entry before it
    SealNumberGap,    // its seal number does not follow the one before it
    EndedButNotSealed // it has ended, yet carries no seal
};

struct ChainBreak {
    Entry entry; // the first entry that does not fit
    BreakKind kind;
};

// Walks the entries in seal order (the unsealed ones anywhere) and names the
// first that does not fit; nothing when every one does.
std::optional<ChainBreak> VerifyChain(const std::vector<Entry> &entries);

// What a break means, in the user's language, naming the entry by its seal
// number (or identifier) and start.
QString BreakText(const ChainBreak &chainBreak);

} // namespace history
