#pragma once
#include <QString>
#include <functional>

class QWidget;

namespace wizard {

// One file dialog as a wizard asks for it.
struct FileChoiceRequest {
    enum class Mode { Save, Open };
    Mode mode = Mode::Open;
    QString title;
    QString filter;      // "Database File (*.mdb)"
    QString initialFile; // empty: none
};

// Shows the dialog and returns the chosen path, or the empty text when the user
// cancelled. The save dialog asks before replacing an existing file and needs an
// existing folder; the open dialog takes existing files only.
QString ChooseFile(QWidget *parent, const FileChoiceRequest &request);

// Replaces the dialog with another chooser (tests answer the request without a
// dialog); an empty function restores the dialog.
using FileChooser = std::function<QString(QWidget *parent, const FileChoiceRequest &request)>;
void SetFileChooser(FileChooser chooser);

} // namespace wizard
