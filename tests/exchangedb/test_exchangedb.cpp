/*
 * Qt Test suite for the exchange database layer. It covers the built template's shape, the
 * structure check's refusals, the bracket-aware LIKE, drafts that replace a target, connection
 * strings, the workgroup file and password, and how connections behave. initTestCase registers a
 * message sink that records into m_log, and it opens one read-only connection on a copy of the
 * template that all LIKE rows share. init gives each test a fresh temporary folder and resets the
 * component folder and the password setting, and cleanup resets them again together with the
 * statement trace. Tests build their inputs with the fixtures, which work on the files directly,
 * and then check the results through the exchangedb functions.
 */
#include "ExchangeFixtures.h"

#include "exchangedb/ConnectionString.h"
#include "exchangedb/ExchangeDb.h"
#include "exchangedb/ExchangeProvider.h"
#include "exchangedb/JetLike.h"
#include "exchangedb/WorkgroupFile.h"
#include "exchangedb/WorkgroupLogin.h"
#include "exchangedb/WorkgroupSecret.h"
#include "host/Files.h"
#include "host/ObjectRegistry.h"
#include "sqlite/Statement.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace exchangedb;
using namespace fixtures;

namespace {
// checkRefuses compares this text whole, while the other reasons only need to appear inside the
// reason the check gives.
const QString StructureMessage = QStringLiteral("此数据库的结构不符合标准。请重新选择。");

// One value per row of checkRefuses_data. The switch in checkRefuses builds the matching file,
// folder or setting for each value.
enum class BadInput {
    MissingRequiredColumn,
    MissingColumnOfLastTable,
    MissingTable,
    TextFile,
    EmptyFile,
    TruncatedFile,
    FlippedHeaderBytes,
    FlippedSchemaPage,
    OtherApplicationDb,
    OtherApplicationIdWithOurTables,
    LockedFile,
    InterruptedWrite,
    DescriptorFlood,
    GeneratedColumn,
    View,
    Trigger,
    VirtualTable,
    NoDescriptorTable,
    NoLevelColumn,
    DamagedPage,
    Folder,
    Pipe,
    LinkToDevice,
    MissingPath,
    WrongWorkgroupPassword,
    MissingWorkgroupFile,
    ForeignWorkgroupFile,
    UnknownAccount,
};

// The description of the host::Error that action raises; empty when it raises none.
QString ErrorText(const std::function<void()> &action)
{
    // Only host::Error is caught. Any other exception passes through and fails the test, and an
    // error whose description is empty looks the same as no error.
    try {
        action();
    } catch (const host::Error &error) {
        return error.description();
    }
    return QString();
}
} // namespace

class TestExchangeDb : public QObject {
    Q_OBJECT

private:
    // Every RecordingMessages made by the registered factory appends to this one log. init clears
    // it, so each test sees only its own messages.
    MessageLog m_log;
    // The registration lasts the whole run and is released in cleanupTestCase.
    std::unique_ptr<host::ScopedRegistration> m_messages;
    // Recreated by init. Replacing the pointer destroys the previous QTemporaryDir, which removes
    // that test's folder together with its contents.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Lives for the whole run, so like.mdb outlasts the per-test folders.
    QTemporaryDir m_caseDir;
    std::unique_ptr<ExchangeConnection> m_likeConnection; // one for all rows of the LIKE table

    // Resolves a name inside the current test's folder, which exists only after init.
    QString Path(const QString &name) const { return m_dir->filePath(name); }

