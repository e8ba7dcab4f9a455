#pragma once
#include "host/ObjectRegistry.h"

#include <QString>
#include <QtPlugin>
#include <memory>

namespace entry {

// The component's one public class, PAview (ProgID "Druvel.PAview"), as the
// host calls it. Create it with host::CreateObject<entry::Component>(
// host::ProgIdComponent) once RegisterComponent() has run.
class Component : public host::Object {
public:
    // Shows the export wizard modally and returns when it has closed; every call
    // starts with a fresh wizard. An error while the wizard loads (form font,
    // setting "ClsID", system profile) is raised to the caller as host::Error.
    virtual void PAExport() = 0;
    // The same for the import wizard.
    virtual void PAImport() = 0;
};

// The root object of the component's plugin: it makes instances of PAview.
class ComponentPlugin {
public:
    virtual ~ComponentPlugin() = default;
    virtual std::unique_ptr<Component> CreatePAview() = 0;
};

// Registers "Druvel.PAview" in the object registry. Each creation finds the
// plugin in host::ComponentFolder() by its metadata ProgID, loads it (once per
// process) and asks it for an instance. Creation raises host::Error
// ErrCannotCreateObject when no plugin of that ProgID lies there or it does
// not load.
void RegisterComponent();

// The plugin file in folder whose metadata carries progId ({"ProgID": ...},
// compared without regard to case); the empty text when there is none.
QString FindComponentPlugin(const QString &folder, const QString &progId);

} // namespace entry

#define PAVIEW_COMPONENT_PLUGIN_IID "Druvel.PAview.ComponentPlugin/1.0"
Q_DECLARE_INTERFACE(entry::ComponentPlugin, PAVIEW_COMPONENT_PLUGIN_IID)
