#pragma once
#include <QString>

// The exchange provider's connection string, in the order the component has
// always built it:
//   Provider=Paview.Exchange.1;Password=<password>;Persist Security Info=True;
//   User ID=<account>;Data Source=<database path>;Jet OLEDB:System database=<workgroup file>
// Entries are key=value separated by ";"; keys are compared without regard to
// letter case and surrounding blanks. A value is taken exactly as written,
// blanks included, up to the next ";". A value that holds a ";" or starts with
// a quote is written between double quotes with each inner double quote
// doubled, so that no path can end its entry early and add entries of its own.
// The text holds the password: never log, show or store it.

namespace exchangedb {

inline const QString ExchangeProviderName = QStringLiteral("Paview.Exchange.1");

struct ConnectionSettings {
    QString provider;
    QString password;
    bool persistSecurityInfo = false;
    QString userId;
    QString dataSource;
    QString systemDatabase;
};

QString BuildConnectionString(const QString &dataSource, const QString &systemDatabase, const QString &userId,
                              const QString &password);

// Raises host::Error (ErrProvider) for a malformed string, an unknown or repeated
// key, another provider, or a missing Data Source, User ID or system database.
ConnectionSettings ParseConnectionString(const QString &text);

} // namespace exchangedb
