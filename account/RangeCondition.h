#pragma once
#include <QString>
#include <optional>

namespace account {

// A range of item numbers as the wizards hand it to the data service
// ("DepFilter", "EmpFilter"): " a.FNumber>='X'", " a.FNumber<='Y'", or both
// joined by " AND ", with every single quote inside a code doubled.
struct NumberRange {
    std::optional<QString> from;
    std::optional<QString> to;
};

// The codes of a range condition. A blank or empty text is no range. Any text
// not in exactly one of the forms above raises host::Error, so that nothing
// but the two codes ever reaches a query, and those only as bound values.
NumberRange ParseRangeCondition(const QString &condition, const QString &parameterName);

} // namespace account
