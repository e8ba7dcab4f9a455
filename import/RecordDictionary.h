#pragma once
#include "host/Dictionary.h"
#include "host/RecordSet.h"

#include <QList>

namespace importengine {

// Makes the record dictionaries of one query's rows: every column under the
// name the database reports, its value as read (Null stays Null), then
// "FClsID" with the run's payroll category, replacing a column of that name.
// Category 0 means that none was chosen: a row keeps a category of its own
// (a column of that name that is not Null), as the export with category 0
// takes the rows of every category; a row without one gets 0.
// The field names are read once per record set, not once per row.
class RecordDictionary {
public:
    // restoreFormulaBreaks: the column named exactly FFormula goes as text
    // with every "$ZZ$" turned back into CR LF (a Null raises).
    RecordDictionary(host::RecordSet &records, qint32 clsId, bool restoreFormulaBreaks = false);

    // Where a record made by this reader holds the value of a key; -1 when
    // it has none.
    int Position(const QString &key) const;
    // The record of the current row.
    host::Dictionary Build() const;
    // Makes record the record of the current row; a record made by this
    // reader before and left with its keys keeps its storage.
    void Fill(host::Dictionary &record) const;

private:
    host::RecordSet &m_records;
    host::Value m_clsId;
    // Every key of a record with Null values and the category: each row's
    // record is a copy filled by position.
    host::Dictionary m_template;
    QList<int> m_positions; // column -> position in the record
    int m_clsIdPosition = 0;
    bool m_keepsOwnCategory = false; // no category chosen, and the rows have one of their own
    QList<bool> m_isFormula;
};

} // namespace importengine
