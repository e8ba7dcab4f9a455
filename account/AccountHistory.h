#pragma once
#include "account/AccountDatabase.h"
#include "history/HistoryEntry.h"
#include "history/TransferHistory.h"

#include <memory>
#include <vector>

// The account's history of transfers (t_pa_History): entries written when
// a run starts, sealed into the chain when it ends.
namespace account {

// Opens an account to show or check its history: where it can be written,
// with the entries of runs that are gone on this machine marked "did not
// finish" first; where it cannot (a file of mode 0444, a read-only mount), as
// it is, writing nothing. Raises host::Error as AccountDatabase::Open does.
std::shared_ptr<AccountDatabase> OpenHistory(const QString &location);

// Whether the account keeps a history: an account of an older version opened
// read-only has none yet.
bool HasHistory(AccountDatabase &account);

// Writes the entry of a run that starts, open, and returns its identifier.
qint64 InsertRunningEntry(AccountDatabase &account, const history::Entry &entry);

// Completes the open entry id with the end, outcome, error, counts, records
// and file hash of ended, and seals it after the entry sealed last, in one
// write transaction. An entry sealed meanwhile (another process marked it
// "did not finish") stays as it is.
void CompleteEntry(AccountDatabase &account, qint64 id, const history::Entry &ended);

// Seals as "did not finish" every open entry written on this machine whose
// run is gone (history::RunProcessIsGone); entries of other machines stay
// open, since their processes cannot be seen from here.
void CloseUnfinishedEntries(AccountDatabase &account);

// The entries started at sinceUtc or later (every one when it is empty),
// newest first.
std::vector<history::Entry> HistoryEntries(AccountDatabase &account, const QString &sinceUtc = QString());
// Every entry: the sealed ones in seal order, then the open ones.
std::vector<history::Entry> EntriesInSealOrder(AccountDatabase &account);

// The suite's transfer history over the account of the login property string.
class AccountHistoryService : public history::TransferHistory {
public:
    qint64 BeginEntry(const QString &props, const history::Entry &entry) override;
    void EndEntry(const QString &props, qint64 id, const history::Entry &entry) override;

private:
    AccountDatabase &Account(const QString &props);

    std::shared_ptr<AccountDatabase> m_account;
};

} // namespace account
