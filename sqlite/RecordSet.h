#pragma once
#include "host/RecordSet.h"
#include "sqlite/Statement.h"

#include <QHash>
#include <functional>
#include <memory>
#include <optional>

namespace sqlite {

// The parts of a query as the code that builds it knows them: the rows, and
// the closing ORDER BY (empty when none), which a count of the rows leaves out.
struct Query {
    QString select;
    QString order;
    QList<host::Value> bindings;
};

// A record set over one query of a connection that streams its rows: it holds
// no more than the current row, counts its rows with a count of the query
// without its order, and moves back to the first row by running the query
// again. MoveLast is lazy: the set walks to its last row only when a field or
// the end test is read there, so "move last, move first, count" costs nothing.
class RecordSet : public host::RecordSet {
public:
    // Runs the query; raises Error with the statement's text when it fails.
    RecordSet(sqlite3 *db, Query query);
    ~RecordSet() override;

    int RecordCount() override;
    bool IsEOF() override;
    void MoveFirst() override;
    void MoveLast() override;
    void MoveNext() override;

    int FieldCount() const override { return int(m_names.size()); }
    QString FieldName(int index) const override { return m_names.at(index); }
    int FieldType(int index) const override;
    host::Value FieldValue(int index) override;
    void ReadField(int index, host::Value &value) override;
    host::FieldUtf8 FieldText(int index) override;
    int FieldIndex(const QString &name) const override;

    void Close() override;
    void PumpWhileBusy(std::function<void()> pump) override;

private:
    void Execute();
    void Bind(Statement &statement) const;
    void ResolvePendingLast();
    void RequireRow();

    sqlite3 *m_db;
    Query m_query;
    std::unique_ptr<Statement> m_statement;
    QStringList m_names;
    QList<int> m_types;
    QHash<QString, int> m_fieldIndex; // folded name -> first position
    std::function<void()> m_busyPump;
    int m_count = -1;
    qint64 m_position = 0; // 0-based index of the current row
    bool m_eof = true;
    bool m_pendingLast = false;
};

} // namespace sqlite
