// The frame of an import run: start, the data kinds in their order, the
// record loop they share, the log lines, the end, and the stop and error paths.
#include "import/ImportBaseData.h"
#include "import/ImportRun.h"
#include "import/RecordDictionary.h"
#include "host/Localize.h"
#include "host/LoginProperties.h"
#include "host/Progress.h"
#include "host/WaitHelp.h"

namespace importengine {

QString RunLog;
bool StopRequested = false;

namespace {
const QString LineEnd = QStringLiteral("\r\n");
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

ImportRun::ImportRun(host::Dictionary &params) : m_params(params)
{
}

ImportRun::~ImportRun() = default;

void ImportRun::Execute()
{
    Start();
    ImportUserColumns();
    std::vector<DataKind> kinds = ItemKinds();
    std::vector<DataKind> payKinds = PayKinds();
    kinds.insert(kinds.end(), std::make_move_iterator(payKinds.begin()), std::make_move_iterator(payKinds.end()));
    for (const DataKind &kind : kinds) {
        if (SwitchOn(kind.switchKey))
            ImportKind(kind);
    }
    Finish();
}

void ImportRun::Start()
{
    m_clock.start();
    AppendLine(host::LocalizeText(QStringLiteral("开始时间为：")) + LogTimestamp());
    host::BeginProgress(host::RunDirection::Import, 0, 100);
    m_db = exchangedb::OpenExchangeDb(ToText(m_params.GetValue(QStringLiteral("ObjectFile"), QString())),
                                      exchangedb::Access::ReadOnly);
    m_db->PumpWhileBusy(host::RunDirection::Import);
    m_depWord = ToText(m_params.GetValue(QStringLiteral("DepName"), QString()));
    AppendLine(host::LocalizeText(QStringLiteral("准备引入数据：")));
    m_clsId = ToInt32(m_params.GetValue(QStringLiteral("ClsID"), 0));
    m_service = host::CreateObject<host::XferUpdate>(host::ProgIdXferUpdate);
}

void ImportRun::Finish()
{
    m_db.reset();
    AppendLine(host::LocalizeText(QStringLiteral("所有数据引入完成")));
    AppendLine(host::LocalizeText(QStringLiteral("结束时间为：")) + LogTimestamp());
    // A monotonic clock: a run that passes midnight still logs its true length.
    AppendLine(host::LocalizeText(QStringLiteral("所用时间为：")) +
               host::FormatElapsed(static_cast<double>(m_clock.nsecsElapsed()) / 1e9));
}

void ImportRun::ImportKind(const DataKind &kind)
{
    const host::RecordSetPtr records = m_db->OpenRecordSet(kind.query + kind.order);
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
    int successes = 0;
    int errors = 0;
    host::Dictionary record;
    for (int j = 1; j <= total; ++j) {
        const double progress = kind.progressBase + static_cast<double>(j) / total * kind.progressSpan;
        host::SetProgress(host::RunDirection::Import, host::RoundToInt16(progress));
        ServeUserInterface();
        reader.Fill(record);
        if (host::ToBoolean(kind.store(record)))
            ++successes;
        else
            ++errors;
        records->MoveNext();
    }
    if (kind.log) {
        AppendLine(kind.log->successes + QString::number(successes));
        AppendLine(kind.log->errors + QString::number(errors));
    }
}

// Lets the wizard handle its pending input, then honours a stop it brought.
void ImportRun::ServeUserInterface()
{
    host::PumpMessages(host::RunDirection::Import);
    if (StopRequested)
        throw StopSignal{};
}

void ImportRun::AppendLine(const QString &text)
{
    RunLog += text;
    RunLog += LineEnd;
}

// A kind runs only when its switch equals True: a Boolean true, or True as a
// number (-1) or as a text.
bool ImportRun::SwitchOn(const QString &key) const
{
    const host::Value value = m_params.GetValue(key, false);
    if (host::IsNull(value))
        return false;
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        bool numeric = false;
        const double number = text.toDouble(&numeric);
        return numeric ? number == -1 : text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    }
    default: {
        bool numeric = false;
        const double number = value.toDouble(&numeric);
        return numeric && number == -1;
    }
    }
}

const QString &ImportRun::PropsString()
{
    if (!m_propsString)
        m_propsString = host::GetPropsString();
    return *m_propsString;
}

bool ImportBaseData(host::Dictionary &params)
{
    try {
        StopRequested = false;
        RunLog.clear();
        ImportRun run(params);
        run.Execute();
    } catch (const StopSignal &) {
        RunLog += LineEnd + host::LocalizeText(QStringLiteral("引入工资基础被用户终止！余下数据引入不能完成。"));
    } catch (const host::Error &error) {
        RunLog += error.description();
    } catch (const std::exception &error) {
        RunLog += QString::fromLocal8Bit(error.what());
    }
    return false;
}

} // namespace importengine
