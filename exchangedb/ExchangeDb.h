#pragma once
#include "exchangedb/ExchangeDraft.h"
#include "host/Dictionary.h"
#include "host/RecordSet.h"
#include "sqlite/Database.h"
#include "sqlite/RecordSet.h"
#include "sqlite/Statement.h"

#include <QByteArrayView>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace exchangedb {

// How an exchange file is opened: the export writes its fresh copy of the
// template; the structure check and the import only read, defensively.
enum class Access { ReadWrite, ReadOnly };

// An open connection to one exchange database, released with the object.
class ExchangeConnection {
public:
    // name: what messages call the database (its path, or the name of an image).
    ExchangeConnection(std::unique_ptr<sqlite::Database> db, QString name);
    ~ExchangeConnection();
    ExchangeConnection(const ExchangeConnection &) = delete;
    ExchangeConnection &operator=(const ExchangeConnection &) = delete;

    // Carries the statement out at once; the statement goes to the trace
    // first. Raises host::Error with the engine's text when it is rejected.
    void Execute(const QString &sql);
    // A statement with placeholders, prepared to be run many times; raises
    // host::Error when the engine refuses it.
    std::unique_ptr<sqlite::Statement> Prepare(const QString &sql);
    // Runs a prepared statement with its values bound; the trace receives
    // statementText (made only when StatementTraceOn). Raises like Execute.
    void Run(sqlite::Statement &statement, const QString &statementText);
    // Opens a streaming record set on a query; raises host::Error on failure.
    host::RecordSetPtr OpenRecordSet(sqlite::Query query);
    host::RecordSetPtr OpenRecordSet(const QString &select) { return OpenRecordSet(sqlite::Query{select, {}, {}}); }

    // One transaction around many statements spares a disk flush per statement.
    // None of these reaches the statement trace. They raise host::Error when
    // the engine refuses; a commit that fails leaves no transaction open.
    void BeginTransaction();
    void Commit();
    // Clears the mark of an export that has not completed (ExchangeDraft.h),
    // inside the transaction that the completing commit ends.
    void MarkExportComplete();

    // Lets the user interface of a run breathe while one statement works for
    // long (the import's sorted queries read the whole file before their first
    // row): the run's message pump turns at most every 50 ms inside the engine.
    void PumpWhileBusy(std::function<void()> pump);

    sqlite3 *handle() const { return m_db->handle(); }
    const QString &name() const { return m_name; }
    // Holds the private copy that the connection reads, removed after it closes.
    void KeepPrivateCopy(std::unique_ptr<QTemporaryDir> folder) { m_privateCopy = std::move(folder); }
    // Holds the bytes that the connection reads in place (OpenExchangeImage),
    // released after it closes.
    void KeepImage(std::shared_ptr<const void> image) { m_image = std::move(image); }

private:
    std::unique_ptr<QTemporaryDir> m_privateCopy; // declared first: removed after the connection closed
    std::shared_ptr<const void> m_image;          // likewise
    std::unique_ptr<sqlite::Database> m_db;
    QString m_name;
    std::unique_ptr<sqlite::BusyPump> m_busyPump;
};

// Opens the exchange database at path through the exchange provider: the
// connection string (exchangedb/ConnectionString.h) names the file, the
// workgroup file beside the component and its account, whose password comes
// from the settings store; the account is checked against the workgroup file
// first. A missing file is never created. ReadOnly opens the file defensively,
// as untrusted input. Traps nothing: every failure raises host::Error.
std::unique_ptr<ExchangeConnection> OpenExchangeDb(const QString &path, Access access = Access::ReadWrite);
// Opens an exchange database held in memory (the bytes of a file); name is
// what messages call it. ReadOnly opens it as defensively as an untrusted
// file and reads the bytes where they lie, which must stay unchanged until
// the connection is closed; ReadWrite lets a copy grow in memory (the export
// of a sealed file). Nothing of it reaches a temporary file. Raises
// host::Error like OpenExchangeDb.
std::unique_ptr<ExchangeConnection> OpenExchangeImage(QByteArrayView image, const QString &name,
                                                      Access access = Access::ReadOnly);

// Receives every statement executed on an exchange database, in order (the
// command line's --sql-log). Empty function: no trace.
void SetStatementTrace(std::function<void(const QString &)> trace);
// True while a trace receives the statements, so that a statement's text need
// only be made for it when someone reads it.
bool StatementTraceOn();

// The path with the platform's separator appended when it does not already
// end in one.
QString EnsureBackslash(const QString &path);

// Full path of the template beside the component.
QString TemplatePath();

// Makes the draft of the exchange database named by "ObjectFile" from the
// template named by "SourceFile" (ExchangeDraft.h): the old target stays as it
// is until the draft is published; a target the export must not write
// (ExportTarget.h) is refused. Any failure throws host::Error, the old
// target left as it was; the caller shows it.
std::unique_ptr<ExchangeDraft> CreateExchangeDb(const host::Dictionary &params);

// What the structure check found of a file chosen for an import.
enum class CheckVerdict {
    Passed,     // an exchange database with every table and column the import needs
    Incomplete, // such a database, written by an export that did not complete
    Refused,    // no exchange database the import can read
};
struct StructureCheck {
    CheckVerdict verdict = CheckVerdict::Refused;
    // Why the file is refused or incomplete, in the user's language, naming
    // the file where it helps; empty when it passed.
    QString reason;
};

// Opens the file read-only, as untrusted input, and looks at every table and
// column the import needs. Shows nothing: the wizard or the command line tells
// the user the reason. Never raises.
StructureCheck CheckExchangeDb(const QString &path);
// The same for an exchange database held in memory; name is what the reason calls it.
StructureCheck CheckExchangeImage(QByteArrayView image, const QString &name);

} // namespace exchangedb
