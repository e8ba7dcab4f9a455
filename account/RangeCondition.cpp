/*
 * Parses a range filter text into its lower and upper codes by matching it literally against fixed
 * heads, and rejects any other text. ReadPart matches one head and hands the rest to ReadCode,
 * which collects a quoted code and undoes doubled quotes. ParseRangeCondition accepts the lower
 * part alone, the lower and upper parts joined, or the upper part alone, and requires the whole
 * text to be used up.
 */
#include "account/RangeCondition.h"
#include "host/Error.h"

namespace account {

namespace {

// Each head is matched exactly, leading space and case included, so any other spacing or spelling
// is refused.
const QString LowerHead = QStringLiteral(" a.FNumber>='");
const QString UpperHead = QStringLiteral(" a.FNumber<='");
const QString Joiner = QStringLiteral(" AND ");

// Reads a quoted code starting just after its opening quote; pos ends after
// the closing quote. False when the text ends before the closing quote.
bool ReadCode(const QString &text, qsizetype &pos, QString &code)
{
    code.clear();
    while (pos < text.size()) {
        const QChar c = text[pos++];
        if (c != u'\'') {
            code += c;
            continue;
        }
        // A doubled quote stands for one quote inside the code: "O''N'" reads as O'N, and pos ends
        // after the last quote.
        if (pos < text.size() && text[pos] == u'\'') {
            code += c;
            ++pos;
            continue;
        }
        return true;
    }
    return false;
}

bool ReadPart(const QString &text, qsizetype &pos, const QString &head, std::optional<QString> &code)
{
    if (!QStringView(text).mid(pos).startsWith(head))
        return false;
    pos += head.size();
    QString value;
    if (!ReadCode(text, pos, value))
        return false;
    code = value;
    return true;
}

} // namespace

NumberRange ParseRangeCondition(const QString &condition, const QString &parameterName)
{
    NumberRange range;
    if (condition.trimmed().isEmpty())
        return range;
    qsizetype pos = 0;
    bool ok = false;
    if (ReadPart(condition, pos, LowerHead, range.from)) {
        // The lower part alone is accepted only when nothing follows it; otherwise only the joiner
        // and a complete upper part may follow.
        ok = pos == condition.size();
        if (!ok && QStringView(condition).mid(pos).startsWith(Joiner)) {
            pos += Joiner.size();
            ok = ReadPart(condition, pos, UpperHead, range.to) && pos == condition.size();
        }
    } else {
        // A text without the lower head must be exactly the upper part, e.g. " a.FNumber<='05'"
        // gives only `to` = 05.
        ok = ReadPart(condition, pos, UpperHead, range.to) && pos == condition.size();
    }
    // The error message quotes at most the first 200 characters of the refused text.
    if (!ok)
        throw host::Error(host::ErrService,
                          QStringLiteral("%1 \"%2\" is refused: a range condition is accepted only as "
                                         "a.FNumber>='code' and/or a.FNumber<='code', the way the wizard builds it")
                              .arg(parameterName, condition.left(200)),
                          QStringLiteral("payroll data service"));
    return range;
}

} // namespace account
