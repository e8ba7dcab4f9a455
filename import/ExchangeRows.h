#pragma once
#include "host/RecordSet.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

namespace importengine {

// The rows of one query of the exchange file, read straight from the SQLite
// engine of its connection, with the values Qt's driver would give: whole
// numbers as 64-bit integers, reals as doubles, texts, bytes, and Null as a
// null text. Streams like the connection's own record sets: it holds the
// current row only, counts with a separate query without the ordering, and
// moves back to the first row by running the query again; MoveLast is lazy.
class ExchangeRows : public host::RecordSet {
public:
    // query: the rows; order: the clause that sorts them (may be empty), left
    // out when counting. Raises host::Error with the engine's text when the query fails.
    ExchangeRows(sqlite3 *db, QString query, QString order);
    ~ExchangeRows() override;
    ExchangeRows(const ExchangeRows &) = delete;
    ExchangeRows &operator=(const ExchangeRows &) = delete;

    // The engine handle of an exchange connection, or null when it has none.
    static sqlite3 *HandleOf(const QSqlDatabase &db);

    int RecordCount() override;
    bool IsEOF() override;
    void MoveFirst() override;
    void MoveLast() override;
    void MoveNext() override;

    int FieldCount() const override { return static_cast<int>(m_names.size()); }
    QString FieldName(int index) const override { return m_names.at(index); }
    int FieldType(int index) const override;
    host::Value FieldValue(int index) override;
    int FieldIndex(const QString &name) const override;

    void Close() override;

private:
    void Execute();
    void Step();
    void ResolvePendingLast();
    [[noreturn]] void Fail() const;

    sqlite3 *m_db;
    QString m_query;
    QString m_order;
    sqlite3_stmt *m_statement = nullptr;
    QStringList m_names;
    QList<int> m_types; // ADO type codes
    QHash<QString, int> m_fieldIndex; // folded name -> first position
    int m_count = -1;
    qint64 m_position = 0; // 0-based index of the current row
    bool m_eof = true;
    bool m_pendingLast = false;
};

} // namespace importengine
