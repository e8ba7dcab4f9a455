/*
 * Holds parameter values with a parallel list of format codes, and builds on request the pointer
 * and length arrays libpq takes; the constructor and both Add methods grow m_values and m_formats
 * together, so all three arrays share one count.
 */
#include "postgres/Parameters.h"

namespace postgres {

namespace {
constexpr int TextFormat = 0;
constexpr int BinaryFormat = 1;
} // namespace

Parameters::Parameters(const QList<QByteArray> &texts)
    : m_values(texts)
    , m_formats(std::size_t(texts.size()), TextFormat)
{
}

void Parameters::AddText(QByteArray text)
{
    m_values.append(std::move(text));
    m_formats.push_back(TextFormat);
}

void Parameters::AddBinary(QByteArray bytes)
{
    m_values.append(std::move(bytes));
    m_formats.push_back(BinaryFormat);
}

const char *const *Parameters::Values() const
{
    m_pointers.clear();
    for (const QByteArray &value : m_values)
        m_pointers.push_back(value.isNull() ? nullptr : value.constData());
    return m_pointers.data();
}

const int *Parameters::Lengths() const
{
    m_lengths.clear();
    for (const QByteArray &value : m_values)
        m_lengths.push_back(int(value.size()));
    return m_lengths.data();
}

const int *Parameters::Formats() const
{
    return m_formats.data();
}

} // namespace postgres
