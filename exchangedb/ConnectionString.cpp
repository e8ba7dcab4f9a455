/*
 * Builds and parses the semicolon-separated key=value connection string for the exchange provider.
 * BuildConnectionString writes six entries in a fixed order and passes each value through Entry,
 * whose quoting keeps the value inside its own entry. ParseConnectionString walks the text from
 * left to right. It cuts each key at the first "=" and lets ReadValue take the value, which moves
 * the position to the ";" that ends it. It then hands the pair to Assign, which fills
 * ConnectionSettings. Every rejection goes through RaiseMalformed, so a parse either returns
 * complete settings or throws.
 */
#include "exchangedb/ConnectionString.h"
#include "exchangedb/ExchangeProvider.h"
#include "host/Localize.h"

#include <QSet>

namespace exchangedb {

namespace {
const QString KeyProvider = QStringLiteral("Provider");
const QString KeyPassword = QStringLiteral("Password");
const QString KeyPersistSecurityInfo = QStringLiteral("Persist Security Info");
const QString KeyUserId = QStringLiteral("User ID");
const QString KeyDataSource = QStringLiteral("Data Source");
const QString KeySystemDatabase = QStringLiteral("Jet OLEDB:System database");

// The descriptions name keys we know but never echo a value or an unknown key:
// a malformed string may carry the password anywhere.
[[noreturn]] void RaiseMalformed(const QString &reason)
{
    // Every malformed string gives the same failure kind; only the reason text differs.
    throw ProviderError(OpenFailure::Other,
                        host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "引出数据库的连接字符串无效：%1。")).arg(reason));
}

QString Entry(const QString &key, const QString &value)
{
    // Quotes only where the parser would otherwise misread the value: a ";" would end the entry,
    // and a leading quote would open a quoted value. A quote further in stays bare, since an
    // unquoted value is read literally. For example, a"b;c is written as Key="a""b;c".
    const bool needsQuotes = value.contains(u';') || value.startsWith(u'"') || value.startsWith(u'\'');
    if (!needsQuotes)
        return key + u'=' + value;
    QString quoted = value;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return key + QStringLiteral("=\"") + quoted + u'"';
}

// Reads a value from pos to the end of its entry; leaves pos on the ";" or the end.
QString ReadValue(const QString &text, qsizetype &pos)
{
    const qsizetype length = text.size();
    // A value opened by either quote ends at the same kind of quote, and a doubled one is a
    // literal, so "a""b" yields a"b.
    if (pos < length && (text.at(pos) == u'"' || text.at(pos) == u'\'')) {
        const QChar quote = text.at(pos++);
        QString value;
        for (;;) {
            if (pos >= length)
                RaiseMalformed(QStringLiteral("a quoted value is not closed"));
            const QChar c = text.at(pos++);
            if (c != quote) {
                value += c;
            } else if (pos < length && text.at(pos) == quote) {
                value += quote;
                ++pos;
            } else {
                break;
            }
        }
        // Only blanks may stand between the closing quote and the ";" or the end.
        while (pos < length && text.at(pos) == u' ')
            ++pos;
        if (pos < length && text.at(pos) != u';')
            RaiseMalformed(QStringLiteral("text follows a quoted value"));
        return value;
    }
    // An unquoted value keeps its blanks: the text " x ;" yields " x ".
    qsizetype end = text.indexOf(u';', pos);
    if (end < 0)
        end = length;
    const QString value = text.mid(pos, end - pos);
    pos = end;
    return value;
}

void Assign(ConnectionSettings &settings, const QString &key, const QString &value)
{
    // The caller has already trimmed the key, so only letter case is left to ignore.
    const auto is = [&key](const QString &known) { return key.compare(known, Qt::CaseInsensitive) == 0; };
    if (is(KeyProvider)) {
        settings.provider = value;
    } else if (is(KeyPassword)) {
        settings.password = value;
    } else if (is(KeyPersistSecurityInfo)) {
        // Only True or False are accepted, in any letter case and with blanks around. Any other
        // value fails rather than falling back to a default.
        if (value.trimmed().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            settings.persistSecurityInfo = true;
        else if (value.trimmed().compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            settings.persistSecurityInfo = false;
        else
            RaiseMalformed(QStringLiteral("Persist Security Info is neither True nor False"));
    } else if (is(KeyUserId)) {
        settings.userId = value;
    } else if (is(KeyDataSource)) {
        settings.dataSource = value;
    } else if (is(KeySystemDatabase)) {
        settings.systemDatabase = value;
    } else {
        RaiseMalformed(QStringLiteral("it holds an unknown keyword"));
    }
}
} // namespace

QString BuildConnectionString(const QString &dataSource, const QString &systemDatabase, const QString &userId,
                              const QString &password)
{
    return Entry(KeyProvider, ExchangeProviderName) + u';' + Entry(KeyPassword, password) + u';' +
           KeyPersistSecurityInfo + QStringLiteral("=True;") + Entry(KeyUserId, userId) + u';' +
           Entry(KeyDataSource, dataSource) + u';' + Entry(KeySystemDatabase, systemDatabase);
}

ConnectionSettings ParseConnectionString(const QString &text)
{
    ConnectionSettings settings;
    QSet<QString> seen;
    qsizetype pos = 0;
    // Empty entries, as in ";;" or after a trailing ";", are skipped.
    while (pos < text.size()) {
        if (text.at(pos) == u';') {
            ++pos;
            continue;
        }
        const qsizetype equals = text.indexOf(u'=', pos);
        const qsizetype nextEntry = text.indexOf(u';', pos);
        // The "=" must come before the next ";". In "Foo;Bar=1" the ";" at 3 precedes the "=" at
        // 7, so the entry "Foo" fails.
        if (equals < 0 || (nextEntry >= 0 && nextEntry < equals))
            RaiseMalformed(QStringLiteral("an entry has no \"=\""));
        const QString key = text.mid(pos, equals - pos).trimmed();
        if (key.isEmpty())
            RaiseMalformed(QStringLiteral("an entry has no keyword"));
        pos = equals + 1;
        const QString value = ReadValue(text, pos);
        // Assign runs before the duplicate check, so an unknown key fails as unknown even when it
        // is repeated.
        Assign(settings, key, value);
        // Duplicates are found on the trimmed, case-folded key, so "user id" after "User ID"
        // fails.
        const QString folded = key.toCaseFolded();
        if (seen.contains(folded))
            RaiseMalformed(QStringLiteral("a keyword is given twice"));
        seen.insert(folded);
    }
    // A missing Provider leaves the field empty and fails here as well. Password and Persist
    // Security Info may be absent; the flag then stays false.
    if (settings.provider.compare(ExchangeProviderName, Qt::CaseInsensitive) != 0)
        throw ProviderError(
            OpenFailure::Other,
            host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "找不到引出数据库的提供程序：连接字符串没有指定 %1。"))
                .arg(ExchangeProviderName));
    if (settings.dataSource.isEmpty())
        RaiseMalformed(QStringLiteral("Data Source is missing"));
    if (settings.userId.isEmpty())
        RaiseMalformed(QStringLiteral("User ID is missing"));
    if (settings.systemDatabase.isEmpty())
        RaiseMalformed(QStringLiteral("Jet OLEDB:System database is missing"));
    return settings;
}

} // namespace exchangedb
