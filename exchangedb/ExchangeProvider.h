#pragma once
#include "exchangedb/ExchangeDb.h"
#include "host/Error.h"

#include <QString>
#include <memory>

namespace exchangedb {

// Marks of the template and so of every exchange database (template.sql sets
// them): SQLite's application id "PaXD" and the format's version.
constexpr qint32 ExchangeApplicationId = 0x50615844;
constexpr int ExchangeFormatVersion = 1;
// Set in user_version beside the format's version while an export writes the
// file; the commit that completes the export clears it. A file made
// elsewhere, without the mark, counts as whole.
constexpr int ExportIncompleteMark = 0x10000;

// Why a file could not be opened as an exchange database.
enum class OpenFailure {
    Missing,            // no file at the path
    Unreadable,         // the system refuses to read it
    Locked,             // another program is writing it
    HotJournal,         // an interrupted write left it half done
    NotADatabase,       // no SQLite database, or a damaged one
    ForeignApplication, // another application's database
    Other,              // the workgroup, the connection string, the engine
};

// The provider's error: number host::ErrProvider, a description in the
// user's language, and for a file that did not open, why.
class ProviderError : public host::Error {
public:
    ProviderError(OpenFailure cause, const QString &description);
    OpenFailure cause() const { return m_cause; }

private:
    OpenFailure m_cause;
};

// Opens the database that a connection string of the exchange provider names
// (ConnectionString.h), after logging its account into its workgroup file
// (WorkgroupLogin.h). Raises ProviderError on every failure.
std::unique_ptr<ExchangeConnection> OpenExchangeConnection(const QString &connectionString, Access access);

// The engine's text of a failed operation, in the user's language where the
// cause is the disk or the file rather than the statement (a full disk, a
// read or write error, a read-only or locked file, a damaged database).
QString EngineErrorText(int resultCode, const QString &engineText);
[[noreturn]] void RaiseProviderError(const QString &description);

} // namespace exchangedb
