/*
 * Writes rows of text fields to a report file as UTF-8 CSV. CsvField quotes a single field and
 * CsvText joins the rows, and CsvFile holds a descriptor opened at construction that Write fills.
 * Every failure goes through Fail, which raises one error naming the path and the cause.
 */
#include "host/CsvFile.h"
#include "host/Error.h"
#include "host/Files.h"
#include "host/Localize.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <unistd.h>

namespace host {

namespace {
QString CsvField(const QString &text)
{
    // A field holding none of the special characters is written as it stands. Otherwise its quotes
    // are doubled inside surrounding quotes: say "hi", ok becomes "say ""hi"", ok".
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}
} // namespace

QByteArray CsvText(const QList<QStringList> &lines)
{
    QString text;
    for (const QStringList &line : lines) {
        QStringList fields;
        for (const QString &field : line)
            fields.append(CsvField(field));
        text += fields.join(u',') + QStringLiteral("\r\n");
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

CsvFile::CsvFile(QString path) : m_path(std::move(path)), m_fd(OpenPrivateFile(m_path))
{
    if (m_fd < 0)
        Fail(DescribeCreateError(errno, QFileInfo(m_path).absolutePath()));
}

CsvFile::~CsvFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void CsvFile::Write(const QList<QStringList> &lines)
{
    const QByteArray csv = CsvText(lines);
    // Truncating and seeking to the start make each Write replace the whole content, so a longer
    // earlier report leaves no tail behind.
    if (::ftruncate(m_fd, 0) != 0 || ::lseek(m_fd, 0, SEEK_SET) != 0)
        Fail(DescribeFileError(errno));
    // A short write is continued from done, and a write interrupted by a signal is retried.
    for (qsizetype done = 0; done < csv.size();) {
        const ssize_t written = ::write(m_fd, csv.constData() + done, size_t(csv.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            Fail(DescribeFileError(errno));
        done += written;
    }
    if (::fsync(m_fd) != 0)
        Fail(DescribeFileError(errno));
}

void CsvFile::Fail(const QString &cause) const
{
    throw Error(
        ErrPathFileAccess,
        LocalizeText(QT_TRANSLATE_NOOP("ntv", "不能写入报告文件“%1”：%2")).arg(QDir::toNativeSeparators(m_path), cause),
        QStringLiteral("report"));
}

} // namespace host
