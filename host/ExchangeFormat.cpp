#include "host/ExchangeFormat.h"

#include <QList>
#include <QStringView>

namespace host {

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

} // namespace host
