/*
 * Reads the account data built into the suite library and writes from it the rows every new
 * account starts with: the first payroll category, the system profile entries, one property
 * descriptor per listed column of each detail item class, and the system wage items. The JSON is
 * parsed once and kept for the life of the program. Each descriptor takes its ADO type from the
 * column's kind and its column from the class's detail table, or else from t_pa_item. A missing
 * resource, or a listed column that neither table knows, raises host::Error.
 */
#include "account/AccountSeed.h"
#include "host/ExchangeFormat.h"
#include "host/Error.h"
#include "account/AccountRows.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace account {

const QJsonObject &AccountData()
{
    // A static local is built on the first call only; if the lambda throws, the next call tries
    // again. Text that is not valid JSON gives an empty object, so every later lookup finds
    // nothing.
    static const QJsonObject data = [] {
        QFile file(QStringLiteral(":/suite/AccountData.json"));
        if (!file.open(QIODevice::ReadOnly))
            throw host::Error(host::ErrService, QStringLiteral("the account data of the suite library is missing"),
                              QStringLiteral("account store"));
        return QJsonDocument::fromJson(file.readAll()).object();
    }();
    return data;
}

int DescriptorTypeOf(ColumnKind kind)
{
    // Id shares the integer code with Integer; the return after the switch covers a value outside
    // the listed kinds.
    switch (kind) {
    case ColumnKind::Id:
    case ColumnKind::Integer: return host::adInteger;
    case ColumnKind::Real: return host::adDouble;
    case ColumnKind::Currency: return host::adCurrency;
    case ColumnKind::Date: return host::adDBTimeStamp;
    case ColumnKind::Text:
    case ColumnKind::Memo: return host::adVarChar;
    }
    return host::adVarChar;
}

void AddDescriptor(AccountDatabase &account, int itemClass, int propId, const ColumnDef &column,
                   const DescriptorNames &names)
{
    // FScale is 4 only when the type code is 6 and 0 otherwise; FActualType and FActualSize repeat
    // FDataType and FPrecision.
    const int type = DescriptorTypeOf(column.kind);
    InsertRow(account, QStringLiteral("t_pa_itemPropDesc"),
              {QStringLiteral("FItemClassID"), QStringLiteral("FPropID"), QStringLiteral("FName"),
               QStringLiteral("FSQLColumnName"), QStringLiteral("FDataType"), QStringLiteral("FPrecision"),
               QStringLiteral("FScale"), QStringLiteral("FActualType"), QStringLiteral("FActualSize"),
               QStringLiteral("FBrNo"), QStringLiteral("FSearch"), QStringLiteral("FViewMask"),
               QStringLiteral("FFilterField"), QStringLiteral("FName_Cht"), QStringLiteral("FName_En")},
              {itemClass, propId, names.chs, column.name, type, column.size, type == 6 ? 4 : 0, type, column.size,
               QStringLiteral("0"), 1, 0, 0, names.cht, names.en});
}

void SeedAccount(AccountDatabase &account)
{
    // A missing section reads as an empty object or array. The category row is still inserted
    // then, with 0 and empty text, because at() past the end gives an undefined value.
    const QJsonObject seed = AccountData().value(QLatin1String("seed")).toObject();
    const QJsonArray category = seed.value(QLatin1String("category")).toArray();
    InsertRow(account, QStringLiteral("t_pa_Category"), {QStringLiteral("FClsID"), QStringLiteral("FName")},
              {category.at(0).toInt(), category.at(1).toString()});
    for (const QJsonValue entry : seed.value(QLatin1String("systemProfile")).toArray()) {
        const QJsonArray e = entry.toArray();
        InsertRow(account, QStringLiteral("t_SystemProfile"),
                  {QStringLiteral("FSection"), QStringLiteral("FKey"), QStringLiteral("FValue")},
                  {e.at(0).toString(), e.at(1).toString(), e.at(2).toString()});
    }

    const QJsonObject descriptors = seed.value(QLatin1String("descriptors")).toObject();
    // Descriptors are keyed by the class number as text, for example "2".
    for (const int itemClass : host::DetailClasses) {
        const TableDef &item = AccountTable(QStringLiteral("t_pa_item"));
        const TableDef &detail = AccountTable(DetailTableOfClass(itemClass));
        // propId restarts for each class and follows the listed order: the third entry of a class
        // gets 3.
        int propId = 0;
        for (const QJsonValue entry : descriptors.value(QString::number(itemClass)).toArray()) {
            const QJsonArray e = entry.toArray();
            const QString name = e.at(0).toString();
            // The detail table is searched first, so a name found in both tables takes the detail
            // column. Both searches ignore letter case.
            const ColumnDef *column = detail.Column(name) ? detail.Column(name) : item.Column(name);
            if (!column)
                throw host::Error(host::ErrService,
                                  QStringLiteral("the account data describes an unknown column %1").arg(name),
                                  QStringLiteral("account store"));
            AddDescriptor(account, itemClass, ++propId, *column,
                          {e.at(1).toString(), e.at(2).toString(), e.at(3).toString()});
        }
    }

    // The sequence runs across all wage items (1, 2, 3, …). The values are matched by position to
    // the column list that ColumnsOf returns, so their order must follow that list.
    int sequence = 0;
    for (const QJsonValue entry : seed.value(QLatin1String("systemWageItems")).toArray()) {
        const QJsonArray e = entry.toArray();
        InsertRow(
            account, QStringLiteral("t_paitem"), ColumnsOf(QStringLiteral("t_paitem"), {QStringLiteral("FItemID")}),
            {e.at(0).toString(), 3, ++sequence, 1, e.at(1).toString(), 0, 0, e.at(2).toInt(), 2, e.at(3).toInt(), 0});
    }
}

} // namespace account
