/*
 * Answers questions about local paths and words their failures in the login language: whether a
 * path is a regular file, what kind of thing it names, the folder it lies in, and what an errno
 * means. The user texts go through LocalizeText. It also opens a file readable by its owner only.
 * ComponentFolder tries, in order, a folder set by SetComponentFolder, the environment variable,
 * then a path relative to the executable; the override lives in one function-local static that
 * both share.
 */
#include "host/Files.h"
#include "host/Localize.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace host {

namespace {
// Built on first use as a function-local static; empty means no override is set.
QString &ComponentFolderOverride()
{
    static QString folder;
    return folder;
}
} // namespace

bool FileExists(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    // exists() follows symbolic links, so a link to a regular file counts and a link to a folder
    // does not.
    return info.exists() && !info.isDir();
}

FileKind KindOfFile(const QString &path)
{
    struct stat status {};
    // stat, unlike lstat, follows symbolic links; any failure, a missing path or a denied search
    // right alike, reads as Missing.
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0)
        return FileKind::Missing;
    if (S_ISREG(status.st_mode))
        return FileKind::Regular;
    if (S_ISDIR(status.st_mode))
        return FileKind::Folder;
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
        return FileKind::Device;
    if (S_ISFIFO(status.st_mode))
        return FileKind::Pipe;
    return FileKind::Other;
}

QString NotARegularFileText(const QString &path)
{
    const QString shown = QDir::toNativeSeparators(path);
    switch (KindOfFile(path)) {
    case FileKind::Missing:
    // Missing yields the empty text as well, so this text only explains a path that exists.
    case FileKind::Regular: return QString();
    case FileKind::Folder: return LocalizeText(QT_TRANSLATE_NOOP("ntv", "“%1”是文件夹，不是普通文件。")).arg(shown);
    case FileKind::Device: return LocalizeText(QT_TRANSLATE_NOOP("ntv", "“%1”是设备文件，不是普通文件。")).arg(shown);
    case FileKind::Pipe: return LocalizeText(QT_TRANSLATE_NOOP("ntv", "“%1”是管道（FIFO），不是普通文件。")).arg(shown);
    case FileKind::Other: break;
    }
    // Sockets and any other kind share this general wording.
    return LocalizeText(QT_TRANSLATE_NOOP("ntv", "“%1”不是普通文件。")).arg(shown);
}

QString FolderPath(const QString &path)
{
    const QFileInfo info(path);
    // For a path that is not a folder, absolutePath drops the last part, so /tmp/a.txt gives /tmp;
    // a relative path resolves against the current folder.
    QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    folder = QDir::toNativeSeparators(folder);
    // The root already ends in a separator, so one is added only when missing: /tmp becomes /tmp/
    // and / stays /.
    if (!folder.endsWith(QDir::separator()))
        folder += QDir::separator();
    return folder;
}

QString DescribeFileError(int error)
{
    switch (error) {
    case ENOSPC: return LocalizeText(QT_TRANSLATE_NOOP("ntv", "磁盘空间不足"));
    case EDQUOT: return LocalizeText(QT_TRANSLATE_NOOP("ntv", "超出了磁盘配额"));
    case EACCES:
    case EPERM: return LocalizeText(QT_TRANSLATE_NOOP("ntv", "没有访问权限"));
    case EROFS: return LocalizeText(QT_TRANSLATE_NOOP("ntv", "文件系统是只读的"));
    case ENOENT: return LocalizeText(QT_TRANSLATE_NOOP("ntv", "文件或文件夹不存在"));
    case EIO: return LocalizeText(QT_TRANSLATE_NOOP("ntv", "磁盘读写错误"));
    // strerror's text is in the C library's locale encoding, hence fromLocal8Bit.
    default: return QString::fromLocal8Bit(std::strerror(error));
    }
}

QString DescribeCreateError(int error, const QString &folder)
{
    // ENOENT is reworded only when the folder itself is there; when it is missing, the plain text
    // applies.
    if (error == ENOENT && QFileInfo(folder).isDir())
        return LocalizeText(QT_TRANSLATE_NOOP("ntv", "这个文件夹不能存放文件"));
    return DescribeFileError(error);
}

int OpenPrivateFile(const QString &path)
{
    // O_CLOEXEC keeps the descriptor out of child processes; O_NOCTTY keeps a terminal device from
    // becoming the controlling terminal.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0)
        return -1;
    // A file that was there keeps its mode through open.
    if (::fchmod(fd, 0600) != 0) {
        // close may change errno, so the fchmod failure is saved and put back for the caller.
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

QString ComponentFolder()
{
    if (!ComponentFolderOverride().isEmpty())
        return ComponentFolderOverride();
    const QString fromEnv = qEnvironmentVariable("PAVIEW_COMPONENT_DIR");
    if (!fromEnv.isEmpty())
        return QDir::cleanPath(fromEnv);
    // Without a QCoreApplication the executable's folder cannot be asked for, so the current
    // folder is used.
    const QString appDir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    // With the executable in /opt/x/bin and the subfolder lib/paview, cleanPath turns
    // /opt/x/bin/../lib/paview into /opt/x/lib/paview.
    return QDir::cleanPath(appDir + QStringLiteral("/../") + QStringLiteral(PAVIEW_COMPONENT_SUBDIR));
}

void SetComponentFolder(const QString &folder)
{
    // An empty folder clears the override, so ComponentFolder goes back to the environment
    // variable and the executable path.
    ComponentFolderOverride() = folder.isEmpty() ? QString() : QDir::cleanPath(folder);
}

} // namespace host
