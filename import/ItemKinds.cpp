// User-defined columns, departments, auxiliary data types, auxiliary data,
// banks and employees: the first kinds of an import run.
#include "import/ImportRun.h"
#include "import/RecordDictionary.h"
#include "host/Error.h"
#include "host/Identifiers.h"
#include "host/Localize.h"
#include "host/LoginProperties.h"

namespace importengine {

namespace {
// Item classes of t_pa_item and of the property descriptors.
constexpr qint16 DepartmentClass = 2;
constexpr qint16 EmployeeClass = 3;
constexpr qint16 BankClass = 81;

const QString UserColumnQuery = QStringLiteral(
    "select * from t_pa_itempropdesc where (FItemClassID=2 or FItemClassID=3 or FItemClassID=81) "
    "and FSQLColumnName like 'F[_]%'");

// A range condition is appended unless it is empty or blanks only.
QString WithRange(QString query, const QString &condition)
{
    if (!host::TrimBlanks(condition).isEmpty())
        query += QStringLiteral(" AND ") + condition;
    return query;
}

// The service turns a user-defined column name into SQL on the account: only
// names of the one rule of the export, the import and the account leave the
// exchange file.
void CheckUserColumnName(const QString &name)
{
    if (!host::IsUserColumnName(name))
        throw host::Error(host::ErrTypeMismatch,
                          host::LocalizeText(QStringLiteral("自定义字段名称不合法：")) +
                              host::VisibleText(name.left(host::MaxUserColumnLength)),
                          QStringLiteral("import"));
}

// What SaveImpTableStruct returns goes into a column list as text; Null adds nothing.
QString ColumnListPiece(const host::Value &result)
{
    return host::IsNull(result) ? QString() : ToText(result);
}

} // namespace

void ImportRun::ImportUserColumns()
{
    const host::RecordSetPtr records = m_db->OpenRecordSet(UserColumnQuery);
    const RecordSetCloser closer(*records);
    if (records->IsEOF())
        return;
    records->MoveLast();
    records->MoveFirst();
    const RecordDictionary reader(*records, m_clsId);
    while (!records->IsEOF()) {
        ServeUserInterface();
        host::Dictionary record = reader.Build();
        const host::Value rawName = records->Field(QStringLiteral("FSQLColumnName"));
        const QString name = host::IsNull(rawName) ? QString() : host::TrimBlanks(ToText(rawName));
        if (name.left(2).toUpper() == QLatin1String("F_")) {
            QString *columns = nullptr;
            switch (ToInt16(records->Field(QStringLiteral("FItemClassID")))) {
            case DepartmentClass:
                columns = SwitchOn(QStringLiteral("Dep")) ? &m_depColumns : nullptr;
                break;
            case EmployeeClass:
                columns = SwitchOn(QStringLiteral("Emp")) ? &m_empColumns : nullptr;
                break;
            case BankClass:
                columns = SwitchOn(QStringLiteral("Bank")) ? &m_bankColumns : nullptr;
                break;
            default:
                break;
            }
            if (columns) {
                CheckUserColumnName(name);
                *columns += ColumnListPiece(m_service->SaveImpTableStruct(PropsString(), record));
                *columns += QLatin1Char('\t');
            }
        }
        records->MoveNext();
    }
}

std::vector<DataKind> ImportRun::ItemKinds()
{
    const QString depFilter = ToText(m_params.GetValue(QStringLiteral("DepFilter"), QString()));
    const QString empFilter = ToText(m_params.GetValue(QStringLiteral("EmpFilter"), QString()));

    // The department word stands between pieces that are localized one by one.
    const KindLogTexts departmentLog{
        host::LocalizeText(QStringLiteral("没有要引入")) + m_depWord + host::LocalizeText(QStringLiteral("的数据")),
        host::LocalizeText(QStringLiteral("引入")) + m_depWord + host::LocalizeText(QStringLiteral("总数为：")),
        host::LocalizeText(QStringLiteral("引入")) + m_depWord + host::LocalizeText(QStringLiteral("成功数为：")),
        host::LocalizeText(QStringLiteral("引入")) + m_depWord + host::LocalizeText(QStringLiteral("错误数为："))};

    std::vector<DataKind> kinds;
    kinds.push_back({QStringLiteral("Dep"), m_depWord, QStringLiteral("t_pa_item"), 0, 20,
                     WithRange(QStringLiteral("Select Distinct a.* ,d.* from  t_pa_item a Left Join t_pa_Department d ON "
                                              " d.FitemID=a.FitemID  Where a.FItemClassId = 2 AND a.FIsDelete = 0 "),
                               depFilter),
                     QStringLiteral(" Order by a.Fnumber "), departmentLog, false, [this](host::Dictionary &record) {
                         return m_service->SaveImpDepData(PropsString(), record, m_depColumns);
                     }});
    kinds.push_back({QStringLiteral("Ref"), host::LocalizeText(QStringLiteral("辅助资料类别")), QStringLiteral("t_Pa_ItemRefType"), 20, 3, QStringLiteral("Select Distinct * from t_Pa_ItemRefType "), {},
                     LogTexts(QStringLiteral("没有要引入辅助资料类别的数据"), QStringLiteral("引入辅助资料类别总数为："),
                              QStringLiteral("引入辅助资料类别成功数为："), QStringLiteral("引入辅助资料类别错误数为：")), false, [this](host::Dictionary &record) {
                         return m_service->SaveImpItemRefTypeData(PropsString(), record);
                     }});
    kinds.push_back({QStringLiteral("Ref"), host::LocalizeText(QStringLiteral("辅助资料")), QStringLiteral("t_Pa_ItemRef"), 23, 7,
                     QStringLiteral("Select Distinct a.*,b.Fname AS FTypeName from t_Pa_ItemRef a "
                                    " Inner Join t_Pa_ItemRefType b On a.Ftype=b.FtypeID "),
                     {}, LogTexts(QStringLiteral("没有要引入辅助资料的数据"), QStringLiteral("引入辅助资料总数为："),
                              QStringLiteral("引入辅助资料成功数为："), QStringLiteral("引入辅助资料错误数为：")), false, [this](host::Dictionary &record) {
                         return m_service->SaveImpItemRefData(PropsString(), record);
                     }});
    kinds.push_back({QStringLiteral("Bank"), host::LocalizeText(QStringLiteral("银行")), QStringLiteral("t_pa_item"), 30, 10,
                     QStringLiteral("Select Distinct a.* ,b.* from t_pa_item a Left Join t_pa_BankName b ON "
                                    " b.FitemID=a.FitemID  Where a.FItemClassId = 81 AND a.FIsDelete = 0 "),
                     QStringLiteral("Order by a.Fnumber "), LogTexts(QStringLiteral("没有要引入银行的数据"), QStringLiteral("引入银行总数为："),
                              QStringLiteral("引入银行成功数为："), QStringLiteral("引入银行错误数为：")), false, [this](host::Dictionary &record) {
                         return m_service->SaveImpBankData(PropsString(), record, m_bankColumns);
                     }});
    kinds.push_back({QStringLiteral("Emp"), host::LocalizeText(QStringLiteral("职员")), QStringLiteral("t_pa_item"), 40, 20,
                     WithRange(QStringLiteral(" SELECT b.*, a.FItemclassID, a.FNumber, a.FParentID, a.FLevel, "
                                              " a.FDetail, a.FName, a.FIsDelete, a.FIsEdit,a.FFullName, "
                                              " d.FNumber AS FDepNumber, d.FName AS FDepName, t.FNumber AS FGroupNumber, t.FName AS FGroupName, "
                                              " z.FNumber AS FBankNumber, z.FName AS FBankName "
                                              " FROM ((((t_Pa_Item a Left JOIN t_Pa_Personal b ON b.FItemID = a.FItemID) "
                                              " LEFT JOIN t_Pa_Item d ON b.FItemDepID = d.FItemID) "
                                              " LEFT JOIN t_Pa_Item z ON b.FBankID = z.FItemID)  "
                                              " LEFT JOIN t_PA_ItemRef t ON b.FEmpGroupID = t.FItemRefID) "
                                              " Where a.FitemClassId=3 "),
                               empFilter),
                     QStringLiteral(" Order by a.Fnumber "), LogTexts(QStringLiteral("没有要引入职员的数据"), QStringLiteral("引入职员总数为："),
                              QStringLiteral("引入职员成功数为："), QStringLiteral("引入职员错误数为：")), false, [this](host::Dictionary &record) {
                         return m_service->SaveImpEmpData(PropsString(), record, m_empColumns);
                     }});
    return kinds;
}

} // namespace importengine
