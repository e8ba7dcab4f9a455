#pragma once
#include "host/Value.h"

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>

namespace host {

// A key of a Dictionary's index: equal to every spelling of the same text in
// another letter case, and hashed alike, without making a folded copy.
struct CaselessKey {
    QString text;
};
bool operator==(const CaselessKey &a, const CaselessKey &b);
size_t qHash(const CaselessKey &key, size_t seed = 0);

// Text keys to values of any kind (text, numbers, Booleans, Null, and object
// references such as record sets held in the QVariant). Insertion order is kept;
// keys are compared without regard to letter case. A value type: copying a
// Dictionary copies its entries, and a callee given one by reference may
// replace it whole.
class Dictionary {
public:
    Dictionary() = default;

    void SetValue(const QString &key, const Value &value);
    bool Exists(const QString &key) const;
    // The stored value, or def when the key is absent.
    Value GetValue(const QString &key, const Value &def = Value()) const;
    // The stored value in place, or null when the key is absent.
    const Value *Find(const QString &key) const;
    // The same, trying the key at position first: records made from one
    // template keep every key at its place, so a caller reading many of them
    // by the same keys finds each by one comparison instead of a lookup.
    // position becomes where the key was found (-1: nowhere).
    const Value *Find(const QString &key, int &position) const;
    void Clear();

    int Count() const { return static_cast<int>(m_entries.size()); }
    QString KeyAt(int position) const { return m_entries.at(position).first; }
    const Value &ValueAt(int position) const { return m_entries.at(position).second; }

    // True when both have the same keys, spelt alike, in the same order:
    // copies of one dictionary whose keys were left as they were.
    bool SharesKeysWith(const Dictionary &other) const;

    // Reserves room for n entries; the import's record dictionaries know their size.
    void Reserve(int n);
    // Replaces the value at a position, keeping its key: the import fills
    // copies of one record template per row without looking keys up again.
    void SetValueAt(int position, const Value &value) { m_entries[position].second = value; }
    void SetValueAt(int position, Value &&value) { m_entries[position].second = std::move(value); }
    // The value at a position, to be replaced in place.
    Value &ValueSlot(int position) { return m_entries[position].second; }

private:
    QList<QPair<QString, Value>> m_entries;
    QHash<CaselessKey, int> m_index; // key in any letter case -> position
};

} // namespace host

Q_DECLARE_METATYPE(host::Dictionary)
