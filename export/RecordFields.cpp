/*
 * Reads a record set's fields by name, turning each name into a position once and then reading by
 * position for every later record. StartRecord must be called for each record so that the n-th
 * read is compared with the n-th read of the record before.
 */
#include "export/RecordFields.h"
#include "export/ValueText.h"

namespace exportengine {

int RecordFields::Position(const QString &field)
{
    // Fast path: the name has the same text data and size as the n-th recorded read, so no hashing
    // is needed. A mismatch falls to the hash and overwrites that slot.
    if (m_read < m_reads.size()) {
        const Read &read = m_reads.at(m_read);
        if (read.field.constData() == field.constData() && read.field.size() == field.size()) {
            ++m_read;
            return read.position;
        }
    }
    auto found = m_positions.constFind(field);
    if (found == m_positions.constEnd()) {
        const int position = m_set.FieldIndex(field);
        // A missing name is neither cached nor recorded, and m_read stays where it is. The callers
        // then raise through Field.
        if (position < 0)
            return position;
        found = m_positions.insert(field, position);
    }
    if (m_read < m_reads.size())
        m_reads[m_read] = {field, *found};
    else
        m_reads.append({field, *found});
    ++m_read;
    return *found;
}

host::Value RecordFields::Get(const QString &field)
{
    const int position = Position(field);
    if (position < 0)
        return m_set.Field(field); // raises the record set's error for a missing field
    return m_set.FieldValue(position);
}

FieldValue RecordFields::Or(const QString &field, const host::Value &defaultValue)
{
    return {field, host::ValueOrDefault(Get(field), defaultValue)};
}

QString RecordFields::Text(const QString &field)
{
    return ValueText(Get(field));
}

QString RecordFields::Text(const QString &field, const host::Value &defaultValue)
{
    const host::Value value = Get(field);
    return ValueText(host::IsNull(value) ? defaultValue : value);
}

QuotedText RecordFields::Quoted(const QString &field, const host::Value &defaultValue)
{
    const int position = Position(field);
    if (position < 0)
        return {ValueText(m_set.Field(field))}; // raises the record set's error for a missing field
    const host::FieldUtf8 text = m_set.FieldText(position);
    // A text field gives the set's own UTF-8 bytes, which stay valid only until the set moves on.
    // A Null gives the default's text without reading the value.
    if (text.kind == host::FieldUtf8::Kind::Text)
        return {QString(), text.data, text.size};
    if (text.kind == host::FieldUtf8::Kind::Null)
        return {ValueText(defaultValue)};
    const host::Value value = m_set.FieldValue(position);
    return {ValueText(host::IsNull(value) ? defaultValue : value)};
}

} // namespace exportengine
