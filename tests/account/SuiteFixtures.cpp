/*
 * Builds, fills, imports and dumps test accounts, either as database files in a directory or, when
 * a server location is set in the environment, as databases created on that server and dropped
 * afterwards. Connection opens its own named connection to either backend and runs SQL with
 * positional values, throwing host::Error on any failure. CreateExchange and WriteExchange make an
 * exchange store and copy named record sets into it in the Specs layout. ImportExchange reads that
 * store back through an XferUpdate service kind by kind, committing after each. DumpAccount
 * renders an account's tables as sorted text rows so that two accounts can be compared.
 */
#include "SuiteFixtures.h"

#include "host/Error.h"
#include "host/RecordSet.h"
#include "host/Value.h"

#include "account/AccountLocation.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QUrl>
#include <atomic>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace fixture {

// The account location is placed after AcctDB=, which is where the service finds the account to
// open; the other settings are fixed for every test.
QString Props(const QString &account)
{
    return QStringLiteral("Language=CHS;R5VERSION=QBX;AcctDB=%1;UserName=admin;").arg(account);
}

namespace {
std::atomic<int> connectionCounter{0}; // imports may run in two threads at once
// Databases created on the server by this process, in creation order; its size gives the running
// number in each new name, and DropServerAccounts empties it.
QStringList serverDatabases;

// The location of another database on the test server.
QString WithDatabase(const QString &uri, const QString &database)
{
    QUrl url(uri);
    url.setPath(u'/' + database);
    return url.toString();
}

// Renders one field for Rows: Null becomes "<null>", so it differs from empty text, and everything
// else is its string form.
QString Render(const QVariant &v)
{
    if (v.typeId() == QMetaType::Bool) // a comparison on the server; the embedded store gives 1 or 0
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return host::IsNull(v) ? QStringLiteral("<null>") : v.toString();
}

// Turns a failed prepare or exec into host::Error carrying the driver's error text followed by the
// SQL that failed.
void Check(bool ok, const QSqlQuery &query, const QString &sql)
{
    if (!ok)
        throw host::Error(0, QStringLiteral("%1 -- %2").arg(query.lastError().text(), sql), QStringLiteral("fixture"));
}
} // namespace

// An empty value means every test uses database files; OnServer and NewLocation decide on this
// alone.
QString ServerUri()
{
    return qEnvironmentVariable("PAVIEW_TEST_PG_URI");
}

bool OnServer()
{
    return !ServerUri().isEmpty();
}

// Returns a file path in dir when there is no server; otherwise creates a new server database and
// returns the server location with that database in its path.
QString NewLocation(const QDir &dir, const QString &name)
{
    if (!OnServer())
        return dir.filePath(name);
    // For example pid 4242, no database made yet and name "a.db" give paview_4242_1_a_db; dots are
    // replaced so the name stays a plain identifier.
    QString database = QStringLiteral("paview_%1_%2_%3")
                           .arg(QCoreApplication::applicationPid())
                           .arg(serverDatabases.size() + 1)
                           .arg(QString(name).replace(u'.', u'_'));
    // The database is created over a connection to the server location itself, then recorded so
    // DropServerAccounts removes it.
    Connection(ServerUri()).Exec(QStringLiteral("CREATE DATABASE ") + database);
    serverDatabases.append(database);
    return WithDatabase(ServerUri(), database);
}

// Makes a new location and creates an account in it, with demo data of the given size when one is
// passed.
QString NewAccount(const QDir &dir, const QString &name, std::optional<account::DemoSize> size)
{
    const QString location = NewLocation(dir, name);
    account::CreateAccount(location, size);
    return location;
}

// Does nothing when no server is set; otherwise drops each recorded database, with FORCE so that
// connections left open do not block the drop.
void DropServerAccounts()
{
    if (!OnServer())
        return;
    Connection admin(ServerUri());
    for (const QString &database : std::as_const(serverDatabases))
        admin.Exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database));
    serverDatabases.clear();
}

// A path that parses as a server location opens a PostgreSQL connection; anything else is taken as
// a file for the embedded SQLite store.
Connection::Connection(const QString &path)
{
    // Each connection needs its own name in Qt's connection registry; the shared counter gives
    // fixture-1, fixture-2 and so on, also across threads.
    const QString name = QStringLiteral("fixture-%1").arg(++connectionCounter);
    if (const std::optional<account::ServerLocation> server = account::ParseServerLocation(path)) {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        m_db.setHostName(server->host);
        m_db.setPort(server->port);
        m_db.setUserName(server->user);
        m_db.setPassword(server->password);
        m_db.setDatabaseName(server->database);
        // Numeric columns then come back as doubles rather than text, so server values render as
        // the embedded store's do.
        m_db.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    } else {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        m_db.setDatabaseName(path);
    }
    // A connection that cannot open throws at once, so a constructed Connection is always open.
    if (!m_db.open())
        throw host::Error(0, m_db.lastError().text(), QStringLiteral("fixture"));
}

