#include "import/ImportReport.h"
#include "host/Error.h"
#include "host/Localize.h"
#include "host/Value.h"

namespace importengine {

namespace {
QString L(const QString &text)
{
    return host::LocalizeText(text);
}

// Why a record that refers to one the account lacks was refused; one whole
// text per kind, so that each language words it as it needs. %1: the code or
// name the record gave.
QString MissingReferenceText(host::ReferenceKind kind)
{
    switch (kind) {
    case host::ReferenceKind::Department: return L(QT_TRANSLATE_NOOP("ntv", "账套中没有它引用的部门“%1”"));
    case host::ReferenceKind::Bank: return L(QT_TRANSLATE_NOOP("ntv", "账套中没有它引用的银行“%1”"));
    case host::ReferenceKind::AuxiliaryType: return L(QT_TRANSLATE_NOOP("ntv", "账套中没有它引用的辅助资料类别“%1”"));
    case host::ReferenceKind::AuxiliaryItem: return L(QT_TRANSLATE_NOOP("ntv", "账套中没有它引用的辅助资料“%1”"));
    case host::ReferenceKind::WageItem: return L(QT_TRANSLATE_NOOP("ntv", "账套中没有它引用的工资项目“%1”"));
    case host::ReferenceKind::TaxItem: return L(QT_TRANSLATE_NOOP("ntv", "账套中没有它引用的所得税项目“%1”"));
    case host::ReferenceKind::TaxTable: return L(QT_TRANSLATE_NOOP("ntv", "账套中没有它引用的税率表“%1”"));
    }
    return QString();
}

// Why a record was refused whose reference leads to a record of the file
// that this run refused. Only the income-tax lists are matched to the file's
// own records; any other reference is looked up in the account.
QString RefusedReferenceText(host::ReferenceKind kind)
{
    switch (kind) {
    case host::ReferenceKind::TaxItem: return L(QT_TRANSLATE_NOOP("ntv", "它引用的所得税项目“%1”在本次引入中被拒绝"));
    case host::ReferenceKind::TaxTable: return L(QT_TRANSLATE_NOOP("ntv", "它引用的税率表“%1”在本次引入中被拒绝"));
    default: return MissingReferenceText(kind);
    }
}

// The warning of a record stored without such a reference.
QString StoredWithoutReferenceText(host::ReferenceKind kind)
{
    switch (kind) {
    case host::ReferenceKind::Department:
        return L(QT_TRANSLATE_NOOP("ntv", "已引入，但账套中没有它引用的部门“%1”，引入时未带此引用"));
    case host::ReferenceKind::Bank:
        return L(QT_TRANSLATE_NOOP("ntv", "已引入，但账套中没有它引用的银行“%1”，引入时未带此引用"));
    case host::ReferenceKind::AuxiliaryType:
        return L(QT_TRANSLATE_NOOP("ntv", "已引入，但账套中没有它引用的辅助资料类别“%1”，引入时未带此引用"));
    case host::ReferenceKind::AuxiliaryItem:
        return L(QT_TRANSLATE_NOOP("ntv", "已引入，但账套中没有它引用的辅助资料“%1”，引入时未带此引用"));
    case host::ReferenceKind::WageItem:
        return L(QT_TRANSLATE_NOOP("ntv", "已引入，但账套中没有它引用的工资项目“%1”，引入时未带此引用"));
    case host::ReferenceKind::TaxItem:
        return L(QT_TRANSLATE_NOOP("ntv", "已引入，但账套中没有它引用的所得税项目“%1”，引入时未带此引用"));
    case host::ReferenceKind::TaxTable:
        return L(QT_TRANSLATE_NOOP("ntv", "已引入，但账套中没有它引用的税率表“%1”，引入时未带此引用"));
    }
    return QString();
}

// What a record lacks that its file should have held. %1: the column and
// the value that lead nowhere, or the detail table.
QString FileLacksText(const std::optional<host::ReferenceKind> &kind)
{
    if (!kind)
        return L(QT_TRANSLATE_NOOP("ntv", "文件中没有它的明细记录（%1）"));
    switch (*kind) {
    case host::ReferenceKind::Department: return L(QT_TRANSLATE_NOOP("ntv", "文件中没有它引用的部门（%1）"));
    case host::ReferenceKind::Bank: return L(QT_TRANSLATE_NOOP("ntv", "文件中没有它引用的银行（%1）"));
    case host::ReferenceKind::AuxiliaryType: return L(QT_TRANSLATE_NOOP("ntv", "文件中没有它引用的辅助资料类别（%1）"));
    case host::ReferenceKind::AuxiliaryItem: return L(QT_TRANSLATE_NOOP("ntv", "文件中没有它引用的辅助资料（%1）"));
    case host::ReferenceKind::WageItem: return L(QT_TRANSLATE_NOOP("ntv", "文件中没有它引用的工资项目（%1）"));
    case host::ReferenceKind::TaxItem: return L(QT_TRANSLATE_NOOP("ntv", "文件中没有它引用的所得税项目（%1）"));
    case host::ReferenceKind::TaxTable: return L(QT_TRANSLATE_NOOP("ntv", "文件中没有它引用的税率表（%1）"));
    }
    return QString();
}

QString FileLacks(const FileGap &gap)
{
    return FileLacksText(gap.reference).arg(host::VisibleText(gap.where));
}

} // namespace

QString RefusalText(const host::StoreNote &note)
{
    switch (note.cause) {
    case host::RefusalCause::Exists: return L(QT_TRANSLATE_NOOP("ntv", "账套中已有此记录"));
    case host::RefusalCause::MissingReference:
        return MissingReferenceText(note.reference.kind).arg(host::VisibleText(note.reference.key));
    case host::RefusalCause::ReferenceRefused:
        return RefusedReferenceText(note.reference.kind).arg(host::VisibleText(note.reference.key));
    case host::RefusalCause::ValueNotHeld:
        return L(QT_TRANSLATE_NOOP("ntv", "账套不能保存字段 %1 的值“%2”"))
            .arg(note.column, host::VisibleText(note.value.left(80)));
    case host::RefusalCause::ConcurrentWrite: return L(QT_TRANSLATE_NOOP("ntv", "另一个引入同时写入了此记录"));
    case host::RefusalCause::None:
    case host::RefusalCause::Other: break;
    }
    if (note.value.isEmpty())
        return L(QT_TRANSLATE_NOOP("ntv", "其他原因"));
    return L(QT_TRANSLATE_NOOP("ntv", "其他原因：%1")).arg(host::VisibleText(note.value));
}

QString StoredWithoutText(const host::MissingReference &reference)
{
    return StoredWithoutReferenceText(reference.kind).arg(host::VisibleText(reference.key));
}

QString StoredWithoutText(const FileGap &gap)
{
    return L(QT_TRANSLATE_NOOP("ntv", "已引入，但%1，引入时未带上")).arg(FileLacks(gap));
}

QString LeftOutText(const QList<FileGap> &gaps)
{
    QStringList lacks;
    for (const FileGap &gap : gaps)
        lacks.append(FileLacks(gap));
    return L(QT_TRANSLATE_NOOP("ntv", "未引入：%1")).arg(lacks.join(L(QT_TRANSLATE_NOOP("ntv", "；"))));
}

QList<QStringList> ReportLines(const ImportReport &report)
{
    QList<QStringList> lines{{L(QT_TRANSLATE_NOOP("ntv", "类别")), L(QT_TRANSLATE_NOOP("ntv", "代码")),
                              L(QT_TRANSLATE_NOOP("ntv", "名称")), L(QT_TRANSLATE_NOOP("ntv", "原因"))}};
    for (const host::ReportRow &row : report)
        lines.append({row.kind, row.code, row.name, row.reason});
    return lines;
}

} // namespace importengine
