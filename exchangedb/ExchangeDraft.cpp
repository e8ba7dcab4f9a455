#include "exchangedb/ExchangeDraft.h"
#include "exchangedb/ExchangeProvider.h"
#include "exchangedb/ExportTarget.h"
#include "host/Error.h"
#include "host/Files.h"
#include "host/Localize.h"
#include "host/Value.h"
#include "sqlite/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <cerrno>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

namespace exchangedb {

namespace {
const QString DraftMarker = QStringLiteral(".paview-export-");
const char *const Companions[] = {"-journal", "-wal", "-shm"};

[[noreturn]] void Raise(const QString &description)
{
    throw host::Error(host::ErrPathFileAccess, description, QStringLiteral("CreateExchangeDb"));
}

QString Shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

[[noreturn]] void RaiseWriteError(const QString &file, int error)
{
    Raise(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "不能写入引出的数据库“%1”：%2。"))
              .arg(Shown(file), host::DescribeFileError(error)));
}

QByteArray Encoded(const QString &path)
{
    return QFile::encodeName(path);
}

// The file that writing to target writes: a symbolic link is followed, so
// that the link stays and the file it names is replaced.
QString WrittenFile(const QString &target)
{
    QFileInfo info(target);
    for (int hops = 0; info.isSymLink() && hops < 40; ++hops)
        info = QFileInfo(info.symLinkTarget());
    return info.absoluteFilePath();
}

void RemoveWithCompanions(const QString &path)
{
    QFile::remove(path);
    for (const char *suffix : Companions)
        QFile::remove(path + QLatin1String(suffix));
}

// Drafts of exports that no longer run: their process died, so nothing holds
// their lock any more.
void RemoveStrayDrafts(const QString &folder)
{
    const QDir dir(folder);
    const QStringList names =
        dir.entryList({QStringLiteral(".*") + DraftMarker + u'*'}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        if (!ExchangeDraft::IsDraftName(name)) {
            // A companion whose draft is gone already.
            for (const char *suffix : Companions) {
                if (name.endsWith(QLatin1String(suffix)) && ExchangeDraft::IsDraftName(name.chopped(qstrlen(suffix))) &&
                    !dir.exists(name.chopped(qstrlen(suffix))))
                    QFile::remove(dir.filePath(name));
            }
            continue;
        }
        const QString path = dir.filePath(name);
        const int fd = ::open(Encoded(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            RemoveWithCompanions(path);
        ::close(fd);
    }
}

// Marks the copy as the file of an export that has not completed; the commit
// that completes the export clears the mark.
void MarkIncomplete(const QString &path, const QString &target)
{
    try {
        sqlite::Database db(path, SQLITE_OPEN_READWRITE);
        db.Execute(QStringLiteral("PRAGMA user_version = %1").arg(ExchangeFormatVersion | ExportIncompleteMark));
    } catch (const sqlite::Error &error) {
        Raise(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "不能写入引出的数据库“%1”：%2。"))
                  .arg(Shown(target), error.description()));
    }
}

void CopyContents(const QString &templatePath, int from, int to, const QString &draft)
{
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    for (;;) {
        const ssize_t read = ::read(from, buffer.data(), size_t(buffer.size()));
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            Raise(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "不能读取模板文件“%1”：%2。请重新安装本程序。"))
                      .arg(Shown(templatePath), host::DescribeFileError(errno)));
        if (read == 0)
            return;
        for (ssize_t written = 0; written < read;) {
            const ssize_t n = ::write(to, buffer.constData() + written, size_t(read - written));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                RaiseWriteError(draft, errno);
            written += n;
        }
    }
}

// Raises when target is blank or a file that no export may write.
void RefuseTarget(const QString &templatePath, const QString &target)
{
    if (host::TrimBlanks(target).isEmpty())
        Raise(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "没有指定引出的数据库。请选择一个文件。")));
    if (const QString refusal = RefusedExportTarget(target, templatePath); !refusal.isEmpty())
        Raise(refusal);
}
} // namespace

