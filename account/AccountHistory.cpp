#include "account/AccountHistory.h"
#include "account/AccountRows.h"
#include "account/AccountTransactions.h"
#include "history/HistoryChain.h"
#include "history/HistoryProcess.h"

namespace account {

namespace {

const QString HistoryTableName = QStringLiteral("t_pa_History");

// The columns an entry is read from, in the order EntryOfRow takes them.
const QString EntryColumns = QStringLiteral(
    "FEntryID, FSealNo, FStartUTC, FEndUTC, FOsUser, FLoginUser, FVersion, FHostName, FPid, FDirection, FDryRun, "
    "FFileName, FFileSha256, FSealedFile, FKinds, FDepFilter, FEmpFilter, FClsID, FIsEdit, FOutcome, FError, "
    "FCounts, FRecords, FPrevHash, FHash");

QString TextAt(const AccountStatement &row, int column)
{
    const host::Value value = row.Value(column);
    return host::IsNull(value) ? QString() : value.toString();
}

qint64 NumberAt(const AccountStatement &row, int column)
{
    return row.Value(column).toLongLong();
}

history::Entry EntryOfRow(const AccountStatement &row)
{
    history::Entry entry;
    entry.id = NumberAt(row, 0);
    entry.sealNo = NumberAt(row, 1);
    entry.startedUtc = TextAt(row, 2);
    entry.endedUtc = TextAt(row, 3);
    entry.osUser = TextAt(row, 4);
    entry.loginUser = TextAt(row, 5);
    entry.version = TextAt(row, 6);
    entry.hostName = TextAt(row, 7);
    entry.pid = NumberAt(row, 8);
    const std::optional<history::Direction> direction = history::DirectionFromKey(TextAt(row, 9));
    entry.direction = direction.value_or(history::Direction::Export);
    entry.dryRun = NumberAt(row, 10) != 0;
    entry.fileName = TextAt(row, 11);
    entry.fileSha256 = TextAt(row, 12);
    entry.sealedFile = NumberAt(row, 13) != 0;
    entry.kinds = TextAt(row, 14);
    entry.depFilter = TextAt(row, 15);
    entry.empFilter = TextAt(row, 16);
    entry.category = qint32(NumberAt(row, 17));
    entry.lockEdit = NumberAt(row, 18) != 0;
    const std::optional<history::Outcome> outcome = history::OutcomeFromKey(TextAt(row, 19));
    entry.outcome = outcome.value_or(history::Outcome::Failed);
    entry.error = TextAt(row, 20);
    const QString counts = TextAt(row, 21);
    const QString records = TextAt(row, 22);
    entry.counts = history::CountsFromJson(counts);
    entry.records = history::RecordsFromJson(records);
    entry.previousHash = TextAt(row, 23);
    entry.hash = TextAt(row, 24);
    // The hash covers the fields as they read; a field that reads as
    // something else than it holds was not written so.
    entry.unreadable = !direction || !outcome || history::CountsJson(entry.counts) != counts ||
                       history::RecordsJson(entry.records) != records;
    return entry;
}

std::vector<history::Entry> Entries(AccountDatabase &account, const QString &sql, const QList<host::Value> &values)
{
    AccountStatement &rows = account.Run(sql, values);
    std::vector<history::Entry> entries;
    while (rows.Next())
        entries.push_back(EntryOfRow(rows));
    rows.Finish();
    return entries;
}

std::optional<history::Entry> OneEntry(AccountDatabase &account, const QString &condition,
                                       const QList<host::Value> &values)
{
    std::vector<history::Entry> entries =
        Entries(account, QStringLiteral("SELECT %1 FROM t_pa_History WHERE %2").arg(EntryColumns, condition), values);
    if (entries.empty())
        return std::nullopt;
    return entries.front();
}

} // namespace

std::shared_ptr<AccountDatabase> OpenHistory(const QString &location)
{
    std::shared_ptr<AccountDatabase> account;
    try {
        account = AccountDatabase::Open(location, AccountAccess::ReadWrite);
    } catch (const NotAnAccount &) {
        throw;
    } catch (const host::Error &) {
        // What cannot be written is read as it is; an account that cannot be
        // read either says why.
        return AccountDatabase::Open(location, AccountAccess::ReadOnly);
    }
    CloseUnfinishedEntries(*account);
    return account;
}

bool HasHistory(AccountDatabase &account)
{
    return account.HasTable(HistoryTableName);
}

qint64 InsertRunningEntry(AccountDatabase &account, const history::Entry &entry)
{
    // In a transaction of its own, whose commit reports a failure that a
    // statement committing by itself could leave unsaid.
    AccountTransaction writing(account);
    const qint64 id = InsertRowReturningId(
        account, HistoryTableName, QStringLiteral("FEntryID"),
        {QStringLiteral("FSealNo"),     QStringLiteral("FStartUTC"),  QStringLiteral("FEndUTC"),
         QStringLiteral("FOsUser"),     QStringLiteral("FLoginUser"), QStringLiteral("FVersion"),
         QStringLiteral("FHostName"),   QStringLiteral("FPid"),       QStringLiteral("FDirection"),
         QStringLiteral("FDryRun"),     QStringLiteral("FFileName"),  QStringLiteral("FFileSha256"),
         QStringLiteral("FSealedFile"), QStringLiteral("FKinds"),     QStringLiteral("FDepFilter"),
         QStringLiteral("FEmpFilter"),  QStringLiteral("FClsID"),     QStringLiteral("FIsEdit"),
         QStringLiteral("FOutcome"),    QStringLiteral("FError"),     QStringLiteral("FCounts"),
         QStringLiteral("FRecords"),    QStringLiteral("FPrevHash"),  QStringLiteral("FHash")},
        {0,
         entry.startedUtc,
         QString(""),
         entry.osUser,
         entry.loginUser,
         entry.version,
         entry.hostName,
         entry.pid,
         history::DirectionKey(entry.direction),
         int(entry.dryRun),
         entry.fileName,
         entry.fileSha256,
         int(entry.sealedFile),
         entry.kinds,
         entry.depFilter,
         entry.empFilter,
         entry.category,
         int(entry.lockEdit),
         history::OutcomeKey(history::Outcome::Running),
         QString(""),
         history::CountsJson({}),
         history::RecordsJson({}),
         QString(""),
         QString("")});
    writing.Commit();
    return id;
}

void CompleteEntry(AccountDatabase &account, qint64 id, const history::Entry &ended)
{
    AccountTransaction sealing(account);
    account.LockHistoryForSealing();
    // The entry as stored, so that its hash covers what a later reading gives.
    std::optional<history::Entry> entry = OneEntry(account, QStringLiteral("FEntryID = ?"), {id});
    if (!entry)
        throw host::Error(host::ErrService,
                          QStringLiteral("payroll account '%1': the history has no entry %2 to complete")
                              .arg(account.displayName())
                              .arg(id),
                          QStringLiteral("account store"));
    if (!entry->IsOpen())
        return;
    entry->endedUtc = ended.endedUtc;
    entry->outcome = ended.outcome;
    entry->error = ended.error;
    entry->counts = ended.counts;
    entry->records = ended.records;
    if (!ended.fileSha256.isEmpty())
        entry->fileSha256 = ended.fileSha256;
    const std::optional<history::Entry> last =
        OneEntry(account, QStringLiteral("FSealNo = (SELECT MAX(FSealNo) FROM t_pa_History) AND FSealNo > 0"), {});
    history::Seal(*entry, last ? &*last : nullptr);
    account
        .Run(QStringLiteral("UPDATE t_pa_History SET FSealNo = ?, FEndUTC = ?, FOutcome = ?, FError = ?, FCounts = ?, "
                            "FRecords = ?, FFileSha256 = ?, FPrevHash = ?, FHash = ? WHERE FEntryID = ?"),
             {entry->sealNo, entry->endedUtc, history::OutcomeKey(entry->outcome), entry->error,
              history::CountsJson(entry->counts), history::RecordsJson(entry->records), entry->fileSha256,
              entry->previousHash, entry->hash, id})
        .Finish();
    sealing.Commit();
}

void CloseUnfinishedEntries(AccountDatabase &account)
{
    const std::vector<history::Entry> open =
        Entries(account,
                QStringLiteral("SELECT %1 FROM t_pa_History WHERE FSealNo = 0 AND FOutcome = ? AND FHostName = ?")
                    .arg(EntryColumns),
                {history::OutcomeKey(history::Outcome::Running), history::ThisHostName()});
    for (const history::Entry &entry : open) {
        if (!history::RunProcessIsGone(entry.pid, entry.startedUtc))
            continue;
        history::Entry ended = entry;
        ended.outcome = history::Outcome::DidNotFinish;
        CompleteEntry(account, entry.id, ended);
    }
}

std::vector<history::Entry> HistoryEntries(AccountDatabase &account, const QString &sinceUtc)
{
    // An empty text binds as Null on some databases: no condition then.
    return Entries(account,
                   QStringLiteral("SELECT %1 FROM t_pa_History WHERE FStartUTC >= ? ORDER BY FStartUTC DESC, "
                                  "FEntryID DESC")
                       .arg(EntryColumns),
                   {sinceUtc.isEmpty() ? QStringLiteral("0") : sinceUtc});
}

std::vector<history::Entry> EntriesInSealOrder(AccountDatabase &account)
{
    return Entries(account,
                   QStringLiteral("SELECT %1 FROM t_pa_History ORDER BY CASE WHEN FSealNo = 0 THEN 1 ELSE 0 END, "
                                  "FSealNo, FEntryID")
                       .arg(EntryColumns),
                   {});
}

AccountDatabase &AccountHistoryService::Account(const QString &props)
{
    if (!m_account) {
        m_account = AccountDatabase::Open(AccountLocationFromProps(props), AccountAccess::ReadWrite);
        CloseUnfinishedEntries(*m_account);
    }
    return *m_account;
}

qint64 AccountHistoryService::BeginEntry(const QString &props, const history::Entry &entry)
{
    return InsertRunningEntry(Account(props), entry);
}

void AccountHistoryService::EndEntry(const QString &props, qint64 id, const history::Entry &entry)
{
    CompleteEntry(Account(props), id, entry);
}

} // namespace account
