/*
 * Checks that the export's bound values reach the exchange file exactly as replaying its traced
 * statement texts would put them there. One test runs a harness over representative lists, replays
 * harness.statements as text on a fresh copy of the template, and compares every table row by row,
 * with storage classes and full-digit reals; on the fault rows it compares the reported error with
 * the engine's text instead. The other test fills an SQLite account with awkward texts. It exports
 * once through sqlite::RecordSet over that file and once through values read by the Qt driver,
 * then requires equal traces, one equal error and no kept file. Each helper opens its own named Qt
 * connection inside a scope and removes it after the scope closes.
 */
#include "ExportHarness.h"
#include "ExportTests.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <limits>
#include <sqlite3.h>

#include "sqlite/Database.h"
#include "sqlite/RecordSet.h"

// The export binds its values to prepared statements; the exchange file must
// hold what the traced statement texts store when the engine reads them as
// text: the same values with the same storage classes, and the same error
// where the text is refused.
namespace {
using Rows = QList<QVariantMap>;

// A descriptor row of one user column; FActualType repeats the data type and precision and scale
// are fixed, so only the item class, id, column name and type code differ between rows.
QVariantMap Descriptor(int itemClass, int propId, const QString &column, int dataType)
{
    return {{"FItemClassID", itemClass}, {"FPropID", propId}, {"FName", "n"}, {"FSQLColumnName", column},
            {"FDataType", dataType},     {"FPrecision", 20},  {"FScale", 0},  {"FActualType", dataType},
            {"FActualSize", 0},          {"FViewMask", 0}};
}

// The keys every employee carries; FItemDepID 11 and FBankID 31 are the ids of the first Dep and
// Bank rows set below.
QVariantMap Employee(int id)
{
    return {{"FItemID", id}, {"FEmpGroupID", 5}, {"FItemDepID", 11}, {"FBankID", 31}};
}

// The id is a QVariant so that a test can pass a Null id; FItemclassID is 3, the class of the
// employee descriptors.
QVariantMap EmployeeItem(const QVariant &id, const QVariant &number, const QVariant &name)
{
    return {{"FItemID", id}, {"FItemclassID", 3}, {"FNumber", number}, {"FParentID", 0},
            {"FLevel", 1},   {"FDetail", true},   {"FName", name},     {"FIsDelete", 0}};
}

// Every user-defined column type of employees, and numbers, texts and Nulls
// of many forms in quoted and unquoted places of every column affinity.
void SetRepresentativeLists(ExportHarness &harness)
{
    // Seven employee columns with distinct type codes under item class 3, and one department
    // column under class 2.
    harness.SetList("ItemPropDesc",
                    {Descriptor(3, 1, "F_Text", 200), Descriptor(3, 2, "F_Int", 3), Descriptor(3, 3, "F_Float", 5),
                     Descriptor(3, 4, "F_Money", 6), Descriptor(3, 5, "F_Flag", 11), Descriptor(3, 6, "F_Day", 135),
                     Descriptor(3, 7, "F_Date", 7), Descriptor(2, 8, "F_DepNo", 3)});
    // The second department sets only its id, so each of its other fields is Null; the first has
    // quotes, non-ASCII text and a zero-padded number text.
    harness.SetList("Dep", {{{"FItemID", 11}, {"FNote", "O'Brien's 部门"}, {"F_DepNo", "007"}}, {{"FItemID", 12}}});
    // Each row mixes native numbers, numeric texts, the qint64 limits and values just beyond them,
    // negative zero, a float and doubles with no exact decimal form; any numeric column a row
    // leaves out stays Null.
    const QList<QVariantMap> numbers = {
        {{"F_Int", 12}, {"F_Float", 0.1}, {"F_Money", 1234567.891}, {"F_Flag", true}},
        {{"F_Int", "-0"}, {"F_Float", 1.5f}, {"F_Money", -0.0}, {"F_Flag", false}},
        {{"F_Int", std::numeric_limits<qint64>::max()}, {"F_Float", 1e300}, {"F_Money", "99999999999999999999"}},
        {{"F_Int", std::numeric_limits<qint64>::min()}, {"F_Float", "-9223372036854775809"}, {"F_Money", "+5"}},
        {{"F_Int", "9223372036854775808"}, {"F_Float", ".5"}, {"F_Money", "1."}, {"F_Flag", 1}},
        {{"F_Int", 3.75}, {"F_Float", 2.675}, {"F_Money", 0.30000000000000004}, {"F_Flag", "-1"}},
        {{"F_Int", qulonglong(18446744073709551615ULL)}, {"F_Float", "123456789012345678.5"}, {"F_Money", 1e-7}},
    };
    // Quotes, dates, a date-time, number-like texts, empty and blank texts, control characters and
    // a comment-like text; the last empty map gives an employee with its keys only.
    const QList<QVariantMap> texts = {
        {{"FGender", "女"}, {"FEmail", "a'b''c@example.com"}, {"F_Text", "汉字 ☃ 𝄞 emoji 😀"}},
        {{"FBirthday", QDate(1980, 2, 29)},
         {"F_Day", QDate(2021, 6, 30)},
         {"F_Date", QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5))}},
        {{"FNote", "12"}, {"FPhone", "0123"}, {"F_Text", "1e5"}, {"F_Day", "2021-06-30"}, {"F_Date", "12.50"}},
        {{"FNote", ""}, {"FAddress", " "}, {"F_Text", ""}, {"FHeight", 180}, {"FID", 12.5}},
        {{"FNote", "line\r\nbreak\ttab"}, {"F_Text", "-- not a comment'; drop table t_pa_item; --"}},
        {{"FPositionIndex", 3}, {"FProbationterm", "2.50"}, {"FCountWorkTime", -7}},
        {{"F_Int", short(-3)}, {"FPositionIndex", qint8(-2)}},
        {},
    };
    Rows employees;
    Rows items;
    // Seven number rows and eight text rows give fifteen employees with ids 21 to 35; for example
    // i = 7 takes texts[0] and becomes employee 28.
    for (qsizetype i = 0; i < numbers.size() + texts.size(); ++i) {
        QVariantMap employee = Employee(int(21 + i));
        const QVariantMap &values = i < numbers.size() ? numbers.at(i) : texts.at(i - numbers.size());
        // A value set by the row replaces the Employee default under the same key.
        for (auto value = values.begin(); value != values.end(); ++value)
            employee.insert(value.key(), value.value());
        employees.append(employee);
        // Each item number carries a quote, and the name alternates by parity: O'Neil for even i,
        // the other name for odd i.
        items.append(EmployeeItem(int(21 + i), QString("E'%1").arg(i), i % 2 ? "张三" : "O'Neil"));
    }
    harness.SetList("Emp", employees);
    harness.SetList("EmpItem", items);
    // The second bank's FLong is a fraction, the first an integer.
    harness.SetList("Bank", {{{"FItemID", 31}, {"FLong", 1}}, {{"FItemID", 32}, {"FLong", 4.5}}});
    harness.SetList("Formula", {{{"FForID", 1}, {"FForName", "工资 ☃"}, {"FClsID", 2}, {"FFormula", "a=1\r\nb='x'"}}});
    harness.SetList("ItemRef", {{{"FItemRefID", 1}, {"FType", "12.0"}, {"FNumber", "01"}, {"FName", "x"}},
                                {{"FItemRefID", "2"}, {"FType", 9.25}, {"FNumber", "1.0"}, {"FName", QVariant()}}});
    // The descriptors need no switch; these keys add the department, employee, bank, formula and
    // auxiliary sections.
    harness.SwitchOn({"Dep", "Emp", "Bank", "Formula", "Ref"});
}

