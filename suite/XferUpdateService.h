#pragma once
#include "host/DataService.h"
#include "suite/AccountDatabase.h"
#include "suite/AccountSchema.h"

#include <QHash>
#include <functional>
#include <memory>

namespace suite {

// PayXferSvc.XferUpdate over the account named by AcctDB: stores one imported
// record per call. A record is matched by its business key; one that exists
// is refused (False) and left unchanged; a new one is stored whole or not at
// all, with new identifiers, its references to other records found through
// the numbers and names the import hands beside them. One object serves one
// import run: it keeps its prepared statements for the run and writes the
// records in batches, all of them committed when it is released.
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

    // Why the latest refused record could not be stored; empty when it was
    // refused because it exists already, or was stored.
    const QString &LastRefusal() const { return m_lastRefusal; }

private:
    // What a storing body found: stored, or refused because the record exists.
    enum class Outcome { Stored, Exists };
    using Body = std::function<Outcome(AccountDatabase &)>;

    AccountDatabase &Account(const QString &props);
    host::Value Store(const QString &props, const char *kind, const Body &body);

    // Items of classes 2, 3 and 81 with their detail rows.
    host::Value StoreItem(const QString &props, int itemClass, const host::Dictionary &record,
                          const QString &columnList);
    const QList<ColumnDef> &ListedColumns(AccountDatabase &account, int itemClass, const QString &columnList);
    qint64 DepartmentParent(AccountDatabase &account, const host::Dictionary &record, const QString &number);
    qint64 EmployeeGroup(AccountDatabase &account, const host::Dictionary &record);

    std::shared_ptr<AccountDatabase> m_account;
    std::unique_ptr<AccountBatch> m_batch;          // before the account closes, what is stored is committed
    QHash<QString, QList<ColumnDef>> m_columnLists; // class and column list text -> columns to store
    QHash<qint64, qint64> m_departmentIds;          // source FItemID -> account FItemID, this run
    QHash<qint64, qint64> m_itemRefIds;             // source FItemRefID -> account FItemRefID, this run
    QString m_lastRefusal;
};

} // namespace suite
