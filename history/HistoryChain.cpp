/*
 * Seals history entries into a hash chain and checks a stored sequence against it. Seal numbers an
 * entry after the last sealed one and hashes its canonical content. VerifyChain replays the same
 * rules over the entries in seal order and reports the first one that breaks them. BreakText turns
 * that report into a localized message.
 */
#include "history/HistoryChain.h"
#include "host/Localize.h"

#include <QCryptographicHash>

namespace history {

QString SealHash(const Entry &entry)
{
    return QString::fromLatin1(QCryptographicHash::hash(CanonicalContent(entry), QCryptographicHash::Sha256).toHex());
}

void Seal(Entry &entry, const Entry *sealedLast)
{
    // The seal number and previous hash must be set before hashing, because CanonicalContent
    // covers both; the first entry of a chain gets 1 and an empty previous hash.
    entry.sealNo = sealedLast ? sealedLast->sealNo + 1 : 1;
    entry.previousHash = sealedLast ? sealedLast->hash : QString();
    entry.hash = SealHash(entry);
}

std::optional<ChainBreak> VerifyChain(const std::vector<Entry> &entries)
{
    const Entry *before = nullptr;
    for (const Entry &entry : entries) {
        // Open entries neither break the chain nor move before, so sealed 1, then an open entry,
        // then sealed 2 still verify.
        if (entry.IsOpen()) {
            // Only a run that has not ended may lack its seal.
            if (entry.outcome != Outcome::Running)
                return ChainBreak{entry, BreakKind::EndedButNotSealed};
            continue;
        }
        if (entry.sealNo != (before ? before->sealNo + 1 : 1))
            return ChainBreak{entry, BreakKind::SealNumberGap};
        if (entry.previousHash != (before ? before->hash : QString()))
            return ChainBreak{entry, BreakKind::DoesNotFollow};
        // Checked last, so an entry flagged unreadable breaks here whatever its hash is.
        if (entry.unreadable || entry.hash != SealHash(entry))
            return ChainBreak{entry, BreakKind::ContentChanged};
        before = &entry;
    }
    return std::nullopt;
}

QString BreakText(const ChainBreak &chainBreak)
{
    const Entry &entry = chainBreak.entry;
    QString why;
    switch (chainBreak.kind) {
    case BreakKind::ContentChanged: why = host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "内容在记入后被改动")); break;
    case BreakKind::DoesNotFollow:
        why = host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "与前一条记录不衔接（前面的记录被改动、删除或调换）"));
        break;
    case BreakKind::SealNumberGap:
        why = host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "序号不连续（前面缺少记录）"));
        break;
    case BreakKind::EndedButNotSealed: why = host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "已结束，却没有封记")); break;
    }
    // An open entry has no seal number, so it is named by its id instead.
    const QString which = entry.IsOpen()
                              ? host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "编号为 %1 的记录")).arg(entry.id)
                              : host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "第 %1 条记录")).arg(entry.sealNo);
    return host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "历史记录不完整：%1（开始于 %2）%3"))
        .arg(which, entry.startedUtc, why);
}

} // namespace history
