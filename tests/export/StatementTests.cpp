/*
 * Tests the export with Qt Test data rows, each run against a fresh ExportHarness. A test first
 * loads named lists of QVariantMap rows with SetList, picks sections with SwitchOn, and may set
 * FIsEdit in params; all of this must happen before Run. After Run it checks the SQL statements
 * the harness recorded, in order, along with reportedErrors, the returned log, values read back
 * through Rows, and whether objectFile exists. The cases cover fill values for missing fields,
 * quote doubling, date and number formatting, line-break markers in formulas, user columns added
 * with alter table and filled by Update, and refusal of unusable numbers and column names.
 */
#include "ExportHarness.h"
#include "ExportTests.h"
#include "host/Identifiers.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QTest>
#include <cmath>
#include <limits>

namespace {
using Lists = QList<QPair<QString, QList<QVariantMap>>>;

// Fixed prefix of every ItemPropDesc insert. Its column order fixes the order of values in the
// expected strings: FPrecision is the sixth value, and FBrNo the eleventh.
const QString PropDescHead = QStringLiteral(
    "Insert Into t_pa_itemPropDesc(FItemClassID, FPropID, FName, FSQLColumnName, FDataType, FPrecision,FScale, "
    "FActualType, FActualSize, FBehavior, FBrNo, FSearch, FAction, FSaveRule,FDefaultValue, FSrcTable, FSrcField, "
    "FDisplayField, FViewMask, FFilterField,FPageName, FComCall, FName_Cht, FName_En) Values (");
// Prefix shared by the DepItem, EmpItem and BankItem inserts; its last column, FIsEdit, comes from
// the FIsEdit parameter and not from the row.
const QString ItemHead = QStringLiteral("Insert Into t_pa_item (FItemID,FItemclassID,FNumber,FParentID,FLevel,FDetail,"
                                        "FName,FFullName,FIsDelete,FIsEdit)  Values (");
const QString DepHead = QStringLiteral("Insert Into t_pa_Department (FItemID,FNote,FDepMemoryCode)  Values (");
// The column order here fixes where each employee value lands in the expected strings, so a field
// added to the export must be added here in the same position.
const QString EmpHead = QStringLiteral(
    "Insert Into t_pa_Personal (FItemID,FGender,FBirthday,FEmail,FAddress,FPhone,FID,FDuty,FDegree,FHireDate, "
    "FLeaveDate,FEmpGroupID,FItemDepID,FBankID,FBankAccount,FNote,FPositionName,FPositionIndex, FPerMemoryCode,"
    "FJobSysName,FCountryCode,FEverName,FNativePlace,FBirthPlace,FPostalcode,FHandsetCode, FHeight,FIdcardID,"
    "FIdAddress,FStartWorkTime,FCompanyTime,FIndueDate,FProbationterm,FCountWorkTime, FTitleName,FJobClassName,"
    "FCardType,FMarriedStatus,FBloodType,FPoliticsStatus,FNationality,FCountry,FSocialSecurityCode)  Values (");
const QString ItemRefHead = QStringLiteral("Insert Into t_Pa_ItemRef (FItemRefID,FType,FNumber,FName)  Values (");

// Builds a descriptor row holding only the fields the column tests vary, plus fixed FPropID 1,
// FName 'n' and zeros. The export fills the absent fields itself, as in nullPrecision's expected
// text, where FBehavior becomes ' ', FBrNo '' and FSearch 0.
QVariantMap Descriptor(int itemClass, const QVariant &column, const QVariant &dataType, const QVariant &precision)
{
    return {{"FItemClassID", itemClass},
            {"FPropID", 1},
            {"FName", "n"},
            {"FSQLColumnName", column},
            {"FDataType", dataType},
            {"FPrecision", precision},
            {"FScale", 0},
            {"FActualType", 0},
            {"FActualSize", 0},
            {"FViewMask", 0}};
}
} // namespace

