#pragma once
#include <QString>
#include <optional>

namespace account {

// An account on a PostgreSQL server, named by a location of the form
// postgresql://user[:password]@host[:port]/dbname (user and password
// percent-encoded where needed).
struct ServerLocation {
    QString user;
    QString password; // never shown: Display leaves it out
    QString host;
    int port = 5432;
    QString database;

    // The location without its password, for messages and logs.
    QString Display() const;
};

// True when the location names a server account (postgresql:// or postgres://).
bool IsServerLocation(const QString &location);

// The parts of a server location, or nullopt when the location is a file.
// Raises host::Error for a server location that is not exactly of the form
// above; the message never repeats the location, which may hold a password.
std::optional<ServerLocation> ParseServerLocation(const QString &location);

} // namespace account
