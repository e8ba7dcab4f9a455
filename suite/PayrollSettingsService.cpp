/*
 * Answers the payroll-settings lookups. Each lookup opens the login's account read-only and shows
 * a PickerDialog over the active window. It then wraps the row the user chose in a
 * PickedRowResult, and PickedRow serves that row's fields by name without regard to letter case.
 */
#include "suite/PayrollSettingsService.h"

#include "host/LoginProperties.h"
#include "account/AccountDatabase.h"
#include "account/RangeCondition.h"
#include "suite/PickerDialog.h"

#include <QApplication>

namespace suite {
namespace {

// The dialog runs modally inside this call, so the account stays open until the dialog closes. A
// cancelled picker yields an empty map, which Selected reports as 0.
std::unique_ptr<host::PickerResult> RunPicker(PickerKind kind, const account::NumberRange &departments = {})
{
    const auto account = account::AccountDatabase::Open(account::AccountLocationFromProps(host::GetPropsString()),
                                                        account::AccountDatabase::Access::ReadOnly);
    PickerDialog dialog(account, kind, QApplication::activeWindow(), departments);
    if (dialog.exec() != QDialog::Accepted)
        return std::make_unique<PickedRowResult>(QVariantMap());
    return std::make_unique<PickedRowResult>(dialog.ChosenItem());
}

} // namespace

std::unique_ptr<host::PickerResult> PayrollSettingsService::DepLookup(const host::Value &, bool)
{
    return RunPicker(PickerKind::Departments);
}

std::unique_ptr<host::PickerResult> PayrollSettingsService::PersonLookup(const host::Value &first, bool)
{
    // The department range comes in the form the wizard hands the data
    // service, and only its two codes reach the query.
    const QString departments = host::IsNull(first) ? QString() : first.toString();
    return RunPicker(PickerKind::Employees, account::ParseRangeCondition(departments, QStringLiteral("DepFilter")));
}

PickedRow::PickedRow(QVariantMap fields)
{
    // Keys are stored lower-cased, and GetValue lowers the asked name too, so "FNumber" and
    // "fnumber" find the same field. Of two keys that differ only in case, the one met later in
    // key order wins.
    for (auto field = fields.cbegin(); field != fields.cend(); ++field)
        m_fields.insert(field.key().toLower(), field.value());
}

host::Value PickedRow::GetValue(const QString &fieldName)
{
    const auto field = m_fields.constFind(fieldName.toLower());
    if (field == m_fields.cend())
        throw host::Error(host::ErrObjectMissingMember,
                          QStringLiteral("the picked item has no field '%1'").arg(fieldName),
                          host::ProgIdPayrollSettings);
    return field.value();
}

std::unique_ptr<host::PickedItem> PickedRowResult::SelectedItem()
{
    // Each call hands out a new PickedRow built from the same fields.
    return std::make_unique<PickedRow>(m_fields);
}

} // namespace suite
