#include "exchangedb/ExchangeDb.h"
#include "exchangedb/ExchangeProvider.h"
#include "host/Dictionary.h"
#include "host/Localize.h"

#include <QDir>
#include <QStringList>

namespace exchangedb {

namespace {
struct RequiredTable {
    QString query;
    QStringList columns;
};

// The columns the import and the data service rely on, table by table, in the
// letters the template bears.
const RequiredTable Requirements[] = {
    {"Select * From t_pa_item Where 1=2",
     {"FItemID", "FItemclassID", "FNumber", "FParentID", "FDetail", "FName", "FIsDelete", "FIsEdit", "FFullName"}},
    {"Select * From t_pa_Department Where 1=2", {"FItemID", "FNote"}},
    {"Select * From t_pa_Personal Where 1=2",
     {"FItemID", "FGender", "FAddress", "FPhone", "FID", "FDuty", "FDegree", "FHireDate", "FLeaveDate", "FEmpGroupID",
      "FItemDepID", "FBankID", "FBankAccount", "FNote", "FPositionName", "FPositionIndex"}},
    {"Select * From t_pa_BankName Where 1=2", {"FItemID", "FLong"}},
    {"Select * From t_paitem Where 1=2",
     {"FItemID", "FItemName", "Fattrib", "FSno", "FCurrencyID", "FEmpField", "FIsPayRollData", "Fweisu", "FDataType",
      "FFieldType", "FFieldSize", "FIsEDit"}},
    {"Select * From t_paFormula Where 1=2", {"FForID", "FForName", "FClsID", "FFormula", "FIsEDit"}},
    {"Select * From t_PAZeroset Where 1=2", {"FClsID", "FZeroItemID", "FZeroLevel", "FLastItemID"}},
    {"Select * From t_pa_Taxinit Where 1=2",
     {"FTaxInID", "FClsID", "FName", "FTaxID", "FIncomItemID", "FTaxPeriod", "FCurrencyID", "FExchangeR", "FItemID",
      "Fbasic", "Fotherexp"}},
    {"Select * From t_pa_TaxPama Where 1=2", {"FTaxID", "FClsID", "FName"}},
    {"Select * From t_pa_TaxPamaRef Where 1=2", {"FTaxID", "FDegree", "Fmindeg", "Fmaxdeg", "FtaxRate", "Faddition"}},
    {"Select * From t_pa_TaxPaItem Where 1=2", {"FID", "FClsID", "FName"}},
    {"Select * From t_Pa_TaxPaItemRef Where 1=2", {"FID", "FItemID", "Fattrib"}},
    {"Select * From t_Pa_ItemRef Where 1=2", {"FItemRefID", "FType", "FNumber", "FName"}},
    {"Select * From t_Pa_ItemRefType Where 1=2", {"FTypeID", "FName", "FUnFisplay"}},
};

const QString StructureMessage = QStringLiteral("此数据库的结构不符合标准。请重新选择。");

StructureCheck Refused(const QString &reason)
{
    return {CheckVerdict::Refused, reason};
}

// Whether the export that wrote the file completed (ExchangeDraft.h).
bool ExportCompleted(ExchangeConnection &connection)
{
    const host::RecordSetPtr version = connection.OpenRecordSet(QStringLiteral("PRAGMA user_version"));
    const bool completed = version->IsEOF() || (version->FieldValue(0).toInt() & ExportIncompleteMark) == 0;
    version->Close();
    return completed;
}
} // namespace

StructureCheck CheckExchangeDb(const QString &path)
{
    // The connection, each record set and the column Dictionary are released
    // before it returns, on every path, so that no message waits while the
    // file is held open.
    try {
        const std::unique_ptr<ExchangeConnection> connection = OpenExchangeDb(path, Access::ReadOnly);
        host::Dictionary columns;
        for (const RequiredTable &table : Requirements) {
            const host::RecordSetPtr fields = connection->OpenRecordSet(table.query);
            for (int i = 0; i < fields->FieldCount(); ++i)
                columns.SetValue(fields->FieldName(i), fields->FieldType(i));
            for (const QString &column : table.columns) {
                if (!columns.Exists(column))
                    return Refused(host::LocalizeText(StructureMessage));
            }
            columns.Clear();
            fields->Close();
        }
        if (!ExportCompleted(*connection))
            return {CheckVerdict::Incomplete,
                    host::LocalizeText(QStringLiteral("“%1”来自一次没有完成的引出，只含部分数据。"))
                        .arg(QDir::toNativeSeparators(path))};
        return {CheckVerdict::Passed, QString()};
    } catch (const ProviderError &error) {
        // A file that is no exchange database gets the structure message; one
        // that could not be read says why.
        if (error.cause() == OpenFailure::NotADatabase)
            return Refused(host::LocalizeText(StructureMessage));
        return Refused(error.description());
    } catch (...) {
        return Refused(host::LocalizeText(StructureMessage));
    }
}

} // namespace exchangedb
