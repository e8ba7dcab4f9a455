/*
 * Runs the export file checks in a fixed order and returns the first refusal with its localized
 * message. When all pass, it returns a default ExportFilesCheck: None with an empty message.
 */
#include "wizard/RunChecks.h"
#include "exchangedb/ExportTarget.h"
#include "host/Files.h"
#include "host/Localize.h"

namespace wizard {

ExportFilesCheck CheckExportFiles(const RunChoices &choices)
{
    if (!host::FileExists(choices.sourceFile))
        return {ExportFilesRefusal::MissingTemplate,
                host::LocalizeText(
                    QT_TRANSLATE_NOOP("ntv", "没有找到引出工资基础数据所需要的模板文件，不能引出工资基础数据。"))};
    // IsBlank treats an empty or all-space name as blank, so such a target is refused here before
    // RefusedExportTarget sees it.
    if (IsBlank(choices.objectFile))
        return {ExportFilesRefusal::BlankTarget,
                host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "引出数据库不存在，请重新选择。"))};
    if (const QString refusal = exchangedb::RefusedExportTarget(choices.objectFile); !refusal.isEmpty())
        return {ExportFilesRefusal::ForbiddenTarget, refusal};
    return {};
}

} // namespace wizard
