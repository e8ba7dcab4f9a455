/*
 * Runs an export through exportengine::RunExport with the host's services answered by local
 * recording objects, then reads the written database back for checks. The constructor fills params
 * with the template and target file and registers three factories and a statement trace that all
 * capture this, so the harness has to outlive every run it drives. SetList turns rows keyed by
 * field name into in-memory record sets, which the XferInfo object hands back from GetList. Run
 * passes progress, a pump callback, a stop token and keepPartial in a RunContext and keeps the
 * result. Rows and StatementsAfterDescriptors then inspect the output file and the traced SQL.
 */
#include "ExportHarness.h"
#include "export/ExportBaseData.h"
#include "exchangedb/ExchangeDb.h"

#include <QAtomicInt>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace fields {
// Column order of the ItemPropDesc list; MakeList puts these columns first, in this order, before
// any extra keys found in the rows.
const QStringList PropDesc = {"FItemClassID", "FPropID",   "FName",         "FSQLColumnName", "FDataType",
                              "FPrecision",   "FScale",    "FActualType",   "FActualSize",    "FBehavior",
                              "FBrNo",        "FSearch",   "FAction",       "FSaveRule",      "FDefaultValue",
                              "FSrcTable",    "FSrcField", "FDisplayField", "FViewMask",      "FFilterField",
                              "FPageName",    "FComCall",  "FName_Cht",     "FName_En"};
// Shared by the DepItem, EmpItem and BankItem lists, as OfList maps them.
const QStringList Item = {"FItemID", "FItemclassID", "FNumber",   "FParentID", "FLevel",
                          "FDetail", "FName",        "FFullName", "FIsDelete"};
const QStringList Dep = {"FItemID", "FNote", "FDepMemoryCode"};
const QStringList Emp = {"FItemID",
                         "FGender",
                         "FBirthday",
                         "FEmail",
                         "FAddress",
                         "FPhone",
                         "FID",
                         "FDuty",
                         "FDegree",
                         "FHireDate",
                         "FLeaveDate",
                         "FEmpGroupID",
                         "FItemDepID",
                         "FBankID",
                         "FBankAccount",
                         "FNote",
                         "FPositionName",
                         "FPositionIndex",
                         "FPerMemoryCode",
                         "FJobSysName",
                         "FCountryCode",
                         "FEverName",
                         "FNativePlace",
                         "FBirthplace",
                         "FPostalcode",
                         "FHandsetcode",
                         "FHeight",
                         "FIdcardID",
                         "FIdAddress",
                         "FStartWorkTime",
                         "FCompanyTime",
                         "FIndueDate",
                         "FProbationterm",
                         "FCountWorkTime",
                         "FTitleName",
                         "FJobclassname",
                         "FCardtype",
                         "FMarriedstatus",
                         "FBloodtype",
                         "FPoliticsStatus",
                         "FNationality",
                         "FCountry",
                         "FSocialSecurityCode"};
const QStringList Bank = {"FItemID", "FLong"};
const QStringList PaItem = {"FItemID",        "FItemName", "Fattrib",   "FSno",       "FCurrencyID", "FEmpField",
                            "FIsPayRollData", "Fweisu",    "FDataType", "FFieldType", "FFieldSize"};
const QStringList Formula = {"FForID", "FForName", "FClsID", "FFormula"};
const QStringList Zero = {"FClsID", "FZeroItemID", "FZeroLevel", "FLastItemID"};
const QStringList TaxInit = {"FTaxInID",    "FClsID",     "FName",   "FTaxID", "FIncomItemID", "FTaxPeriod",
                             "FCurrencyID", "FExchangeR", "FItemID", "Fbasic", "Fotherexp"};
const QStringList TaxPama = {"FTaxID", "FClsID", "FName"};
const QStringList TaxPamaRef = {"FTaxID", "FDegree", "Fmindeg", "Fmaxdeg", "FtaxRate", "Faddition"};
const QStringList TaxPaItem = {"FID", "FClsID", "FName"};
const QStringList TaxPaItemRef = {"FID", "FItemID", "Fattrib"};
const QStringList ItemRef = {"FItemRefID", "FType", "FNumber", "FName"};
const QStringList ItemRefType = {"FTypeID", "FName", "FUnFisplay"};

