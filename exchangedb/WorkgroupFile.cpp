/*
 * Reads and writes the text workgroup file and checks passwords against it with
 * PBKDF2-HMAC-SHA256. MakeWorkgroupAccount salts and hashes a password, and FormatWorkgroupFile
 * writes the magic line and then one tab-separated line per account. ParseWorkgroupFile reverses
 * this through ParseAccountLine and rejects the whole file at the first bad line. PasswordMatches
 * re-derives the key with the stored salt and iteration count and compares it in constant time.
 */
#include "exchangedb/WorkgroupFile.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QtEndian>

namespace exchangedb {

namespace {
const QByteArray Magic = QByteArrayLiteral("PaviewWorkgroup 1");
const QByteArray AccountTag = QByteArrayLiteral("account");
const QByteArray Algorithm = QByteArrayLiteral("pbkdf2-sha256");
constexpr int SaltLength = 16;
constexpr int HashLength = 32;

struct RightName {
    WorkgroupRight right;
    const char *name;
};
// The order of this table is the order FormatRights writes the names in. Parsing accepts any
// order.
constexpr RightName RightNames[] = {
    {WorkgroupRight::Read, "read"},
    {WorkgroupRight::Insert, "insert"},
    {WorkgroupRight::Update, "update"},
    {WorkgroupRight::Alter, "alter"},
};

// Example: Read|Update gives "read,update". No rights gives an empty field.
QByteArray FormatRights(WorkgroupRights rights)
{
    QByteArrayList names;
    for (const RightName &entry : RightNames) {
        if (rights.testFlag(entry.right))
            names.append(entry.name);
    }
    return names.join(',');
}

// Every comma-separated name must be known. An empty field splits into one empty name and is
// refused. A repeated name is accepted.
std::optional<WorkgroupRights> ParseRights(const QByteArray &text)
{
    WorkgroupRights rights;
    for (const QByteArray &name : text.split(',')) {
        bool known = false;
        for (const RightName &entry : RightNames) {
            if (name == entry.name) {
                rights |= entry.right;
                known = true;
            }
        }
        if (!known)
            return std::nullopt;
    }
    return rights;
}

std::optional<QByteArray> DecodeBase64(const QByteArray &text)
{
    // Aborting on errors refuses text with characters outside Base64 instead of skipping them.
    const auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return decoded.decoded;
}

std::optional<WorkgroupAccount> ParseAccountLine(const QByteArray &line)
{
    const QByteArrayList fields = line.split('\t');
    // Only seven fields with the exact tag and algorithm are accepted. Any other tab count, for
    // example one inside a name, refuses the line.
    if (fields.size() != 7 || fields.at(0) != AccountTag || fields.at(2) != Algorithm)
        return std::nullopt;
    WorkgroupAccount account;
    account.name = QString::fromUtf8(fields.at(1));
    bool numeric = false;
    account.iterations = fields.at(3).toInt(&numeric);
    const auto salt = DecodeBase64(fields.at(4));
    const auto hash = DecodeBase64(fields.at(5));
    const auto rights = ParseRights(fields.at(6));
    // toInt refuses non-digits through numeric. The salt may be longer than 16 bytes, but the hash
    // must be exactly 32.
    if (account.name.isEmpty() || !numeric || account.iterations < 1 || account.iterations > MaxWorkgroupIterations ||
        !salt || salt->size() < SaltLength || !hash || hash->size() != HashLength || !rights)
        return std::nullopt;
    account.salt = *salt;
    account.hash = *hash;
    account.rights = *rights;
    return account;
}
} // namespace

QByteArray Pbkdf2HmacSha256(const QByteArray &password, const QByteArray &salt, int iterations, int keyLength)
{
    // One HMAC keyed with the password is reset and reused for every round.
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    QByteArray key;
    // Each block is 32 bytes. U1 is the HMAC of salt followed by the big-endian block index, and T
    // is the XOR of U1 through U(iterations). Example: keyLength 32 takes one block, while 40
    // takes two blocks truncated to 40 bytes.
    for (quint32 block = 1; key.size() < keyLength; ++block) {
        const quint32 blockIndex = qToBigEndian(block);
        mac.reset();
        mac.addData(salt);
        mac.addData(reinterpret_cast<const char *>(&blockIndex), sizeof blockIndex);
        QByteArray u = mac.result();
        QByteArray t = u;
        for (int i = 1; i < iterations; ++i) {
            mac.reset();
            mac.addData(u);
            u = mac.result();
            for (qsizetype j = 0; j < t.size(); ++j)
                t[j] = static_cast<char>(t.at(j) ^ u.at(j));
        }
        key += t;
    }
    key.truncate(keyLength);
    return key;
}

WorkgroupAccount MakeWorkgroupAccount(const QString &name, const QString &password, WorkgroupRights rights,
                                      int iterations)
{
    WorkgroupAccount account;
    account.name = name;
    account.iterations = iterations;
    account.salt.resize(SaltLength);
    // The 16-byte salt is filled as four 32-bit words from the system generator.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(account.salt.data()), SaltLength / 4);
    account.hash = Pbkdf2HmacSha256(password.toUtf8(), account.salt, iterations, HashLength);
    account.rights = rights;
    return account;
}

QByteArray FormatWorkgroupFile(const QList<WorkgroupAccount> &accounts)
{
    // Every line, the last included, ends in LF. The resulting empty last piece is what
    // ParseWorkgroupFile drops.
    QByteArray text = Magic + '\n';
    for (const WorkgroupAccount &account : accounts) {
        const QByteArrayList fields = {AccountTag,
                                       account.name.toUtf8(),
                                       Algorithm,
                                       QByteArray::number(account.iterations),
                                       account.salt.toBase64(),
                                       account.hash.toBase64(),
                                       FormatRights(account.rights)};
        text += fields.join('\t') + '\n';
    }
    return text;
}

std::optional<QList<WorkgroupAccount>> ParseWorkgroupFile(const QByteArray &text)
{
    // The size is checked before any splitting, so an oversized text costs no parsing.
    if (text.size() > MaxWorkgroupFileSize)
        return std::nullopt;
    QByteArrayList lines = text.split('\n');
    // Only a single trailing empty piece is dropped. An empty line anywhere else reaches
    // ParseAccountLine and refuses the file.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    if (lines.isEmpty() || lines.first() != Magic)
        return std::nullopt;
    QList<WorkgroupAccount> accounts;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        auto account = ParseAccountLine(lines.at(i));
        if (!account)
            return std::nullopt;
        accounts.append(*account);
    }
    return accounts;
}

bool PasswordMatches(const WorkgroupAccount &account, const QString &password)
{
    const QByteArray key = Pbkdf2HmacSha256(password.toUtf8(), account.salt, account.iterations, HashLength);
    if (key.size() != account.hash.size())
        return false;
    // Every byte is compared whatever the earlier ones held, so the time does not show where the
    // key first differs.
    unsigned char difference = 0;
    for (qsizetype i = 0; i < key.size(); ++i)
        difference |= static_cast<unsigned char>(key.at(i) ^ account.hash.at(i));
    return difference == 0;
}

} // namespace exchangedb
