#include "host/Dictionary.h"

namespace host {

bool operator==(const CaselessKey &a, const CaselessKey &b)
{
    // Keys are mostly looked up as they were spelt when stored.
    return a.text.size() == b.text.size() && (a.text == b.text || a.text.compare(b.text, Qt::CaseInsensitive) == 0);
}

// Folds unit by unit as the case-insensitive comparison does (a surrogate
// pair as its code point), so that keys equal there hash alike.
size_t qHash(const CaselessKey &key, size_t seed)
{
    quint64 hash = 14695981039346656037ULL ^ seed; // FNV-1a
    char32_t last = 0;
    for (const QChar unit : key.text) {
        char32_t c = unit.unicode();
        if (QChar::isLowSurrogate(c) && QChar::isHighSurrogate(last))
            c = QChar::surrogateToUcs4(char16_t(last), char16_t(c));
        last = unit.unicode();
        const char32_t folded = c < 128 ? (c >= u'A' && c <= u'Z' ? c + 32 : c) : QChar::toCaseFolded(c);
        hash = (hash ^ folded) * 1099511628211ULL;
    }
    return static_cast<size_t>(hash);
}

void Dictionary::SetValue(const QString &key, const Value &value)
{
    const CaselessKey caseless{key};
    const auto it = m_index.constFind(caseless);
    if (it != m_index.constEnd()) {
        m_entries[*it].second = value;
        return;
    }
    m_index.insert(caseless, static_cast<int>(m_entries.size()));
    m_entries.append({key, value});
}

bool Dictionary::Exists(const QString &key) const
{
    return m_index.contains(CaselessKey{key});
}

Value Dictionary::GetValue(const QString &key, const Value &def) const
{
    const auto it = m_index.constFind(CaselessKey{key});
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
