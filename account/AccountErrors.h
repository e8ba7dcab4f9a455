#pragma once
#include "host/Error.h"

#include <QString>

namespace account {

// What the account store refuses to do, and why; raised as host::Error by
// opening, creating and upgrading an account.
[[noreturn]] void Refuse(const QString &text);

// An INSERT into a table with a generated identifier that generated none.
host::Error NoGeneratedIdError(const QString &table);

} // namespace account
