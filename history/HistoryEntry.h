#pragma once
#include "host/RunResult.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

// One entry of an account's transfer history: what an export or an import
// was asked to do, by whom and where, and what became of it.
namespace history {

enum class Direction { Export, Import };

// How the run of an entry ended. Running: it has not ended yet (or its
// process ended without saying so, on another machine). DidNotFinish: its
// process is gone and never completed the entry.
enum class Outcome { Running, Completed, CompletedWithRefusals, Stopped, Failed, DidNotFinish };

struct Entry {
    qint64 id = 0;     // the account's identifier of the entry
    qint64 sealNo = 0; // its place in the chain; 0 while it is open
    QString startedUtc;
    QString endedUtc; // empty while it is open
    QString osUser;
    QString loginUser;
    QString version; // paview's
    QString hostName;
    qint64 pid = 0;
    Direction direction = Direction::Export;
    bool dryRun = false;
    QString fileName;   // the exchange file, as the run named it
    QString fileSha256; // of its bytes as read or written, in lower-case hex; empty when none were
    bool sealedFile = false;
    QString kinds;     // the kind keys chosen, comma separated
    QString depFilter; // the range conditions as the run got them
    QString empFilter;
    qint32 category = 0;
    bool lockEdit = false;
    Outcome outcome = Outcome::Running;
    QString error;
    std::vector<host::KindCount> counts;
    std::vector<host::ReportRow> records; // the import's refused and warned records
    QString previousHash;                 // of the entry sealed before it; empty for the first
    QString hash;                         // of its own canonical content
    // A stored field held what no version writes (an unknown outcome, counts
    // that are no list of counts): the entry was changed, whatever it reads as.
    bool unreadable = false;

    bool IsOpen() const { return sealNo == 0; }
};

// The time as entries keep it: UTC, ISO 8601 with milliseconds ("2026-01-31T08:05:00.000Z"),
// so that the texts sort as the times do.
QString UtcText(const QDateTime &time);
QString NowUtcText();

// The outcome of a result: a completed import that left records out or had
// some refused is "completed with refusals", as its exit status says.
Outcome OutcomeOf(const host::RunResult &result);

// The fixed names entries store (never translated), and back; an unknown
// name reads as nothing.
QString DirectionKey(Direction direction);
std::optional<Direction> DirectionFromKey(const QString &key);
QString OutcomeKey(Outcome outcome);
std::optional<Outcome> OutcomeFromKey(const QString &key);

// The words shown to the user, in the user's language.
QString DirectionText(const Entry &entry); // with the dry run marked
QString OutcomeText(Outcome outcome);
// The counts in one line: "部门 10/12，职员 100/100（拒绝 2）".
QString CountsText(const std::vector<host::KindCount> &counts);

// The counts and the records as the entry stores them: compact JSON arrays of
// arrays, in their order, and back.
QString CountsJson(const std::vector<host::KindCount> &counts);
std::vector<host::KindCount> CountsFromJson(const QString &json);
QString RecordsJson(const std::vector<host::ReportRow> &records);
std::vector<host::ReportRow> RecordsFromJson(const QString &json);

// The content a seal covers: every field but the identifier and the hash
// itself, in a fixed order, each as its name, the length of its UTF-8 bytes
// and those bytes, so that no two entries share a content.
QByteArray CanonicalContent(const Entry &entry);

} // namespace history
