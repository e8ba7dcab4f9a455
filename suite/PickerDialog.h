#pragma once
#include "account/RangeCondition.h"

#include <QDialog>
#include <QVariantMap>
#include <memory>

class QLineEdit;
class QSqlQueryModel;
class QTableView;

namespace account {
class AccountDatabase;
}

namespace suite {

using account::AccountDatabase;

enum class PickerKind { Departments, Employees };

// Lists an account's departments or employees (code, name, and the department
// of an employee), sorted by code, with a search box that filters by code or
// name as one types. Every row is listed: a query model fetches them as the
// view scrolls, so a large account opens at once. Employees can be kept to a
// range of department codes, compared as text as the export's ranges are.
// Accepting a row (double click, Enter or OK) closes the dialog with that row
// chosen. In the search box, Up and Down move the list's selection and Enter
// takes the selected row, so a code is found and taken without leaving the
// keyboard.
class PickerDialog : public QDialog {
    Q_OBJECT

public:
    PickerDialog(std::shared_ptr<AccountDatabase> account, PickerKind kind, QWidget *parent = nullptr,
                 account::NumberRange departments = {});
    ~PickerDialog() override;

    // The fields of the chosen row ("FItemID", "FNumber", "FName", and for
    // employees "FDepartment"); empty until a row is accepted.
    const QVariantMap &ChosenItem() const { return m_chosen; }

    QTableView *view() const { return m_view; }
    QLineEdit *searchBox() const { return m_search; }

    void accept() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ApplyFilter(const QString &text);

    std::shared_ptr<AccountDatabase> m_account;
    PickerKind m_kind;
    account::NumberRange m_departments; // of the employees listed
    QLineEdit *m_search = nullptr;
    QTableView *m_view = nullptr;
    QSqlQueryModel *m_model = nullptr;
    QVariantMap m_chosen;
};

} // namespace suite
