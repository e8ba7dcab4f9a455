#include "account/ServerRecordSet.h"
#include "host/Error.h"

#include <QSqlError>
#include <QSqlField>

namespace account {

ServerRecordSet::ServerRecordSet(const QSqlDatabase &db, QString select, QString order, QList<host::Value> bindings)
    : m_db(db), m_select(std::move(select)), m_order(std::move(order)), m_bindings(std::move(bindings)), m_query(m_db)
{
    Start();
    m_record = m_query.record();
    QStringList names;
    for (int i = 0; i < m_record.count(); ++i)
        names.append(m_record.fieldName(i));
    IndexFieldNames(names);
}

ServerRecordSet::~ServerRecordSet() = default;

void ServerRecordSet::Fail(const QSqlQuery &query) const
{
    const QSqlError error = query.lastError();
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    throw host::Error(host::ErrProvider, text, QStringLiteral("account store"));
}

bool ServerRecordSet::Run(QSqlQuery &query, const QString &sql) const
{
    if (m_bindings.isEmpty())
        return query.exec(sql);
    if (!query.prepare(sql))
        return false;
    for (const host::Value &value : m_bindings)
        query.addBindValue(value);
    return query.exec();
}

bool ServerRecordSet::Restart()
{
    m_query.finish();
    m_query.setForwardOnly(false);
    if (!Run(m_query, m_select + m_order))
        Fail(m_query);
    return StepNext();
}

bool ServerRecordSet::StepNext()
{
    if (m_query.next())
        return true;
    if (m_query.lastError().isValid())
        Fail(m_query);
    return false;
}

int ServerRecordSet::RecordCount()
{
    if (m_count >= 0)
        return m_count;
    QSqlQuery count(m_db);
    count.setForwardOnly(true);
    if (!Run(count, QStringLiteral("select count(*) from (%1) as counted").arg(m_select)) || !count.next())
        Fail(count);
    m_count = count.value(0).toInt();
    return m_count;
}

int ServerRecordSet::FieldType(int index) const
{
    return host::AdoTypeOf(m_record.field(index).metaType().id());
}

host::Value ServerRecordSet::FieldValue(int index)
{
    RequireRow();
    return m_query.value(index);
}

void ServerRecordSet::Close()
{
    m_query.finish();
    ForwardRecordSet::Close();
}

} // namespace account
