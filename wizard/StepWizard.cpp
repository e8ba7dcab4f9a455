#include "wizard/StepWizard.h"
#include "wizard/LogPrinting.h"
#include "host/Localize.h"
#include "host/LoginProperties.h"
#include "host/Messages.h"
#include "host/Settings.h"
#include "host/WaitHelp.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QFont>
#include <QFrame>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QWindow>

namespace wizard {

namespace {

// The forms are designed in "宋体" 9 pt. Where that face is missing, a CJK face
// of the same kind stands in for it, so that the designed captions stay legible
// until the form loader sets the font of the user's language.
void EnsureDesignFontFallback()
{
    const QString designFace = QStringLiteral("宋体");
    if (!QFont::substitutes(designFace).isEmpty())
        return;
    QFont::insertSubstitutions(designFace, {QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC"),
                                            QStringLiteral("Noto Sans CJK SC"), QStringLiteral("AR PL UMing CN"),
                                            QStringLiteral("WenQuanYi Zen Hei")});
}

template <class Control>
Control *Required(const QWidget *form, const QString &name)
{
    auto *control = form->findChild<Control *>(name);
    Q_ASSERT_X(control, "StepWizard", qPrintable(name));
    return control;
}

// The finish page: no move leads away from it.
constexpr int LastStep = 3;

} // namespace

StepWizard::StepWizard(RunDirection direction, qint32 helpContextId)
    : m_direction(direction)
    , m_helpContextId(helpContextId)
{
    EnsureDesignFontFallback();
}

StepWizard::~StepWizard() = default;

QString StepWizard::StepPicturePath()
{
    return QStringLiteral(":/paview/images/step.png");
}

int StepWizard::ShowModal()
{
    if (QWidget *owner = QApplication::activeWindow(); owner && owner != this) {
        winId();
        windowHandle()->setTransientParent(owner->window()->windowHandle());
    }
    return exec();
}

void StepWizard::Load(const StepWizardControls &controls)
{
    m_controls = controls;
    m_fraStep = CollectControlArray<QFrame>(this, QStringLiteral("fraStep"));
    m_imgStep = CollectControlArray<QLabel>(this, QStringLiteral("imgStep"));
    m_imgTip = CollectControlArray<QLabel>(this, QStringLiteral("imgTip"));
    m_lblInfo = CollectControlArray<QLabel>(this, QStringLiteral("lblInfo"));
    m_lblFlag = CollectControlArray<QLabel>(this, QStringLiteral("lblFlag"));
    m_lbldata = CollectControlArray<QLabel>(this, QStringLiteral("lbldata"));
    m_txtFrom = CollectControlArray<QLineEdit>(this, QStringLiteral("txtFrom"));
    m_txtTo = CollectControlArray<QLineEdit>(this, QStringLiteral("txtTo"));
    m_btPrev = Required<QPushButton>(this, QStringLiteral("btPrev"));
    m_btNext = Required<QPushButton>(this, QStringLiteral("btNext"));
    m_btCancel = Required<QPushButton>(this, QStringLiteral("btCancel"));
    m_textFileName = Required<QLineEdit>(this, QStringLiteral("textFileName"));
    m_chkDep = Required<QCheckBox>(this, QStringLiteral("chkDep"));

    // A dialog without minimise and maximise boxes, no smaller than its design.
    m_designSize = size();
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // The run's display keeps its room while hidden, so that nothing moves
    // when a run starts.
    for (const char *name : {"lblProgress", "Progress", "lblProgressDetail"}) {
        auto *control = Required<QWidget>(this, QLatin1String(name));
        QSizePolicy policy = control->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        control->setSizePolicy(policy);
    }

    connect(m_btPrev, &QPushButton::clicked, this, &StepWizard::StepBack);
    connect(m_btNext, &QPushButton::clicked, this, &StepWizard::StepForward);
    connect(m_btCancel, &QPushButton::clicked, this, &StepWizard::close);
    // The help that F1 opens, for those who look for it among the buttons.
    connect(Required<QPushButton>(this, QStringLiteral("btHelp")), &QPushButton::clicked, this,
            [this] { host::ShowHelp(m_helpContextId); });
    connect(m_controls.runButton, &QPushButton::clicked, this, &StepWizard::StartOrStop);
    connect(m_controls.logBox, &QPlainTextEdit::textChanged, this, &StepWizard::UpdatePrintButton);
    connect(m_controls.printButton, &QToolButton::clicked, this, [this] {
        const QString header = PrintHeader(host::GetPropsValue(QStringLiteral("AcctDB")),
                                           m_runParams.GetValue(QStringLiteral("ObjectFile"), QString()).toString(),
                                           QDateTime::currentDateTime());
        PrintRunLog(header, m_controls.logBox->toPlainText(), RunLogTitle(m_direction));
    });

    InstallKeyPreview();
    host::SetFormFont(this);
    host::UseQtTranslations(host::GetPropsValue(QStringLiteral("Language")));
    host::LoadFormTexts(this, nullptr);
    // The two paragraph texts start with an indent.
    const QString indent = QStringLiteral("    ");
    m_lblFlag.value(0)->setText(indent + m_lblFlag.value(0)->text());
    m_lblFlag.value(3)->setText(indent + m_lblFlag.value(3)->text());
    m_completedHeading = m_controls.finishHeading->text();
    m_filePrompt = m_textFileName->text();
    SetRunCaption(m_controls.runButton->text());
    // The line below the bar has room for its longest text, wrapped in two lines.
    auto *detail = Required<QLabel>(this, QStringLiteral("lblProgressDetail"));
    detail->setMinimumHeight(2 * detail->fontMetrics().lineSpacing());
    m_runState = RunState::NotStarted;
    m_fileChoice = FileChoice::NotMade;
    m_categoryId = CategoryFromSetting(host::ReadSetting(QStringLiteral("ClsID")));
    m_orgWording = host::IsGaSystem();
    ResetSteps();
    ApplyDepWording();
    // The title names the account the wizard acts on.
    if (const QString account = host::AccountDisplayName(host::GetPropsValue(QStringLiteral("AcctDB")));
        !account.isEmpty())
        setWindowTitle(windowTitle() + QStringLiteral(" - ") + account);

    m_runDisplay = std::make_unique<RunDisplay>(Required<QProgressBar>(this, QStringLiteral("Progress")),
                                                Required<QLabel>(this, QStringLiteral("lblProgress")),
                                                Required<QLabel>(this, QStringLiteral("lblProgressDetail")));
    FitToSteps();
}

QSize StepWizard::NeededSize(int width) const
{
    QLayout *main = layout();
    main->invalidate();
    const int least = std::max(width, main->totalMinimumSize().width());
    const int height = main->hasHeightForWidth() ? main->totalHeightForWidth(least) : main->totalSizeHint().height();
    return QSize(least, height).expandedTo(m_designSize);
}

void StepWizard::FitToSteps()
{
    // One step is visible at a time and the layout measures the visible one;
    // the dialog is sized before it shows, so no step flashes by.
    QSize needed = m_designSize;
    for (int step = 0; step < m_fraStep.size(); ++step) {
        ShowStep(step);
        needed = needed.expandedTo(NeededSize(needed.width()));
    }
    ShowStep(m_currentStep);
    setMinimumSize(needed);
    resize(needed);
}

void StepWizard::GrowToFit()
{
    const QSize needed = NeededSize(width());
    if (needed.width() <= width() && needed.height() <= height())
        return;
    setMinimumSize(minimumSize().expandedTo(needed));
    resize(size().expandedTo(needed));
}

void StepWizard::ShowChosenFile(const QString &path)
{
    m_textFileName->setText(path);
    m_textFileName->setToolTip(path);
}

void StepWizard::ShowFilePrompt()
{
    m_textFileName->setText(m_filePrompt);
    m_textFileName->setToolTip(QString());
}

void StepWizard::SetRunCaption(const QString &caption)
{
    QPushButton *run = m_controls.runButton;
    run->setText(caption);
    // Setting the text sets the shortcut from its mnemonic; the caption has none.
    const QKeySequence shortcut(Qt::ALT | Qt::Key_S);
    run->setShortcut(shortcut);
    run->setToolTip(QStringLiteral("%1 (%2)").arg(caption, shortcut.toString(QKeySequence::NativeText)));
}

void StepWizard::DisableChoices()
{
    for (const char *name : {"fraFilter", "fraData", "ChkEdit", "ChkEncrypt"}) {
        if (auto *control = findChild<QWidget *>(QLatin1String(name)))
            control->setEnabled(false);
    }
}

void StepWizard::InstallKeyPreview()
{
    installEventFilter(this);
    for (QWidget *control : findChildren<QWidget *>())
        control->installEventFilter(this);
}

void StepWizard::ApplyDepWording()
{
    if (m_orgWording) {
        const QString department = host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "部门"));
        const QString organisation = host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "组织机构"));
        for (QLabel *label : {m_lblFlag.value(0), m_lbldata.value(0)})
            label->setText(label->text().replace(department, organisation));
        m_chkDep->setText(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "组织机构")));
    }
    m_depWord = DepartmentWord(m_orgWording);
}