// Each data row gives the lists to load, the sections switched on, the FIsEdit value and the full
// ordered list of statements the run must produce.
void ExportTests::statements_data()
{
    QTest::addColumn<Lists>("lists");
    QTest::addColumn<QStringList>("switches");
    QTest::addColumn<int>("isEdit");
    QTest::addColumn<QStringList>("expected");

    // With FName and the later text fields absent, each becomes ' ', FBrNo becomes '' and FSearch
    // and FFilterField become 0. Item class 5 adds no alter table statement, so this row expects
    // just the insert.
    QTest::newRow("descriptor with Nulls")
        << Lists{{"ItemPropDesc",
                  {{{"FItemClassID", 5},
                    {"FPropID", 7},
                    {"FSQLColumnName", "F_Note"},
                    {"FDataType", 200},
                    {"FPrecision", 30},
                    {"FScale", 0},
                    {"FActualType", 200},
                    {"FActualSize", 30},
                    {"FViewMask", 0}}}}}
        << QStringList() << 0
        << QStringList{PropDescHead + "5,7,' ','F_Note',200,30,0,200,30,' ','',0,' ',' ',' ',' ',' ',' ',0,0,' ',' ',"
                                      "' ',' ')"};

    // O'Brien becomes O''Brien and FBrNo " 01 " is trimmed to '01', while FSQLColumnName keeps its
    // blanks in the insert. The alter that follows uses the trimmed name f_Grade, and because the
    // class is 3 the type 200 with precision 20 becomes TEXT( 20) on t_pa_personal.
    QTest::newRow("descriptor with values, quote, Unicode and blanks")
        << Lists{{"ItemPropDesc",
                  {{{"FItemClassID", 3},
                    {"FPropID", 12},
                    {"FName", "O'Brien 等级"},
                    {"FSQLColumnName", " f_Grade "},
                    {"FDataType", 200},
                    {"FPrecision", 20},
                    {"FScale", 0},
                    {"FActualType", 202},
                    {"FActualSize", 40},
                    {"FBehavior", "B"},
                    {"FBrNo", " 01 "},
                    {"FSearch", 1},
                    {"FAction", "A"},
                    {"FSaveRule", "S"},
                    {"FDefaultValue", "无"},
                    {"FSrcTable", "t_x"},
                    {"FSrcField", "f"},
                    {"FDisplayField", "d"},
                    {"FViewMask", 3},
                    {"FFilterField", 2},
                    {"FPageName", "基本"},
                    {"FComCall", "C"},
                    {"FName_Cht", "等級"},
                    {"FName_En", "Grade"}}}}}
        << QStringList() << 0
        << QStringList{PropDescHead + "3,12,'O''Brien 等级',' f_Grade ',200,20,0,202,40,'B','01',1,'A','S','无','t_x',"
                                      "'f','d',3,2,'基本','C','等級','Grade')",
                       "alter table t_pa_personal add f_Grade TEXT( 20)  "};

    // FDetail as true gives 1, false gives 0, an absent value gives 0 and the integer 1 gives 1.
    // An absent FFullName gives ' ', and the last value 0 is the isEdit column of this row, not a
    // row field.
    QTest::newRow("department items") << Lists{{"DepItem",
                                                {{{"FItemID", 11},
                                                  {"FItemclassID", 2},
                                                  {"FNumber", "01"},
                                                  {"FParentID", 0},
                                                  {"FLevel", 1},
                                                  {"FDetail", true},
                                                  {"FName", "总部"},
                                                  {"FFullName", "总部"},
                                                  {"FIsDelete", 0}},
                                                 {{"FItemID", 12},
                                                  {"FItemclassID", 2},
                                                  {"FNumber", "O'2"},
                                                  {"FParentID", 11},
                                                  {"FLevel", 2},
                                                  {"FDetail", false},
                                                  {"FName", "D'Arcy"},
                                                  {"FIsDelete", 0}},
                                                 {{"FItemID", 13},
                                                  {"FItemclassID", 2},
                                                  {"FNumber", "03"},
                                                  {"FParentID", 11},
                                                  {"FLevel", 2},
                                                  {"FName", "x"},
                                                  {"FFullName", "x"},
                                                  {"FIsDelete", 1}},
                                                 {{"FItemID", 14},
                                                  {"FItemclassID", 2},
                                                  {"FNumber", "04"},
                                                  {"FParentID", 11},
                                                  {"FLevel", 2},
                                                  {"FDetail", 1},
                                                  {"FName", "y"},
                                                  {"FFullName", "y"},
                                                  {"FIsDelete", 0}}}}}
                                      << QStringList{"Dep"} << 0
                                      << QStringList{ItemHead + "11,2,'01',0,1,1,'总部','总部',0,0 )",
                                                     ItemHead + "12,2,'O''2',11,2,0,'D''Arcy',' ',0,0 )",
                                                     ItemHead + "13,2,'03',11,2,0,'x','x',1,0 )",
                                                     ItemHead + "14,2,'04',11,2,1,'y','y',0,0 )"};

    // With FIsEdit set to 1, every item insert ends in 1. EmpItem rows are exported under the Emp
    // switch and BankItem rows under the Bank switch, and both use the same t_pa_item prefix.
    QTest::newRow("employee and bank items with FIsEdit 1")
        << Lists{{"EmpItem",
                  {{{"FItemID", 21},
                    {"FItemclassID", 3},
                    {"FNumber", "E1"},
                    {"FParentID", 0},
                    {"FLevel", 1},
                    {"FDetail", true},
                    {"FName", "O'Hara"},
                    {"FFullName", "O'Hara"},
                    {"FIsDelete", 0}}}},
                 {"BankItem",
                  {{{"FItemID", 31},
                    {"FItemclassID", 81},
                    {"FNumber", "B1"},
                    {"FParentID", 0},
                    {"FLevel", 1},
                    {"FDetail", true},
                    {"FName", "银行"},
                    {"FFullName", "银行"},
                    {"FIsDelete", 0}}}}}
        << QStringList{"Emp", "Bank"} << 1
        << QStringList{ItemHead + "21,3,'E1',0,1,1,'O''Hara','O''Hara',0,1 )",
                       ItemHead + "31,81,'B1',0,1,1,'银行','银行',0,1 )"};

    // An absent FNote gives ' ' but an absent FDepMemoryCode gives ''. So the fill for a missing
    // text depends on the column, not only on its type.
    QTest::newRow("departments")
        << Lists{{"Dep", {{{"FItemID", 11}}, {{"FItemID", 12}, {"FNote", "It's"}, {"FDepMemoryCode", "ZB"}}}}}
        << QStringList{"Dep"} << 0 << QStringList{DepHead + "11,' ','' )", DepHead + "12,'It''s','ZB' )"};

    // Only the ids are given. FGender falls back to a fixed text and FBirthday, FHireDate and
    // FLeaveDate to ''. FStartWorkTime, FCompanyTime and FIndueDate fall back to '1900-01-01', the
    // numbers to 0 and the other texts to ' '.
    QTest::newRow("employee with Nulls")
        << Lists{{"Emp", {{{"FItemID", 21}, {"FEmpGroupID", 5}, {"FItemDepID", 11}, {"FBankID", 31}}}}}
        << QStringList{"Emp"} << 0
        << QStringList{EmpHead + "21,'男','',' ',' ',' ',' ',' ',' ','','',5,11,31,' ',' ',' ',0,' ',' ',' ',' ',' ',"
                                 "' ',' ',' ',' ',' ',' ','1900-01-01','1900-01-01','1900-01-01',0,0,' ',' ',' ',' ',"
                                 "' ',' ',' ',' ',' ')"};

    // Several keys differ from the head in letter case (FBirthplace, FHandsetcode, FJobclassname,
    // FCardtype, FMarriedstatus, FBloodtype) yet their values appear in place, so field lookup
    // ignores case. FHireDate at 09:30 keeps its time, FLeaveDate at midnight gives only the date,
    // and FCompanyTime, given as text, passes through unchanged.
    QTest::newRow("employee with values and dates")
        << Lists{{"Emp",
                  {{{"FItemID", 22},
                    {"FGender", "女"},
                    {"FBirthday", QDate(1990, 5, 1)},
                    {"FEmail", "a@b.cn"},
                    {"FAddress", "King's Rd 1"},
                    {"FPhone", "123"},
                    {"FID", "110"},
                    {"FDuty", "经理"},
                    {"FDegree", "硕士"},
                    {"FHireDate", QDateTime(QDate(2020, 3, 1), QTime(9, 30))},
                    {"FLeaveDate", QDateTime(QDate(2024, 1, 31), QTime(0, 0))},
                    {"FEmpGroupID", 5},
                    {"FItemDepID", 11},
                    {"FBankID", 31},
                    {"FBankAccount", "6222"},
                    {"FNote", "n"},
                    {"FPositionName", "p"},
                    {"FPositionIndex", 2},
                    {"FPerMemoryCode", "ZS"},
                    {"FJobSysName", "j"},
                    {"FCountryCode", "CN"},
                    {"FEverName", "e"},
                    {"FNativePlace", "np"},
                    {"FBirthplace", "bp"},
                    {"FPostalcode", "100000"},
                    {"FHandsetcode", "139"},
                    {"FHeight", "180"},
                    {"FIdcardID", "id"},
                    {"FIdAddress", "ia"},
                    {"FStartWorkTime", QDate(2010, 7, 1)},
                    {"FCompanyTime", "2015-01-01"},
                    {"FIndueDate", QDate(2015, 1, 2)},
                    {"FProbationterm", 3},
                    {"FCountWorkTime", 14},
                    {"FTitleName", "t"},
                    {"FJobclassname", "jc"},
                    {"FCardtype", "身份证"},
                    {"FMarriedstatus", "m"},
                    {"FBloodtype", "A"},
                    {"FPoliticsStatus", "ps"},
                    {"FNationality", "汉"},
                    {"FCountry", "中国"},
                    {"FSocialSecurityCode", "ss"}}}}}
        << QStringList{"Emp"} << 0
        << QStringList{EmpHead + "22,'女','1990-05-01','a@b.cn','King''s Rd 1','123','110','经理','硕士',"
                                 "'2020-03-01 09:30:00','2024-01-31',5,11,31,'6222','n','p',2,'ZS','j','CN','e','np',"
                                 "'bp','100000','139','180','id','ia','2010-07-01','2015-01-01','2015-01-02',3,14,'t',"
                                 "'jc','身份证','m','A','ps','汉','中国','ss')"};

    // The Bank switch also exports the bank's own row into t_pa_BankName, with both values
    // unquoted.
    QTest::newRow("bank") << Lists{{"Bank", {{{"FItemID", 31}, {"FLong", 6}}}}} << QStringList{"Bank"} << 0
                          << QStringList{"Insert Into t_pa_BankName (FItemID,FLong)  Values (31,6 )"};

    const QString paItemHead = "Insert Into t_paitem (FItemID,FItemName,Fattrib,FSno,FCurrencyID,FEmpField, "
                               "FIsPayRollData,Fweisu,FDataType,FFieldType,FFieldSize,FIsEDit)  Values (";
    // The second item has no FEmpField, which gives '' rather than ' '. Every row ends in 1 from
    // FIsEdit, and the quote in O'Time is doubled.
    QTest::newRow("wage items") << Lists{{"PaItem",
                                          {{{"FItemID", 101},
                                            {"FItemName", "基本工资"},
                                            {"Fattrib", 1},
                                            {"FSno", 1},
                                            {"FCurrencyID", 1},
                                            {"FEmpField", "FBase"},
                                            {"FIsPayRollData", 1},
                                            {"Fweisu", 2},
                                            {"FDataType", 5},
                                            {"FFieldType", 1},
                                            {"FFieldSize", 8}},
                                           {{"FItemID", 102},
                                            {"FItemName", "O'Time"},
                                            {"Fattrib", 0},
                                            {"FSno", 2},
                                            {"FCurrencyID", 1},
                                            {"FIsPayRollData", 0},
                                            {"Fweisu", 0},
                                            {"FDataType", 3},
                                            {"FFieldType", 1},
                                            {"FFieldSize", 4}}}}}
                                << QStringList{"PaItem"} << 1
                                << QStringList{paItemHead + "101,'基本工资',1,1,1,'FBase',1,2,5,1,8,1 )",
                                               paItemHead + "102,'O''Time',0,2,1,'',0,0,3,1,4,1 )"};

    const QString formulaHead = "Insert Into t_paFormula (FForID,FForName,FClsID,FFormula,FIsEDit)  Values (";
    // Each CR LF pair becomes the $ZZ$ marker, while a lone \n or \r stays as it is, as in row 2.
    // Marker text already in a formula is kept, and the final CR LF of row 3 adds one more marker.
    // In row 4, "\r\r\n\n" becomes \r, then $ZZ$ for the pair, then \n, and the quotes are
    // doubled.
    QTest::newRow("formulas")
        << Lists{{"Formula",
                  {{{"FForID", 1}, {"FForName", "公式"}, {"FClsID", 2}, {"FFormula", "a=1\r\nb=2\r\nc=3"}},
                   {{"FForID", 2}, {"FForName", "lone"}, {"FClsID", 2}, {"FFormula", "a=1\nb=2\rc=3"}},
                   {{"FForID", 3}, {"FForName", "marker"}, {"FClsID", 2}, {"FFormula", "x$ZZ$y\r\n"}},
                   {{"FForID", 4}, {"FForName", "quote"}, {"FClsID", 2}, {"FFormula", "s='a'\r\r\n\n"}}}}}
        << QStringList{"Formula"} << 0
        << QStringList{formulaHead + "1,'公式',2,'a=1$ZZ$b=2$ZZ$c=3',0 )",
                       formulaHead + "2,'lone',2,'a=1\nb=2\rc=3',0 )", formulaHead + "3,'marker',2,'x$ZZ$y$ZZ$',0 )",
                       formulaHead + "4,'quote',2,'s=''a''\r$ZZ$\n',0 )"};

    // Every value of the zero-rounding row is written unquoted, in the order of the head.
    QTest::newRow("zero-rounding")
        << Lists{{"Zero", {{{"FClsID", 2}, {"FZeroItemID", 101}, {"FZeroLevel", 1}, {"FLastItemID", 102}}}}}
        << QStringList{"Zero"} << 0
        << QStringList{"Insert Into t_PAZeroset (FClsID,FZeroItemID,FZeroLevel,FLastItemID)  Values (2,101,1,102 )"};

    // The one Tax switch exports five lists, each into its own table, in the order shown. Doubles
    // lose a zero fraction (5000.0 gives 5000, 1.0 gives 1) while 0.03 and 0.5 stay. FCurrencyID
    // is written quoted as '1' in t_pa_Taxinit.
    QTest::newRow("income tax")
        << Lists{{"TaxInit",
                  {{{"FTaxInID", 1},
                    {"FClsID", 2},
                    {"FName", "个税"},
                    {"FTaxID", 3},
                    {"FIncomItemID", 4},
                    {"FTaxPeriod", "1"},
                    {"FCurrencyID", 1},
                    {"FExchangeR", 1.0},
                    {"FItemID", 5},
                    {"Fbasic", 5000.0},
                    {"Fotherexp", 0.5}}}},
                 {"TaxPama", {{{"FTaxID", 3}, {"FClsID", 2}, {"FName", "七级"}}}},
                 {"TaxPamaRef",
                  {{{"FTaxID", 3},
                    {"FDegree", 1},
                    {"Fmindeg", 0.0},
                    {"Fmaxdeg", 3000.0},
                    {"FtaxRate", 0.03},
                    {"Faddition", 0.0}}}},
                 {"TaxPaItem", {{{"FID", 4}, {"FClsID", 2}, {"FName", "应税"}}}},
                 {"TaxPaItemRef", {{{"FID", 4}, {"FItemID", 101}, {"Fattrib", 1}}}}}
        << QStringList{"Tax"} << 0
        << QStringList{"Insert Into t_pa_Taxinit (FTaxInID,FClsID,FName,FTaxID,FIncomItemID, FTaxPeriod,FCurrencyID,"
                       "FExchangeR,FItemID,Fbasic,Fotherexp)  Values (1,2,'个税',3,4,'1','1',1,5,5000,0.5 )",
                       "Insert Into t_pa_TaxPama (FTaxID,FClsID,FName)  Values (3,2,'七级' )",
                       "Insert Into t_pa_TaxPamaRef (FTaxID,FDegree,Fmindeg,Fmaxdeg,FtaxRate,Faddition)  Values "
                       "(3,1,0,3000,0.03,0 )",
                       "Insert Into t_pa_TaxPaItem (FID,FClsID,FName)  Values (4,2,'应税' )",
                       "Insert Into t_Pa_TaxPaItemRef (FID,FItemID,Fattrib)  Values (4,101,1 )"};

    // In ItemRef an absent FName gives ' ', but in ItemRefType an absent FName gives ''.
    QTest::newRow("auxiliary data") << Lists{{"ItemRef", {{{"FItemRefID", 5}, {"FType", 1}, {"FNumber", "G1"}}}},
                                             {"ItemRefType", {{{"FTypeID", 1}, {"FUnFisplay", 0}}}}}
                                    << QStringList{"Ref"} << 0
                                    << QStringList{
                                           ItemRefHead + "5,1,'G1',' ' )",
                                           "Insert Into t_Pa_ItemRefType (FTypeID,FName,FUnFisplay)  Values (1,'',0 )"};
}

