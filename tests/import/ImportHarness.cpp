/*
 * Provides the fakes the import tests run against. FakeXferUpdate records every call into a
 * ServiceScript shared with the test, answers as the script says and can leave outcomes pending to
 * settle in batches. FakeSharedProps reports the fixed Props string. The ImportHarness constructor
 * registers both fakes under their prog ids for as long as the harness lives, and Run builds a
 * RunContext from the harness's progress recorder, pump callback and a fresh stop source.
 * ExchangeFile copies the exchange template into a temporary folder and runs fixture statements on
 * it through SQLite. ImportParams builds run parameters and LogLines splits a log into lines.
 */
#include "ImportHarness.h"
#include "import/ImportBaseData.h"
#include "host/SuiteContracts.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

// Every faked service call must carry this string. Its Language=CHS keeps the run's log in the
// texts as written in the code, which the tests compare.
const QString ImportHarness::Props = QStringLiteral("Language=CHS;R5VERSION=QBX;AcctDB=/tmp/none.db;UserName=tester;");

QStringList ServiceScript::Methods() const
{
    // Method names in call order, duplicates kept.
    QStringList methods;
    for (const ServiceCall &call : calls)
        methods.append(call.method);
    return methods;
}

QList<ServiceCall> ServiceScript::CallsOf(const QString &method) const
{
    // Only exact, case-sensitive matches of the method name, in call order.
    QList<ServiceCall> found;
    for (const ServiceCall &call : calls) {
        if (call.method == method)
            found.append(call);
    }
    return found;
}

namespace {
// Each override forwards to Call with its own method name. Only the department, employee and bank
// methods pass their column list, which is what Call records as hasColumnList.
class FakeXferUpdate : public host::XferUpdate {
public:
    explicit FakeXferUpdate(std::shared_ptr<ServiceScript> script) : m_script(std::move(script)) {}

