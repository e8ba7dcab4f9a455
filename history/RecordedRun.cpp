/*
 * Wraps an export or import run so that its history entry is begun before the run and completed
 * after it. StartingEntry fills the entry from the parameter dictionary, the login properties and
 * this process, and TakeEnd adds what the run returned. Both steps of the recording go through
 * Record, which keeps the first failure as text and skips every later step, so a failure becomes a
 * line added to the run's log and never an exception. FileSha256 streams a file through OpenSSL's
 * SHA-256.
 */
#include "history/RecordedRun.h"
#include "history/HistoryProcess.h"
#include "history/TransferHistory.h"
#include "host/CaughtError.h"
#include "host/Localize.h"
#include "host/LoginProperties.h"
#include "host/Value.h"

#include <QFile>
#include <openssl/evp.h>

#include <future>
#include <memory>

namespace history {

namespace {

// The switches of the data kinds in the parameter dictionary, in their order.
const QStringList &KindSwitches()
{
    // The order here is the order of names in the entry's kinds text: with Dep and Tax switched
    // on, kinds becomes "Dep,Tax".
    static const QStringList keys = {
        QStringLiteral("Dep"),     QStringLiteral("Emp"),  QStringLiteral("Bank"), QStringLiteral("PaItem"),
        QStringLiteral("Formula"), QStringLiteral("Zero"), QStringLiteral("Tax"),  QStringLiteral("Ref"),
    };
    return keys;
}

bool SwitchOn(const host::Dictionary &params, const QString &key)
{
    // A switch missing from the dictionary counts as off.
    return host::SwitchIsOn(params.GetValue(key, false));
}

Entry StartingEntry(const host::Dictionary &params, const RunFacts &facts)
{
    Entry entry;
    entry.startedUtc = NowUtcText();
    entry.osUser = ThisOsUser();
    entry.loginUser = host::GetPropsValue(QStringLiteral("UserName"));
    entry.version = QStringLiteral(PAVIEW_VERSION);
    entry.hostName = ThisHostName();
    entry.pid = ThisProcessId();
    entry.direction = facts.direction;
    entry.dryRun = SwitchOn(params, QStringLiteral("Preview"));
    entry.fileName = params.GetValue(QStringLiteral("ObjectFile")).toString();
    entry.sealedFile = facts.sealedFile;
    QStringList kinds;
    for (const QString &key : KindSwitches()) {
        if (SwitchOn(params, key))
            kinds.append(key);
    }
    entry.kinds = kinds.join(u',');
    entry.depFilter = params.GetValue(QStringLiteral("DepFilter")).toString();
    entry.empFilter = params.GetValue(QStringLiteral("EmpFilter")).toString();
    // A dictionary without ClsID or FIsEdit gives category 0 and lockEdit false.
    entry.category = params.GetValue(QStringLiteral("ClsID"), 0).toInt();
    entry.lockEdit = params.GetValue(QStringLiteral("FIsEdit"), 0).toInt() != 0;
    return entry;
}

void TakeEnd(Entry &entry, const host::RunResult &result)
{
    entry.endedUtc = NowUtcText();
    entry.outcome = OutcomeOf(result);
    entry.error = result.error ? result.error->description() : QString();
    entry.counts = result.counts;
    entry.records = result.report;
    // The export's file is whole at its name only once the run completed.
    if (entry.direction == Direction::Export && result.outcome == host::RunOutcome::Completed)
        entry.fileSha256 = FileSha256(entry.fileName);
}

// Runs one step of the recording; what it raises becomes the cause kept in failure.
template <typename Step>
void Record(QString &failure, Step &&step)
{
    // Once a step has failed, later steps are skipped, so the first cause is the one kept. A
    // BeginEntry that failed (no history object, no id) is then never followed by EndEntry.
    if (!failure.isEmpty())
        return;
    host::RunCatchingErrors(
        std::forward<Step>(step), [&](const host::Error &error) { failure = error.description(); },
        QStringLiteral("history"));
}

} // namespace

host::RunResult RecordedRun(const host::Dictionary &params, const RunFacts &facts,
                            const std::function<host::RunResult()> &run)
{
    // Without a registered history object, the run is called as it is: no entry is written and no
    // file is hashed.
    if (!host::IsObjectRegistered(ProgIdTransferHistory))
        return run();
    Entry entry = StartingEntry(params, facts);
    QString failure;
    QString props;
    std::unique_ptr<TransferHistory> history;
    qint64 id = 0;
    // The file an import reads is hashed on a thread of its own while the
    // run goes on, so that a large file adds nothing to the run's time where
    // a second core is free.
    std::future<QString> readHash;
    if (entry.direction == Direction::Import)
        readHash = std::async(std::launch::async, &FileSha256, entry.fileName);
    Record(failure, [&] {
        props = host::GetPropsString();
        history = host::CreateObject<TransferHistory>(ProgIdTransferHistory);
        id = history->BeginEntry(props, entry);
    });
    // The run goes ahead whether or not its entry could be begun.
    host::RunResult result = run();
    // get() waits for the hashing thread, and the future is valid only for an import. The import's
    // hash is in place before TakeEnd, which replaces it only for a completed export.
    if (readHash.valid())
        entry.fileSha256 = readHash.get();
    Record(failure, [&] {
        TakeEnd(entry, result);
        history->EndEntry(props, id, entry);
    });
    // Example: a log "Done" without a line end becomes "Done", CR LF, then the translated line
    // naming the failure, then CR LF. The first CR LF keeps the added line on a line of its own.
    if (!failure.isEmpty()) {
        const QString lineEnd = QStringLiteral("\r\n");
        if (!result.log.isEmpty() && !result.log.endsWith(lineEnd))
            result.log += lineEnd;
        result.log += host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "此次运行未能记入账套的历史：%1"))
                          .arg(host::VisibleText(failure)) +
                      lineEnd;
    }
    return result;
}

QString FileSha256(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // The deleter frees the digest context on every return path, including the early ones.
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> hash(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!hash || EVP_DigestInit_ex(hash.get(), EVP_sha256(), nullptr) != 1)
        return QString();
    // The file is read in pieces of 1 << 20 = 1,048,576 bytes, so memory stays the same for a file
    // of any size.
    QByteArray piece(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 read = file.read(piece.data(), piece.size());
        // A read error partway through gives the empty text, never the hash of the part already
        // read.
        if (read < 0)
            return QString();
        if (read == 0)
            break;
        EVP_DigestUpdate(hash.get(), piece.constData(), size_t(read));
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(hash.get(), digest, &length) != 1)
        return QString();
    // For SHA-256, length is 32, so the result is 64 hex digits, lower case as toHex writes them.
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(digest), int(length)).toHex());
}

} // namespace history
