#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

// Every file that appears in some folders while the object lives, also one
// removed again at once (as SQLite removes its temporary files right after
// making them), seen through inotify.
namespace clitest {

class FolderWatch {
public:
    explicit FolderWatch(const QStringList &folders);
    ~FolderWatch();
    FolderWatch(const FolderWatch &) = delete;
    FolderWatch &operator=(const FolderWatch &) = delete;

    // False when a folder could not be watched.
    bool isValid() const { return m_valid; }
    // "folder/name" of each file made in or moved into a watched folder so far, in order.
    QStringList Appeared();

private:
    int m_fd = -1;
    bool m_valid = false;
    QHash<int, QString> m_folders; // by watch descriptor
    QStringList m_appeared;
};

} // namespace clitest