// Every table of the database file, each row with each value's storage class
// and an exact rendering of it (reals with all their digits).
QStringList TableContents(const QString &file)
{
    QStringList contents;
    // The name includes the file path, so the exported and replayed files are read through
    // separate connections.
    const QString name = QStringLiteral("prepared-compare-%1").arg(file);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        if (!db.open())
            return {QStringLiteral("open failed: ") + db.lastError().text()};
        QSqlQuery tables(db);
        // Tables are read in name order so both files list them alike.
        tables.exec(QStringLiteral("select name from sqlite_master where type = 'table' order by name"));
        while (tables.next()) {
            const QString table = tables.value(0).toString();
            QSqlQuery columns(db);
            // Column names in declaration order, so each rendering lines up with the table's own
            // columns.
            columns.exec(QStringLiteral("select name from pragma_table_info('%1') order by cid").arg(table));
            QStringList renderings;
            while (columns.next()) {
                const QString column = u'"' + columns.value(0).toString() + u'"';
                // Storage class, then the value: reals through printf with twenty digits, so reals
                // differing only in their last bits render apart; every other value through
                // quote(), which tells texts, integers, blobs and Null apart.
                renderings.append(QStringLiteral("typeof(%1) || ':' || case typeof(%1) when 'real' then "
                                                 "printf('%!.20e', %1) else quote(%1) end")
                                      .arg(column));
            }
            QSqlQuery rows(db);
            // Rows in rowid order; a refused select is listed as a line with its error instead of
            // ending the walk.
            if (!rows.exec(QStringLiteral("select %1 from \"%2\" order by rowid").arg(renderings.join(u','), table)))
                contents.append(table + QStringLiteral(": ") + rows.lastError().text());
            while (rows.next()) {
                QStringList values;
                // One rendering per column, joined with "|".
                for (int i = 0; i < rows.record().count(); ++i)
                    values.append(rows.value(i).toString());
                contents.append(table + QStringLiteral(": ") + values.join(u'|'));
            }
        }
        // The database object goes out of scope before removeDatabase, so the connection is no
        // longer in use when it is removed.
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return contents;
}