// An unknown list name gets an empty field list from QHash::value, so MakeList then takes its
// columns from the rows' keys alone.
QStringList OfList(const QString &list)
{
    // Built once, on the first call.
    static const QHash<QString, QStringList> byList = {{"ItemPropDesc", PropDesc},
                                                       {"DepItem", Item},
                                                       {"Dep", Dep},
                                                       {"EmpItem", Item},
                                                       {"Emp", Emp},
                                                       {"BankItem", Item},
                                                       {"Bank", Bank},
                                                       {"PaItem", PaItem},
                                                       {"Formula", Formula},
                                                       {"Zero", Zero},
                                                       {"TaxInit", TaxInit},
                                                       {"TaxPama", TaxPama},
                                                       {"TaxPamaRef", TaxPamaRef},
                                                       {"TaxPaItem", TaxPaItem},
                                                       {"TaxPaItemRef", TaxPaItemRef},
                                                       {"ItemRef", ItemRef},
                                                       {"ItemRefType", ItemRefType}};
    return byList.value(list);
}
} // namespace fields

// Columns are fieldNames followed by each row key not already present (compared
// case-insensitively), in the order first seen. For example, Dep fields with the row {FItemID: 5,
// FMemo: "x"} give columns FItemID, FNote, FDepMemoryCode, FMemo and the values 5, empty, empty,
// "x".
host::RecordSetPtr MakeList(const QStringList &fieldNames, const QList<QVariantMap> &rows)
{
    QStringList columns = fieldNames;
    for (const QVariantMap &row : rows) {
        for (auto it = row.cbegin(); it != row.cend(); ++it) {
            if (!columns.contains(it.key(), Qt::CaseInsensitive))
                columns.append(it.key());
        }
    }
    auto set = std::make_shared<host::MemoryRecordSet>(columns);
    for (const QVariantMap &row : rows) {
        QList<host::Value> values;
        for (const QString &column : columns)
            values.append(row.value(column));
        set->AddRow(values);
    }
    return set;
}

namespace {
class FakeXferInfo : public host::XferInfo {
public:
    FakeXferInfo(ExportHarness &harness, const host::Dictionary &lists) : m_harness(harness), m_lists(lists) {}
    // Counts calls and records the props text. If replacementParams is set, it overwrites the
    // caller's params, then returns every stored list whatever props asked for.
    host::Dictionary GetList(const QString &props, host::Dictionary &params) override
    {
        ++m_harness.getListCalls;
        m_harness.propsSeen = props;
        if (m_harness.replacementParams)
            params = *m_harness.replacementParams;
        return m_lists;
    }

private:
    ExportHarness &m_harness;
    // The lists are taken from the harness when the factory builds this object.
    host::Dictionary m_lists;
};

class FakeSharedProps : public host::SharedProps {
public:
    explicit FakeSharedProps(QString props) : m_props(std::move(props)) {}
    // Only "PropsString" gets an answer: the props text given at creation. Any other name gives an
    // empty Value, and the first argument is ignored.
    host::Value getproperty(qint32 &, QString &name) override
    {
        return name == QLatin1String("PropsString") ? host::Value(m_props) : host::Value();
    }

private:
    QString m_props;
};

class MessagesRecorder : public host::Messages {
public:
    // Appends into the harness's reportedErrors, so the harness must outlive this object.
    explicit MessagesRecorder(QStringList &errors) : m_errors(errors) {}
    void ShowMessage(const QString &) override {}
    void ReportError(const host::Error &error) override { m_errors.append(error.description()); }
    // Every confirmation is accepted, and plain messages are dropped.
    bool AskOkCancel(const QString &, const QString &) override { return true; }

private:
    QStringList &m_errors;
};

// Each call gives a new connection name, so repeated Rows calls never reuse a name still
// registered with QSqlDatabase. A relaxed increment is enough because only uniqueness matters.
QString ConnectionName()
{
    static QAtomicInt serial;
    return QStringLiteral("export-test-%1").arg(serial.fetchAndAddRelaxed(1));
}

} // namespace

