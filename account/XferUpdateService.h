#pragma once
#include "host/DataService.h"
#include "account/AccountDatabase.h"
#include "account/AccountSchema.h"

#include <QHash>
#include <QSet>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace account {

struct RecordRefusal;

// The records of one income-tax list (tax rate tables, tax items) that an
// import run handed over, by the identifier and name the file gave them, and
// what became of each. The grades, compositions and settings of the file
// refer to them by that identifier, whatever their payroll category.
class HandedRecords {
public:
    // Notes a record's outcome: stored, found in the account, or refused;
    // accountId is the account's identifier of the one stored or found.
    void Note(const host::Dictionary &record, const QString &idField, const QString &nameField,
              host::RefusalCause cause, qint64 accountId);
    // The account's identifier of the record the file identifies so: 0 when
    // the run refused it (or found only the one it had stored from an earlier
    // record of the file), none when the run did not hand it over.
    std::optional<qint64> Find(const host::Dictionary &record, const QString &idField, const QString &nameField) const;
    void Clear();

private:
    using Key = std::pair<qint64, QString>;
    static std::optional<Key> KeyOf(const host::Dictionary &record, const QString &idField, const QString &nameField);

    QHash<Key, qint64> m_ids;
    QSet<qint64> m_stored; // the account's identifiers of those stored
};

// PayXferSvc.XferUpdate over the account named by AcctDB: stores one imported
// record per call. A record is matched by its business key; one that exists
// is refused (False) and left unchanged; a new one is stored whole or not at
// all, with new identifiers, its references to other records found through
// the numbers and names the import hands beside them. One object serves one
// import run: it keeps its prepared statements for the run and writes the
// records in batches, committed when the import asks (CommitStored) and when
// it is released.
class XferUpdateService : public host::XferUpdate {
public:
    XferUpdateService();
    ~XferUpdateService() override;

    host::Value SaveImpTableStruct(const QString &props, host::Dictionary &record) override;
    host::Value SaveImpDepData(const QString &props, host::Dictionary &record, QString &columnList) override;
    host::Value SaveImpEmpData(const QString &props, host::Dictionary &record, QString &columnList) override;
    host::Value SaveImpBankData(const QString &props, host::Dictionary &record, QString &columnList) override;
    host::Value SaveImpItemRefTypeData(const QString &props, host::Dictionary &record) override;
    host::Value SaveImpItemRefData(const QString &props, host::Dictionary &record) override;
    host::Value SaveImpPaItemData(const QString &props, host::Dictionary &record) override;
    host::Value SaveImpFormulaData(const QString &props, host::Dictionary &record) override;
    host::Value SaveImpZeroSetData(const QString &props, host::Dictionary &record) override;
    host::Value SaveImpTaxInitData(const QString &props, host::Dictionary &record) override;
    host::Value SaveImpTaxPaItemData(const QString &props, host::Dictionary &record) override;
    host::Value SaveImpTaxPaItemRefData(const QString &props, host::Dictionary &record) override;
    host::Value SaveImpTaxPamaData(const QString &props, host::Dictionary &record) override;
    host::Value SaveImpTaxPamaRefData(const QString &props, host::Dictionary &record) override;
    void CommitStored(const QString &props) override;

    host::StoreNote LastNote() const override { return m_lastNote; }
    void BeginPreview(const QString &props) override;
    // On a server, banks and employees wait and go to the account several at
    // a time, in one statement.
    bool AllowPendingOutcomes(const QString &props) override;
    void SettlePending(const QString &props) override;
    std::vector<host::SettledRecord> TakeSettled() override;

    // Why the latest refused record could not be stored; empty when it was
    // refused because it exists already, or was stored.
    const QString &LastRefusal() const { return m_lastRefusal; }

private:
    // What a storing body found: stored, or refused because the record exists.
    enum class Outcome { Stored, Exists };
    using Body = std::function<Outcome(AccountDatabase &)>;

    AccountDatabase &Account(const QString &props);
    host::Value Store(const QString &props, const char *kind, const Body &body);
    // Runs a storing body inside its record's savepoint; what became of the record.
    host::SettledRecord StoreOne(const char *kind, const Body &body);
    // The note of a refused record, whose refusal is also logged as a warning.
    host::StoreNote RefusalNote(const char *kind, const RecordRefusal &refusal);
    // The transaction of the run's user-defined columns: begun by the first
    // column the account lacks, committed when the import commits (its
    // columns are all there) or goes on to its records; rolled back when the
    // service goes first, so that a stopped or failed run adds no column.
    void BeginSchemaChange(AccountDatabase &account);
    void EndSchemaChange();

    // What storing an item of a class with a column list needs, worked out once per run.
    struct ItemPlan {
        QString key; // the item class and the column list
        QString detailTable;
        // The detail table's columns, then the listed user-defined columns.
        QList<ColumnDef> detailColumns;
        qsizetype tableColumns = 0; // how many of them the table defines
        QString insertItem;         // returning the new identifier, or no row when the item's key exists
        QString insertDetail;
        QString serverStatement; // on a server: many items at once (ServerItemsStatement)
        qsizetype itemIdAt = -1;
        qsizetype departmentAt = -1;
        qsizetype bankAt = -1;
        qsizetype groupAt = -1;
        // Where each detail column stood in the last record read: the
        // records of a run share their layout.
        mutable QList<int> positions;
        // Where a record's detail values lie, for binding.
        mutable std::vector<const host::Value *> bound;
    };

