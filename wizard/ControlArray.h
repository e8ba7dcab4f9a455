#pragma once
#include <QMap>
#include <QRegularExpression>
#include <QWidget>

namespace wizard {

// A control array of a wizard form: members share a name and differ by index.
// In the forms a member's object name is the array name, an underscore and its
// index ("fraStep_0", "lblFlag_3", "txtFrom_1"); indexes may have gaps, as the
// export wizard's "lblInfo" (0, 1, 2, 5) has.
template <class Control>
using ControlArray = QMap<int, Control *>;

template <class Control>
ControlArray<Control> CollectControlArray(const QWidget *form, const QString &arrayName)
{
    ControlArray<Control> members;
    const QRegularExpression pattern(QStringLiteral("^%1_(\\d+)$").arg(QRegularExpression::escape(arrayName)));
    for (Control *control : form->findChildren<Control *>(pattern))
        members.insert(pattern.match(control->objectName()).captured(1).toInt(), control);
    return members;
}

} // namespace wizard