    host::Value SaveImpTableStruct(const QString &props, host::Dictionary &record) override
    {
        return Call(QStringLiteral("SaveImpTableStruct"), props, record, nullptr);
    }
    host::Value SaveImpDepData(const QString &props, host::Dictionary &record, QString &columnList) override
    {
        return Call(QStringLiteral("SaveImpDepData"), props, record, &columnList);
    }
    host::Value SaveImpEmpData(const QString &props, host::Dictionary &record, QString &columnList) override
    {
        return Call(QStringLiteral("SaveImpEmpData"), props, record, &columnList);
    }
    host::Value SaveImpBankData(const QString &props, host::Dictionary &record, QString &columnList) override
    {
        return Call(QStringLiteral("SaveImpBankData"), props, record, &columnList);
    }
    host::Value SaveImpItemRefTypeData(const QString &props, host::Dictionary &record) override
    {
        return Call(QStringLiteral("SaveImpItemRefTypeData"), props, record, nullptr);
    }
    host::Value SaveImpItemRefData(const QString &props, host::Dictionary &record) override
    {
        return Call(QStringLiteral("SaveImpItemRefData"), props, record, nullptr);
    }
    host::Value SaveImpPaItemData(const QString &props, host::Dictionary &record) override
    {
        return Call(QStringLiteral("SaveImpPaItemData"), props, record, nullptr);
    }
    host::Value SaveImpFormulaData(const QString &props, host::Dictionary &record) override
    {
        return Call(QStringLiteral("SaveImpFormulaData"), props, record, nullptr);
    }
    host::Value SaveImpZeroSetData(const QString &props, host::Dictionary &record) override
    {
        return Call(QStringLiteral("SaveImpZeroSetData"), props, record, nullptr);
    }
    host::Value SaveImpTaxInitData(const QString &props, host::Dictionary &record) override
    {
        return Call(QStringLiteral("SaveImpTaxInitData"), props, record, nullptr);
    }
    host::Value SaveImpTaxPaItemData(const QString &props, host::Dictionary &record) override
    {
        return Call(QStringLiteral("SaveImpTaxPaItemData"), props, record, nullptr);
    }
    host::Value SaveImpTaxPaItemRefData(const QString &props, host::Dictionary &record) override
    {
        return Call(QStringLiteral("SaveImpTaxPaItemRefData"), props, record, nullptr);
    }
    host::Value SaveImpTaxPamaData(const QString &props, host::Dictionary &record) override
    {
        return Call(QStringLiteral("SaveImpTaxPamaData"), props, record, nullptr);
    }
    host::Value SaveImpTaxPamaRefData(const QString &props, host::Dictionary &record) override
    {
        return Call(QStringLiteral("SaveImpTaxPamaRefData"), props, record, nullptr);
    }

private:
    // Records the call, takes the script's note, lets the script change the record and then works
    // out the answer, either returning it at once or queueing it as a pending outcome.
    host::Value Call(const QString &method, const QString &props, host::Dictionary &record, QString *columnList)
    {
        // The record and the column list are copied before the script's change and answer run, so
        // the test sees exactly what the engine handed in.
        ServiceCall call{method, props, record, columnList != nullptr, columnList ? *columnList : QString()};
        m_script->calls.append(call);
        // The note is replaced on every call; an unset note function gives an empty StoreNote, so
        // a note never sticks to later calls.
        m_note = m_script->note ? m_script->note(call) : host::StoreNote{};
        if (m_script->change)
            m_script->change(record);
        // The default answer is true. For SaveImpTableStruct it is "<column>,<type>": F_DepText of
        // type 200 gives "F_DepText,200", which the tests then find as "F_DepText,200\t" in the
        // department call's column list.
        host::Value answer = true;
        if (m_script->answer)
            answer = m_script->answer(call, columnList);
        else if (method == QLatin1String("SaveImpTableStruct"))
            answer = record.GetValue(QStringLiteral("FSQLColumnName")).toString() + u',' +
                     record.GetValue(QStringLiteral("FDataType")).toString();
        // With settleEvery 0 every answer is returned directly; table-structure calls are answered
        // directly even when outcomes are left pending.
        if (m_script->settleEvery == 0 || method == QLatin1String("SaveImpTableStruct"))
            return answer;
        // The outcome is queued as its Boolean with the note, and the call returns an invalid
        // Value. With settleEvery 3, the third queued call moves all three to the settled list.
        m_pending.push_back({host::ToBoolean(answer), m_note});
        if (int(m_pending.size()) >= m_script->settleEvery)
            SettlePending(props);
        return host::Value();
    }

    host::StoreNote LastNote() const override { return m_note; }
    // Tells the engine whether it may meet empty answers and collect outcomes later through
    // TakeSettled.
    bool AllowPendingOutcomes(const QString &) override { return m_script->settleEvery > 0; }
    void SettlePending(const QString &) override
    {
        m_settled.insert(m_settled.end(), m_pending.begin(), m_pending.end());
        m_pending.clear();
    }
    // Committing settles whatever is still queued, such as the seventh of seven calls settled
    // three at a time.
    void CommitStored(const QString &props) override { SettlePending(props); }
    // std::exchange hands over the settled outcomes and leaves the list empty, so each one is
    // taken only once.
    std::vector<host::SettledRecord> TakeSettled() override { return std::exchange(m_settled, {}); }

    std::shared_ptr<ServiceScript> m_script;
    host::StoreNote m_note;
    std::vector<host::SettledRecord> m_pending;
    std::vector<host::SettledRecord> m_settled;
};

class FakeSharedProps : public host::SharedProps {
public:
    host::Value getproperty(qint32 &, QString &name) override
    {
        // The process id is ignored: PropsString always gives Props, and every other name gives
        // Null.
        return name == QLatin1String("PropsString") ? host::Value(ImportHarness::Props) : host::Value();
    }
};
} // namespace

