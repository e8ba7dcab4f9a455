#pragma once
#include <QString>
#include <QtGlobal>

// The process and machine a run's entry names, and whether the process of an
// open entry is still the run that wrote it.
namespace history {

// The machine's host name as the system gives it.
QString ThisHostName();
qint64 ThisProcessId();
// The operating-system user the process runs as.
QString ThisOsUser();

// Whether the run of an open entry written on this machine by process pid,
// started at startedUtc (UtcText), is over: no such process, or one started
// after the entry (its number used again).
bool RunProcessIsGone(qint64 pid, const QString &startedUtc);

} // namespace history
