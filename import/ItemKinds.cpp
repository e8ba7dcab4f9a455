// User-defined columns, departments, auxiliary data types, auxiliary data,
// banks and employees: the first kinds of an import run.
#include "import/ImportRun.h"
#include "import/RecordDictionary.h"
#include "host/Error.h"
#include "host/ExchangeFormat.h"
#include "host/Identifiers.h"
#include "host/Localize.h"
#include "host/LoginProperties.h"

namespace importengine {

namespace {
// The service turns a user-defined column name into SQL on the account: only
// names of the one rule of the export, the import and the account leave the
// exchange file.
void CheckUserColumnName(const QString &name)
{
    // A refused name raises ErrTypeMismatch and shows at most MaxUserColumnLength characters of
    // it, passed through VisibleText.
    if (!host::IsUserColumnName(name))
        throw host::Error(host::ErrTypeMismatch,
                          host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "自定义字段名称不合法：")) +
                              host::VisibleText(name.left(host::MaxUserColumnLength)),
                          QStringLiteral("import"));
}

// What SaveImpTableStruct returns goes into a column list as text; Null adds nothing.
QString ColumnListPiece(const host::Value &result)
{
    // A Null result becomes empty text and is not passed to ToText.
    return host::IsNull(result) ? QString() : ToText(result);
}

} // namespace

// Reads the user-defined column rows. For each row whose trimmed SQL column name starts with F_ in
// any letter case, and whose item class is department, employee or bank with that kind switched
// on, it checks the name, has the service save the column, and appends the result and a tab to
// that kind's column list. The department, bank and employee kinds read these lists when they
// store their records.
void ImportRun::ImportUserColumns()
{
    const host::RecordSetPtr records =
        m_db->OpenRecordSet({exchangedb::UserColumnsQuery().select, exchangedb::UserColumnsQuery().order, {}});
    // The closer closes the set on every exit, including the early return and an exception from
    // the name check.
    const RecordSetCloser closer(*records);
    // When there are no rows, the three column lists stay as they were.
    if (records->IsEOF())
        return;
    records->MoveLast();
    records->MoveFirst();
    // The reader is made once for the set. Each Build reads the current row and puts m_clsId under
    // FClsID as RecordDictionary describes.
    const RecordDictionary reader(*records, m_clsId);
    while (!records->IsEOF()) {
        ServeUserInterface();
        // A record is built for every row, including rows that are skipped below.
        host::Dictionary record = reader.Build();
        const host::Value rawName = records->Field(QStringLiteral("FSQLColumnName"));
        // A Null name becomes empty text, fails the prefix test and is skipped. Blanks are trimmed
        // first, so " F_Age " passes as "F_Age".
        const QString name = host::IsNull(rawName) ? QString() : host::TrimBlanks(ToText(rawName));
        // The test ignores letter case: "f_Age" qualifies, and a name shorter than two characters
        // does not.
        if (name.left(2).toUpper() == QLatin1String("F_")) {
            QString *columns = nullptr;
            // Item classes other than these three leave columns null.
            switch (ToInt16(records->Field(QStringLiteral("FItemClassID")))) {
            case host::DepartmentClass: columns = SwitchOn(QStringLiteral("Dep")) ? &m_depColumns : nullptr; break;
            case host::EmployeeClass: columns = SwitchOn(QStringLiteral("Emp")) ? &m_empColumns : nullptr; break;
            case host::BankClass: columns = SwitchOn(QStringLiteral("Bank")) ? &m_bankColumns : nullptr; break;
            default: break;
            }
            // The name is checked only here, so a bad name on a kind that is switched off, or on
            // another class, raises nothing.
            if (columns) {
                CheckUserColumnName(name);
                *columns += ColumnListPiece(m_service->SaveImpTableStruct(PropsString(), record));
                *columns += QLatin1Char('\t');
            }
        }
        // Reached on every path, skipped rows included.
        records->MoveNext();
    }
}

