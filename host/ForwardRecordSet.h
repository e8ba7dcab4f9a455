#pragma once
#include "host/RecordSet.h"

#include <QHash>
#include <QStringList>

namespace host {

// The movement of a record set whose query streams its rows forward: it goes
// back to the first row by running the query again, and MoveLast is lazy: the
// set walks to its last row only when a field or the end test is read there,
// so "move last, move first, count" costs nothing. A set built on it says how
// to run its query from the start and how to step one row.
class ForwardRecordSet : public RecordSet {
public:
    bool IsEOF() override;
    void MoveFirst() override;
    void MoveLast() override;
    void MoveNext() override;
    int FieldIndex(const QString &name) const override;
    void Close() override;

protected:
    // Runs the query from its start and steps to its first row; false when it has none.
    virtual bool Restart() = 0;
    // Steps to the next row; false past the last.
    virtual bool StepNext() = 0;

    // Runs the query from its start; the constructor of a set calls it once.
    void Start();
    // Walks to the last row when MoveLast asked for it; raises when there is no current row.
    void RequireRow();
    // True when a field can be read where the set stands without walking.
    bool OnRow() const { return !m_pendingLast && !m_eof; }
    // Makes FieldIndex find the names, the first of equal names winning.
    void IndexFieldNames(const QStringList &names);

private:
    void ResolvePendingLast();

    QHash<QString, int> m_fieldIndex; // folded name -> first position
    qint64 m_position = 0;            // 0-based index of the current row
    bool m_eof = true;
    bool m_pendingLast = false;
};

} // namespace host
