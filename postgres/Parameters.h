#pragma once
#include <QByteArray>
#include <QList>
#include <vector>

namespace postgres {

// The values of a statement's parameters $1, $2, ... in order: each the text
// the server reads for it (a null array is NULL), or bytes in the server's
// binary form of the parameter's type.
class Parameters {
public:
    Parameters() = default;
    // Texts, each a parameter in order.
    Parameters(const QList<QByteArray> &texts);

    void AddText(QByteArray text);
    void AddBinary(QByteArray bytes);

    int Count() const { return int(m_values.size()); }
    bool IsEmpty() const { return m_values.isEmpty(); }

    // The arrays libpq takes, valid while the object lives unchanged.
    const char *const *Values() const;
    const int *Lengths() const;
    const int *Formats() const;

private:
    QList<QByteArray> m_values;
    std::vector<int> m_formats;
    mutable std::vector<const char *> m_pointers;
    mutable std::vector<int> m_lengths;
};

} // namespace postgres