void StepWizard::ResetSteps()
{
    const QPixmap picture(StepPicturePath());
    for (QLabel *image : std::as_const(m_imgStep))
        image->setPixmap(picture);
    m_currentStep = 0;
    ShowStep(0);
    UpdateButtons();
}

void StepWizard::SetFileChoice(FileChoice choice)
{
    m_fileChoice = choice;
    UpdateButtons();
}

void StepWizard::UpdateButtons()
{
    m_buttons = ButtonsFor(m_currentStep, m_fileChoice, m_runState);
    m_btPrev->setEnabled(m_buttons.prev);
    m_btNext->setEnabled(m_buttons.next);
    m_controls.runButton->setEnabled(m_buttons.run);
    m_btCancel->setEnabled(m_buttons.cancel);
}

void StepWizard::ShowStep(int step)
{
    for (auto it = m_fraStep.cbegin(); it != m_fraStep.cend(); ++it) {
        it.value()->setVisible(it.key() == step);
        it.value()->setEnabled(it.key() == step);
    }
    // On the data step the start button has the focus, so that Enter or
    // Space starts the run once the choices are made.
    if (step == 2)
        m_controls.runButton->setFocus();
}

void StepWizard::StepForward()
{
    if (!m_buttons.next)
        return;
    ++m_currentStep;
    ShowStep(m_currentStep);
    UpdateButtons();
}

