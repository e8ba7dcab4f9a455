/*
 * Converts imported values to text and to 16- or 32-bit integers, and stamps log lines. Integer
 * conversion goes through host::ToWholeNumber. The fault it reports becomes a null-value,
 * type-mismatch or overflow error, each tagged "import".
 */
#include "import/ImportRun.h"
#include "host/Error.h"
#include "host/Localize.h"

#include <QDateTime>
#include <cmath>
#include <limits>

namespace importengine {

namespace {
[[noreturn]] void RaiseNull()
{
    throw host::NullValueError(QStringLiteral("import"));
}

[[noreturn]] void RaiseMismatch()
{
    throw host::Error(host::ErrTypeMismatch,
                      host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "值的类型不对（类型不匹配）。")),
                      QStringLiteral("import"));
}

qint64 WholeNumberOf(const host::Value &value, qint64 minimum, qint64 maximum)
{
    const host::WholeNumber number = host::ToWholeNumber(value, minimum, maximum);
    // The Null and NotANumber cases never fall through, because both raise functions never return.
    switch (number.fault) {
    case host::WholeNumberFault::None: break;
    case host::WholeNumberFault::Null: RaiseNull();
    case host::WholeNumberFault::NotANumber: RaiseMismatch();
    case host::WholeNumberFault::OutOfRange:
        throw host::Error(host::ErrOverflow,
                          host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "值超出了允许的范围（溢出）。")),
                          QStringLiteral("import"));
    }
    return number.value;
}
} // namespace

QString ToText(const host::Value &value)
{
    if (host::IsNull(value))
        RaiseNull();
    // Booleans give "True"/"False" here instead of QVariant's lowercase "true"/"false".
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    // A value with no text form, such as a list or map, raises a type mismatch.
    if (!value.canConvert<QString>())
        RaiseMismatch();
    return value.toString();
}

qint16 ToInt16(const host::Value &value)
{
    // The cast cannot lose anything, because the range is checked first. 40000 raises an overflow
    // error, and 2.5 becomes 2.
    return static_cast<qint16>(
        WholeNumberOf(value, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()));
}

qint32 ToInt32(const host::Value &value)
{
    return static_cast<qint32>(
        WholeNumberOf(value, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

QString LogTimestamp()
{
    // Local time, zero-padded, on a 24-hour clock.
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

} // namespace importengine
