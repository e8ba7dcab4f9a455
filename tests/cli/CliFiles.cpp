/*
 * Helpers that read a test file whole, change it through the sqlite3 shell, and count or list its
 * contents through the exchange-table queries; ReadAll gives an empty array when the file cannot
 * be opened.
 */
#include "CliFiles.h"

#include <QFile>
#include <QProcess>

namespace clitest {

using namespace Qt::StringLiterals;

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool RunSql(const QString &file, const QString &sql)
{
    QProcess shell;
    // With -bail the shell stops at the first failing statement and exits nonzero, which the
    // exit-code check relies on.
    shell.start(QStringLiteral(PAVIEW_SQLITE3_SHELL), {u"-bail"_s, file, sql});
    if (!shell.waitForFinished() || shell.exitCode() != 0) {
        qWarning("sqlite3 %s: %s", qPrintable(sql), shell.readAllStandardError().constData());
        return false;
    }
    return true;
}

int ItemCount(const QString &file, int itemClass)
{
    return int(QueryRows(file, u"SELECT 1 FROM t_pa_item WHERE FItemclassID = %1"_s.arg(itemClass)).size());
}

QList<Rows> Contents(const QString &file)
{
    QList<Rows> contents;
    // Tables come in name order from TableNames, so two files with the same tables line up list by
    // list.
    for (const QString &table : TableNames(file))
        contents << CanonicalRows(file, table);
    return contents;
}

} // namespace clitest
