/*
 * Streams rows to the server with COPY FROM STDIN outside pipeline mode, and builds those rows in
 * COPY's text form. The constructor leaves the pipeline and starts the copy, Put passes bytes
 * through, End finishes and collects the server's verdict, and the destructor aborts a copy still
 * open and re-enters the pipeline; m_open tells the destructor which of these it must do.
 */
#include "postgres/CopyIn.h"

#include "postgres/Values.h"
#include "sqlite/Text.h"

#include <array>
#include <charconv>
#include <libpq-fe.h>

namespace postgres {

CopyIn::CopyIn(Connection &connection, const QString &sql) : m_connection(connection), m_sql(sql)
{
    // PQexec cannot run in pipeline mode, so the pipeline is left first.
    m_connection.LeavePipeline();
    Result started(PQexec(m_connection.handle(), sql.toUtf8().constData()));
    if (PQresultStatus(started.handle()) != PGRES_COPY_IN) {
        const host::DbFailure failure = started.Failure(m_connection.handle(), m_sql);
        // The pipeline is entered again before the throw, because no destructor runs for an object
        // whose constructor failed.
        m_connection.EnterPipeline();
        throw ErrorOf(failure);
    }
    m_open = true;
}

CopyIn::~CopyIn()
{
    if (m_open) {
        // A non-null error message makes the server fail the COPY, so it keeps none of the rows;
        // the results are then drained so the connection is idle before it re-enters the pipeline.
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
    // Anything but 1 counts as failure, including 0, which libpq gives when it cannot queue the
    // data yet.
    if (PQputCopyData(m_connection.handle(), data.data(), int(data.size())) != 1)
        throw ErrorOf(ConnectionFailure(m_connection.handle(), m_sql));
}

void CopyIn::End()
{
    // Cleared first, so that even when End throws, the destructor does not end the copy a second
    // time.
    m_open = false;
    if (PQputCopyEnd(m_connection.handle(), nullptr) != 1)
        throw ErrorOf(ConnectionFailure(m_connection.handle(), m_sql));
    std::optional<host::DbFailure> failure;
    // Every result is read until none is left, so the connection ends up idle; only the first
    // failure is kept.
    while (PGresult *next = PQgetResult(m_connection.handle())) {
        const Result result(next);
        if (!failure && !result.Succeeded())
            failure = result.Failure(m_connection.handle(), m_sql);
    }
    if (failure)
        throw ErrorOf(*failure);
}

void AppendCopyText(QByteArray &row, QByteArrayView text, bool null)
{
    if (null) {
        row += "\\N";
        return;
    }
    // The escape of each byte that needs one; runs of bytes without go in one piece.
    static constexpr auto escapes = [] {
        std::array<char, 256> table{};
        table[std::size_t('\\')] = '\\';
        table[std::size_t('\t')] = 't';
        table[std::size_t('\n')] = 'n';
        table[std::size_t('\r')] = 'r';
        return table;
    }();
    const auto *bytes = reinterpret_cast<const unsigned char *>(text.data());
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Bytes with a zero entry go later in one run with their neighbours; "a\tb" appends "a",
        // then a backslash and 't', then "b".
        const char escape = escapes[bytes[i]];
        if (!escape)
            continue;
        row.append(text.sliced(from, i - from));
        row.append('\\');
        row.append(escape);
        from = i + 1;
    }
    row.append(text.sliced(from));
}

void AppendCopyValue(QByteArray &row, const host::Value &value)
{
    if (host::IsNull(value)) {
        row += "\\N";
        return;
    }
    switch (value.typeId()) {
    case QMetaType::QString: {
        // The text's UTF-8 without a copy of its own where it encodes whole.
        const QString &text = *static_cast<const QString *>(value.constData());
        // Kept per thread so its capacity is reused; a null text, or one that does not encode
        // whole, breaks out to the ServerText path below.
        thread_local QByteArray utf8;
        if (text.isNull() || !sqlite::EncodeUtf8(text, utf8))
            break;
        AppendCopyText(row, utf8);
        return;
    }
    case QMetaType::LongLong: {
        char digits[24];
        const auto written =
            std::to_chars(digits, digits + sizeof digits, *static_cast<const qlonglong *>(value.constData()));
        row.append(digits, written.ptr - digits);
        return;
    }
    case QMetaType::Double: {
        // The shortest text that reads back as the same number.
        char digits[32];
        const auto written =
            std::to_chars(digits, digits + sizeof digits, *static_cast<const double *>(value.constData()));
        row.append(digits, written.ptr - digits);
        return;
    }
    default: break;
    }
    const QByteArray text = ServerText(value);
    AppendCopyText(row, text, text.isNull());
}

} // namespace postgres
