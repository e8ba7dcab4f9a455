#pragma once
#include "host/Dictionary.h"
#include "host/RunContext.h"
#include "host/RunResult.h"
#include "wizard/ControlArray.h"
#include "wizard/RunDisplay.h"
#include "wizard/RunParams.h"
#include "wizard/WizardButtons.h"

#include <QDialog>
#include <QPointer>
#include <memory>
#include <stop_token>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace wizard {

// The pieces named alike in both wizard forms and the controls that differ in
// name only (the run button, the log box and its print button).
struct StepWizardControls {
    QPushButton *runButton;   // cmdExp / cmdImp
    QPlainTextEdit *logBox;   // txtExpInfo / txtImpInfo
    QToolButton *printButton; // btPrintExpInfo / btPrintImpInfo
    QLabel *finishHeading;    // lblInfo(5) / lblInfo(3)
};

// What the export and the import wizard share: four steps on frames laid on top
// of each other, the moves between them, the load sequence, the key preview
// with the help key, the start-and-stop button around a synchronous engine run,
// the finish page with the run log, and the refusal to close during a run.
// The forms name their control arrays "<array>_<index>" (ControlArray.h).
class StepWizard : public QDialog {
    Q_OBJECT

public:
    ~StepWizard() override;

    // Wizard state.
    int CurrentStep() const { return m_currentStep; }
    bool RunIdle() const { return m_runState == RunState::NotStarted || m_runState == RunState::Ended; }
    bool FileAccepted() const
    {
        return m_fileChoice == FileChoice::Taken || m_fileChoice == FileChoice::TakenRunWaiting;
    }
    bool OrgWording() const { return m_orgWording; }
    const QString &DepWord() const { return m_depWord; }
    qint32 CategoryId() const { return m_categoryId; }
    // The parameter dictionary of the latest start attempt.
    const host::Dictionary &RunParams() const { return m_runParams; }
    // What the run handed back, once it has ended.
    const host::RunResult &LastResult() const { return m_lastResult; }

    // Control arrays.
    const ControlArray<QFrame> &fraStep() const { return m_fraStep; }
    const ControlArray<QLabel> &imgStep() const { return m_imgStep; }
    const ControlArray<QLabel> &imgTip() const { return m_imgTip; }
    const ControlArray<QLabel> &lblInfo() const { return m_lblInfo; }
    const ControlArray<QLabel> &lblFlag() const { return m_lblFlag; }
    const ControlArray<QLabel> &lbldata() const { return m_lbldata; }
    const ControlArray<QLineEdit> &txtFrom() const { return m_txtFrom; }
    const ControlArray<QLineEdit> &txtTo() const { return m_txtTo; }

    // Shows the wizard modally. It has no owner form; it stays above the active
    // window of the host (which keeps it out of the task bar) and is centred on it.
    int ShowModal();

    // The step picture (bitmap resource 101 of the forms).
    static QString StepPicturePath();

protected:
    enum class KindAdvice { EmpWithoutDep, EmpWithoutBank, FormulaWithoutItem, ZeroWithoutItem, TaxWithoutItem };

    StepWizard(RunDirection direction, qint32 helpContextId);

    // The form load, once the derived form has set up its controls. Raises what
    // the host services raise (form font, "ClsID", "GaSystem").
    void Load(const StepWizardControls &controls);

    void ResetSteps();
    void StepForward();
    void StepBack();

    // What the file choice of step 1 took; the buttons follow.
    void SetFileChoice(FileChoice choice);
    // The file box of step 1 shows the chosen path, whole in its tooltip; or
    // its prompt again, when no file is chosen.
    void ShowChosenFile(const QString &path);
    void ShowFilePrompt();