// Executes the statement texts, as text, on a fresh copy of the template;
// returns the engine's error text of the first statement refused.
QString ReplayTexts(const QStringList &statements, const QString &file)
{
    QString error;
    const QString name = QStringLiteral("prepared-replay");
    {
        // The statements run in one transaction, which is committed even after a refusal.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        if (!db.open())
            return QStringLiteral("open failed: ") + db.lastError().text();
        db.transaction();
        for (const QString &statement : statements) {
            QSqlQuery query(db);
            // Stops at the first refused statement; databaseText is the engine's own message, the
            // one the export is expected to report.
            if (!query.exec(statement)) {
                error = query.lastError().databaseText();
                break;
            }
        }
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return error;
}
// Employees as an SQLite account serves them: each text literal goes into
// the text columns of one employee, numbers stored as text and reals in
// some, in the user-defined columns of every kind, with the item rows.
const QStringList TextLiterals = {
    "'张三 O''Neil'",
    "''",
    "NULL",
    "char(65279) || 'bom first'",
    "'a' || char(65535)",
    "CAST(x'61ff80' AS TEXT)",
    "CAST(x'eda080' AS TEXT)",
    "'ℕ 𝄞 😀 and a longer run of plain letters'",
    "'1e5'",
    "12",
    "2.5",
    "CAST(x'610062' AS TEXT)", // a NUL character: the text statement is refused
};

// Creates Emp and EmpItem in the account and fills one employee and one item per text literal; the
// column lists are handed back for the selects. A failing QVERIFY returns from here early.
void CreateAccountLists(QSqlDatabase &db, QStringList &empColumns, QStringList &itemColumns)
{
    // The employee fields plus the seven user columns the descriptors define.
    empColumns = fields::Emp + QStringList{"F_Text", "F_Int", "F_Float", "F_Money", "F_Flag", "F_Day", "F_Date"};
    itemColumns = fields::Item;
    QSqlQuery sql(db);
    QVERIFY(sql.exec(QStringLiteral("create table Emp (%1)").arg(empColumns.join(u','))));
    QVERIFY(sql.exec(QStringLiteral("create table EmpItem (%1)").arg(itemColumns.join(u','))));
    const QStringList keys = {"FEmpGroupID", "FItemDepID", "FBankID"};
    const QStringList numbers = {"FPositionIndex", "FProbationterm", "FCountWorkTime", "F_Int",
                                 "F_Float",        "F_Money",        "F_Flag"};
    for (qsizetype i = 0; i < TextLiterals.size(); ++i) {
        QStringList values;
        for (const QString &column : empColumns) {
            // FItemID gets 21 + i, the three keys get 5, numeric columns cycle by i % 3 through
            // NULL, 7 and -2.25, and every other column gets the literal; for example i = 4 gives
            // 7 in the numeric columns and the fifth literal in the texts.
            if (column == "FItemID")
                values << QString::number(21 + i);
            else if (keys.contains(column))
                values << QStringLiteral("5");
            else if (numbers.contains(column))
                values << (i % 3 == 0   ? QStringLiteral("NULL")
                           : i % 3 == 1 ? QStringLiteral("7")
                                        : QStringLiteral("-2.25"));
            else
                values << TextLiterals.at(i);
        }
        QVERIFY2(sql.exec(QStringLiteral("insert into Emp values (%1)").arg(values.join(u','))),
                 qPrintable(sql.lastError().text()));
        // The items keep the NUL character out, so that the employees are written.
        const QString itemText = i + 1 < TextLiterals.size() ? TextLiterals.at(i) : QStringLiteral("'last'");
        // The item text is used in three places of the row; the other values are fixed numbers.
        QVERIFY(sql.exec(
            QStringLiteral("insert into EmpItem values (%1, 3, %2, 0, 1, 1, %2, %2, 0)").arg(21 + i).arg(itemText)));
    }
}

// The same rows as values made by the Qt driver, in memory.
host::RecordSetPtr DriverValues(QSqlDatabase &db, const QString &sql, const QStringList &columns)
{
    // Reads every row through the Qt driver into maps keyed by the select's column names, in the
    // select's order, then builds an in-memory record set with those fields.
    QList<QVariantMap> rows;
    QSqlQuery query(db);
    query.exec(sql);
    while (query.next()) {
        QVariantMap row;
        for (int i = 0; i < columns.size(); ++i)
            row.insert(columns.at(i), query.value(i));
        rows.append(row);
    }
    return MakeList(columns, rows);
}
} // namespace

