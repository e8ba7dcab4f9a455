/*
 * Builds the statement shapes for the item rows of departments, employees and banks, and for the
 * department and personal detail rows. Each function returns a list of StatementShape made from
 * Insert or Update with one value source per column; RunSection compiles the list once per record
 * set into StatementPlans and writes them in list order for every record. The department and
 * personal lists end with the update from UserColumnUpdate, built from the context's user-defined
 * columns, so their shapes are only complete when asked for after the descriptors have been
 * written.
 */
#include "export/ExportSections.h"
#include "host/ExchangeFormat.h"

namespace exportengine {

namespace {
// The ten columns here pair by position with the ten value sources in ItemShapes; adding or moving
// a column means doing the same to the sources.
const QString ItemHead =
    QStringLiteral("Insert Into t_pa_item (FItemID,FItemclassID,FNumber,FParentID,FLevel,FDetail,FName,FFullName,"
                   "FIsDelete,FIsEdit) ");
const QString DepartmentHead = QStringLiteral("Insert Into t_pa_Department (FItemID,FNote,FDepMemoryCode) ");
// Forty-three columns, matched by position to the forty-three sources in PersonalShapes; the
// leading spaces in the pieces only separate names.
const QString PersonalHead = QStringLiteral(
    "Insert Into t_pa_Personal (FItemID,FGender,FBirthday,FEmail,FAddress,FPhone,FID,FDuty,FDegree,FHireDate,"
    " FLeaveDate,FEmpGroupID,FItemDepID,FBankID,FBankAccount,FNote,FPositionName,FPositionIndex,"
    " FPerMemoryCode,FJobSysName,FCountryCode,FEverName,FNativePlace,FBirthPlace,FPostalcode,FHandsetCode,"
    " FHeight,FIdcardID,FIdAddress,FStartWorkTime,FCompanyTime,FIndueDate,FProbationterm,FCountWorkTime,"
    " FTitleName,FJobClassName,FCardType,FMarriedStatus,FBloodType,FPoliticsStatus,FNationality,FCountry,"
    "FSocialSecurityCode) ");
const QString DepartmentUpdateHead = QStringLiteral("Update t_pa_Department Set ");
const QString PersonalUpdateHead = QStringLiteral("Update t_pa_personal Set ");
// Fallbacks handed to QuotedOr: a missing date becomes this date text, and a missing text becomes
// a single space.
const QString NoDate = QStringLiteral("1900-01-01");
const QString Blank = QStringLiteral(" ");
} // namespace

// Shared by the department, employee and bank item lists, so it takes nothing from the context;
// IsEdit() writes the FIsEdit number that each StatementPlan is given.
QList<StatementShape> ItemShapes(const ExportContext &)
{
    return {Insert(ItemHead, QStringLiteral(" )"),
                   {Number(QStringLiteral("FItemID")), Number(QStringLiteral("FItemclassID")),
                    Quoted(QStringLiteral("FNumber")), Number(QStringLiteral("FParentID")),
                    Number(QStringLiteral("FLevel")), Flag(QStringLiteral("FDetail")), Quoted(QStringLiteral("FName")),
                    QuotedOr(QStringLiteral("FFullName"), Blank), Number(QStringLiteral("FIsDelete")), IsEdit()})};
}

QList<StatementShape> DepartmentShapes(const ExportContext &context)
{
    // The insert comes first because plans are written in list order and the update that follows
    // finds the row by FItemID.
    return QList<StatementShape>{Insert(DepartmentHead, QStringLiteral(" )"),
                                        {Number(QStringLiteral("FItemID")), QuotedOr(QStringLiteral("FNote"), Blank),
                                         Quoted(QStringLiteral("FDepMemoryCode"))})} +
           UserColumnUpdate(context.departmentColumns, DepartmentUpdateHead);
}

QList<StatementShape> PersonalShapes(const ExportContext &context)
{
    // A missing gender falls back to the literal shown and a missing birthday to the empty text,
    // unlike the later dates, which fall back to NoDate.
    return QList<StatementShape>{Insert(PersonalHead, QStringLiteral(")"),
                                        {
                                            Number(QStringLiteral("FItemID")),
                                            QuotedOr(QStringLiteral("FGender"), QStringLiteral("男")),
                                            QuotedOr(QStringLiteral("FBirthday"), QString()),
                                            QuotedOr(QStringLiteral("FEmail"), Blank),
                                            QuotedOr(QStringLiteral("FAddress"), Blank),
                                            QuotedOr(QStringLiteral("FPhone"), Blank),
                                            QuotedOr(QStringLiteral("FID"), Blank),
                                            QuotedOr(QStringLiteral("FDuty"), Blank),
                                            QuotedOr(QStringLiteral("FDegree"), Blank),
                                            Quoted(QStringLiteral("FHireDate")),
                                            Quoted(QStringLiteral("FLeaveDate")),
                                            Number(QStringLiteral("FEmpGroupID")),
                                            Number(QStringLiteral("FItemDepID")),
                                            Number(QStringLiteral("FBankID")),
                                            QuotedOr(QStringLiteral("FBankAccount"), Blank),
                                            QuotedOr(QStringLiteral("FNote"), Blank),
                                            QuotedOr(QStringLiteral("FPositionName"), Blank),
                                            NumberOr(QStringLiteral("FPositionIndex"), 0),
                                            QuotedOr(QStringLiteral("FPerMemoryCode"), Blank),
                                            QuotedOr(QStringLiteral("FJobSysName"), Blank),
                                            QuotedOr(QStringLiteral("FCountryCode"), Blank),
                                            QuotedOr(QStringLiteral("FEverName"), Blank),
                                            QuotedOr(QStringLiteral("FNativePlace"), Blank),
                                            QuotedOr(QStringLiteral("FBirthplace"), Blank),
                                            QuotedOr(QStringLiteral("FPostalcode"), Blank),
                                            QuotedOr(QStringLiteral("FHandsetcode"), Blank),
                                            QuotedOr(QStringLiteral("FHeight"), Blank),
                                            QuotedOr(QStringLiteral("FIdcardID"), Blank),
                                            QuotedOr(QStringLiteral("FIdAddress"), Blank),
                                            QuotedOr(QStringLiteral("FStartWorkTime"), NoDate),
                                            QuotedOr(QStringLiteral("FCompanyTime"), NoDate),
                                            QuotedOr(QStringLiteral("FIndueDate"), NoDate),
                                            NumberOr(QStringLiteral("FProbationterm"), 0),
                                            NumberOr(QStringLiteral("FCountWorkTime"), 0),
                                            QuotedOr(QStringLiteral("FTitleName"), Blank),
                                            QuotedOr(QStringLiteral("FJobclassname"), Blank),
                                            QuotedOr(QStringLiteral("FCardtype"), Blank),
                                            QuotedOr(QStringLiteral("FMarriedstatus"), Blank),
                                            QuotedOr(QStringLiteral("FBloodtype"), Blank),
                                            QuotedOr(QStringLiteral("FPoliticsStatus"), Blank),
                                            QuotedOr(QStringLiteral("FNationality"), Blank),
                                            QuotedOr(QStringLiteral("FCountry"), Blank),
                                            QuotedOr(QStringLiteral("FSocialSecurityCode"), Blank),
                                        })} +
           UserColumnUpdate(context.personalColumns, PersonalUpdateHead);
}

// With no user-defined columns there is no update at all, so the caller's list holds only its
// insert. Otherwise one Update sets every column, keyed by FItemID; names and values grow
// together, one entry per column, so they stay aligned by index. Example: columns A (adInteger)
// and B (adDate) give names [A, B] and values [NumberOr(A, 0), QuotedOr(B, NoDate)].
QList<StatementShape> UserColumnUpdate(const UserColumnList &columns, const QString &head)
{
    if (columns.isEmpty())
        return {};
    QStringList names;
    QList<ValueSource> values;
    for (const UserColumn &column : columns) {
        // The quoted sqlName goes into the statement, while the plain name picks the record's
        // field for the value.
        names.append(column.sqlName);
        switch (column.typeCode) {
        case host::adBoolean:
        case host::adInteger:
        case host::adDouble:
        // Boolean, integer, double and currency columns are written unquoted, with 0 when the
        // value is missing.
        case host::adCurrency: values.append(NumberOr(column.name, 0)); break;
        case host::adDate:
        case host::adDBTimeStamp: values.append(QuotedOr(column.name, NoDate)); break;
        default: // 200, 2 and every other code: text
            values.append(QuotedOr(column.name, Blank));
            break;
        }
    }
    return {Update(head, names, values, Number(QStringLiteral("FItemID")))};
}

} // namespace exportengine
