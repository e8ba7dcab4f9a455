/*
 * Builds the semicolon-terminated login property string and checks which values it can hold.
 */
#include "app/LoginProps.h"

namespace app {

QString PropsStringOf(const Login &login)
{
    QString props = QStringLiteral("Language=%1;").arg(login.language);
    // An empty edition or account drops its entries rather than writing empty ones.
    if (!login.edition.isEmpty())
        props += QStringLiteral("R5VERSION=%1;").arg(login.edition);
    if (!login.account.isEmpty())
        props += QStringLiteral("AcctDB=%1;UserName=%2;").arg(login.account, login.userName);
    return props;
}

bool FitsPropsString(const QString &value)
{
    return !value.contains(u';');
}

} // namespace app