void ExportTests::statements()
{
    // The QFETCH names must match the column names given in statements_data.
    QFETCH(Lists, lists);
    QFETCH(QStringList, switches);
    QFETCH(int, isEdit);
    QFETCH(QStringList, expected);

    ExportHarness harness;
    for (const auto &[name, rows] : lists)
        harness.SetList(name, rows);
    harness.SwitchOn(switches);
    // Set before Run so that every item insert picks up this value as its FIsEdit column.
    harness.params.SetValue("FIsEdit", isEdit);
    const QString log = harness.Run();

    // Compares the whole list, so an extra, missing or reordered statement fails the row.
    QCOMPARE(harness.statements, expected);
    // A successful run must log the completion line with its CR LF ending; on a failed row the
    // whole log is printed.
    QVERIFY2(log.contains("所有数据引出完成\r\n"), qPrintable(log));
    QCOMPARE(harness.reportedErrors, QStringList());
}

// The FDataType code picks the added column's type. 200, 2 and any unlisted code such as 4 give
// TEXT( precision); 7 and 135 give date; 11 gives byte; 3 gives int; 5 gives float; and 6 gives
// currency. The class picks the table: 3 is t_pa_personal, 2 is t_pa_department and 81 is
// t_pa_bankname. An empty alter means no column is added.
void ExportTests::userColumnTypes_data()
{
    QTest::addColumn<int>("itemClass");
    QTest::addColumn<QVariant>("column");
    QTest::addColumn<QVariant>("dataType");
    QTest::addColumn<QVariant>("precision");
    QTest::addColumn<QString>("alter");

    QTest::newRow("200, lower-case prefix, blanks") << 3 << QVariant(" f_Grade ") << QVariant(200) << QVariant(20)
                                                    << "alter table t_pa_personal add f_Grade TEXT( 20)  ";
    // The user-column prefix is matched without regard to case: " f_Grade " passes, and the alter
    // uses the trimmed name.
    QTest::newRow("2 is text") << 2 << QVariant("F_Code") << QVariant(2) << QVariant(8)
                               << "alter table t_pa_department add F_Code TEXT( 8)  ";
    QTest::newRow("4 is not listed: text")
        << 2 << QVariant("F_X") << QVariant(4) << QVariant(12) << "alter table t_pa_department add F_X TEXT( 12)  ";
    QTest::newRow("7") << 2 << QVariant("F_D") << QVariant(7) << QVariant(0)
                       << "alter table t_pa_department add F_D date  ";
    // For the date codes the precision is ignored: precision 8 with code 135 still gives plain
    // date.
    QTest::newRow("135") << 2 << QVariant("F_D") << QVariant(135) << QVariant(8)
                         << "alter table t_pa_department add F_D date  ";
    QTest::newRow("11") << 81 << QVariant("F_B") << QVariant(11) << QVariant(0)
                        << "alter table t_pa_bankname add F_B byte  ";
    QTest::newRow("3") << 81 << QVariant("F_I") << QVariant(3) << QVariant(0)
                       << "alter table t_pa_bankname add F_I int  ";
    QTest::newRow("5") << 3 << QVariant("F_F") << QVariant(5) << QVariant(0)
                       << "alter table t_pa_personal add F_F float  ";
    // The currency form ends in one blank where the other types end in two, and the expected text
    // must match exactly.
    QTest::newRow("6") << 3 << QVariant("F_C") << QVariant(6) << QVariant(0)
                       << "alter table t_pa_personal add F_C currency ";
    // The code given as the text "3" is read as the number 3 and gives int.
    QTest::newRow("type code as text") << 3 << QVariant("F_I") << QVariant("3") << QVariant(0)
                                       << "alter table t_pa_personal add F_I int  ";
    // A class 81 column without the F_ prefix, and a class 5 column even with it, add no column at
    // all.
    QTest::newRow("class 81 without prefix")
        << 81 << QVariant("FAccount") << QVariant(200) << QVariant(20) << QString();
    QTest::newRow("class 5 with prefix") << 5 << QVariant("F_X") << QVariant(200) << QVariant(20) << QString();
}

