#include "export/RecordFields.h"
#include "export/ValueText.h"

namespace exportengine {

host::Value RecordFields::Get(const QString &field)
{
    auto found = m_positions.constFind(field);
    if (found == m_positions.constEnd()) {
        const int position = m_set.FieldIndex(field);
        if (position < 0)
            return m_set.Field(field); // raises the record set's error for a missing field
        found = m_positions.insert(field, position);
    }
    return m_set.FieldValue(*found);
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
    return ValueText(host::ValueOrDefault(Get(field), defaultValue));
}

} // namespace exportengine
