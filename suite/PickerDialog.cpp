/*
 * Shows a search box over a table view fed by a QSqlQueryModel on the account's model connection.
 * Each change of the search text reruns the list query with the text as a LIKE pattern, plus the
 * department bounds for employees. It then relabels the columns and selects the first row. An
 * event filter on the search box steers the view's selection and accepts from the keyboard. accept
 * copies the current row's fields into the chosen map before closing.
 */
#include "suite/PickerDialog.h"
#include "host/ExchangeFormat.h"

#include "host/Error.h"
#include "host/Localize.h"
#include "account/AccountDatabase.h"
#include "suite/MessageBoxes.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

namespace suite {
namespace {

// The search text as a LIKE pattern matching it anywhere, its wildcards taken literally.
QString ContainsPattern(const QString &text)
{
    // The backslash is doubled first, because escaping it after the others would double the
    // backslashes they just added. Example: "50%_a" becomes "%50\%\_a%".
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    escaped.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

// Both query forms hold two placeholders for the pattern, one for the code and one for the name.
// The employee form adds one placeholder per department bound present, in from-then-to order, and
// ApplyFilter binds them in that same order.
QString ListQuery(PickerKind kind, const account::NumberRange &departments)
{
    const QString matches = QStringLiteral("(i.FNumber LIKE ? ESCAPE '\\' OR i.FName LIKE ? ESCAPE '\\')");
    if (kind == PickerKind::Departments)
        return QStringLiteral("SELECT i.FItemID, i.FNumber, i.FName FROM t_pa_item i "
                              "WHERE i.FItemClassID = %1 AND %2 ORDER BY i.FNumber")
            .arg(host::DepartmentClass)
            .arg(matches);
    // A missing bound adds no condition, so a range with neither bound lists every employee.
    // Bounds compare d.FNumber as text, so "10" falls between "1" and "2".
    QString departmentRange;
    if (departments.from)
        departmentRange += QStringLiteral(" AND d.FNumber >= ?");
    if (departments.to)
        departmentRange += QStringLiteral(" AND d.FNumber <= ?");
    // The LEFT JOINs keep an employee with no personal row or no department, and its FDepartment
    // is then Null. With a department bound set, such a row fails the comparison and is left out.
    return QStringLiteral("SELECT i.FItemID, i.FNumber, i.FName, d.FName AS FDepartment FROM t_pa_item i "
                          "LEFT JOIN t_pa_Personal p ON p.FItemID = i.FItemID "
                          "LEFT JOIN t_pa_item d ON d.FItemID = p.FItemDepID "
                          "WHERE i.FItemClassID = %1 AND %2%3 ORDER BY i.FNumber")
        .arg(host::EmployeeClass)
        .arg(matches, departmentRange);
}

} // namespace

PickerDialog::PickerDialog(std::shared_ptr<AccountDatabase> account, PickerKind kind, QWidget *parent,
                           account::NumberRange departments)
    : QDialog(parent)
    , m_account(std::move(account))
    , m_kind(kind)
    , m_departments(std::move(departments))
{
    setObjectName(QStringLiteral("frmPicker"));
    setWindowTitle(host::LocalizeText(kind == PickerKind::Departments ? QT_TRANSLATE_NOOP("ntv", "选择部门")
                                                                      : QT_TRANSLATE_NOOP("ntv", "选择职员")));
    auto *layout = new QVBoxLayout(this);
    auto *searchLabel = new QLabel(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "查找")), this);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("txtSearch"));
    m_search->setClearButtonEnabled(true);
    searchLabel->setBuddy(m_search);
    m_view = new QTableView(this);
    m_view->setObjectName(QStringLiteral("grdItems"));
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->verticalHeader()->hide();
    m_view->horizontalHeader()->setStretchLastSection(true);
    m_model = new QSqlQueryModel(this);
    m_view->setModel(m_model);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    for (const auto standard : {QDialogButtonBox::Ok, QDialogButtonBox::Cancel})
        buttons->button(standard)->setText(StandardButtonText(standard));
    layout->addWidget(searchLabel);
    layout->addWidget(m_search);
    layout->addWidget(m_view);
    layout->addWidget(buttons);
    resize(520, 420);

    // The filter lets Up, Down and Enter act on the list while the focus stays in the search box.
    m_search->installEventFilter(this);
    connect(m_search, &QLineEdit::textChanged, this, &PickerDialog::ApplyFilter);
    // activated fires on a double click or Enter in the view, so both go through accept and its
    // copy of the row.
    connect(m_view, &QTableView::activated, this, &PickerDialog::accept);
    connect(buttons, &QDialogButtonBox::accepted, this, &PickerDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &PickerDialog::reject);
    // The first fill runs with an empty search, whose pattern "%%" matches every row with a
    // non-Null code or name. It must come before hideColumn, since the model has no columns until
    // it has a query.
    ApplyFilter(QString());
    m_view->hideColumn(0); // the item id is kept for the answer, not shown
}