void ExportTests::userColumnTypes()
{
    QFETCH(int, itemClass);
    QFETCH(QVariant, column);
    QFETCH(QVariant, dataType);
    QFETCH(QVariant, precision);
    QFETCH(QString, alter);

    ExportHarness harness;
    harness.SetList("ItemPropDesc", {Descriptor(itemClass, column, dataType, precision)});
    harness.Run();

    // The descriptor insert is always one statement; one more is expected only when an alter is
    // due.
    QCOMPARE(harness.statements.size(), alter.isEmpty() ? 1 : 2);
    QCOMPARE(harness.StatementsAfterDescriptors(), alter.isEmpty() ? QStringList() : QStringList{alter});
    QCOMPARE(harness.reportedErrors, QStringList());
    // The stored descriptor keeps the column name exactly as given, blanks included, even though
    // the alter trims it.
    QCOMPARE(harness.Rows("t_pa_itemPropDesc", "FSQLColumnName"), QStringList{column.toString()});
}

void ExportTests::userColumnUpdates()
{
    // Each detail row of Dep, Emp and Bank gets one Update that sets every user column declared
    // for its class, in descriptor order, right after that row's insert.
    ExportHarness harness;
    harness.SetList("ItemPropDesc",
                    {Descriptor(2, "F_A", 200, 10), Descriptor(2, "F_B", 3, 0), Descriptor(3, "F_Day", 135, 0),
                     Descriptor(3, " f_Amt ", 6, 0), Descriptor(81, "F_Swift", 200, 11)});
    // The key "f_b" fills column F_B, so user column values are also found regardless of case. Row
    // 12 has no F_B, which gives 0.
    harness.SetList("Dep", {{{"FItemID", 11}, {"FNote", "n"}, {"f_b", 7}}, {{"FItemID", 12}, {"F_A", "x'y"}}});
    harness.SetList("Emp", {{{"FItemID", 21},
                             {"FEmpGroupID", 5},
                             {"FItemDepID", 11},
                             {"FBankID", 31},
                             {"F_Day", QDate(2021, 6, 30)},
                             {"F_Amt", 12.5}},
                            {{"FItemID", 22}, {"FEmpGroupID", 5}, {"FItemDepID", 11}, {"FBankID", 31}}});
    harness.SetList("Bank", {{{"FItemID", 31}, {"FLong", 1}, {"F_Swift", "BK'CN"}}});
    harness.SwitchOn({"Dep", "Emp", "Bank"});
    harness.Run();

    QStringList updates;
    for (const QString &statement : harness.statements) {
        if (statement.startsWith("Update"))
            updates.append(statement);
    }
    // Text columns (type 200) are quoted with quotes doubled, and numbers (3, 6) are unquoted,
    // with 12.5 kept as is. A missing date (135) gives '1900-01-01', a missing text ' ' and a
    // missing number 0. " f_Amt " is written trimmed as f_Amt.
    QCOMPARE(updates, (QStringList{"Update t_pa_Department Set F_A=' ',F_B=7 Where FItemID = 11",
                                   "Update t_pa_Department Set F_A='x''y',F_B=0 Where FItemID = 12",
                                   "Update t_pa_personal Set F_Day='2021-06-30',f_Amt=12.5 Where FItemID = 21",
                                   "Update t_pa_personal Set F_Day='1900-01-01',f_Amt=0 Where FItemID = 22",
                                   "Update t_pa_bankname Set F_Swift='BK''CN' Where FItemID = 31"}));
    // Each update follows its detail row.
    const qsizetype bankInsert =
        harness.statements.indexOf("Insert Into t_pa_BankName (FItemID,FLong)  Values (31,1 )");
    // The index must be above 0 because the descriptor inserts and alter statements come first.
    QVERIFY(bankInsert > 0);
    QCOMPARE(harness.statements.value(bankInsert + 1), updates.last());

    // Rows joins the columns with '|'. The values come back unescaped, and a missing text is
    // stored as a single space.
    QCOMPARE(harness.Rows("t_pa_Department", "FItemID, F_A, F_B"), (QStringList{"11| |7", "12|x'y|0"}));
    QCOMPARE(harness.Rows("t_pa_Personal", "FItemID, F_Day, f_Amt"),
             (QStringList{"21|2021-06-30|12.5", "22|1900-01-01|0"}));
    QCOMPARE(harness.Rows("t_pa_BankName", "FItemID, F_Swift"), QStringList{"31|BK'CN"});
    QCOMPARE(harness.reportedErrors, QStringList());
}

