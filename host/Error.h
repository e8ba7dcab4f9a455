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

// Error numbers used across the system, all of them.
enum ErrorNumber {
    ErrWaitCount = 1,            // EndWait beyond the matching BeginWait
    ErrInvalidArgument = 5,      // a value an operation cannot take (a column name)
    ErrOverflow = 6,             // a number outside the range it must fit in
    ErrTypeMismatch = 13,        // a value cannot be converted
    ErrInternal = 51,            // an unexpected failure inside a run
    ErrPathFileAccess = 75,      // a file or folder cannot be used
    ErrInvalidUseOfNull = 94,    // a Null where a value is needed
    ErrCannotCreateObject = 429, // object creation by ProgID failed
    ErrObjectMissingMember = 438,
    ErrNoCurrentRecord = 3021, // a field read where a record set has no current row
    ErrNoSuchField = 3265,     // a field a record set does not have
    ErrProvider = -2147467259, // the exchange provider's errors (0x80004005)
    ErrService = -2147418113,  // the data service refused a call (0x8000FFFF)
};

// The errors that more than one place raises, each with its one text.
// A Null where a value is needed, in the user's language.
Error NullValueError(const QString &source);
// A number outside the range of the whole number it must become.
Error OverflowError(const QString &source);
// A field read where a record set has no current row.
Error NoCurrentRecordError();
// A field a record set does not have.
Error NoSuchFieldError(const QString &name);

} // namespace host
