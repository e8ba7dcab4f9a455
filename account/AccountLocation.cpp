#include "account/AccountLocation.h"
#include "host/Error.h"

#include <QRegularExpression>
#include <QUrl>

namespace account {

namespace {

[[noreturn]] void RefuseLocation(const QString &why)
{
    throw host::Error(host::ErrService,
                      QStringLiteral("the payroll account's server location is refused: %1; it must read "
                                     "postgresql://user[:password]@host[:port]/dbname")
                          .arg(why),
                      QStringLiteral("account store"));
}

bool IsPlainName(const QString &text)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_.-]+$"));
    return plain.match(text).hasMatch();
}

} // namespace

QString ServerLocation::Display() const
{
    return QStringLiteral("postgresql://%1@%2:%3/%4").arg(user, host).arg(port).arg(database);
}

bool IsServerLocation(const QString &location)
{
    return location.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
           location.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

std::optional<ServerLocation> ParseServerLocation(const QString &location)
{
    if (!IsServerLocation(location))
        return std::nullopt;
    const QUrl url(location, QUrl::StrictMode);
    if (!url.isValid())
        RefuseLocation(QStringLiteral("it is no valid address"));
    if (url.hasQuery() || url.hasFragment())
        RefuseLocation(QStringLiteral("options after '?' or '#' are not accepted"));
    ServerLocation server;
    server.user = url.userName(QUrl::FullyDecoded);
    server.password = url.password(QUrl::FullyDecoded);
    server.host = url.host(QUrl::FullyDecoded);
    if (server.user.isEmpty())
        RefuseLocation(QStringLiteral("it names no user"));
    if (server.host.isEmpty())
        RefuseLocation(QStringLiteral("it names no host"));
    if (location.section(u'/', 2, 2).endsWith(u':'))
        RefuseLocation(QStringLiteral("the port is empty"));
    if (url.port() == 0)
        RefuseLocation(QStringLiteral("the port must be 1 to 65535"));
    if (url.port() > 0)
        server.port = url.port();
    const QString path = url.path(QUrl::FullyDecoded);
    server.database = path.mid(1);
    if (!path.startsWith(u'/') || server.database.isEmpty())
        RefuseLocation(QStringLiteral("it names no database"));
    if (!IsPlainName(server.database))
        RefuseLocation(QStringLiteral("the database name may hold only letters, digits, '_', '.' and '-'"));
    return server;
}

} // namespace account
