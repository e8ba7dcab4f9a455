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

// Asks where to save lines as CSV (host::CsvText) and writes them there:
// only a text file is replaced, and only when the user says so; a file that
// cannot be written is told in a message.
void SaveCsvFile(QWidget *parent, const QString &title, const QList<QStringList> &lines);

// The summary the finish page and the dialog give of a report.
QString ReportSummary(const importengine::ImportReport &report);

} // namespace wizard
