#pragma once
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
    void RunEngine(host::Dictionary &params) override;
    void RequestStop() override;
    QString EngineRunLog() const override;
    host::RunOutcome EngineOutcome() const override;
    QString UnfinishedHeading(host::RunOutcome outcome) const override;

private:
    void ChooseSource();

    std::unique_ptr<Ui::frmImpWizard> ui;
};

} // namespace wizard
