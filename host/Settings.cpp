/*
 * Maps registry-style key paths onto groups of one INI settings store in the user's scope. It
 * builds the payroll settings path from an edition part chosen by the login properties and a
 * machine part. For remote sessions the machine part also carries the session id. Each ReadSetting
 * or WriteSetting opens the store anew and recomputes the whole path.
 */
#include "host/Settings.h"
#include "host/LoginProperties.h"

#include <QSettings>
#include <QStringList>

#include <unistd.h>

namespace host {

QSettings SettingsStore()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Velmora"), QStringLiteral("NTV"));
}

namespace {
const QString Hive = QStringLiteral("HKEY_CURRENT_USER\\");

// "HKEY_CURRENT_USER\SoftWare\Velmora\...\" -> "HKEY_CURRENT_USER/SoftWare/Velmora/..."
QString GroupOf(const QString &keyPath)
{
    // Empty parts are dropped, so the closing backslash leaves no empty group:
    // "HKEY_CURRENT_USER\A\B\" gives "HKEY_CURRENT_USER/A/B".
    QStringList parts = keyPath.split(u'\\', Qt::SkipEmptyParts);
    return parts.join(u'/');
}

QString EditionPart()
{
    // The property string is fetched and upper-cased again for each test; the first match wins.
    if (GetPropsString().toUpper().contains(QLatin1String("R5VERSION=QAX")))
        return QStringLiteral("QAX\\PA\\Sorvani\\");
    if (GetPropsString().toUpper().contains(QLatin1String("R5VERSION=QBX")))
        return QStringLiteral("QBX\\PA\\Sorvani\\");
    return QStringLiteral("PA\\Sorvani\\");
}
} // namespace

QString RegistryReadValue(const QString &keyPath, const QString &name, const QString &defaultValue)
{
    QSettings store = SettingsStore();
    store.beginGroup(GroupOf(keyPath));
    return store.value(name, defaultValue).toString();
}

void RegistryWriteValue(const QString &keyPath, const QString &name, const QString &value)
{
    QSettings store = SettingsStore();
    store.beginGroup(GroupOf(keyPath));
    store.setValue(name, value);
}

QString SettingsKeyPath()
{
    QString path = QStringLiteral("SoftWare\\Velmora\\NTV\\") + EditionPart();
    const QString machine = MachineKeyName();
    if (!machine.isEmpty())
        path += machine + u'\\';
    return Hive + path;
}

QString ReadSetting(const QString &name)
{
    return RegistryReadValue(SettingsKeyPath(), name, QString());
}

void WriteSetting(const QString &name, const QString &value)
{
    RegistryWriteValue(SettingsKeyPath(), name, value);
}

QString MachineKeyName()
{
    QString name = GetMachineName();
    // Over SSH or XRDP each session gets its own key: host BOX in session 7 gives "BOX[7]".
    if (IsRemoteSession())
        name += QStringLiteral("[%1]").arg(CurrentSessionId());
    return name;
}

bool IsRemoteSession()
{
    return !qEnvironmentVariableIsEmpty("SSH_CONNECTION") || !qEnvironmentVariableIsEmpty("XRDP_SESSION");
}

qint32 CurrentSessionId()
{
    bool ok = false;
    const qint32 id = qEnvironmentVariable("XDG_SESSION_ID").toInt(&ok);
    return ok ? id : 0;
}

QString GetMachineName()
{
    char buffer[128] = {};
    // One byte is held back, so the zeroed buffer still ends in NUL when the name is truncated.
    if (gethostname(buffer, sizeof buffer - 1) != 0)
        return QString();
    return QString::fromLocal8Bit(buffer).toUpper();
}

} // namespace host
