#pragma once
#include "host/RecordSet.h"

#include <QHash>
#include <QList>
#include <QString>

namespace exportengine {

// A field's value together with the field's name, for the messages of values
// that cannot be written.
struct FieldValue {
    QString field;
    host::Value value;
};

// A value for a quoted place: its text, or the text's UTF-8 bytes as the
// record set holds them (valid until the set moves to its next record).
struct QuotedText {
    QString text;
    const char *utf8 = nullptr; // when set, the text is these bytes
    qsizetype utf8Size = 0;
};

// The current record of a list as the statements read it. Field names are
// looked up once per list and then read by position; a name the record set
// lacks raises the record set's own error when the statement first reads it.
// A writer reads the same fields in the same order for every record, so the
// n-th read of a record is first matched against the n-th read of the one
// before by the identity of the name's text, which spares hashing the name.
class RecordFields {
public:
    explicit RecordFields(host::RecordSet &set) : m_set(set) {}

    // The set stands on its next record: the reads start over.
    void StartRecord() { m_read = 0; }

    host::Value Get(const QString &field);
    // The field's value as is.
    FieldValue AsIs(const QString &field) { return {field, Get(field)}; }
    // The field's value, or the default when it is Null.
    FieldValue Or(const QString &field, const host::Value &defaultValue);
    // The text form of the field's value as is (a Null gives the empty text).
    QString Text(const QString &field);
    // The text form of the field's value, or of the default when it is Null.
    QString Text(const QString &field, const host::Value &defaultValue);
    // The same texts for a quoted place, a text of the record set taken as
    // its UTF-8 bytes where the set offers them.
    QuotedText Quoted(const QString &field) { return Quoted(field, host::Value()); }
    QuotedText Quoted(const QString &field, const host::Value &defaultValue);

private:
    struct Read {
        QString field; // held, so that its text cannot be freed and reused for another name
        int position;
    };
    int Position(const QString &field);

    host::RecordSet &m_set;
    QHash<QString, int> m_positions;
    QList<Read> m_reads; // the reads of the last record, in order
    qsizetype m_read = 0;
};

} // namespace exportengine
