#include "FolderWatch.h"

#include <QFile>
#include <sys/inotify.h>
#include <unistd.h>

namespace clitest {

FolderWatch::FolderWatch(const QStringList &folders) : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    m_valid = m_fd >= 0;
    for (const QString &folder : folders) {
        const int watch =
            m_valid ? ::inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_CREATE | IN_MOVED_TO) : -1;
        m_valid = watch >= 0;
        m_folders.insert(watch, folder);
    }
}

FolderWatch::~FolderWatch()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QStringList FolderWatch::Appeared()
{
    alignas(inotify_event) char buffer[1 << 14];
    for (;;) {
        const ssize_t read = m_fd < 0 ? -1 : ::read(m_fd, buffer, sizeof buffer);
        if (read <= 0)
            break;
        for (ssize_t at = 0; at < read;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            if (event->len > 0)
                m_appeared << m_folders.value(event->wd) + u'/' + QFile::decodeName(event->name);
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    return m_appeared;
}

} // namespace clitest
