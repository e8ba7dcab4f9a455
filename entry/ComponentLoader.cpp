/*
 * Finds the component's plugin by scanning a folder's libraries for the matching interface and
 * ProgID in their metadata. It then registers a factory that loads that plugin and asks its root
 * object for a new PAview. Each creation repeats the folder scan before loading.
 */
#include "entry/Component.h"
#include "host/Error.h"
#include "host/Files.h"
#include "host/SuiteContracts.h"

#include <QDir>
#include <QJsonObject>
#include <QLibrary>
#include <QPluginLoader>

namespace entry {

QString FindComponentPlugin(const QString &folder, const QString &progId)
{
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo &file : files) {
        // Only files whose names have a shared-library suffix are examined further.
        if (!QLibrary::isLibrary(file.fileName()))
            continue;
        // Reading the metadata does not load the library.
        const QJsonObject metaData = QPluginLoader(file.absoluteFilePath()).metaData();
        // A plugin of another interface is passed over even when its ProgID matches.
        if (metaData.value(QLatin1String("IID")).toString() != QLatin1String(PAVIEW_COMPONENT_PLUGIN_IID))
            continue;
        const QString declared =
            metaData.value(QLatin1String("MetaData")).toObject().value(QLatin1String("ProgID")).toString();
        // The comparison ignores case, so a ProgID that differs only in letter case still matches;
        // the first matching file in name order wins.
        if (declared.compare(progId, Qt::CaseInsensitive) == 0)
            return file.absoluteFilePath();
    }
    return QString();
}

namespace {
std::unique_ptr<host::Object> CreatePAview()
{
    const QString folder = host::ComponentFolder();
    const QString path = FindComponentPlugin(folder, host::ProgIdComponent);
    if (path.isEmpty())
        throw host::Error(host::ErrCannotCreateObject,
                          QStringLiteral("cannot create object: no component plugin of '%1' in %2")
                              .arg(host::ProgIdComponent, QDir::toNativeSeparators(folder)),
                          host::ProgIdComponent);
    // The loader leaves the library loaded for the life of the process; the
    // root object is shared by every instance.
    QPluginLoader loader(path);
    // instance() loads the library; a failed load, or a root object that does not implement
    // ComponentPlugin, gives null here.
    auto *plugin = qobject_cast<ComponentPlugin *>(loader.instance());
    if (!plugin)
        throw host::Error(host::ErrCannotCreateObject,
                          QStringLiteral("cannot create object: the component plugin %1 does not load: %2")
                              .arg(QDir::toNativeSeparators(path), loader.errorString()),
                          host::ProgIdComponent);
    return plugin->CreatePAview();
}
} // namespace

void RegisterComponent()
{
    host::RegisterObject(host::ProgIdComponent, CreatePAview);
}

} // namespace entry
