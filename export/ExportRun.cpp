#include "export/ExportBaseData.h"
#include "export/ExportErrors.h"
#include "export/ExportSections.h"
#include "export/ValueText.h"
#include "export/WriteTransaction.h"
#include "exchangedb/ExchangeDb.h"
#include "exchangedb/ExportDraft.h"
#include "history/RecordedRun.h"
#include "host/CaughtError.h"
#include "host/DataService.h"
#include "host/Localize.h"
#include "host/LoginProperties.h"
#include "host/Messages.h"
#include "host/WaitHelp.h"

#include <QDateTime>
#include <QElapsedTimer>

#include <algorithm>
#include <optional>
#include <utility>

namespace exportengine {

namespace {

QString L(const QString &text)
{
    return text.isEmpty() ? text : host::LocalizeText(text);
}

// A log text of a section: one literal, or for the department lists two
// literals with the department word ("DepName") between them.
struct LogText {
    QString before;
    QString after;
    bool aroundDepName = false;
};

LogText Text(const QString &text)
{
    return {text, QString(), false};
}

LogText AroundDepName(const QString &before, const QString &after)
{
    return {before, after, true};
}

// One list of the list dictionary: its switch (none for the descriptors), its
// share of the progress bar, its log lines (none for a silent list) and the
// writer of its records.
struct Section {
    QString list;
    QString switchKey{};
    int base = 0;
    int span = 0;
    bool logged = false;
    LogText noData{};
    LogText total{};
    LogText success{};
    LogText name{};                 // what the lines after a stop call its records
    SectionShapes shapes = nullptr; // the statements of each record
    AfterRecord after = nullptr;    // what follows them, if anything
    // Items whose detail rows the next list writes: a record of the kind is
    // whole in the file once both its rows are.
    bool detailed = false;
    // The detail rows of the items of the list before; they count as the
    // items they make whole, not as a kind of their own.
    bool details = false;
};

// The lists in the order of the run; the ranges of the progress bar meet end
// to end, from 1 after the database is made up to 100.
const QList<Section> &Sections()
{
    static const QList<Section> sections = {
        {.list = QStringLiteral("ItemPropDesc"),
         .base = 1,
         .span = 4,
         .logged = true,
         .noData = Text(QT_TRANSLATE_NOOP("ntv", "没有要引出的基础属性项目数据")),
         .total = Text(QT_TRANSLATE_NOOP("ntv", "引出的基础属性项目总数为：")),
         .success = Text(QT_TRANSLATE_NOOP("ntv", "引出的基础属性项目成功数为：")),
         .name = Text(QT_TRANSLATE_NOOP("ntv", "基础属性项目")),
         .shapes = PropDescShapes,
         .after = AddUserColumn},
        {.list = QStringLiteral("DepItem"),
         .switchKey = QStringLiteral("Dep"),
         .base = 5,
         .span = 15,
         .logged = true,
         .noData = AroundDepName(QT_TRANSLATE_NOOP("ntv", "没有要引出"), QT_TRANSLATE_NOOP("ntv", "的数据")),
         .total = AroundDepName(QT_TRANSLATE_NOOP("ntv", "引出"), QT_TRANSLATE_NOOP("ntv", "总数为：")),
         .success = AroundDepName(QT_TRANSLATE_NOOP("ntv", "引出"), QT_TRANSLATE_NOOP("ntv", "成功数为：")),
         .name = AroundDepName(QString(), QString()),
         .shapes = ItemShapes,
         .detailed = true},
        {.list = QStringLiteral("Dep"),
         .switchKey = QStringLiteral("Dep"),
         .base = 20,
         .span = 5,
         .name = AroundDepName(QString(), QT_TRANSLATE_NOOP("ntv", "明细")),
         .shapes = DepartmentShapes,
         .details = true},
        {.list = QStringLiteral("EmpItem"),
         .switchKey = QStringLiteral("Emp"),
         .base = 25,
         .span = 10,
         .logged = true,
         .noData = Text(QT_TRANSLATE_NOOP("ntv", "没有要引出职员的数据")),
         .total = Text(QT_TRANSLATE_NOOP("ntv", "引出职员总数为：")),
         .success = Text(QT_TRANSLATE_NOOP("ntv", "引出职员成功数为：")),
         .name = Text(QT_TRANSLATE_NOOP("ntv", "职员")),
         .shapes = ItemShapes,
         .detailed = true},
        {.list = QStringLiteral("Emp"),
         .switchKey = QStringLiteral("Emp"),
         .base = 35,
         .span = 10,
         .name = Text(QT_TRANSLATE_NOOP("ntv", "职员明细")),
         .shapes = PersonalShapes,
         .details = true},
        {.list = QStringLiteral("BankItem"),
         .switchKey = QStringLiteral("Bank"),
         .base = 45,
         .span = 6,
         .logged = true,
         .noData = Text(QT_TRANSLATE_NOOP("ntv", "没有要引出银行的数据")),
         .total = Text(QT_TRANSLATE_NOOP("ntv", "引出银行总数为：")),
         .success = Text(QT_TRANSLATE_NOOP("ntv", "引出银行成功数为：")),
         .name = Text(QT_TRANSLATE_NOOP("ntv", "银行")),
         .shapes = ItemShapes,
         .detailed = true},
        {.list = QStringLiteral("Bank"),
         .switchKey = QStringLiteral("Bank"),
         .base = 51,
         .span = 4,
         .name = Text(QT_TRANSLATE_NOOP("ntv", "银行明细")),
         .shapes = BankShapes,
         .details = true},
        {.list = QStringLiteral("PaItem"),
         .switchKey = QStringLiteral("PaItem"),
         .base = 55,
         .span = 10,
         .logged = true,
         .noData = Text(QT_TRANSLATE_NOOP("ntv", "没有要引出工资项目的数据")),
         .total = Text(QT_TRANSLATE_NOOP("ntv", "引出工资项目总数为：")),
         .success = Text(QT_TRANSLATE_NOOP("ntv", "引出工资项目成功数为：")),
         .name = Text(QT_TRANSLATE_NOOP("ntv", "工资项目")),
         .shapes = PaItemShapes},
        {.list = QStringLiteral("Formula"),
         .switchKey = QStringLiteral("Formula"),
         .base = 65,
         .span = 10,
         .logged = true,
         .noData = Text(QT_TRANSLATE_NOOP("ntv", "没有要引出计算公式的数据")),
         .total = Text(QT_TRANSLATE_NOOP("ntv", "引出计算公式总数为：")),
         .success = Text(QT_TRANSLATE_NOOP("ntv", "引出计算公式成功数为：")),
         .name = Text(QT_TRANSLATE_NOOP("ntv", "计算公式")),
         .shapes = FormulaShapes},
        {.list = QStringLiteral("Zero"),
         .switchKey = QStringLiteral("Zero"),
         .base = 75,
         .span = 2,
         .logged = true,
         .noData = Text(QT_TRANSLATE_NOOP("ntv", "没有要引出扣零设置的数据")),
         .total = Text(QT_TRANSLATE_NOOP("ntv", "引出扣零设置总数为：")),
         .success = Text(QT_TRANSLATE_NOOP("ntv", "引出扣零设置成功数为：")),
         .name = Text(QT_TRANSLATE_NOOP("ntv", "扣零设置")),
         .shapes = ZeroShapes},
        {.list = QStringLiteral("TaxInit"),
         .switchKey = QStringLiteral("Tax"),
         .base = 77,
         .span = 3,
         .logged = true,
         .noData = Text(QT_TRANSLATE_NOOP("ntv", "没有要引出所得税设置的数据")),
         .total = Text(QT_TRANSLATE_NOOP("ntv", "引出所得税设置总数为：")),
         .success = Text(QT_TRANSLATE_NOOP("ntv", "引出所得税设置成功数为：")),
         .name = Text(QT_TRANSLATE_NOOP("ntv", "所得税设置")),
         .shapes = TaxInitShapes},
        {.list = QStringLiteral("TaxPama"),
         .switchKey = QStringLiteral("Tax"),
         .base = 80,
         .span = 3,
         .name = Text(QT_TRANSLATE_NOOP("ntv", "税率表")),
         .shapes = TaxPamaShapes},
        {.list = QStringLiteral("TaxPamaRef"),
         .switchKey = QStringLiteral("Tax"),
         .base = 83,
         .span = 3,
         .name = Text(QT_TRANSLATE_NOOP("ntv", "税率表级次")),
         .shapes = TaxPamaRefShapes},
        {.list = QStringLiteral("TaxPaItem"),
         .switchKey = QStringLiteral("Tax"),
         .base = 86,
         .span = 2,
         .name = Text(QT_TRANSLATE_NOOP("ntv", "所得税项目")),
         .shapes = TaxPaItemShapes},
        {.list = QStringLiteral("TaxPaItemRef"),
         .switchKey = QStringLiteral("Tax"),
         .base = 88,
         .span = 2,
         .name = Text(QT_TRANSLATE_NOOP("ntv", "所得税项目构成")),
         .shapes = TaxPaItemRefShapes},
        {.list = QStringLiteral("ItemRef"),
         .switchKey = QStringLiteral("Ref"),
         .base = 90,
         .span = 5,
         .logged = true,
         .noData = Text(QT_TRANSLATE_NOOP("ntv", "没有要引出辅助资料的数据")),
         .total = Text(QT_TRANSLATE_NOOP("ntv", "引出辅助资料总数为：")),
         .success = Text(QT_TRANSLATE_NOOP("ntv", "引出辅助资料成功数为：")),
         .name = Text(QT_TRANSLATE_NOOP("ntv", "辅助资料")),
         .shapes = ItemRefShapes},
        {.list = QStringLiteral("ItemRefType"),
         .switchKey = QStringLiteral("Ref"),
         .base = 95,
         .span = 5,
         .logged = true,
         .noData = Text(QT_TRANSLATE_NOOP("ntv", "没有要引出辅助资料类别的数据")),
         .total = Text(QT_TRANSLATE_NOOP("ntv", "引出辅助资料类别总数为：")),
         .success = Text(QT_TRANSLATE_NOOP("ntv", "引出辅助资料类别成功数为：")),
         .name = Text(QT_TRANSLATE_NOOP("ntv", "辅助资料类别")),
         .shapes = ItemRefTypeShapes},
    };
    return sections;
}

// Record i of n in a list with base b and span s moves the bar to b + i / n * s,
// rounded with halves to the even neighbour.
qint16 ProgressValue(const Section &section, int i, int n)
{
    return host::RoundToInt16(section.base + static_cast<double>(i) / n * section.span);
}

// Raised by the section pattern when it finds the stop flag set.
struct RunStopped {};

class ExportRun {
public:
    ExportRun(host::Dictionary &params, const host::RunContext &run, const exchangedb::Passphrase *passphrase,
              host::RunResult &result)
        : m_params(params)
        , m_run(run)
        , m_passphrase(passphrase)
        , m_result(result)
    {
    }

