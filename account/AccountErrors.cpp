#include "account/AccountErrors.h"

namespace account {

void Refuse(const QString &text)
{
    throw host::Error(host::ErrService, text, QStringLiteral("account store"));
}

host::Error NoGeneratedIdError(const QString &table)
{
    return host::Error(host::ErrService, QStringLiteral("%1: the account generated no identifier").arg(table),
                       QStringLiteral("account store"));
}

} // namespace account
