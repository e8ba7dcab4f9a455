#pragma once
#include "exchangedb/Secret.h"
#include "wizard/StepWizard.h"

#include <memory>
#include <optional>

namespace Ui {
class frmExpWizard;
}

namespace wizard {

// The export wizard: introduction, the exchange database to write, the data
// range and kinds with the run, and the finish page with the export's log.
class frmExpWizard : public StepWizard {
    Q_OBJECT

public:
    static constexpr qint32 HelpContextId = 410110;

    // Builds the form and runs its load; raises what the load raises.
    frmExpWizard();
    ~frmExpWizard() override;

    // The picker buttons at the right ends of the range boxes.
    const ControlArray<QToolButton> &btnPl() const { return m_btnPl; }

protected:
    bool CollectRunParams() override;
    QString StartCaption() const override;
    QString StopCaption() const override;
    host::RunResult RunEngine(host::Dictionary &params, const host::RunContext &context) override;
    QString UnfinishedHeading(host::RunOutcome outcome) const override;

private:
    void ChooseTarget();

    std::unique_ptr<Ui::frmExpWizard> ui;
    ControlArray<QToolButton> m_btnPl;
    // The passphrase that seals the file of the run, from the start attempt
    // until the run ends.
    std::optional<exchangedb::Passphrase> m_passphrase;
};

} // namespace wizard