// The descriptor writes FPrecision as is and unquoted, so a Null leaves two
// commas and the database refuses the row before any column is added; the
// failed run leaves no file.
void ExportTests::nullPrecision()
{
    ExportHarness harness;
    harness.SetList("ItemPropDesc", {Descriptor(3, "F_T", 200, QVariant())});
    const QString log = harness.Run();

    // Precision comes last in the descriptor, so the row still gets its FPropID 1, FName 'n' and
    // the usual fill values; only FPrecision is left blank.
    QCOMPARE(harness.statements, QStringList{PropDescHead + "3,1,'n','F_T',200,,0,0,0,' ','',0,' ',' ',' ',' ',' ',' ',"
                                                            "0,0,' ',' ',' ',' ')"});
    QCOMPARE(harness.reportedErrors.size(), 1);
    // The error is the final text of the log, right after the descriptor count line, so nothing
    // was logged after the failed insert.
    QVERIFY2(log.endsWith("引出的基础属性项目总数为：1\r\n" + harness.reportedErrors.first()), qPrintable(log));
    QVERIFY(!QFileInfo::exists(harness.objectFile));
}

// Each row pairs a value with the exact literal written into a quoted column.
void ExportTests::quotedValues_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("literal");

    QTest::newRow("text") << QVariant("G1") << "'G1'";
    QTest::newRow("quotes") << QVariant("It's 'x'") << "'It''s ''x'''";
    QTest::newRow("Unicode") << QVariant("张三 ☃ é") << "'张三 ☃ é'";
    QTest::newRow("empty text") << QVariant("") << "''";
    // A Null gives an empty literal here, while a missing field gives ' ' in FName of the same
    // list, as in the auxiliary data row of statements_data.
    QTest::newRow("Null as is") << QVariant() << "''";
    QTest::newRow("whole number") << QVariant(42) << "'42'";
    QTest::newRow("negative") << QVariant(-7) << "'-7'";
    // 9007199254740993 is 2^53 + 1, which a double cannot hold exactly, so this row shows the
    // 64-bit integer is written without passing through a double.
    QTest::newRow("64-bit") << QVariant(qlonglong(9007199254740993LL)) << "'9007199254740993'";
    QTest::newRow("double") << QVariant(0.1) << "'0.1'";
    // Doubles are written without an exponent: 1e20 is written out in full as 1 followed by 20
    // zeros, and -1.5e-7 as -0.00000015.
    QTest::newRow("large double") << QVariant(1e20) << "'100000000000000000000'";
    QTest::newRow("small double") << QVariant(-1.5e-7) << "'-0.00000015'";
    // The float 0.1f gives '0.1' and not the longer decimal its double widening would show, so
    // floats are formatted at their own precision.
    QTest::newRow("single") << QVariant(0.1f) << "'0.1'";
    // Booleans are written as the words True and False, inside quotes.
    QTest::newRow("true") << QVariant(true) << "'True'";
    QTest::newRow("false") << QVariant(false) << "'False'";
    QTest::newRow("date") << QVariant(QDate(2024, 2, 29)) << "'2024-02-29'";
    // A date with time at exactly midnight drops the time part; any other time is written with
    // seconds, as in the next row.
    QTest::newRow("date and time at midnight")
        << QVariant(QDateTime(QDate(2024, 2, 29), QTime(0, 0))) << "'2024-02-29'";
    QTest::newRow("date and time") << QVariant(QDateTime(QDate(2024, 2, 29), QTime(8, 5, 9)))
                                   << "'2024-02-29 08:05:09'";
}

