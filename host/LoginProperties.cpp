#include "host/LoginProperties.h"
#include "host/SuiteContracts.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QUrl>
#include <limits>

namespace host {

namespace {
bool IsServerLocationText(const QString &location)
{
    return location.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
           location.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}
} // namespace

QString AccountDisplayName(const QString &accountLocation)
{
    const QString location = accountLocation.trimmed();
    if (location.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive)) {
        const QUrl url(location);
        const QString database = url.path().mid(1);
        return url.host().isEmpty() ? database : database + u'@' + url.host();
    }
    return QFileInfo(location).fileName();
}

QString AccountLocationShown(const QString &accountLocation)
{
    // Read by hand rather than through QUrl, so that a location QUrl cannot
    // parse still loses its password. Nothing after the user part may hold
    // "@" (host names and database names cannot), so the user part ends at the
    // last "@", and the user's name at the first ":" after the scheme.
    if (!IsServerLocationText(accountLocation))
        return accountLocation;
    const qsizetype authority = accountLocation.indexOf(QLatin1String("://")) + 3;
    const qsizetype at = accountLocation.lastIndexOf(u'@');
    const qsizetype colon = accountLocation.indexOf(u':', authority);
    if (at < authority || colon < 0 || colon > at)
        return accountLocation;
    return accountLocation.left(colon) + accountLocation.mid(at);
}

namespace {
// Character positions of the property string were held as 16-bit signed
// numbers: a key or a closing ";" found beyond position 32767 is not found.
constexpr qsizetype LastReachablePosition = std::numeric_limits<qint16>::max();

// The system profile of the latest IsGaSystem request, kept until the next one.
std::unique_ptr<SystemProfile> &HeldSystemProfile()
{
    static std::unique_ptr<SystemProfile> profile;
    return profile;
}
} // namespace

qint32 CurrentProcessId()
{
    return static_cast<qint32>(QCoreApplication::applicationPid());
}

Value GetHostProperty(const QString &name)
{
    qint32 processId = CurrentProcessId();
    QString propertyName = name;
    const auto manager = CreateObject<SharedProps>(ProgIdSharedProps);
    return manager->getproperty(processId, propertyName);
}

QString GetPropsString()
{
    return GetHostProperty(QStringLiteral("PropsString")).toString();
}

QString GetPropsValue(const QString &key)
{
    QString props;
    try {
        props = GetPropsString();
    } catch (...) {
        props.clear();
    }
    return PropsValueOf(props, key);
}

QString PropsValueOf(QString props, const QString &key)
{
    if (!props.endsWith(u';'))
        props += u';';
    const qsizetype found = props.indexOf(key + u'=', 0, Qt::CaseInsensitive);
    if (found < 0 || found + 1 > LastReachablePosition)
        return QString();
    const QString tail = props.mid(found);
    const qsizetype end = tail.indexOf(u';');
    if (end < 0 || end + 1 > LastReachablePosition)
        return QString();
    return tail.left(end).mid(key.size() + 1);
}

bool IsGaSystem()
{
    HeldSystemProfile() = CreateObject<SystemProfile>(ProgIdSystemProfile);
    const Value answer =
        HeldSystemProfile()->GetSystemProfile(QStringLiteral("GL"), QStringLiteral("GaSystem"), QStringLiteral("0"));
    return LeadingNumber(answer.toString()) != 0;
}

} // namespace host
