#include "host/Identifiers.h"

#include <QList>
#include <QStringView>

namespace host {

namespace {
bool IsAsciiNameCharacter(char32_t c)
{
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U'_';
}

bool IsPlainAsciiName(QStringView name)
{
    if (name.isEmpty() || (name.front() >= u'0' && name.front() <= u'9'))
        return false;
    for (const QChar c : name) {
        if (!IsAsciiNameCharacter(c.unicode()))
            return false;
    }
    return true;
}
} // namespace

bool IsUserColumnName(const QString &name)
{
    if (name.size() < 3 || name.size() > MaxUserColumnLength)
        return false;
    if ((name[0] != u'F' && name[0] != u'f') || name[1] != u'_')
        return false;
    // Letters beyond the basic plane come as surrogate pairs: judged by code point.
    for (const char32_t c : QStringView(name).mid(2).toUcs4()) {
        if (c != U'_' && !QChar::isLetter(c) && QChar::category(c) != QChar::Number_DecimalDigit)
            return false;
    }
    return true;
}

QString QuoteIdentifier(const QString &name)
{
    if (IsPlainAsciiName(name))
        return name;
    QString quoted = name;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

} // namespace host
