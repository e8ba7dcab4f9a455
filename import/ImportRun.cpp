// The frame of an import run: start, the data kinds in their order, the
// record loop they share, the log lines, the end, and the stop and error paths.
#include "import/ImportBaseData.h"
#include "import/ImportRun.h"
#include "import/RecordDictionary.h"
#include "history/RecordedRun.h"
#include "exchangedb/SealedFile.h"
#include "host/CaughtError.h"
#include "host/Error.h"
#include "host/Localize.h"
#include "host/LoginProperties.h"
#include "host/WaitHelp.h"

namespace importengine {

namespace {
const QString LineEnd = QStringLiteral("\r\n");

// What the user knows a record of the file by: its code or its name.
QString RecordKey(host::RecordSet &records)
{
    for (const char *column : {"FNumber", "FForName", "FItemName", "FName"}) {
        const int index = records.FieldIndex(QLatin1String(column));
        if (index < 0)
            continue;
        const host::Value value = records.FieldValue(index);
        if (!host::IsNull(value))
            return host::VisibleText(value.toString());
    }
    return QString();
}

// Where a record holds the columns of one of its kind's left joins; -1 for
// a column the query does not have.
struct JoinedColumns {
    const FileReference *reference;
    int referring;
    int joined;
};

// True when a referring column holds an identifier: 0 and Null stand for no reference.
bool HoldsIdentifier(const host::Value &value)
{
    if (host::IsNull(value))
        return false;
    bool number = false;
    const qint64 id = value.toLongLong(&number);
    return number ? id != 0 : !value.toString().isEmpty();
}

// What the file lacks for a record: a joined column left Null where the
// record refers to a row, or where the joined row is its own details.
QList<FileGap> GapsOf(const host::Dictionary &record, const QList<JoinedColumns> &columns)
{
    QList<FileGap> gaps;
    for (const JoinedColumns &column : columns) {
        if (column.joined < 0 || !host::IsNull(record.ValueAt(column.joined)))
            continue;
        if (!column.reference->kind) {
            gaps.append({std::nullopt, column.reference->detailTable});
            continue;
        }
        if (column.referring < 0)
            continue;
        const host::Value &id = record.ValueAt(column.referring);
        if (HoldsIdentifier(id))
            gaps.append({column.reference->kind, column.reference->referringColumn + u'=' + id.toString()});
    }
    return gaps;
}

// An error about a value of the file, with the table and record it stands in.
host::Error InRecord(const host::Error &error, const QString &table, int row, host::RecordSet &records)
{
    return host::Error(error.number(),
                       host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "表 %1 第 %2 条记录（%3）：%4"))
                           .arg(table)
                           .arg(row)
                           .arg(RecordKey(records), error.description()),
                       error.source());
}
} // namespace

RecordSetCloser::~RecordSetCloser()
{
    try {
        m_records.Close();
    } catch (...) {
        // A record set that cannot close is released with its last reference.
    }
}

KindLogTexts LogTexts(const QString &noData, const QString &total, const QString &successes, const QString &errors)
{
    return {host::LocalizeText(noData), host::LocalizeText(total), host::LocalizeText(successes),
            host::LocalizeText(errors)};
}

ImportRun::ImportRun(host::Dictionary &params, const host::RunContext &run,
                     std::unique_ptr<exchangedb::ExchangeConnection> source, host::RunResult &result)
    : m_params(params)
    , m_run(run)
    , m_result(result)
    , m_db(std::move(source))
{
}

ImportRun::~ImportRun() = default;

void ImportRun::Execute()
{
    Start();
    ImportUserColumns();
    // The run's user-defined columns are added together: a run stopped or
    // failed before this point adds none.
    m_service->CommitStored(PropsString());
    m_columnsAdded = true;
    std::vector<DataKind> kinds = ItemKinds();
    std::vector<DataKind> payKinds = PayKinds();
    kinds.insert(kinds.end(), std::make_move_iterator(payKinds.begin()), std::make_move_iterator(payKinds.end()));
    for (const DataKind &kind : kinds) {
        if (SwitchOn(kind.switchKey)) {
            const std::size_t counted = m_result.counts.size();
            ImportKind(kind);
            ReportLeftOut(kind, counted);
        }
    }
    Finish();
}

void ImportRun::Start()
{
    m_clock.start();
    m_preview = SwitchOn(QStringLiteral("Preview"));
    if (m_preview)
        AppendLine(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "试运行（不保存）：引入的数据不会留在账套中")));
    AppendLine(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "开始时间为：")) + LogTimestamp());
    m_run.BeginProgress(0, 100);
    if (!m_db)
        m_db = exchangedb::OpenExchangeDb(ToText(m_params.GetValue(QStringLiteral("ObjectFile"), QString())),
                                          exchangedb::Access::ReadOnly);
    m_db->PumpWhileBusy([this] { m_run.Pump(); });
    m_depWord = ToText(m_params.GetValue(QStringLiteral("DepName"), QString()));
    AppendLine(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "准备引入数据：")));
    m_clsId = ToInt32(m_params.GetValue(QStringLiteral("ClsID"), 0));
    m_service = host::CreateObject<host::XferUpdate>(host::ProgIdXferUpdate);
    if (m_preview)
        m_service->BeginPreview(PropsString());
    m_pendingAllowed = m_service->AllowPendingOutcomes(PropsString());
}

