#pragma once
#include <QByteArray>
#include <QFlags>
#include <QList>
#include <QString>
#include <optional>

// The workgroup information file ("SYSTEM.MDA" beside the component): the
// accounts that may open exchange databases, with salted password hashes and
// their rights. It is generated at build time and read by the provider each
// time a connection opens.
//
// Format: UTF-8 text, lines ending in LF, at most MaxWorkgroupFileSize bytes.
//   line 1:          PaviewWorkgroup 1
//   each next line:  account TAB name TAB pbkdf2-sha256 TAB iterations TAB salt TAB hash TAB rights
// name      the account name, compared without regard to letter case;
// iterations the PBKDF2-HMAC-SHA256 iteration count (1 to MaxWorkgroupIterations);
// salt      Base64 of at least 16 random bytes;
// hash      Base64 of the 32-byte PBKDF2-HMAC-SHA256 key of the UTF-8 password;
// rights    comma list of read, insert, update, alter.
// An empty last line is allowed; any other deviation makes the file foreign.
// The password itself is never stored.

namespace exchangedb {

enum class WorkgroupRight { Read = 1, Insert = 2, Update = 4, Alter = 8 };
Q_DECLARE_FLAGS(WorkgroupRights, WorkgroupRight)

constexpr int MaxWorkgroupFileSize = 64 * 1024;
constexpr int MaxWorkgroupIterations = 1000000;
// Every exchange connection derives the key once: this count keeps that near
// 30 ms while making each guess against a stolen hash cost as much.
constexpr int DefaultWorkgroupIterations = 10000;

struct WorkgroupAccount {
    QString name;
    int iterations = 0;
    QByteArray salt;
    QByteArray hash;
    WorkgroupRights rights;
};

// PBKDF2 (RFC 8018) with HMAC-SHA256.
QByteArray Pbkdf2HmacSha256(const QByteArray &password, const QByteArray &salt, int iterations, int keyLength);

// A new account entry with a fresh random salt.
WorkgroupAccount MakeWorkgroupAccount(const QString &name, const QString &password, WorkgroupRights rights,
                                      int iterations = DefaultWorkgroupIterations);

// The file's text for these accounts.
QByteArray FormatWorkgroupFile(const QList<WorkgroupAccount> &accounts);

// The accounts of a workgroup file's text; nothing when the text is not a
// workgroup file of this format.
std::optional<QList<WorkgroupAccount>> ParseWorkgroupFile(const QByteArray &text);

// True when password is the account's password (compared in constant time).
bool PasswordMatches(const WorkgroupAccount &account, const QString &password);

} // namespace exchangedb

Q_DECLARE_OPERATORS_FOR_FLAGS(exchangedb::WorkgroupRights)
