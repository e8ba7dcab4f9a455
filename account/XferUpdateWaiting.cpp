// Banks and employees on a server account: the records wait and go to the
// account a hundred at a time, each hundred in one statement, so that a large
// import does not wait for the server once per record.
#include "account/AccountValues.h"
#include "account/ServerItems.h"
#include "account/XferUpdateService.h"

namespace account {

namespace {
// Enough that the round trip no longer counts; few enough that a refused
// statement costs little to redo record by record.
constexpr std::size_t ItemsPerStatement = 100;
} // namespace

bool XferUpdateService::AllowPendingOutcomes(const QString &props)
{
    m_pendingAllowed = Account(props).OnServer();
    return m_pendingAllowed;
}

void XferUpdateService::SettlePending(const QString &props)
{
    Account(props);
    SendWaiting();
}

std::vector<host::SettledRecord> XferUpdateService::TakeSettled()
{
    std::vector<host::SettledRecord> settled;
    while (!m_outcomes.empty() && m_outcomes.front().settled) {
        settled.push_back(std::move(m_outcomes.front().record));
        m_outcomes.pop_front();
        ++m_firstOutcome;
    }
    return settled;
}

quint64 XferUpdateService::QueueOutcome(const host::SettledRecord &record, bool settled)
{
    m_outcomes.push_back({settled, record});
    return m_firstOutcome + m_outcomes.size() - 1;
}

host::Value XferUpdateService::StoreItemLater(AccountDatabase &account, int itemClass, const ItemPlan &plan,
                                              const host::Dictionary &record)
{
    EndSchemaChange();
    m_lastNote = {};
    // A record refused or found before storing has its outcome at once; it
    // still comes in its turn.
    host::SettledRecord decided;
    ItemRow row;
    try {
        row = ReadItem(account, itemClass, plan, record);
    } catch (const RecordRefusal &refusal) {
        decided.note = RefusalNote(KindOfClass(itemClass), refusal);
        QueueOutcome(decided, true);
        return host::Value();
    }
    if (row.existing != 0) {
        decided.note.cause = host::RefusalCause::Exists;
        QueueOutcome(decided, true);
        return host::Value();
    }
    // One statement stores a number once: a second record of the same
    // number waits until the first has gone.
    if (m_waiting && (m_waiting->plan.key != plan.key || m_waiting->numbers.contains(row.number)))
        SendWaiting();
    if (!m_waiting) {
        m_waiting = std::make_unique<WaitingItems>();
        m_waiting->plan = plan;
        m_waiting->itemClass = itemClass;
    }
    m_waiting->numbers.insert(row.number);
    m_waiting->rows.push_back(std::move(row));
    m_waiting->outcomes.push_back(QueueOutcome({}, false));
    if (m_waiting->rows.size() >= ItemsPerStatement)
        SendWaiting();
    return host::Value();
}

void XferUpdateService::SendWaiting()
{
    if (!m_waiting)
        return;
    const std::unique_ptr<WaitingItems> waiting = std::move(m_waiting);
    std::vector<host::SettledRecord> outcomes(waiting->rows.size());
    if (!SendAtOnce(*m_account, *waiting, outcomes)) {
        // The server refused one of the records; stored one by one, each
        // gets its own outcome and the refused one its reason.
        const char *kind = KindOfClass(waiting->itemClass);
        for (std::size_t i = 0; i < waiting->rows.size(); ++i) {
            ItemRow &row = waiting->rows[i];
            qint64 accountId = 0;
            bool matched = false;
            outcomes[i] = StoreOne(kind, [&](AccountDatabase &account) {
                const Outcome outcome = StoreRow(account, waiting->itemClass, waiting->plan, row, accountId);
                matched = true;
                return outcome;
            });
            if (matched)
                KnowItem(waiting->itemClass, row, accountId, outcomes[i].stored);
        }
    }
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        QueuedOutcome &queued = m_outcomes.at(waiting->outcomes[i] - m_firstOutcome);
        queued.record = std::move(outcomes[i]);
        queued.settled = true;
    }
}

bool XferUpdateService::SendAtOnce(AccountDatabase &account, const WaitingItems &waiting,
                                   std::vector<host::SettledRecord> &outcomes)
{
    const ItemPlan &plan = waiting.plan;
    const qsizetype rows = qsizetype(waiting.rows.size());
    std::vector<const host::Value *> values;
    values.reserve(std::size_t(rows * (ItemColumns().size() + plan.detailColumns.size())));
    for (const ItemRow &row : waiting.rows) {
        for (const host::Value &value : row.item)
            values.push_back(&value);
        for (std::size_t i = 0; i < row.detail.size(); ++i) {
            if (qsizetype(i) != plan.itemIdAt)
                values.push_back(&row.detail[i]);
        }
    }
    std::vector<qint64> ids(waiting.rows.size(), 0);
    try {
        RecordSavepoint savepoint(*m_batch);
        AccountStatement &statement = account.RunBound(
            ServerItemsStatement(ItemColumns(), plan.detailTable, plan.detailColumns, plan.itemIdAt, rows), values);
        while (statement.Next())
            ids.at(std::size_t(statement.Value(0).toLongLong())) = statement.Value(1).toLongLong();
        statement.Finish();
        savepoint.Keep();
    } catch (const StorageFailed &) {
        throw;
    } catch (const host::Error &) {
        return false;
    }
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const ItemRow &row = waiting.rows[i];
        if (ids[i] == 0) {
            // Its key exists: stored meanwhile, by this run or another import.
            outcomes[i].note.cause = host::RefusalCause::Exists;
            continue;
        }
        outcomes[i].stored = true;
        outcomes[i].note.storedWithout = row.missing;
        KnowItem(waiting.itemClass, row, ids[i], true);
    }
    return true;
}

} // namespace account
