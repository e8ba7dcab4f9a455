/*
 * Implements the import wizard, which checks a source file as soon as step 1 takes it. A Jet file
 * is read with the codepage chosen in the combo box, a sealed file is opened after a passphrase
 * prompt, and any other file is checked as an exchange database. The Jet and sealed readers stay
 * in m_jet and m_sealed from the check until the run, and a failed check drops both. On a start
 * attempt, CollectRunParams validates the choices and opens the kept reader into m_source.
 * RunEngine moves that into the import engine, then shows the run's report summary and a button
 * that opens the full report.
 */
#include "wizard/frmImpWizard.h"
#include "ui_frmImpWizard.h"

#include "exchangedb/ExchangeDb.h"
#include "exchangedb/SealedFile.h"
#include "host/Files.h"
#include "host/Localize.h"
#include "host/Messages.h"
#include "host/Settings.h"
#include "host/WaitHelp.h"
#include "import/ImportBaseData.h"
#include "wizard/FileChoice.h"
#include "wizard/PassphraseDialog.h"
#include "wizard/ReportDialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>

namespace wizard {

frmImpWizard::frmImpWizard() : StepWizard(RunDirection::Import, HelpContextId), ui(std::make_unique<Ui::frmImpWizard>())
{
    ui->setupUi(this);
    connect(ui->btBrowse, &QToolButton::clicked, this, &frmImpWizard::ChooseSource);
    connect(ui->btShowReport, &QToolButton::clicked, this, &frmImpWizard::OpenReport);
    // The first entry carries codepage 0, which CheckJetFile passes on as it is; each later entry
    // carries its codepage number as item data.
    ui->cboJetCodepage->addItem(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "按文件头")), 0);
    for (const auto &[codepage, name] :
         {std::pair{936, QT_TRANSLATE_NOOP("ntv", "936 简体中文（GBK）")},
          std::pair{950, QT_TRANSLATE_NOOP("ntv", "950 繁体中文（Big5）")},
          std::pair{1252, QT_TRANSLATE_NOOP("ntv", "1252 西欧")}, std::pair{932, QT_TRANSLATE_NOOP("ntv", "932 日文")},
          std::pair{949, QT_TRANSLATE_NOOP("ntv", "949 韩文")}})
        ui->cboJetCodepage->addItem(host::LocalizeText(name), codepage);
    // activated fires only on the user's pick, and CodepageChosen then checks the current Jet file
    // again with the new codepage.
    connect(ui->cboJetCodepage, &QComboBox::activated, this, &frmImpWizard::CodepageChosen);
    // Said before the load, which sizes the steps to their texts.
    ui->lblCategory->setText(CategoryText(CategoryFromSetting(host::ReadSetting(QStringLiteral("ClsID")))));
    Load({ui->cmdImp, ui->txtImpInfo, ui->btPrintImpInfo, ui->lblInfo_3});
}

QString frmImpWizard::CategoryText(qint32 category)
{
    // Category 0 means none is set; any other number, such as 5, is named in the text as that
    // category.
    if (category == 0)
        return host::LocalizeText(
            QT_TRANSLATE_NOOP("ntv", "未选择工资类别：计算公式、扣零设置和所得税设置保留文件中各自的工资类别。"));
    return host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "工资类别 %1：计算公式、扣零设置和所得税设置都引入到这个类别。"))
        .arg(category);
}

frmImpWizard::~frmImpWizard() = default;

void frmImpWizard::ChooseSource()
{
    FileChoiceRequest request;
    request.mode = FileChoiceRequest::Mode::Open;
    request.title = host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "选择工资基础数据库"));
    request.filter = host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "数据库文件 (*.mdb)")) + QStringLiteral(";;") +
                     host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "所有文件 (*)"));
    if (host::FileExists(textFileName()->text()))
        request.initialFile = textFileName()->text();
    const QString chosen = ChooseFile(this, request);
    // A second cancel after a good file keeps TakenRunWaiting, because FileAccepted counts both
    // Taken and TakenRunWaiting; the readers of the earlier check are left in place.
    if (chosen.isEmpty()) {
        // Only a file that has just passed the check may be imported; the
        // file taken before stays shown and leads on to the next step.
        SetFileChoice(FileAccepted() ? FileChoice::TakenRunWaiting : FileChoice::NoneTaken);
        return;
    }
    TakeFile(chosen);
}

