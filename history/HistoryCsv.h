#pragma once
#include "history/HistoryEntry.h"

#include <QList>
#include <QStringList>
#include <vector>

namespace history {

// The entries as the lines of a CSV file (host::CsvText): a header in the
// user's language, then one line per entry with every field; the counts and
// the refused and warned records each in one field, a record per line.
QList<QStringList> HistoryLines(const std::vector<Entry> &entries);

// One line of the command line's listing: start, user, direction, file,
// outcome and counts, in the user's language.
QString ListingLine(const Entry &entry);

// A record of an entry as its field shows it: "kind code name: reason".
QString RecordText(const host::ReportRow &record);

} // namespace history
