#pragma once
#include "account/AccountDatabase.h"

#include <QElapsedTimer>

namespace account {

// Begins a transaction that writes on construction; rolls it back on
// destruction unless Commit was called, so a change is stored whole or not
// at all.
class AccountTransaction {
public:
    explicit AccountTransaction(AccountDatabase &account);
    ~AccountTransaction();
    AccountTransaction(const AccountTransaction &) = delete;
    AccountTransaction &operator=(const AccountTransaction &) = delete;

    // Commits; raises host::DatabaseError when that fails, with the change rolled back.
    void Commit();

private:
    AccountDatabase &m_account;
    bool m_open = true;
};

// Records written in one transaction, each inside its own savepoint: a refused
// record is rolled back alone, a stored one stays whole, and a large import
// costs one write of the account per batch instead of one per record. Once
// BatchRecords records are kept, or the batch is BatchMilliseconds old, it
// commits with the next savepoint kept; Commit commits at once. What is not
// committed when the batch is destroyed is rolled back. A batch of a preview
// holds every record in one transaction and never commits.
class AccountBatch {
public:
    static constexpr int BatchRecords = 1000;
    static constexpr qint64 BatchMilliseconds = 1000;
    enum class End { Commit, RollBack };

    explicit AccountBatch(AccountDatabase &account, End end = End::Commit);
    ~AccountBatch();
    AccountBatch(const AccountBatch &) = delete;
    AccountBatch &operator=(const AccountBatch &) = delete;

    // Begins the batch's transaction unless it is open.
    void Open();
    // Commits the records of the batch; raises host::DatabaseError when that
    // fails, with the batch rolled back and closed. Does nothing in a preview.
    void Commit();

private:
    friend class RecordSavepoint;
    // The level of the savepoint begun.
    int BeginRecord();
    void KeepRecord(int level, int records);
    void DropRecord(int level) noexcept;

    AccountDatabase &m_account;
    End m_end;
    bool m_open = false;
    int m_depth = 0; // savepoints open
    int m_records = 0;
    QElapsedTimer m_age;
};

// One record of a batch, in a savepoint of its own nesting level: rolled
// back on destruction unless Keep was called.
class RecordSavepoint {
public:
    explicit RecordSavepoint(AccountBatch &batch);
    ~RecordSavepoint();
    RecordSavepoint(const RecordSavepoint &) = delete;
    RecordSavepoint &operator=(const RecordSavepoint &) = delete;

    // Keeps the record, or the records stored in the savepoint; raises
    // host::DatabaseError when the batch then commits and that fails.
    void Keep(int records = 1);

private:
    AccountBatch &m_batch;
    int m_level;
    bool m_kept = false;
};

} // namespace account