void frmImpWizard::TakeFile(const QString &path)
{
    // The path is shown before the check and replaced by the prompt again if the file is not
    // taken.
    ShowChosenFile(path);
    ui->lblFormat->clear();
    QCoreApplication::processEvents(); // paints the new name before the check
    const exchangedb::StructureCheck check = CheckChosenFile(path);
    bool accepted = false;
    // Passed takes the file, Incomplete takes it only when AskToGoBack returns false, and Refused
    // never takes it.
    switch (check.verdict) {
    case exchangedb::CheckVerdict::Passed: accepted = true; break;
    case exchangedb::CheckVerdict::Incomplete:
        // Part of the data is better than none only when the user says so.
        accepted = !host::AskToGoBack(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "Velmora提示")),
                                      check.reason + u'\n' +
                                          host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "仍要引入其中的数据吗？")),
                                      host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "不引入")),
                                      host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "引入其中的数据")));
        break;
    case exchangedb::CheckVerdict::Refused:
        // A cancelled passphrase prompt returns Refused with an empty reason, so nothing is shown
        // for it.
        if (!check.reason.isEmpty())
            host::ShowMessage(check.reason);
        break;
    }
    // A file that was not taken is not shown as the one chosen, nor kept.
    if (accepted) {
        RememberFolderOf(path);
    } else {
        // No reader of a refused file stays behind for CollectRunParams to open.
        m_sealed.reset();
        m_jet.reset();
        ui->lblFormat->clear();
        ShowFilePrompt();
    }
    SetFileChoice(accepted ? FileChoice::Taken : FileChoice::NoneTaken);
}

void frmImpWizard::CodepageChosen()
{
    // Only a version 3 Jet file is read again on a codepage change; other files keep the result of
    // their check.
    if (m_jet && m_jet->version() == 3) {
        const QString path = m_jet->path(); // the check drops m_jet
        TakeFile(path);
    }
}

exchangedb::StructureCheck frmImpWizard::CheckChosenFile(const QString &path)
{
    // Both readers are dropped first, so a check that fails or raises leaves neither from an
    // earlier file.
    m_sealed.reset();
    m_jet.reset();
    // The Jet test comes first and the sealed test second; only a file that is neither goes to the
    // exchange database check.
    if (jet::IsJetFile(path))
        return CheckJetFile(path);
    if (exchangedb::IsSealedFile(path))
        return CheckSealedFile(path);
    const host::WaitCursor wait;
    return exchangedb::CheckExchangeDb(path);
}

exchangedb::StructureCheck frmImpWizard::CheckSealedFile(const QString &path)
{
    QString problem;
    // The loop asks again only after a wrong passphrase, giving the dialog that error's
    // description. It ends on a cancel, on a check result, or on any other failure.
    for (;;) {
        const std::optional<exchangedb::Passphrase> passphrase =
            AskPassphrase(this, PassphraseDialog::Purpose::OpenFile, path, problem);
        if (!passphrase)
            return {exchangedb::CheckVerdict::Refused, QString()};
        const host::WaitCursor wait;
        try {
            // m_sealed is set before Check, so a file that passes or is incomplete keeps its
            // unsealed contents for the run.
            m_sealed = std::make_unique<exchangedb::UnsealedExchange>(path, *passphrase);
            return m_sealed->Check();
        } catch (const exchangedb::SealError &error) {
            if (error.failure() != exchangedb::SealFailure::WrongPassphrase)
                return {exchangedb::CheckVerdict::Refused, error.description()};
            problem = error.description();
        } catch (const host::Error &error) {
            return {exchangedb::CheckVerdict::Refused, error.description()}; // no memory for the key or the contents
        }
    }
}

