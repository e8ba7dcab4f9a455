#pragma once
#include "host/SuiteContracts.h"

namespace suite {

// The font family a form gets for a language: a CJK family for Simplified
// Chinese (also when no language is known, since the texts then stay Chinese)
// and for Traditional Chinese, the system's own UI family for a language
// that has a catalog of its own.
QString FormFontFamily(const QString &moduleName, const QString &language);
constexpr int FormFontPointSize = 9;

// "FormText.FormLoader": adapts a form designed with Simplified Chinese texts
// to a language, in place.
class FormTextLoader : public host::FormLoader {
public:
    // Replaces every text of the form and its widgets and actions that the
    // module's catalog translates: window titles, tool, status and what's-this
    // tips, button, check box, label and line edit texts, place-holders,
    // group box and menu titles, tab and tool box item texts, combo box items.
    // A text is looked up in the context of the form's class (the form's
    // object name), then in the module's; without a translation it keeps its
    // design. The third and fifth arguments are not used.
    void LoadFrmResStrings(QWidget *form, const QString &language, const QString &empty, const QString &moduleName,
                           QObject *extra) override;
    // Sets the form's font to FormFontFamily at 9 pt; widgets that carry a
    // font of their own keep its size and weight and take the family.
    void SetFrmFont(QWidget *form, const QString &language) override;
};

} // namespace suite