// Values read as is into a quoted place, through the auxiliary data's FNumber.
void ExportTests::quotedValues()
{
    QFETCH(QVariant, value);
    QFETCH(QString, literal);

    ExportHarness harness;
    // FName is given so that only FNumber changes the output; FItemRefID 5 stays unquoted.
    harness.SetList("ItemRef", {{{"FItemRefID", 5}, {"FType", 1}, {"FNumber", value}, {"FName", "n"}}});
    harness.SwitchOn({"Ref"});
    harness.Run();

    QCOMPARE(harness.statements, QStringList{ItemRefHead + "5,1," + literal + ",'n' )"});
}

void ExportTests::unquotedValues_data()
{
    QTest::addColumn<QVariant>("value");
    // Each row pairs a value with its expected unquoted text; rows with empty text expect the run
    // to refuse the value.
    QTest::addColumn<QString>("text"); // empty: the value is refused

    QTest::newRow("whole number") << QVariant(42) << "42";
    QTest::newRow("negative") << QVariant(-7) << "-7";
    QTest::newRow("64-bit") << QVariant(qlonglong(-9007199254740993LL)) << "-9007199254740993";
    QTest::newRow("double") << QVariant(2.5) << "2.5";
    QTest::newRow("single") << QVariant(0.1f) << "0.1";
    QTest::newRow("Boolean") << QVariant(true) << "True";
    // Text that is a plain decimal number is written verbatim, so "-3.50" keeps its trailing zero.
    QTest::newRow("numeric text") << QVariant("12") << "12";
    QTest::newRow("decimal text") << QVariant("-3.50") << "-3.50";
    // Any text other than a plain optionally signed decimal is refused. That includes text with
    // other words or SQL, empty text, a leading blank and exponent notation such as 1e5.
    QTest::newRow("text with condition") << QVariant("1 or 1=1") << QString();
    QTest::newRow("text with statement") << QVariant("1);drop table t_pa_item;--") << QString();
    QTest::newRow("word") << QVariant("abc") << QString();
    QTest::newRow("empty text") << QVariant("") << QString();
    QTest::newRow("blank before number") << QVariant(" 12") << QString();
    QTest::newRow("exponent") << QVariant("1e5") << QString();
    // Dates, NaN and infinity are refused even though they are not text.
    QTest::newRow("date") << QVariant(QDate(2024, 1, 1)) << QString();
    QTest::newRow("not a number") << QVariant(std::numeric_limits<double>::quiet_NaN()) << QString();
    QTest::newRow("infinity") << QVariant(std::numeric_limits<double>::infinity()) << QString();
}

