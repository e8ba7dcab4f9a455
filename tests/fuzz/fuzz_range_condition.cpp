// A range condition as the data service receives it: any text either refused
// or read as two codes that make the same condition again.
#include "host/Error.h"
#include "account/RangeCondition.h"
#include "wizard/RunParams.h"

#include <QString>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString condition = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const account::NumberRange range = account::ParseRangeCondition(condition, QStringLiteral("DepFilter"));
        // The wizard leaves a code of blanks out; such a range has no text of its own.
        if ((range.from && wizard::IsBlank(*range.from)) || (range.to && wizard::IsBlank(*range.to)))
            return 0;
        const QString rebuilt = wizard::RangeCondition(range.from.value_or(QString()), range.to.value_or(QString()));
        const account::NumberRange again = account::ParseRangeCondition(rebuilt, QStringLiteral("DepFilter"));
        if (again.from != range.from || again.to != range.to)
            __builtin_trap();
    } catch (const host::Error &) {
    }
    return 0;
}
