// Storing of auxiliary data, wage items, formulas, zero-rounding and the
// income-tax settings. Names are matched exactly; the income-tax records and
// formulas belong to the payroll category the import puts in "FClsID".
#include "account/AccountRows.h"
#include "account/AccountValues.h"
#include "account/XferUpdateService.h"

namespace account {

namespace {

// The name of the payroll-category field. It is read from the file's record and written to the
// account under the same column name. Formulas, zero-rounding settings, tax items, tax rate tables
// and income-tax settings are all keyed by it.
const QString ClsID = QStringLiteral("FClsID");

// The identifier a query finds for a referenced record; a reference that
// cannot be found refuses the record, which would mean nothing without it.
qint64 Required(AccountDatabase &account, host::ReferenceKind kind, const QString &what, const host::Value &name,
                const QString &sql, const QList<host::Value> &values)
{
    // A Null name skips the query, and a query that finds nothing gives 0; both refuse the record
    // with the reference's kind and the name as its key.
    const qint64 id = host::IsNull(name) ? 0 : IdOrZero(account, sql, values);
    if (id == 0)
        throw ReferenceRefusal(kind, what, name.toString());
    return id;
}

// Looks up a wage item by the exact name in the given field of the record, across all categories.
// An unknown name refuses the record.
qint64 WageItem(AccountDatabase &account, const host::Dictionary &record, const QString &field)
{
    const host::Value name = record.GetValue(field);
    return Required(account, host::ReferenceKind::WageItem, QStringLiteral("the wage item"), name,
                    QStringLiteral("SELECT FItemID FROM t_paitem WHERE FItemName = ?"), {name});
}

// The refusal of a record whose reference leads to a record of the file that
// this run refused.
RecordRefusal RefusedReference(host::ReferenceKind kind, const QString &what, const QString &key)
{
    // Only the first 80 characters of the key go into the reason; a 200-character name shows its
    // first 80. The note keeps the whole key and the kind.
    RecordRefusal refusal{QStringLiteral("%1 \"%2\" was refused in this import").arg(what, key.left(80)), {}};
    refusal.note.cause = host::RefusalCause::ReferenceRefused;
    refusal.note.reference = {kind, key};
    return refusal;
}

// A reference of a record to a tax item or tax rate table: the record of the
// file it leads to, by the identifier in idField, and that record's name in
// nameField.
struct TaxReference {
    host::ReferenceKind kind;
    QString what; // for the log's warnings
    QString idField;
    QString nameField;
    // The query takes the category first and the name second, the order in which Resolve passes
    // them.
    QString byName; // the account's record of a category by its name
};

// Tax rate grades and income-tax settings both name their table through FTaxID and FTaxName, so a
// single description serves both.
const TaxReference TaxTableOf{host::ReferenceKind::TaxTable, QStringLiteral("the tax rate table"),
                              QStringLiteral("FTaxID"), QStringLiteral("FTaxName"),
                              QStringLiteral("SELECT FTaxID FROM t_pa_TaxPama WHERE FClsID = ? AND FName = ?")};

// Built per call because different records refer to tax items through different fields.
// Compositions use FID/FName; income-tax settings use both FIncomItemID/FIncomName and
// FItemID/FItemName.
TaxReference TaxItemOf(const QString &idField, const QString &nameField)
{
    return {host::ReferenceKind::TaxItem, QStringLiteral("the tax item"), idField, nameField,
            QStringLiteral("SELECT FID FROM t_pa_TaxPaItem WHERE FClsID = ? AND FName = ?")};
}

// The account's record a reference leads to: the one this run stored or
// found for the file's record, so that a record without a category of its
// own (a grade, a composition) finds its table or item whatever the category;
// a file's record that this run refused refuses the record. A record the run
// did not hand over is looked up by the category and its name.
qint64 Resolve(AccountDatabase &account, const HandedRecords &handed, const TaxReference &reference, qint64 category,
               const host::Dictionary &record)
{
    const host::Value name = record.GetValue(reference.nameField);
    // No value here means this run has no note for the file's identifier and name. A noted 0 means
    // the run refused that record, or could not tie it to a row of its own.
    if (const std::optional<qint64> id = handed.Find(record, reference.idField, reference.nameField)) {
        if (*id == 0)
            throw RefusedReference(reference.kind, reference.what, name.toString());
        return *id;
    }
    // Fallback for records the run never noted: the query uses the category the record carries and
    // the name in nameField, and a Null name refuses.
    return Required(account, reference.kind, reference.what, name, reference.byName, {category, name});
}

// The payroll category the import put into the record.
qint64 Category(const host::Dictionary &record)
{
    return ToExactWholeNumber(ClsID, record.GetValue(ClsID));
}

// Any row whose first value is not 0 counts as present. The "SELECT 1" queries of this file
// therefore answer true when a row is found.
bool Exists(AccountDatabase &account, const QString &sql, const QList<host::Value> &values)
{
    return IdOrZero(account, sql, values) != 0;
}

// Stores a record of a table whose identifier the account generates, once its key is known to be new.
void InsertNew(AccountDatabase &account, const RecordReader &reader, const QString &idColumn)
{
    // ColumnsOf leaves out the identifier column, so the account generates a fresh identifier
    // instead of taking the file's own.
    const QStringList columns = ColumnsOf(reader.table().name, {idColumn});
    InsertRow(account, reader.table().name, columns, reader.Values(columns));
}

// The same, returning the new identifier.
qint64 InsertNewReturningId(AccountDatabase &account, const RecordReader &reader, const QString &idColumn)
{
    const QStringList columns = ColumnsOf(reader.table().name, {idColumn});
    return InsertRowReturningId(account, reader.table().name, idColumn, columns, reader.Values(columns));
}

} // namespace

host::Value XferUpdateService::SaveImpItemRefTypeData(const QString &props, host::Dictionary &record)
{
    // An auxiliary data type is matched by its exact name only. One that is already there keeps
    // its values and is reported as existing.
    return Store(props, "auxiliary data type", [&](AccountDatabase &account) {
        const RecordReader type(record, QStringLiteral("t_Pa_ItemRefType"));
        if (Exists(account, QStringLiteral("SELECT FTypeID FROM t_Pa_ItemRefType WHERE FName = ?"),
                   {type(QStringLiteral("FName"))}))
            return Outcome::Exists;
        InsertNew(account, type, QStringLiteral("FTypeID"));
        return Outcome::Stored;
    });
}

host::Value XferUpdateService::SaveImpItemRefData(const QString &props, host::Dictionary &record)
{
    // These live outside the body because Store only returns whether the record was kept. The body
    // fills them so the mapping can be noted after Store returns.
    qint64 sourceId = 0;
    qint64 accountId = 0;
    bool matched = false;
    bool existed = false;
    const host::Value result = Store(props, "auxiliary data", [&](AccountDatabase &account) {
        const RecordReader data(record, QStringLiteral("t_Pa_ItemRef"));
        const host::Value typeName = record.GetValue(QStringLiteral("FTypeName"));
        const qint64 type =
            Required(account, host::ReferenceKind::AuxiliaryType, QStringLiteral("the auxiliary data type"), typeName,
                     QStringLiteral("SELECT FTypeID FROM t_Pa_ItemRefType WHERE FName = ?"), {typeName});
        const host::Value number = data(QStringLiteral("FNumber"));
        // A missing or non-numeric identifier reads as 0, and such a record is not remembered for
        // employees.
        sourceId = data(QStringLiteral("FItemRefID")).toLongLong();
        // Auxiliary data is matched by type and number. An existing row with another name is
        // reported as existing and left unchanged.
        accountId =
            IdOrZero(account, QStringLiteral("SELECT FItemRefID FROM t_Pa_ItemRef WHERE FType = ? AND FNumber = ?"),
                     {type, number});
        if (accountId == 0)
            accountId =
                InsertRowReturningId(account, QStringLiteral("t_Pa_ItemRef"), QStringLiteral("FItemRefID"),
                                     {QStringLiteral("FType"), QStringLiteral("FNumber"), QStringLiteral("FName")},
                                     {type, number, data(QStringLiteral("FName"))});
        else
            existed = true;
        // Set only when the body gets this far. A refusal or a key conflict throws first and
        // leaves no mapping behind.
        matched = true;
        return existed ? Outcome::Exists : Outcome::Stored;
    });
    // Employees name their group by the source identifier too; remember its twin.
    if (matched && sourceId != 0)
        m_itemRefIds.insert(sourceId, accountId);
    return result;
}

host::Value XferUpdateService::SaveImpPaItemData(const QString &props, host::Dictionary &record)
{
    return Store(props, "wage item", [&](AccountDatabase &account) {
        const RecordReader item(record, QStringLiteral("t_paitem"));
        // Wage items are matched by exact name across the whole account, with no category.
        if (Exists(account, QStringLiteral("SELECT FItemID FROM t_paitem WHERE FItemName = ?"),
                   {item(QStringLiteral("FItemName"))}))
            return Outcome::Exists;
        InsertNew(account, item, QStringLiteral("FItemID"));
        return Outcome::Stored;
    });
}

host::Value XferUpdateService::SaveImpFormulaData(const QString &props, host::Dictionary &record)
{
    return Store(props, "formula", [&](AccountDatabase &account) {
        const RecordReader formula(record, QStringLiteral("t_paFormula"));
        // Formulas are keyed by category and name, so the same name under another payroll category
        // is stored as a separate formula.
        if (Exists(account, QStringLiteral("SELECT FForID FROM t_paFormula WHERE FClsID = ? AND FForName = ?"),
                   {formula(ClsID), formula(QStringLiteral("FForName"))}))
            return Outcome::Exists;
        InsertNew(account, formula, QStringLiteral("FForID"));
        return Outcome::Stored;
    });
}

host::Value XferUpdateService::SaveImpZeroSetData(const QString &props, host::Dictionary &record)
{
    return Store(props, "zero-rounding setting", [&](AccountDatabase &account) {
        const RecordReader zero(record, QStringLiteral("t_PAZeroset"));
        const host::Value category = zero(ClsID);
        // Both wage items are resolved before the existence check. An unknown rounded or remainder
        // item refuses the record even if the setting is already there.
        const qint64 rounded = WageItem(account, record, QStringLiteral("FZeroName"));
        const qint64 remainder = WageItem(account, record, QStringLiteral("FLastName"));
        // The key is the category plus the rounded item; a differing remainder item or level does
        // not make a second setting.
        if (Exists(account, QStringLiteral("SELECT 1 FROM t_PAZeroset WHERE FClsID = ? AND FZeroItemID = ?"),
                   {category, rounded}))
            return Outcome::Exists;
        // Only these four columns are written, with the account's item identifiers in place of
        // whatever the file carried.
        InsertRow(account, QStringLiteral("t_PAZeroset"),
                  {ClsID, QStringLiteral("FZeroItemID"), QStringLiteral("FZeroLevel"), QStringLiteral("FLastItemID")},
                  {category, rounded, zero(QStringLiteral("FZeroLevel")), remainder});
        return Outcome::Stored;
    });
}

host::Value XferUpdateService::SaveImpTaxPaItemData(const QString &props, host::Dictionary &record)
{
    // If the body throws before a lookup or insert succeeds, this stays 0. That 0 is what gets
    // noted for the refused record.
    qint64 id = 0;
    const host::Value result = Store(props, "tax item", [&](AccountDatabase &account) {
        const RecordReader item(record, QStringLiteral("t_pa_TaxPaItem"));
        id = IdOrZero(account, QStringLiteral("SELECT FID FROM t_pa_TaxPaItem WHERE FClsID = ? AND FName = ?"),
                      {item(ClsID), item(QStringLiteral("FName"))});
        if (id != 0)
            return Outcome::Exists;
        id = InsertNewReturningId(account, item, QStringLiteral("FID"));
        return Outcome::Stored;
    });
    // Noted whatever the outcome. Compositions of a refused tax item are then refused as such,
    // rather than looked up by name and attached to some other item.
    m_taxItems.Note(record, QStringLiteral("FID"), QStringLiteral("FName"), m_lastNote.cause, id);
    return result;
}

host::Value XferUpdateService::SaveImpTaxPaItemRefData(const QString &props, host::Dictionary &record)
{
    return Store(props, "tax item composition", [&](AccountDatabase &account) {
        const RecordReader part(record, QStringLiteral("t_Pa_TaxPaItemRef"));
        // The composition table has no category column. The record's FClsID is used only when the
        // tax item must be found by name.
        const qint64 taxItem = Resolve(account, m_taxItems, TaxItemOf(QStringLiteral("FID"), QStringLiteral("FName")),
                                       Category(record), record);
        const qint64 wageItem = WageItem(account, record, QStringLiteral("FItemName"));
        // The key is the tax item plus the wage item; Fattrib is not compared.
        if (Exists(account, QStringLiteral("SELECT 1 FROM t_Pa_TaxPaItemRef WHERE FID = ? AND FItemID = ?"),
                   {taxItem, wageItem}))
            return Outcome::Exists;
        InsertRow(account, QStringLiteral("t_Pa_TaxPaItemRef"),
                  {QStringLiteral("FID"), QStringLiteral("FItemID"), QStringLiteral("Fattrib")},
                  {taxItem, wageItem, part(QStringLiteral("Fattrib"))});
        return Outcome::Stored;
    });
}

host::Value XferUpdateService::SaveImpTaxPamaData(const QString &props, host::Dictionary &record)
{
    qint64 id = 0;
    const host::Value result = Store(props, "tax rate table", [&](AccountDatabase &account) {
        const RecordReader table(record, QStringLiteral("t_pa_TaxPama"));
        id = IdOrZero(account, QStringLiteral("SELECT FTaxID FROM t_pa_TaxPama WHERE FClsID = ? AND FName = ?"),
                      {table(ClsID), table(QStringLiteral("FName"))});
        if (id != 0)
            return Outcome::Exists;
        id = InsertNewReturningId(account, table, QStringLiteral("FTaxID"));
        return Outcome::Stored;
    });
    // As with tax items, the outcome is noted so grades and income-tax settings can follow this
    // table to the row it became.
    m_taxTables.Note(record, QStringLiteral("FTaxID"), QStringLiteral("FName"), m_lastNote.cause, id);
    return result;
}

host::Value XferUpdateService::SaveImpTaxPamaRefData(const QString &props, host::Dictionary &record)
{
    return Store(props, "tax rate grade", [&](AccountDatabase &account) {
        const RecordReader grade(record, QStringLiteral("t_pa_TaxPamaRef"));
        const qint64 table = Resolve(account, m_taxTables, TaxTableOf, Category(record), record);
        const host::Value degree = grade(QStringLiteral("FDegree"));
        if (Exists(account, QStringLiteral("SELECT 1 FROM t_pa_TaxPamaRef WHERE FTaxID = ? AND FDegree = ?"),
                   {table, degree}))
            return Outcome::Exists;
        // The file's FTaxID is left out and the account's identifier is appended. For example, a
        // grade whose file table 7 was stored here as 112 goes in with 112.
        const QStringList columns = ColumnsOf(grade.table().name, {QStringLiteral("FTaxID")});
        InsertRow(account, grade.table().name, QStringList(columns) << QStringLiteral("FTaxID"),
                  grade.Values(columns) << table);
        return Outcome::Stored;
    });
}

host::Value XferUpdateService::SaveImpTaxInitData(const QString &props, host::Dictionary &record)
{
    return Store(props, "income-tax setting", [&](AccountDatabase &account) {
        const RecordReader setting(record, QStringLiteral("t_pa_Taxinit"));
        const qint64 category = Category(record);
        // All three references are resolved before the existence check. Any unknown or refused one
        // refuses the setting, even if a setting with this name is already there.
        const qint64 table = Resolve(account, m_taxTables, TaxTableOf, category, record);
        const qint64 income =
            Resolve(account, m_taxItems, TaxItemOf(QStringLiteral("FIncomItemID"), QStringLiteral("FIncomName")),
                    category, record);
        const qint64 item = Resolve(
            account, m_taxItems, TaxItemOf(QStringLiteral("FItemID"), QStringLiteral("FItemName")), category, record);
        if (Exists(account, QStringLiteral("SELECT FTaxInID FROM t_pa_Taxinit WHERE FClsID = ? AND FName = ?"),
                   {category, setting(QStringLiteral("FName"))}))
            return Outcome::Exists;
        // The setting's own FTaxInID is left out so the account generates it. mid(1) appends only
        // the other three, in the same order as the values table, income and item that follow.
        const QStringList references = {QStringLiteral("FTaxInID"), QStringLiteral("FTaxID"),
                                        QStringLiteral("FIncomItemID"), QStringLiteral("FItemID")};
        const QStringList columns = ColumnsOf(setting.table().name, references);
        InsertRow(account, setting.table().name, QStringList(columns) << references.mid(1),
                  setting.Values(columns) << table << income << item);
        return Outcome::Stored;
    });
}

// The key pairs the file's identifier with the exact name. A missing or non-whole identifier gives
// no key, so the record is neither noted nor found, and Resolve falls back to the lookup by name.
std::optional<HandedRecords::Key> HandedRecords::KeyOf(const host::Dictionary &record, const QString &idField,
                                                       const QString &nameField)
{
    bool whole = false;
    const qint64 id = record.GetValue(idField).toLongLong(&whole);
    if (!whole)
        return std::nullopt;
    return Key{id, record.GetValue(nameField).toString()};
}

void HandedRecords::Note(const host::Dictionary &record, const QString &idField, const QString &nameField,
                         host::RefusalCause cause, qint64 accountId)
{
    // QHash::value gives 0 for an absent key as well as for a key noted as 0. A key noted as
    // refused may therefore be replaced by a later record with the same identifier and name.
    const std::optional<Key> key = KeyOf(record, idField, nameField);
    // A record of the file that leads somewhere keeps leading there, whatever
    // becomes of a second one with the same identifier and name.
    if (!key || m_ids.value(*key) != 0)
        return;
    // A stored row is remembered in m_stored, so a later file record that finds the same row can
    // tell that this run created it.
    if (cause == host::RefusalCause::None) {
        m_stored.insert(accountId);
        m_ids.insert(*key, accountId);
    } else if (cause == host::RefusalCause::Exists && !m_stored.contains(accountId)) {
        m_ids.insert(*key, accountId);
    } else {
        // Refused, concurrent-write and other outcomes note 0, so references to this record are
        // refused.
        m_ids.insert(*key, 0);
    }
}

std::optional<qint64> HandedRecords::Find(const host::Dictionary &record, const QString &idField,
                                          const QString &nameField) const
{
    // The same key rule as Note. No key, or no note for it, tells Resolve to look the reference up
    // by name.
    const std::optional<Key> key = KeyOf(record, idField, nameField);
    if (!key)
        return std::nullopt;
    const auto found = m_ids.constFind(*key);
    return found == m_ids.constEnd() ? std::nullopt : std::optional<qint64>(*found);
}

// Called when another account is opened, since the noted identifiers belong to the account that
// was closed.
void HandedRecords::Clear()
{
    m_ids.clear();
    m_stored.clear();
}

} // namespace account
