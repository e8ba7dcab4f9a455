#pragma once
#include <QDialog>
#include <QVariantMap>
#include <memory>

class QLineEdit;
class QTableView;

namespace account {
class AccountDatabase;
}

namespace suite {

class RecordSetModel;
using account::AccountDatabase;

enum class PickerKind { Departments, Employees };

// Lists an account's departments or employees (code, name, and the department
// of an employee), sorted by code, with a search box that filters by code or
// name as one types. The rows come from a query model that fetches them as
// the view scrolls, and a filter shows at most MaxRows of them, so a large
// account stays responsive. Accepting a row (double click, Enter or OK)
// closes the dialog with that row chosen. In the search box, Up and Down move
// the list's selection and Enter takes the selected row, so a code is found
// and taken without leaving the keyboard.
class PickerDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int MaxRows = 5000;

    PickerDialog(std::shared_ptr<AccountDatabase> account, PickerKind kind, QWidget *parent = nullptr);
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
    QLineEdit *m_search = nullptr;
    QTableView *m_view = nullptr;
    RecordSetModel *m_model = nullptr;
    QVariantMap m_chosen;
};

} // namespace suite