    // The run's steps up to its end lines. Returns when the run completed or
    // the database could not be made; raises RunStopped or host::Error.
    void Run();
    // Ends a stopped run: commits what was written and closes the exchange
    // database; when the caller keeps what was written, puts it beside the
    // target, which stays as it was. Returns where it was kept, or the empty
    // text; raises when keeping it fails.
    QString EndStopped();
    // Lets go of everything on the error path, where nothing more can be
    // reported; the exchange database is dropped and the target stays.
    void ReleaseAfterFailure() noexcept;
    // One line per kind with its records that are whole in the file: written
    // before a stop, with their detail rows where they have them.
    QString WrittenLines() const;

private:
    // Lets go of the lists, the service and the connection, committing what
    // was written (marked complete when the run completed), then publishes
    // the exchange database where told, if anywhere; returns where it went.
    // Raises when a commit or the publication fails.
    QString Release(bool completed, std::optional<exchangedb::Placement> placement);
    void AppendLine(const QString &line) { m_result.log += line + QStringLiteral("\r\n"); }
    QString LogLine(const LogText &text) const;
    bool SwitchIsOn(const QString &key) const;
    void RunSections();
    void RunSection(const Section &section);

    host::Dictionary &m_params;
    const host::RunContext &m_run;
    const exchangedb::Passphrase *m_passphrase;
    // The log and the counts of the lists that had records (written, in their
    // order), filled as the run goes.
    host::RunResult &m_result;
    QElapsedTimer m_clock;
    std::unique_ptr<exchangedb::ExportDraft> m_draft;
    std::unique_ptr<host::XferInfo> m_service;
    host::Dictionary m_lists;
    host::RecordSetPtr m_current;
    std::unique_ptr<exchangedb::ExchangeConnection> m_connection;
    std::unique_ptr<WriteTransaction> m_transaction;
    ExportContext m_context;
    QString m_objectFile;
    QString m_depName;
    // The items written last whose detail list follows: where they count, and
    // how many were written.
    struct DetailedItems {
        std::size_t count = 0;
        int written = 0;
    };
    std::optional<DetailedItems> m_detailedItems;
};

void ExportRun::Run()
{
    m_run.BeginProgress(0, 100);
    m_clock.start();
    AppendLine(L(QT_TRANSLATE_NOOP("ntv", "开始时间为：")) + ValueText(QDateTime::currentDateTime()));
    AppendLine(L(QT_TRANSLATE_NOOP("ntv", "准备创建数据库：")));
    try {
        m_draft = exchangedb::CreateExportDraft(m_params, m_passphrase);
    } catch (const host::Error &error) {
        host::ReportError(error);
        m_result.log = L(QT_TRANSLATE_NOOP("ntv", "创建数据库时发生错误。"));
        m_result.error = error;
        return;
    }
    m_run.SetProgress(1);
    AppendLine(L(QT_TRANSLATE_NOOP("ntv", "创建数据库成功")));

    m_service = host::CreateObject<host::XferInfo>(host::ProgIdXferInfo);
    m_lists = m_service->GetList(host::GetPropsString(), m_params);
    // From here on m_params may be the dictionary that the service left in its place.
    m_objectFile = m_params.GetValue(QStringLiteral("ObjectFile"), QString()).toString();
    // The rows go into the draft, which takes the target's place when the run ends.
    m_connection = m_draft->Open();
    m_transaction = std::make_unique<WriteTransaction>(*m_connection);
    m_context.connection = m_connection.get();
    m_context.isEdit = ToInt32(m_params.GetValue(QStringLiteral("FIsEdit"), 0), QStringLiteral("FIsEdit"));
    m_depName = m_params.GetValue(QStringLiteral("DepName"), QString()).toString();
    AppendLine(L(QT_TRANSLATE_NOOP("ntv", "准备引出数据：")));

    RunSections();
    Release(true, exchangedb::Placement::OverTarget);

    AppendLine(L(QT_TRANSLATE_NOOP("ntv", "所有数据引出完成")));
    AppendLine(L(QT_TRANSLATE_NOOP("ntv", "引数据数据库为：")));
    AppendLine(host::VisibleText(m_objectFile));
    AppendLine(L(QT_TRANSLATE_NOOP("ntv", "结束时间为：")) + ValueText(QDateTime::currentDateTime()));
    const float seconds = static_cast<float>(m_clock.nsecsElapsed() / 1e9);
    AppendLine(L(QT_TRANSLATE_NOOP("ntv", "所用时间为：")) + host::FormatElapsed(seconds));
    m_result.outcome = host::RunOutcome::Completed;
}

QString ExportRun::Release(bool completed, std::optional<exchangedb::Placement> placement)
{
    m_current.reset();
    m_lists.Clear();
    m_service.reset();
    if (m_transaction) {
        const std::unique_ptr<WriteTransaction> transaction = std::move(m_transaction);
        if (completed)
            transaction->CommitCompleted();
        else
            transaction->Commit();
    }
    m_context.connection = nullptr;
    QString published;
    if (m_draft && placement)
        published = m_draft->Publish(std::move(m_connection), *placement);
    m_connection.reset();
    return published;
}

QString ExportRun::EndStopped()
{
    const bool keep = m_draft && m_run.KeepPartial(exchangedb::IncompleteExportPath(m_objectFile));
    return Release(false, keep ? std::optional(exchangedb::Placement::BesideTarget) : std::nullopt);
}

void ExportRun::ReleaseAfterFailure() noexcept
{
    try {
        Release(false, std::nullopt);
    } catch (...) {
        // The run's first error is the one reported; the connection closes
        // below, and the draft goes with the run.
    }
    m_context.connection = nullptr;
    m_connection.reset();
}

QString ExportRun::WrittenLines() const
{
    QString lines;
    for (const host::KindCount &count : m_result.counts)
        lines +=
            L(QT_TRANSLATE_NOOP("ntv", "停止前已引出%1：%2")).arg(count.kind).arg(count.done) + QStringLiteral("\r\n");
    return lines;
}

QString ExportRun::LogLine(const LogText &text) const
{
    if (!text.aroundDepName)
        return L(text.before);
    return L(text.before) + m_depName + L(text.after);
}

bool ExportRun::SwitchIsOn(const QString &key) const
{
    return host::SwitchIsOn(m_params.GetValue(key, false));
}

void ExportRun::RunSections()
{
    // The lists of one switch run under one test of the switch.
    QString testedSwitch;
    bool switchOn = true;
    for (const Section &section : Sections()) {
        if (section.switchKey.isEmpty()) {
            switchOn = true;
        } else if (section.switchKey != testedSwitch) {
            testedSwitch = section.switchKey;
            switchOn = SwitchIsOn(testedSwitch);
        }
        if (switchOn)
            RunSection(section);
    }
}

void ExportRun::RunSection(const Section &section)
{
    m_current = m_lists.GetValue(section.list).value<host::RecordSetPtr>();
    // Counting a large list takes long enough to be felt.
    if (m_current)
        m_current->PumpWhileBusy([this] { m_run.Pump(); });
    const std::optional<DetailedItems> detailedItems =
        section.details ? std::exchange(m_detailedItems, std::nullopt) : std::nullopt;
    if (!m_current || m_current->RecordCount() == 0) {
        if (section.logged)
            AppendLine(LogLine(section.noData));
        // Items without detail rows are whole as they were written.
        if (detailedItems)
            m_result.counts[detailedItems->count].done = detailedItems->written;
        return;
    }
    m_current->MoveLast();
    m_current->MoveFirst();
    const int n = m_current->RecordCount();
    if (section.logged)
        AppendLine(LogLine(section.total) + QString::number(n));

    const QString kindName = LogLine(section.name);
    // What a record written adds to: the records of its kind that are whole
    // in the file, or the items written, which are whole only once the next
    // list has written their detail rows.
    int *written = nullptr;
    if (section.details) {
        // Each detail row makes one item whole; the items that have none are
        // whole already.
        if (detailedItems) {
            int &whole = m_result.counts[detailedItems->count].done;
            whole = std::max(0, detailedItems->written - n);
            written = &whole;
        }
    } else {
        m_result.counts.push_back({.kind = kindName, .total = n});
        if (section.detailed)
            written = &m_detailedItems.emplace(DetailedItems{.count = m_result.counts.size() - 1}).written;
        else
            written = &m_result.counts.back().done;
    }
    m_run.ReportRecords(kindName, 0, n);
    // The section's statements, compiled once for its record set.
    std::vector<std::unique_ptr<StatementPlan>> plans;
    for (StatementShape &shape : section.shapes(m_context))
        plans.push_back(std::make_unique<StatementPlan>(*m_connection, *m_current, m_context.isEdit, std::move(shape)));
    for (int i = 1; i <= n; ++i) {
        m_run.SetProgress(ProgressValue(section, i, n));
        m_run.Pump();
        if (m_run.StopRequested())
            throw RunStopped();
        try {
            for (const std::unique_ptr<StatementPlan> &plan : plans)
                plan->Write();
            if (section.after)
                section.after(m_context, *m_current);
        } catch (const host::Error &error) {
            if (!IsValueError(error))
                throw;
            throw InRecord(error, LogLine(section.name), i);
        }
        if (written)
            ++*written;
        m_run.ReportRecords(kindName, i, n);
        m_transaction->RecordWritten();
        m_current->MoveNext();
    }
    if (section.logged)
        AppendLine(LogLine(section.success) + QString::number(n));
}

// The error path: the error's description closes the log and the user is shown the error.
void Fail(ExportRun &run, host::RunResult &result, const host::Error &error)
{
    // What was written before a failure is no file to keep: the earlier file stays.
    run.ReleaseAfterFailure();
    result.outcome = host::RunOutcome::Failed;
    result.error = error;
    // A description may carry values of the account or the file: their line
    // breaks must not make lines of the log.
    result.log += host::VisibleText(error.description());
    try {
        host::ReportError(error);
    } catch (...) {
        // The log already carries the error; a failing message box must not end the caller.
    }
}

// The run itself, which RunExport records in the account's history.
host::RunResult RunExportUnrecorded(host::Dictionary &params, const host::RunContext &context,
                                    const exchangedb::Passphrase *passphrase)
{
    host::RunResult result;
    ExportRun run(params, context, passphrase, result);
    host::RunCatchingErrors(
        [&] {
            try {
                run.Run();
            } catch (const RunStopped &) {
                const QString kept = run.EndStopped();
                result.log = L(QT_TRANSLATE_NOOP("ntv", "引出工资基础被用户终止！引出数据不成功。")) +
                             QStringLiteral("\r\n") + run.WrittenLines();
                if (!kept.isEmpty())
                    result.log += L(QT_TRANSLATE_NOOP("ntv", "已引出的部分数据另存为：")) + host::VisibleText(kept) +
                                  QStringLiteral("\r\n");
                result.outcome = host::RunOutcome::Stopped;
            }
        },
        [&](const host::Error &error) { Fail(run, result, error); }, QStringLiteral("ExportBaseData"));
    return result;
}

} // namespace

host::RunResult RunExport(host::Dictionary &params, const host::RunContext &context,
                          const exchangedb::Passphrase *passphrase)
{
    return history::RecordedRun(params, {.direction = history::Direction::Export, .sealedFile = passphrase != nullptr},
                                [&] { return RunExportUnrecorded(params, context, passphrase); });
}

bool ExportBaseData(host::Dictionary &params)
{
    RunExport(params, host::RunContext{});
    return false;
}

} // namespace exportengine
