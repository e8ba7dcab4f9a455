/*
 * Picks files for the wizards. ChooseFile fills in the start folder when the request has no
 * initial file, then hands the request to the replaceable chooser or else to a Qt file dialog, and
 * adds the default suffix to a saved name. ConfirmReplace and RememberFolderOf are separate calls
 * the caller makes after choosing. So the last-folder setting that StartFolder reads changes only
 * when the caller takes a file.
 */
#include "wizard/FileChoice.h"
#include "host/Files.h"
#include "host/Localize.h"
#include "host/Messages.h"
#include "host/Settings.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace wizard {

namespace {
FileChooser &Chooser()
{
    // A function-local static, so SetFileChooser and ChooseFile share one chooser; it stays empty,
    // and the dialog is used, until SetFileChooser sets one.
    static FileChooser chooser;
    return chooser;
}

QString ChooseWithDialog(QWidget *parent, const FileChoiceRequest &request)
{
    QFileDialog dialog(parent, request.title);
    dialog.setNameFilter(request.filter);
    if (request.mode == FileChoiceRequest::Mode::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(request.defaultSuffix);
        // The caller asks once it has refused the files it must never write
        // (ConfirmReplace); the dialog of Qt's own honours the option, where a
        // desktop's dialog may not.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (!request.initialFile.isEmpty())
        dialog.selectFile(request.initialFile);
    else
        dialog.setDirectory(request.startFolder);
    // A cancel, or an accept with nothing selected, gives the empty text, which ChooseFile passes
    // back unchanged.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
}
} // namespace

QString StartFolder()
{
    // A remembered folder that no longer exists is passed over. The search then falls back to the
    // documents folder and then the home folder, so the result is never the working folder.
    const QString last = host::ReadSetting(LastFolderSetting);
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

QString WithDefaultSuffix(const QString &path, const QString &suffix)
{
    // Example with suffix "mdb": "D:\pay" becomes "D:\pay.mdb", and "D:\pay.txt" is kept.
    // "D:\pay." has an empty suffix, so it becomes "D:\pay.mdb" without a doubled dot.
    if (suffix.isEmpty() || path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path.endsWith(u'.') ? path + suffix : path + u'.' + suffix;
}

QString ChooseFile(QWidget *parent, FileChoiceRequest request)
{
    if (request.initialFile.isEmpty())
        request.startFolder = StartFolder();
    // A test chooser gets the same request as the dialog would, start folder included. A saved
    // answer from it gets the default suffix too.
    QString chosen = Chooser() ? Chooser()(parent, request) : ChooseWithDialog(parent, request);
    if (chosen.isEmpty())
        return chosen;
    if (request.mode == FileChoiceRequest::Mode::Save)
        chosen = WithDefaultSuffix(chosen, request.defaultSuffix);
    return chosen;
}

bool ConfirmReplace(const QString &path)
{
    // With nothing at the path there is nothing to ask, so replacing is allowed at once.
    if (!host::FileExists(path))
        return true;
    // The result is the negation of AskToGoBack's answer, so going back means not replacing.
    return !host::AskToGoBack(
        host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "Velmora提示")),
        host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "“%1”已存在。要替换它吗？")).arg(QDir::toNativeSeparators(path)),
        host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "不替换")), host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "替换")));
}

void RememberFolderOf(const QString &path)
{
    host::WriteSetting(LastFolderSetting, QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
}

void SetFileChooser(FileChooser chooser)
{
    Chooser() = std::move(chooser);
}

} // namespace wizard
