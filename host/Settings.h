#pragma once
#include <QSettings>
#include <QString>

namespace host {

// The registry accessor over the settings store: keyPath is given whole with the
// hive in front and a closing "\" ("HKEY_CURRENT_USER\SoftWare\...\"); every
// part of it is kept, in order, as the group path of the store.
// The one settings store of the system: an INI file under the user's config
// folder, which the host's settings and the component's configuration share.
QSettings SettingsStore();

QString RegistryReadValue(const QString &keyPath, const QString &name, const QString &defaultValue);
void RegistryWriteValue(const QString &keyPath, const QString &name, const QString &value);

// Full path of the payroll settings key for this edition, machine and session.
QString SettingsKeyPath();
// The value's text under SettingsKeyPath, the empty text when absent; traps nothing.
QString ReadSetting(const QString &name);
// Writes a value under SettingsKeyPath (the host window's payroll category).
void WriteSetting(const QString &name, const QString &value);

QString MachineKeyName();
bool IsRemoteSession();
qint32 CurrentSessionId();
QString GetMachineName();

} // namespace host
