/*
 * Quotes an SQL identifier only when it must: ASCII letters, digits and underscores not led by a
 * digit pass through as they are, any other name is wrapped.
 */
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

QString QuoteIdentifier(const QString &name)
{
    if (IsPlainAsciiName(name))
        return name;
    QString quoted = name;
    // Doubling embedded quotes keeps the name one identifier: a"b becomes "a""b".
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

} // namespace host
