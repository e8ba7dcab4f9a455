#pragma once
#include "exchangedb/ExchangeImage.h"
#include "import/ImportReport.h"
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
    QString AdviceText(KindAdvice advice) const override;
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
    // The structure check of the chosen file; a sealed file is opened first
    // with the passphrase the user gives (asked again after a wrong one).
    // Refused without a reason when the user gives none.
    exchangedb::StructureCheck CheckChosenFile(const QString &path);
    exchangedb::StructureCheck CheckSealedFile(const QString &path);

    // The finish page's summary of the refused records, and its button that shows them.
    void ShowReport(const importengine::ImportReport &report);
    void OpenReport();

    std::unique_ptr<Ui::frmImpWizard> ui;
    // The contents of the chosen file when it is sealed, held in memory from
    // its check to the end of the run; the run reads them through m_source.
    std::unique_ptr<exchangedb::UnsealedExchange> m_sealed;
    std::unique_ptr<exchangedb::ExchangeConnection> m_source;
};

} // namespace wizard
