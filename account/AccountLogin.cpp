#include "account/AccountLogin.h"
#include "account/AccountDatabase.h"
#include "host/Localize.h"
#include "host/LoginProperties.h"

namespace account {

LoginCheck CheckLogin(const QString &location)
{
    const QString shown = host::AccountLocationShown(location);
    LoginCheck check;
    try {
        const auto account = AccountDatabase::Open(location, AccountDatabase::Access::ReadOnly);
        AccountStatement &rows =
            account->Run(QStringLiteral("SELECT FClsID, FName FROM t_pa_Category ORDER BY FClsID"), {});
        while (rows.Next())
            check.categories.append({rows.Value(0).toInt(), rows.Value(1).toString()});
        rows.Finish();
    } catch (const NotAnAccount &) {
        check.refusal =
            host::LocalizeText(
                QT_TRANSLATE_NOOP("ntv", "“%1”不是工资账套（可能是交换文件或其他程序的数据库），不能登录。"))
                .arg(shown);
    } catch (const host::Error &error) {
        check.refusal =
            host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "不能登录账套“%1”：%2")).arg(shown, error.description());
    }
    return check;
}

} // namespace account