void StepWizard::StepBack()
{
    if (!m_buttons.prev)
        return;
    --m_currentStep;
    ShowStep(m_currentStep);
    UpdateButtons();
}

RunChoices StepWizard::ReadChoices() const
{
    RunChoices choices;
    // The check boxes in the order of the kinds: Dep, Emp, Bank, PaItem,
    // Formula, Zero, Tax, Ref.
    static const char *const kindBoxes[DataKindCount] = {"chkDep",     "chkEmp",  "chkBank", "chkItem",
                                                         "chkFormula", "chkZero", "chkTax",  "chkRef"};
    for (int kind = 0; kind < DataKindCount; ++kind)
        choices.kinds[kind] = Required<QCheckBox>(this, QLatin1String(kindBoxes[kind]))->isChecked();
    choices.depWord = m_depWord;
    choices.depFrom = m_txtFrom.value(0)->text();
    choices.depTo = m_txtTo.value(0)->text();
    choices.empFrom = m_txtFrom.value(1)->text();
    choices.empTo = m_txtTo.value(1)->text();
    choices.categoryId = m_categoryId;
    return choices;
}

QString StepWizard::AdviceText(KindAdvice advice) const
{
    // Each question in the words of the export and of the import.
    struct Question {
        KindAdvice advice;
        const char *exporting;
        const char *importing;
    };
    static constexpr Question questions[] = {
        {KindAdvice::EmpWithoutDep, QT_TRANSLATE_NOOP("ntv", "引出职员时，建议同时引出"),
         QT_TRANSLATE_NOOP("ntv", "引入职员时，建议同时引入")},
        {KindAdvice::EmpWithoutBank, QT_TRANSLATE_NOOP("ntv", "引出职员时，建议同时引出银行, 需要重新选择吗？"),
         QT_TRANSLATE_NOOP("ntv", "引入职员时，建议同时引入银行, 需要重新选择吗？")},
        {KindAdvice::FormulaWithoutItem,
         QT_TRANSLATE_NOOP("ntv", "引出计算公式时，建议同时引出工资项目, 需要重新选择吗？"),
         QT_TRANSLATE_NOOP("ntv", "引入计算公式时，建议同时引入工资项目, 需要重新选择吗？")},
        {KindAdvice::ZeroWithoutItem,
         QT_TRANSLATE_NOOP("ntv", "引出扣零设置时，建议同时引出工资项目, 需要重新选择吗？"),
         QT_TRANSLATE_NOOP("ntv", "引入扣零设置时，建议同时引入工资项目, 需要重新选择吗？")},
        {KindAdvice::TaxWithoutItem,
         QT_TRANSLATE_NOOP("ntv", "引出所得税设置时，建议同时引出工资项目, 需要重新选择吗？"),
         QT_TRANSLATE_NOOP("ntv", "引入所得税设置时，建议同时引入工资项目, 需要重新选择吗？")},
    };
    for (const Question &question : questions) {
        if (question.advice != advice)
            continue;
        QString text =
            host::LocalizeText(m_direction == RunDirection::Export ? question.exporting : question.importing);
        // The department's word is the account's own.
        if (advice == KindAdvice::EmpWithoutDep)
            text += DepWord() + host::LocalizeText(QT_TRANSLATE_NOOP("ntv", ", 需要重新选择吗？"));
        return text;
    }
    return QString();
}