    QString CopyOfTemplate(const QString &name)
    {
        const QString path = Path(name);
        // The old file is removed because QFile::copy will not overwrite. QFile::copy also carries
        // over the source's permissions, so the copy is then made owner read/write.
        QFile::remove(path);
        if (!QFile::copy(BuiltTemplate(), path) || !QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner))
            qFatal("cannot copy the template");
        return path;
    }

    // A component folder of the test's own, holding the given workgroup file text.
    QString ComponentFolderWith(const QByteArray &workgroupText)
    {
        const QString folder = Path(QStringLiteral("component"));
        QDir().mkpath(folder);
        // A null array writes no SYSTEM.MDA, which gives a component folder without a workgroup
        // file. An empty but non-null array would write an empty file.
        if (!workgroupText.isNull())
            WriteAll(folder + QStringLiteral("/SYSTEM.MDA"), workgroupText);
        // Later lookups of the template and workgroup file go to this folder until init or cleanup
        // sets it back.
        host::SetComponentFolder(folder);
        return folder;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The template and workgroup file come from a build target, and every test below reads
        // them.
        QVERIFY2(QFile::exists(BuiltTemplate()), "build the target paview_exchange_files first");
        QVERIFY(QFile::exists(BuiltWorkgroupFile()));
        // The factory makes a new recorder each time one is asked for, and each of them writes
        // into m_log.
        m_messages = std::make_unique<host::ScopedRegistration>(
            host::ProgIdMessages, [this] { return std::make_unique<RecordingMessages>(m_log); });
        host::SetComponentFolder(QStringLiteral(PAVIEW_COMPONENT_DIR));
        // With the setting removed, WorkgroupPassword falls back to the built-in password, as
        // builtInPasswordStaysSecret checks.
        SetWorkgroupPasswordSetting(QString());
        const QString likeFile = m_caseDir.filePath(QStringLiteral("like.mdb"));
        QVERIFY(QFile::copy(BuiltTemplate(), likeFile));
        // Opening once here lets every row of the like table reuse the same handle instead of
        // opening a database per row.
        m_likeConnection = OpenExchangeDb(likeFile, Access::ReadOnly);
    }

    void cleanupTestCase()
    {
        // The connection is closed before the message registration goes away.
        m_likeConnection.reset();
        m_messages.reset();
    }

    void init()
    {
        m_log.Clear();
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        host::SetComponentFolder(QStringLiteral(PAVIEW_COMPONENT_DIR));
        SetWorkgroupPasswordSetting(QString());
    }

    void cleanup()
    {
        // The trace lambda in executeTraceTransactionsAndErrors holds a reference to a local list,
        // so it has to be cleared before that list is gone and later statements are traced.
        SetStatementTrace({});
        SetWorkgroupPasswordSetting(QString());
        host::SetComponentFolder(QStringLiteral(PAVIEW_COMPONENT_DIR));
    }

    void templateTables_data()
    {
        // Each row names a table and its columns in declaration order, joined by commas.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("columns");
        QTest::newRow("t_pa_itemPropDesc")
            << "t_pa_itemPropDesc"
            << "FItemClassID,FPropID,FName,FSQLColumnName,FDataType,FPrecision,FScale,FActualType,FActualSize,"
               "FBehavior,FBrNo,FSearch,FAction,FSaveRule,FDefaultValue,FSrcTable,FSrcField,FDisplayField,FViewMask,"
               "FFilterField,FPageName,FComCall,FName_Cht,FName_En";
        QTest::newRow("t_pa_item") << "t_pa_item"
                                   << "FItemID,FItemclassID,FNumber,FParentID,FLevel,FDetail,FName,FFullName,"
                                      "FIsDelete,FIsEdit";
        QTest::newRow("t_pa_Department") << "t_pa_Department"
                                         << "FItemID,FNote,FDepMemoryCode";
        QTest::newRow("t_pa_Personal")
            << "t_pa_Personal"
            << "FItemID,FGender,FBirthday,FEmail,FAddress,FPhone,FID,FDuty,FDegree,FHireDate,FLeaveDate,FEmpGroupID,"
               "FItemDepID,FBankID,FBankAccount,FNote,FPositionName,FPositionIndex,FPerMemoryCode,FJobSysName,"
               "FCountryCode,FEverName,FNativePlace,FBirthPlace,FPostalcode,FHandsetCode,FHeight,FIdcardID,"
               "FIdAddress,FStartWorkTime,FCompanyTime,FIndueDate,FProbationterm,FCountWorkTime,FTitleName,"
               "FJobClassName,FCardType,FMarriedStatus,FBloodType,FPoliticsStatus,FNationality,FCountry,"
               "FSocialSecurityCode";
        QTest::newRow("t_pa_BankName") << "t_pa_BankName"
                                       << "FItemID,FLong";
        QTest::newRow("t_paitem") << "t_paitem"
                                  << "FItemID,FItemName,Fattrib,FSno,FCurrencyID,FEmpField,FIsPayRollData,Fweisu,"
                                     "FDataType,FFieldType,FFieldSize,FIsEDit";
        QTest::newRow("t_paFormula") << "t_paFormula"
                                     << "FForID,FForName,FClsID,FFormula,FIsEDit";
        QTest::newRow("t_PAZeroset") << "t_PAZeroset"
                                     << "FClsID,FZeroItemID,FZeroLevel,FLastItemID";
        QTest::newRow("t_pa_Taxinit") << "t_pa_Taxinit"
                                      << "FTaxInID,FClsID,FName,FTaxID,FIncomItemID,FTaxPeriod,FCurrencyID,"
                                         "FExchangeR,FItemID,Fbasic,Fotherexp";
        QTest::newRow("t_pa_TaxPama") << "t_pa_TaxPama"
                                      << "FTaxID,FClsID,FName";
        QTest::newRow("t_pa_TaxPamaRef") << "t_pa_TaxPamaRef"
                                         << "FTaxID,FDegree,Fmindeg,Fmaxdeg,FtaxRate,Faddition";
        QTest::newRow("t_pa_TaxPaItem") << "t_pa_TaxPaItem"
                                        << "FID,FClsID,FName";
        QTest::newRow("t_Pa_TaxPaItemRef") << "t_Pa_TaxPaItemRef"
                                           << "FID,FItemID,Fattrib";
        QTest::newRow("t_Pa_ItemRef") << "t_Pa_ItemRef"
                                      << "FItemRefID,FType,FNumber,FName";
        QTest::newRow("t_Pa_ItemRefType") << "t_Pa_ItemRefType"
                                          << "FTypeID,FName,FUnFisplay";
    }

    void templateTables()
    {
        QFETCH(QString, table);
        QFETCH(QString, columns);
        // The comparison is exact and case-sensitive, so the table must exist under precisely this
        // spelling, t_Pa_ItemRefType included.
        const QVariantList names =
            QueryColumn(BuiltTemplate(),
                        QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name='%1'").arg(table));
        QCOMPARE(names, QVariantList{table});
        QStringList actual;
        for (const QVariant &name :
             QueryColumn(BuiltTemplate(), QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table)))
            actual.append(name.toString());
        QCOMPARE(actual.join(u','), columns);
        // The template carries structure only: every table is empty.
        QCOMPARE(QueryColumn(BuiltTemplate(), QStringLiteral("SELECT count(*) FROM %1").arg(table)), QVariantList{0});
    }

    void templateMarksAndIndexes()
    {
        const QString tmpl = BuiltTemplate();
        // Fifteen tables, one for each row of templateTables_data, so the template holds no other
        // tables.
        QCOMPARE(QueryColumn(tmpl, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table'")),
                 QVariantList{15});
        QCOMPARE(QueryColumn(tmpl, QStringLiteral("PRAGMA application_id")), QVariantList{ExchangeApplicationId});
        QCOMPARE(QueryColumn(tmpl, QStringLiteral("PRAGMA user_version")), QVariantList{ExchangeFormatVersion});
        for (const QString &table :
             {QStringLiteral("t_pa_Department"), QStringLiteral("t_pa_Personal"), QStringLiteral("t_pa_BankName")}) {
            // The join lists the columns of every index on the table. Matching a one-element list
            // means exactly one indexed column, FItemID.
            const QVariantList indexed = QueryColumn(
                tmpl, QStringLiteral("SELECT ii.name FROM pragma_index_list('%1') il, pragma_index_info(il.name) ii")
                          .arg(table));
            QVERIFY2(indexed == QVariantList{QStringLiteral("FItemID")}, qPrintable(table));
        }
    }

    // A fresh copy that an export filled, with user-defined columns of every
    // type the export writes, still passes; and the values come back as written.
    void checkPassesForExportedFile()
    {
        const QString path = Path(QStringLiteral("export ok.mdb"));
        host::Dictionary params;
        // The draft is built from the template and later published to path.
        params.SetValue(QStringLiteral("SourceFile"), TemplatePath());
        params.SetValue(QStringLiteral("ObjectFile"), path);
        const std::unique_ptr<ExchangeDraft> draft = CreateExchangeDb(params);
        QVERIFY(draft);
        {
            const auto connection = OpenExchangeDb(draft->path());
            for (const QString &sql : {
                     // Column types are spelled as the export writes them, including Access-style
                     // TEXT( 20 ), byte and currency, and Execute has to take them all.
                     QStringLiteral("alter table t_pa_Department add F_Area TEXT( 20 )"),
                     QStringLiteral("alter table t_pa_Personal add F_Since date"),
                     QStringLiteral("alter table t_pa_Personal add F_Grade byte"),
                     QStringLiteral("alter table t_pa_Personal add F_Count int"),
                     QStringLiteral("alter table t_pa_Personal add F_Ratio float"),
                     QStringLiteral("alter table t_pa_BankName add F_Limit currency"),
                     QStringLiteral("Insert Into t_pa_Personal (FItemID,FGender,FBirthday,FHireDate,FLeaveDate,FNote) "
                                    "Values (7,'男','','20240101','1900-01-01','it''s')"),
                     QStringLiteral("update t_pa_Personal set F_Count=3 where FitemID=7"),
                 })
                connection->Execute(sql);
            // The export is marked complete while the connection is still open. The inner scope
            // then closes it before Publish moves the draft into place.
            connection->MarkExportComplete();
        }
        draft->Publish();
        // The bytes before and after show that the check reads the file without writing anything
        // into it, not even a header change.
        const QByteArray before = ReadAll(path);
        const StructureCheck check = CheckExchangeDb(path);
        QCOMPARE(check.verdict, CheckVerdict::Passed);
        QCOMPARE(check.reason, QString());
        QVERIFY(m_log.messages.isEmpty());
        QCOMPARE(ReadAll(path), before);

        const auto reader = OpenExchangeDb(path, Access::ReadOnly);
        const host::RecordSetPtr rows = reader->OpenRecordSet(
            QStringLiteral("select FBirthday, FHireDate, FLeaveDate, FNote, F_Count from t_Pa_Personal"));
        QCOMPARE(rows->RecordCount(), 1);
        // An empty string written to a date-named column comes back as an empty string, and
        // '1900-01-01' comes back as text.
        QCOMPARE(rows->Field(QStringLiteral("FBirthday")), QVariant(QString()));
        QCOMPARE(rows->Field(QStringLiteral("FHireDate")), QVariant(QStringLiteral("20240101")));
        QCOMPARE(rows->Field(QStringLiteral("FLeaveDate")), QVariant(QStringLiteral("1900-01-01")));
        QCOMPARE(rows->Field(QStringLiteral("FNote")), QVariant(QStringLiteral("it's")));
        QCOMPARE(rows->Field(QStringLiteral("F_Count")).toInt(), 3);
    }

    void checkRefuses_data()
    {
        // The reason the check gives: the structure message for an exchange
        // database of another structure, else a text that names what is wrong.
        QTest::addColumn<BadInput>("input");
        // The expected reason: either the whole structure message or a fragment that the actual
        // reason must contain.
        QTest::addColumn<QString>("reason");
        const QString structure = StructureMessage;
        const QString notAnExchangeFile = QStringLiteral("不是工资基础数据库，或已损坏");
        QTest::newRow("t_pa_Department without FNote") << BadInput::MissingRequiredColumn << structure;
        QTest::newRow("t_Pa_ItemRefType without FUnFisplay") << BadInput::MissingColumnOfLastTable << structure;
        QTest::newRow("no t_pa_TaxPama") << BadInput::MissingTable << structure;
        QTest::newRow("text file named .mdb") << BadInput::TextFile << notAnExchangeFile;
        QTest::newRow("empty file") << BadInput::EmptyFile << notAnExchangeFile;
        QTest::newRow("truncated file") << BadInput::TruncatedFile << notAnExchangeFile;
        QTest::newRow("flipped header bytes") << BadInput::FlippedHeaderBytes << notAnExchangeFile;
        QTest::newRow("flipped schema page") << BadInput::FlippedSchemaPage << notAnExchangeFile;
        QTest::newRow("another application's database") << BadInput::OtherApplicationDb << notAnExchangeFile;
        QTest::newRow("another application id, our tables")
            << BadInput::OtherApplicationIdWithOurTables << QStringLiteral("是其他程序的数据库");
        QTest::newRow("locked by another connection") << BadInput::LockedFile << QStringLiteral("正被另一个程序写入");
        QTest::newRow("hot journal of an interrupted write")
            << BadInput::InterruptedWrite << QStringLiteral("的一次写入被中断");
        // 2100 descriptor rows for one class, against the limit of 200 quoted in the reason.
        QTest::newRow("2 100 user-defined columns of one class")
            << BadInput::DescriptorFlood << QStringLiteral("定义了 2100 个自定义字段，多于允许的 200 个");
        QTest::newRow("a generated column")
            << BadInput::GeneratedColumn << QStringLiteral("不应有的对象（column t_Pa_ItemRefType.FBomb）");
        QTest::newRow("a view") << BadInput::View << QStringLiteral("不应有的对象（view v_people）");
        QTest::newRow("a trigger") << BadInput::Trigger << QStringLiteral("不应有的对象（trigger t_touch）");
        QTest::newRow("a virtual table") << BadInput::VirtualTable
                                         << QStringLiteral("不应有的对象（virtual table t_search）");
        QTest::newRow("no t_pa_itemPropDesc") << BadInput::NoDescriptorTable << structure;
        QTest::newRow("t_pa_item without FLevel") << BadInput::NoLevelColumn << structure;
        QTest::newRow("a damaged page") << BadInput::DamagedPage << QStringLiteral("或已损坏");
        QTest::newRow("a folder named .mdb") << BadInput::Folder << QStringLiteral("是文件夹，不是普通文件");
        QTest::newRow("a pipe named .mdb") << BadInput::Pipe << QStringLiteral("是管道（FIFO），不是普通文件");
        QTest::newRow("a link to a device") << BadInput::LinkToDevice << QStringLiteral("是设备文件，不是普通文件");
        QTest::newRow("missing path") << BadInput::MissingPath << QStringLiteral("找不到文件");
        QTest::newRow("wrong workgroup password") << BadInput::WrongWorkgroupPassword << QStringLiteral("密码不对");
        QTest::newRow("missing workgroup file") << BadInput::MissingWorkgroupFile << QStringLiteral("缺失或不能读取");
        QTest::newRow("foreign workgroup file")
            << BadInput::ForeignWorkgroupFile << QStringLiteral("不是有效的工作组信息文件");
        QTest::newRow("unknown workgroup account") << BadInput::UnknownAccount << QStringLiteral("密码不对");
    }

    void checkRefuses()
    {
        QFETCH(BadInput, input);
        // Every case builds its input at this path except MissingPath, which points it elsewhere.
        QString path = Path(QStringLiteral("bad.mdb"));
        // Declared outside the switch so the lock stays held through the check and is released
        // only when the test function returns.
        std::unique_ptr<ExclusiveLock> lock;
        switch (input) {
        case BadInput::MissingRequiredColumn:
            RunSql(CopyOfTemplate(QStringLiteral("bad.mdb")),
                   {QStringLiteral("ALTER TABLE t_pa_Department DROP COLUMN FNote")});
            break;
        case BadInput::MissingColumnOfLastTable:
            RunSql(CopyOfTemplate(QStringLiteral("bad.mdb")),
                   {QStringLiteral("ALTER TABLE t_Pa_ItemRefType DROP COLUMN FUnFisplay")});
            break;
        case BadInput::MissingTable:
            RunSql(CopyOfTemplate(QStringLiteral("bad.mdb")), {QStringLiteral("DROP TABLE t_pa_TaxPama")});
            break;
        case BadInput::TextFile: WriteAll(path, "Departments and employees\r\nnot a database\r\n"); break;
        case BadInput::EmptyFile: WriteAll(path, QByteArray()); break;
        case BadInput::TruncatedFile: {
            const QByteArray whole = ReadAll(BuiltTemplate());
            // Half the file plus 100 bytes: a file of 40 960 bytes would keep 20 580, cutting it
            // in the middle of a page.
            WriteAll(path, whole.left(whole.size() / 2 + 100));
            break;
        }
        case BadInput::FlippedHeaderBytes:
        case BadInput::FlippedSchemaPage: {
            QByteArray bytes = ReadAll(BuiltTemplate());
            // The header case changes the first 16 bytes, where SQLite's format string lies. The
            // schema case changes bytes 100 to 4095, the rest of page one after the 100-byte
            // database header, where the schema table starts. XOR with a fixed non-zero mask
            // changes every byte in the range.
            const int from = input == BadInput::FlippedHeaderBytes ? 0 : 100;
            const int to = input == BadInput::FlippedHeaderBytes ? 16 : 4096;
            for (int i = from; i < to; ++i)
                bytes[i] = static_cast<char>(bytes.at(i) ^ 0x5a);
            WriteAll(path, bytes);
            break;
        }
        case BadInput::OtherApplicationDb:
            // RunSql creates the file, so this is a valid SQLite database with none of the
            // exchange tables or marks.
            RunSql(path, {QStringLiteral("CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT)"),
                          QStringLiteral("INSERT INTO notes (body) VALUES ('hello')")});
            break;
        case BadInput::OtherApplicationIdWithOurTables:
            // The exchange tables remain and only the application id changes, which calls for its
            // own reason instead of the structure message.
            RunSql(CopyOfTemplate(QStringLiteral("bad.mdb")), {QStringLiteral("PRAGMA application_id = 1196444487")});
            break;
        case BadInput::LockedFile:
            lock = std::make_unique<ExclusiveLock>(CopyOfTemplate(QStringLiteral("bad.mdb")));
            QVERIFY(lock->held());
            break;
        // Leaves bad.mdb and bad.mdb-journal side by side. This needs bad.mdb to be absent
        // beforehand, as it is in a fresh folder.
        case BadInput::InterruptedWrite: QVERIFY(MakeInterruptedWrite(path)); break;
        case BadInput::DescriptorFlood:
            // The recursive CTE counts from 1 to 2100, inserting one descriptor row per number for
            // class 3, named F_C1 to F_C2100.
            RunSql(CopyOfTemplate(QStringLiteral("bad.mdb")),
                   {QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2100) "
                                   "INSERT INTO t_pa_itemPropDesc (FItemClassID, FPropID, FSQLColumnName, FDataType) "
                                   "SELECT 3, i, 'F_C' || i, 200 FROM n")});
            break;
        case BadInput::GeneratedColumn:
            // Read, each row would make 100 MB.
            RunSql(CopyOfTemplate(QStringLiteral("bad.mdb")),
                   {QStringLiteral("ALTER TABLE t_Pa_ItemRefType ADD COLUMN FBomb TEXT "
                                   "GENERATED ALWAYS AS (printf('%.*c', 100000000, 'x')) VIRTUAL"),
                    QStringLiteral("INSERT INTO t_Pa_ItemRefType (FTypeID, FName) VALUES (1, 'a')")});
            break;
        case BadInput::View:
            RunSql(CopyOfTemplate(QStringLiteral("bad.mdb")),
                   {QStringLiteral("CREATE VIEW v_people AS SELECT * FROM t_pa_item")});
            break;
        case BadInput::Trigger:
            RunSql(
                CopyOfTemplate(QStringLiteral("bad.mdb")),
                {QStringLiteral("CREATE TRIGGER t_touch AFTER INSERT ON t_pa_item BEGIN DELETE FROM t_pa_item; END")});
            break;
        case BadInput::VirtualTable:
            RunSql(CopyOfTemplate(QStringLiteral("bad.mdb")),
                   {QStringLiteral("CREATE VIRTUAL TABLE t_search USING fts5(x)")});
            break;
        case BadInput::NoDescriptorTable:
            RunSql(CopyOfTemplate(QStringLiteral("bad.mdb")), {QStringLiteral("DROP TABLE t_pa_itemPropDesc")});
            break;
        case BadInput::NoLevelColumn:
            RunSql(CopyOfTemplate(QStringLiteral("bad.mdb")),
                   {QStringLiteral("ALTER TABLE t_pa_item DROP COLUMN FLevel")});
            break;
        case BadInput::DamagedPage: {
            // 3000 rows of 200 characters take many pages, so the table's rows reach the last page
            // of the file.
            RunSql(
                CopyOfTemplate(QStringLiteral("bad.mdb")),
                {QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                                "INSERT INTO t_pa_Personal (FItemID, FNote) SELECT i, printf('%.200c', 'n') FROM n")});
            // Scribbles over the middle of the last page, a leaf of the table's rows.
            QByteArray bytes = ReadAll(path);
            // This assumes the template's page size of 4096. The scribble covers bytes 8 to 399 of
            // the last page and keeps its first 8 bytes, the size of a leaf page header.
            const qsizetype pageSize = 4096;
            const qsizetype last = bytes.size() - pageSize;
            for (qsizetype i = last + 8; i < last + 400; ++i)
                bytes[i] = static_cast<char>(0xA5);
            WriteAll(path, bytes);
            break;
        }
        case BadInput::Folder: QVERIFY(QDir().mkpath(path)); break;
        // A FIFO at the path: it exists, but it is not a regular file.
        case BadInput::Pipe: QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); break;
        // A symbolic link whose target is a device, so following it does not lead to a regular
        // file.
        case BadInput::LinkToDevice: QVERIFY(QFile::link(QStringLiteral("/dev/null"), path)); break;
        // The parent folder does not exist either, so nothing at all is found at the path.
        case BadInput::MissingPath: path = Path(QStringLiteral("no such folder/none.mdb")); break;
        case BadInput::WrongWorkgroupPassword:
            // The file itself is a good template copy. Only the password setting is wrong.
            CopyOfTemplate(QStringLiteral("bad.mdb"));
            SetWorkgroupPasswordSetting(QStringLiteral("not the workgroup password"));
            break;
        case BadInput::MissingWorkgroupFile:
            CopyOfTemplate(QStringLiteral("bad.mdb"));
            ComponentFolderWith(QByteArray());
            break;
        case BadInput::ForeignWorkgroupFile:
            CopyOfTemplate(QStringLiteral("bad.mdb"));
            // The literal keeps its embedded NUL bytes, giving a file that is not in the workgroup
            // format.
            ComponentFolderWith(QByteArrayLiteral("Standard Jet DB\0\0\0 workgroup"));
            break;
        case BadInput::UnknownAccount:
            CopyOfTemplate(QStringLiteral("bad.mdb"));
            // A well-formed workgroup file with the built-in password, whose only account is named
            // someone. The expected account is missing, and the reason reads the same as for a
            // wrong password.
            ComponentFolderWith(FormatWorkgroupFile({MakeWorkgroupAccount(
                QStringLiteral("someone"), DefaultWorkgroupPassword(), WorkgroupAccountRights(), 10)}));
            break;
        }
        // The snapshot of existence, bytes and folder listing is taken before the check, so
        // afterwards it can show that the check changed nothing on disk.
        const bool existed = QFileInfo::exists(path);
        // A pipe is not opened: reading it would wait for a writer.
        const auto contents = [&path] { return QFileInfo(path).isFile() ? ReadAll(path) : QByteArray(); };
        const QByteArray before = contents();
        const QStringList listing = Listing(m_dir->path());

        QFETCH(QString, reason);
        const StructureCheck check = CheckExchangeDb(path);

        QCOMPARE(check.verdict, CheckVerdict::Refused);
        if (reason == StructureMessage)
            QCOMPARE(check.reason, StructureMessage);
        else
            QVERIFY2(check.reason.contains(reason), qPrintable(check.reason));
        // The check shows nothing itself: the wizard or the command line does.
        QVERIFY(m_log.messages.isEmpty());
        QVERIFY(m_log.errors.isEmpty());
        // The check neither creates a missing file nor deletes or rewrites a present one, and it
        // leaves no journal or other file in the folder.
        QCOMPARE(QFileInfo::exists(path), existed);
        QCOMPARE(contents(), before);
        QCOMPARE(Listing(m_dir->path()), listing);
    }

    void like_data()
    {
        // Rows follow the bracket syntax: % is any run and _ one code point, [..] is a set or
        // range, [!..] negates it, a bracket around % or _ makes it literal, and matching ignores
        // case beyond ASCII.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("matches");
        QTest::newRow("[_] is a literal underscore") << "F_Area"
                                                     << "F[_]%" << true;
        QTest::newRow("[_] refuses other characters") << "FArea"
                                                      << "F[_]%" << false;
        QTest::newRow("lower case f[_]") << "f_area"
                                         << "F[_]%" << true;
        QTest::newRow("% matches nothing") << ""
                                           << "%" << true;
        QTest::newRow("% in the middle") << "FItemID"
                                         << "F%ID" << true;
        QTest::newRow("% backtracks") << "abcabd"
                                      << "%ab_" << true;
        QTest::newRow("_ is one character") << "ab"
                                            << "a_" << true;
        QTest::newRow("_ is not zero characters") << "a"
                                                  << "a_" << false;
        QTest::newRow("_ is not two characters") << "abc"
                                                 << "a_" << false;
        QTest::newRow("set") << "b1"
                             << "[abc]1" << true;
        QTest::newRow("set misses") << "d1"
                                    << "[abc]1" << false;
        QTest::newRow("range") << "m"
                               << "[a-z]" << true;
        QTest::newRow("range ignores case") << "M"
                                            << "[a-z]" << true;
        QTest::newRow("upper range, lower text") << "q"
                                                 << "[A-Z]" << true;
        QTest::newRow("range misses digit") << "5"
                                            << "[a-z]" << false;
        QTest::newRow("negated") << "y"
                                 << "[!x]" << true;
        QTest::newRow("negated misses") << "x"
                                        << "[!x]" << false;
        QTest::newRow("negated ignores case") << "X"
                                              << "[!x]" << false;
        QTest::newRow("negated range") << "7"
                                       << "[!a-z]" << true;
        QTest::newRow("[%] is a literal percent") << "50%"
                                                  << "50[%]" << true;
        QTest::newRow("[%] refuses others") << "500"
                                            << "50[%]" << false;
        QTest::newRow("[[] is a literal bracket") << "[x"
                                                  << "[[]x" << true;
        QTest::newRow("] alone is literal") << "a]"
                                            << "a]" << true;
        QTest::newRow("- at the end of a set") << "-"
                                               << "[a-]" << true;
        // An empty [] matches zero characters, so a[]b matches ab.
        QTest::newRow("[] is nothing") << "ab"
                                       << "a[]b" << true;
        QTest::newRow("case, ASCII") << "fname"
                                     << "FNAME" << true;
        QTest::newRow("case, Latin-1") << "ÄRGER"
                                       << "ärger" << true;
        QTest::newRow("case, Greek") << "ΣΟΦΙΑ"
                                     << "σοφια" << true;
        QTest::newRow("case, Cyrillic range") << "Ж"
                                              << "[а-я]" << true;
        QTest::newRow("Chinese prefix") << "工资项目"
                                        << "工资%" << true;
        QTest::newRow("Chinese mismatch") << "工资项目"
                                          << "奖金%" << false;
        QTest::newRow("_ is one code point beyond the BMP") << "a😀b"
                                                            << "a_b" << true;
        QTest::newRow("a literal must match whole") << "FNameX"
                                                    << "FName" << false;
    }

    void like()
    {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(bool, matches);
        // The statement runs on the shared exchange connection, so it exercises that connection's
        // LIKE and not SQLite's built-in one, which reads brackets literally. Binding indices here
        // count from 0.
        sqlite::Statement query(m_likeConnection->handle(), QStringLiteral("SELECT ? LIKE ?"));
        query.BindText(0, text);
        query.BindText(1, pattern);
        QVERIFY(query.Step());
        QCOMPARE(query.ColumnValue(0).toBool(), matches);
    }

    void likeOverTableNullAndInvalidPattern()
    {
        const QString path = CopyOfTemplate(QStringLiteral("like.mdb"));
        // Only F_Hobby and f_area have an underscore as their second character. FX_Y does not, and
        // the NULL row matches nothing.
        RunSql(path, {QStringLiteral("INSERT INTO t_pa_itemPropDesc (FItemClassID, FSQLColumnName) VALUES "
                                     "(3, 'F_Hobby'), (3, 'FName'), (2, 'f_area'), (81, NULL), (3, 'FX_Y')")});
        const auto connection = OpenExchangeDb(path, Access::ReadOnly);
        const host::RecordSetPtr rows = connection->OpenRecordSet(QStringLiteral(
            "select FSQLColumnName from t_pa_itemPropDesc where FSQLColumnName like 'F[_]%' order by FItemClassID"));
        QCOMPARE(rows->RecordCount(), 2);
        // Ordered by class, f_area from class 2 comes before F_Hobby from class 3.
        QCOMPARE(rows->Field(QStringLiteral("FSQLColumnName")).toString(), QStringLiteral("f_area"));

        sqlite::Statement nullLike(connection->handle(), QStringLiteral("SELECT NULL LIKE 'a', 'a' LIKE NULL"));
        QVERIFY(nullLike.Step());
        // Like SQL's LIKE, a NULL on either side yields NULL rather than false.
        QVERIFY(nullLike.ColumnValue(0).isNull() && nullLike.ColumnValue(1).isNull());

        // An unclosed bracket is a pattern error, reported as a host::Error that carries the
        // quoted text.
        const QString error = ErrorText([&] { connection->OpenRecordSet(QStringLiteral("SELECT 'a' LIKE '[a'")); });
        QVERIFY2(error.contains(QStringLiteral("Invalid pattern string")), qPrintable(error));
        // A reversed range gives no result at all, which JetLikeMatches keeps apart from a plain
        // mismatch.
        QVERIFY(!JetLikeMatches(QStringLiteral("[z-a]"), QStringLiteral("b")).has_value());
    }

    void createReplacesTarget()
    {
        // An exchange file (by its application id) of other contents.
        const QString target = Path(QStringLiteral("old target.mdb"));
        // The old target carries the exchange application id, so it looks like an exchange file
        // even though its tables differ from the template's.
        RunSql(target,
               {QStringLiteral("PRAGMA application_id = %1").arg(ExchangeApplicationId),
                QStringLiteral("CREATE TABLE t_old (x TEXT)"), QStringLiteral("INSERT INTO t_old VALUES ('keep?')"),
                QStringLiteral("CREATE TABLE t_pa_item (FItemID INTEGER)"),
                QStringLiteral("INSERT INTO t_pa_item VALUES (99)")});
        // A journal left behind by the old file would be rolled back into the new one.
        QFile staleJournal(target + QStringLiteral("-journal"));
        // A journal left beside the target must not survive the replacement.
        QVERIFY(staleJournal.open(QIODevice::WriteOnly));
        staleJournal.write("stale journal of the old target");
        staleJournal.close();
        host::Dictionary params;
        params.SetValue(QStringLiteral("SourceFile"), TemplatePath());
        params.SetValue(QStringLiteral("ObjectFile"), target);

        const std::unique_ptr<ExchangeDraft> draft = CreateExchangeDb(params);
        QVERIFY(draft);
        // The old target stays whole until the draft takes its place.
        QCOMPARE(QueryColumn(target, QStringLiteral("SELECT count(*) FROM t_pa_item")), QVariantList{1});
        draft->Publish();

        QVERIFY(m_log.errors.isEmpty());
        // After publishing, the target has the template's 15 tables, mode 0600, and is the only
        // entry in the folder: the stale journal and any draft are gone.
        QCOMPARE(QueryColumn(target, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table'")),
                 QVariantList{15});
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(target).constData(), &info), 0);
        QCOMPARE(info.st_mode & 0777, 0600u);
        QCOMPARE(Listing(m_dir->path()), QStringList{QStringLiteral("old target.mdb")});
        QCOMPARE(QueryColumn(target, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name='t_old'")),
                 QVariantList{0});
        // The row of the old t_pa_item did not carry over into the new file.
        QCOMPARE(QueryColumn(target, QStringLiteral("SELECT count(*) FROM t_pa_item")), QVariantList{0});
    }

    void createKeepsOldTargetOnFailure_data()
    {
        QTest::addColumn<QString>("templateName");
        QTest::newRow("template missing") << "missing.bak";
        QTest::newRow("template is a folder") << "folder.bak";
    }

    void createKeepsOldTargetOnFailure()
    {
        QFETCH(QString, templateName);
        // The folder is made for both rows. In the missing-template row it is just one more entry
        // in the listing, which must come out unchanged.
        QVERIFY(QDir().mkpath(Path(QStringLiteral("folder.bak"))));
        const QString target = CopyOfTemplate(QStringLiteral("target.mdb"));
        RunSql(target, {QStringLiteral("INSERT INTO t_pa_item (FItemID) VALUES (1)")});
        const QByteArray before = ReadAll(target);
        const QStringList listing = Listing(m_dir->path());
        host::Dictionary params;
        params.SetValue(QStringLiteral("SourceFile"), Path(templateName));
        params.SetValue(QStringLiteral("ObjectFile"), target);

        // The error names the template path, and neither the target's bytes nor the folder's
        // entries change.
        QVERIFY(ErrorText([&] { CreateExchangeDb(params); }).contains(Path(templateName)));
        QVERIFY(m_log.errors.isEmpty());
        QCOMPARE(ReadAll(target), before);
        QCOMPARE(Listing(m_dir->path()), listing);
    }

    void createFailsForMissingFolder()
    {
        host::Dictionary params;
        params.SetValue(QStringLiteral("SourceFile"), TemplatePath());
        params.SetValue(QStringLiteral("ObjectFile"), Path(QStringLiteral("no folder/x.mdb")));
        QVERIFY(!ErrorText([&] { CreateExchangeDb(params); }).isEmpty());
        // A failed create does not make the missing folder.
        QVERIFY(!QFileInfo::exists(Path(QStringLiteral("no folder"))));
    }

    void createRefusesTemplateAsTarget_data()
    {
        QTest::addColumn<QString>("spelling");
        // Each spelling reaches the same template: a literal path, a path with a ./ segment, a
        // symbolic link and a hard link. Spellings with %1 take the component folder as their
        // argument.
        QTest::newRow("same path") << "%1/PaBaseData.bak";
        QTest::newRow("dot segment") << "%1/./PaBaseData.bak";
        QTest::newRow("symbolic link") << "link";
        QTest::newRow("hard link") << "hard";
    }

    void createRefusesTemplateAsTarget()
    {
        QFETCH(QString, spelling);
        const QString folder = Path(QStringLiteral("component"));
        QVERIFY(QDir().mkpath(folder));
        const QString tmpl = folder + QStringLiteral("/PaBaseData.bak");
        QVERIFY(QFile::copy(BuiltTemplate(), tmpl));
        QString target = spelling.contains(u'%') ? spelling.arg(folder) : QString();
        if (spelling == QLatin1String("link")) {
            target = Path(QStringLiteral("link.mdb"));
            QVERIFY(QFile::link(tmpl, target));
        } else if (spelling == QLatin1String("hard")) {
            target = Path(QStringLiteral("hard.mdb"));
            // A hard link has no link of its own to follow, so the refusal has to compare the
            // files themselves, not just their paths.
            QCOMPARE(::link(QFile::encodeName(tmpl).constData(), QFile::encodeName(target).constData()), 0);
        }
        host::Dictionary params;
        params.SetValue(QStringLiteral("SourceFile"), tmpl);
        params.SetValue(QStringLiteral("ObjectFile"), target);

        QVERIFY(ErrorText([&] { CreateExchangeDb(params); }).contains(QStringLiteral("是引出所用的模板文件")));
        // The template's bytes are still those of the built template after the refusal.
        QCOMPARE(ReadAll(tmpl), ReadAll(BuiltTemplate()));
    }

    void ensureBackslash_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        // A slash is added only when the path lacks one, and the root stays a single slash.
        QTest::newRow("folder") << "/opt/pay"
                                << "/opt/pay/";
        QTest::newRow("already closed") << "/opt/pay/"
                                        << "/opt/pay/";
        QTest::newRow("root") << "/"
                              << "/";
    }

    void ensureBackslash()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(EnsureBackslash(path), expected);
    }

    void templateAndWorkgroupPaths()
    {
        QCOMPARE(TemplatePath(), QStringLiteral(PAVIEW_COMPONENT_DIR "/PaBaseData.bak"));
        QCOMPARE(WorkgroupFilePath(), QStringLiteral(PAVIEW_COMPONENT_DIR "/SYSTEM.MDA"));
        // Paths follow the component folder, and a folder of / gives no doubled slash.
        host::SetComponentFolder(QStringLiteral("/"));
        QCOMPARE(TemplatePath(), QStringLiteral("/PaBaseData.bak"));
    }

    void connectionStringFormat()
    {
        // Entries come in a fixed order, and a data source with spaces is written without quotes.
        QCOMPARE(BuildConnectionString(QStringLiteral("/home/a b/pay data.mdb"), QStringLiteral("/opt/c/SYSTEM.MDA"),
                                       QStringLiteral("voruzezezev"), QStringLiteral("pw")),
                 QStringLiteral("Provider=Paview.Exchange.1;Password=pw;Persist Security Info=True;User ID=voruzezezev;"
                                "Data Source=/home/a b/pay data.mdb;Jet OLEDB:System database=/opt/c/SYSTEM.MDA"));
    }

    void connectionStringRoundTrip_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("password");
        QTest::newRow("spaces") << "/tmp/my pay/x y.mdb"
                                << "plain";
        QTest::newRow("leading and trailing blanks") << " /tmp/x.mdb "
                                                     << " pw ";
        // The path and the password contain semicolons, equals signs and quotes. The round trip
        // must give them back unchanged, so none of them can add or split an entry.
        QTest::newRow("semicolon cannot add an entry") << "/tmp/a;Jet OLEDB:System database=/tmp/evil.mda"
                                                       << "pw";
        QTest::newRow("password cannot add an entry") << "/tmp/x.mdb"
                                                      << "pw;Data Source=/etc/passwd";
        QTest::newRow("quotes") << "\"/tmp/q\".mdb"
                                << "'a\"b'";
        QTest::newRow("equals and Chinese") << "/tmp/工资=1.mdb"
                                            << "密码";
    }

    void connectionStringRoundTrip()
    {
        QFETCH(QString, path);
        QFETCH(QString, password);
        const ConnectionSettings settings = ParseConnectionString(
            BuildConnectionString(path, QStringLiteral("/opt/SYSTEM.MDA"), QStringLiteral("voruzezezev"), password));
        QCOMPARE(settings.provider, ExchangeProviderName);
        QCOMPARE(settings.dataSource, path);
        QCOMPARE(settings.systemDatabase, QStringLiteral("/opt/SYSTEM.MDA"));
        QCOMPARE(settings.userId, QStringLiteral("voruzezezev"));
        // With QVERIFY a failure reports the expression, not the two password values.
        QVERIFY(settings.password == password);
        QVERIFY(settings.persistSecurityInfo);
    }

    void connectionStringRefused_data()
    {
        QTest::addColumn<QString>("text");
        // Each row breaks the string in one way, and tail supplies the other required entries.
        const QString tail = QStringLiteral(";User ID=u;Data Source=/x.mdb;Jet OLEDB:System database=/S.MDA");
        QTest::newRow("another provider") << "Provider=Tollvik.Exchange.4;Password=Secret-1" + tail;
        QTest::newRow("no provider") << "Password=Secret-1" + tail;
        // The repeated key differs only in case from Data Source, so it shows that keys compare
        // without regard to case.
        QTest::newRow("repeated key") << "Provider=Paview.Exchange.1;Password=Secret-1;data source=/y.mdb" + tail;
        QTest::newRow("unknown key") << "Provider=Paview.Exchange.1;Password=Secret-1;Secret-1=x" + tail;
        QTest::newRow("entry without =") << "Provider=Paview.Exchange.1;Secret-1" + tail;
        QTest::newRow("unclosed quote") << "Provider=Paview.Exchange.1" + tail + ";Password=\"Secret-1";
        QTest::newRow("text after quote") << "Provider=Paview.Exchange.1;Password=\"Secret\"-1" + tail;
        QTest::newRow("no data source") << "Provider=Paview.Exchange.1;Password=Secret-1;User ID=u;"
                                           "Jet OLEDB:System database=/S.MDA";
    }

    void connectionStringRefused()
    {
        QFETCH(QString, text);
        const QString error = ErrorText([&] { ParseConnectionString(text); });
        QVERIFY(!error.isEmpty());
        // The refusal must not echo the password or any other part of the text that contains
        // Secret.
        QVERIFY(!error.contains(QStringLiteral("Secret")));
    }

    void workgroupFileFormat()
    {
        // RFC 7914, section 11.
        QCOMPARE(Pbkdf2HmacSha256("passwd", "salt", 1, 64).toHex(),
                 QByteArray("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
                            "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"));
        const WorkgroupAccount account = MakeWorkgroupAccount(QStringLiteral("Reader"), QStringLiteral("pässwort"),
                                                              WorkgroupRight::Read | WorkgroupRight::Alter, 50);
        // Formatting stores the account without the password in clear text.
        const QByteArray text = FormatWorkgroupFile({account});
        QVERIFY(!text.contains("pässwort"));
        const auto parsed = ParseWorkgroupFile(text);
        QVERIFY(parsed && parsed->size() == 1);
        QCOMPARE(parsed->first().name, QStringLiteral("Reader"));
        QCOMPARE(parsed->first().rights, WorkgroupRight::Read | WorkgroupRight::Alter);
        QVERIFY(PasswordMatches(parsed->first(), QStringLiteral("pässwort")));
        // Passwords compare case-sensitively: an upper-case first letter fails.
        QVERIFY(!PasswordMatches(parsed->first(), QStringLiteral("Pässwort")));

        const QByteArray line = text.split('\n').at(1);
        for (const QByteArray &foreign :
             {QByteArray(), QByteArray("PaviewWorkgroup 2\n"), "x" + text, text + "account\tbroken\n",
              QByteArray(text).replace("read", "drop"), QByteArray(text).replace("\t50\t", "\t0\t"),
              QByteArray(text).replace(line.split('\t').at(5), "!!not base64!!")})
            QVERIFY2(!ParseWorkgroupFile(foreign), foreign.constData());
    }

    void workgroupPasswordComesFromSetting()
    {
        const QString path = CopyOfTemplate(QStringLiteral("x.mdb"));
        // The account uses a password other than the built-in one, so opening works only once the
        // setting supplies it.
        ComponentFolderWith(FormatWorkgroupFile({MakeWorkgroupAccount(
            WorkgroupAccountName(), QStringLiteral("test-only password"), WorkgroupRight::Read, 10)}));

        QVERIFY(ErrorText([&] { OpenExchangeDb(path, Access::ReadOnly); }).contains(QStringLiteral("密码不对")));
        SetWorkgroupPasswordSetting(QStringLiteral("test-only password"));
        QVERIFY(OpenExchangeDb(path, Access::ReadOnly));
        // The account has only the Read right, so a read-write open is refused even with the right
        // password.
        const QString writeError = ErrorText([&] { OpenExchangeDb(path, Access::ReadWrite); });
        QVERIFY2(writeError.contains(QStringLiteral("没有打开引出数据库所需的权限")), qPrintable(writeError));
    }

    // The built workgroup file accepts the built-in password, which lies in
    // clear neither in it nor in the library, and no error text carries it.
    void builtInPasswordStaysSecret()
    {
        const QString secret = DefaultWorkgroupPassword();
        // With the setting cleared in init, WorkgroupPassword gives the built-in password.
        QVERIFY(secret.size() >= 8);
        QVERIFY(WorkgroupPassword() == secret);
        const QString path = CopyOfTemplate(QStringLiteral("x.mdb"));
        QVERIFY(OpenExchangeDb(path));

        const QByteArray library = ReadAll(QStringLiteral(PAVIEW_COMPONENT_DIR "/libpaviewcore.so"));
        QVERIFY(!library.isEmpty());
        for (const QByteArray &file : {library, ReadAll(BuiltWorkgroupFile())}) {
            QVERIFY(!file.contains(secret.toUtf8()));
            // The raw UTF-16 form is also searched for, in the host's byte order, beside the UTF-8
            // form.
            QVERIFY(!file.contains(QByteArray(reinterpret_cast<const char *>(secret.utf16()), secret.size() * 2)));
        }

        QStringList errors;
        errors << ErrorText([&] { OpenExchangeDb(Path(QStringLiteral("none.mdb"))); });
        errors << ErrorText([&] { OpenExchangeDb(Path(QStringLiteral("none.mdb")), Access::ReadOnly); });
        WriteAll(Path(QStringLiteral("text.mdb")), "text");
        errors << ErrorText([&] { OpenExchangeDb(Path(QStringLiteral("text.mdb")), Access::ReadOnly); });
        // Credentials for an account that does not exist, given together with the real password.
        errors << ErrorText([&] {
            OpenExchangeConnection(
                BuildConnectionString(path, BuiltWorkgroupFile(), QStringLiteral("intruder"), secret),
                Access::ReadOnly);
        });
        // The provider name in the string is changed, so the parser must refuse it while the
        // password is still in the text.
        errors << ErrorText([&] {
            OpenExchangeConnection(BuildConnectionString(path, BuiltWorkgroupFile(), WorkgroupAccountName(), secret)
                                       .replace("Paview", "Other"),
                                   Access::ReadOnly);
        });
        // No workgroup file, so opening fails after the password has been looked up.
        ComponentFolderWith(QByteArray());
        errors << ErrorText([&] { OpenExchangeDb(path); });
        // Every case must raise an error, so none of the collected texts may be empty.
        QCOMPARE(errors.count(QString()), 0);
        for (const QString &error : errors)
            QVERIFY(!error.contains(secret));
    }

    void openNeverCreatesMissingFile_data()
    {
        QTest::addColumn<Access>("access");
        QTest::newRow("read-only") << Access::ReadOnly;
        QTest::newRow("read-write") << Access::ReadWrite;
    }

    void openNeverCreatesMissingFile()
    {
        QFETCH(Access, access);
        const QString path = Path(QStringLiteral("absent.mdb"));
        // Both access modes refuse a missing file with the same reason and leave the folder empty.
        const QString error = ErrorText([&] { OpenExchangeDb(path, access); });
        QVERIFY2(error.contains(QStringLiteral("找不到文件")), qPrintable(error));
        QVERIFY(Listing(m_dir->path()).isEmpty());
    }

    void readOnlyConnectionIsDefensive()
    {
        const QString path = CopyOfTemplate(QStringLiteral("x.mdb"));
        RunSql(path, {QStringLiteral("CREATE VIEW v_items AS SELECT FItemID FROM t_pa_item")});
        const auto connection = OpenExchangeDb(path, Access::ReadOnly);
        // trusted_schema off and cell_size_check on are read back through the handle.
        for (const auto &[pragma, value] :
             {std::pair{"PRAGMA trusted_schema", 0}, std::pair{"PRAGMA cell_size_check", 1}}) {
            sqlite::Statement query(connection->handle(), QLatin1String(pragma));
            QVERIFY(query.Step());
            QCOMPARE(query.ColumnValue(0).toInt(), value);
        }
        // Preparing a select on a view fails on this connection, even though the view is valid
        // SQL.
        QVERIFY_THROWS_EXCEPTION(sqlite::Error,
                                 sqlite::Statement(connection->handle(), QStringLiteral("SELECT * FROM v_items")));
        const QString write =
            ErrorText([&] { connection->Execute(QStringLiteral("INSERT INTO t_pa_item (FItemID) VALUES (1)")); });
        QVERIFY2(write.contains(QStringLiteral("readonly")), qPrintable(write));
    }

    void busyStatementTurnsTheRunsPump()
    {
        const QString path = CopyOfTemplate(QStringLiteral("x.mdb"));
        const auto connection = OpenExchangeDb(path, Access::ReadOnly);
        int importTurns = 0;
        // Three million rows sorted in descending order keep SQLite busy long enough for the pump
        // to turn.
        const QString longQuery =
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000000) "
                           "SELECT i FROM n ORDER BY i DESC");

        QElapsedTimer clock;
        clock.start();
        connection->OpenRecordSet(longQuery);
        // A run without a pump callback turns nothing.
        QCOMPARE(importTurns, 0); // nothing turns before a run asks for it

        connection->PumpWhileBusy([&] { ++importTurns; });
        clock.restart();
        const auto records = connection->OpenRecordSet(longQuery);
        const qint64 elapsed = clock.elapsed();

        // With descending order the first row holds the largest number.
        QCOMPARE(records->Field(QStringLiteral("i")).toInt(), 3000000);
        // A run of 200 ms or more must have turned at least twice. The upper bound allows one turn
        // per 50 ms plus one, so 400 ms allows at most 9.
        if (elapsed >= 200)
            QVERIFY2(importTurns >= 2, qPrintable(QStringLiteral("%1 turns in %2 ms").arg(importTurns).arg(elapsed)));
        QVERIFY2(importTurns <= elapsed / 50 + 1,
                 qPrintable(QStringLiteral("%1 turns in %2 ms").arg(importTurns).arg(elapsed)));
    }

    void executeTraceTransactionsAndErrors()
    {
        const QString path = CopyOfTemplate(QStringLiteral("x.mdb"));
        QStringList trace;
        SetStatementTrace([&trace](const QString &sql) { trace.append(sql); });
        const auto connection = OpenExchangeDb(path);
        // Opening the connection puts nothing into the trace.
        QVERIFY(trace.isEmpty());

        connection->BeginTransaction();
        connection->Execute(QStringLiteral("Insert Into t_pa_item (FItemID) Values (1)"));
        const std::unique_ptr<sqlite::Statement> prepared =
            connection->Prepare(QStringLiteral("Insert Into t_pa_item (FItemID, FName) Values (?, ?)"));
        prepared->BindInteger(0, 2);
        prepared->BindText(1, QStringLiteral("O'Neil"));
        // Run traces the text given as its second argument, which here spells the bound values
        // out, and not the prepared SQL with its placeholders.
        connection->Run(*prepared, QStringLiteral("Insert Into t_pa_item (FItemID, FName) Values (2,'O''Neil')"));
        connection->Commit();
        const QString error = ErrorText([&] { connection->Execute(QStringLiteral("Insert Into t_nope Values (1)")); });

        // The error text is SQLite's message unchanged. The failing statement appears in the trace
        // as well, while BeginTransaction and Commit do not appear.
        QCOMPARE(error, QStringLiteral("no such table: t_nope"));
        QCOMPARE(trace, (QStringList{QStringLiteral("Insert Into t_pa_item (FItemID) Values (1)"),
                                     QStringLiteral("Insert Into t_pa_item (FItemID, FName) Values (2,'O''Neil')"),
                                     QStringLiteral("Insert Into t_nope Values (1)")}));
        const host::RecordSetPtr rows =
            connection->OpenRecordSet(QStringLiteral("select FItemID, FName from t_pa_item"));
        QCOMPARE(rows->RecordCount(), 2);
        rows->MoveNext();
        // Field names are looked up without regard to case: fname finds FName.
        QCOMPARE(rows->Field(QStringLiteral("fname")).toString(), QStringLiteral("O'Neil"));
    }
};

// The suite needs only QCoreApplication. The moc file included after this line is required because
// the test class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestExchangeDb)
#include "test_exchangedb.moc"
