#pragma once
#include "exchangedb/ExchangeDraft.h"
#include "host/Dictionary.h"
#include "host/Progress.h"
#include "host/RecordSet.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace host {
class SqliteBusyPump;
}

struct sqlite3;
struct sqlite3_stmt;

namespace exchangedb {

// A statement of one form prepared once on the engine and executed many
// times with the values of each statement bound in order (positions from 0).
// Texts are stored as the engine stores the same text inside a statement.
class PreparedStatement {
public:
    PreparedStatement(sqlite3 *db, sqlite3_stmt *statement);
    ~PreparedStatement();
    PreparedStatement(const PreparedStatement &) = delete;
    PreparedStatement &operator=(const PreparedStatement &) = delete;

    // The text must stay unchanged until the statement has been executed.
    // False, with nothing bound, for a text holding a NUL character: the
    // engine reads the text of a statement only up to one, so such a value
    // belongs in the statement text (and for a position the form lacks).
    bool BindText(int position, const QString &text);
    // A text given as its UTF-8 bytes, which must stay unchanged until the
    // statement has been executed and hold no NUL character.
    void BindUtf8(int position, const char *data, qsizetype size);
    void BindInteger(int position, qint64 value);

private:
    friend class ExchangeConnection;
    sqlite3 *m_db;
    sqlite3_stmt *m_statement;
    // The bound texts by position, held until the next binding; one per
    // placeholder from the start, as the engine keeps pointers into them.
    std::vector<std::string> m_utf8;
};

// How an exchange file is opened: the export writes its fresh copy of the
// template; the structure check and the import only read, defensively.
enum class Access { ReadWrite, ReadOnly };

// An open connection to one exchange database, released with the object.
class ExchangeConnection {
public:
    ExchangeConnection(QSqlDatabase db, QString path);
    ~ExchangeConnection();
    ExchangeConnection(const ExchangeConnection &) = delete;
    ExchangeConnection &operator=(const ExchangeConnection &) = delete;

    // Carries the statement out at once; raises host::Error with the engine's
    // error text when it is rejected. The statement goes to the trace first.
    void Execute(const QString &sql);
    // Executes a prepared query whose values are bound, as the statement
    // statementText would; the trace receives statementText. Raises like Execute.
    void ExecutePrepared(QSqlQuery &query, const QString &statementText);
    // The statement prepared from sql with placeholders, made on its first use
    // and kept with the connection for the statements of the same form;
    // nullptr when the engine refuses to prepare it (the caller then executes
    // the statement text, so that the error is the engine's own).
    PreparedStatement *Prepared(const QString &sql);
    // Executes the statement with its bound values; the trace receives
    // statementText. Raises like Execute, with the engine's error text.
    void ExecutePrepared(PreparedStatement &statement, const QString &statementText);
    // Opens a streaming record set on a query; raises host::Error on failure.
    host::RecordSetPtr OpenRecordSet(const QString &sql);

    // One transaction around many statements spares a disk flush per statement.
    // None of these reaches the statement trace. They raise host::Error when
    // the engine refuses; a commit that fails leaves no transaction open.
    void BeginTransaction();
    void Commit();
    void Rollback();
    // Clears the mark of an export that has not completed (ExchangeDraft.h),
    // inside the transaction that the completing commit ends.
    void MarkExportComplete();

    // Lets the user interface of a run breathe while one statement works for
    // long (the import's sorted queries read the whole file before their first
    // row): the run's message pump turns at most every 50 ms inside the engine.
    void PumpWhileBusy(host::RunDirection direction);

    QSqlDatabase database() const { return m_db; }
    const QString &path() const { return m_path; }
    // Holds the private copy that the connection reads, removed after it closes.
    void KeepPrivateCopy(std::unique_ptr<QTemporaryDir> folder) { m_privateCopy = std::move(folder); }

private:
    void ExecuteControl(const char *sql);

    QSqlDatabase m_db;
    QString m_path;
    std::unique_ptr<host::SqliteBusyPump> m_busyPump;
    std::unordered_map<QString, std::unique_ptr<PreparedStatement>> m_statements;
    std::unique_ptr<QTemporaryDir> m_privateCopy;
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
// file; ReadWrite lets it grow in memory (the export of a sealed file).
// Nothing of it reaches a temporary file. Raises host::Error like OpenExchangeDb.
std::unique_ptr<ExchangeConnection> OpenExchangeImage(const QByteArray &image, const QString &name,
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
// (ExportTarget.h) is refused. Reports any failure with ReportError and
// returns nullptr, the old target left as it was.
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
StructureCheck CheckExchangeImage(const QByteArray &image, const QString &name);

} // namespace exchangedb
