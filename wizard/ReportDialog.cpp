/*
 * Builds the text and table views of an import report, and writes report rows, or any lines, to a
 * CSV file the user picks. ReportSummary counts rows per outcome for the summary label. The dialog
 * keeps its own copy of the report and fills one table row per entry. When Save is clicked, it
 * hands importengine::ReportLines of that copy to SaveCsvFile, which asks for a path, checks it,
 * confirms replacement, then writes.
 */
#include "wizard/ReportDialog.h"
#include "ui_ReportDialog.h"

#include "exchangedb/ExportTarget.h"
#include "host/CsvFile.h"
#include "host/Error.h"
#include "host/Localize.h"
#include "host/Messages.h"
#include "host/Value.h"
#include "wizard/FileChoice.h"

#include <QHeaderView>

namespace wizard {

QString ReportSummary(const importengine::ImportReport &report)
{
    // An empty report gets its own sentence instead of the counted parts.
    if (report.empty())
        return host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "没有被拒绝的记录。"));
    // Counts the rows with one outcome in a full pass over the report; it is called once per part
    // below.
    const auto rowsWith = [&report](host::ReportOutcome outcome) {
        return std::count_if(report.cbegin(), report.cend(), [outcome](const auto &row) { return row.outcome == outcome; });
    };
    // Only what happened is named: the account's refusals, the rows the file
    // itself left without a reference (the account never saw them), and the
    // records stored with a warning.
    const std::pair<host::ReportOutcome, const char *> parts[] = {
        {host::ReportOutcome::Refused, QT_TRANSLATE_NOOP("ntv", "账套拒绝了 %1 条记录")},
        {host::ReportOutcome::LeftOut, QT_TRANSLATE_NOOP("ntv", "%1 条记录因文件中缺少其引用未引入")},
        {host::ReportOutcome::StoredWithWarning, QT_TRANSLATE_NOOP("ntv", "%1 条记录引入时缺少引用")}};
    QStringList said;
    for (const auto &[outcome, text] : parts) {
        // A part whose count is zero is left out. For example, 2 refused rows and 1 left-out row
        // give those two localized parts, joined by the localized separator and followed by the
        // localized full stop.
        if (const auto rows = rowsWith(outcome))
            said << host::LocalizeText(text).arg(rows);
    }
    return said.join(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "；"))) +
           host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "。"));
}

ReportDialog::ReportDialog(QWidget *parent, importengine::ImportReport report)
    : QDialog(parent)
    , ui(std::make_unique<Ui::ReportDialog>())
    , m_report(std::move(report))
{
    ui->setupUi(this);
    host::SetFormFont(this);
    host::LoadFormTexts(this, nullptr);
    ui->lblReportSummary->setText(ReportSummary(m_report));
    ui->tblReport->setColumnCount(4);
    ui->tblReport->setHorizontalHeaderLabels(
        {host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "类别")), host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "代码")),
         host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "名称")), host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "原因"))});
    // The row count is set before filling, so that setItem has a cell for every index.
    ui->tblReport->setRowCount(int(m_report.size()));
    for (int row = 0; row < int(m_report.size()); ++row) {
        const host::ReportRow &entry = m_report.at(row);
        // Code and name pass through host::VisibleText; kind and reason go in as stored.
        const QStringList cells = {entry.kind, host::VisibleText(entry.code), host::VisibleText(entry.name),
                                   entry.reason};
        for (int column = 0; column < cells.size(); ++column)
            ui->tblReport->setItem(row, column, new QTableWidgetItem(cells.at(column)));
    }
    ui->tblReport->horizontalHeader()->setStretchLastSection(true);
    // Columns are sized after every cell is filled, so each width fits its longest entry; the last
    // column then stretches to the table's width.
    ui->tblReport->resizeColumnsToContents();
    connect(ui->btSaveReport, &QPushButton::clicked, this, &ReportDialog::Save);
    // Closing accepts the dialog; no other result is set.
    connect(ui->btCloseReport, &QPushButton::clicked, this, &QDialog::accept);
}

ReportDialog::~ReportDialog() = default;

void ReportDialog::Save()
{
    SaveCsvFile(this, host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "保存未引入的记录")),
                importengine::ReportLines(m_report));
}

void SaveCsvFile(QWidget *parent, const QString &title, const QList<QStringList> &lines)
{
    FileChoiceRequest request;
    request.mode = FileChoiceRequest::Mode::Save;
    request.title = title;
    request.filter = host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "CSV 文件 (*.csv)"));
    request.defaultSuffix = QStringLiteral("csv");
    const QString path = ChooseFile(parent, request);
    // An empty path ends the save without a message.
    if (path.isEmpty())
        return;
    // Only a text file is replaced, and only when the user says so.
    if (const QString refusal = exchangedb::RefusedExportTarget(path, exchangedb::OutputKind::Text);
        !refusal.isEmpty()) {
        host::ShowMessage(refusal);
        return;
    }
    // ConfirmReplace is asked only after the target passes the text-file check, so the user is
    // never asked about a path that would be refused anyway.
    if (!ConfirmReplace(path))
        return;
    try {
        host::CsvFile(path).Write(lines);
        // This is reached only when Write did not throw; a host::Error from the write is shown as
        // a message instead.
        RememberFolderOf(path);
    } catch (const host::Error &error) {
        host::ShowMessage(error.description());
    }
}

} // namespace wizard
