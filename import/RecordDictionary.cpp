#include "import/RecordDictionary.h"
#include "import/ImportRun.h"

namespace importengine {

namespace {
const QString ClsIdKey = QStringLiteral("FClsID");
const QString FormulaColumn = QStringLiteral("FFormula");

// The export folds a formula's line breaks into this marker.
QString RestoreLineBreaks(const host::Value &formula)
{
    return ToText(formula).replace(QLatin1String("$ZZ$"), QLatin1String("\r\n"));
}
} // namespace

RecordDictionary::RecordDictionary(host::RecordSet &records, qint32 clsId, bool restoreFormulaBreaks)
    : m_records(records), m_clsId(clsId)
{
    const int n = records.FieldCount();
    m_names.reserve(n);
    m_isFormula.reserve(n);
    for (int i = 0; i < n; ++i) {
        m_names.append(records.FieldName(i));
        // Only this exact spelling; fformula or FFORMULA go as read.
        m_isFormula.append(restoreFormulaBreaks && m_names.last() == FormulaColumn);
    }
}

host::Dictionary RecordDictionary::Build() const
{
    host::Dictionary record;
    const int n = static_cast<int>(m_names.size());
    record.Reserve(n + 1);
    for (int i = 0; i < n; ++i) {
        const host::Value value = m_records.FieldValue(i);
        record.SetValue(m_names.at(i), m_isFormula.at(i) ? host::Value(RestoreLineBreaks(value)) : value);
    }
    record.SetValue(ClsIdKey, m_clsId);
    return record;
}

} // namespace importengine
