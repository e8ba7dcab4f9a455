#pragma once
#include "host/Dictionary.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The run parameters that the wizards and the command line hand to the engines:
// the parameter dictionary, its range conditions and the department word. Pure
// functions of the user's choices; the checks, messages and confirmations that
// precede them belong to the caller.
namespace wizard {

// The two wizards, where their texts differ.
enum class RunDirection { Export, Import };

// The data kinds, in the order their switches stand in the parameter dictionary.
enum class DataKind { Dep, Emp, Bank, PaItem, Formula, Zero, Tax, Ref };
inline constexpr int DataKindCount = 8;

// The dictionary keys of the kinds, indexed by DataKind:
// "Dep", "Emp", "Bank", "PaItem", "Formula", "Zero", "Tax", "Ref".
const QStringList &KindKeys();

// What the user chose for one run.
struct RunChoices {
    QString sourceFile;                      // the template; empty for an import, which puts no "SourceFile"
    QString objectFile;                      // the exchange database, blanks already removed
    std::array<bool, DataKindCount> kinds{}; // indexed by DataKind
    QString depWord;                         // DepartmentWord()
    std::optional<bool> lockEdit; // the export's "不允许修改引出数据"; absent for an import (no "FIsEdit")
    QString depFrom, depTo;       // department codes as typed
    QString empFrom, empTo;       // employee codes as typed
    qint32 categoryId = 0;
    bool preview = false; // the import's "试运行（不保存）": nothing the run stores stays

    bool Kind(DataKind kind) const { return kinds[static_cast<int>(kind)]; }
    bool AnyKind() const;
};

// The parameter dictionary, keys in this order: "SourceFile" (when a template is
// given), "ObjectFile", "Dep", "DepName", "Emp", "Bank", "PaItem", "Formula",
// "Zero", "Tax", "Ref" (a kind only when chosen, as true), "FIsEdit" (16-bit,
// export only), "DepFilter", "EmpFilter", "ClsID" (32-bit), "Preview" (true,
// only for an import's preview).
host::Dictionary BuildRunParams(const RunChoices &choices);

// The condition on a.FNumber for a pair of code boxes: " a.FNumber>='from'",
// " a.FNumber<='to'" or both joined by " AND "; empty when both are blank. A
// filled box goes in as typed (not trimmed), with every single quote doubled so
// that the code stays one SQL string literal.
QString RangeCondition(const QString &from, const QString &to);

// The localized word for the department data: "组织机构" under organisation
// wording, else "部门".
QString DepartmentWord(bool orgWording);

// Whether the text holds nothing but blanks (spaces only).
bool IsBlank(const QString &text);

// The payroll category of the setting "ClsID": the text's leading number rounded
// to a whole number (halves to even), 0 when it does not begin with one. Raises
// host::Error 6 (overflow) when the number does not fit 32 bits.
qint32 CategoryFromSetting(const QString &text);

} // namespace wizard
