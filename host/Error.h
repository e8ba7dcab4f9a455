#pragma once
#include <QString>
#include <exception>

namespace host {

// The one error type of the system: what an outside object, the database layer
// or an engine raises. Operations that "trap nothing" let it travel; those that
// "never report an error" catch it.
class Error : public std::exception {
public:
    Error(int number, QString description, QString source = QString());

    int number() const { return m_number; }
    const QString &description() const { return m_description; }
    const QString &source() const { return m_source; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    int m_number;
    QString m_description;
    QString m_source;
    QByteArray m_what;
};

// Error numbers used across the system.
enum ErrorNumber {
    ErrWaitCount = 1,            // EndWait beyond the matching BeginWait
    ErrTypeMismatch = 13,        // a value cannot be converted
    ErrCannotCreateObject = 429, // object creation by ProgID failed
    ErrObjectMissingMember = 438,
    ErrProvider = -2147467259,   // the exchange provider's errors (0x80004005)
    ErrService = -2147418113,    // the data service refused a call (0x8000FFFF)
};

} // namespace host