// Returns the department, auxiliary-type, auxiliary, bank and employee kinds, in that order. Their
// progress ranges join without gaps: 0 + 20, 20 + 3, 23 + 7, 30 + 10 and 40 + 20 end at 60, where
// PayKinds starts.
std::vector<DataKind> ImportRun::ItemKinds()
{
    // Both filters default to empty text. They become the range of the department and employee
    // kinds only.
    const QString depFilter = ToText(m_params.GetValue(QStringLiteral("DepFilter"), QString()));
    const QString empFilter = ToText(m_params.GetValue(QStringLiteral("EmpFilter"), QString()));

    // The department word stands between pieces that are localized one by one.
    const KindLogTexts departmentLog{host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "没有要引入")) + m_depWord +
                                         host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "的数据")),
                                     host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "引入")) + m_depWord +
                                         host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "总数为：")),
                                     host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "引入")) + m_depWord +
                                         host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "成功数为：")),
                                     host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "引入")) + m_depWord +
                                         host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "错误数为："))};

    // Employees, whose references point to departments, banks and auxiliary items, are pushed
    // after all three of those kinds.
    std::vector<DataKind> kinds;
    // The department log texts are the ones built above around m_depWord. The stored record goes
    // to the service together with the department column list.
    kinds.push_back({
        .switchKey = QStringLiteral("Dep"),
        .name = m_depWord,
        .table = QStringLiteral("t_pa_item"),
        .progressBase = 0,
        .progressSpan = 20,
        .query = exchangedb::DepartmentsQuery(),
        .range = depFilter,
        .codeField = QStringLiteral("FNumber"),
        .nameField = QStringLiteral("FName"),
        .log = departmentLog,
        .fileReferences = {{std::nullopt, QString(), QStringLiteral("FItemID"), QStringLiteral("t_pa_Department")}},
        .store =
            [this](host::Dictionary &record) { return m_service->SaveImpDepData(PropsString(), record, m_depColumns); },
    });
    // Auxiliary types and auxiliary data share the "Ref" switch, so one switch turns both on or
    // off. This kind has a name field but no code field.
    kinds.push_back({
        .switchKey = QStringLiteral("Ref"),
        .name = host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "辅助资料类别")),
        .table = QStringLiteral("t_Pa_ItemRefType"),
        .progressBase = 20,
        .progressSpan = 3,
        .query = exchangedb::ItemRefTypesQuery(),
        .nameField = QStringLiteral("FName"),
        .log = LogTexts(QT_TRANSLATE_NOOP("ntv", "没有要引入辅助资料类别的数据"),
                        QT_TRANSLATE_NOOP("ntv", "引入辅助资料类别总数为："),
                        QT_TRANSLATE_NOOP("ntv", "引入辅助资料类别成功数为："),
                        QT_TRANSLATE_NOOP("ntv", "引入辅助资料类别错误数为：")),
        .store = [this](host::Dictionary &record) { return m_service->SaveImpItemRefTypeData(PropsString(), record); },
    });
    // Its left-out rows are checked against the single kind AuxiliaryType, which is stored in the
    // range just before it.
    kinds.push_back({
        .switchKey = QStringLiteral("Ref"),
        .name = host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "辅助资料")),
        .table = QStringLiteral("t_Pa_ItemRef"),
        .progressBase = 23,
        .progressSpan = 7,
        .query = exchangedb::ItemRefsQuery(),
        .codeField = QStringLiteral("FNumber"),
        .nameField = QStringLiteral("FName"),
        .log = LogTexts(
            QT_TRANSLATE_NOOP("ntv", "没有要引入辅助资料的数据"), QT_TRANSLATE_NOOP("ntv", "引入辅助资料总数为："),
            QT_TRANSLATE_NOOP("ntv", "引入辅助资料成功数为："), QT_TRANSLATE_NOOP("ntv", "引入辅助资料错误数为：")),
        .leftOut = LeftOutRows{exchangedb::ItemRefsLeftOutQuery(), {host::ReferenceKind::AuxiliaryType}},
        .store = [this](host::Dictionary &record) { return m_service->SaveImpItemRefData(PropsString(), record); },
    });
    // Banks share the table t_pa_item with departments and employees and are told apart only by
    // their own query.
    kinds.push_back({
        .switchKey = QStringLiteral("Bank"),
        .name = host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "银行")),
        .table = QStringLiteral("t_pa_item"),
        .progressBase = 30,
        .progressSpan = 10,
        .query = exchangedb::BanksQuery(),
        .codeField = QStringLiteral("FNumber"),
        .nameField = QStringLiteral("FName"),
        .log = LogTexts(QT_TRANSLATE_NOOP("ntv", "没有要引入银行的数据"), QT_TRANSLATE_NOOP("ntv", "引入银行总数为："),
                        QT_TRANSLATE_NOOP("ntv", "引入银行成功数为："), QT_TRANSLATE_NOOP("ntv", "引入银行错误数为：")),
        .fileReferences = {{std::nullopt, QString(), QStringLiteral("FItemID"), QStringLiteral("t_pa_BankName")}},
        .store =
            [this](host::Dictionary &record) {
                // The bank column list is the one ImportUserColumns built from the bank-class
                // rows.
                return m_service->SaveImpBankData(PropsString(), record, m_bankColumns);
            },
    });
    // Besides its own FItemID entry, each employee has three references, each pairing an ID field
    // with a number field: FItemDepID with FDepNumber, FBankID with FBankNumber, and FEmpGroupID
    // with FGroupNumber.
    kinds.push_back({
        .switchKey = QStringLiteral("Emp"),
        .name = host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "职员")),
        .table = QStringLiteral("t_pa_item"),
        .progressBase = 40,
        .progressSpan = 20,
        .query = exchangedb::EmployeesQuery(),
        .range = empFilter,
        .codeField = QStringLiteral("FNumber"),
        .nameField = QStringLiteral("FName"),
        .log = LogTexts(QT_TRANSLATE_NOOP("ntv", "没有要引入职员的数据"), QT_TRANSLATE_NOOP("ntv", "引入职员总数为："),
                        QT_TRANSLATE_NOOP("ntv", "引入职员成功数为："), QT_TRANSLATE_NOOP("ntv", "引入职员错误数为：")),
        .fileReferences =
            {
                {std::nullopt, QString(), QStringLiteral("FItemID"), QStringLiteral("t_pa_Personal")},
                {host::ReferenceKind::Department, QStringLiteral("FItemDepID"), QStringLiteral("FDepNumber")},
                {host::ReferenceKind::Bank, QStringLiteral("FBankID"), QStringLiteral("FBankNumber")},
                {host::ReferenceKind::AuxiliaryItem, QStringLiteral("FEmpGroupID"), QStringLiteral("FGroupNumber")},
            },
        .store =
            [this](host::Dictionary &record) { return m_service->SaveImpEmpData(PropsString(), record, m_empColumns); },
    });
    return kinds;
}

} // namespace importengine
