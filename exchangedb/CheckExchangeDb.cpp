#include "exchangedb/ExchangeDb.h"
#include "exchangedb/ExchangeProvider.h"
#include "exchangedb/ImportQueries.h"
#include "exchangedb/SealedFile.h"
#include "host/Dictionary.h"
#include "host/ExchangeFormat.h"
#include "host/Identifiers.h"
#include "host/Localize.h"
#include "sqlite/Error.h"

#include <QDir>
#include <QStringList>
#include <functional>
#include <sqlite3.h>

namespace exchangedb {

namespace {
struct RequiredTable {
    QString query;
    QStringList columns;
};

// The columns the import and the data service rely on, table by table, in the
// letters the template bears.
const RequiredTable Requirements[] = {
    {"Select * From t_pa_item Where 1=2",
     {"FItemID", "FItemclassID", "FNumber", "FParentID", "FDetail", "FName", "FIsDelete", "FIsEdit", "FFullName"}},
    {"Select * From t_pa_Department Where 1=2", {"FItemID", "FNote"}},
    {"Select * From t_pa_Personal Where 1=2",
     {"FItemID", "FGender", "FAddress", "FPhone", "FID", "FDuty", "FDegree", "FHireDate", "FLeaveDate", "FEmpGroupID",
      "FItemDepID", "FBankID", "FBankAccount", "FNote", "FPositionName", "FPositionIndex"}},
    {"Select * From t_pa_BankName Where 1=2", {"FItemID", "FLong"}},
    {"Select * From t_paitem Where 1=2",
     {"FItemID", "FItemName", "Fattrib", "FSno", "FCurrencyID", "FEmpField", "FIsPayRollData", "Fweisu", "FDataType",
      "FFieldType", "FFieldSize", "FIsEDit"}},
    {"Select * From t_paFormula Where 1=2", {"FForID", "FForName", "FClsID", "FFormula", "FIsEDit"}},
    {"Select * From t_PAZeroset Where 1=2", {"FClsID", "FZeroItemID", "FZeroLevel", "FLastItemID"}},
    {"Select * From t_pa_Taxinit Where 1=2",
     {"FTaxInID", "FClsID", "FName", "FTaxID", "FIncomItemID", "FTaxPeriod", "FCurrencyID", "FExchangeR", "FItemID",
      "Fbasic", "Fotherexp"}},
    {"Select * From t_pa_TaxPama Where 1=2", {"FTaxID", "FClsID", "FName"}},
    {"Select * From t_pa_TaxPamaRef Where 1=2", {"FTaxID", "FDegree", "Fmindeg", "Fmaxdeg", "FtaxRate", "Faddition"}},
    {"Select * From t_pa_TaxPaItem Where 1=2", {"FID", "FClsID", "FName"}},
    {"Select * From t_Pa_TaxPaItemRef Where 1=2", {"FID", "FItemID", "Fattrib"}},
    {"Select * From t_Pa_ItemRef Where 1=2", {"FItemRefID", "FType", "FNumber", "FName"}},
    {"Select * From t_Pa_ItemRefType Where 1=2", {"FTypeID", "FName", "FUnFisplay"}},
    // What the data service reads of a user-defined column's descriptor.
    {"Select * From t_pa_itemPropDesc Where 1=2", {"FItemClassID", "FSQLColumnName", "FDataType", "FPrecision"}},
};

const QString StructureMessage = QT_TRANSLATE_NOOP("ntv", "此数据库的结构不符合标准。请重新选择。");
const QString NotAnExchangeFile = QT_TRANSLATE_NOOP("ntv", "“%1”不是工资基础数据库，或已损坏。");

StructureCheck Refused(const QString &reason)
{
    return {CheckVerdict::Refused, reason};
}

QString Shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// The schema objects that an exchange database may not hold: the template
// has plain tables and indexes only. A view, trigger, virtual table or a
// generated or hidden column could make reading the file run code or take
// without bound; their name and kind, or empty when there is none.
QString ForeignObject(sqlite3 *db)
{
    sqlite::Statement objects(db, QStringLiteral("SELECT type, name, sql FROM sqlite_schema"));
    QStringList tables;
    while (objects.Step()) {
        const QString type = objects.ColumnValue(0).toString();
        const QString name = objects.ColumnValue(1).toString();
        if (type != QLatin1String("table") && type != QLatin1String("index"))
            return type + u' ' + host::VisibleText(name);
        if (type == QLatin1String("table")) {
            if (objects.ColumnValue(2).toString().simplified().startsWith(QLatin1String("CREATE VIRTUAL"),
                                                                          Qt::CaseInsensitive))
                return QStringLiteral("virtual table ") + host::VisibleText(name);
            tables << name;
        }
    }
    sqlite::Statement hidden(db, QStringLiteral("SELECT name FROM pragma_table_xinfo(?) WHERE hidden <> 0"));
    for (const QString &table : std::as_const(tables)) {
        hidden.BindText(0, table);
        if (hidden.Step()) {
            const QString column = hidden.ColumnValue(0).toString();
            hidden.Reset();
            return QStringLiteral("column %1.%2").arg(host::VisibleText(table), host::VisibleText(column));
        }
    }
    return QString();
}

// The table a requirement's query reads: "Select * From <table> Where 1=2".
QString TableOf(const RequiredTable &requirement)
{
    return requirement.query.section(u' ', 3, 3);
}

// True when the database holds at least one table of an exchange database:
// one that holds none (an empty file among them) is some other file, not an
// exchange database of another structure.
bool HoldsAnExchangeTable(sqlite3 *db)
{
    sqlite::Statement tables(db, QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table'"));
    while (tables.Step()) {
        const QString name = tables.ColumnValue(0).toString();
        for (const RequiredTable &requirement : Requirements) {
            if (TableOf(requirement).compare(name, Qt::CaseInsensitive) == 0)
                return true;
        }
    }
    return false;
}

// The most user-defined columns the file describes for one item class.
int MostUserColumnsOfAClass(sqlite3 *db)
{
    sqlite::Statement count(db,
                            QStringLiteral("SELECT count(DISTINCT lower(trim(FSQLColumnName))) FROM t_pa_itemPropDesc "
                                           "WHERE FItemClassID IN (2, 3, 81) AND FSQLColumnName LIKE 'F[_]%' "
                                           "GROUP BY FItemClassID ORDER BY 1 DESC LIMIT 1"));
    return count.Step() ? int(count.ColumnValue(0).toLongLong()) : 0;
}

// True when every query of an import compiles on the file: each table and
// column it reads is there.
bool AnswersImportQueries(sqlite3 *db)
{
    for (const ImportQuery *query : AllImportQueries()) {
        try {
            sqlite::Statement prepared(db, query->select + query->order);
        } catch (const sqlite::Error &) {
            return false;
        }
    }
    return true;
}

// PRAGMA quick_check: "ok", or what it found first.
QString QuickCheck(sqlite3 *db)
{
    sqlite::Statement check(db, QStringLiteral("PRAGMA quick_check(1)"));
    return check.Step() ? check.ColumnValue(0).toString() : QString();
}

// Whether the export that wrote the file completed (ExchangeDraft.h).
bool ExportCompleted(ExchangeConnection &connection)
{
    const host::RecordSetPtr version = connection.OpenRecordSet(QStringLiteral("PRAGMA user_version"));
    const bool completed = version->IsEOF() || (version->FieldValue(0).toInt() & ExportIncompleteMark) == 0;
    version->Close();
    return completed;
}
} // namespace

namespace {
// The check of a file that opened; path is what the reasons call it.
StructureCheck CheckOpened(ExchangeConnection &connection, const QString &path)
{
    if (!HoldsAnExchangeTable(connection.handle()))
        return Refused(host::LocalizeText(NotAnExchangeFile).arg(Shown(path)));
    host::Dictionary columns;
    for (const RequiredTable &table : Requirements) {
        const host::RecordSetPtr fields = connection.OpenRecordSet(table.query);
        for (int i = 0; i < fields->FieldCount(); ++i)
            columns.SetValue(fields->FieldName(i), fields->FieldType(i));
        for (const QString &column : table.columns) {
            if (!columns.Exists(column))
                return Refused(host::LocalizeText(StructureMessage));
        }
        columns.Clear();
        fields->Close();
    }
    sqlite3 *db = connection.handle();
    if (const QString foreign = ForeignObject(db); !foreign.isEmpty())
        return Refused(
            host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "“%1”含有工资基础数据库中不应有的对象（%2），不能引入。"))
                .arg(Shown(path), foreign));
    if (!AnswersImportQueries(db))
        return Refused(host::LocalizeText(StructureMessage));
    if (const int most = MostUserColumnsOfAClass(db); most > host::MaxUserColumnsPerClass)
        return Refused(
            host::LocalizeText(
                QT_TRANSLATE_NOOP("ntv", "“%1”为一类数据定义了 %2 个自定义字段，多于允许的 %3 个，不能引入。"))
                .arg(Shown(path))
                .arg(most)
                .arg(host::MaxUserColumnsPerClass));
    if (const QString check = QuickCheck(db); check != QLatin1String("ok"))
        return Refused(host::LocalizeText(NotAnExchangeFile).arg(Shown(path)));
    if (!ExportCompleted(connection))
        return {CheckVerdict::Incomplete,
                host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "“%1”来自一次没有完成的引出，只含部分数据。"))
                    .arg(Shown(path))};
    return {CheckVerdict::Passed, QString()};
}

