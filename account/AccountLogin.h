#pragma once
#include <QList>
#include <QString>

// What a login asks of an account before it is taken: whether the location
// holds a payroll account at all, and which payroll categories it keeps.
namespace account {

struct PayrollCategory {
    int id = 0;
    QString name;
};

struct LoginCheck {
    // Why the location cannot be logged into, in the user's language and
    // naming the account (a server account without its password); empty when
    // it holds a payroll account.
    QString refusal;
    // The account's payroll categories (t_pa_Category) by number.
    QList<PayrollCategory> categories;
};

// Reads the account only: an exchange file, another program's database or any
// other file is refused here, before a wizard or a command first uses it.
LoginCheck CheckLogin(const QString &location);

} // namespace account
