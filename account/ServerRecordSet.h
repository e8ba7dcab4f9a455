#pragma once
#include "host/ForwardRecordSet.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

namespace account {

// A record set over one query of an account on a server, through Qt's
// driver: it takes the query's result whole (the sets of one list share the
// connection, and a streamed result would keep it busy until its last row),
// counts its rows with a count of the query without its order, and moves as
// host::ForwardRecordSet does, as a set of a file does.
class ServerRecordSet : public host::ForwardRecordSet {
public:
    // Runs the query; raises host::Error with the server's text when it fails.
    ServerRecordSet(const QSqlDatabase &db, QString select, QString order, QList<host::Value> bindings);
    ~ServerRecordSet() override;

    int RecordCount() override;

    int FieldCount() const override { return m_record.count(); }
    QString FieldName(int index) const override { return m_record.fieldName(index); }
    int FieldType(int index) const override;
    host::Value FieldValue(int index) override;

    void Close() override;

protected:
    bool Restart() override;
    bool StepNext() override;

private:
    bool Run(QSqlQuery &query, const QString &sql) const;
    [[noreturn]] void Fail(const QSqlQuery &query) const;

    QSqlDatabase m_db;
    QString m_select;
    QString m_order;
    QList<host::Value> m_bindings;
    QSqlQuery m_query;
    QSqlRecord m_record;
    int m_count = -1;
};

} // namespace account
