#pragma once
#include "exchangedb/WorkgroupFile.h"

#include <QString>

namespace exchangedb {

// Full path of the installed workgroup file: FolderPath of the component's
// folder followed by "SYSTEM.MDA".
QString WorkgroupFilePath();

// The workgroup account's password: the setting "WorkgroupPassword" of the
// group "Exchange" in the settings store, or the built-in default when it is
// not set. Never log or show the result.
QString WorkgroupPassword();

// Logs the account into the workgroup file: raises host::Error (ErrProvider)
// when the file is missing, unreadable or foreign, when the account is unknown
// or the password wrong, or when the account lacks one of the needed rights.
// No description ever holds the password.
void LogIntoWorkgroup(const QString &workgroupFile, const QString &account, const QString &password,
                      WorkgroupRights needed);

} // namespace exchangedb
