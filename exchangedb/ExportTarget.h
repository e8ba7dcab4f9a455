#pragma once
#include <QString>

namespace exchangedb {

// Why an export must not write target, in the user's language and naming the
// file; the empty text when it may. Refused are the account file of the
// session (the login property AcctDB) and its companions -wal, -shm and
// -journal, which SQLite would take for the account's own, and the template;
// whichever way the path is spelled: relative, through "..", a symbolic link
// or a hard link (device and inode compared where the file exists). The
// wizard asks on its file step, the command line before the run, and the
// creation of the exchange file once more before it touches anything.
QString RefusedExportTarget(const QString &target);
// The same with the template at templatePath.
QString RefusedExportTarget(const QString &target, const QString &templatePath);

} // namespace exchangedb
