#pragma once
#include "history/HistoryEntry.h"
#include "host/ObjectRegistry.h"

// The contract of the suite's transfer history: the account of the login
// property string keeps one entry per export and import run. Errors travel as
// host::Error.
namespace history {

inline const QString ProgIdTransferHistory = QStringLiteral("PayXferSvc.XferHistory");

class TransferHistory : public host::Object {
public:
    // Writes the entry of a run that starts (outcome Running) and returns its
    // identifier. Entries of this machine whose run is gone are first
    // marked "did not finish".
    virtual qint64 BeginEntry(const QString &props, const Entry &entry) = 0;
    // Completes the entry begun under that identifier with the end, outcome,
    // counts and records of the one given, and seals it.
    virtual void EndEntry(const QString &props, qint64 id, const Entry &entry) = 0;
};

} // namespace history
