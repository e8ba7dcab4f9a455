#include "postgres/ArrayText.h"
#include "postgres/Values.h"
#include "sqlite/Text.h"

#include <charconv>

namespace postgres {

namespace {

// An element in double quotes, where any text may stand once its backslashes
// and double quotes are escaped.
void AppendQuoted(QByteArray &array, QByteArrayView text)
{
    array += '"';
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != '"' && text[i] != '\\')
            continue;
        array.append(text.sliced(from, i - from));
        array += '\\';
        from = i;
    }
    array.append(text.sliced(from));
    array += '"';
}

} // namespace

void ArrayText::Append(const host::Value &value)
{
    m_text += m_text.isEmpty() ? '{' : ',';
    if (host::IsNull(value)) {
        m_text += "NULL";
        return;
    }
    switch (value.typeId()) {
    case QMetaType::QString: {
        // The text's UTF-8 without a copy of its own where it encodes whole.
        const QString &text = *static_cast<const QString *>(value.constData());
        thread_local QByteArray utf8;
        if (text.isNull() || !sqlite::EncodeUtf8(text, utf8))
            break;
        AppendQuoted(m_text, utf8);
        return;
    }
    case QMetaType::LongLong: {
        char digits[24];
        const auto written =
            std::to_chars(digits, digits + sizeof digits, *static_cast<const qlonglong *>(value.constData()));
        m_text.append(digits, written.ptr - digits);
        return;
    }
    default: break;
    }
    // A null text (Null of its type, a null string) is NULL, as everywhere the server reads a value.
    const QByteArray text = ServerText(value);
    if (text.isNull())
        m_text += "NULL";
    else
        AppendQuoted(m_text, text);
}

QByteArray ArrayText::Take()
{
    if (m_text.isEmpty())
        return QByteArrayLiteral("{}");
    m_text += '}';
    QByteArray text;
    text.swap(m_text);
    return text;
}

} // namespace postgres
