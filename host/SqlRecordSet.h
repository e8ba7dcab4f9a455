#pragma once
#include "host/RecordSet.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <functional>

struct sqlite3_stmt;

namespace host {

// A record set over one query of a Qt SQL connection that streams its rows:
// it never holds more than the current row, counts its rows with a separate
// count query, and moves back to the first row by running the query again.
// MoveLast is lazy: the set only walks to its last row when a field or the end
// test is read there, so the engines' "move last, move first, count" costs nothing.
// On an SQLite connection the rows after the first are read straight from the
// driver's statement, each value converted only when it is asked for, to the
// same value the driver would have made of it.
class SqlRecordSet : public RecordSet {
public:
    // Runs the query; raises host::Error with the engine's error text when it fails.
    SqlRecordSet(const QSqlDatabase &db, QString sql, QList<Value> bindings = {});
    ~SqlRecordSet() override;

    int RecordCount() override;
    bool IsEOF() override;
    void MoveFirst() override;
    void MoveLast() override;
    void MoveNext() override;

    int FieldCount() const override { return m_record.count(); }
    QString FieldName(int index) const override { return m_record.fieldName(index); }
    int FieldType(int index) const override;
    Value FieldValue(int index) override;
    void ReadField(int index, Value &value) override;
    FieldUtf8 FieldText(int index) override;
    int FieldIndex(const QString &name) const override;

    void Close() override;
    void PumpWhileBusy(std::function<void()> pump) override;

private:
    void Execute();
    bool ReadsDirectly() const;
    void FetchNext();
    Value DirectValue(int index) const;
    void ResolvePendingLast();
    [[noreturn]] void Fail(const QSqlQuery &query) const;

    QSqlDatabase m_db;
    QString m_sql;
    QList<Value> m_bindings;
    QSqlQuery m_query;
    QSqlRecord m_record;
    QHash<QString, int> m_fieldIndex; // folded name -> first position
    sqlite3_stmt *m_statement = nullptr; // the driver's statement, read directly on SQLite
    std::function<void()> m_busyPump;
    int m_count = -1;
    qint64 m_position = 0; // 0-based index of the current row
    bool m_eof = true;
    bool m_pendingLast = false;
};

} // namespace host
