#pragma once
#include "host/ForwardRecordSet.h"
#include "sqlite/Statement.h"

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
// without its order, and moves as host::ForwardRecordSet does.
class RecordSet : public host::ForwardRecordSet {
public:
    // Runs the query; raises Error with the statement's text when it fails.
    RecordSet(sqlite3 *db, Query query);
    ~RecordSet() override;

    int RecordCount() override;

    int FieldCount() const override { return int(m_names.size()); }
    QString FieldName(int index) const override { return m_names.at(index); }
    int FieldType(int index) const override;
    host::Value FieldValue(int index) override;
    void ReadField(int index, host::Value &value) override;
    host::FieldUtf8 FieldText(int index) override;

    void Close() override;
    void PumpWhileBusy(std::function<void()> pump) override;

protected:
    bool Restart() override;
    bool StepNext() override;

private:
    void Bind(Statement &statement) const;

    sqlite3 *m_db;
    Query m_query;
    std::unique_ptr<Statement> m_statement;
    QStringList m_names;
    QList<int> m_types;
    std::function<void()> m_busyPump;
    int m_count = -1;
};

} // namespace sqlite
