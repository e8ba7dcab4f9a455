// Wage items, calculation formulas, zero-rounding settings and the income-tax
// settings with the four lists they refer to: the last kinds of an import run.
#include "import/ImportRun.h"
#include "host/Localize.h"
#include "host/LoginProperties.h"

namespace importengine {

std::vector<DataKind> ImportRun::PayKinds()
{
    std::vector<DataKind> kinds;
    kinds.push_back({QStringLiteral("PaItem"), host::LocalizeText(QStringLiteral("工资项目")), QStringLiteral("t_paitem"), 60, 10, QStringLiteral("Select Distinct * from t_paitem Where FFieldType=1"),
                     {}, LogTexts(QStringLiteral("没有要引入工资项目的数据"), QStringLiteral("引入工资项目总数为："),
                              QStringLiteral("引入工资项目成功数为："), QStringLiteral("引入工资项目错误数为：")),
                     false, [this](host::Dictionary &record) {
                         return m_service->SaveImpPaItemData(PropsString(), record);
                     }});
    // The export folded the formulas' line breaks; the record builder restores them.
    kinds.push_back({QStringLiteral("Formula"), host::LocalizeText(QStringLiteral("计算公式")), QStringLiteral("t_paFormula"), 70, 10, QStringLiteral("Select a.* from t_paFormula a"),
                     {}, LogTexts(QStringLiteral("没有要引入计算公式的数据"), QStringLiteral("引入计算公式总数为："),
                              QStringLiteral("引入计算公式成功数为："), QStringLiteral("引入计算公式错误数为：")),
                     true, [this](host::Dictionary &record) {
                         return m_service->SaveImpFormulaData(PropsString(), record);
                     }});
    kinds.push_back({QStringLiteral("Zero"), host::LocalizeText(QStringLiteral("扣零设置")), QStringLiteral("t_PAZeroset"), 80, 5,
                     QStringLiteral("Select Distinct a.* ,b.FitemName AS FZeroName ,c.FitemName AS FLastName  from ((t_PAZeroset a "
                                    " Inner Join t_paItem b On a.FZeroItemID=b.FitemID)"
                                    " Inner Join t_paItem c On a.FLastItemID=c.FitemID)"),
                     {}, LogTexts(QStringLiteral("没有要引入扣零设置的数据"), QStringLiteral("引入扣零设置总数为："),
                              QStringLiteral("引入扣零设置成功数为："), QStringLiteral("引入扣零设置错误数为：")),
                     false, [this](host::Dictionary &record) {
                         return m_service->SaveImpZeroSetData(PropsString(), record);
                     }});

    // The four lists the income-tax settings refer to go first and write no log line.
    kinds.push_back({QStringLiteral("Tax"), host::LocalizeText(QStringLiteral("所得税项目")), QStringLiteral("t_pa_TaxPaItem"), 85, 3, QStringLiteral("Select Distinct a.* from t_pa_TaxPaItem a "),
                     {}, std::nullopt, false, [this](host::Dictionary &record) {
                         return m_service->SaveImpTaxPaItemData(PropsString(), record);
                     }});
    kinds.push_back({QStringLiteral("Tax"), host::LocalizeText(QStringLiteral("所得税项目构成")), QStringLiteral("t_Pa_TaxPaItemRef"), 88, 3,
                     QStringLiteral("Select Distinct a.*,b.Fname,c.FitemName from ((t_Pa_TaxPaItemRef a "
                                    " Inner Join t_pa_TaxPaItem b on a.Fid=b.Fid) "
                                    " Inner Join t_paItem c On a.FitemId=c.FitemID) "),
                     {}, std::nullopt, false, [this](host::Dictionary &record) {
                         return m_service->SaveImpTaxPaItemRefData(PropsString(), record);
                     }});
    kinds.push_back({QStringLiteral("Tax"), host::LocalizeText(QStringLiteral("税率表")), QStringLiteral("t_pa_TaxPama"), 91, 3, QStringLiteral("Select Distinct a.* from t_pa_TaxPama a "),
                     {}, std::nullopt, false, [this](host::Dictionary &record) {
                         return m_service->SaveImpTaxPamaData(PropsString(), record);
                     }});
    kinds.push_back({QStringLiteral("Tax"), host::LocalizeText(QStringLiteral("税率表级次")), QStringLiteral("t_pa_TaxPamaRef"), 94, 3,
                     QStringLiteral("Select Distinct a.*,b.Fname AS FTaxName from t_pa_TaxPamaRef a "
                                    " Inner Join t_pa_TaxPama b On a.FtaxId=b.FtaxId "),
                     {}, std::nullopt, false, [this](host::Dictionary &record) {
                         return m_service->SaveImpTaxPamaRefData(PropsString(), record);
                     }});
    kinds.push_back({QStringLiteral("Tax"), host::LocalizeText(QStringLiteral("所得税设置")), QStringLiteral("t_pa_Taxinit"), 97, 3,
                     QStringLiteral("Select Distinct a.* ,b.Fname AS FTaxName ,c.Fname AS FIncomName,d.FName AS FItemName  from (((t_pa_Taxinit a "
                                    " Inner Join t_pa_TaxPama b On a.FtaxId=b.FtaxId)"
                                    " Inner Join t_pa_TaxPaItem c On a.FIncomItemID=c.FID)"
                                    " Inner Join t_pa_TaxPaItem d On a.FItemID=d.FID)"),
                     {}, LogTexts(QStringLiteral("没有要引入所得税设置的数据"), QStringLiteral("引入所得税设置总数为："),
                              QStringLiteral("引入所得税设置成功数为："), QStringLiteral("引入所得税设置错误数为：")),
                     false, [this](host::Dictionary &record) {
                         return m_service->SaveImpTaxInitData(PropsString(), record);
                     }});
    return kinds;
}

} // namespace importengine
