#include "history/HistoryProcess.h"

#include <QDateTime>
#include <QFile>
#include <QSysInfo>

#include <cerrno>
#include <pwd.h>
#include <signal.h>
#include <unistd.h>

namespace history {

namespace {

// When the process started, from /proc: its start in clock ticks after
// boot (the 22nd field of its stat line, counted after the command's closing
// parenthesis, which may hold blanks) and the boot time. Invalid when
// unknown.
QDateTime ProcessStart(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    // Fields after the command start at the 3rd (state); the start time is the 22nd.
    if (fields.size() < 20)
        return {};
    const qint64 ticks = fields.at(19).toLongLong();
    QFile systemStat(QStringLiteral("/proc/stat"));
    if (!systemStat.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray &entry : systemStat.readAll().split('\n')) {
        if (entry.startsWith("btime "))
            return QDateTime::fromSecsSinceEpoch(entry.mid(6).trimmed().toLongLong(), Qt::UTC)
                .addMSecs(ticks * 1000 / ::sysconf(_SC_CLK_TCK));
    }
    return {};
}

} // namespace

QString ThisHostName()
{
    return QSysInfo::machineHostName();
}

qint64 ThisProcessId()
{
    return ::getpid();
}

QString ThisOsUser()
{
    if (const passwd *user = ::getpwuid(::geteuid()))
        return QString::fromLocal8Bit(user->pw_name);
    return QString::number(::geteuid());
}

bool RunProcessIsGone(qint64 pid, const QString &startedUtc)
{
    if (pid <= 0 || (::kill(pid_t(pid), 0) != 0 && errno == ESRCH))
        return true;
    const QDateTime processStart = ProcessStart(pid);
    const QDateTime entryStart = QDateTime::fromString(startedUtc, Qt::ISODateWithMs);
    // The boot time has whole seconds only: a process that started within a
    // second after the entry is taken for the run itself.
    return processStart.isValid() && entryStart.isValid() && processStart > entryStart.addSecs(1);
}

} // namespace history
