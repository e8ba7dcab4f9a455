#pragma once
#include <QString>

class QLineEdit;

namespace wizard {

// The picker that the range button of this index opens ("DepLookup" for 0 and
// 1, "PersonLookup" for 2 and 3); empty for any other index.
QString RangePickerMember(int index);

// One click of a range picker button: asks the payroll-settings component for
// a department or an employee and puts the picked item's code ("FNumber") into
// the box, replacing its text. The employee picker is given the department
// range condition of the boxes beside it, when they hold one, and lists only
// the employees of those departments. A pick closed without a choice changes
// nothing. When the component cannot be created or its picker fails, the box
// stays as it was and the error is reported; nothing else in the wizard changes.
void PickRangeCode(int index, QLineEdit *box, const QString &departmentRange = QString());

} // namespace wizard