QString IncompleteExportPath(const QString &target)
{
    const QFileInfo written(WrittenFile(target));
    const QString name = written.fileName();
    const QString base = written.completeBaseName();
    const QString marked = base.isEmpty() || written.suffix().isEmpty()
                               ? name + QStringLiteral(".incomplete")
                               : base + QStringLiteral(".incomplete.") + written.suffix();
    return written.absoluteDir().filePath(marked);
}

bool ExchangeDraft::IsDraftName(const QString &fileName)
{
    static const QRegularExpression pattern(QStringLiteral("^\\..+\\.paview-export-[A-Za-z0-9]{6}$"));
    return pattern.match(fileName).hasMatch();
}

ExchangeDraft::ExchangeDraft(QString path, QString target, QString templatePath, int lock)
    : m_path(std::move(path))
    , m_target(std::move(target))
    , m_templatePath(std::move(templatePath))
    , m_lock(lock)
{
}

std::unique_ptr<ExchangeDraft> ExchangeDraft::Reserve(const QString &templatePath, const QString &target)
{
    const QFileInfo written(WrittenFile(target));
    RemoveStrayDrafts(written.absolutePath());
    QByteArray name =
        Encoded(written.absoluteDir().filePath(u'.' + written.fileName() + DraftMarker + QStringLiteral("XXXXXX")));
    // mkostemp makes the file readable and writable by its owner only.
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        const QString cause = host::DescribeCreateError(errno, written.absolutePath());
        Raise(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "不能在文件夹“%1”中创建引出的数据库：%2。"))
                  .arg(Shown(written.absolutePath()), cause));
    }
    // From here on the object removes the draft on every failure.
    std::unique_ptr<ExchangeDraft> draft(
        new ExchangeDraft(QFile::decodeName(name), written.absoluteFilePath(), templatePath, fd));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        RaiseWriteError(draft->m_target, errno);
    return draft;
}

std::unique_ptr<ExchangeDraft> ExchangeDraft::Create(const QString &templatePath, const QString &target)
{
    RefuseTarget(templatePath, target);
    const int source = ::open(Encoded(templatePath).constData(), O_RDONLY | O_CLOEXEC);
    if (source < 0)
        Raise(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "不能读取模板文件“%1”：%2。请重新安装本程序。"))
                  .arg(Shown(templatePath), host::DescribeFileError(errno)));
    const auto closeSource = qScopeGuard([source] { ::close(source); });
    std::unique_ptr<ExchangeDraft> draft = Reserve(templatePath, target);
    CopyContents(templatePath, source, draft->m_lock, draft->m_target);
    MarkIncomplete(draft->m_path, draft->m_target);
    return draft;
}

std::unique_ptr<ExchangeDraft> ExchangeDraft::CreateEmpty(const QString &templatePath, const QString &target)
{
    RefuseTarget(templatePath, target);
    return Reserve(templatePath, target);
}

ExchangeDraft::~ExchangeDraft()
{
    if (!m_published)
        RemoveWithCompanions(m_path);
    ::close(m_lock);
}

QString ExchangeDraft::Publish(Placement placement)
{
    const QString published = placement == Placement::OverTarget ? m_target : IncompleteExportPath(m_target);
    // The incomplete name is the export's choice, not the user's: it must be
    // a file the export may write as much as the target is.
    if (placement == Placement::BesideTarget)
        RefuseTarget(m_templatePath, published);
    if (::fsync(m_lock) != 0)
        RaiseWriteError(m_target, errno);
    // Journal files beside the file replaced belong to its old contents:
    // SQLite would roll a hot journal back into the new file.
    for (const char *suffix : Companions)
        QFile::remove(published + QLatin1String(suffix));
    if (::rename(Encoded(m_path).constData(), Encoded(published).constData()) != 0)
        Raise(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "不能用新引出的数据替换“%1”：%2。"))
                  .arg(Shown(published), host::DescribeFileError(errno)));
    m_published = true;
    // The rename itself reaches the disk with the folder.
    const int folder =
        ::open(Encoded(QFileInfo(published).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return published;
}

} // namespace exchangedb
