#pragma once
#include <QString>

class QWidget;
class QObject;

namespace host {

// The caller's error record: the last error that an operation noted and has not
// cleared (number 0: none). LocalizeText leaves it exactly as it found it.
struct ErrorRecord {
    int number = 0;
    QString description;
    int helpContext = 0;
    QString helpFile;
    QString source;
};
ErrorRecord &PendingError();

// A Simplified Chinese literal in the user's language; never fails.
QString LocalizeText(const QString &text);
// Captions and texts of the form for the user's language; never fails.
void LoadFormTexts(QWidget *form, QObject *extra);
// Fonts of the form for the user's language; traps nothing.
void SetFormFont(QWidget *form);

// Installs Qt's own translations (file dialogs, standard buttons, the print
// dialog, the command line parser's messages) for a login language: CHS, or
// no language, Simplified Chinese; CHT Traditional Chinese; EN English; no
// translation for another code. Replaces those of an earlier language; does
// nothing without an application object.
void UseQtTranslations(const QString &language);

// Drops the held loaders and the font language, so that the next call
// creates those registered then and reads the language anew: the host window
// when the user chooses another language, and tests, which register other
// loaders and log in other languages between their cases.
void ResetLocalizeState();

} // namespace host