exchangedb::StructureCheck frmImpWizard::CheckJetFile(const QString &path)
{
    const host::WaitCursor wait;
    // Painting goes on; what the user types waits, so that nothing starts a
    // second check meanwhile.
    const jet::ReaderWait painting{[] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }, {}};
    try {
        // The codepage is the selected item's data, so the first item passes 0.
        m_jet = std::make_unique<jet::JetExchange>(path, ui->cboJetCodepage->currentData().toInt(), painting);
    } catch (const host::Error &error) {
        return {exchangedb::CheckVerdict::Refused, error.description()};
    }
    // The format label is set only once a reader has been built; a failure leaves it cleared.
    ui->lblFormat->setText(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "读作 %1")).arg(m_jet->formatName()));
    return m_jet->Check();
}

bool frmImpWizard::CollectRunParams()
{
    ClearRunParams();
    RunChoices choices = ReadChoices();
    // The blank test comes before the kinds are checked, so an empty file box stops the attempt
    // first.
    if (IsBlank(textFileName()->text())) {
        host::ShowMessage(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "引入数据库不存在，请重新选择。")));
        return false;
    }
    choices.objectFile = host::TrimBlanks(textFileName()->text());
    choices.preview = ui->chkPreview->isChecked();
    if (!choices.AnyKind()) {
        host::ShowMessage(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "至少要选择一个引入基础数据选项，请重新选择。")));
        return false;
    }
    if (!ConfirmKinds(choices))
        return false;
    // Only a sealed or Jet source is opened here; for any other file nothing is opened at this
    // point.
    if (m_sealed || m_jet) {
        try {
            m_source = m_sealed ? m_sealed->Open() : m_jet->Open();
        } catch (const host::Error &error) {
            // A failed open ends the attempt with the parameters still cleared.
            host::ShowMessage(error.description());
            return false;
        }
    }
    SetRunParams(BuildRunParams(choices));
    return true;
}

QString frmImpWizard::StartCaption() const
{
    return host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "开始引入"));
}

QString frmImpWizard::StopCaption() const
{
    return host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "停止引入"));
}

host::RunResult frmImpWizard::RunEngine(host::Dictionary &params, const host::RunContext &context)
{
    // A preview, once started, stays one.
    ui->chkPreview->setEnabled(false);
    // The engine takes the opened source, and afterwards the readers are dropped whatever the
    // outcome.
    host::RunResult result = importengine::RunImport(params, context, std::move(m_source));
    m_sealed.reset();
    m_jet.reset();
    ShowReport(result.report);
    return result;
}

void frmImpWizard::ShowReport(const importengine::ImportReport &report)
{
    ui->lblReportSummary->setText(ReportSummary(report));
    ui->lblReportSummary->setVisible(true);
    // The details button appears only when the report has entries.
    ui->btShowReport->setVisible(!report.empty());
}

void frmImpWizard::OpenReport()
{
    // The dialog deletes itself when closed, and open() returns at once without blocking the
    // wizard.
    auto *dialog = new ReportDialog(this, LastResult().report);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

QString frmImpWizard::UnfinishedHeading(host::RunOutcome outcome) const
{
    return outcome == host::RunOutcome::Stopped ? host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "引入已被停止!"))
                                                : host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "引入没有完成!"));
}

QString frmImpWizard::CompletedHeading() const
{
    // A preview is recognised by the Preview key in the latest start's parameters. It gets its own
    // heading; any other completed run uses the form's heading.
    if (RunParams().Exists(QStringLiteral("Preview")))
        return host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "预览完毕，未保存任何数据。"));
    return StepWizard::CompletedHeading();
}

} // namespace wizard
