#include "export/ExportErrors.h"

namespace exportengine {

namespace {
const QString Source = QStringLiteral("ExportBaseData");

// A value as a message shows it: shortened, so that a long text cannot flood the log.
QString Shown(const host::Value &value)
{
    constexpr qsizetype MaxShown = 40;
    QString text = value.canConvert<QString>() ? value.toString() : QString::fromLatin1(value.typeName());
    if (text.size() > MaxShown)
        text = text.left(MaxShown) + QStringLiteral("...");
    return text;
}

QString OfField(const QString &field)
{
    return field.isEmpty() ? QString() : QStringLiteral(" of the field %1").arg(field);
}
} // namespace

host::Error InvalidUseOfNull(const QString &field)
{
    return host::Error(ErrInvalidUseOfNull, QStringLiteral("Invalid use of Null%1").arg(OfField(field)), Source);
}

host::Error TypeMismatch(const QString &field, const host::Value &value)
{
    return host::Error(host::ErrTypeMismatch,
                       QStringLiteral("Type mismatch: the value \"%1\"%2 cannot be converted to a number")
                           .arg(Shown(value), OfField(field)),
                       Source);
}

host::Error Overflow(const QString &field)
{
    return host::Error(ErrOverflow, QStringLiteral("Overflow%1").arg(OfField(field)), Source);
}

host::Error NotANumber(const QString &field, const host::Value &value)
{
    return host::Error(host::ErrTypeMismatch,
                       QStringLiteral("The value \"%1\"%2 is not a number and cannot be exported")
                           .arg(Shown(value), OfField(field)),
                       Source);
}

host::Error NotAColumnName(const QString &name)
{
    return host::Error(ErrInvalidArgument,
                       QStringLiteral("The user-defined column name \"%1\" is not a plain name (F_ followed by "
                                      "letters, digits or underscores, at most 64 characters) and cannot be exported")
                           .arg(Shown(name)),
                       Source);
}

} // namespace exportengine
