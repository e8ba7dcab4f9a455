// Wage items, calculation formulas, zero-rounding settings and the income-tax
// settings with the four lists they refer to: the last kinds of an import run.
#include "import/ImportRun.h"
#include "host/Localize.h"
#include "host/LoginProperties.h"

namespace importengine {

// Returns the eight pay kinds, whose progress ranges continue from 60: 60 + 10, 70 + 10, 80 + 5,
// then five tax kinds of 3 each from 85, ending at 100. The five tax kinds share the "Tax" switch,
// so they are on or off together.
std::vector<DataKind> ImportRun::PayKinds()
{
    std::vector<DataKind> kinds;
    // Wage items have no code field and are named by FItemName.
    kinds.push_back({
        .switchKey = QStringLiteral("PaItem"),
        .name = host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "工资项目")),
        .table = QStringLiteral("t_paitem"),
        .progressBase = 60,
        .progressSpan = 10,
        .query = exchangedb::PaItemsQuery(),
        .nameField = QStringLiteral("FItemName"),
        .log = LogTexts(
            QT_TRANSLATE_NOOP("ntv", "没有要引入工资项目的数据"), QT_TRANSLATE_NOOP("ntv", "引入工资项目总数为："),
            QT_TRANSLATE_NOOP("ntv", "引入工资项目成功数为："), QT_TRANSLATE_NOOP("ntv", "引入工资项目错误数为：")),
        .store = [this](host::Dictionary &record) { return m_service->SaveImpPaItemData(PropsString(), record); },
    });
    // The export folded the formulas' line breaks; the record builder restores them.
    kinds.push_back({
        .switchKey = QStringLiteral("Formula"),
        .name = host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "计算公式")),
        .table = QStringLiteral("t_paFormula"),
        .progressBase = 70,
        .progressSpan = 10,
        .query = exchangedb::FormulasQuery(),
        .nameField = QStringLiteral("FForName"),
        .log = LogTexts(
            QT_TRANSLATE_NOOP("ntv", "没有要引入计算公式的数据"), QT_TRANSLATE_NOOP("ntv", "引入计算公式总数为："),
            QT_TRANSLATE_NOOP("ntv", "引入计算公式成功数为："), QT_TRANSLATE_NOOP("ntv", "引入计算公式错误数为：")),
        .restoresFormulaBreaks = true,
        .store = [this](host::Dictionary &record) { return m_service->SaveImpFormulaData(PropsString(), record); },
    });
    // The two left-out references both name WageItem, the kind stored in the 60–70 range before
    // this one.
    kinds.push_back({
        .switchKey = QStringLiteral("Zero"),
        .name = host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "扣零设置")),
        .table = QStringLiteral("t_PAZeroset"),
        .progressBase = 80,
        .progressSpan = 5,
        .query = exchangedb::ZeroSettingsQuery(),
        .nameField = QStringLiteral("FZeroName"),
        .log = LogTexts(
            QT_TRANSLATE_NOOP("ntv", "没有要引入扣零设置的数据"), QT_TRANSLATE_NOOP("ntv", "引入扣零设置总数为："),
            QT_TRANSLATE_NOOP("ntv", "引入扣零设置成功数为："), QT_TRANSLATE_NOOP("ntv", "引入扣零设置错误数为：")),
        .leftOut = LeftOutRows{exchangedb::ZeroSettingsLeftOutQuery(),
                               {host::ReferenceKind::WageItem, host::ReferenceKind::WageItem}},
        .store = [this](host::Dictionary &record) { return m_service->SaveImpZeroSetData(PropsString(), record); },
    });

    // The four lists the income-tax settings refer to go first and write no log line.
    kinds.push_back({
        .switchKey = QStringLiteral("Tax"),
        .name = host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "所得税项目")),
        .table = QStringLiteral("t_pa_TaxPaItem"),
        .progressBase = 85,
        .progressSpan = 3,
        .query = exchangedb::TaxItemsQuery(),
        .nameField = QStringLiteral("FName"),
        .store = [this](host::Dictionary &record) { return m_service->SaveImpTaxPaItemData(PropsString(), record); },
    });
    // Here FName serves as the code field and FItemName as the name field. Left-out rows are
    // checked against TaxItem, stored just before, and against WageItem.
    kinds.push_back({
        .switchKey = QStringLiteral("Tax"),
        .name = host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "所得税项目构成")),
        .table = QStringLiteral("t_Pa_TaxPaItemRef"),
        .progressBase = 88,
        .progressSpan = 3,
        .query = exchangedb::TaxItemRefsQuery(),
        .codeField = QStringLiteral("FName"),
        .nameField = QStringLiteral("FItemName"),
        .leftOut = LeftOutRows{exchangedb::TaxItemRefsLeftOutQuery(),
                               {host::ReferenceKind::TaxItem, host::ReferenceKind::WageItem}},
        .store = [this](host::Dictionary &record) { return m_service->SaveImpTaxPaItemRefData(PropsString(), record); },
    });
    // Like the tax items, tax tables have no log texts.
    kinds.push_back({
        .switchKey = QStringLiteral("Tax"),
        .name = host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "税率表")),
        .table = QStringLiteral("t_pa_TaxPama"),
        .progressBase = 91,
        .progressSpan = 3,
        .query = exchangedb::TaxTablesQuery(),
        .nameField = QStringLiteral("FName"),
        .store = [this](host::Dictionary &record) { return m_service->SaveImpTaxPamaData(PropsString(), record); },
    });
    // A grade is coded by its table's name, FTaxName, and named by FDegree. Its left-out rows
    // refer to TaxTable, stored in the range just before.
    kinds.push_back({
        .switchKey = QStringLiteral("Tax"),
        .name = host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "税率表级次")),
        .table = QStringLiteral("t_pa_TaxPamaRef"),
        .progressBase = 94,
        .progressSpan = 3,
        .query = exchangedb::TaxGradesQuery(),
        .codeField = QStringLiteral("FTaxName"),
        .nameField = QStringLiteral("FDegree"),
        .leftOut = LeftOutRows{exchangedb::TaxGradesLeftOutQuery(), {host::ReferenceKind::TaxTable}},
        .store = [this](host::Dictionary &record) { return m_service->SaveImpTaxPamaRefData(PropsString(), record); },
    });
    // The last kind, from 97 to 100, and the only tax kind with log texts. Its three left-out
    // references name TaxTable once and TaxItem twice, kinds stored earlier in this list.
    kinds.push_back({
        .switchKey = QStringLiteral("Tax"),
        .name = host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "所得税设置")),
        .table = QStringLiteral("t_pa_Taxinit"),
        .progressBase = 97,
        .progressSpan = 3,
        .query = exchangedb::TaxSettingsQuery(),
        .nameField = QStringLiteral("FName"),
        .log = LogTexts(
            QT_TRANSLATE_NOOP("ntv", "没有要引入所得税设置的数据"), QT_TRANSLATE_NOOP("ntv", "引入所得税设置总数为："),
            QT_TRANSLATE_NOOP("ntv", "引入所得税设置成功数为："), QT_TRANSLATE_NOOP("ntv", "引入所得税设置错误数为：")),
        .leftOut =
            LeftOutRows{exchangedb::TaxSettingsLeftOutQuery(),
                        {host::ReferenceKind::TaxTable, host::ReferenceKind::TaxItem, host::ReferenceKind::TaxItem}},
        .store = [this](host::Dictionary &record) { return m_service->SaveImpTaxInitData(PropsString(), record); },
    });
    return kinds;
}

} // namespace importengine