ImportHarness::ImportHarness()
{
    // The factory captures a copy of the shared pointer, so each FakeXferUpdate it makes writes
    // into the script the test reads.
    const std::shared_ptr<ServiceScript> script = service;
    // Both registrations are held in members until the harness is destroyed.
    m_serviceRegistration = std::make_unique<host::ScopedRegistration>(
        host::ProgIdXferUpdate, [script] { return std::unique_ptr<host::Object>(new FakeXferUpdate(script)); });
    m_propsRegistration = std::make_unique<host::ScopedRegistration>(
        host::ProgIdSharedProps, [] { return std::unique_ptr<host::Object>(new FakeSharedProps()); });
}

ImportHarness::~ImportHarness() = default;

void ImportHarness::Run(host::Dictionary &params, std::unique_ptr<exchangedb::ExchangeConnection> source)
{
    // A new stop source per run, so a stop requested during an earlier run does not reach the next
    // one; stopDuringEmployees runs twice on one harness.
    stop = std::stop_source();
    const host::RunContext context{.progress = &progress,
                                   .pump =
                                       [this] {
                                           // The pump is the engine's chance to call out during
                                           // the run; tests set onPump to act there, such as
                                           // requesting a stop.
                                           if (onPump)
                                               onPump();
                                       },
                                   .stop = stop.get_token()};
    result = importengine::RunImport(params, context, std::move(source));
}

// m_dir is declared before m_path, so the temporary folder exists when the path is built from it.
ExchangeFile::ExchangeFile() : m_path(m_dir.filePath(QStringLiteral("exchange.mdb")))
{
    // The copy gets owner read and write permissions so fixture statements can write to it; a
    // failed copy or permission change ends the whole test program through qFatal.
    if (!QFile::copy(QStringLiteral(PAVIEW_COMPONENT_DIR "/PaBaseData.bak"), m_path) ||
        !QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        qFatal("the exchange template PaBaseData.bak cannot be copied");
}

bool ExchangeFile::Exec(const QStringList &statements)
{
    // A static counter gives every call its own connection name, e.g. "fixture-1", then
    // "fixture-2".
    static int serial = 0;
    const QString name = QStringLiteral("fixture-%1").arg(++serial);
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(m_path);
        // One transaction: one disk flush per batch, not per statement.
        ok = db.open() && db.transaction();
        QSqlQuery query(db);
        for (const QString &statement : statements) {
            if (!ok)
                break;
            ok = query.exec(statement);
            if (!ok)
                qWarning() << statement << query.lastError().text();
        }
        // The query is finished and the database closed inside this block, so no QSqlQuery or
        // QSqlDatabase handle for the connection is left when removeDatabase runs.
        query.finish();
        // A single failing statement rolls the whole batch back.
        if (ok)
            ok = db.commit();
        else
            db.rollback();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

QByteArray ExchangeFile::Contents() const
{
    QFile file(m_path);
    // A file that cannot be opened gives an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

host::Dictionary ImportParams(const QString &file, const QStringList &kinds, const QString &depFilter,
                              const QString &empFilter)
{
    host::Dictionary params;
    params.SetValue(QStringLiteral("ObjectFile"), file);
    params.SetValue(QStringLiteral("DepName"), QStringLiteral("部门"));
    params.SetValue(QStringLiteral("ClsID"), 7);
    params.SetValue(QStringLiteral("DepFilter"), depFilter);
    params.SetValue(QStringLiteral("EmpFilter"), empFilter);
    // Each kind becomes a key set to true: {"Dep", "Emp"} gives Dep=true and Emp=true.
    for (const QString &kind : kinds)
        params.SetValue(kind, true);
    return params;
}

QStringList LogLines(const QString &log)
{
    // A log ending in CR LF gives a last, empty element; a log cut off by an error ends with that
    // text instead.
    return log.split(QStringLiteral("\r\n"));
}
