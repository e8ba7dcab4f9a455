/*
 * Shows a list of run-history entries as two tables: one row per run on top and, below it, the
 * records of the run selected there, with the whole list savable as CSV. The constructor turns
 * every entry into a row of text and fills both tables through Fill. A change of the current cell
 * hands its row to ShowRecordsOf, which indexes m_entries directly, so the upper table must keep
 * the rows in the order of m_entries and is never sorted.
 */
#include "app/HistoryDialog.h"
#include "ui_HistoryDialog.h"

#include "history/HistoryCsv.h"
#include "host/Localize.h"
#include "host/Value.h"
#include "wizard/ReportDialog.h"

#include <QHeaderView>

namespace app {

namespace {
// Localizes a UTF-8 literal at run time; QT_TRANSLATE_NOOP around the literals only marks them for
// extraction.
QString L(const char *text)
{
    return host::LocalizeText(QString::fromUtf8(text));
}

void Fill(QTableWidget &table, const QStringList &headers, const QList<QStringList> &rows)
{
    // The table takes ownership of each new item, and clearContents deletes the previous ones; a
    // row shorter than the headers leaves its last cells empty.
    table.clearContents();
    table.setColumnCount(int(headers.size()));
    table.setHorizontalHeaderLabels(headers);
    table.setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < rows.at(row).size(); ++column)
            table.setItem(row, column, new QTableWidgetItem(rows.at(row).at(column)));
    }
    table.horizontalHeader()->setStretchLastSection(true);
    table.resizeColumnsToContents();
}
} // namespace

HistoryDialog::HistoryDialog(QWidget *parent, std::vector<history::Entry> entries)
    : QDialog(parent)
    , ui(std::make_unique<Ui::HistoryDialog>())
    , m_entries(std::move(entries))
{
    ui->setupUi(this);
    host::SetFormFont(this);
    host::LoadFormTexts(this, nullptr);
    QList<QStringList> rows;
    for (const history::Entry &entry : m_entries) {
        // The login user, or the operating-system user when the run had none.
        const QString user = entry.loginUser.isEmpty() ? entry.osUser : entry.loginUser;
        rows.append(
            {QDateTime::fromString(entry.startedUtc, Qt::ISODateWithMs).toLocalTime().toString(u"yyyy-MM-dd HH:mm:ss"),
             user, history::DirectionText(entry), host::VisibleText(entry.fileName),
             history::OutcomeText(entry.outcome), history::CountsText(entry.counts)});
    }
    Fill(*ui->tblHistory,
         {L(QT_TRANSLATE_NOOP("ntv", "开始时间")), L(QT_TRANSLATE_NOOP("ntv", "用户")),
          L(QT_TRANSLATE_NOOP("ntv", "方向")), L(QT_TRANSLATE_NOOP("ntv", "文件")), L(QT_TRANSLATE_NOOP("ntv", "结果")),
          L(QT_TRANSLATE_NOOP("ntv", "数量"))},
         rows);
    // Row -1 shows the lower table with its headers and no rows until a run is chosen.
    ShowRecordsOf(-1);
    connect(ui->tblHistory, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int, int) { ShowRecordsOf(row); });
    connect(ui->btSaveHistory, &QPushButton::clicked, this, &HistoryDialog::Save);
    connect(ui->btCloseHistory, &QPushButton::clicked, this, &QDialog::accept);
}

HistoryDialog::~HistoryDialog() = default;

void HistoryDialog::ShowRecordsOf(int row)
{
    QList<QStringList> rows;
    if (row >= 0 && row < int(m_entries.size())) {
        for (const host::ReportRow &record : m_entries.at(row).records)
            rows.append({record.kind, host::VisibleText(record.code), host::VisibleText(record.name), record.reason});
    }
    Fill(*ui->tblRecords,
         {L(QT_TRANSLATE_NOOP("ntv", "类别")), L(QT_TRANSLATE_NOOP("ntv", "代码")), L(QT_TRANSLATE_NOOP("ntv", "名称")),
          L(QT_TRANSLATE_NOOP("ntv", "原因"))},
         rows);
}

void HistoryDialog::Save()
{
    wizard::SaveCsvFile(this, L(QT_TRANSLATE_NOOP("ntv", "保存引出引入历史")), history::HistoryLines(m_entries));
}

} // namespace app
