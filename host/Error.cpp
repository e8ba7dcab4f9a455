/*
 * Builds host::Error values, and the stock errors for a Null value, an overflow, a record set
 * without a current record and a field name not found. Each stock error pairs an Err constant with
 * a fixed description and source.
 */
#include "host/Error.h"
#include "host/Localize.h"

namespace host {

Error::Error(int number, QString description, QString source)
    : m_number(number)
    , m_description(std::move(description))
    , m_source(std::move(source))
    , m_what(m_description.toUtf8())
{
}

Error NullValueError(const QString &source)
{
    return Error(ErrTypeMismatch, LocalizeText(QT_TRANSLATE_NOOP("ntv", "值为空（Null），不能使用。")), source);
}

Error OverflowError(const QString &source)
{
    // The description is the fixed English word "Overflow", not a translated text.
    return Error(ErrOverflow, QStringLiteral("Overflow"), source);
}

Error NoCurrentRecordError()
{
    return Error(ErrNoCurrentRecord,
                 QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."),
                 QStringLiteral("record set"));
}

Error NoSuchFieldError(const QString &name)
{
    // The requested name is appended to the fixed message, so the description names the missing
    // field.
    return Error(ErrNoSuchField,
                 QStringLiteral("Item cannot be found in the collection corresponding to the requested name or "
                                "ordinal: %1")
                     .arg(name),
                 QStringLiteral("record set"));
}

} // namespace host
