/*
 * Routes the library's messages to the registered Messages object, which is created anew for each
 * call, or to standard error when none is registered. A question asked with no object registered
 * answers false.
 */
#include "host/Messages.h"
#include "host/SuiteContracts.h"

#include <cstdio>

namespace host {

namespace {
std::unique_ptr<Messages> MessageObject()
{
    // Checking first keeps a missing registration from raising ErrCannotCreateObject; a registered
    // factory that fails still raises.
    if (!IsObjectRegistered(ProgIdMessages))
        return nullptr;
    return CreateObject<Messages>(ProgIdMessages);
}

void ToStandardError(const QString &text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    // Flushed at once so that the line appears even if the process ends right after.
    std::fflush(stderr);
}
} // namespace

void ShowMessage(const QString &text)
{
    if (auto messages = MessageObject())
        messages->ShowMessage(text);
    else
        ToStandardError(text);
}

void ReportError(const Error &error)
{
    if (auto messages = MessageObject())
        messages->ReportError(error);
    else
        ToStandardError(
            QStringLiteral("error %1: %2 (%3)").arg(error.number()).arg(error.description(), error.source()));
}

bool AskOkCancel(const QString &title, const QString &text)
{
    if (auto messages = MessageObject())
        return messages->AskOkCancel(title, text);
    ToStandardError(title + QStringLiteral(": ") + text);
    // With no one to answer, the question counts as Cancel.
    return false;
}

bool AskYesNo(const QString &title, const QString &text)
{
    if (auto messages = MessageObject())
        return messages->AskYesNo(title, text);
    ToStandardError(title + QStringLiteral(": ") + text);
    return false;
}

bool AskToGoBack(const QString &title, const QString &text, const QString &goBack, const QString &goOn)
{
    if (auto messages = MessageObject())
        return messages->AskToGoBack(title, text, goBack, goOn);
    ToStandardError(title + QStringLiteral(": ") + text);
    // With no one to answer, false means going on, not the dialog's default of going back.
    return false;
}

} // namespace host
