#include "export/SqlStatement.h"
#include "export/ExportErrors.h"
#include "export/ValueText.h"
#include "host/Value.h"

#include <QStringDecoder>
#include <cmath>

namespace exportengine {

namespace {
// A plain decimal number and nothing else.
bool IsPlainNumber(const QString &text)
{
    return !text.isEmpty() && host::PlainNumberEnd(text, 0) == text.size();
}

bool IsNumeric(const host::Value &value)
{
    if (host::IsWholeNumberType(value.typeId()))
        return true;
    switch (value.typeId()) {
    case QMetaType::Bool: // True and False are literals of the database
        return true;
    case QMetaType::Double:
    case QMetaType::Float: return std::isfinite(value.toDouble());
    case QMetaType::QString: return IsPlainNumber(value.toString());
    default: return false;
    }
}

// A text held as UTF-8 bytes, a leading byte order mark kept as a character.
QString TextOfUtf8(const SqlValue &value)
{
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return utf8.decode(QByteArrayView(value.utf8, value.utf8Size));
}
} // namespace

QString SqlLiteral(const SqlValue &value)
{
    if (value.isInteger)
        return QString::number(value.integer);
    if (!value.quoted)
        return value.text;
    QString literal = value.utf8 ? TextOfUtf8(value) : value.text;
    literal.replace(u'\'', QStringLiteral("''"));
    return u'\'' + literal + u'\'';
}

SqlValue NumberValue(const FieldValue &value)
{
    if (host::IsNull(value.value))
        return {};
    if (IsSignedWholeNumber(value.value))
        return {QString(), false, true, value.value.toLongLong()};
    if (!IsNumeric(value.value))
        throw NotANumber(value.field, value.value);
    return {ValueText(value.value), false};
}

} // namespace exportengine
