/*
 * Lays out history entries for the user. HistoryLines builds a CSV table with a localized header
 * and one row per entry, ListingLine gives the one-line form of an entry, and RecordText formats a
 * refused or warned record. Outcome, direction and counts come from the text helpers of
 * HistoryEntry, so the table and the listing use the same words.
 */
#include "history/HistoryCsv.h"
#include "host/Localize.h"

namespace history {

namespace {
QString L(const char *text)
{
    return host::LocalizeText(QString::fromUtf8(text));
}

QString YesNo(bool value)
{
    return value ? L(QT_TRANSLATE_NOOP("ntv", "是")) : L(QT_TRANSLATE_NOOP("ntv", "否"));
}
} // namespace

QString RecordText(const host::ReportRow &record)
{
    // A multi-argument arg fills all four markers in one pass, so a percent sign inside a code or
    // a name is not taken for a marker.
    return QStringLiteral("%1 %2 %3：%4").arg(record.kind, record.code, record.name, record.reason);
}

QList<QStringList> HistoryLines(const std::vector<Entry> &entries)
{
    // 23 header cells; each row appended below must keep the same count and order.
    QList<QStringList> lines{{
        L(QT_TRANSLATE_NOOP("ntv", "序号")),
        L(QT_TRANSLATE_NOOP("ntv", "开始时间（UTC）")),
        L(QT_TRANSLATE_NOOP("ntv", "结束时间（UTC）")),
        L(QT_TRANSLATE_NOOP("ntv", "系统用户")),
        L(QT_TRANSLATE_NOOP("ntv", "登录用户")),
        L(QT_TRANSLATE_NOOP("ntv", "程序版本")),
        L(QT_TRANSLATE_NOOP("ntv", "主机")),
        L(QT_TRANSLATE_NOOP("ntv", "进程号")),
        L(QT_TRANSLATE_NOOP("ntv", "方向")),
        L(QT_TRANSLATE_NOOP("ntv", "文件")),
        L(QT_TRANSLATE_NOOP("ntv", "文件的 SHA-256")),
        L(QT_TRANSLATE_NOOP("ntv", "加密文件")),
        L(QT_TRANSLATE_NOOP("ntv", "数据种类")),
        L(QT_TRANSLATE_NOOP("ntv", "部门范围")),
        L(QT_TRANSLATE_NOOP("ntv", "职员范围")),
        L(QT_TRANSLATE_NOOP("ntv", "工资类别")),
        L(QT_TRANSLATE_NOOP("ntv", "不允许修改")),
        L(QT_TRANSLATE_NOOP("ntv", "结果")),
        L(QT_TRANSLATE_NOOP("ntv", "错误")),
        L(QT_TRANSLATE_NOOP("ntv", "数量")),
        L(QT_TRANSLATE_NOOP("ntv", "被拒绝及有警告的记录")),
        L(QT_TRANSLATE_NOOP("ntv", "前一条的 SHA-256")),
        L(QT_TRANSLATE_NOOP("ntv", "本条的 SHA-256")),
    }};
    for (const Entry &entry : entries) {
        QStringList records;
        for (const host::ReportRow &record : entry.records)
            records.append(RecordText(record));
        lines.append({
            entry.IsOpen() ? QString() : QString::number(entry.sealNo),
            entry.startedUtc,
            entry.endedUtc,
            entry.osUser,
            entry.loginUser,
            entry.version,
            entry.hostName,
            QString::number(entry.pid),
            DirectionText(entry),
            entry.fileName,
            entry.fileSha256,
            YesNo(entry.sealedFile),
            entry.kinds,
            entry.depFilter,
            entry.empFilter,
            QString::number(entry.category),
            YesNo(entry.lockEdit),
            OutcomeText(entry.outcome),
            entry.error,
            CountsText(entry.counts),
            records.join(u'\n'),
            entry.previousHash,
            entry.hash,
        });
    }
    return lines;
}

QString ListingLine(const Entry &entry)
{
    // startedUtc is parsed back from its stored ISO form with milliseconds and shown to the
    // second.
    const QString when = QDateTime::fromString(entry.startedUtc, Qt::ISODateWithMs).toString(u"yyyy-MM-dd HH:mm:ss");
    // The login user is shown when there is one; otherwise the OS user is shown.
    const QString user = entry.loginUser.isEmpty() ? entry.osUser : entry.loginUser;
    QStringList fields{when + QStringLiteral(" UTC"), user, DirectionText(entry), entry.fileName,
                       OutcomeText(entry.outcome)};
    // Counts are left off for an entry that has none, so the line ends with no empty field.
    if (!entry.counts.empty())
        fields.append(CountsText(entry.counts));
    return fields.join(QStringLiteral("  "));
}

} // namespace history
