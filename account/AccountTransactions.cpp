/*
 * Ties writes to object lifetimes. AccountTransaction begins a write when built and rolls it back
 * when destroyed, unless Commit ran. AccountBatch keeps one write open across many records, each
 * inside a numbered savepoint that a RecordSavepoint opens. It commits at the outermost level once
 * enough records or time have built up.
 */
#include "account/AccountTransactions.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcAccountBatch, "paview.account")

namespace account {

AccountTransaction::AccountTransaction(AccountDatabase &account) : m_account(account)
{
    m_account.BeginWrite();
}

AccountTransaction::~AccountTransaction()
{
    if (m_open)
        m_account.RollBack();
}

void AccountTransaction::Commit()
{
    // Cleared before committing, so a Commit that throws leaves the destructor no rollback to do.
    m_open = false;
    m_account.Commit(QStringLiteral("the change cannot be committed: "));
}

AccountBatch::AccountBatch(AccountDatabase &account, End end) : m_account(account), m_end(end) {}

AccountBatch::~AccountBatch()
{
    if (m_open)
        m_account.RollBack();
}

void AccountBatch::Open()
{
    if (m_open)
        return;
    m_account.BeginWrite();
    m_open = true;
    m_records = 0;
    m_age.start();
}

void AccountBatch::Commit()
{
    // A batch made with End::RollBack never commits; its writes are rolled back when it is
    // destroyed.
    if (!m_open || m_end == End::RollBack)
        return;
    m_open = false;
    m_account.Commit(QStringLiteral("the stored records cannot be committed: "));
}

int AccountBatch::BeginRecord()
{
    Open();
    m_account.Savepoint(SavepointStep::Begin, m_depth + 1);
    return ++m_depth;
}

void AccountBatch::KeepRecord(int level, int records)
{
    m_account.Savepoint(SavepointStep::Release, level);
    m_depth = level - 1;
    m_records += records;
    // Commits only when no savepoint is open, for example once BatchRecords records are kept.
    if (m_depth == 0 && (m_records >= BatchRecords || m_age.elapsed() >= BatchMilliseconds))
        Commit();
}

void AccountBatch::DropRecord(int level) noexcept
{
    m_depth = level - 1;
    // Finishing open statements releases their results, so the rollback to the savepoint can
    // proceed.
    m_account.FinishStatements();
    try {
        m_account.Savepoint(SavepointStep::RollBack, level);
        m_account.Savepoint(SavepointStep::Release, level);
    } catch (const host::Error &e) {
        qCCritical(lcAccountBatch).noquote() << e.description();
    }
}

RecordSavepoint::RecordSavepoint(AccountBatch &batch) : m_batch(batch), m_level(m_batch.BeginRecord()) {}

RecordSavepoint::~RecordSavepoint()
{
    if (!m_kept)
        m_batch.DropRecord(m_level);
}

void RecordSavepoint::Keep(int records)
{
    m_kept = true;
    m_batch.KeepRecord(m_level, records);
}

} // namespace account