void ImportRun::Finish()
{
    m_db.reset();
    m_service->CommitStored(PropsString());
    AppendLine(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "所有数据引入完成")));
    AppendLine(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "结束时间为：")) + LogTimestamp());
    // A monotonic clock: a run that passes midnight still logs its true length.
    AppendLine(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "所用时间为：")) +
               host::FormatElapsed(static_cast<double>(m_clock.nsecsElapsed()) / 1e9));
    if (m_preview)
        AppendLine(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "试运行结束：账套没有任何改动")));
}

void ImportRun::ImportKind(const DataKind &kind)
{
    QString query = kind.query.select;
    // A range condition is appended unless it is empty or blanks only.
    if (!host::TrimBlanks(kind.range).isEmpty())
        query += QStringLiteral(" AND ") + kind.range;
    const host::RecordSetPtr records = m_db->OpenRecordSet({query, kind.query.order, {}});
    const RecordSetCloser closer(*records);
    if (records->IsEOF()) {
        if (kind.log)
            AppendLine(kind.log->noData);
        return;
    }
    records->MoveLast();
    records->MoveFirst();
    const int total = records->RecordCount();
    if (kind.log)
        AppendLine(kind.log->total + QString::number(total));

    const RecordDictionary reader(*records, m_clsId, kind.restoresFormulaBreaks);
    QList<JoinedColumns> joined;
    for (const FileReference &reference : kind.fileReferences)
        joined.append(
            {&reference, reader.Position(reference.referringColumn), reader.Position(reference.joinedColumn)});
    m_result.counts.push_back({.kind = kind.name, .total = total});
    const std::size_t count = m_result.counts.size() - 1;
    const auto field = [](const host::Dictionary &record, const QString &name) {
        const host::Value value = name.isEmpty() ? host::Value() : record.GetValue(name);
        return host::IsNull(value) ? QString() : value.toString();
    };
    host::Dictionary record;
    m_run.ReportRecords(kind.name, 0, total);
    for (int j = 1; j <= total; ++j) {
        const double progress = kind.progressBase + static_cast<double>(j) / total * kind.progressSpan;
        m_run.SetProgress(host::RoundToInt16(progress));
        ServeUserInterface();
        try {
            reader.Fill(record);
        } catch (const host::Error &error) {
            throw InRecord(error, kind.table, j, *records);
        }
        // Read before the service may change the record.
        const QList<FileGap> gaps = GapsOf(record, joined);
        const host::Value outcome = kind.store(record);
        const auto handed = [&] {
            return PendingRecord{count, field(record, kind.codeField), field(record, kind.nameField), gaps};
        };
        if (m_pendingAllowed && host::IsNull(outcome)) {
            m_pending.push_back(handed());
            CountSettled();
        } else {
            const bool stored = host::ToBoolean(outcome);
            const host::StoreNote note = m_service->LastNote();
            // Only a record the report lists needs its code and name.
            const bool listed = !stored || !note.storedWithout.isEmpty() || !gaps.isEmpty();
            CountRecord(listed ? handed() : PendingRecord{count, {}, {}, {}}, stored, note);
        }
        m_run.ReportRecords(kind.name, j, total);
        records->MoveNext();
    }
    // The kind's records are counted as stored once they are durably.
    m_service->CommitStored(PropsString());
    CountSettled();
    if (kind.log) {
        AppendLine(kind.log->successes + QString::number(m_result.counts[count].done));
        AppendLine(kind.log->errors + QString::number(m_result.counts[count].refused));
    }
}

void ImportRun::CountRecord(const PendingRecord &record, bool stored, const host::StoreNote &note)
{
    host::KindCount &count = m_result.counts[record.count];
    if (stored)
        ++count.done;
    else
        ++count.refused;
    if (!stored) {
        m_result.report.push_back({count.kind, record.code, record.name, RefusalText(note), host::ReportOutcome::Refused});
        return;
    }
    for (const FileGap &gap : record.gaps)
        m_result.report.push_back({count.kind, record.code, record.name, StoredWithoutText(gap),
                                   host::ReportOutcome::StoredWithWarning});
    for (const host::MissingReference &missing : note.storedWithout)
        m_result.report.push_back({count.kind, record.code, record.name, StoredWithoutText(missing),
                                   host::ReportOutcome::StoredWithWarning});
}