// Opens and checks; the connection, each record set and the column
// Dictionary are released before it returns, on every path, so that no
// message waits while the file is held open.
StructureCheck OpenAndCheck(const std::function<std::unique_ptr<ExchangeConnection>()> &open, const QString &path)
{
    try {
        const std::unique_ptr<ExchangeConnection> connection = open();
        return CheckOpened(*connection, path);
    } catch (const ProviderError &error) {
        // A file that is no database, or a damaged one, and one that could
        // not be read say why.
        return Refused(error.description());
    } catch (const sqlite::Error &error) {
        // A file cut short or damaged beyond its first pages fails at a read.
        if (error.code() == host::DbCode::Corrupt)
            return Refused(host::LocalizeText(NotAnExchangeFile).arg(Shown(path)));
        return Refused(host::LocalizeText(StructureMessage));
    } catch (...) {
        return Refused(host::LocalizeText(StructureMessage));
    }
}
} // namespace

StructureCheck CheckExchangeDb(const QString &path)
{
    // No database to the engine either, but the structure message would send
    // the user after the wrong fault.
    if (HasSealedLayout(path))
        return Refused(
            host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "“%1”不是加密的交换文件，也不是交换文件。")).arg(Shown(path)));
    return OpenAndCheck([&path] { return OpenExchangeDb(path, Access::ReadOnly); }, path);
}

StructureCheck CheckExchangeImage(QByteArrayView image, const QString &name)
{
    return OpenAndCheck([&] { return OpenExchangeImage(image, name); }, name);
}

} // namespace exchangedb
