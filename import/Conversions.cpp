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
    throw host::Error(host::ErrTypeMismatch, host::LocalizeText(QStringLiteral("值的类型不对（类型不匹配）。")),
                      QStringLiteral("import"));
}

// A whole number from a value: Booleans as -1 and 0, numbers and numeric texts
// rounded with halves to the even neighbour, within [low, high].
qint64 ToWholeNumber(const host::Value &value, qint64 low, qint64 high)
{
    if (host::IsNull(value))
        RaiseNull();
    double number = 0;
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? -1 : 0;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Double:
    case QMetaType::Float:
        number = value.toDouble();
        break;
    case QMetaType::ULongLong:
        number = static_cast<double>(value.toULongLong());
        break;
    case QMetaType::QString: {
        bool ok = false;
        number = value.toString().trimmed().toDouble(&ok);
        if (!ok)
            RaiseMismatch();
        break;
    }
    default:
        RaiseMismatch();
    }
    const double rounded = std::nearbyint(number);
    if (!(rounded >= static_cast<double>(low) && rounded <= static_cast<double>(high)))
        throw host::Error(host::ErrOverflow, host::LocalizeText(QStringLiteral("值超出了允许的范围（溢出）。")), QStringLiteral("import"));
    return static_cast<qint64>(rounded);
}
} // namespace

QString ToText(const host::Value &value)
{
    if (host::IsNull(value))
        RaiseNull();
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (!value.canConvert<QString>())
        RaiseMismatch();
    return value.toString();
}

qint16 ToInt16(const host::Value &value)
{
    return static_cast<qint16>(
        ToWholeNumber(value, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()));
}

qint32 ToInt32(const host::Value &value)
{
    return static_cast<qint32>(
        ToWholeNumber(value, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

QString LogTimestamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

} // namespace importengine
