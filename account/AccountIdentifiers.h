#pragma once
#include "host/ExchangeFormat.h"
#include "host/Identifiers.h"

#include <QString>

namespace account {

// The name unchanged when it is a user-defined column name
// (host::IsUserColumnName); otherwise raises host::Error naming the refused
// text. Every column name that comes from account data, an exchange file or a
// column list passes here before it enters SQL, there through
// host::QuoteIdentifier.
const QString &RequireUserColumnName(const QString &name);

} // namespace account
