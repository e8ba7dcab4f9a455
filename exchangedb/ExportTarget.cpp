#include "exchangedb/ExportTarget.h"
#include "exchangedb/ExchangeDb.h"
#include "exchangedb/ExchangeProvider.h"
#include "exchangedb/SealedFile.h"
#include "host/Files.h"
#include "host/Localize.h"
#include "host/LoginProperties.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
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

// True for the bytes an exchange database begins with: SQLite's header
// carrying the exchange format's application id.
bool IsExchangeHeader(const QByteArray &header)
{
    constexpr qsizetype ApplicationIdOffset = 68;
    return header.size() >= ApplicationIdOffset + 4 && header.startsWith(QByteArrayView("SQLite format 3\0", 16)) &&
           qFromBigEndian<qint32>(header.constData() + ApplicationIdOffset) == ExchangeApplicationId;
}

// Why an existing regular file may not be replaced by a file of the kind;
// empty when it may.
QString RefusedContents(const QString &path, OutputKind kind)
{
    const QString shown = QDir::toNativeSeparators(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return host::LocalizeText(
                   QT_TRANSLATE_NOOP("ntv", "“%1”已存在，但不能读取（%2），不能替换它。请另选一个文件。"))
            .arg(shown, file.errorString());
    // A text file holds no NUL byte; every database and sealed file does early on.
    const QByteArray start = file.read(4096);
    if (start.isEmpty())
        return QString();
    if (kind == OutputKind::ExchangeFile) {
        if (IsExchangeHeader(start) || IsSealedFile(path))
            return QString();
        return host::LocalizeText(
                   QT_TRANSLATE_NOOP("ntv", "“%1”已存在，但不是工资基础数据库文件，不能替换它。请另选一个文件。"))
            .arg(shown);
    }
    if (!start.contains('\0'))
        return QString();
    return host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "“%1”已存在，但不是文本文件，不能替换它。请另选一个文件。"))
        .arg(shown);
}

// Why what lies at target may not be replaced by a file of the kind; empty
// when nothing lies there or it may.
QString RefusedExisting(const QString &target, OutputKind kind)
{
    const host::FileKind found = host::KindOfFile(target);
    if (found == host::FileKind::Missing)
        return QString();
    if (found == host::FileKind::Regular)
        return RefusedContents(target, kind);
    // A trace is written in place, as a reader at the other end of a pipe takes it.
    if (found == host::FileKind::Pipe && kind == OutputKind::Trace)
        return QString();
    return host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "%1请另选一个文件。")).arg(host::NotARegularFileText(target));
}
} // namespace

QString RefusedExportTarget(const QString &target, OutputKind kind)
{
    return RefusedExportTarget(target, TemplatePath(), kind);
}

QString RefusedExportTarget(const QString &target, const QString &templatePath, OutputKind kind)
{
    const FileIdentity chosen = IdentityOf(target);
    const QString shown = QDir::toNativeSeparators(target);
    if (SameFile(chosen, IdentityOf(templatePath)))
        return host::LocalizeText(
                   QT_TRANSLATE_NOOP("ntv", "“%1”是引出所用的模板文件，不能作为引出的数据库。请另选一个文件。"))
            .arg(shown);
    const QString account = SessionAccountFile();
    if (!account.isEmpty() && SameFile(chosen, IdentityOf(account)))
        return host::LocalizeText(
                   QT_TRANSLATE_NOOP("ntv", "“%1”是当前账套的数据库文件，不能作为引出的数据库。请另选一个文件。"))
            .arg(shown);
    for (const char *suffix : {"-wal", "-shm", "-journal"}) {
        if (!account.isEmpty() && SameFile(chosen, IdentityOf(account + QLatin1String(suffix))))
            return host::LocalizeText(
                       QT_TRANSLATE_NOOP("ntv",
                                         "“%1”是当前账套数据库的附属文件，不能作为引出的数据库。请另选一个文件。"))
                .arg(shown);
    }
    return RefusedExisting(target, kind);
}

} // namespace exchangedb
