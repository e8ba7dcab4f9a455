#pragma once
#include <QString>

// The login property string, built in one place for the host window and the
// command line.
namespace app {

// What a login names: the language, the edition (empty for none) and the
// account with its user (both empty for a login without an account, which
// only the commands that need no account make).
struct Login {
    QString language;
    QString edition{};
    QString account{};
    QString userName{};
};

// "Language=<L>;R5VERSION=<E>;AcctDB=<account>;UserName=<user>;", without the
// edition's entry when it has none and without the account's and the user's
// when the login names no account.
QString PropsStringOf(const Login &login);

// A value the property string can hold: its entries end at the next ";".
bool FitsPropsString(const QString &value);

} // namespace app
