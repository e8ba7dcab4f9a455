#pragma once
#include <QString>

namespace exchangedb {

// What a file that paview writes will hold. An existing file is replaced only
// by one of its own kind, so that no account, device, pipe or folder is ever
// taken for a target.
enum class OutputKind {
    // An exchange file: it replaces an exchange file (plain, sealed, or of an
    // export that did not complete) or an empty file.
    ExchangeFile,
    // A text file (the CSV of an import's report): it replaces a text file.
    Text,
    // A statement trace, written in place as the run goes: a text file, or a
    // pipe that a reader follows.
    Trace,
};

// Why a run must not write target, in the user's language and naming the
// file; the empty text when it may. Refused are the account file of the
// session (the login property AcctDB) and its companions -wal, -shm and
// -journal, which SQLite would take for the account's own, and the template;
// whichever way the path is spelled: relative, through "..", a symbolic link
// or a hard link (device and inode compared where the file exists). Refused
// too is whatever is there and not of the kind (links followed): a folder, a
// device, a pipe, another account or any file of another kind. The wizards
// ask on their file steps, the command line before the run, and the creation
// of the exchange file once more before it touches anything.
QString RefusedExportTarget(const QString &target, OutputKind kind = OutputKind::ExchangeFile);
// The same with the template at templatePath.
QString RefusedExportTarget(const QString &target, const QString &templatePath,
                            OutputKind kind = OutputKind::ExchangeFile);

} // namespace exchangedb
