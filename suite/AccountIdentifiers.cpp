/*
 * Guards column names that are spliced into SQL text: IsUserColumnName decides, and
 * RequireUserColumnName turns a refusal into a host::Error.
 */
#include "suite/AccountIdentifiers.h"
#include "host/Error.h"

namespace suite {

bool IsUserColumnName(const QString &name)
{
    // Three is the shortest name: "F_" plus one character, so "F_" alone is refused.
    if (name.size() < 3 || name.size() > MaxUserColumnLength)
        return false;
    if ((name[0] != u'F' && name[0] != u'f') || name[1] != u'_')
        return false;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        const bool plain =
            (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_';
        if (!plain)
            return false;
    }
    return true;
}

const QString &RequireUserColumnName(const QString &name)
{
    // The message quotes at most the first 80 characters of the refused name, however long the
    // input.
    if (!IsUserColumnName(name))
        throw host::Error(host::ErrService,
                          QStringLiteral("'%1' is not accepted as a user-defined column name: it must begin with F_ "
                                         "and hold only letters, digits and underscores (at most %2 characters)")
                              .arg(name.left(80))
                              .arg(MaxUserColumnLength),
                          QStringLiteral("account store"));
    return name;
}

} // namespace suite