    // An item record with its values converted for storing.
    struct ItemRow {
        QString number;
        qint64 sourceId = 0; // the identifier the record keeps in the file, 0 for none
        qint64 existing = 0; // the account's item of this number, when it was found before storing
        qint64 parent = 0;
        QList<host::Value> item;         // the item table's values, as ItemColumns lists them
        std::vector<host::Value> detail; // the detail row's; the identifier is filled in when stored
        QList<host::MissingReference> missing;
    };
    // Items of one class and column list waiting to go to a server account
    // in one statement, each with the sequence number of its outcome.
    struct WaitingItems {
        ItemPlan plan;
        int itemClass = 0;
        std::vector<ItemRow> rows;
        std::vector<quint64> outcomes;
        QSet<QString> numbers;
    };
    // A storing call's outcome, settled or waiting for its item to be sent.
    struct QueuedOutcome {
        bool settled = false;
        host::SettledRecord record;
    };

    // Items of classes 2, 3 and 81 with their detail rows.
    host::Value StoreItem(const QString &props, int itemClass, const host::Dictionary &record,
                          const QString &columnList);
    // Reads and converts an item record; raises RecordRefusal as storing would.
    ItemRow ReadItem(AccountDatabase &account, int itemClass, const ItemPlan &plan, const host::Dictionary &record);
    // Stores a read item and its detail row; accountId becomes the item's identifier in the account.
    Outcome StoreRow(AccountDatabase &account, int itemClass, const ItemPlan &plan, ItemRow &row, qint64 &accountId);
    // What a stored item makes known for the rest of the run.
    void KnowItem(int itemClass, const ItemRow &row, qint64 accountId, bool stored);
    // The item table's columns that a record fills, in the order of ItemRow::item.
    static const QList<ColumnDef> &ItemColumns();

    // XferUpdateWaiting.cpp: banks and employees sent to a server several at a time.
    host::Value StoreItemLater(AccountDatabase &account, int itemClass, const ItemPlan &plan,
                               const host::Dictionary &record);
    // Queues an outcome; returns its sequence number.
    quint64 QueueOutcome(const host::SettledRecord &record, bool settled);
    // Sends the waiting items in one statement, without waiting for the
    // server's answer, which SettleSent takes.
    void SendWaiting();
    // Sends the waiting items and waits for the answer: every outcome is settled.
    void AwaitSent();
    // The items' values, one array per column, as the statement takes them.
    QList<QByteArray> ColumnArrays(const WaitingItems &waiting);
    // Settles the outcomes of items sent at once; when the server refused
    // their statement, it is rolled back and the items stored one by one.
    void SettleSent(WaitingItems &waiting, const AccountDatabase::SentAnswer &answer,
                    std::shared_ptr<RecordSavepoint> &savepoint);
    // What the warnings of the log call a record of an item class.
    static const char *KindOfClass(int itemClass);
    const ItemPlan &PlanOfItems(AccountDatabase &account, int itemClass, const QString &columnList);
    QList<ColumnDef> ListedColumns(AccountDatabase &account, int itemClass, const QString &columnList);
    qint64 ItemId(AccountDatabase &account, int itemClass, const host::Value &number);
    // The account's identifier of the department or bank whose number the
    // record's field holds; 0, noted as missing, when the account has none.
    qint64 Reference(AccountDatabase &account, int itemClass, const host::Dictionary &record, const QString &field);
    // Notes a reference of the record being stored that the account lacks; an empty key is no reference.
    void NoteMissing(host::ReferenceKind kind, const host::Value &key);
    qint64 DepartmentParent(AccountDatabase &account, const host::Dictionary &record, const QString &number);
    qint64 EmployeeGroup(AccountDatabase &account, const host::Dictionary &record);

    std::shared_ptr<AccountDatabase> m_account;
    QString m_props;                                    // the login properties that named m_account
    std::unique_ptr<AccountBatch> m_batch;              // before the account closes, what is stored is committed
    std::unique_ptr<AccountTransaction> m_schemaChange; // before the batch goes, uncommitted columns are rolled back
    QHash<QString, ItemPlan> m_itemPlans;               // class and column list text -> how to store
    QHash<qint64, qint64> m_departmentIds;              // source FItemID -> account FItemID, this run
    QHash<qint64, qint64> m_itemRefIds;                 // source FItemRefID -> account FItemRefID, this run
    HandedRecords m_taxTables;
    HandedRecords m_taxItems;
    // Departments and banks known to exist, by class and number: an import
    // stores and never deletes, so an item once seen stays for the rest of the run.
    QHash<std::pair<int, QString>, qint64> m_itemIds;
    QString m_lastRefusal;
    host::StoreNote m_lastNote;
    // References the record being stored lacks in the account.
    QList<host::MissingReference> m_missing;
    bool m_preview = false; // nothing the run stores stays
    bool m_pendingAllowed = false;
    std::unique_ptr<WaitingItems> m_waiting;
    // Outcomes of the storing calls in their order, the first one numbered m_firstOutcome.
    std::deque<QueuedOutcome> m_outcomes;
    quint64 m_firstOutcome = 0;
};

} // namespace account