// Values read as is into an unquoted place, through the auxiliary data's FItemRefID.
void ExportTests::unquotedValues()
{
    QFETCH(QVariant, value);
    QFETCH(QString, text);

    ExportHarness harness;
    // FItemRefID is the first value of the t_Pa_ItemRef insert and is written without quotes, so
    // it carries the value under test.
    harness.SetList("ItemRef", {{{"FItemRefID", value}, {"FType", 1}, {"FNumber", "G1"}, {"FName", "n"}}});
    harness.SwitchOn({"Ref"});
    const QString log = harness.Run();

    if (!text.isEmpty()) {
        QCOMPARE(harness.statements, QStringList{ItemRefHead + text + ",1,'G1','n' )"});
        // Reading the row back shows the accepted statement was actually run and stored.
        QCOMPARE(harness.Rows("t_Pa_ItemRef", "FNumber"), QStringList{"G1"});
        return;
    }
    // A refused value stops the export before any statement is recorded.
    QCOMPARE(harness.statements, QStringList());
    QCOMPARE(harness.reportedErrors.size(), 1);
    const QString error = harness.reportedErrors.first();
    // The error must name the field, FItemRefID, and carry the not-a-number phrase.
    QVERIFY2(error.contains("FItemRefID") && error.contains("不是数字"), qPrintable(error));
    QVERIFY2(log.endsWith("引出辅助资料总数为：1\r\n" + error), qPrintable(log));
    // A refused value leaves no object file, as nullPrecision also checks.
    QVERIFY(!QFileInfo::exists(harness.objectFile));
}

