/*
 * Implements the forward-only movement over a row counter, an end flag and a pending-last flag,
 * with Restart and StepNext supplied by the subclass and field lookup by case-folded name.
 */
#include "host/ForwardRecordSet.h"
#include "host/Error.h"

namespace host {

void ForwardRecordSet::Start()
{
    m_position = 0;
    m_pendingLast = false;
    m_eof = !Restart();
}

void ForwardRecordSet::ResolvePendingLast()
{
    if (!m_pendingLast)
        return;
    m_pendingLast = false;
    const int last = RecordCount() - 1;
    if (last < 0)
        return;
    // Going back is possible only by running the query again: with last row 4 and the set at 6, it
    // restarts and steps four times.
    if (m_eof || m_position > last)
        Start();
    while (m_position < last && !m_eof) {
        m_eof = !StepNext();
        ++m_position;
    }
}

void ForwardRecordSet::RequireRow()
{
    ResolvePendingLast();
    if (m_eof)
        throw NoCurrentRecordError();
}

bool ForwardRecordSet::IsEOF()
{
    if (m_pendingLast)
        return RecordCount() == 0;
    return m_eof;
}

void ForwardRecordSet::MoveFirst()
{
    m_pendingLast = false;
    if (m_position != 0 || m_eof)
        Start();
}

void ForwardRecordSet::MoveLast()
{
    m_pendingLast = true;
}

void ForwardRecordSet::MoveNext()
{
    ResolvePendingLast();
    if (m_eof)
        return;
    m_eof = !StepNext();
    ++m_position;
}

int ForwardRecordSet::FieldIndex(const QString &name) const
{
    return m_fieldIndex.value(name.toCaseFolded(), -1);
}

void ForwardRecordSet::IndexFieldNames(const QStringList &names)
{
    m_fieldIndex.clear();
    // Inserting from the back lets earlier positions overwrite later ones: names A, B, a index "a"
    // to 0.
    for (int i = int(names.size()) - 1; i >= 0; --i)
        m_fieldIndex.insert(names.at(i).toCaseFolded(), i);
}

void ForwardRecordSet::Close()
{
    m_eof = true;
    m_pendingLast = false;
}

} // namespace host
