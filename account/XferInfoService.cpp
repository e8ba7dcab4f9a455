/*
 * Answers a request for transfer lists. It parses the two range filters and the category, opens
 * the account read-only under one snapshot, and returns a dictionary of named record sets, one for
 * each kind switched on. Query collects SQL text, the values bound to it and a separate order.
 * ListBuilder turns each kind into a Query and stores the account's record set for it under the
 * list's name. Range codes and the category enter the SQL only as bound values.
 */
#include "account/XferInfoService.h"
#include "host/ExchangeFormat.h"
#include "host/Error.h"
#include "host/Identifiers.h"
#include "account/AccountDatabase.h"
#include "account/AccountRows.h"
#include "account/AccountSchema.h"
#include "account/RangeCondition.h"
#include "account/UserColumns.h"

namespace account {

namespace {

// A kind is listed when its switch is on by the rule the engines read it with.
bool SwitchOn(const host::Dictionary &params, const QString &key)
{
    // A missing switch reads as false.
    return host::SwitchIsOn(params.GetValue(key, false));
}

// A query under construction: its text, the values bound to its "?" marks,
// and its closing order, kept apart so that its rows are counted unsorted.
struct Query {
    QString sql;
    QList<host::Value> bindings;
    // The order is passed separately, so a record set can count the rows of `sql` without sorting
    // them.
    QString order{};

    // Each call adds exactly one "?" and one value, which keeps the bindings in the order of their
    // marks.
    void Where(const QString &condition, const host::Value &value)
    {
        sql += condition;
        bindings.append(value);
    }
    void Range(const NumberRange &range)
    {
        // Codes are compared as text: from 01 to 02 takes 01, 01.01 and 02, since 01 <= 01.01 <=
        // 02.
        if (range.from)
            Where(QStringLiteral(" AND a.FNumber >= ?"), *range.from);
        if (range.to)
            Where(QStringLiteral(" AND a.FNumber <= ?"), *range.to);
    }
};

// For example, "d" with FItemID and FName gives "d.FItemID, d.FName"; the column names are not
// quoted.
QString Prefixed(const QString &alias, const QStringList &columns)
{
    QStringList out;
    for (const QString &c : columns)
        out.append(alias + u'.' + c);
    return out.join(QStringLiteral(", "));
}

class ListBuilder {
public:
    ListBuilder(std::shared_ptr<AccountDatabase> account, int category)
        : m_account(std::move(account))
        , m_category(category)
    {
    }

    void Add(const QString &name, const Query &query)
    {
        // Each record set is made here, in the order of the calls, and kept under the list's name.
        m_lists.SetValue(name, QVariant::fromValue(m_account->Query(query.sql, query.order, query.bindings)));
    }

    void Items(const QString &name, int itemClass, const NumberRange &range)
    {
        // The alias a is what the range conditions in Query::Range refer to.
        Query q{
            QStringLiteral("SELECT a.FItemID, a.FItemClassID, a.FNumber, a.FParentID, a.FLevel, a.FDetail, "
                           "a.FName, a.FFullName, a.FIsDelete, a.FIsEdit FROM t_pa_item a WHERE a.FItemClassID = ?"),
            {itemClass}};
        q.Range(range);
        q.order = QStringLiteral(" ORDER BY a.FNumber");
        Add(name, q);
    }

    // The detail rows of a class with every user-defined column its
    // descriptors name; a described column the table lacks reads as Null.
    void Details(const QString &name, int itemClass, const NumberRange &range)
    {
        const QString table = DetailTableOfClass(itemClass);
        QString columns = Prefixed(QStringLiteral("d"), ColumnsOf(table));
        // A column the table lacks still appears, as NULL AS its name, so the list always carries
        // every described column.
        for (const UserColumn &column : UserColumnsOfClass(*m_account, itemClass))
            columns += column.present ? QStringLiteral(", d.") + host::QuoteIdentifier(column.def.name)
                                      : QStringLiteral(", NULL AS ") + host::QuoteIdentifier(column.def.name);
        Query q{QStringLiteral("SELECT %1 FROM %2 d INNER JOIN t_pa_item a ON a.FItemID = d.FItemID "
                               "WHERE a.FItemClassID = ?")
                    .arg(columns, table),
                {itemClass}};
        q.Range(range);
        q.order = QStringLiteral(" ORDER BY a.FNumber");
        Add(name, q);
    }

    // A whole table, kept to the payroll category when one is chosen.
    void Table(const QString &name, const QString &table, const QString &order)
    {
        // WHERE 1 = 1 lets the category condition be appended with AND.
        Query q{QStringLiteral("SELECT %1 FROM %2 a WHERE 1 = 1")
                    .arg(Prefixed(QStringLiteral("a"), ColumnsOf(table)), table),
                {}};
        // Category 0 means all categories; tables without an FClsID column are never filtered.
        if (m_category != 0 && AccountTable(table).Column(QStringLiteral("FClsID")))
            q.Where(QStringLiteral(" AND a.FClsID = ?"), m_category);
        q.order = QStringLiteral(" ORDER BY ") + order;
        Add(name, q);
    }

