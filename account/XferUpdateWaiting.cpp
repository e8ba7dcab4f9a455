// Banks and employees on an account whose database stores many items at
// once (a server): the records wait and go to the account several hundred at
// a time, in one statement. The statement is sent without waiting for its
// answer: the service reads and converts the next records while the server
// stores these, and takes the answer before anything else of the service
// goes to the account (Ready).
#include "account/AccountValues.h"
#include "account/XferUpdateService.h"

namespace account {

namespace {
// Enough that the round trip no longer counts; few enough that a refused
// statement costs little to redo record by record.
constexpr std::size_t ItemsPerStatement = 250;
} // namespace

bool XferUpdateService::AllowPendingOutcomes(const QString &props)
{
    m_pendingAllowed = Account(props).StoresItemsInBatches();
    // Plans made before know nothing of batches.
    m_itemPlans.clear();
    return m_pendingAllowed;
}

void XferUpdateService::SettlePending(const QString &props)
{
    Account(props);
    AwaitSent();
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

host::Value XferUpdateService::StoreItemLater(int itemClass, const std::shared_ptr<const ItemPlan> &plan,
                                              const host::Dictionary &record)
{
    EndSchemaChange();
    m_lastNote = {};
    // A record refused or found before storing has its outcome at once; it
    // still comes in its turn.
    host::SettledRecord decided;
    ItemRow row;
    try {
        row = ReadItem(itemClass, *plan, record);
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
    if (m_waiting && (m_waiting->plan->key != plan->key || m_waiting->numbers.contains(row.number)))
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
    SettleSent();
    SentWaiting sent;
    sent.items = std::move(m_waiting);
    // The statement goes inside a savepoint that ends with its answer: refused, nothing of it stays.
    sent.savepoint = std::make_unique<RecordSavepoint>(*m_batch);
    std::vector<BatchItem> items;
    items.reserve(sent.items->rows.size());
    for (const ItemRow &row : sent.items->rows)
        items.push_back({row.item, row.detail});
    sent.answer = sent.items->plan->batches->Send(items);
    m_sent = std::move(sent);
}

void XferUpdateService::AwaitSent()
{
    SendWaiting();
    SettleSent();
}

void XferUpdateService::SettleSent()
{
    if (!m_sent)
        return;
    SentWaiting sent = std::move(*m_sent);
    m_sent.reset();
    WaitingItems &waiting = *sent.items;
    std::vector<host::SettledRecord> outcomes(waiting.rows.size());
    std::vector<qint64> ids;
    bool refused = false;
    try {
        ids = sent.answer->Take();
    } catch (const host::DatabaseError &error) {
        // A storage that failed ends the run; anything else the account
        // refused is one of the records.
        if (error.StorageFault())
            throw m_account->Failure(QString(), error.failure());
        refused = true;
    }
    if (!refused) {
        sent.savepoint->Keep(int(ids.size()));
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const ItemRow &row = waiting.rows[i];
            if (ids[i] == 0) {
                // Its key exists: stored before, by this run or another import.
                outcomes[i].note.cause = host::RefusalCause::Exists;
                continue;
            }
            outcomes[i].stored = true;
            outcomes[i].note.storedWithout = row.missing;
            KnowItem(waiting.itemClass, row, ids[i], true);
        }
    } else {
        sent.savepoint.reset(); // nothing of the statement stays
        // Stored one by one, each record gets its own outcome and the refused one its reason.
        const char *kind = KindOfClass(waiting.itemClass);
        for (std::size_t i = 0; i < waiting.rows.size(); ++i) {
            ItemRow &row = waiting.rows[i];
            qint64 accountId = 0;
            bool matched = false;
            outcomes[i] = StoreOne(kind, [&](AccountDatabase &account) {
                const Outcome outcome = StoreRow(account, waiting.itemClass, *waiting.plan, row, accountId);
                matched = true;
                return outcome;
            });
            if (matched)
                KnowItem(waiting.itemClass, row, accountId, outcomes[i].stored);
        }
    }
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        QueuedOutcome &queued = m_outcomes.at(waiting.outcomes[i] - m_firstOutcome);
        queued.record = std::move(outcomes[i]);
        queued.settled = true;
    }
}

} // namespace account
