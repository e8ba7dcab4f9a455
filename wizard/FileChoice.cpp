#include "wizard/FileChoice.h"
#include "host/Settings.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace wizard {

namespace {
FileChooser &Chooser()
{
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
        // The dialog adds it before it asks about replacing a file, so that
        // the question names the file that will be written.
        dialog.setDefaultSuffix(request.defaultSuffix);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (!request.initialFile.isEmpty())
        dialog.selectFile(request.initialFile);
    else
        dialog.setDirectory(request.startFolder);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
}
} // namespace

QString StartFolder()
{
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
    if (suffix.isEmpty() || path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path.endsWith(u'.') ? path + suffix : path + u'.' + suffix;
}

QString ChooseFile(QWidget *parent, FileChoiceRequest request)
{
    if (request.initialFile.isEmpty())
        request.startFolder = StartFolder();
    QString chosen = Chooser() ? Chooser()(parent, request) : ChooseWithDialog(parent, request);
    if (chosen.isEmpty())
        return chosen;
    if (request.mode == FileChoiceRequest::Mode::Save)
        chosen = WithDefaultSuffix(chosen, request.defaultSuffix);
    return chosen;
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
