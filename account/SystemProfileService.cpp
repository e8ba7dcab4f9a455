/*
 * Reads one system profile value from the account named in the host's login properties. It opens
 * that account read-only for each call, and returns the default when no account is named or the
 * stored value is Null.
 */
#include "account/SystemProfileService.h"
#include "host/LoginProperties.h"
#include "account/AccountDatabase.h"

namespace account {

host::Value SystemProfileService::GetSystemProfile(const QString &section, const QString &key,
                                                   const QString &defaultValue)
{
    const QString location = host::GetPropsValue(QStringLiteral("AcctDB"));
    // A blank location returns the default without opening anything.
    if (location.trimmed().isEmpty())
        return defaultValue;
    const std::shared_ptr<AccountDatabase> account = AccountDatabase::Open(location, AccountDatabase::Access::ReadOnly);
    const host::Value value = account->Scalar(
        QStringLiteral("SELECT FValue FROM t_SystemProfile WHERE FSection = ? AND FKey = ?"), {section, key});
    return host::IsNull(value) ? host::Value(defaultValue) : value;
}

} // namespace account
