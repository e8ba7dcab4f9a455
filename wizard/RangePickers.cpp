/*
 * Maps a range button's index to the payroll-settings picker it opens, and runs one pick that
 * writes the chosen item's code into the given box. PickRangeCode checks the index through
 * RangePickerMember first, so an index outside 0 to 3, or a null box, returns before any component
 * is created.
 */
#include "wizard/RangePickers.h"

#include "host/Messages.h"
#include "host/SuiteContracts.h"

#include <QLineEdit>

namespace wizard {

QString RangePickerMember(int index)
{
    switch (index) {
    case 0:
    case 1: return QStringLiteral("DepLookup");
    case 2:
    case 3: return QStringLiteral("PersonLookup");
    default: return QString();
    }
}

void PickRangeCode(int index, QLineEdit *box, const QString &departmentRange)
{
    const QString member = RangePickerMember(index);
    if (member.isEmpty() || !box)
        return;
    try {
        // Each click makes and releases its own instance, result and item.
        const auto settings = host::CreateObject<host::PayrollSettings>(host::ProgIdPayrollSettings);
        // An empty range string is passed as an empty host::Value, not as an empty string.
        const host::Value departments = departmentRange.isEmpty() ? host::Value() : host::Value(departmentRange);
        // Indexes 0 and 1 call DepLookup with an empty value; 2 and 3 call PersonLookup with the
        // department range.
        const std::unique_ptr<host::PickerResult> result =
            index < 2 ? settings->DepLookup(host::Value(), true) : settings->PersonLookup(departments, true);
        // A Selected() count of 0 means the picker closed without a choice, so the box keeps its
        // text.
        if (!result || result->Selected() == 0)
            return;
        const std::unique_ptr<host::PickedItem> item = result->SelectedItem();
        if (!item)
            return;
        const QString code = item->GetValue(QStringLiteral("FNumber")).toString();
        box->setText(code);
    } catch (const host::Error &error) {
        host::ReportError(error);
    } catch (const std::exception &error) {
        host::ReportError(host::Error(host::ErrCannotCreateObject, QString::fromLocal8Bit(error.what()),
                                      host::ProgIdPayrollSettings));
    }
}

} // namespace wizard