PickerDialog::~PickerDialog()
{
    // The model's query goes before the account connection it reads from.
    m_model->clear();
}

void PickerDialog::ApplyFilter(const QString &text)
{
    // Each filter builds a new query: prepare it, bind the values in placeholder order, then hand
    // it to the model, which fetches rows as the view scrolls.
    QSqlQuery query(m_account->ModelConnection());
    query.prepare(ListQuery(m_kind, m_departments));
    // The text is trimmed, so "  12 " searches for "12".
    const QString pattern = ContainsPattern(text.trimmed());
    query.addBindValue(pattern);
    query.addBindValue(pattern);
    if (m_kind == PickerKind::Employees) {
        for (const std::optional<QString> &code : {m_departments.from, m_departments.to}) {
            if (code)
                query.addBindValue(*code);
        }
    }
    if (!query.exec())
        m_account->Fail(query.lastError());
    m_model->setQuery(std::move(query));
    // Labels go by column position: 0 is the hidden id and 3 is the department, which only the
    // employee query returns. columnCount bounds the loop, so the department list gets two labels.
    const QStringList headers{QString(), host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "代码")),
                              host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "名称")),
                              host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "部门"))};
    for (int column = 1; column < m_model->columnCount(); ++column)
        m_model->setHeaderData(column, Qt::Horizontal, headers.value(column));
    // Selecting the first row lets Enter take it at once.
    if (m_model->rowCount() > 0)
        m_view->selectRow(0);
}

bool PickerDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_search || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down: {
        // With no current row, current is -1: Down then moves to row 0, and Up is clamped to row 0
        // as well.
        const int current = m_view->currentIndex().isValid() ? m_view->currentIndex().row() : -1;
        // The rows below those fetched so far come as the selection reaches them.
        if (key == Qt::Key_Down && current + 1 >= m_model->rowCount() && m_model->canFetchMore())
            m_model->fetchMore();
        const int rows = m_model->rowCount();
        if (rows == 0)
            return true;
        // Example: at row 4 of 5 fetched with nothing more to fetch, Down gives 5, which is
        // clamped to 4, so the selection stays on the last row.
        const int next = std::clamp(key == Qt::Key_Up ? current - 1 : current + 1, 0, rows - 1);
        m_view->selectRow(next);
        // Column 1 is the one scrolled to, as column 0 is hidden.
        m_view->scrollTo(m_model->index(next, 1));
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter: accept(); return true;
    default: return QDialog::eventFilter(watched, event);
    }
}

void PickerDialog::accept()
{
    const QModelIndex current = m_view->currentIndex();
    // Without a current row the dialog stays open and m_chosen keeps what it held.
    if (!current.isValid())
        return;
    const QSqlRecord row = m_model->record(current.row());
    // Fields are keyed by the query's column names, including the FDepartment alias for employees.
    m_chosen.clear();
    for (int field = 0; field < row.count(); ++field)
        m_chosen.insert(row.fieldName(field), row.value(field));
    QDialog::accept();
}

} // namespace suite
