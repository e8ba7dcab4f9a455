#include "export/SqlStatement.h"
#include "export/ExportErrors.h"
#include "export/ValueText.h"
#include "host/Value.h"

#include <QStringDecoder>
#include <cmath>

namespace exportengine {

namespace {
bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A plain decimal number: an optional sign, digits, and at most one point
// with digits on at least one side of it.
bool IsPlainNumber(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    bool digits = false;
    while (i < n && IsAsciiDigit(text[i])) {
        ++i;
        digits = true;
    }
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && IsAsciiDigit(text[i])) {
            ++i;
            digits = true;
        }
    }
    return digits && i == n;
}

bool IsNumeric(const host::Value &value)
{
    if (host::IsWholeNumberType(value.typeId()))
        return true;
    switch (value.typeId()) {
    case QMetaType::Bool: // True and False are literals of the database
        return true;
    case QMetaType::Double:
    case QMetaType::Float:
        return std::isfinite(value.toDouble());
    case QMetaType::QString:
        return IsPlainNumber(value.toString());
    default:
        return false;
    }
}

// A text held as UTF-8 bytes, a leading byte order mark kept as a character.
QString TextOfUtf8(const SqlValue &value)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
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

InsertStatement::InsertStatement(QString head, QString closing)
    : m_head(std::move(head)), m_closing(std::move(closing))
{
    m_values.reserve(48); // the widest statement, the employee's, has 43 values
}

InsertStatement &InsertStatement::Quoted(const QString &text)
{
    m_values.push_back({text, true});
    return *this;
}

InsertStatement &InsertStatement::Quoted(const QuotedText &text)
{
    m_values.push_back({text.text, true, false, 0, text.utf8, text.utf8Size});
    return *this;
}

InsertStatement &InsertStatement::Number(const FieldValue &value)
{
    m_values.push_back(NumberValue(value));
    return *this;
}

InsertStatement &InsertStatement::Number(qint32 value)
{
    m_values.push_back({QString(), false, true, value});
    return *this;
}

QString InsertStatement::Text() const
{
    QString text;
    text.reserve(m_head.size() + 16 + qsizetype(m_values.size()) * 16);
    text += m_head;
    text += QLatin1String(" Values (");
    for (size_t i = 0; i < m_values.size(); ++i) {
        if (i > 0)
            text += u',';
        text += SqlLiteral(m_values[i]);
    }
    text += m_closing;
    return text;
}

UpdateStatement::UpdateStatement(QString head) : m_head(std::move(head))
{
}

void UpdateStatement::AssignQuoted(const QString &column, const QuotedText &text)
{
    m_columns.append(column);
    m_values.push_back({text.text, true, false, 0, text.utf8, text.utf8Size});
}

void UpdateStatement::AssignNumber(const QString &column, const FieldValue &value)
{
    m_columns.append(column);
    m_values.push_back(NumberValue(value));
}

void UpdateStatement::SetItemId(const FieldValue &itemId)
{
    m_itemId = NumberValue(itemId);
}

QString UpdateStatement::Text() const
{
    QString text = m_head;
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        if (i > 0)
            text += u',';
        text += m_columns.at(i);
        text += u'=';
        text += SqlLiteral(m_values[i]);
    }
    text += QLatin1String(" Where FItemID = ");
    text += SqlLiteral(m_itemId);
    return text;
}

} // namespace exportengine
