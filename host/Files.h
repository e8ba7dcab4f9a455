#pragma once
#include <QString>

namespace host {

// True when a file (not a folder) exists at the path.
bool FileExists(const QString &path);

// The folder path of its argument, ending in the platform's separator: a folder
// path is returned with one closing separator, a file path gives its folder.
QString FolderPath(const QString &path);

// What a path names, symbolic links followed.
enum class FileKind { Missing, Regular, Folder, Device, Pipe, Other };
FileKind KindOfFile(const QString &path);

// Why a path that exists is no file to read or write, in the user's language
// and naming it: a folder, a device, a pipe or a socket (links followed).
// Empty for a regular file and for a path where nothing is.
QString NotARegularFileText(const QString &path);

// What a failed file operation's error number (errno) means, short and in
// the user's language: a full disk, a missing right, a read-only file system
// and the like; the system's own text for the rest.
QString DescribeFileError(int error);

// Why a file could not be made in folder (error: the errno of the failed
// open), as DescribeFileError, except that a folder of the system's own (such
// as /proc) answers that there is no such file, which would read as if the
// folder were missing: that is told as a folder that takes no files.
QString DescribeCreateError(int error, const QString &folder);

// Opens path for writing, made when missing, readable and writable by its
// owner only (mode 0600, also for a file that was there); what it holds stays
// until it is written. Returns the descriptor, or -1 with errno set.
int OpenPrivateFile(const QString &path);

// The component's own folder: where the plugin, the template, the workgroup file
// and the catalogs lie. Set by the plugin from its own file when it loads;
// otherwise <executable folder>/../lib/paview, or $PAVIEW_COMPONENT_DIR when set.
QString ComponentFolder();
void SetComponentFolder(const QString &folder);

} // namespace host
