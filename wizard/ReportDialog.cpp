#include "wizard/ReportDialog.h"
#include "ui_ReportDialog.h"

#include "host/Error.h"
#include "host/Localize.h"
#include "host/Messages.h"
#include "host/Value.h"
#include "wizard/FileChoice.h"

#include <QHeaderView>

namespace wizard {

QString ReportSummary(const importengine::ImportReport &report)
{
    const auto stored = std::count_if(report.cbegin(), report.cend(), [](const auto &row) { return row.stored; });
    const auto refused = qsizetype(report.size()) - stored;
    if (report.empty())
        return host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "没有被拒绝的记录。"));
    return host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "账套拒绝了 %1 条记录，另有 %2 条记录引入时缺少引用。"))
        .arg(refused)
        .arg(stored);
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
    ui->tblReport->setRowCount(int(m_report.size()));
    for (int row = 0; row < int(m_report.size()); ++row) {
        const host::ReportRow &entry = m_report.at(row);
        const QStringList cells = {entry.kind, host::VisibleText(entry.code), host::VisibleText(entry.name),
                                   entry.reason};
        for (int column = 0; column < cells.size(); ++column)
            ui->tblReport->setItem(row, column, new QTableWidgetItem(cells.at(column)));
    }
    ui->tblReport->horizontalHeader()->setStretchLastSection(true);
    ui->tblReport->resizeColumnsToContents();
    connect(ui->btSaveReport, &QPushButton::clicked, this, &ReportDialog::Save);
    connect(ui->btCloseReport, &QPushButton::clicked, this, &QDialog::accept);
}

ReportDialog::~ReportDialog() = default;

void ReportDialog::Save()
{
    FileChoiceRequest request;
    request.mode = FileChoiceRequest::Mode::Save;
    request.title = host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "保存未引入的记录"));
    request.filter = host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "CSV 文件 (*.csv)"));
    request.defaultSuffix = QStringLiteral("csv");
    const QString path = ChooseFile(this, request);
    if (path.isEmpty())
        return;
    try {
        importengine::WriteReportCsv(m_report, path);
        RememberFolderOf(path);
    } catch (const host::Error &error) {
        host::ShowMessage(error.description());
    }
}

} // namespace wizard
