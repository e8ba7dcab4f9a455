#pragma once
#include "host/SuiteContracts.h"

namespace suite {

// "Sorvani.PAview": the payroll-settings component's pickers over the account
// of the login (AcctDB of the login property string). Each lookup shows a
// PickerDialog modally; its result reports the row chosen, if any. The second
// argument (true) asks for a single choice, the only kind offered. The first
// is left out, except that PersonLookup takes in it the department range the
// user chose beside the employee's box, as a range condition in the form of
// "DepFilter" (" a.FNumber>='X' AND  a.FNumber<='Y'"), and lists only the
// employees of those departments; a text in another form raises host::Error.
class PayrollSettingsService : public host::PayrollSettings {
public:
    std::unique_ptr<host::PickerResult> DepLookup(const host::Value &first, bool second) override;
    std::unique_ptr<host::PickerResult> PersonLookup(const host::Value &first, bool second) override;
};

// A picked row: its fields by name, regardless of letter case.
class PickedRow : public host::PickedItem {
public:
    explicit PickedRow(QVariantMap fields);
    // Raises host::Error for a field the row does not have.
    host::Value GetValue(const QString &fieldName) override;

private:
    QVariantMap m_fields;
};

// What a lookup answers: the chosen row, or none when the picker was closed.
class PickedRowResult : public host::PickerResult {
public:
    explicit PickedRowResult(QVariantMap fields) : m_fields(std::move(fields)) {}
    qint16 Selected() override { return m_fields.isEmpty() ? 0 : 1; }
    std::unique_ptr<host::PickedItem> SelectedItem() override;

private:
    QVariantMap m_fields;
};

} // namespace suite
