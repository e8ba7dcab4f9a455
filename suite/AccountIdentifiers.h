#pragma once
#include <QString>

namespace suite {

// Longest user-defined column name accepted; fits every store we target.
inline constexpr int MaxUserColumnLength = 63;

// True when name may stand as a user-defined column in SQL: ASCII letters,
// digits and underscores only, beginning with "F_" in any letter case, at most
// MaxUserColumnLength characters. Every column name that comes from account
// data, an exchange file or a column list passes here before it enters SQL.
bool IsUserColumnName(const QString &name);

// The name unchanged when IsUserColumnName holds; otherwise raises host::Error
// naming the refused text.
const QString &RequireUserColumnName(const QString &name);

} // namespace suite
