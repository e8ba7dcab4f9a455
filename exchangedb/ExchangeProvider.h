#pragma once
#include "exchangedb/ExchangeDb.h"

#include <QSqlError>
#include <QString>
#include <memory>

namespace exchangedb {

// Marks of the template and so of every exchange database (template.sql sets
// them): SQLite's application id "PaXD" and the format's version.
constexpr qint32 ExchangeApplicationId = 0x50615844;
constexpr int ExchangeFormatVersion = 1;

// Opens the database that a connection string of the exchange provider names
// (ConnectionString.h), after logging its account into its workgroup file
// (WorkgroupLogin.h). Raises host::Error (ErrProvider) on every failure.
std::unique_ptr<ExchangeConnection> OpenExchangeConnection(const QString &connectionString, Access access);

// The provider's error: the engine's text of a failed statement.
[[noreturn]] void RaiseEngineError(const QSqlError &error);
[[noreturn]] void RaiseProviderError(const QString &description);

} // namespace exchangedb
