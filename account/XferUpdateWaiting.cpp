// Banks and employees on a server account: the records wait and go to the
// account several hundred at a time, in one statement that carries each
// column as an array. The statement is sent without waiting for its answer:
// the service reads and converts the next records while the server stores
// these, and takes the answer before it sends anything else.
#include "account/AccountValues.h"
#include "account/ServerItems.h"
#include "account/XferUpdateService.h"

namespace account {

namespace {
// Enough that the round trip no longer counts; few enough that a refused
// statement costs little to redo record by record.
constexpr std::size_t ItemsPerStatement = 250;
} // namespace

bool XferUpdateService::AllowPendingOutcomes(const QString &props)
{
    m_pendingAllowed = Account(props).OnServer();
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
    const std::shared_ptr<WaitingItems> waiting = std::move(m_waiting);
    // The statement goes inside a savepoint that ends with its answer: refused, nothing of it stays.
    auto savepoint = std::make_shared<RecordSavepoint>(*m_batch);
    m_account->Send(waiting->plan.serverStatement, ColumnArrays(*waiting),
                    [this, waiting, savepoint](const AccountDatabase::SentAnswer &answer) mutable {
                        SettleSent(*waiting, answer, savepoint);
                    });
}

void XferUpdateService::AwaitSent()
{
    SendWaiting();
    m_account->AwaitSent();
}

QList<QByteArray> XferUpdateService::ColumnArrays(const WaitingItems &waiting)
{
    const ItemPlan &plan = waiting.plan;
    QList<QByteArray> arrays;
    std::vector<const host::Value *> column(waiting.rows.size());
    const auto addArray = [&](const auto &valueOf) {
        for (std::size_t r = 0; r < waiting.rows.size(); ++r)
            column[r] = &valueOf(waiting.rows[r]);
        arrays.append(ServerArray(column));
    };
    for (qsizetype i = 0; i < ItemColumns().size(); ++i)
        addArray([i](const ItemRow &row) -> const host::Value & { return row.item[i]; });
    for (qsizetype i = 0; i < plan.detailColumns.size(); ++i) {
        if (i != plan.itemIdAt)
            addArray([i](const ItemRow &row) -> const host::Value & { return row.detail[std::size_t(i)]; });
    }
    return arrays;
}

void XferUpdateService::SettleSent(WaitingItems &waiting, const AccountDatabase::SentAnswer &answer,
                                   std::shared_ptr<RecordSavepoint> &savepoint)
{
    std::vector<host::SettledRecord> outcomes(waiting.rows.size());
    if (answer.ok) {
        savepoint->Keep();
        std::vector<qint64> ids(waiting.rows.size(), 0);
        // The items are numbered from 1.
        for (const QByteArrayList &row : answer.rows)
            ids.at(std::size_t(row.at(0).toLongLong() - 1)) = row.at(1).toLongLong();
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
        // A storage that failed ends the run; anything else the server
        // refused is one of the records.
        try {
            m_account->Fail(answer.error);
        } catch (const StorageFailed &) {
            throw;
        } catch (const host::Error &) {
        }
        savepoint.reset(); // nothing of the statement stays
        // Stored one by one, each record gets its own outcome and the refused one its reason.
        const char *kind = KindOfClass(waiting.itemClass);
        for (std::size_t i = 0; i < waiting.rows.size(); ++i) {
            ItemRow &row = waiting.rows[i];
            qint64 accountId = 0;
            bool matched = false;
            outcomes[i] = StoreOne(kind, [&](AccountDatabase &account) {
                const Outcome outcome = StoreRow(account, waiting.itemClass, waiting.plan, row, accountId);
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
