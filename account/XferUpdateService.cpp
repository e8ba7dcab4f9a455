/*
 * Stores the records of an import into a payroll account, one call per record. Account opens the
 * account named by the props and resets every cache when its location changes. Each record then
 * runs through Store, which first sends waiting work and closes any schema change, then runs a
 * body inside a savepoint of the batch, so a refusal undoes only that record and becomes a note.
 * User-defined column descriptors come before the records: SaveImpTableStruct adds columns in a
 * separate locked transaction and discards the cached item plans. Departments, employees and banks
 * share StoreItem, which reads a row through a plan cached per class and column list and resolves
 * references through caches that map file identifiers and numbers to the account's identifiers. A
 * preview must begin before anything opens the account; its batch rolls back instead of
 * committing.
 */
#include "account/XferUpdateService.h"
#include "host/Error.h"
#include "host/ExchangeFormat.h"
#include "host/Identifiers.h"
#include "account/AccountErrors.h"
#include "account/AccountIdentifiers.h"
#include "account/AccountRows.h"
#include "account/AccountValues.h"
#include "account/ServerItems.h"
#include "account/UserColumns.h"

#include <QLoggingCategory>
#include <optional>

Q_LOGGING_CATEGORY(lcAccountStore, "paview.account")

namespace account {

namespace {

// Raises a host::Error, which StoreOne does not catch, so it ends the call instead of refusing a
// single record.
[[noreturn]] void Fail(const QString &text)
{
    throw host::Error(host::ErrService, text, QStringLiteral("payroll data service"));
}

} // namespace

// Gives the word used in refusal messages; every class other than department and employee is
// called a bank.
const char *XferUpdateService::KindOfClass(int itemClass)
{
    switch (itemClass) {
    case host::DepartmentClass: return "department";
    case host::EmployeeClass: return "employee";
    default: return "bank";
    }
}

XferUpdateService::XferUpdateService() = default;
XferUpdateService::~XferUpdateService()
{
    // The answer of a statement on its way settles while the outcomes it
    // fills are there; then the batch commits before the account closes.
    try {
        // A destructor must not throw, so a failure while waiting is only logged.
        if (m_account)
            m_account->AwaitSent();
    } catch (const host::Error &error) {
        qCWarning(lcAccountStore).noquote() << error.description();
    }
}

AccountDatabase &XferUpdateService::Account(const QString &props)
{
    // Fast path: an identical props string reuses the open account without working out its
    // location again.
    if (m_account && props == m_props)
        return *m_account;
    const QString location = AccountLocationFromProps(props);
    // Props that differ but name the same location keep the account, the batch and every cache.
    if (!m_account || m_account->location() != location) {
        // What waits for the account in use goes there first.
        if (m_account)
            AwaitSent();
        // The caches hold identifiers of the account being closed. The schema transaction and the
        // batch were built over that account, so they end before it does.
        m_itemPlans.clear();
        m_departmentIds.clear();
        m_itemRefIds.clear();
        m_itemIds.clear();
        m_taxTables.Clear();
        m_taxItems.Clear();
        m_schemaChange.reset();
        m_batch.reset();
        m_account.reset();
        m_account = AccountDatabase::Open(location);
        // The batch's ending is fixed here, which is why BeginPreview must run before the account
        // is first opened.
        m_batch = std::make_unique<AccountBatch>(*m_account,
                                                 m_preview ? AccountBatch::End::RollBack : AccountBatch::End::Commit);
    }
    m_props = props;
    return *m_account;
}

host::Value XferUpdateService::Store(const QString &props, const char *kind, const Body &body)
{
    Account(props);
    // What waits goes first: the account takes the records in their order.
    SendWaiting();
    // The run has gone on from its columns to its records.
    EndSchemaChange();
    // The returned value is true only when the record was kept. m_lastNote lets a caller such as
    // the tax-item store see how the record ended.
    const host::SettledRecord outcome = StoreOne(kind, body);
    m_lastNote = outcome.note;
    return outcome.stored;
}

host::SettledRecord XferUpdateService::StoreOne(const char *kind, const Body &body)
{
    // Cleared per record, so the notes describe this record alone. NoteMissing adds to m_missing
    // while the body runs.
    m_lastRefusal.clear();
    m_missing.clear();
    host::SettledRecord outcome;
    try {
        // Anything the body wrote is undone when the savepoint ends without Keep. That covers an
        // Exists answer as well as any refusal thrown out of the body.
        RecordSavepoint savepoint(*m_batch);
        if (body(*m_account) == Outcome::Exists) {
            outcome.note.cause = host::RefusalCause::Exists;
            return outcome;
        }
        savepoint.Keep();
        outcome.stored = true;
        // These are the references the body could not resolve but stored without, for example an
        // employee whose bank number is unknown.
        outcome.note.storedWithout = m_missing;
    } catch (const RecordRefusal &refusal) {
        outcome.note = RefusalNote(kind, refusal);
    } catch (const KeyConflict &) {
        // Another import stored the same key after this one looked.
        outcome.note.cause = host::RefusalCause::ConcurrentWrite;
    }
    return outcome;
}

host::StoreNote XferUpdateService::RefusalNote(const char *kind, const RecordRefusal &refusal)
{
    m_lastRefusal = QStringLiteral("%1 refused: %2").arg(QLatin1String(kind), refusal.reason);
    qCWarning(lcAccountStore).noquote() << m_lastRefusal;
    host::StoreNote note = refusal.note;
    // A refusal that carries only a reason is reported as Other, with the reason as its value. A
    // cause already set, such as ReferenceRefused, is kept.
    if (note.cause == host::RefusalCause::None) {
        note.cause = host::RefusalCause::Other;
        note.value = refusal.reason;
    }
    return note;
}

void XferUpdateService::CommitStored(const QString &props)
{
    Account(props);
    // Pending writes settle and the schema transaction ends before the batch commits, the same
    // order Store keeps.
    AwaitSent();
    EndSchemaChange();
    m_batch->Commit();
}

void XferUpdateService::BeginPreview(const QString &props)
{
    // A preview asked for after the account is open would find a batch already set to commit.
    if (m_account)
        Fail(QStringLiteral("a preview begins before the run stores anything"));
    m_preview = true;
    Account(props);
}

void XferUpdateService::BeginSchemaChange(AccountDatabase &account)
{
    // Only the first column of a run takes the lock; the rest join the same change.
    if (m_schemaChange)
        return;
    if (m_preview) {
        // The columns go into the preview's one transaction, rolled back with it.
        m_batch->Open();
        account.dialect().LockForSchemaChange(account);
        return;
    }
    // Records stored so far are committed first. The schema lock is then held in its own
    // transaction until EndSchemaChange.
    m_batch->Commit();
    m_schemaChange = std::make_unique<AccountTransaction>(account);
    account.dialect().LockForSchemaChange(account);
}

void XferUpdateService::EndSchemaChange()
{
    if (!m_schemaChange)
        return;
    // m_schemaChange is emptied before Commit runs, so a failing commit does not leave a finished
    // transaction behind.
    const std::unique_ptr<AccountTransaction> change = std::move(m_schemaChange);
    change->Commit();
}

// Returns the column name the account uses. When a descriptor already exists, its spelling wins
// over the file's.
host::Value XferUpdateService::SaveImpTableStruct(const QString &props, host::Dictionary &record)
{
    AccountDatabase &account = Account(props);
    SendWaiting();
    QString stored;
    try {
        const RecordReader descriptor(record, QStringLiteral("t_pa_itemPropDesc"));
        const int itemClass = static_cast<int>(descriptor(QStringLiteral("FItemClassID")).toLongLong());
        const QString table = DetailTableOfClass(itemClass);
        // A class whose details have no table can hold no user-defined columns, and the whole call
        // fails.
        if (table.isEmpty())
            Fail(QStringLiteral("item class %1 has no user-defined columns").arg(itemClass));
        const QString name =
            RequireUserColumnName(record.GetValue(QStringLiteral("FSQLColumnName")).toString().trimmed());
        // A limit of 0 or less means no limit. Size is counted in UTF-8 bytes: 20 characters of
        // three bytes each take 60, which passes a limit of 63, while 22 such characters (66
        // bytes) fail.
        if (const int most = account.dialect().MaxIdentifierBytes(); most > 0 && name.toUtf8().size() > most)
            Fail(QStringLiteral("the account cannot hold the user-defined column %1: its name takes %2 bytes, the "
                                "store keeps at most %3")
                     .arg(name)
                     .arg(name.toUtf8().size())
                     .arg(most));
        const ColumnDef column =
            UserColumnDef(name, static_cast<int>(descriptor(QStringLiteral("FDataType")).toLongLong()),
                          static_cast<int>(descriptor(QStringLiteral("FPrecision")).toLongLong()));

        // What the account has of this column: its descriptor and its place in the table.
        struct Found {
            std::optional<ColumnDef> described;
            bool present = false;
        };
        // Names are compared ignoring case. The table is checked for the descriptor's spelling
        // when there is one, otherwise for the file's.
        const auto look = [&] {
            Found found;
            for (const UserColumn &c : UserColumnsOfClass(account, itemClass)) {
                if (c.def.name.compare(name, Qt::CaseInsensitive) == 0) {
                    found.described = c.def;
                    break;
                }
            }
            found.present = account.HasColumn(table, found.described ? found.described->name : name);
            return found;
        };
        Found found = look();
        // When both the descriptor and the column exist, no lock is taken and nothing is written.
        if (found.described && found.present)
            return found.described->name;

        // The columns of a run are added in one transaction of their own, one
        // import at a time, committed when the run goes on to its records; what
        // another import added meanwhile is looked at again.
        BeginSchemaChange(account);
        // Looked at again under the lock, so a column or descriptor added by another import
        // meanwhile is reused.
        found = look();
        const auto &described = found.described;
        const bool present = found.present;
        stored = described ? described->name : name;
        if (!present) {
            // An existing descriptor's type and precision win over the file's; only the name is
            // forced to the chosen spelling.
            ColumnDef def = described ? *described : column;
            def.name = stored;
            account.Execute(account.dialect().AddColumnStatement(table, ColumnClause(def, account.dialect())));
        }
        if (!described) {
            // The limit counts the descriptors the account already holds for this class, before
            // this one is added.
            if (UserColumnsOfClass(account, itemClass).size() >= host::MaxUserColumnsPerClass)
                Fail(QStringLiteral("the account takes at most %1 user-defined columns of item class %2")
                         .arg(host::MaxUserColumnsPerClass)
                         .arg(itemClass));
            // The new property number is one past the highest of the class; descriptors 1 to 4
            // give 5.
            const qint64 propId =
                IdOrZero(account, QStringLiteral("SELECT MAX(FPropID) FROM t_pa_itemPropDesc WHERE FItemClassID = ?"),
                         {itemClass}) +
                1;
            // The file's class, property number and column name are replaced with the ones decided
            // here; the other columns come from the file.
            QStringList columns = ColumnsOf(
                QStringLiteral("t_pa_itemPropDesc"),
                {QStringLiteral("FItemClassID"), QStringLiteral("FPropID"), QStringLiteral("FSQLColumnName")});
            QList<host::Value> values = descriptor.Values(columns);
            columns << QStringLiteral("FItemClassID") << QStringLiteral("FPropID") << QStringLiteral("FSQLColumnName");
            values << itemClass << propId << stored;
            InsertRow(account, QStringLiteral("t_pa_itemPropDesc"), columns, values);
        }
    } catch (const RecordRefusal &refusal) {
        Fail(QStringLiteral("the user-defined column descriptor is refused: %1").arg(refusal.reason));
    }
    // The detail table's columns may have changed. Prepared statements and plans built on the old
    // column list are dropped, to be rebuilt on next use.
    account.ForgetStatements();
    m_itemPlans.clear();
    return stored;
}

QList<ColumnDef> XferUpdateService::ListedColumns(AccountDatabase &account, int itemClass, const QString &columnList)
{
    const QList<UserColumn> available = UserColumnsOfClass(account, itemClass);
    QList<ColumnDef> listed;
    // The list is separated by tabs, and empty entries are skipped. Each name must match, ignoring
    // case, a user column present in the table. A name given twice is kept once, in the account's
    // spelling, at its first place.
    for (const QString &entry : columnList.split(u'\t', Qt::SkipEmptyParts)) {
        const QString name = RequireUserColumnName(entry.trimmed());
        const auto found = std::find_if(available.cbegin(), available.cend(), [&](const UserColumn &c) {
            return c.present && c.def.name.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (found == available.cend())
            Fail(QStringLiteral("the column list names %1, which the account's %2 does not have")
                     .arg(name, DetailTableOfClass(itemClass)));
        const bool twice = std::any_of(listed.cbegin(), listed.cend(), [&](const ColumnDef &c) {
            return c.name.compare(found->def.name, Qt::CaseInsensitive) == 0;
        });
        if (!twice)
            listed.append(found->def);
    }
    return listed;
}

const XferUpdateService::ItemPlan &XferUpdateService::PlanOfItems(AccountDatabase &account, int itemClass,
                                                                  const QString &columnList)
{
    // The cache key joins the class and the list with a newline; class 3 with "A\tB" gives
    // "3\nA\tB".
    const QString key = QString::number(itemClass) + u'\n' + columnList;
    auto it = m_itemPlans.constFind(key);
    if (it != m_itemPlans.constEnd())
        return *it;

    ItemPlan plan;
    const TableDef &table = AccountTable(DetailTableOfClass(itemClass));
    plan.key = key;
    plan.detailTable = table.name;
    // The table's fixed columns come first, and tableColumns counts them. The listed user columns
    // follow in the list's order.
    plan.detailColumns = table.columns;
    plan.tableColumns = plan.detailColumns.size();
    plan.detailColumns.append(ListedColumns(account, itemClass, columnList));
    QStringList names;
    for (const ColumnDef &column : plan.detailColumns)
        names.append(column.name);
    plan.insertDetail = InsertStatement(table.name, names);
    QStringList itemNames;
    for (const ColumnDef &column : ItemColumns())
        itemNames.append(column.name);
    // The statement inserts nothing when the class and number already exist, and the returned
    // identifier is then Null, which StoreRow handles.
    plan.insertItem = InsertStatement(QStringLiteral("t_pa_item"), itemNames) +
                      QStringLiteral(" ON CONFLICT (FItemClassID, FNumber) DO NOTHING") +
                      account.dialect().ReturningId(QStringLiteral("FItemID"));
    plan.itemIdAt = names.indexOf(QStringLiteral("FItemID"));
    if (account.OnServer())
        plan.serverStatement = ServerItemsStatement(ItemColumns(), plan.detailTable, plan.detailColumns, plan.itemIdAt);
    // Every column starts with position -1 and one bind slot. The employee-only positions below
    // are set only for the employee class.
    plan.positions.fill(-1, names.size());
    plan.bound.resize(names.size());
    if (itemClass == host::EmployeeClass) {
        plan.departmentAt = names.indexOf(QStringLiteral("FItemDepID"));
        plan.bankAt = names.indexOf(QStringLiteral("FBankID"));
        plan.groupAt = names.indexOf(QStringLiteral("FEmpGroupID"));
    }
    return *m_itemPlans.insert(key, plan);
}

qint64 XferUpdateService::ItemId(AccountDatabase &account, int itemClass, const host::Value &number)
{
    // A Null or empty number names no item, so it gives 0 without a query.
    if (host::IsNull(number))
        return 0;
    const QString text = number.toString();
    if (text.isEmpty())
        return 0;
    const std::pair<int, QString> key{itemClass, text};
    if (const auto it = m_itemIds.constFind(key); it != m_itemIds.constEnd())
        return *it;
    const qint64 id = ItemIdByNumber(account, itemClass, text);
    // Misses are not cached, so an item stored later is still found. Employees are never cached.
    if (id != 0 && itemClass != host::EmployeeClass)
        m_itemIds.insert(key, id);
    return id;
}

void XferUpdateService::NoteMissing(host::ReferenceKind kind, const host::Value &key)
{
    // An empty reference means none was given, so it is not reported as missing.
    if (host::IsNull(key) || key.toString().isEmpty())
        return;
    m_missing.append({kind, key.toString()});
}

qint64 XferUpdateService::Reference(AccountDatabase &account, int itemClass, const host::Dictionary &record,
                                    const QString &field)
{
    const host::Value number = record.GetValue(field);
    const qint64 id = ItemId(account, itemClass, number);
    if (id == 0)
        NoteMissing(itemClass == host::BankClass ? host::ReferenceKind::Bank : host::ReferenceKind::Department, number);
    return id;
}

qint64 XferUpdateService::DepartmentParent(AccountDatabase &account, const host::Dictionary &record,
                                           const QString &number)
{
    const qint64 sourceParent =
        ToExactWholeNumber(QStringLiteral("FParentID"), record.GetValue(QStringLiteral("FParentID")));
    if (sourceParent == 0)
        return 0;
    // A parent handed over earlier in this run is found by its file identifier, through KnowItem.
    if (const auto it = m_departmentIds.constFind(sourceParent); it != m_departmentIds.constEnd())
        return *it;
    // The parent was not handed over in this run: the department tree is
    // coded by number (01, 01.02, 01.02.03), so look for the nearest ancestor code.
    QString code = number;
    // The code is cut back one level at a time: "01.02.03" tries "01.02", then "01". A code
    // without a dot, or one whose only dot is at the start, tries nothing.
    for (qsizetype dot = code.lastIndexOf(u'.'); dot > 0; dot = code.lastIndexOf(u'.')) {
        code.truncate(dot);
        if (const qint64 parent = ItemId(account, host::DepartmentClass, code))
            return parent;
    }
    // Stored at the top of the tree, without the parent the file gave it.
    NoteMissing(host::ReferenceKind::Department, number.left(qMax<qsizetype>(number.lastIndexOf(u'.'), 0)));
    return 0;
}

qint64 XferUpdateService::EmployeeGroup(AccountDatabase &account, const host::Dictionary &record)
{
    const qint64 sourceGroup =
        ToExactWholeNumber(QStringLiteral("FEmpGroupID"), record.GetValue(QStringLiteral("FEmpGroupID")));
    // The mapping filled by SaveImpItemRefData links the file's group identifier straight to the
    // account's row.
    if (const auto it = m_itemRefIds.constFind(sourceGroup); sourceGroup != 0 && it != m_itemRefIds.constEnd())
        return *it;
    const host::Value number = record.GetValue(QStringLiteral("FGroupNumber"));
    if (host::IsNull(number) || number.toString().isEmpty())
        return 0;
    // Matching by number and name takes the first row in type then identifier order.
    AccountStatement &byName =
        account.Run(QStringLiteral("SELECT FItemRefID FROM t_Pa_ItemRef WHERE FNumber = ? AND FName = ? "
                                   "ORDER BY FType, FItemRefID"),
                    {number.toString(), record.GetValue(QStringLiteral("FGroupName")).toString()});
    qint64 group = byName.Next() ? byName.Value(0).toLongLong() : 0;
    // Each statement is finished before the next one runs.
    byName.Finish();
    if (group != 0)
        return group;
    // The number alone is used only when exactly one row has it.
    AccountStatement &byNumber =
        account.Run(QStringLiteral("SELECT FItemRefID FROM t_Pa_ItemRef WHERE FNumber = ?"), {number.toString()});
    if (byNumber.Next()) {
        group = byNumber.Value(0).toLongLong();
        if (byNumber.Next())
            group = 0; // the number alone is ambiguous across auxiliary types
    }
    byNumber.Finish();
    return group;
}

namespace {

const TableDef &ItemTable()
{
    // Resolved once and shared; ItemColumns and ReadItem both take column definitions from it.
    static const TableDef &items = AccountTable(QStringLiteral("t_pa_item"));
    return items;
}

} // namespace

const QList<ColumnDef> &XferUpdateService::ItemColumns()
{
    static const QList<ColumnDef> columns = [] {
        QList<ColumnDef> list;
        // The order here sets the order of the insert's columns and must match the values ReadItem
        // puts into row.item.
        for (const char *name : {"FItemClassID", "FNumber", "FParentID", "FLevel", "FDetail", "FName", "FFullName",
                                 "FIsDelete", "FIsEdit"})
            list.append(*ItemTable().Column(QLatin1String(name)));
        return list;
    }();
    return columns;
}

XferUpdateService::ItemRow XferUpdateService::ReadItem(AccountDatabase &account, int itemClass, const ItemPlan &plan,
                                                       const host::Dictionary &record)
{
    static const ColumnDef &numberColumn = *ItemTable().Column(QStringLiteral("FNumber"));
    static const ColumnDef &detailColumn = *ItemTable().Column(QStringLiteral("FDetail"));
    static const ColumnDef &nameColumn = *ItemTable().Column(QStringLiteral("FName"));
    static const ColumnDef &fullNameColumn = *ItemTable().Column(QStringLiteral("FFullName"));
    static const ColumnDef &isDeleteColumn = *ItemTable().Column(QStringLiteral("FIsDelete"));
    static const ColumnDef &isEditColumn = *ItemTable().Column(QStringLiteral("FIsEdit"));

    // Starts empty because the references noted while reading are copied into row.missing at the
    // end.
    m_missing.clear();
    ItemRow row;
    const host::Value storedNumber = StoredValue(record, numberColumn);
    row.number = storedNumber.toString();
    // The detail table's FItemID is the one the record keeps: the source
    // identifier, or Null when the source had no detail row.
    row.sourceId =
        StoredValue(record, plan.detailColumns.at(plan.itemIdAt), plan.positions[plan.itemIdAt]).toLongLong();
    // A cached department or bank skips reading the rest of the record. Employees are never
    // cached, so their records are always read.
    if (const qint64 known = m_itemIds.value({itemClass, row.number})) {
        row.existing = known;
        return row;
    }
    // An existing item is never refused: a record whose values would be is first looked for.
    try {
        // The level is one below the parent's; a parent at level 2 gives 3, and a top department
        // gets 1.
        row.parent = itemClass == host::DepartmentClass ? DepartmentParent(account, record, row.number) : 0;
        const qint64 level =
            row.parent == 0
                ? 1
                : IdOrZero(account, QStringLiteral("SELECT FLevel FROM t_pa_item WHERE FItemID = ?"), {row.parent}) + 1;
        row.item = {itemClass,
                    storedNumber,
                    row.parent,
                    level,
                    StoredValue(record, detailColumn).toLongLong() != 0 ? 1 : 0,
                    StoredValue(record, nameColumn),
                    StoredValue(record, fullNameColumn),
                    StoredValue(record, isDeleteColumn),
                    StoredValue(record, isEditColumn)};
        row.detail.resize(plan.detailColumns.size());
        static const host::Value absent;
        for (qsizetype i = 0; i < plan.detailColumns.size(); ++i) {
            const host::Value *value = record.Find(plan.detailColumns.at(i).name, plan.positions[i]);
            // A column the record lacks is converted from a Null value.
            row.detail[i] = ToStored(plan.detailColumns.at(i), value ? *value : absent);
        }
    } catch (const RecordRefusal &) {
        // A record whose values would be refused still counts as existing when an item with its
        // number is already in the account. Otherwise the refusal goes on to StoreOne.
        if (const qint64 existing = ItemIdByNumber(account, itemClass, storedNumber)) {
            row.existing = existing;
            return row;
        }
        throw;
    }
    // Employee references are resolved after that refusal window. An unknown department, bank or
    // group is stored as 0 and reported as missing.
    if (itemClass == host::EmployeeClass) {
        row.detail[plan.departmentAt] = Reference(account, host::DepartmentClass, record, QStringLiteral("FDepNumber"));
        row.detail[plan.bankAt] = Reference(account, host::BankClass, record, QStringLiteral("FBankNumber"));
        const qint64 group = EmployeeGroup(account, record);
        if (group == 0)
            NoteMissing(host::ReferenceKind::AuxiliaryItem, record.GetValue(QStringLiteral("FGroupNumber")));
        row.detail[plan.groupAt] = group;
    }
    row.missing = m_missing;
    return row;
}

XferUpdateService::Outcome XferUpdateService::StoreRow(AccountDatabase &account, int itemClass, const ItemPlan &plan,
                                                       ItemRow &row, qint64 &accountId)
{
    if (row.existing != 0) {
        accountId = row.existing;
        return Outcome::Exists;
    }
    // One statement stores the item unless its key exists.
    const host::Value id = account.Scalar(plan.insertItem, row.item);
    if (host::IsNull(id)) {
        // A Null identifier means the number already exists, for example stored by another import.
        // It is looked up; if it cannot be found, the store fails.
        if ((accountId = ItemIdByNumber(account, itemClass, row.number)))
            return Outcome::Exists;
        throw NoGeneratedIdError(ItemTable().name);
    }
    accountId = id.toLongLong();
    // The parent now has a child. Its FDetail is cleared, and the condition skips the write when
    // it is already 0.
    if (row.parent != 0)
        account.Run(QStringLiteral("UPDATE t_pa_item SET FDetail = 0 WHERE FItemID = ? AND FDetail <> 0"), {row.parent})
            .Finish();
    // The account's identifier replaces the file's in the detail row.
    row.detail[plan.itemIdAt] = accountId;
    // The bound pointers point into row.detail, which stays alive for the whole RunBound call.
    for (std::size_t i = 0; i < row.detail.size(); ++i)
        plan.bound[i] = &row.detail[i];
    account.RunBound(plan.insertDetail, plan.bound).Finish();
    // StoreOne reports m_missing as the references stored without, so the row's own list is put
    // back there.
    m_missing = row.missing;
    return Outcome::Stored;
}

void XferUpdateService::KnowItem(int itemClass, const ItemRow &row, qint64 accountId, bool stored)
{
    // A stored item is known from here on, now that its record is kept; a
    // department found is too, so that the ones below it find their parent.
    if (stored && itemClass != host::EmployeeClass)
        m_itemIds.insert({itemClass, row.number}, accountId);
    // A department is mapped by its file identifier even when it was found rather than stored.
    if (itemClass == host::DepartmentClass && row.sourceId != 0)
        m_departmentIds.insert(row.sourceId, accountId);
}

host::Value XferUpdateService::StoreItem(const QString &props, int itemClass, const host::Dictionary &record,
                                         const QString &columnList)
{
    AccountDatabase &account = Account(props);
    const ItemPlan &plan = PlanOfItems(account, itemClass, columnList);
    // Departments refer to the ones before them: each goes at once.
    if (m_pendingAllowed && account.OnServer() && itemClass != host::DepartmentClass)
        return StoreItemLater(account, itemClass, plan, record);

    ItemRow row;
    qint64 accountId = 0;
    bool matched = false; // stored or found: the source identifier now has its account twin
    const host::Value result = Store(props, KindOfClass(itemClass), [&](AccountDatabase &account) {
        row = ReadItem(account, itemClass, plan, record);
        const Outcome outcome = StoreRow(account, itemClass, plan, row, accountId);
        matched = true;
        return outcome;
    });
    // result.toBool() is true only for a stored item. A found one is still mapped, but is not
    // added to the number cache here.
    if (matched)
        KnowItem(itemClass, row, accountId, result.toBool());
    return result;
}

host::Value XferUpdateService::SaveImpDepData(const QString &props, host::Dictionary &record, QString &columnList)
{
    // columnList picks the user-defined columns that follow the detail table's own, and each
    // distinct list gets a plan of its own.
    return StoreItem(props, host::DepartmentClass, record, columnList);
}

host::Value XferUpdateService::SaveImpEmpData(const QString &props, host::Dictionary &record, QString &columnList)
{
    return StoreItem(props, host::EmployeeClass, record, columnList);
}

host::Value XferUpdateService::SaveImpBankData(const QString &props, host::Dictionary &record, QString &columnList)
{
    return StoreItem(props, host::BankClass, record, columnList);
}

} // namespace account
