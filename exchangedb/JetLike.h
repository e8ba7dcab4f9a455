#pragma once
#include <QString>
#include <optional>

struct sqlite3;

namespace exchangedb {

// The pattern language of the exchange database's LIKE, as the component's
// statements write it ("FSQLColumnName like 'F[_]%'"): % any run of
// characters, _ one character, [abc] one of a set, [a-z] one of a range,
// [!x] or [!a-z] any one character outside the set; [] matches nothing and
// consumes nothing; every other character stands for itself. Letters match
// without regard to case, in any script. Characters are code points, so _
// stands for one character even outside the Basic Multilingual Plane.
// Nothing when the pattern is invalid (an unclosed "[" or a range whose ends
// are reversed).
std::optional<bool> JetLikeMatches(const QString &pattern, const QString &text);

// Registers like(pattern, text) with these rules on the connection, in place of
// SQLite's own (which knows neither the brackets nor case beyond ASCII). An
// invalid pattern fails the statement with "Invalid pattern string". Returns
// SQLite's result code.
int RegisterJetLike(sqlite3 *db);

} // namespace exchangedb