Connection::~Connection()
{
    const QString name = m_db.connectionName();
    m_db.close();
    // The handle is dropped before removeDatabase, since Qt keeps a registered connection alive
    // while any QSqlDatabase copy of it remains.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

// Without values the SQL runs as is; with values it is prepared and the values are bound in order
// to its ? marks. Either way a failure throws, and a forward-only query is returned for reading.
QSqlQuery Connection::Run(const QString &sql, const QVariantList &values)
{
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    // A server prepares only queries, not statements such as CREATE DATABASE.
    bool ok = values.isEmpty() ? query.exec(sql) : query.prepare(sql);
    // Binding happens only after a successful prepare; a failed prepare keeps ok false, so Check
    // reports it.
    if (!values.isEmpty()) {
        for (const QVariant &v : values)
            query.addBindValue(v);
        ok = ok && query.exec();
    }
    Check(ok, query, sql);
    return query;
}

void Connection::Exec(const QString &sql, const QVariantList &values)
{
    Run(sql, values);
}

// Gives the first column of the first row, or an invalid QVariant when the query returns no rows.
QVariant Connection::Scalar(const QString &sql, const QVariantList &values)
{
    QSqlQuery query = Run(sql, values);
    return query.next() ? query.value(0) : QVariant();
}

// Each row becomes its fields joined by '|', for example "101|Sales|<null>", so that whole tables
// compare as string lists.
QStringList Connection::Rows(const QString &sql, const QVariantList &values)
{
    QSqlQuery query = Run(sql, values);
    QStringList rows;
    while (query.next()) {
        QStringList fields;
        for (int i = 0; i < query.record().count(); ++i)
            fields.append(Render(query.value(i)));
        rows.append(fields.join(u'|'));
    }
    return rows;
}

namespace {

// Gives ", d.F_A, d.F_B" for a class whose descriptors name F_A and F_B, in sorted order, or empty
// text when it has none; the result is appended to a select list.
QString UserColumnsSelect(Connection &c, int itemClass, const QString &alias)
{
    QString out;
    for (const QString &name :
         c.Rows(QStringLiteral("SELECT trim(FSQLColumnName) FROM t_pa_itemPropDesc WHERE FItemClassID = ? "
                               "AND upper(substr(trim(FSQLColumnName), 1, 2)) = 'F_' ORDER BY 1"),
                {itemClass}))
        out += QStringLiteral(", %1.%2").arg(alias, name);
    return out;
}

} // namespace

// Each key holds one table's rows, sorted by stable text columns. Most references are shown by the
// referenced record's number or name rather than its identifier, so accounts with different
// identifiers can still match. The category limits the tables that carry FClsID.
QMap<QString, QStringList> DumpAccount(const QString &path, int category)
{
    Connection c(path);
    QMap<QString, QStringList> dump;
    // Item columns shared by the department, bank and employee selects.
    const QString item = QStringLiteral("a.FNumber, a.FName, a.FFullName, a.FLevel, a.FDetail, a.FIsDelete, a.FIsEdit");
    // A department's parent appears as the parent's number, and its user-defined detail columns
    // follow the fixed ones.
    dump[QStringLiteral("departments")] = c.Rows(
        QStringLiteral(
            "SELECT %1, p.FNumber, d.FNote, d.FDepMemoryCode %2 FROM t_pa_item a "
            "LEFT JOIN t_pa_item p ON p.FItemID = a.FParentID LEFT JOIN t_pa_Department d ON d.FItemID = a.FItemID "
            "WHERE a.FItemClassID = 2 ORDER BY a.FNumber")
            .arg(item, UserColumnsSelect(c, 2, QStringLiteral("d"))));
    dump[QStringLiteral("banks")] = c.Rows(
        QStringLiteral(
            "SELECT %1, a.FParentID, b.FLong %2 FROM t_pa_item a LEFT JOIN t_pa_BankName b ON b.FItemID = a.FItemID "
            "WHERE a.FItemClassID = 81 ORDER BY a.FNumber")
            .arg(item, UserColumnsSelect(c, 81, QStringLiteral("b"))));
    QStringList personal;
    for (const char *column : {"FGender",        "FBirthday",      "FEmail",
                               "FAddress",       "FPhone",         "FID",
                               "FDuty",          "FDegree",        "FHireDate",
                               "FLeaveDate",     "FBankAccount",   "FNote",
                               "FPositionName",  "FPositionIndex", "FPerMemoryCode",
                               "FJobSysName",    "FCountryCode",   "FEverName",
                               "FNativePlace",   "FBirthPlace",    "FPostalcode",
                               "FHandsetCode",   "FHeight",        "FIdcardID",
                               "FIdAddress",     "FStartWorkTime", "FCompanyTime",
                               "FIndueDate",     "FProbationterm", "FCountWorkTime",
                               "FTitleName",     "FJobClassName",  "FCardType",
                               "FMarriedStatus", "FBloodType",     "FPoliticsStatus",
                               "FNationality",   "FCountry",       "FSocialSecurityCode"})
        personal.append(QStringLiteral("b.") + QLatin1String(column));
    dump[QStringLiteral("employees")] = c.Rows(
        QStringLiteral(
            "SELECT %1, a.FParentID, %2, dep.FNumber, bank.FNumber, grp.FNumber, grp.FName %3 FROM t_pa_item a "
            "LEFT JOIN t_pa_Personal b ON b.FItemID = a.FItemID LEFT JOIN t_pa_item dep ON dep.FItemID = b.FItemDepID "
            "LEFT JOIN t_pa_item bank ON bank.FItemID = b.FBankID LEFT JOIN t_Pa_ItemRef grp ON grp.FItemRefID = "
            "b.FEmpGroupID "
            "WHERE a.FItemClassID = 3 ORDER BY a.FNumber")
            .arg(item, personal.join(QStringLiteral(", ")), UserColumnsSelect(c, 3, QStringLiteral("b"))));
    dump[QStringLiteral("descriptors")] = c.Rows(QStringLiteral(
        "SELECT FItemClassID, FName, FSQLColumnName, FDataType, FPrecision, FScale, FActualType, FActualSize, "
        "FBehavior, "
        "FBrNo, FSearch, FAction, FSaveRule, FDefaultValue, FSrcTable, FSrcField, FDisplayField, FViewMask, "
        "FFilterField, "
        "FPageName, FComCall, FName_Cht, FName_En FROM t_pa_itemPropDesc ORDER BY FItemClassID, FSQLColumnName"));
    dump[QStringLiteral("wageItems")] =
        c.Rows(QStringLiteral("SELECT FItemName, Fattrib, FSno, FCurrencyID, FEmpField, FIsPayRollData, Fweisu, "
                              "FDataType, FFieldType, FFieldSize, "
                              "FIsEdit FROM t_paitem ORDER BY FItemName"));
    // Formulas, zero settings and all tax tables keep only the rows of the given category.
    dump[QStringLiteral("formulas")] =
        c.Rows(QStringLiteral("SELECT FForName, FFormula, FIsEdit FROM t_paFormula WHERE FClsID = ? ORDER BY FForName"),
               {category});
    dump[QStringLiteral("zero")] =
        c.Rows(QStringLiteral("SELECT z.FItemName, a.FZeroLevel, l.FItemName FROM t_PAZeroset a JOIN t_paitem z ON "
                              "z.FItemID = a.FZeroItemID "
                              "JOIN t_paitem l ON l.FItemID = a.FLastItemID WHERE a.FClsID = ? ORDER BY 1"),
               {category});
    dump[QStringLiteral("taxItems")] =
        c.Rows(QStringLiteral("SELECT t.FName, w.FItemName, r.Fattrib FROM t_pa_TaxPaItem t LEFT JOIN "
                              "t_Pa_TaxPaItemRef r ON r.FID = t.FID "
                              "LEFT JOIN t_paitem w ON w.FItemID = r.FItemID WHERE t.FClsID = ? ORDER BY 1, 2"),
               {category});
    dump[QStringLiteral("taxTables")] = c.Rows(
        QStringLiteral("SELECT t.FName, g.FDegree, g.Fmindeg, g.Fmaxdeg, g.FtaxRate, g.Faddition FROM t_pa_TaxPama t "
                       "LEFT JOIN t_pa_TaxPamaRef g ON g.FTaxID = t.FTaxID WHERE t.FClsID = ? ORDER BY 1, 2"),
        {category});
    dump[QStringLiteral("taxSettings")] =
        c.Rows(QStringLiteral("SELECT s.FName, t.FName, i.FName, x.FName, s.FTaxPeriod, s.FCurrencyID, s.FExchangeR, "
                              "s.Fbasic, s.Fotherexp "
                              "FROM t_pa_Taxinit s JOIN t_pa_TaxPama t ON t.FTaxID = s.FTaxID JOIN t_pa_TaxPaItem i ON "
                              "i.FID = s.FIncomItemID "
                              "JOIN t_pa_TaxPaItem x ON x.FID = s.FItemID WHERE s.FClsID = ? ORDER BY 1"),
               {category});
    dump[QStringLiteral("auxTypes")] =
        c.Rows(QStringLiteral("SELECT FName, FUnFisplay FROM t_Pa_ItemRefType ORDER BY FName"));
    dump[QStringLiteral("auxData")] =
        c.Rows(QStringLiteral("SELECT t.FName, a.FNumber, a.FName FROM t_Pa_ItemRef a JOIN t_Pa_ItemRefType t ON "
                              "t.FTypeID = a.FType ORDER BY 1, 2"));
    return dump;
}

// The exchange tables take loose column types, and WriteExchange adds the user-defined columns
// later, as it meets their descriptors.
void CreateExchange(const QString &path)
{
    Connection c(path);
    const char *tables[] = {
        "CREATE TABLE t_pa_itemPropDesc (FItemClassID int, FPropID int, FName text, FSQLColumnName text, FDataType "
        "int, "
        "FPrecision int, FScale int, FActualType int, FActualSize int, FBehavior text, FBrNo text, FSearch int, "
        "FAction text, "
        "FSaveRule text, FDefaultValue text, FSrcTable text, FSrcField text, FDisplayField text, FViewMask int, "
        "FFilterField int, FPageName text, FComCall text, FName_Cht text, FName_En text)",
        "CREATE TABLE t_pa_item (FItemID int, FItemclassID int, FNumber text, FParentID int, FLevel int, FDetail int, "
        "FName text, FFullName text, FIsDelete int, FIsEdit int)",
        "CREATE TABLE t_pa_Department (FItemID int, FNote text, FDepMemoryCode text)",
        "CREATE TABLE t_pa_Personal (FItemID int, FGender text, FBirthday text, FEmail text, FAddress text, FPhone "
        "text, "
        "FID text, FDuty text, FDegree text, FHireDate text, FLeaveDate text, FEmpGroupID int, FItemDepID int, FBankID "
        "int, "
        "FBankAccount text, FNote text, FPositionName text, FPositionIndex int, FPerMemoryCode text, FJobSysName text, "
        "FCountryCode text, FEverName text, FNativePlace text, FBirthPlace text, FPostalcode text, FHandsetCode text, "
        "FHeight text, FIdcardID text, FIdAddress text, FStartWorkTime text, FCompanyTime text, FIndueDate text, "
        "FProbationterm int, FCountWorkTime int, FTitleName text, FJobClassName text, FCardType text, FMarriedStatus "
        "text, "
        "FBloodType text, FPoliticsStatus text, FNationality text, FCountry text, FSocialSecurityCode text)",
        "CREATE TABLE t_pa_BankName (FItemID int, FLong int)",
        "CREATE TABLE t_paitem (FItemID int, FItemName text, Fattrib int, FSno int, FCurrencyID int, FEmpField text, "
        "FIsPayRollData int, Fweisu int, FDataType int, FFieldType int, FFieldSize int, FIsEDit int)",
        "CREATE TABLE t_paFormula (FForID int, FForName text, FClsID int, FFormula text, FIsEDit int)",
        "CREATE TABLE t_PAZeroset (FClsID int, FZeroItemID int, FZeroLevel int, FLastItemID int)",
        "CREATE TABLE t_pa_Taxinit (FTaxInID int, FClsID int, FName text, FTaxID int, FIncomItemID int, FTaxPeriod "
        "text, "
        "FCurrencyID text, FExchangeR float, FItemID int, Fbasic float, Fotherexp float)",
        "CREATE TABLE t_pa_TaxPama (FTaxID int, FClsID int, FName text)",
        "CREATE TABLE t_pa_TaxPamaRef (FTaxID int, FDegree int, Fmindeg float, Fmaxdeg float, FtaxRate float, "
        "Faddition float)",
        "CREATE TABLE t_pa_TaxPaItem (FID int, FClsID int, FName text)",
        "CREATE TABLE t_Pa_TaxPaItemRef (FID int, FItemID int, Fattrib int)",
        "CREATE TABLE t_Pa_ItemRef (FItemRefID int, FType int, FNumber text, FName text)",
        "CREATE TABLE t_Pa_ItemRefType (FTypeID int, FName text, FUnFisplay int)",
    };
    for (const char *sql : tables)
        c.Exec(QLatin1String(sql));
    // As in the template: the user-defined updates find their detail row by FItemID.
    for (const char *table : {"t_pa_Department", "t_pa_Personal", "t_pa_BankName"})
        c.Exec(QStringLiteral("CREATE INDEX ix_%1 ON %1 (FItemID)").arg(QLatin1String(table)));
}

namespace {

// How the export renders one column: 'n' a number as is (a Null breaks the
// statement), 'q' quoted as is (Null gives empty text), 'd' quoted with the
// default, 'z' unquoted with the default, 'b' 1 or 0, 'e' the run's FIsEdit,
// 't' quoted with the default and trimmed, 'f' a formula with line breaks folded.
struct Col {
    // Name of the column in both the source record set and the exchange table.
    const char *column;
    char mode;
    const char *def = nullptr;
};

// One exchanged list: its name in the dictionary, its table, and its columns in insert order.
struct ListSpec {
    const char *list;
    const char *table;
    QList<Col> columns;
    // 2, 3 or 81 for the department, employee and bank detail lists; the columns added for that
    // class are updated after each of their rows is inserted.
    int userClass = 0; // detail list whose user-defined columns follow
};

// The order is relied on: ItemPropDesc comes first so the user-defined columns exist before any
// detail row is written, and each item list precedes its detail list.
QList<ListSpec> Specs()
{
    // Shared by the three item lists; FDetail is written as 1 or 0 and FIsEdit always takes the
    // run's value.
    const QList<Col> item = {{"FItemID", 'n'},   {"FItemclassID", 'n'}, {"FNumber", 'q'}, {"FParentID", 'n'},
                             {"FLevel", 'n'},    {"FDetail", 'b'},      {"FName", 'q'},   {"FFullName", 'd', " "},
                             {"FIsDelete", 'n'}, {"FIsEdit", 'e'}};
    // Employee detail columns; text columns take a fixed default when Null, dates default to
    // 1900-01-01 and counters to 0.
    QList<Col> personal = {{"FItemID", 'n'}, {"FGender", 'd', "男"}, {"FBirthday", 'd', ""}};
    for (const char *c : {"FEmail", "FAddress", "FPhone", "FID", "FDuty", "FDegree"})
        personal.append({c, 'd', " "});
    personal << Col{"FHireDate", 'q'} << Col{"FLeaveDate", 'q'} << Col{"FEmpGroupID", 'n'} << Col{"FItemDepID", 'n'}
             << Col{"FBankID", 'n'} << Col{"FBankAccount", 'd', " "} << Col{"FNote", 'd', " "}
             << Col{"FPositionName", 'd', " "} << Col{"FPositionIndex", 'z', "0"};
    for (const char *c : {"FPerMemoryCode", "FJobSysName", "FCountryCode", "FEverName", "FNativePlace", "FBirthPlace",
                          "FPostalcode", "FHandsetCode", "FHeight", "FIdcardID", "FIdAddress"})
        personal.append({c, 'd', " "});
    for (const char *c : {"FStartWorkTime", "FCompanyTime", "FIndueDate"})
        personal.append({c, 'd', "1900-01-01"});
    personal << Col{"FProbationterm", 'z', "0"} << Col{"FCountWorkTime", 'z', "0"};
    for (const char *c : {"FTitleName", "FJobClassName", "FCardType", "FMarriedStatus", "FBloodType", "FPoliticsStatus",
                          "FNationality", "FCountry", "FSocialSecurityCode"})
        personal.append({c, 'd', " "});

    return {
        {"ItemPropDesc",
         "t_pa_itemPropDesc",
         {{"FItemClassID", 'n'},
          {"FPropID", 'n'},
          {"FName", 'd', " "},
          {"FSQLColumnName", 'd', " "},
          {"FDataType", 'n'},
          {"FPrecision", 'n'},
          {"FScale", 'n'},
          {"FActualType", 'n'},
          {"FActualSize", 'n'},
          {"FBehavior", 'd', " "},
          {"FBrNo", 't', " "},
          {"FSearch", 'z', "0"},
          {"FAction", 'd', " "},
          {"FSaveRule", 'd', " "},
          {"FDefaultValue", 'd', " "},
          {"FSrcTable", 'd', " "},
          {"FSrcField", 'd', " "},
          {"FDisplayField", 'd', " "},
          {"FViewMask", 'n'},
          {"FFilterField", 'z', "0"},
          {"FPageName", 'd', " "},
          {"FComCall", 'd', " "},
          {"FName_Cht", 'd', " "},
          {"FName_En", 'd', " "}}},
        {"DepItem", "t_pa_item", item},
        {"Dep", "t_pa_Department", {{"FItemID", 'n'}, {"FNote", 'd', " "}, {"FDepMemoryCode", 'q'}}, 2},
        {"EmpItem", "t_pa_item", item},
        {"Emp", "t_pa_Personal", personal, 3},
        {"BankItem", "t_pa_item", item},
        {"Bank", "t_pa_BankName", {{"FItemID", 'n'}, {"FLong", 'n'}}, 81},
        {"PaItem",
         "t_paitem",
         {{"FItemID", 'n'},
          {"FItemName", 'q'},
          {"Fattrib", 'n'},
          {"FSno", 'n'},
          {"FCurrencyID", 'n'},
          {"FEmpField", 'q'},
          {"FIsPayRollData", 'n'},
          {"Fweisu", 'n'},
          {"FDataType", 'n'},
          {"FFieldType", 'n'},
          {"FFieldSize", 'n'},
          {"FIsEDit", 'e'}}},
        {"Formula",
         "t_paFormula",
         {{"FForID", 'n'}, {"FForName", 'q'}, {"FClsID", 'n'}, {"FFormula", 'f'}, {"FIsEDit", 'e'}}},
        {"Zero", "t_PAZeroset", {{"FClsID", 'n'}, {"FZeroItemID", 'n'}, {"FZeroLevel", 'n'}, {"FLastItemID", 'n'}}},
        {"TaxInit",
         "t_pa_Taxinit",
         {{"FTaxInID", 'n'},
          {"FClsID", 'n'},
          {"FName", 'q'},
          {"FTaxID", 'n'},
          {"FIncomItemID", 'n'},
          {"FTaxPeriod", 'q'},
          {"FCurrencyID", 'q'},
          {"FExchangeR", 'n'},
          {"FItemID", 'n'},
          {"Fbasic", 'n'},
          {"Fotherexp", 'n'}}},
        {"TaxPama", "t_pa_TaxPama", {{"FTaxID", 'n'}, {"FClsID", 'n'}, {"FName", 'q'}}},
        {"TaxPamaRef",
         "t_pa_TaxPamaRef",
         {{"FTaxID", 'n'},
          {"FDegree", 'n'},
          {"Fmindeg", 'n'},
          {"Fmaxdeg", 'n'},
          {"FtaxRate", 'n'},
          {"Faddition", 'n'}}},
        {"TaxPaItem", "t_pa_TaxPaItem", {{"FID", 'n'}, {"FClsID", 'n'}, {"FName", 'q'}}},
        {"TaxPaItemRef", "t_Pa_TaxPaItemRef", {{"FID", 'n'}, {"FItemID", 'n'}, {"Fattrib", 'n'}}},
        {"ItemRef", "t_Pa_ItemRef", {{"FItemRefID", 'n'}, {"FType", 'n'}, {"FNumber", 'q'}, {"FName", 'd', " "}}},
        {"ItemRefType", "t_Pa_ItemRefType", {{"FTypeID", 'n'}, {"FName", 'q'}, {"FUnFisplay", 'n'}}},
    };
}

// Gives the value to bind for one column under its mode; for example FSearch ('z', default "0")
// gives 0 for Null, and FBrNo ('t') turns "  01 " into "01".
QVariant Rendered(const Col &col, const QVariant &v, int isEdit, const QString &list)
{
    const QString def = QString::fromUtf8(col.def ? col.def : "");
    switch (col.mode) {
    // An unquoted number cannot be written from a Null, so a Null here stops the export and names
    // the list and column.
    case 'n':
        if (host::IsNull(v))
            throw host::Error(0,
                              QStringLiteral("%1.%2 is Null in an unquoted place").arg(list, QLatin1String(col.column)),
                              QStringLiteral("fixture export"));
        return v;
    case 'q': return host::IsNull(v) ? QString(QLatin1String("")) : v.toString();
    case 'd': return host::IsNull(v) ? def : v.toString();
    case 'z': return host::IsNull(v) ? QVariant(def.toInt()) : v;
    case 'b': return host::IsNull(v) ? 0 : (host::ToBoolean(v) ? 1 : 0);
    case 'e': return isEdit;
    case 't': return (host::IsNull(v) ? def : v.toString()).trimmed();
    // ImportExchange turns $ZZ$ back into line breaks, so a multi-line formula survives the round
    // trip.
    case 'f': return v.toString().replace(QStringLiteral("\r\n"), QStringLiteral("$ZZ$"));
    }
    return v;
}

// Gives the type text for an added column; a code outside the listed ones is text sized by the
// precision, for example a Null precision gives " TEXT( 0)  ".
QString UserColumnType(int code, const QVariant &precision)
{
    switch (code) {
    case 7:
    case 135: return QStringLiteral(" date  ");
    case 11: return QStringLiteral(" byte  ");
    case 3: return QStringLiteral(" int  ");
    case 5: return QStringLiteral(" float  ");
    case 6: return QStringLiteral(" currency ");
    default: return QStringLiteral(" TEXT( %1)  ").arg(host::IsNull(precision) ? 0 : precision.toInt());
    }
}

} // namespace

// Writes every list in Specs that the dictionary holds with at least one row; lists absent, Null
// or empty are skipped. isEdit replaces every FIsEdit value.
void WriteExchange(const host::Dictionary &lists, const QString &path, int isEdit)
{
    Connection c(path);
    c.db().transaction();                              // one commit: the test's disk need not flush per row
    // User-defined columns added so far, per class, with their type codes; the codes later decide
    // each column's Null default.
    QMap<int, QList<QPair<QString, int>>> userColumns; // class -> (name, type code)
    const QMap<int, QString> userTables = {{2, QStringLiteral("t_pa_department")},
                                           {3, QStringLiteral("t_pa_personal")},
                                           {81, QStringLiteral("t_pa_bankname")}};
    for (const ListSpec &spec : Specs()) {
        const host::Value entry = lists.GetValue(QLatin1String(spec.list));
        if (host::IsNull(entry))
            continue;
        const host::RecordSetPtr set = entry.value<host::RecordSetPtr>();
        if (!set || set->IsEOF())
            continue;
        // The set is moved to its last row and back before RecordCount is read, and the loop then
        // advances exactly that many rows from the first.
        set->MoveLast();
        set->MoveFirst();
        const int n = set->RecordCount();
        QStringList names;
        for (const Col &col : spec.columns)
            names.append(QLatin1String(col.column));
        QStringList marks;
        marks.fill(QStringLiteral("?"), names.size());
        // For example the TaxPama list gives "INSERT INTO t_pa_TaxPama (FTaxID,FClsID,FName)
        // VALUES (?,?,?)".
        const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(QLatin1String(spec.table), names.join(u','), marks.join(u','));
        for (int i = 0; i < n; ++i) {
            QVariantList values;
            for (const Col &col : spec.columns)
                values.append(Rendered(col, set->Field(QLatin1String(col.column)), isEdit, QLatin1String(spec.list)));
            c.Exec(insert, values);
            // A descriptor of class 2, 3 or 81 whose column starts with F_ adds that column to the
            // class's detail table; for example class 3, F_101, code 3 runs "alter table
            // t_pa_personal add F_101 int  ".
            if (QLatin1String(spec.list) == QLatin1String("ItemPropDesc")) {
                const QString name = set->Field(QStringLiteral("FSQLColumnName")).toString().trimmed();
                const int itemClass = set->Field(QStringLiteral("FItemClassID")).toInt();
                if (userTables.contains(itemClass) && name.left(2).toUpper() == QLatin1String("F_")) {
                    const int code = set->Field(QStringLiteral("FDataType")).toInt();
                    c.Exec(QStringLiteral("alter table %1 add %2%3")
                               .arg(userTables.value(itemClass), name,
                                    UserColumnType(code, set->Field(QStringLiteral("FPrecision")))));
                    userColumns[itemClass].append({name, code});
                }
            }
            // The detail row was just inserted with the fixed columns only, so the user-defined
            // values are set on it by FItemID.
            if (spec.userClass != 0 && !userColumns.value(spec.userClass).isEmpty()) {
                QStringList sets;
                QVariantList values;
                for (const auto &[name, code] : userColumns.value(spec.userClass)) {
                    const QVariant v = set->Field(name);
                    sets.append(name + QStringLiteral("=?"));
                    // Number-type codes default to 0, date codes to 1900-01-01 and all others to a
                    // single space when the value is Null.
                    if (code == 11 || code == 3 || code == 5 || code == 6)
                        values.append(host::IsNull(v) ? QVariant(0) : v);
                    else if (code == 7 || code == 135)
                        values.append(host::IsNull(v) ? QStringLiteral("1900-01-01") : v.toString());
                    else
                        values.append(host::IsNull(v) ? QStringLiteral(" ") : v.toString());
                }
                // FItemID is bound last, matching the final ? in the Where clause.
                values.append(set->Field(QStringLiteral("FItemID")));
                c.Exec(QStringLiteral("Update %1 Set %2 Where FItemID = ?")
                           .arg(userTables.value(spec.userClass), sets.join(u',')),
                       values);
            }
            set->MoveNext();
        }
    }
    c.db().commit();
}

namespace {

// One kind of the import: its query and the service method that takes its rows.
struct ImportKind {
    QString kind;
    QString sql;
    std::function<host::Value(host::Dictionary &)> store;
};

} // namespace

// Feeds each row of the exchange store at path to the matching service method, first the
// user-defined column descriptors, then the records kind by kind. An empty kinds list runs every
// kind. The returned counts cover only the records, not the descriptors.
ImportCounts ImportExchange(const QString &path, host::XferUpdate &service, const QString &props, int category,
                            const QStringList &kinds, const QString &depFilter, const QString &empFilter)
{
    // A step runs when kinds is empty or names its kind; every step sharing a name, such as the
    // four Tax steps, runs or skips together.
    const auto on = [&](const char *kind) { return kinds.isEmpty() || kinds.contains(QLatin1String(kind)); };
    Connection c(path);
    ImportCounts counts;
    QString depList, empList, bankList;
    // Runs one query and passes each row as a Dictionary keyed by column name; a boolean true
    // result counts as stored, anything else as refused.
    const auto run = [&](const QString &sql, const std::function<host::Value(host::Dictionary &)> &store,
                         bool formula) {
        QSqlQuery query(c.db());
        query.setForwardOnly(true);
        const bool ok = query.exec(sql);
        Check(ok, query, sql);
        while (query.next()) {
            host::Dictionary record;
            const QSqlRecord fields = query.record();
            for (int i = 0; i < fields.count(); ++i) {
                QVariant v = query.value(i);
                // Undoes WriteExchange's folding, giving back the formula's line breaks.
                if (formula && fields.fieldName(i) == QLatin1String("FFormula"))
                    v = v.toString().replace(QStringLiteral("$ZZ$"), QStringLiteral("\r\n"));
                record.SetValue(fields.fieldName(i), v);
            }
            // Every record carries the run's category, set after the row's own columns so it
            // overrides any FClsID they hold.
            record.SetValue(QStringLiteral("FClsID"), category);
            if (host::ToBoolean(store(record)))
                ++counts.stored;
            else
                ++counts.refused;
        }
    };

    // Descriptor pass: each F_ column of classes 2, 3 and 81 is stored by SaveImpTableStruct, and
    // its result is added to that class's column list with a tab after it.
    run(
        QStringLiteral("select * from t_pa_itempropdesc where (FItemClassID=2 or FItemClassID=3 or FItemClassID=81) "
                       "and FSQLColumnName like 'F\\_%' escape '\\'"),
        [&](host::Dictionary &record) {
            const int itemClass = record.GetValue(QStringLiteral("FItemClassID")).toInt();
            // Only enabled kinds collect a column list; the list of a kind that is not run stays
            // empty.
            QString *list = itemClass == 2 && on("Dep")     ? &depList
                            : itemClass == 3 && on("Emp")   ? &empList
                            : itemClass == 81 && on("Bank") ? &bankList
                                                            : nullptr;
            if (list)
                *list += service.SaveImpTableStruct(props, record).toString() + u'\t';
            // Descriptors always count as stored here, and those counts are cleared right after.
            return host::Value(true);
        },
        false);
    // As the import does: the columns, then each kind's records, are made durable before the next.
    service.CommitStored(props);
    // Counting restarts, so the result reflects the records alone.
    counts = {};
    // A filter, when given, is appended to its query as " AND " plus the filter; depFilter narrows
    // only departments and empFilter only employees.
    const QString dep = depFilter.trimmed().isEmpty() ? QString() : QStringLiteral(" AND ") + depFilter;
    const QString emp = empFilter.trimmed().isEmpty() ? QString() : QStringLiteral(" AND ") + empFilter;
    // Steps run in this order: departments, reference types, references and banks come before
    // employees, whose rows carry the numbers of their department, group and bank, and tax items
    // and tables come before the tax settings that join them. Each step's lambda reads the column
    // lists built above by reference.
    const QList<ImportKind> steps = {
        {QStringLiteral("Dep"),
         QStringLiteral(
             "Select Distinct a.* ,d.* from  t_pa_item a Left Join t_pa_Department d ON  d.FitemID=a.FitemID  "
             "Where a.FItemClassId = 2 AND a.FIsDelete = 0 %1 Order by a.Fnumber ")
             .arg(dep),
         [&](host::Dictionary &r) { return service.SaveImpDepData(props, r, depList); }},
        {QStringLiteral("Ref"), QStringLiteral("Select Distinct * from t_Pa_ItemRefType "),
         [&](host::Dictionary &r) { return service.SaveImpItemRefTypeData(props, r); }},
        {QStringLiteral("Ref"),
         QStringLiteral("Select Distinct a.*,b.Fname AS FTypeName from t_Pa_ItemRef a  Inner Join t_Pa_ItemRefType b "
                        "On a.Ftype=b.FtypeID "),
         [&](host::Dictionary &r) { return service.SaveImpItemRefData(props, r); }},
        {QStringLiteral("Bank"),
         QStringLiteral("Select Distinct a.* ,b.* from t_pa_item a Left Join t_pa_BankName b ON  b.FitemID=a.FitemID  "
                        "Where a.FItemClassId = 81 AND a.FIsDelete = 0 Order by a.Fnumber "),
         [&](host::Dictionary &r) { return service.SaveImpBankData(props, r, bankList); }},
        {QStringLiteral("Emp"),
         QStringLiteral(
             " SELECT b.*, a.FItemclassID, a.FNumber, a.FParentID, a.FLevel,  a.FDetail, a.FName, a.FIsDelete, "
             "a.FIsEdit,a.FFullName,  d.FNumber AS FDepNumber, d.FName AS FDepName, t.FNumber AS FGroupNumber, "
             "t.FName AS FGroupName,  z.FNumber AS FBankNumber, z.FName AS FBankName  FROM ((((t_Pa_Item a Left "
             "JOIN t_Pa_Personal b ON b.FItemID = a.FItemID)  LEFT JOIN t_Pa_Item d ON b.FItemDepID = d.FItemID)  "
             "LEFT JOIN t_Pa_Item z ON b.FBankID = z.FItemID)   LEFT JOIN t_PA_ItemRef t ON b.FEmpGroupID = "
             "t.FItemRefID)  Where a.FitemClassId=3 %1 Order by a.Fnumber ")
             .arg(emp),
         [&](host::Dictionary &r) { return service.SaveImpEmpData(props, r, empList); }},
        {QStringLiteral("PaItem"), QStringLiteral("Select Distinct * from t_paitem Where FFieldType=1"),
         [&](host::Dictionary &r) { return service.SaveImpPaItemData(props, r); }},
        {QStringLiteral("Formula"), QStringLiteral("Select a.* from t_paFormula a"),
         [&](host::Dictionary &r) { return service.SaveImpFormulaData(props, r); }},
        {QStringLiteral("Zero"),
         QStringLiteral(
             "Select Distinct a.* ,b.FitemName AS FZeroName ,c.FitemName AS FLastName  from ((t_PAZeroset a  Inner "
             "Join t_paItem b On a.FZeroItemID=b.FitemID) Inner Join t_paItem c On a.FLastItemID=c.FitemID)"),
         [&](host::Dictionary &r) { return service.SaveImpZeroSetData(props, r); }},
        {QStringLiteral("Tax"), QStringLiteral("Select Distinct a.* from t_pa_TaxPaItem a "),
         [&](host::Dictionary &r) { return service.SaveImpTaxPaItemData(props, r); }},
        {QStringLiteral("Tax"),
         QStringLiteral(
             "Select Distinct a.*,b.Fname,c.FitemName from ((t_Pa_TaxPaItemRef a  Inner Join t_pa_TaxPaItem b on "
             "a.Fid=b.Fid)  Inner Join t_paItem c On a.FitemId=c.FitemID) "),
         [&](host::Dictionary &r) { return service.SaveImpTaxPaItemRefData(props, r); }},
        {QStringLiteral("Tax"), QStringLiteral("Select Distinct a.* from t_pa_TaxPama a "),
         [&](host::Dictionary &r) { return service.SaveImpTaxPamaData(props, r); }},
        {QStringLiteral("Tax"),
         QStringLiteral("Select Distinct a.*,b.Fname AS FTaxName from t_pa_TaxPamaRef a  Inner Join t_pa_TaxPama b On "
                        "a.FtaxId=b.FtaxId "),
         [&](host::Dictionary &r) { return service.SaveImpTaxPamaRefData(props, r); }},
        {QStringLiteral("Tax"),
         QStringLiteral(
             "Select Distinct a.* ,b.Fname AS FTaxName ,c.Fname AS FIncomName,d.FName AS FItemName  from "
             "(((t_pa_Taxinit a  "
             "Inner Join t_pa_TaxPama b On a.FtaxId=b.FtaxId) Inner Join t_pa_TaxPaItem c On a.FIncomItemID=c.FID) "
             "Inner Join t_pa_TaxPaItem d On a.FItemID=d.FID)"),
         [&](host::Dictionary &r) { return service.SaveImpTaxInitData(props, r); }},
    };
    for (const ImportKind &step : steps) {
        if (!on(step.kind.toLatin1().constData()))
            continue;
        // Formula rows are the only ones whose FFormula is unfolded.
        run(step.sql, step.store, step.kind == QLatin1String("Formula"));
        service.CommitStored(props);
    }
    return counts;
}

} // namespace fixture
