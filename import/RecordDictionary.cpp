#include "import/RecordDictionary.h"
#include "import/ImportRun.h"
#include "host/Error.h"
#include "host/Localize.h"

namespace importengine {

namespace {
const QString ClsIdKey = QStringLiteral("FClsID");
const QString FormulaColumn = QStringLiteral("FFormula");

// The export folds a formula's line breaks into this marker.
QString RestoreLineBreaks(const host::Value &formula)
{
    if (host::IsNull(formula))
        throw host::Error(
            host::ErrTypeMismatch,
            host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "列 %1 的值为空（Null），不能引入。")).arg(FormulaColumn),
            QStringLiteral("import"));
    return ToText(formula).replace(QLatin1String("$ZZ$"), QLatin1String("\r\n"));
}

int PositionOf(const host::Dictionary &record, const QString &key)
{
    for (int i = record.Count() - 1; i >= 0; --i) {
        if (record.KeyAt(i).compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}
} // namespace

RecordDictionary::RecordDictionary(host::RecordSet &records, qint32 clsId, bool restoreFormulaBreaks)
    : m_records(records)
    , m_clsId(clsId)
{
    // The template is made the way a record would be, one SetValue per column
    // in column order, so that keys, their spelling and their order are the same:
    // a name that repeats (in any letter case) keeps its first position and takes
    // the later column's value.
    const int n = records.FieldCount();
    m_template.Reserve(n + 1);
    m_positions.reserve(n);
    m_isFormula.reserve(n);
    for (int i = 0; i < n; ++i) {
        const QString name = records.FieldName(i);
        m_template.SetValue(name, host::Value());
        m_positions.append(PositionOf(m_template, name));
        // Only this exact spelling; fformula or FFORMULA go as read.
        m_isFormula.append(restoreFormulaBreaks && name == FormulaColumn);
    }
    m_keepsOwnCategory = clsId == 0 && PositionOf(m_template, ClsIdKey) >= 0;
    m_template.SetValue(ClsIdKey, m_clsId);
    m_clsIdPosition = PositionOf(m_template, ClsIdKey);
}

int RecordDictionary::Position(const QString &key) const
{
    return key.isEmpty() ? -1 : PositionOf(m_template, key);
}

host::Dictionary RecordDictionary::Build() const
{
    host::Dictionary record;
    Fill(record);
    return record;
}

void RecordDictionary::Fill(host::Dictionary &record) const
{
    // Every position is written below: a column's or the category's.
    if (!record.SharesKeysWith(m_template))
        record = m_template;
    const int n = static_cast<int>(m_positions.size());
    for (int i = 0; i < n; ++i) {
        if (m_isFormula.at(i))
            record.SetValueAt(m_positions.at(i), host::Value(RestoreLineBreaks(m_records.FieldValue(i))));
        else
            m_records.ReadField(i, record.ValueSlot(m_positions.at(i)));
    }
    if (!m_keepsOwnCategory || host::IsNull(record.ValueAt(m_clsIdPosition)))
        record.SetValueAt(m_clsIdPosition, m_clsId);
}

} // namespace importengine
