/*
 * Keeps a Dictionary's entries in insertion order in a list, with a hash index from a caseless key
 * to each entry's position. Lookups go through that index, and positional access reads the list
 * directly. CaselessKey's equality and hash agree, so every letter case of a key finds the same
 * slot.
 */
#include "host/Dictionary.h"

namespace host {

namespace {
// The size test turns most unequal keys away at once. The exact comparison matches the common case
// before the slower caseless one is tried.
bool SameKey(const QString &a, const QString &b)
{
    // Keys are mostly looked up as they were spelt when stored.
    return a.size() == b.size() && (a == b || a.compare(b, Qt::CaseInsensitive) == 0);
}
} // namespace

bool operator==(const CaselessKey &a, const CaselessKey &b)
{
    return SameKey(a.text, b.text);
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
        // ASCII letters are lowered directly; other characters use Qt's case folding.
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
        // An existing key keeps its first spelling: SetValue("Name", 1) then SetValue("NAME", 2)
        // leaves one entry "Name" holding 2.
        m_entries[*it].second = value;
        return;
    }
    // The index holds the new entry's position before the entry is appended, which is the position
    // m_entries.size() gives it.
    m_index.insert(caseless, static_cast<int>(m_entries.size()));
    m_entries.append({key, value});
}

bool Dictionary::Exists(const QString &key) const
{
    return m_index.contains(CaselessKey{key});
}

Value Dictionary::GetValue(const QString &key, const Value &def) const
{
    const Value *value = Find(key);
    return value ? *value : def;
}

const Value *Dictionary::Find(const QString &key) const
{
    const auto it = m_index.constFind(CaselessKey{key});
    return it == m_index.constEnd() ? nullptr : &m_entries.at(*it).second;
}

const Value *Dictionary::Find(const QString &key, int &position) const
{
    // When the entry at position carries the key, it is taken with one comparison. Otherwise the
    // index lookup resets position, to -1 when the key is absent.
    if (position >= 0 && position < m_entries.size() && SameKey(m_entries.at(position).first, key))
        return &m_entries.at(position).second;
    const auto it = m_index.constFind(CaselessKey{key});
    position = it == m_index.constEnd() ? -1 : *it;
    return position < 0 ? nullptr : &m_entries.at(position).second;
}

void Dictionary::Clear()
{
    // The list and the index are cleared together, because a position left in the index would
    // point past the list's end.
    m_entries.clear();
    m_index.clear();
}

bool Dictionary::SharesKeysWith(const Dictionary &other) const
{
    if (m_entries.size() != other.m_entries.size())
        return false;
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        // Keys are compared exactly here, so a key spelt in another letter case makes the
        // dictionaries differ.
        if (m_entries.at(i).first != other.m_entries.at(i).first)
            return false;
    }
    return true;
}

void Dictionary::Reserve(int n)
{
    m_entries.reserve(n);
    m_index.reserve(n);
}

} // namespace host
