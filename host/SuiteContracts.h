#pragma once
#include "host/Dictionary.h"
#include "host/Error.h"
#include "host/ObjectRegistry.h"

class QWidget;
class QObject;

// Contracts of the suite's objects that the component creates by ProgID. The
// suite (suite/) implements them; tests register fakes under the same ProgIDs.

namespace host {

inline const QString ProgIdSharedProps = QStringLiteral("PropHub.SharedProps");
inline const QString ProgIdSystemProfile = QStringLiteral("ClientPay.SystemProfile");
inline const QString ProgIdTextLoader = QStringLiteral("ResText.Loader");
inline const QString ProgIdFormLoader = QStringLiteral("FormText.FormLoader");
inline const QString ProgIdHelpViewer = QStringLiteral("HelpTool.HelpViewer");
inline const QString ProgIdPayrollSettings = QStringLiteral("Sorvani.PAview");
inline const QString ProgIdTextPrint = QStringLiteral("TextPrint.Notation");
inline const QString ProgIdMessages = QStringLiteral("ClientUtil.Messages");
inline const QString ProgIdComponent = QStringLiteral("Druvel.PAview");

// Named values per client process.
class SharedProps : public Object {
public:
    virtual Value getproperty(qint32 &processId, QString &name) = 0;
};

// The account's system switches.
class SystemProfile : public Object {
public:
    virtual Value GetSystemProfile(const QString &section, const QString &key, const QString &defaultValue) = 0;
};

// Looks up a Simplified Chinese literal in a language.
class TextLoader : public Object {
public:
    virtual QString ResFileBaseName() const = 0;
    virtual void SetResFileBaseName(const QString &name) = 0;
    virtual QString LanguageID() const = 0;
    virtual void SetLanguageID(const QString &language) = 0;
    virtual QString LoadString(QString &text) = 0;
};

// Adapts a form's captions and fonts to a language, in place.
class FormLoader : public Object {
public:
    virtual void LoadFrmResStrings(QWidget *form, const QString &language, const QString &empty,
                                   const QString &moduleName, QObject *extra) = 0;
    virtual void SetFrmFont(QWidget *form, const QString &language) = 0;
};

// Shows a help topic.
class HelpViewer : public Object {
public:
    virtual void ShowHELP(qint32 &contextId, qint16 zero, QString &text1, qint32 &number1, QString &text2,
                          qint32 &number2) = 0;
};

// The item a picker returned.
class PickedItem : public Object {
public:
    virtual Value GetValue(const QString &fieldName) = 0;
};

// What a picker reports: the selection test and the selected item.
class PickerResult : public Object {
public:
    virtual qint16 Selected() = 0; // not 0 when the user picked an item
    virtual std::unique_ptr<PickedItem> SelectedItem() = 0;
};

// The payroll-settings component with its pickers. The first argument is left
// out (an invalid Value), but for PersonLookup when a department range is
// chosen: then it is that range's condition, as "DepFilter" holds it. The
// second is true.
class PayrollSettings : public Object {
public:
    virtual std::unique_ptr<PickerResult> DepLookup(const Value &first, bool second) = 0;
    virtual std::unique_ptr<PickerResult> PersonLookup(const Value &first, bool second) = 0;
};

// Prints a text under a title through its own dialog.
class TextPrint : public Object {
public:
    virtual void SetMaxBuf(qint32 size) = 0;
    virtual void SetText(const QString &text) = 0;
    virtual void ShowDialog(const QString &title) = 0;
};

// The utility library's message boxes: the suite shows them with QMessageBox,
// the command line writes them to standard error, tests record them.
class Messages : public Object {
public:
    virtual void ShowMessage(const QString &text) = 0;
    virtual void ReportError(const Error &error) = 0;
    // A question box with a question icon and the buttons OK and Cancel; true for OK.
    virtual bool AskOkCancel(const QString &title, const QString &text) = 0;
    // A question whose careful answer, No, is the default button and what Esc
    // or closing the box gives; true for Yes. Unless a box says otherwise,
    // the answer is No.
    virtual bool AskYesNo(const QString &title, const QString &text)
    {
        Q_UNUSED(title);
        Q_UNUSED(text);
        return false;
    }
    // A question whose two buttons say what they do: goBack (the default, and
    // what Esc or closing the box gives) and goOn; true for going back. A
    // messages object without labelled buttons asks AskOkCancel, OK going back.
    virtual bool AskToGoBack(const QString &title, const QString &text, const QString &goBack, const QString &goOn)
    {
        Q_UNUSED(goBack);
        Q_UNUSED(goOn);
        return AskOkCancel(title, text);
    }
};

} // namespace host
