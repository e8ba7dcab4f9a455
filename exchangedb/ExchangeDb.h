#pragma once
#include "host/Dictionary.h"
#include "host/RecordSet.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <memory>

namespace exchangedb {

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
    // Opens a streaming record set on a query; raises host::Error on failure.
    host::RecordSetPtr OpenRecordSet(const QString &sql);

    QSqlDatabase database() const { return m_db; }
    const QString &path() const { return m_path; }

private:
    QSqlDatabase m_db;
    QString m_path;
};

// Opens the exchange database at path (see the provider for the connection
// string and the workgroup check); traps nothing.
std::unique_ptr<ExchangeConnection> OpenExchangeDb(const QString &path, Access access = Access::ReadWrite);

// Receives every statement executed on an exchange database, in order (the
// command line's --sql-log). Empty function: no trace.
void SetStatementTrace(std::function<void(const QString &)> trace);

} // namespace exchangedb

namespace exchangedb {

// The path with one separator appended when it does not already end in one.
QString EnsureBackslash(const QString &path);

// Full path of the template beside the component.
QString TemplatePath();

// Makes the exchange database named by "ObjectFile" from the template named by
// "SourceFile"; reports any failure with ReportError and returns false.
bool CreateExchangeDb(const host::Dictionary &params);

// True when the file opens and has every table and column the import needs;
// otherwise shows its one message and returns false.
bool CheckExchangeDb(const QString &path);

} // namespace exchangedb
