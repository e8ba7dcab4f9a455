#pragma once
#include "import/ImportReport.h"

#include <QDialog>
#include <memory>

namespace Ui {
class ReportDialog;
}

namespace wizard {

// Shows the records an import refused, and those it stored with a warning,
// in a table (kind, code, name, reason), and saves them as a CSV file.
class ReportDialog : public QDialog {
    Q_OBJECT

public:
    ReportDialog(QWidget *parent, importengine::ImportReport report);
    ~ReportDialog() override;

private:
    void Save();

    std::unique_ptr<Ui::ReportDialog> ui;
    importengine::ImportReport m_report;
};

// The summary the finish page and the dialog give of a report.
QString ReportSummary(const importengine::ImportReport &report);

} // namespace wizard