    // The user's choices on step 2: kinds, department word, ranges, category.
    RunChoices ReadChoices() const;
    // The confirmations of incomplete kind choices, in order; false as soon as
    // one is answered with OK (the user wants to choose again).
    bool ConfirmKinds(const RunChoices &choices) const;
    // The question of an incomplete kind choice, in the words of the wizard's direction.
    QString AdviceText(KindAdvice advice) const;
    void SetRunParams(host::Dictionary params) { m_runParams = std::move(params); }
    void ClearRunParams() { m_runParams = host::Dictionary(); }

    // The start-and-stop button: a stop request while running, else a start
    // attempt and, when CollectRunParams lets it, the run and the finish page.
    void StartOrStop();

    virtual bool CollectRunParams() = 0;
    virtual QString StartCaption() const = 0;
    virtual QString StopCaption() const = 0;
    virtual host::RunResult RunEngine(host::Dictionary &params, const host::RunContext &context) = 0;
    // The finish page's heading after a run that was stopped or did not complete.
    virtual QString UnfinishedHeading(host::RunOutcome outcome) const = 0;
    // The finish page's heading after a completed run: that of the form.
    virtual QString CompletedHeading() const { return m_completedHeading; }

    QPushButton *btPrev() const { return m_btPrev; }
    QPushButton *btNext() const { return m_btNext; }
    QPushButton *btCancel() const { return m_btCancel; }
    QLineEdit *textFileName() const { return m_textFileName; }
    QPushButton *runButton() const { return m_controls.runButton; }

    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ApplyDepWording();
    void ShowStep(int step);
    // The run button's caption with its keyboard shortcut, Alt+S, which the
    // caption does not carry; the tooltip names it.
    void SetRunCaption(const QString &caption);
    // The choices of the data step, which a run in progress no longer reads.
    void DisableChoices();
    // The space each step's controls need at a width: the design's size at
    // least, more where the texts of the user's language need it.
    QSize NeededSize(int width) const;
    // Sizes the dialog so that every step fits (at load), or grows it so that
    // the visible step fits after its texts changed.
    void FitToSteps();
    void GrowToFit();
    void UpdatePrintButton();
    // Sets every button from ButtonsFor; called after each change of the
    // step, the file choice or the run's state.
    void UpdateButtons();
    void InstallKeyPreview();

    RunDirection m_direction;
    qint32 m_helpContextId;
    StepWizardControls m_controls{};

    int m_currentStep = 0;
    RunState m_runState = RunState::NotStarted;
    FileChoice m_fileChoice = FileChoice::NotMade;
    ButtonStates m_buttons; // as UpdateButtons set them last; the moves' guards read them
    bool m_orgWording = false;
    QString m_depWord;
    qint32 m_categoryId = 0;
    host::Dictionary m_runParams;
    host::RunResult m_lastResult;
    // Set by the start-and-stop button during a run; the run tests it between records.
    std::stop_source m_stop;

    ControlArray<QFrame> m_fraStep;
    ControlArray<QLabel> m_imgStep;
    ControlArray<QLabel> m_imgTip;
    ControlArray<QLabel> m_lblInfo;
    ControlArray<QLabel> m_lblFlag;
    ControlArray<QLabel> m_lbldata;
    ControlArray<QLineEdit> m_txtFrom;
    ControlArray<QLineEdit> m_txtTo;
    QPushButton *m_btPrev = nullptr;
    QPushButton *m_btNext = nullptr;
    QPushButton *m_btCancel = nullptr;
    QLineEdit *m_textFileName = nullptr;
    QCheckBox *m_chkDep = nullptr;
    QString m_completedHeading; // the finish page's heading as the form texts set it
    QSize m_designSize;         // the form's designed size, its least size
    QString m_filePrompt;       // the file box's text until a file is chosen

    std::unique_ptr<RunDisplay> m_runDisplay;

    // The key press being previewed, while it travels from a control up to its
    // parents, so that the form handles each press once.
    const QEvent *m_previewedKey = nullptr;
    QPointer<QObject> m_previewedAt;
};

} // namespace wizard
