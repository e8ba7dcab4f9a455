#include "exchangedb/ExportTarget.h"
#include "exchangedb/ExchangeDb.h"
#include "host/Localize.h"
#include "host/LoginProperties.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace exchangedb {

namespace {
// What one path reaches: the file's device and inode when it exists, and
// its canonical name either way (links followed, "." and ".." resolved),
// so that a companion that does not exist yet is recognised by its name.
struct FileIdentity {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    QString canonicalName;
};

QString CanonicalName(const QString &path)
{
    QFileInfo info(path);
    // A link that leads nowhere yet names the file it would create.
    for (int hops = 0; info.isSymLink() && !info.exists() && hops < 40; ++hops)
        info = QFileInfo(info.symLinkTarget());
    if (info.exists())
        return info.canonicalFilePath();
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? info.absoluteFilePath() : QDir(folder).filePath(info.fileName());
}

FileIdentity IdentityOf(const QString &path)
{
    FileIdentity identity;
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) == 0) {
        identity.exists = true;
        identity.device = status.st_dev;
        identity.inode = status.st_ino;
    }
    identity.canonicalName = CanonicalName(path);
    return identity;
}

bool SameFile(const FileIdentity &a, const FileIdentity &b)
{
    if (a.exists && b.exists)
        return a.device == b.device && a.inode == b.inode;
    return a.canonicalName == b.canonicalName;
}

// The account file of the session; empty for an account on a server.
QString SessionAccountFile()
{
    const QString account = host::GetPropsValue(QStringLiteral("AcctDB"));
    if (account.trimmed().isEmpty() || account.contains(QLatin1String("://")))
        return QString();
    return account;
}
} // namespace

QString RefusedExportTarget(const QString &target)
{
    return RefusedExportTarget(target, TemplatePath());
}

QString RefusedExportTarget(const QString &target, const QString &templatePath)
{
    const FileIdentity chosen = IdentityOf(target);
    const QString shown = QDir::toNativeSeparators(target);
    if (SameFile(chosen, IdentityOf(templatePath)))
        return host::LocalizeText(
                   QT_TRANSLATE_NOOP("ntv", "“%1”是引出所用的模板文件，不能作为引出的数据库。请另选一个文件。"))
            .arg(shown);
    const QString account = SessionAccountFile();
    if (account.isEmpty())
        return QString();
    if (SameFile(chosen, IdentityOf(account)))
        return host::LocalizeText(
                   QT_TRANSLATE_NOOP("ntv", "“%1”是当前账套的数据库文件，不能作为引出的数据库。请另选一个文件。"))
            .arg(shown);
    for (const char *suffix : {"-wal", "-shm", "-journal"}) {
        if (SameFile(chosen, IdentityOf(account + QLatin1String(suffix))))
            return host::LocalizeText(
                       QT_TRANSLATE_NOOP("ntv",
                                         "“%1”是当前账套数据库的附属文件，不能作为引出的数据库。请另选一个文件。"))
                .arg(shown);
    }
    return QString();
}

} // namespace exchangedb
