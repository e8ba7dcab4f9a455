#include "entry/PAview.h"
#include "host/Files.h"
#include "wizard/frmExpWizard.h"
#include "wizard/frmImpWizard.h"

#include <QFileInfo>
#include <dlfcn.h>

namespace entry {

void PAview::PAExport()
{
    // The load runs while the form is built; an error there leaves through here.
    wizard::frmExpWizard form;
    form.ShowModal();
}

void PAview::PAImport()
{
    wizard::frmImpWizard form;
    form.ShowModal();
}

namespace {
// The folder of the shared object that holds this function: the plugin file's own.
QString PluginFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void *>(&PluginFolder), &info) == 0 || !info.dli_fname)
        return QString();
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}
} // namespace

DruvelPlugin::DruvelPlugin()
{
    const QString folder = PluginFolder();
    if (!folder.isEmpty())
        host::SetComponentFolder(folder);
}

std::unique_ptr<Component> DruvelPlugin::CreatePAview()
{
    return std::make_unique<PAview>();
}

} // namespace entry
