/*
 * Stores imported departments, employees and banks, along with user-defined column descriptors,
 * into the account named by the login property string. Account opens the account once per location
 * and keeps a batch over it, dropping the cached column lists and identifier maps when the
 * location changes. Store runs each record's body under a savepoint of that batch, so a refused or
 * existing record is undone alone and answers false. StoreItem writes the item row and its detail
 * row, turning parents, departments, banks and groups into account identifiers. SaveImpTableStruct
 * adds columns in a transaction of its own.
 */
#include "suite/XferUpdateService.h"
#include "host/Error.h"
#include "suite/AccountIdentifiers.h"
#include "suite/AccountRows.h"
#include "suite/AccountValues.h"
#include "suite/UserColumns.h"

#include <QLoggingCategory>
#include <optional>

Q_LOGGING_CATEGORY(lcAccountStore, "paview.account")

namespace suite {

namespace {

// Every failure raised here is a host::Error carrying ErrService, with the service's name as its
// source.
[[noreturn]] void Fail(const QString &text)
{
    throw host::Error(host::ErrService, text, QStringLiteral("payroll data service"));
}

// The SaveImp methods pass 2 for departments, 3 for employees and 81 for banks. Any class other
// than 2 or 3 is labelled a bank in refusal messages.
const char *KindOfClass(int itemClass)
{
    switch (itemClass) {
    case 2: return "department";
    case 3: return "employee";
    default: return "bank";
    }
}

} // namespace

XferUpdateService::XferUpdateService() = default;
XferUpdateService::~XferUpdateService() = default; // the batch commits before the account closes

AccountDatabase &XferUpdateService::Account(const QString &props)
{
    const QString location = AccountLocationFromProps(props);
    // Comparing locations lets one service serve successive logins. A new location drops the
    // caches, because they hold the old account's identifiers and columns.
    if (!m_account || m_account->location() != location) {
        m_columnLists.clear();
        m_departmentIds.clear();
        m_itemRefIds.clear();
        // The batch is released before the account it was built over.
        m_batch.reset();
        m_account.reset();
        m_account = AccountDatabase::Open(location);
        m_batch = std::make_unique<AccountBatch>(*m_account);
    }
    return *m_account;
}

host::Value XferUpdateService::Store(const QString &props, const char *kind, const Body &body)
{
    AccountDatabase &account = Account(props);
    // The refusal text describes only the latest Store call; a call that is not refused leaves it
    // empty.
    m_lastRefusal.clear();
    try {
        // The savepoint undoes the body's writes unless Keep is reached. An existing record or a
        // thrown refusal therefore leaves the batch as it was before this record.
        RecordSavepoint savepoint(*m_batch);
        if (body(account) == Outcome::Exists)
            return false;
        savepoint.Keep();
        return true;
    } catch (const RecordRefusal &refusal) {
        m_lastRefusal = QStringLiteral("%1 refused: %2").arg(QLatin1String(kind), refusal.reason);
        qCWarning(lcAccountStore).noquote() << m_lastRefusal;
        return false;
    } catch (const KeyConflict &) {
        // Another import stored the same key after this one looked: it exists.
        return false;
    }
}

// Returns the column's name as stored: the account's own spelling when a descriptor already names
// it, otherwise the requested name.
host::Value XferUpdateService::SaveImpTableStruct(const QString &props, host::Dictionary &record)
{
    AccountDatabase &account = Account(props);
    QString stored;
    try {
        const RecordReader descriptor(record, QStringLiteral("t_pa_itemPropDesc"));
        const int itemClass = static_cast<int>(descriptor(QStringLiteral("FItemClassID")).toLongLong());
        const QString table = DetailTableOfClass(itemClass);
        if (table.isEmpty())
            Fail(QStringLiteral("item class %1 has no user-defined columns").arg(itemClass));
        const QString name =
            RequireUserColumnName(record.GetValue(QStringLiteral("FSQLColumnName")).toString().trimmed());
        const ColumnDef column =
            UserColumnDef(name, static_cast<int>(descriptor(QStringLiteral("FDataType")).toLongLong()),
                          static_cast<int>(descriptor(QStringLiteral("FPrecision")).toLongLong()));

        // What the account has of this column: its descriptor and its place in the table.
        struct Found {
            std::optional<ColumnDef> described;
            bool present = false;
        };
        // look runs twice: first without a lock for the usual case of a column already described
        // and present, then again under the schema lock.
        const auto look = [&] {
            Found found;
            for (const UserColumn &c : UserColumnsOfClass(account, itemClass)) {
                if (c.def.name.compare(name, Qt::CaseInsensitive) == 0) {
                    found.described = c.def;
                    break;
                }
            }
            // The table is checked under the described spelling, so a descriptor written in
            // another case still finds its column.
            found.present =
                account.dialect().HasColumn(account.db(), table, found.described ? found.described->name : name);
            return found;
        };
        Found found = look();
        // When the column is both described and present, nothing changes and the batch stays open.
        if (found.described && found.present)
            return found.described->name;

        // A change of the schema goes in a transaction of its own, one import
        // at a time; what another import added meanwhile is looked at again.
        m_batch->Commit();
        AccountTransaction transaction(account);
        // The lock is taken before looking again, so the second of two imports adding the same
        // column finds it present and described, and adds nothing.
        account.dialect().LockForSchemaChange(account.db());
        found = look();
        const auto &described = found.described;
        const bool present = found.present;
        stored = described ? described->name : name;
        if (!present) {
            // An existing descriptor's definition wins over the incoming one, so the column added
            // matches what the account already describes.
            ColumnDef def = described ? *described : column;
            def.name = stored;
            ExecAccountSql(account.db(),
                           account.dialect().AddColumnStatement(table, ColumnClause(def, account.dialect())));
        }
        if (!described) {
            // The new FPropID follows the class's highest, so if the class has FPropIDs up to 4,
            // the new one is 5.
            const qint64 propId =
                IdOrZero(account, QStringLiteral("SELECT MAX(FPropID) FROM t_pa_itemPropDesc WHERE FItemClassID = ?"),
                         {itemClass}) +
                1;
            // The three keys are appended after the record's values for the other columns. Their
            // values are computed here, not taken from the record.
            QStringList columns = ColumnsOf(
                QStringLiteral("t_pa_itemPropDesc"),
                {QStringLiteral("FItemClassID"), QStringLiteral("FPropID"), QStringLiteral("FSQLColumnName")});
            QList<host::Value> values = descriptor.Values(columns);
            columns << QStringLiteral("FItemClassID") << QStringLiteral("FPropID") << QStringLiteral("FSQLColumnName");
            values << itemClass << propId << stored;
            InsertRow(account, QStringLiteral("t_pa_itemPropDesc"), columns, values);
        }
        transaction.Commit();
    } catch (const RecordRefusal &refusal) {
        Fail(QStringLiteral("the user-defined column descriptor is refused: %1").arg(refusal.reason));
    }
    // A new column can make prepared statements and cached column lists out of date, so both are
    // dropped. The early return for a present column skips this.
    account.ForgetStatements();
    m_columnLists.clear();
    return stored;
}

const QList<ColumnDef> &XferUpdateService::ListedColumns(AccountDatabase &account, int itemClass,
                                                         const QString &columnList)
{
    // The key joins the class and the list with a newline, as in "3\nFA\tFB". The same columns in
    // another order are cached under another key.
    const QString key = QString::number(itemClass) + u'\n' + columnList;
    auto it = m_columnLists.constFind(key);
    if (it != m_columnLists.constEnd())
        return *it;

    const QList<UserColumn> available = UserColumnsOfClass(account, itemClass);
    QList<ColumnDef> listed;
    // Entries are tab separated, and empty ones from doubled tabs are skipped. Each entry must
    // name a user column that is both described and present in the table; otherwise the call
    // fails.
    for (const QString &entry : columnList.split(u'\t', Qt::SkipEmptyParts)) {
        const QString name = RequireUserColumnName(entry.trimmed());
        const auto found = std::find_if(available.cbegin(), available.cend(), [&](const UserColumn &c) {
            return c.present && c.def.name.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (found == available.cend())
            Fail(QStringLiteral("the column list names %1, which the account's %2 does not have")
                     .arg(name, DetailTableOfClass(itemClass)));
        // Repeats in any letter case are dropped, keeping the first: "FA\tfa" yields one column.
        const bool twice = std::any_of(listed.cbegin(), listed.cend(), [&](const ColumnDef &c) {
            return c.name.compare(found->def.name, Qt::CaseInsensitive) == 0;
        });
        if (!twice)
            listed.append(found->def);
    }
    // The list is returned from the cache, and StoreItem takes a copy of it.
    return *m_columnLists.insert(key, listed);
}

qint64 XferUpdateService::DepartmentParent(AccountDatabase &account, const host::Dictionary &record,
                                           const QString &number)
{
    // A source parent of 0 marks a top-level department. Parents stored earlier in this run are
    // found by their source id.
    const qint64 sourceParent =
        ToWholeNumber(QStringLiteral("FParentID"), record.GetValue(QStringLiteral("FParentID")));
    if (sourceParent == 0)
        return 0;
    if (const auto it = m_departmentIds.constFind(sourceParent); it != m_departmentIds.constEnd())
        return *it;
    // The parent was not handed over in this run: the department tree is
    // coded by number (01, 01.02, 01.02.03), so look for the nearest ancestor code.
    QString code = number;
    // Example: number "01.02.03" tries "01.02", then "01", stopping at the first code the account
    // has. A number with no dot, or only a leading one, answers 0.
    for (qsizetype dot = code.lastIndexOf(u'.'); dot > 0; dot = code.lastIndexOf(u'.')) {
        code.truncate(dot);
        if (const qint64 parent = ItemIdByNumber(account, 2, code))
            return parent;
    }
    return 0;
}

qint64 XferUpdateService::EmployeeGroup(AccountDatabase &account, const host::Dictionary &record)
{
    const qint64 sourceGroup =
        ToWholeNumber(QStringLiteral("FEmpGroupID"), record.GetValue(QStringLiteral("FEmpGroupID")));
    // A source group of 0 skips the map and goes straight to the lookups by number.
    if (const auto it = m_itemRefIds.constFind(sourceGroup); sourceGroup != 0 && it != m_itemRefIds.constEnd())
        return *it;
    const host::Value number = record.GetValue(QStringLiteral("FGroupNumber"));
    if (host::IsNull(number) || number.toString().isEmpty())
        return 0;
    // The number and name are tried together first, and the lowest FType, then the lowest
    // FItemRefID, wins. The query is finished before the next Run.
    QSqlQuery &byName =
        account.Run(QStringLiteral("SELECT FItemRefID FROM t_Pa_ItemRef WHERE FNumber = ? AND FName = ? "
                                   "ORDER BY FType, FItemRefID"),
                    {number.toString(), record.GetValue(QStringLiteral("FGroupName")).toString()});
    qint64 group = byName.next() ? byName.value(0).toLongLong() : 0;
    byName.finish();
    if (group != 0)
        return group;
    QSqlQuery &byNumber =
        account.Run(QStringLiteral("SELECT FItemRefID FROM t_Pa_ItemRef WHERE FNumber = ?"), {number.toString()});
    // By number alone, only a single match counts; two or more rows answer 0.
    if (byNumber.next()) {
        group = byNumber.value(0).toLongLong();
        if (byNumber.next())
            group = 0; // the number alone is ambiguous across auxiliary types
    }
    byNumber.finish();
    return group;
}

host::Value XferUpdateService::StoreItem(const QString &props, int itemClass, const host::Dictionary &record,
                                         const QString &columnList)
{
    // The column list is checked before Store opens its savepoint, so a bad list fails the whole
    // call with host::Error rather than a refusal.
    const QList<ColumnDef> userColumns = ListedColumns(Account(props), itemClass, columnList);
    const QString detailTable = DetailTableOfClass(itemClass);
    qint64 sourceId = 0;
    qint64 accountId = 0;
    bool matched = false; // stored or found: the source identifier now has its account twin
    const host::Value result = Store(props, KindOfClass(itemClass), [&](AccountDatabase &account) {
        const RecordReader item(record, QStringLiteral("t_pa_item"));
        const RecordReader detail(record, detailTable);
        const host::Value number = item(QStringLiteral("FNumber"));
        // The detail table's FItemID is the one the record keeps: the source
        // identifier, or Null when the source had no detail row.
        sourceId = detail(QStringLiteral("FItemID")).toLongLong();
        // A record whose number the account already has is left unchanged. Its account id is still
        // kept, so the children of a department can map to it.
        accountId = ItemIdByNumber(account, itemClass, number);
        if (accountId != 0) {
            matched = true;
            return Outcome::Exists;
        }

        // Only departments get a parent here; employees and banks sit at level 1.
        const qint64 parent = itemClass == 2 ? DepartmentParent(account, record, number.toString()) : 0;
        // The level follows the parent's: a child of a level-2 department is at level 3.
        const qint64 level =
            parent == 0
                ? 1
                : IdOrZero(account, QStringLiteral("SELECT FLevel FROM t_pa_item WHERE FItemID = ?"), {parent}) + 1;
        // FDetail is stored as 1 for any nonzero source value and 0 otherwise.
        accountId = InsertRowReturningId(
            account, QStringLiteral("t_pa_item"), QStringLiteral("FItemID"),
            {QStringLiteral("FItemClassID"), QStringLiteral("FNumber"), QStringLiteral("FParentID"),
             QStringLiteral("FLevel"), QStringLiteral("FDetail"), QStringLiteral("FName"), QStringLiteral("FFullName"),
             QStringLiteral("FIsDelete"), QStringLiteral("FIsEdit")},
            {itemClass, number, parent, level, item(QStringLiteral("FDetail")).toLongLong() != 0 ? 1 : 0,
             item(QStringLiteral("FName")), item(QStringLiteral("FFullName")), item(QStringLiteral("FIsDelete")),
             item(QStringLiteral("FIsEdit"))});
        // A parent that gains a child is no longer a leaf, so its FDetail is cleared. The
        // condition skips a parent already at 0.
        if (parent != 0)
            account.Run(QStringLiteral("UPDATE t_pa_item SET FDetail = 0 WHERE FItemID = ? AND FDetail <> 0"), {parent})
                .finish();

        QStringList columns = ColumnsOf(detailTable);
        QList<host::Value> values = detail.Values(columns);
        // The detail row points to the new account item in place of the source id the record
        // carried. For employees, the department, bank and group are then replaced by account
        // identifiers.
        values[columns.indexOf(QStringLiteral("FItemID"))] = accountId;
        if (itemClass == 3) {
            values[columns.indexOf(QStringLiteral("FItemDepID"))] =
                ItemIdByNumber(account, 2, record.GetValue(QStringLiteral("FDepNumber")));
            values[columns.indexOf(QStringLiteral("FBankID"))] =
                ItemIdByNumber(account, 81, record.GetValue(QStringLiteral("FBankNumber")));
            values[columns.indexOf(QStringLiteral("FEmpGroupID"))] = EmployeeGroup(account, record);
        }
        // User columns follow the detail table's own columns, each value converted by ToStored
        // according to its column definition.
        for (const ColumnDef &column : userColumns) {
            columns.append(column.name);
            values.append(ToStored(column, record.GetValue(column.name)));
        }
        InsertRow(account, detailTable, columns, values);
        matched = true;
        return Outcome::Stored;
    });
    // The map is filled only after Store. A department whose insert was refused is not mapped, and
    // neither is one without a source id.
    if (itemClass == 2 && matched && sourceId != 0)
        m_departmentIds.insert(sourceId, accountId);
    return result;
}

host::Value XferUpdateService::SaveImpDepData(const QString &props, host::Dictionary &record, QString &columnList)
{
    return StoreItem(props, 2, record, columnList);
}

host::Value XferUpdateService::SaveImpEmpData(const QString &props, host::Dictionary &record, QString &columnList)
{
    return StoreItem(props, 3, record, columnList);
}

host::Value XferUpdateService::SaveImpBankData(const QString &props, host::Dictionary &record, QString &columnList)
{
    return StoreItem(props, 81, record, columnList);
}

} // namespace suite
