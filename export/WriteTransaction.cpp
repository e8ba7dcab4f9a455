#include "export/WriteTransaction.h"
#include "host/Error.h"

#include <QSqlError>

namespace exportengine {

namespace {
[[noreturn]] void Raise(const QSqlError &error)
{
    QString text = error.databaseText();
    if (text.isEmpty())
        text = error.text();
    throw host::Error(host::ErrProvider, text, QStringLiteral("exchange provider"));
}
} // namespace

WriteTransaction::WriteTransaction(QSqlDatabase db) : m_db(std::move(db))
{
    if (!m_db.transaction())
        Raise(m_db.lastError());
    m_open = true;
}

WriteTransaction::~WriteTransaction()
{
    if (m_open)
        m_db.commit();
}

void WriteTransaction::Commit()
{
    if (!m_open)
        return;
    if (!m_db.commit())
        Raise(m_db.lastError());
    m_open = false;
}

} // namespace exportengine
