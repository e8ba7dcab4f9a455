#include "wizard/frmExpWizard.h"
#include "ui_frmExpWizard.h"

#include "exchangedb/ExchangeDb.h"
#include "exchangedb/ExportTarget.h"
#include "export/ExportBaseData.h"
#include "host/Files.h"
#include "host/Localize.h"
#include "host/Messages.h"
#include "wizard/FileChoice.h"
#include "wizard/PassphraseDialog.h"
#include "wizard/RunChecks.h"
#include "wizard/RangePickers.h"

#include <QDir>

namespace wizard {

frmExpWizard::frmExpWizard() : StepWizard(RunDirection::Export, HelpContextId), ui(std::make_unique<Ui::frmExpWizard>())
{
    ui->setupUi(this);
    m_btnPl = CollectControlArray<QToolButton>(this, QStringLiteral("btnPl"));
    connect(ui->cmdBrowse, &QToolButton::clicked, this, &frmExpWizard::ChooseTarget);
    Load({ui->cmdExp, ui->txtExpInfo, ui->btPrintExpInfo, ui->lblInfo_5});
    for (auto button = m_btnPl.cbegin(); button != m_btnPl.cend(); ++button) {
        const int index = button.key();
        connect(button.value(), &QToolButton::clicked, this, [this, index] {
            PickRangeCode(index, index % 2 == 0 ? txtFrom().value(index / 2) : txtTo().value(index / 2),
                          RangeCondition(txtFrom().value(0)->text(), txtTo().value(0)->text()));
        });
    }
}

frmExpWizard::~frmExpWizard() = default;

void frmExpWizard::ChooseTarget()
{
    FileChoiceRequest request;
    request.mode = FileChoiceRequest::Mode::Save;
    request.title = host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "指定输出工资基础数据库"));
    request.filter = host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "数据库文件 (*.mdb)"));
    request.defaultSuffix = QStringLiteral("mdb");
    // The prompt text never names a file, so it never becomes the initial name.
    if (host::FileExists(textFileName()->text()))
        request.initialFile = textFileName()->text();
    const QString chosen = ChooseFile(this, request);
    // A file the export must never write (the account itself, the template,
    // a device, any file that is no exchange file) is refused here, before
    // anything is touched and before anyone is asked to replace it.
    const QString refusal = chosen.isEmpty() ? QString() : exchangedb::RefusedExportTarget(chosen);
    if (!refusal.isEmpty())
        host::ShowMessage(refusal);
    const bool accepted = !chosen.isEmpty() && refusal.isEmpty() && ConfirmReplace(chosen);
    if (accepted) {
        ShowChosenFile(chosen);
        RememberFolderOf(chosen);
    }
    SetFileChoice(accepted ? FileChoice::Taken : FileChoice::NoneTaken);
}

bool frmExpWizard::CollectRunParams()
{
    ClearRunParams();
    // The template is looked for before anything else, so that a missing one
    // never costs the user an existing file.
    RunChoices choices = ReadChoices();
    choices.sourceFile = exchangedb::TemplatePath();
    choices.objectFile = host::TrimBlanks(textFileName()->text());
    if (const ExportFilesCheck files = CheckExportFiles(choices); files.refusal != ExportFilesRefusal::None) {
        host::ShowMessage(files.message);
        return false;
    }
    if (!choices.AnyKind()) {
        host::ShowMessage(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "至少要选择一个引出基础数据选项，请重新选择。")));
        return false;
    }
    if (!ConfirmKinds(choices))
        return false;
    m_passphrase.reset();
    if (ui->ChkEncrypt->isChecked()) {
        m_passphrase = AskPassphrase(this, PassphraseDialog::Purpose::NewFile);
        if (!m_passphrase)
            return false;
    }
    choices.lockEdit = ui->ChkEdit->isChecked();
    SetRunParams(BuildRunParams(choices));
    return true;
}

QString frmExpWizard::StartCaption() const
{
    return host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "开始引出"));
}

QString frmExpWizard::StopCaption() const
{
    return host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "停止引出"));
}

host::RunResult frmExpWizard::RunEngine(host::Dictionary &params, const host::RunContext &context)
{
    host::RunContext run = context;
    // Part of the data is kept only when the user says so, and never in the target's place.
    run.keepPartial = [](const QString &keptAs) {
        return !host::AskToGoBack(
            host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "Velmora提示")),
            host::LocalizeText(
                QT_TRANSLATE_NOOP(
                    "ntv", "引出已被停止，已引出的数据不完整。\n要把这部分数据另存为“%1”吗？原来的文件不会改变。"))
                .arg(QDir::toNativeSeparators(keptAs)),
            host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "不保留")),
            host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "另存部分数据")));
    };
    host::RunResult result = exportengine::RunExport(params, run, m_passphrase ? &*m_passphrase : nullptr);
    m_passphrase.reset();
    return result;
}

QString frmExpWizard::UnfinishedHeading(host::RunOutcome outcome) const
{
    return outcome == host::RunOutcome::Stopped ? host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "引出已被停止!"))
                                                : host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "引出没有完成!"));
}

} // namespace wizard