// A column name is accepted only as the F_ prefix followed by at least one letter, digit or
// underscore, with letters from any script. The whole name is at most 64 characters, so F_ plus 62
// is accepted and F_ plus 63 refused. Blanks inside, quotes, brackets, semicolons and line breaks
// are refused.
void ExportTests::userColumnNames_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("letters, digits, underscore") << "f_Ab_9" << true;
    QTest::newRow("prefix alone") << "F_" << false;
    QTest::newRow("64 characters") << "F_" + QString(62, u'x') << true;
    QTest::newRow("65 characters") << "F_" + QString(63, u'x') << false;
    QTest::newRow("blank inside") << " F_A B " << false;
    QTest::newRow("statement inside") << "F_A int; drop table t_pa_item" << false;
    QTest::newRow("quote") << "F_A'" << false;
    QTest::newRow("bracket") << "F_[A]" << false;
    QTest::newRow("letters of any script") << "F_名称" << true;
    QTest::newRow("line break") << "F_A\r\n" << false;
}

void ExportTests::userColumnNames()
{
    QFETCH(QString, column);
    QFETCH(bool, accepted);

    ExportHarness harness;
    // Type code 3 with class 3, so an accepted name leads to an int column on t_pa_personal.
    harness.SetList("ItemPropDesc", {Descriptor(3, column, 3, 0)});
    const QString log = harness.Run();

    if (accepted) {
        QCOMPARE(harness.Rows("t_pa_itemPropDesc", "FSQLColumnName"), QStringList{column});
        // The alter wraps the trimmed name with host::QuoteIdentifier, so the expected text uses
        // the same function rather than a fixed literal.
        QCOMPARE(harness.StatementsAfterDescriptors(),
                 QStringList{"alter table t_pa_personal add " + host::QuoteIdentifier(column.trimmed()) + " int  "});
        QCOMPARE(harness.reportedErrors, QStringList());
        return;
    }
    // A refused name adds no statement after the descriptors and reports exactly one error.
    QCOMPARE(harness.StatementsAfterDescriptors(), QStringList());
    QCOMPARE(harness.reportedErrors.size(), 1);
    // The error quotes the refused name between the opening text and the invalid marker, then ends
    // with the section and the record number, here record 1.
    QVERIFY2(harness.reportedErrors.first().startsWith(QStringLiteral("自定义字段名称“")) &&
                 harness.reportedErrors.first().contains(QStringLiteral("”不合法")) &&
                 harness.reportedErrors.first().endsWith(QStringLiteral("（基础属性项目，第 1 条记录）")),
             qPrintable(harness.reportedErrors.first()));
    // The error is the last text of the log, right after the descriptor count line.
    QVERIFY2(log.endsWith("引出的基础属性项目总数为：1\r\n" + harness.reportedErrors.first()), qPrintable(log));
}

// Texts come back from the exchange file exactly as the account held them.
void ExportTests::storedTexts()
{
    ExportHarness harness;
    // Mixes CR LF pairs, a lone \n, both quote kinds and marker text already present, to show how
    // each is stored.
    const QString formula = "a=1\r\nb='x'\nc=\"y\"\r\nd=$ZZ$";
    harness.SetList("Formula", {{{"FForID", 1}, {"FForName", "O'Neil 工资 ☃"}, {"FClsID", 2}, {"FFormula", formula}}});
    harness.SetList("EmpItem", {{{"FItemID", 21},
                                 {"FItemclassID", 3},
                                 {"FNumber", "E'1"},
                                 {"FParentID", 0},
                                 {"FLevel", 1},
                                 {"FDetail", true},
                                 {"FName", "D'Angelo"},
                                 {"FIsDelete", 0}}});
    harness.SwitchOn({"Formula", "Emp"});
    harness.Run();

    // Read back, each CR LF pair is stored as $ZZ$ and cannot be told apart from the marker text
    // that was already in the formula. The lone \n and the double quotes stay, and single quotes
    // come back undoubled.
    QCOMPARE(harness.Rows("t_paFormula", "FForName, FFormula"),
             QStringList{"O'Neil 工资 ☃|a=1$ZZ$b='x'\nc=\"y\"$ZZ$d=$ZZ$"});
    // The missing FFullName is stored as a single space, and FDetail true comes back as 1.
    QCOMPARE(harness.Rows("t_pa_item", "FNumber, FName, FFullName, FDetail"), QStringList{"E'1|D'Angelo| |1"});
}
