#include "postgres/CopyIn.h"

#include <libpq-fe.h>

namespace postgres {

CopyIn::CopyIn(Connection &connection, const QString &sql) : m_connection(connection), m_sql(sql)
{
    m_connection.LeavePipeline();
    Result started(PQexec(m_connection.handle(), sql.toUtf8().constData()));
    if (PQresultStatus(started.handle()) != PGRES_COPY_IN) {
        const host::DbFailure failure = started.Failure(m_connection.handle(), m_sql);
        m_connection.EnterPipeline();
        throw ErrorOf(failure);
    }
    m_open = true;
}

CopyIn::~CopyIn()
{
    if (m_open) {
        PQputCopyEnd(m_connection.handle(), "abandoned");
        while (PGresult *result = PQgetResult(m_connection.handle()))
            PQclear(result);
    }
    try {
        m_connection.EnterPipeline();
    } catch (const host::Error &) {
        // A broken connection: its next statement reports it.
    }
}

void CopyIn::Put(QByteArrayView data)
{
    if (PQputCopyData(m_connection.handle(), data.data(), int(data.size())) != 1)
        throw ErrorOf(ConnectionFailure(m_connection.handle(), m_sql));
}

void CopyIn::End()
{
    m_open = false;
    if (PQputCopyEnd(m_connection.handle(), nullptr) != 1)
        throw ErrorOf(ConnectionFailure(m_connection.handle(), m_sql));
    std::optional<host::DbFailure> failure;
    while (PGresult *next = PQgetResult(m_connection.handle())) {
        const Result result(next);
        if (!failure && !result.Succeeded())
            failure = result.Failure(m_connection.handle(), m_sql);
    }
    if (failure)
        throw ErrorOf(*failure);
}

void AppendCopyText(QByteArray &row, const QByteArray &text)
{
    if (text.isNull()) {
        row += "\\N";
        return;
    }
    for (const char c : text) {
        switch (c) {
        case '\\': row += "\\\\"; break;
        case '\t': row += "\\t"; break;
        case '\n': row += "\\n"; break;
        case '\r': row += "\\r"; break;
        default: row += c;
        }
    }
}

} // namespace postgres
