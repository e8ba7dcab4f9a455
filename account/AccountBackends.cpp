/*
 * Chooses the backend that serves a location, both for opening an existing account and for
 * building a new one. A location that parses as a server location goes to PostgreSQL, and any
 * other goes to an SQLite file.
 */
#include "account/AccountBackends.h"
#include "account/AccountLocation.h"
#include "account/postgres/PostgresBackend.h"
#include "account/sqlite/SqliteBackend.h"

namespace account {

std::unique_ptr<AccountBackend> OpenBackend(const QString &location, AccountAccess access)
{
    // What a server account lets a connection write is the server's to grant.
    if (const std::optional<ServerLocation> server = ParseServerLocation(location))
        return PostgresBackend::Open(*server);
    // The access is given to the file backend only.
    return SqliteBackend::Open(location, access);
}

void BuildNewAccount(const QString &location, const std::function<void(AccountDatabase &)> &build)
{
    if (const std::optional<ServerLocation> server = ParseServerLocation(location))
        PostgresBackend::BuildNew(*server, build);
    else
        SqliteBackend::BuildNew(location, build);
}

} // namespace account
