#pragma once
#include "host/Value.h"
#include "postgres/Connection.h"

#include <QByteArrayView>

namespace postgres {

// COPY ... FROM STDIN while the object lives: the rows go to the server as
// the data of one statement, in COPY's text form (CopyText). COPY runs
// outside the pipeline: the answers still on their way are read first and
// kept for their takers, and the pipeline is entered again afterwards. A
// copy not ended is abandoned, and the server stores none of its rows.
class CopyIn {
public:
    // Starts the COPY statement sql; raises host::DatabaseError.
    CopyIn(Connection &connection, const QString &sql);
    ~CopyIn();
    CopyIn(const CopyIn &) = delete;
    CopyIn &operator=(const CopyIn &) = delete;

    // Sends data (whole rows or parts of them); raises when the connection fails.
    void Put(QByteArrayView data);
    // Ends the copy and raises the server's refusal of its rows.
    void End();

private:
    Connection &m_connection;
    QString m_sql;
    bool m_open = false;
};

// Appends a text to a row of COPY's text form: \N for a null array, else
// the text with backslash, tab, line feed and carriage return escaped.
void AppendCopyText(QByteArray &row, QByteArrayView text, bool null = false);
// Appends a value in COPY's text form: its server text (ServerText), escaped.
void AppendCopyValue(QByteArray &row, const host::Value &value);

} // namespace postgres
