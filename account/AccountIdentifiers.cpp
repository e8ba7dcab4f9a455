#include "account/AccountIdentifiers.h"
#include "host/Error.h"
#include "host/Value.h"

namespace account {

const QString &RequireUserColumnName(const QString &name)
{
    if (!host::IsUserColumnName(name))
        throw host::Error(host::ErrService,
                          QStringLiteral("'%1' is not accepted as a user-defined column name: it must begin with F_ "
                                         "and hold only letters, digits and underscores (at most %2 characters)")
                              .arg(host::VisibleText(name.left(80)))
                              .arg(host::MaxUserColumnLength),
                          QStringLiteral("account store"));
    return name;
}

} // namespace account