ExportHarness::ExportHarness()
{
    // The export reads this template as its SourceFile and writes the exchange file inside the
    // harness's own folder.
    const QString templateFile = QStringLiteral(PAVIEW_COMPONENT_DIR "/PaBaseData.bak");
    objectFile = m_folder.filePath(QStringLiteral("exchange.mdb"));
    params.SetValue(QStringLiteral("SourceFile"), templateFile);
    params.SetValue(QStringLiteral("ObjectFile"), objectFile);
    params.SetValue(QStringLiteral("FIsEdit"), 0);
    params.SetValue(QStringLiteral("DepName"), QStringLiteral("部门"));

    m_service = std::make_unique<host::ScopedRegistration>(
        host::ProgIdXferInfo, [this] { return std::unique_ptr<host::Object>(new FakeXferInfo(*this, m_lists)); });
    m_sharedProps = std::make_unique<host::ScopedRegistration>(
        host::ProgIdSharedProps, [this] { return std::unique_ptr<host::Object>(new FakeSharedProps(propsString)); });
    m_messages = std::make_unique<host::ScopedRegistration>(
        host::ProgIdMessages, [this] { return std::unique_ptr<host::Object>(new MessagesRecorder(reportedErrors)); });
    // Every SQL statement the exchange layer reports is appended to statements for later checks.
    exchangedb::SetStatementTrace([this](const QString &sql) { statements.append(sql); });
}

ExportHarness::~ExportHarness()
{
    // Clears the trace so no later statement calls into this destroyed harness.
    exchangedb::SetStatementTrace({});
}

void ExportHarness::SetList(const QString &name, const QList<QVariantMap> &rows)
{
    // The columns come from the named list's field set, extended by any keys the rows add.
    SetList(name, MakeList(fields::OfList(name), rows));
}

void ExportHarness::SetList(const QString &name, host::RecordSetPtr set)
{
    m_lists.SetValue(name, QVariant::fromValue(set));
}

void ExportHarness::SwitchOn(const QStringList &keys)
{
    // Each key becomes a true parameter; keys already in params are overwritten.
    for (const QString &key : keys)
        params.SetValue(key, true);
}

QString ExportHarness::Run()
{
    // The pump callback counts its calls and hands the running count to onPump; for example, the
    // third pump passes 3.
    const host::RunContext context{.progress = &progress,
                                   .pump =
                                       [this] {
                                           ++pumps;
                                           if (onPump)
                                               onPump(pumps);
                                       },
                                   .stop = stop.get_token(),
                                   .keepPartial = keepPartial};
    // The whole result is kept for tests to inspect; only its log text is returned.
    result = exportengine::RunExport(params, context);
    return result.log;
}

QStringList ExportHarness::StatementsAfterDescriptors() const
{
    QStringList rest;
    for (const QString &statement : statements) {
        // The match is a case-sensitive prefix, so descriptor inserts written with other casing
        // stay in the list.
        if (!statement.startsWith(QLatin1String("Insert Into t_pa_itemPropDesc")))
            rest.append(statement);
    }
    return rest;
}

QStringList ExportHarness::Rows(const QString &table, const QString &columns) const
{
    QStringList rows;
    const QString name = ConnectionName();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(objectFile);
        // Opened read-only, so reading back cannot change the exported file.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery query(db);
            // Ordering by rowid lists the rows in rowid order, which for plain appends is the
            // order they were inserted.
            if (query.exec(QStringLiteral("select %1 from %2 order by rowid").arg(columns, table))) {
                while (query.next()) {
                    QStringList values;
                    for (int i = 0; i < query.record().count(); ++i) {
                        const QVariant value = query.value(i);
                        // NULL becomes the text NULL so it differs from an empty string; a row of
                        // 1, NULL and abc reads "1|NULL|abc".
                        values.append(value.isNull() ? QStringLiteral("NULL") : value.toString());
                    }
                    rows.append(values.join(u'|'));
                }
            } else {
                // A failure is returned as a row instead of being thrown, so a comparison failure
                // shows the engine's error text.
                rows.append(QStringLiteral("query failed: ") + query.lastError().text());
            }
            db.close();
        } else {
            rows.append(QStringLiteral("open failed: ") + db.lastError().text());
        }
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
}
