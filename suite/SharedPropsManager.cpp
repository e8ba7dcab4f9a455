#include "suite/SharedPropsManager.h"

#include <QHash>

namespace suite {

namespace {
// Process id -> its named values. Only the user-interface thread touches it.
QHash<qint32, host::Dictionary> &Store()
{
    static QHash<qint32, host::Dictionary> store;
    return store;
}
} // namespace

void SetSharedProperty(qint32 processId, const QString &name, const host::Value &value)
{
    Store()[processId].SetValue(name, value);
}

void ClearSharedProperties(qint32 processId)
{
    Store().remove(processId);
}

host::Value SharedPropsManager::getproperty(qint32 &processId, QString &name)
{
    const auto it = Store().constFind(processId);
    return it == Store().constEnd() ? host::Value() : it->GetValue(name);
}

} // namespace suite
