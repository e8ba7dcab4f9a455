#pragma once
#include "host/RecordSet.h"

#include <QHash>
#include <QString>

namespace exportengine {

// A field's value together with the field's name, for the messages of values
// that cannot be written.
struct FieldValue {
    QString field;
    host::Value value;
};

// The current record of a list as the statements read it. Field names are
// looked up once per list and then read by position; a name the record set
// lacks raises the record set's own error when the statement first reads it.
class RecordFields {
public:
    explicit RecordFields(host::RecordSet &set) : m_set(set) {}

    host::Value Get(const QString &field);
    // The field's value as is.
    FieldValue AsIs(const QString &field) { return {field, Get(field)}; }
    // The field's value, or the default when it is Null.
    FieldValue Or(const QString &field, const host::Value &defaultValue);
    // The text form of the field's value as is (a Null gives the empty text).
    QString Text(const QString &field);
    // The text form of the field's value, or of the default when it is Null.
    QString Text(const QString &field, const host::Value &defaultValue);

private:
    host::RecordSet &m_set;
    QHash<QString, int> m_positions;
};

} // namespace exportengine
