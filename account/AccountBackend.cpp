/*
 * Defines the out-of-line destructors of the backend interfaces, the default batch writer that
 * none has, and the text of the savepoint statements a backend runs.
 */
#include "account/AccountBackend.h"

namespace account {

AccountStatement::~AccountStatement() = default;
SentItems::~SentItems() = default;
ItemBatches::~ItemBatches() = default;
AccountBackend::~AccountBackend() = default;

// This is the default for a database that stores no items in batches: null tells the caller to
// store each item with statements of its own.
std::unique_ptr<ItemBatches> AccountBackend::BatchesOf(const ItemBatchShape &)
{
    return nullptr;
}

// Each step of the enum returns from the switch; only a value outside the enum gets an empty
// statement.
QString SavepointStatement(SavepointStep step, int level)
{
    switch (step) {
    case SavepointStep::Begin: return QStringLiteral("SAVEPOINT level_%1").arg(level);
    case SavepointStep::Release: return QStringLiteral("RELEASE SAVEPOINT level_%1").arg(level);
    case SavepointStep::RollBack: return QStringLiteral("ROLLBACK TO SAVEPOINT level_%1").arg(level);
    }
    return QString();
}

} // namespace account
