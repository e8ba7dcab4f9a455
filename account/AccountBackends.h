#pragma once
#include "account/AccountBackend.h"

#include <functional>
#include <memory>

namespace account {

class AccountDatabase;

// The one place that knows which backend serves a location: a PostgreSQL
// server for postgresql://user@host:port/dbname, an SQLite file for any
// other location.

// Opens the backend of an existing account; raises host::Error when the
// database cannot be opened (missing, no file, no server).
std::unique_ptr<AccountBackend> OpenBackend(const QString &location, AccountAccess access);

// Builds a new account at a location, where nothing of it is left when build
// fails: a new file, written in a private file and put in place once
// complete; or an empty database on a server, in one transaction. build
// makes the account's contents on the connection it is given. Raises
// host::Error.
void BuildNewAccount(const QString &location, const std::function<void(AccountDatabase &)> &build);

} // namespace account
