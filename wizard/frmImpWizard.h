#pragma once
#include "exchangedb/ExchangeImage.h"
#include "import/ImportReport.h"
#include "jet/JetExchange.h"
#include "wizard/StepWizard.h"

#include <memory>

namespace Ui {
class frmImpWizard;
}

namespace wizard {

// The import wizard: introduction, the exchange database to read (checked as
// soon as it is chosen), the data range and kinds with the run, and the finish
// page with the import's log.
class frmImpWizard : public StepWizard {
    Q_OBJECT

public:
    static constexpr qint32 HelpContextId = 410243;

    // Builds the form and runs its load; raises what the load raises.
    frmImpWizard();
    ~frmImpWizard() override;

protected:
    bool CollectRunParams() override;
    QString StartCaption() const override;
    QString StopCaption() const override;
    host::RunResult RunEngine(host::Dictionary &params, const host::RunContext &context) override;
    QString UnfinishedHeading(host::RunOutcome outcome) const override;
    // A completed preview says that it stored nothing.
    QString CompletedHeading() const override;

private:
    // What the options step says the import does with the payroll category.
    static QString CategoryText(qint32 category);
    void ChooseSource();
    // Checks the file and takes it when it passes (or when the user takes a
    // file of an export that did not complete).
    void TakeFile(const QString &path);
    // A Jet 3 file taken is read again in the code page chosen now.
    void CodepageChosen();
    // The structure check of the chosen file; a sealed file is opened first
    // with the passphrase the user gives (asked again after a wrong one).
    // Refused without a reason when the user gives none.
    exchangedb::StructureCheck CheckChosenFile(const QString &path);
    exchangedb::StructureCheck CheckSealedFile(const QString &path);
    // A Jet file is read by the reader in a process of its own while the
    // wizard keeps painting; its format is shown below the file's name.
    exchangedb::StructureCheck CheckJetFile(const QString &path);

    // The finish page's summary of the refused records, and its button that shows them.
    void ShowReport(const importengine::ImportReport &report);
    void OpenReport();

    std::unique_ptr<Ui::frmImpWizard> ui;
    // The contents of the chosen file when it is sealed, held in memory from
    // its check to the end of the run; the run reads them through m_source.
    std::unique_ptr<exchangedb::UnsealedExchange> m_sealed;
    // The same for the database the reader made of a Jet file.
    std::unique_ptr<jet::JetExchange> m_jet;
    std::unique_ptr<exchangedb::ExchangeConnection> m_source;
};

} // namespace wizard
