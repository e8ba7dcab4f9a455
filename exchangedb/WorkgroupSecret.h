#pragma once
#include "exchangedb/WorkgroupFile.h"

#include <QString>

namespace exchangedb {

// The workgroup account under which every exchange database is opened.
QString WorkgroupAccountName();

// The rights the account holds in the installed workgroup file.
WorkgroupRights WorkgroupAccountRights();

// The account's built-in password: the value the setting "Exchange/
// WorkgroupPassword" takes when it is not set, and the one the build puts (as a
// salted hash) into SYSTEM.MDA. Kept masked in the program so that it lies in
// clear nowhere on disk; never log or show the result.
QString DefaultWorkgroupPassword();

} // namespace exchangedb
