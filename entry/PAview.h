#pragma once
#include "entry/Component.h"

#include <QObject>

namespace entry {

// The public class: each method shows its wizard modally, with no owner form,
// and releases it when it closes. It holds no state of its own.
class PAview : public Component {
public:
    void PAExport() override;
    void PAImport() override;
};

// The plugin's root object. When the plugin loads it records its own folder as
// the component folder, where the template, the workgroup file and the
// catalogs lie beside it.
class DruvelPlugin : public QObject, public ComponentPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PAVIEW_COMPONENT_PLUGIN_IID FILE "druvel.json")
    Q_INTERFACES(entry::ComponentPlugin)

public:
    DruvelPlugin();
    std::unique_ptr<Component> CreatePAview() override;
};

} // namespace entry
