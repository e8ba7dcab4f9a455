/*
 * Converts history entries between four forms: the in-memory entry, the fixed keys and JSON texts
 * they are stored with, the localized words shown to users, and the canonical bytes that
 * HistoryChain hashes. Each key table serves both directions of its mapping, so a stored key reads
 * back as the value it was written from. An unknown key reads as nothing, or for a record outcome
 * leaves the default. CanonicalContent builds its bytes from the stored keys and numbers, never
 * from translated text, so an entry's hash does not depend on the user's language.
 */
#include "history/HistoryEntry.h"
#include "host/Localize.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>

#include <algorithm>
#include <array>
#include <utility>

namespace history {

namespace {

QString L(const char *text)
{
    return host::LocalizeText(QString::fromUtf8(text));
}

// Each outcome has exactly one key, and OutcomeKey and OutcomeFromKey scan this table in opposite
// directions; changing a key changes the canonical content of every entry with that outcome.
constexpr std::array<std::pair<Outcome, const char *>, 6> OutcomeKeys{{
    {Outcome::Running, "running"},
    {Outcome::Completed, "completed"},
    {Outcome::CompletedWithRefusals, "completed-with-refusals"},
    {Outcome::Stopped, "stopped"},
    {Outcome::Failed, "failed"},
    {Outcome::DidNotFinish, "did-not-finish"},
}};

// Only these three record outcomes have keys; RecordsJson writes an empty key for any other
// outcome.
constexpr std::array<std::pair<host::ReportOutcome, const char *>, 3> RecordOutcomeKeys{{
    {host::ReportOutcome::Refused, "refused"},
    {host::ReportOutcome::LeftOut, "left-out"},
    {host::ReportOutcome::StoredWithWarning, "warned"},
}};

QJsonArray ArrayOf(const QString &json)
{
    // Text that does not parse as a JSON array gives an empty array, and so an empty list.
    return QJsonDocument::fromJson(json.toUtf8()).array();
}

QString JsonText(const QJsonArray &array)
{
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

// Writes name:length:bytes and a line break, where the length counts UTF-8 bytes; a value "ab"
// under "file" gives file:2:ab. The length prefix keeps a value holding a colon or a line break
// from being read as a field boundary.
void AppendField(QByteArray &content, const char *name, const QString &value)
{
    const QByteArray bytes = value.toUtf8();
    content += name;
    content += ':';
    content += QByteArray::number(bytes.size());
    content += ':';
    content += bytes;
    content += '\n';
}

} // namespace

QString UtcText(const QDateTime &time)
{
    return time.toUTC().toString(Qt::ISODateWithMs);
}

QString NowUtcText()
{
    return UtcText(QDateTime::currentDateTimeUtc());
}

Outcome OutcomeOf(const host::RunResult &result)
{
    switch (result.outcome) {
    case host::RunOutcome::Completed:
        // Any kind with a refused or left-out record turns a completed run into
        // CompletedWithRefusals; when every kind has refused 0 and left out 0, the run stays
        // Completed.
        return std::any_of(result.counts.cbegin(), result.counts.cend(),
                           [](const host::KindCount &count) { return count.refused > 0 || count.leftOut > 0; })
                   ? Outcome::CompletedWithRefusals
                   : Outcome::Completed;
    case host::RunOutcome::Stopped: return Outcome::Stopped;
    case host::RunOutcome::Failed: return Outcome::Failed;
    }
    // Reached only for a value outside the enumerators, which is treated as a failure.
    return Outcome::Failed;
}

QString DirectionKey(Direction direction)
{
    return direction == Direction::Export ? QStringLiteral("export") : QStringLiteral("import");
}

std::optional<Direction> DirectionFromKey(const QString &key)
{
    if (key == QLatin1String("export"))
        return Direction::Export;
    if (key == QLatin1String("import"))
        return Direction::Import;
    return std::nullopt;
}

QString OutcomeKey(Outcome outcome)
{
    for (const auto &[value, key] : OutcomeKeys) {
        if (value == outcome)
            return QString::fromLatin1(key);
    }
    // An outcome missing from the table gives the empty key.
    return QString();
}

std::optional<Outcome> OutcomeFromKey(const QString &key)
{
    for (const auto &[value, name] : OutcomeKeys) {
        if (key == QLatin1String(name))
            return value;
    }
    return std::nullopt;
}

QString DirectionText(const Entry &entry)
{
    const QString direction = entry.direction == Direction::Export ? L(QT_TRANSLATE_NOOP("ntv", "引出数据"))
                                                                   : L(QT_TRANSLATE_NOOP("ntv", "引入数据"));
    // A dry run wraps the localized direction in the dry-run pattern.
    return entry.dryRun ? L(QT_TRANSLATE_NOOP("ntv", "%1（试运行）")).arg(direction) : direction;
}

QString OutcomeText(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Running: return L(QT_TRANSLATE_NOOP("ntv", "进行中"));
    case Outcome::Completed: return L(QT_TRANSLATE_NOOP("ntv", "完成"));
    case Outcome::CompletedWithRefusals: return L(QT_TRANSLATE_NOOP("ntv", "完成，有记录被拒绝"));
    case Outcome::Stopped: return L(QT_TRANSLATE_NOOP("ntv", "被终止"));
    case Outcome::Failed: return L(QT_TRANSLATE_NOOP("ntv", "失败"));
    case Outcome::DidNotFinish: return L(QT_TRANSLATE_NOOP("ntv", "未结束"));
    }
    return QString();
}

QString CountsText(const std::vector<host::KindCount> &counts)
{
    QStringList parts;
    for (const host::KindCount &count : counts) {
        // The kind comes first, then done over total, so done 10 of total 12 gives "10/12" after
        // the kind; the refused and left-out notes follow only when they are above zero.
        QString part = QStringLiteral("%1 %2/%3").arg(count.kind).arg(count.done).arg(count.total);
        if (count.refused > 0)
            part += L(QT_TRANSLATE_NOOP("ntv", "（拒绝 %1）")).arg(count.refused);
        if (count.leftOut > 0)
            part += L(QT_TRANSLATE_NOOP("ntv", "（未引入 %1）")).arg(count.leftOut);
        parts.append(part);
    }
    return parts.join(L(QT_TRANSLATE_NOOP("ntv", "，")));
}

QString CountsJson(const std::vector<host::KindCount> &counts)
{
    QJsonArray array;
    // Each count is stored as [kind, total, done, refused, leftOut], an order unlike the text
    // form; CountsFromJson reads the same positions.
    for (const host::KindCount &count : counts)
        array.append(QJsonArray{count.kind, count.total, count.done, count.refused, count.leftOut});
    return JsonText(array);
}

std::vector<host::KindCount> CountsFromJson(const QString &json)
{
    std::vector<host::KindCount> counts;
    for (const QJsonValue &value : ArrayOf(json)) {
        const QJsonArray row = value.toArray();
        // A missing position reads as an undefined JSON value, so a short row or one that is not
        // an array still yields a count, with 0 or empty text in its missing parts.
        counts.push_back({.kind = row.at(0).toString(),
                          .total = row.at(1).toInt(),
                          .done = row.at(2).toInt(),
                          .refused = row.at(3).toInt(),
                          .leftOut = row.at(4).toInt()});
    }
    return counts;
}

QString RecordsJson(const std::vector<host::ReportRow> &records)
{
    QJsonArray array;
    for (const host::ReportRow &record : records) {
        QString outcome;
        // The keys are distinct, so at most one of them matches.
        for (const auto &[value, key] : RecordOutcomeKeys) {
            if (value == record.outcome)
                outcome = QString::fromLatin1(key);
        }
        array.append(QJsonArray{record.kind, record.code, record.name, record.reason, outcome});
    }
    return JsonText(array);
}

std::vector<host::ReportRow> RecordsFromJson(const QString &json)
{
    std::vector<host::ReportRow> records;
    for (const QJsonValue &value : ArrayOf(json)) {
        const QJsonArray row = value.toArray();
        host::ReportRow record{.kind = row.at(0).toString(),
                               .code = row.at(1).toString(),
                               .name = row.at(2).toString(),
                               .reason = row.at(3).toString()};
        // A key that matches none in the table leaves the outcome as the record's initializer set
        // it.
        for (const auto &[outcome, key] : RecordOutcomeKeys) {
            if (row.at(4).toString() == QLatin1String(key))
                record.outcome = outcome;
        }
        records.push_back(record);
    }
    return records;
}

QByteArray CanonicalContent(const Entry &entry)
{
    QByteArray content;
    // The order, the field names and the text forms are all part of the hash, so changing any of
    // them changes every entry's content, and stored hashes would no longer match.
    AppendField(content, "seal", QString::number(entry.sealNo));
    AppendField(content, "previous", entry.previousHash);
    AppendField(content, "started", entry.startedUtc);
    AppendField(content, "ended", entry.endedUtc);
    AppendField(content, "os-user", entry.osUser);
    AppendField(content, "login-user", entry.loginUser);
    AppendField(content, "version", entry.version);
    AppendField(content, "host", entry.hostName);
    AppendField(content, "pid", QString::number(entry.pid));
    AppendField(content, "direction", DirectionKey(entry.direction));
    // Booleans enter as 0 or 1, and enumerations enter through their fixed keys.
    AppendField(content, "dry-run", QString::number(int(entry.dryRun)));
    AppendField(content, "file", entry.fileName);
    AppendField(content, "file-sha256", entry.fileSha256);
    AppendField(content, "sealed-file", QString::number(int(entry.sealedFile)));
    AppendField(content, "kinds", entry.kinds);
    AppendField(content, "dep-filter", entry.depFilter);
    AppendField(content, "emp-filter", entry.empFilter);
    AppendField(content, "category", QString::number(entry.category));
    AppendField(content, "lock", QString::number(int(entry.lockEdit)));
    AppendField(content, "outcome", OutcomeKey(entry.outcome));
    AppendField(content, "error", entry.error);
    AppendField(content, "counts", CountsJson(entry.counts));
    AppendField(content, "records", RecordsJson(entry.records));
    return content;
}

} // namespace history
