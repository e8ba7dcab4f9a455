#include "export/ExportSections.h"
#include "export/SqlStatement.h"
#include "export/ValueText.h"

namespace exportengine {

namespace {
const QString ItemHead =
    QStringLiteral("Insert Into t_pa_item (FItemID,FItemclassID,FNumber,FParentID,FLevel,FDetail,FName,FFullName,"
                   "FIsDelete,FIsEdit) ");
const QString DepartmentHead = QStringLiteral("Insert Into t_pa_Department (FItemID,FNote,FDepMemoryCode) ");
const QString PersonalHead = QStringLiteral(
    "Insert Into t_pa_Personal (FItemID,FGender,FBirthday,FEmail,FAddress,FPhone,FID,FDuty,FDegree,FHireDate,"
    " FLeaveDate,FEmpGroupID,FItemDepID,FBankID,FBankAccount,FNote,FPositionName,FPositionIndex,"
    " FPerMemoryCode,FJobSysName,FCountryCode,FEverName,FNativePlace,FBirthPlace,FPostalcode,FHandsetCode,"
    " FHeight,FIdcardID,FIdAddress,FStartWorkTime,FCompanyTime,FIndueDate,FProbationterm,FCountWorkTime,"
    " FTitleName,FJobClassName,FCardType,FMarriedStatus,FBloodType,FPoliticsStatus,FNationality,FCountry,"
    "FSocialSecurityCode) ");
const QString DepartmentUpdateHead = QStringLiteral("Update t_pa_Department Set ");
const QString PersonalUpdateHead = QStringLiteral("Update t_pa_personal Set ");
const QString NoDate = QStringLiteral("1900-01-01");
} // namespace

void WriteItem(ExportContext &context, RecordFields &record)
{
    InsertStatement statement(ItemHead, QStringLiteral(" )"));
    statement.Number(record.AsIs(QStringLiteral("FItemID")))
        .Number(record.AsIs(QStringLiteral("FItemclassID")))
        .Quoted(record.Quoted(QStringLiteral("FNumber")))
        .Number(record.AsIs(QStringLiteral("FParentID")))
        .Number(record.AsIs(QStringLiteral("FLevel")))
        .Number(IsTrue(record.Get(QStringLiteral("FDetail"))) ? 1 : 0)
        .Quoted(record.Quoted(QStringLiteral("FName")))
        .Quoted(record.Quoted(QStringLiteral("FFullName"), QStringLiteral(" ")))
        .Number(record.AsIs(QStringLiteral("FIsDelete")))
        .Number(context.isEdit);
    context.Execute(statement);
}

void WriteDepartment(ExportContext &context, RecordFields &record)
{
    InsertStatement statement(DepartmentHead, QStringLiteral(" )"));
    statement.Number(record.AsIs(QStringLiteral("FItemID")))
        .Quoted(record.Quoted(QStringLiteral("FNote"), QStringLiteral(" ")))
        .Quoted(record.Quoted(QStringLiteral("FDepMemoryCode")));
    context.Execute(statement);
    WriteUserColumns(context, record, context.departmentColumns, DepartmentUpdateHead);
}

void WritePersonal(ExportContext &context, RecordFields &record)
{
    const QString blank = QStringLiteral(" ");
    InsertStatement statement(PersonalHead, QStringLiteral(")"));
    statement.Number(record.AsIs(QStringLiteral("FItemID")))
        .Quoted(record.Quoted(QStringLiteral("FGender"), QStringLiteral("男")))
        .Quoted(record.Quoted(QStringLiteral("FBirthday"), QString()))
        .Quoted(record.Quoted(QStringLiteral("FEmail"), blank))
        .Quoted(record.Quoted(QStringLiteral("FAddress"), blank))
        .Quoted(record.Quoted(QStringLiteral("FPhone"), blank))
        .Quoted(record.Quoted(QStringLiteral("FID"), blank))
        .Quoted(record.Quoted(QStringLiteral("FDuty"), blank))
        .Quoted(record.Quoted(QStringLiteral("FDegree"), blank))
        .Quoted(record.Quoted(QStringLiteral("FHireDate")))
        .Quoted(record.Quoted(QStringLiteral("FLeaveDate")))
        .Number(record.AsIs(QStringLiteral("FEmpGroupID")))
        .Number(record.AsIs(QStringLiteral("FItemDepID")))
        .Number(record.AsIs(QStringLiteral("FBankID")))
        .Quoted(record.Quoted(QStringLiteral("FBankAccount"), blank))
        .Quoted(record.Quoted(QStringLiteral("FNote"), blank))
        .Quoted(record.Quoted(QStringLiteral("FPositionName"), blank))
        .Number(record.Or(QStringLiteral("FPositionIndex"), 0))
        .Quoted(record.Quoted(QStringLiteral("FPerMemoryCode"), blank))
        .Quoted(record.Quoted(QStringLiteral("FJobSysName"), blank))
        .Quoted(record.Quoted(QStringLiteral("FCountryCode"), blank))
        .Quoted(record.Quoted(QStringLiteral("FEverName"), blank))
        .Quoted(record.Quoted(QStringLiteral("FNativePlace"), blank))
        .Quoted(record.Quoted(QStringLiteral("FBirthplace"), blank))
        .Quoted(record.Quoted(QStringLiteral("FPostalcode"), blank))
        .Quoted(record.Quoted(QStringLiteral("FHandsetcode"), blank))
        .Quoted(record.Quoted(QStringLiteral("FHeight"), blank))
        .Quoted(record.Quoted(QStringLiteral("FIdcardID"), blank))
        .Quoted(record.Quoted(QStringLiteral("FIdAddress"), blank))
        .Quoted(record.Quoted(QStringLiteral("FStartWorkTime"), NoDate))
        .Quoted(record.Quoted(QStringLiteral("FCompanyTime"), NoDate))
        .Quoted(record.Quoted(QStringLiteral("FIndueDate"), NoDate))
        .Number(record.Or(QStringLiteral("FProbationterm"), 0))
        .Number(record.Or(QStringLiteral("FCountWorkTime"), 0))
        .Quoted(record.Quoted(QStringLiteral("FTitleName"), blank))
        .Quoted(record.Quoted(QStringLiteral("FJobclassname"), blank))
        .Quoted(record.Quoted(QStringLiteral("FCardtype"), blank))
        .Quoted(record.Quoted(QStringLiteral("FMarriedstatus"), blank))
        .Quoted(record.Quoted(QStringLiteral("FBloodtype"), blank))
        .Quoted(record.Quoted(QStringLiteral("FPoliticsStatus"), blank))
        .Quoted(record.Quoted(QStringLiteral("FNationality"), blank))
        .Quoted(record.Quoted(QStringLiteral("FCountry"), blank))
        .Quoted(record.Quoted(QStringLiteral("FSocialSecurityCode"), blank));
    context.Execute(statement);
    WriteUserColumns(context, record, context.personalColumns, PersonalUpdateHead);
}

void WriteUserColumns(ExportContext &context, RecordFields &record, const UserColumnList &columns,
                      const QString &head)
{
    if (columns.isEmpty())
        return;
    UpdateStatement statement(head);
    for (const UserColumn &column : columns) {
        switch (column.typeCode) {
        case 11:
        case 3:
        case 5:
        case 6:
            statement.AssignNumber(column.sqlName, record.Or(column.name, 0));
            break;
        case 7:
        case 135:
            statement.AssignQuoted(column.sqlName, record.Quoted(column.name, NoDate));
            break;
        default: // 200, 2 and every other code: text
            statement.AssignQuoted(column.sqlName, record.Quoted(column.name, QStringLiteral(" ")));
            break;
        }
    }
    statement.SetItemId(record.AsIs(QStringLiteral("FItemID")));
    context.Execute(statement);
}

} // namespace exportengine
