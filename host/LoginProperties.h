#pragma once
#include "host/Value.h"

namespace host {

// The value stored under name for this process in the shared-properties
// manager; traps nothing.
Value GetHostProperty(const QString &name);
// "PropsString" as text; traps nothing.
QString GetPropsString();
// The value of key in the login property string, or the empty text; never fails.
QString GetPropsValue(const QString &key);
// The value of key in a property string as GetPropsValue reads it: from the
// first "key=" (any letter case) to the next ";".
QString PropsValueOf(QString props, const QString &key);
// The system-profile switch "GaSystem" (organisation wording); traps nothing.
bool IsGaSystem();

// The account of the login as a user knows it: an account file's name, a
// server account's database with its host, never a password.
QString AccountDisplayName(const QString &accountLocation);
// The whole location of the account as it may be shown: an account file's
// path as given, a server location with everything after the user's name in
// its user part (the password) left out.
QString AccountLocationShown(const QString &accountLocation);

// The current process id, as the shared-properties manager keys its values.
qint32 CurrentProcessId();

} // namespace host
