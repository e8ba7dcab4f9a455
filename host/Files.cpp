#include "host/Files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace host {

namespace {
QString &ComponentFolderOverride()
{
    static QString folder;
    return folder;
}
} // namespace

bool FileExists(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

QString FolderPath(const QString &path)
{
    const QFileInfo info(path);
    QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    folder = QDir::toNativeSeparators(folder);
    if (!folder.endsWith(QDir::separator()))
        folder += QDir::separator();
    return folder;
}

QString ComponentFolder()
{
    if (!ComponentFolderOverride().isEmpty())
        return ComponentFolderOverride();
    const QString fromEnv = qEnvironmentVariable("PAVIEW_COMPONENT_DIR");
    if (!fromEnv.isEmpty())
        return QDir::cleanPath(fromEnv);
    const QString appDir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                         : QDir::currentPath();
    return QDir::cleanPath(appDir + QStringLiteral("/../") + QStringLiteral(PAVIEW_COMPONENT_SUBDIR));
}

void SetComponentFolder(const QString &folder)
{
    ComponentFolderOverride() = folder.isEmpty() ? QString() : QDir::cleanPath(folder);
}

} // namespace host
