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
    QString filter;        // "数据库文件 (*.mdb)" in the user's language, filters separated by ";;"
    QString initialFile;   // empty: none
    QString startFolder;   // where the dialog opens when there is no initial file
    QString defaultSuffix; // added to a saved name without a suffix, "mdb"
};

// Shows the dialog and returns the chosen path, or the empty text when the user
// cancelled. The save dialog needs an existing folder and does not ask about
// replacing a file: the caller first refuses a file it must never write, then
// asks (ConfirmReplace), so that nobody is asked to replace such a file. The
// open dialog takes existing files only. Without an
// initial file the dialog opens in the folder of the last choice (the setting
// LastFolderSetting) or else in the user's documents folder, never in the
// program's working folder. A saved name without a suffix gets the default
// suffix. The choice becomes the last folder only when the caller takes it
// (RememberFolderOf), so that a refused file never leads the next dialog.
QString ChooseFile(QWidget *parent, FileChoiceRequest request);

// Asks whether a chosen file that exists is to be replaced, with buttons that
// name both answers; not replacing is the default. True when nothing is at
// path or the user chose to replace it.
bool ConfirmReplace(const QString &path);

// Keeps the folder of a file the caller took as the last folder.
void RememberFolderOf(const QString &path);

// The setting that keeps the folder of the last file chosen.
inline const QString LastFolderSetting = QStringLiteral("LastFolder");

// Where a dialog without an initial file opens.
QString StartFolder();

// The path with ".<suffix>" added when its file name has no suffix of its own.
QString WithDefaultSuffix(const QString &path, const QString &suffix);

// Replaces the dialog with another chooser (tests answer the request without a
// dialog); an empty function restores the dialog.
using FileChooser = std::function<QString(QWidget *parent, const FileChoiceRequest &request)>;
void SetFileChooser(FileChooser chooser);

} // namespace wizard
