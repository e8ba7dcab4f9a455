#include "host/LoginProperties.h"
#include "host/SuiteContracts.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QUrl>
#include <limits>

namespace host {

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
