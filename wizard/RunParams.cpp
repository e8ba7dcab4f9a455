/*
 * Turns a RunChoices into the engines' parameter dictionary and holds the helpers it and the
 * wizards use: the kind keys, the SQL range condition, the department word, the blank test and the
 * category parse. BuildRunParams sets keys in a fixed order and leaves out some optional keys
 * rather than storing empty values.
 */
#include "wizard/RunParams.h"
#include "host/Error.h"
#include "host/Localize.h"
#include "host/Value.h"

#include <cmath>
#include <limits>

namespace wizard {

const QStringList &KindKeys()
{
    // Built once, on the first call; the order must match DataKind, because BuildRunParams indexes
    // it by kind number.
    static const QStringList keys = {
        QStringLiteral("Dep"),     QStringLiteral("Emp"),  QStringLiteral("Bank"), QStringLiteral("PaItem"),
        QStringLiteral("Formula"), QStringLiteral("Zero"), QStringLiteral("Tax"),  QStringLiteral("Ref"),
    };
    return keys;
}

bool RunChoices::AnyKind() const
{
    for (bool on : kinds) {
        if (on)
            return true;
    }
    return false;
}

host::Dictionary BuildRunParams(const RunChoices &choices)
{
    host::Dictionary params;
    if (!choices.sourceFile.isEmpty())
        params.SetValue(QStringLiteral("SourceFile"), choices.sourceFile);
    params.SetValue(QStringLiteral("ObjectFile"), choices.objectFile);
    // Walking the kinds in order places "DepName" right after "Dep" in the dictionary.
    for (int kind = 0; kind < DataKindCount; ++kind) {
        if (choices.kinds[kind])
            params.SetValue(KindKeys().at(kind), true);
        // "DepName" follows the department switch whether it is on or not.
        if (kind == static_cast<int>(DataKind::Dep))
            params.SetValue(QStringLiteral("DepName"), choices.depWord);
    }
    if (choices.lockEdit)
        params.SetValue(QStringLiteral("FIsEdit"), QVariant::fromValue<qint16>(*choices.lockEdit ? 1 : 0));
    params.SetValue(QStringLiteral("DepFilter"), RangeCondition(choices.depFrom, choices.depTo));
    params.SetValue(QStringLiteral("EmpFilter"), RangeCondition(choices.empFrom, choices.empTo));
    params.SetValue(QStringLiteral("ClsID"), QVariant::fromValue<qint32>(choices.categoryId));
    if (choices.preview)
        params.SetValue(QStringLiteral("Preview"), true);
    return params;
}

namespace {
QString QuotedCode(QString code)
{
    // Doubling keeps the code one literal; for example, a'b becomes 'a''b'.
    return QLatin1Char('\'') + code.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}
} // namespace

QString RangeCondition(const QString &from, const QString &to)
{
    QString condition;
    if (!IsBlank(from))
        condition = QStringLiteral(" a.FNumber>=") + QuotedCode(from);
    if (!IsBlank(to)) {
        // Once the from part is set the condition is no longer blank, so " AND " goes in only when
        // both boxes are filled. For example, from 10 and to 20 give " a.FNumber>='10' AND
        // a.FNumber<='20'", with two spaces after AND.
        if (!IsBlank(condition))
            condition += QStringLiteral(" AND ");
        condition += QStringLiteral(" a.FNumber<=") + QuotedCode(to);
    }
    return condition;
}

QString DepartmentWord(bool orgWording)
{
    return orgWording ? host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "组织机构"))
                      : host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "部门"));
}

bool IsBlank(const QString &text)
{
    for (QChar c : text) {
        // Only the space character counts as blank; a tab makes the text non-blank, and an empty
        // string is blank.
        if (c != u' ')
            return false;
    }
    return true;
}

qint32 CategoryFromSetting(const QString &text)
{
    // Under the default rounding mode std::nearbyint rounds 2.5 to 2 and 3.5 to 4.
    const double rounded = std::nearbyint(host::LeadingNumber(text)); // halves to even
    // The test is a negated range check, so a NaN, which fails both comparisons, also throws
    // instead of reaching the cast.
    if (!(rounded >= std::numeric_limits<qint32>::min() && rounded <= std::numeric_limits<qint32>::max()))
        throw host::OverflowError(QStringLiteral("ClsID"));
    return static_cast<qint32>(rounded);
}

} // namespace wizard
