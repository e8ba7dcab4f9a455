#pragma once
#include "history/HistoryEntry.h"

#include <QDialog>
#include <memory>
#include <vector>

namespace Ui {
class HistoryDialog;
}

namespace app {

// The history of the account logged into: one row per run, newest first
// (start, user, direction, file, outcome, counts), the refused and warned
// records of the run selected below, and the whole saved as CSV.
class HistoryDialog : public QDialog {
    Q_OBJECT

public:
    HistoryDialog(QWidget *parent, std::vector<history::Entry> entries);
    ~HistoryDialog() override;

private:
    void ShowRecordsOf(int row);
    void Save();

    std::unique_ptr<Ui::HistoryDialog> ui;
    std::vector<history::Entry> m_entries;
};

} // namespace app
