/*
 * Builds the host::Error values the export raises for a bad field value or column name. Each
 * carries a localized description and the source "ExportBaseData". IsValueError recognizes them by
 * that source and their numbers. InRecord adds the list name and record number while keeping the
 * number and source, so a wrapped error is still recognized.
 */
#include "export/ExportErrors.h"
#include "host/ExchangeFormat.h"
#include "host/Identifiers.h"
#include "host/Localize.h"

namespace exportengine {

namespace {
const QString Source = QStringLiteral("ExportBaseData");

// A value as a message shows it: shortened, so that a long text cannot flood
// the log, and with its control characters visible.
QString Shown(const host::Value &value)
{
    // Example: a 50-character value shows as its first 40 characters plus "...". A value that
    // cannot become a string shows its type name instead.
    constexpr qsizetype MaxShown = 40;
    QString text = value.canConvert<QString>() ? value.toString() : QString::fromLatin1(value.typeName());
    if (text.size() > MaxShown)
        text = text.left(MaxShown) + QStringLiteral("...");
    return host::VisibleText(text);
}
} // namespace

host::Error InvalidUseOfNull(const QString &field)
{
    return host::Error(host::ErrInvalidUseOfNull,
                       host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "字段 %1 的值为空（Null），不能引出。")).arg(field),
                       Source);
}

host::Error TypeMismatch(const QString &field, const host::Value &value)
{
    return host::Error(host::ErrTypeMismatch,
                       host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "字段 %1 的值“%2”不能转换为数字，不能引出。"))
                           .arg(field, Shown(value)),
                       Source);
}

host::Error Overflow(const QString &field)
{
    return host::Error(
        host::ErrOverflow,
        host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "字段 %1 的值超出了允许的范围，不能引出。")).arg(field), Source);
}

// This uses the same number as TypeMismatch and differs only in its wording.
host::Error NotANumber(const QString &field, const host::Value &value)
{
    return host::Error(
        host::ErrTypeMismatch,
        host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "字段 %1 的值“%2”不是数字，不能引出。")).arg(field, Shown(value)),
        Source);
}

// This is the only error here numbered ErrInvalidArgument. The limit shown comes from
// host::MaxUserColumnLength.
host::Error NotAColumnName(const QString &name)
{
    return host::Error(
        host::ErrInvalidArgument,
        host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "自定义字段名称“%1”不合法，不能引出：名称须以 F_ 开头，其后只能是"
                                                    "字母、数字或下划线，最多 %2 个字符。请在账套中改正这个名称。"))
            .arg(Shown(name))
            .arg(host::MaxUserColumnLength),
        Source);
}

// The source must match as well, so an error with the same number from elsewhere does not count as
// a value error.
bool IsValueError(const host::Error &error)
{
    return error.source() == Source &&
           (error.number() == host::ErrInvalidUseOfNull || error.number() == host::ErrTypeMismatch ||
            error.number() == host::ErrOverflow || error.number() == host::ErrInvalidArgument);
}

host::Error InRecord(const host::Error &error, const QString &list, int record)
{
    // Only the description changes, so IsValueError gives the same answer for the wrapped error as
    // for the original.
    return host::Error(error.number(),
                       error.description() +
                           host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "（%1，第 %2 条记录）")).arg(list).arg(record),
                       error.source());
}

} // namespace exportengine
