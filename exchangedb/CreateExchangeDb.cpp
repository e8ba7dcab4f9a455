#include "exchangedb/ExchangeDb.h"
#include "host/Error.h"
#include "host/Files.h"
#include "host/Messages.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <sys/stat.h>

namespace exchangedb {

namespace {
constexpr int ErrPathFileAccess = 75;
const QString Source = QStringLiteral("CreateExchangeDb");

[[noreturn]] void Raise(const QString &description)
{
    throw host::Error(ErrPathFileAccess, description, Source);
}

// True when both paths reach the same file, whatever links or spellings lead there.
bool SameFile(const QString &a, const QString &b)
{
    struct stat first {};
    struct stat second {};
    return ::stat(QFile::encodeName(a).constData(), &first) == 0
           && ::stat(QFile::encodeName(b).constData(), &second) == 0 && first.st_dev == second.st_dev
           && first.st_ino == second.st_ino;
}

// Writes the template to a temporary file beside the target, makes it the
// owner's only, flushes it to disk and renames it over the target: the old
// target stays whole until the new one is complete.
void CopyTemplate(const QString &templatePath, const QString &target)
{
    if (target.isEmpty())
        Raise(QStringLiteral("No exchange database file is given."));
    if (SameFile(templatePath, target))
        Raise(QStringLiteral("The exchange database '%1' would replace its own template. Choose another file.")
                  .arg(target));
    QFile source(templatePath);
    if (!host::FileExists(templatePath) || !source.open(QIODevice::ReadOnly))
        Raise(QStringLiteral("Cannot read the template '%1': %2").arg(templatePath, source.errorString()));
    QSaveFile copy(target);
    if (!copy.open(QIODevice::WriteOnly))
        Raise(QStringLiteral("Cannot create the exchange database '%1': %2").arg(target, copy.errorString()));
    if (::fchmod(copy.handle(), S_IRUSR | S_IWUSR) != 0)
        Raise(QStringLiteral("Cannot restrict the exchange database '%1' to its owner.").arg(target));
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 read = source.read(buffer.data(), buffer.size());
        if (read < 0)
            Raise(QStringLiteral("Cannot read the template '%1': %2").arg(templatePath, source.errorString()));
        if (read == 0)
            break;
        if (copy.write(buffer.constData(), read) != read)
            Raise(QStringLiteral("Cannot write the exchange database '%1': %2").arg(target, copy.errorString()));
    }
    if (!copy.commit())
        Raise(QStringLiteral("Cannot write the exchange database '%1': %2").arg(target, copy.errorString()));
    // Journal files of the replaced database belong to the old contents: SQLite
    // would roll a hot journal back into the new file.
    for (const char *suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(target + QLatin1String(suffix));
}
} // namespace

QString EnsureBackslash(const QString &path)
{
    if (path.endsWith(QDir::separator()))
        return path;
    return path + QDir::separator();
}

QString TemplatePath()
{
    return EnsureBackslash(host::ComponentFolder()) + QStringLiteral("PaBaseData.bak");
}

bool CreateExchangeDb(const host::Dictionary &params)
{
    try {
        CopyTemplate(params.GetValue(QStringLiteral("SourceFile"), QString()).toString(),
                     params.GetValue(QStringLiteral("ObjectFile"), QString()).toString());
        return true;
    } catch (const host::Error &error) {
        host::ReportError(error);
    } catch (const std::exception &error) {
        host::ReportError(host::Error(ErrPathFileAccess, QString::fromLocal8Bit(error.what()), Source));
    }
    return false;
}

} // namespace exchangedb