bool StepWizard::ConfirmKinds(const RunChoices &choices) const
{
    const bool withoutItems = !choices.Kind(DataKind::PaItem);
    const std::pair<bool, KindAdvice> advices[] = {
        {choices.Kind(DataKind::Emp) && !choices.Kind(DataKind::Dep), KindAdvice::EmpWithoutDep},
        {choices.Kind(DataKind::Emp) && !choices.Kind(DataKind::Bank), KindAdvice::EmpWithoutBank},
        {choices.Kind(DataKind::Formula) && withoutItems, KindAdvice::FormulaWithoutItem},
        {choices.Kind(DataKind::Zero) && withoutItems, KindAdvice::ZeroWithoutItem},
        {choices.Kind(DataKind::Tax) && withoutItems, KindAdvice::TaxWithoutItem},
    };
    // The buttons say what they do; going back to change the choice is the
    // default and what Esc gives, so that no key starts an incomplete run.
    const QString goBack = host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "返回修改"));
    const QString goOn = m_direction == RunDirection::Export ? host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "继续引出"))
                                                             : host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "继续引入"));
    for (const auto &[holds, advice] : advices) {
        if (holds && host::AskToGoBack(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "Velmora提示")), AdviceText(advice),
                                       goBack, goOn))
            return false;
    }
    return true;
}

void StepWizard::StartOrStop()
{
    if (m_runState == RunState::Running) {
        // A click during the run reaches the form through the engine's pumping.
        m_stop.request_stop();
        m_runState = RunState::Stopping;
        UpdateButtons();
        return;
    }
    if (!m_buttons.run || !CollectRunParams())
        return;
    m_runState = RunState::Running;
    SetRunCaption(StopCaption());
    // The wizard cannot close while the run goes on; its button says so.
    m_btCancel->setText(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "关闭")));
    UpdateButtons();
    DisableChoices();
    GrowToFit();

    m_stop = std::stop_source();
    m_lastResult = RunEngine(m_runParams, m_runDisplay->Context(m_stop.get_token()));

    m_controls.logBox->setPlainText(m_lastResult.log);
    const host::RunOutcome outcome = m_lastResult.outcome;
    m_controls.finishHeading->setText(outcome == host::RunOutcome::Completed ? CompletedHeading()
                                                                             : UnfinishedHeading(outcome));
    SetRunCaption(StartCaption());
    // Only the end of a run leads to the finish page, and nothing leads away from it.
    m_runState = RunState::Ended;
    m_currentStep = LastStep;
    ShowStep(m_currentStep);
    UpdateButtons();
    GrowToFit();
}

void StepWizard::UpdatePrintButton()
{
    m_controls.printButton->setVisible(!IsBlank(m_controls.logBox->toPlainText()));
}

void StepWizard::closeEvent(QCloseEvent *event)
{
    if (!RunIdle()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void StepWizard::reject()
{
    if (RunIdle())
        QDialog::reject();
}

bool StepWizard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        // A press that a control left unhandled travels on to its parent; the
        // form has seen it already at the control.
        const bool travelling = event == m_previewedKey && m_previewedAt && watched->isWidgetType() &&
                                static_cast<QWidget *>(m_previewedAt.data())->parentWidget() == watched;
        m_previewedKey = event;
        m_previewedAt = watched;
        if (!travelling && static_cast<const QKeyEvent *>(event)->key() == Qt::Key_F1)
            host::ShowHelp(m_helpContextId);
    } else if (event->type() == QEvent::KeyRelease) {
        m_previewedKey = nullptr;
        m_previewedAt = nullptr;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace wizard