    // The rows of a table that belong to a parent table of the category.
    void Children(const QString &name, const QString &table, const QString &parent, const QString &key,
                  const QString &order)
    {
        Query q{QStringLiteral("SELECT %1 FROM %2 a").arg(Prefixed(QStringLiteral("a"), ColumnsOf(table)), table), {}};
        if (m_category != 0) {
            // A child table is filtered through its parent's FClsID, e.g. t_pa_TaxPamaRef joined
            // to t_pa_TaxPama on FTaxID.
            q.sql += QStringLiteral(" INNER JOIN %1 p ON p.%2 = a.%2").arg(parent, key);
            // This starts the WHERE clause because the base query has none.
            q.Where(QStringLiteral(" WHERE p.FClsID = ?"), m_category);
        }
        q.order = QStringLiteral(" ORDER BY ") + order;
        Add(name, q);
    }

    // Moves the dictionary out, so this should be called once, after the last list.
    host::Dictionary Take() { return std::move(m_lists); }

private:
    std::shared_ptr<AccountDatabase> m_account;
    int m_category;
    host::Dictionary m_lists;
};

} // namespace

host::Dictionary XferInfoService::GetList(const QString &props, host::Dictionary &params)
{
    // Both filters are parsed before the account is opened, so a refused filter raises before any
    // database work is done.
    const NumberRange departments = ParseRangeCondition(
        params.GetValue(QStringLiteral("DepFilter"), QString()).toString(), QStringLiteral("DepFilter"));
    const NumberRange employees = ParseRangeCondition(
        params.GetValue(QStringLiteral("EmpFilter"), QString()).toString(), QStringLiteral("EmpFilter"));
    // A missing ClsID gives 0, meaning no category filter.
    const int category = params.GetValue(QStringLiteral("ClsID"), 0).toInt();

    // Every list reads the same state of the account, even while an import writes to it.
    const std::shared_ptr<AccountDatabase> account =
        AccountDatabase::Open(AccountLocationFromProps(props), AccountDatabase::Access::ReadOnly);
    // The snapshot begins before the first list is made, so every list is covered by it.
    account->BeginSnapshot();
    ListBuilder lists(account, category);
    // The descriptor table is always listed, whatever the switches say.
    lists.Table(QStringLiteral("ItemPropDesc"), QStringLiteral("t_pa_itemPropDesc"),
                QStringLiteral("a.FItemClassID, a.FPropID"));
    if (SwitchOn(params, QStringLiteral("Dep"))) {
        lists.Items(QStringLiteral("DepItem"), host::DepartmentClass, departments);
        lists.Details(QStringLiteral("Dep"), host::DepartmentClass, departments);
    }
    if (SwitchOn(params, QStringLiteral("Emp"))) {
        lists.Items(QStringLiteral("EmpItem"), host::EmployeeClass, employees);
        lists.Details(QStringLiteral("Emp"), host::EmployeeClass, employees);
    }
    if (SwitchOn(params, QStringLiteral("Bank"))) {
        // Banks ignore both range filters.
        lists.Items(QStringLiteral("BankItem"), host::BankClass, {});
        lists.Details(QStringLiteral("Bank"), host::BankClass, {});
    }
    if (SwitchOn(params, QStringLiteral("PaItem")))
        lists.Table(QStringLiteral("PaItem"), QStringLiteral("t_paitem"), QStringLiteral("a.FSno, a.FItemID"));
    if (SwitchOn(params, QStringLiteral("Formula")))
        lists.Table(QStringLiteral("Formula"), QStringLiteral("t_paFormula"), QStringLiteral("a.FForID"));
    if (SwitchOn(params, QStringLiteral("Zero")))
        lists.Table(QStringLiteral("Zero"), QStringLiteral("t_PAZeroset"), QStringLiteral("a.FClsID, a.FZeroItemID"));
    // The tax parents are filtered by their own category, and their child rows are filtered
    // through those parents.
    if (SwitchOn(params, QStringLiteral("Tax"))) {
        lists.Table(QStringLiteral("TaxInit"), QStringLiteral("t_pa_Taxinit"), QStringLiteral("a.FTaxInID"));
        lists.Table(QStringLiteral("TaxPama"), QStringLiteral("t_pa_TaxPama"), QStringLiteral("a.FTaxID"));
        lists.Children(QStringLiteral("TaxPamaRef"), QStringLiteral("t_pa_TaxPamaRef"), QStringLiteral("t_pa_TaxPama"),
                       QStringLiteral("FTaxID"), QStringLiteral("a.FTaxID, a.FDegree"));
        lists.Table(QStringLiteral("TaxPaItem"), QStringLiteral("t_pa_TaxPaItem"), QStringLiteral("a.FID"));
        lists.Children(QStringLiteral("TaxPaItemRef"), QStringLiteral("t_Pa_TaxPaItemRef"),
                       QStringLiteral("t_pa_TaxPaItem"), QStringLiteral("FID"), QStringLiteral("a.FID, a.FItemID"));
    }
    if (SwitchOn(params, QStringLiteral("Ref"))) {
        lists.Table(QStringLiteral("ItemRef"), QStringLiteral("t_Pa_ItemRef"), QStringLiteral("a.FType, a.FNumber"));
        lists.Table(QStringLiteral("ItemRefType"), QStringLiteral("t_Pa_ItemRefType"), QStringLiteral("a.FTypeID"));
    }
    return lists.Take();
}

} // namespace account