void ImportRun::ReportLeftOut(const DataKind &kind, std::size_t counted)
{
    if (!kind.leftOut)
        return;
    const host::RecordSetPtr rows = m_db->OpenRecordSet({kind.leftOut->query.select, {}, {}});
    const RecordSetCloser closer(*rows);
    if (rows->IsEOF())
        return;
    // The kind counts here too when its query read no record.
    if (m_result.counts.size() == counted)
        m_result.counts.push_back({.kind = kind.name});
    host::KindCount &count = m_result.counts.back();
    const auto text = [](const host::Value &value) {
        return host::IsNull(value) ? QString() : host::VisibleText(value.toString());
    };
    while (!rows->IsEOF()) {
        ServeUserInterface();
        QList<FileGap> gaps;
        for (int j = 0; j < kind.leftOut->joins.size(); ++j) {
            const int leads = 2 + 2 * j;
            if (host::ToBoolean(rows->FieldValue(leads)))
                continue;
            const host::Value value = rows->FieldValue(leads + 1);
            gaps.append(
                {kind.leftOut->joins.at(j), rows->FieldName(leads + 1) + u'=' +
                                                (host::IsNull(value) ? QStringLiteral("NULL") : value.toString())});
        }
        m_result.report.push_back(
            {count.kind, text(rows->FieldValue(0)), text(rows->FieldValue(1)), LeftOutText(gaps),
             host::ReportOutcome::LeftOut});
        ++count.leftOut;
        rows->MoveNext();
    }
}

void ImportRun::CountSettled()
{
    if (!m_pendingAllowed)
        return;
    for (const host::SettledRecord &settled : m_service->TakeSettled()) {
        if (m_pending.empty())
            throw host::Error(host::ErrService, QStringLiteral("the data service settled a record it was not handed"),
                              host::ProgIdXferUpdate);
        CountRecord(m_pending.front(), settled.stored, settled.note);
        m_pending.pop_front();
    }
}

// Lets the wizard handle its pending input, then honours a stop it brought.
void ImportRun::ServeUserInterface()
{
    m_run.Pump();
    if (m_run.StopRequested())
        throw StopSignal{};
}

void ImportRun::AppendLine(const QString &text)
{
    m_result.log += text;
    m_result.log += LineEnd;
}

bool ImportRun::SwitchOn(const QString &key) const
{
    return host::SwitchIsOn(m_params.GetValue(key, false));
}

void ImportRun::EndStopped()
{
    m_db.reset();
    if (m_service && m_columnsAdded) {
        m_service->CommitStored(PropsString());
        CountSettled();
    }
}

QString ImportRun::StoredLines() const
{
    QString lines;
    for (const host::KindCount &count : m_result.counts)
        lines += LineEnd +
                 host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "停止前已引入%1：%2")).arg(count.kind).arg(count.done);
    return lines;
}

const QString &ImportRun::PropsString()
{
    if (!m_propsString)
        m_propsString = host::GetPropsString();
    return *m_propsString;
}

namespace {
// The run itself, which RunImport records in the account's history.
host::RunResult RunImportUnrecorded(host::Dictionary &params, const host::RunContext &context,
                                    std::unique_ptr<exchangedb::ExchangeConnection> source)
{
    host::RunResult result;
    const auto fail = [&result](const host::Error &error) {
        result.outcome = host::RunOutcome::Failed;
        result.error = error;
        // A description may carry values of the file: their line breaks must
        // not make lines of the log.
        result.log += host::VisibleText(error.description());
    };
    host::RunCatchingErrors(
        [&] {
            ImportRun run(params, context, std::move(source), result);
            try {
                run.Execute();
                result.outcome = host::RunOutcome::Completed;
            } catch (const StopSignal &) {
                run.EndStopped();
                result.log +=
                    LineEnd +
                    host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "引入工资基础被用户终止！余下数据引入不能完成。")) +
                    run.StoredLines() + LineEnd;
                result.outcome = host::RunOutcome::Stopped;
            }
        },
        fail, QStringLiteral("ImportBaseData"));
    // A preview ends by saying that nothing stayed, however it ended; the
    // service, gone with the run, has rolled back what it stored.
    if (result.outcome != host::RunOutcome::Completed &&
        host::SwitchIsOn(params.GetValue(QStringLiteral("Preview"), false))) {
        if (!result.log.endsWith(LineEnd))
            result.log += LineEnd;
        result.log += host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "试运行结束：账套没有任何改动")) + LineEnd;
    }
    return result;
}

} // namespace

host::RunResult RunImport(host::Dictionary &params, const host::RunContext &context,
                          std::unique_ptr<exchangedb::ExchangeConnection> source)
{
    const QString file = params.GetValue(QStringLiteral("ObjectFile")).toString();
    return history::RecordedRun(params,
                                {.direction = history::Direction::Import, .sealedFile = exchangedb::IsSealedFile(file)},
                                [&] { return RunImportUnrecorded(params, context, std::move(source)); });
}

bool ImportBaseData(host::Dictionary &params)
{
    RunImport(params, host::RunContext{});
    return false;
}

} // namespace importengine
