#pragma once
#include <QString>

namespace host {

// Counted wait cursor: nested waits show one hourglass.
void BeginWait();
// Raises host::Error number 1 when the count goes below 0.
void EndWait();
qint32 WaitCount();

// One open wait for the lifetime of the object.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// Opens the help viewer on the context id. A viewer that cannot be created
// or fails is reported; the caller stays usable.
void ShowHelp(qint32 helpContextId, const QString &text1 = QString(), qint32 number1 = 0,
              const QString &text2 = QString(), qint32 number2 = 0);

// The suite's help key handler: F1 (the platform's key code 112) shows help
// (ShowHelp); true when the key was F1.
bool HandleHelpKey(qint16 keyCode, qint32 helpContextId, const QString &text1, qint32 number1, const QString &text2,
                   qint32 number2);

// The elapsed-time text of the run logs.
QString FormatElapsed(double seconds);

// Drops the held help viewer, so that the next call creates the one
// registered then: tests register other viewers between their cases.
void ResetHelpState();

} // namespace host
