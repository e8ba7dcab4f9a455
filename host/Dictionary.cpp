#include "host/Dictionary.h"

namespace host {

void Dictionary::SetValue(const QString &key, const Value &value)
{
    const QString folded = Fold(key);
    const auto it = m_index.constFind(folded);
    if (it != m_index.constEnd()) {
        m_entries[*it].second = value;
        return;
    }
    m_index.insert(folded, static_cast<int>(m_entries.size()));
    m_entries.append({key, value});
}

bool Dictionary::Exists(const QString &key) const
{
    return m_index.contains(Fold(key));
}

Value Dictionary::GetValue(const QString &key, const Value &def) const
{
    const auto it = m_index.constFind(Fold(key));
    return it == m_index.constEnd() ? def : m_entries.at(*it).second;
}

void Dictionary::Clear()
{
    m_entries.clear();
    m_index.clear();
}

void Dictionary::Reserve(int n)
{
    m_entries.reserve(n);
    m_index.reserve(n);
}

} // namespace host
