#include "wizard/FileChoice.h"

#include <QFileDialog>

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
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (!request.initialFile.isEmpty())
        dialog.selectFile(request.initialFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
}
} // namespace

QString ChooseFile(QWidget *parent, const FileChoiceRequest &request)
{
    if (Chooser())
        return Chooser()(parent, request);
    return ChooseWithDialog(parent, request);
}

void SetFileChooser(FileChooser chooser)
{
    Chooser() = std::move(chooser);
}

} // namespace wizard