// Record sets over an SQLite account hand texts to the statements as UTF-8
// bytes; the exchange file, the trace and the error must be those of the
// driver's values.
void ExportTests::accountTextsMatchDriverValues()
{
    // Both harnesses get the same representative lists; only the source of Emp and EmpItem
    // differs: record sets streaming from the account file opened read-only, or driver values
    // copied into memory. The account stays open through both runs.
    QTemporaryDir folder;
    const QString name = QStringLiteral("account-texts");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(folder.filePath(QStringLiteral("account.db")));
        QVERIFY(db.open());
        QStringList empColumns;
        QStringList itemColumns;
        CreateAccountLists(db, empColumns, itemColumns);
        const QString emp = QStringLiteral("select %1 from Emp").arg(empColumns.join(u','));
        const QString items = QStringLiteral("select %1 from EmpItem").arg(itemColumns.join(u','));
        const QString order = QStringLiteral(" order by FItemID");

        sqlite::Database file(db.databaseName(), SQLITE_OPEN_READONLY);
        ExportHarness streamed;
        SetRepresentativeLists(streamed);
        streamed.SetList("Emp", std::make_shared<sqlite::RecordSet>(file.handle(), sqlite::Query{emp, order, {}}));
        streamed.SetList("EmpItem",
                         std::make_shared<sqlite::RecordSet>(file.handle(), sqlite::Query{items, order, {}}));
        streamed.Run();

        ExportHarness driver;
        SetRepresentativeLists(driver);
        driver.SetList("Emp", DriverValues(db, emp + order, empColumns));
        driver.SetList("EmpItem", DriverValues(db, items + order, itemColumns));
        driver.Run();

        // Exactly one refusal is expected, at the last employee's text.
        QCOMPARE(streamed.reportedErrors.size(), 1); // the text with a NUL character, last
        QCOMPARE(streamed.reportedErrors, driver.reportedErrors);
        QCOMPARE(streamed.statements, driver.statements);
        // More than 36 statements, so the equal traces also cover the account's employees and not
        // only the early sections.
        QVERIFY(streamed.statements.size() > 3 * TextLiterals.size());
        // Failed at that text, neither run keeps a file.
        QVERIFY(!QFileInfo::exists(streamed.objectFile));
        QVERIFY(!QFileInfo::exists(driver.objectFile));
    }
    // Removed only after the scope has destroyed db.
    QSqlDatabase::removeDatabase(name);
}

void ExportTests::preparedMatchesText_data()
{
    // An empty fault means no fault; each fault adds a BankItem list whose first row is valid and
    // whose second is refused.
    QTest::addColumn<QString>("fault");

    QTest::newRow("representative lists") << QString();
    QTest::newRow("Null in an unquoted place") << "null item id";
    QTest::newRow("NUL character in a text") << "nul character";
}

void ExportTests::preparedMatchesText()
{
    QFETCH(QString, fault);

    ExportHarness harness;
    SetRepresentativeLists(harness);
    // A Null id leaves an unquoted place empty in the statement text.
    if (fault == "null item id")
        harness.SetList("BankItem", {EmployeeItem(41, "B1", "bank"), EmployeeItem(QVariant(), "B2", "bank")});
    if (fault == "nul character")
        harness.SetList("BankItem",
                        {EmployeeItem(41, "B1", "bank"), EmployeeItem(42, "B2", QString::fromUtf16(u"a\0b", 3))});
    harness.Run();

    QTemporaryDir folder;
    const QString replayFile = folder.filePath("replay.mdb");
    // The replay starts from the same template the export copies.
    QVERIFY(QFile::copy(QStringLiteral(PAVIEW_COMPONENT_DIR "/PaBaseData.bak"), replayFile));
    // The copy keeps the template's permissions, so owner write access is set before replaying.
    QFile(replayFile).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    const QString replayError = ReplayTexts(harness.statements, replayFile);

    // On a fault the one reported error must equal the engine's message for the replayed text.
    if (!fault.isEmpty()) {
        // The refused statement is the last one traced, refused with the engine's own text.
        QVERIFY(!replayError.isEmpty());
        QCOMPARE(harness.reportedErrors, QStringList{replayError});
        return;
    }
    QCOMPARE(harness.reportedErrors, QStringList());
    QCOMPARE(replayError, QString());
    const QStringList exported = TableContents(harness.objectFile);
    // More than 30 lines, so the comparison is not between two empty or unopened files.
    QVERIFY(exported.size() > 30);
    QCOMPARE(exported, TableContents(replayFile));
}
