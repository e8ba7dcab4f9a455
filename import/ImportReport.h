#pragma once
#include "host/DataService.h"
#include "host/RunResult.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QString>
#include <optional>
#include <vector>

namespace importengine {

// The records an import refused or stored with a warning (host::RunResult::report).
using ImportReport = std::vector<host::ReportRow>;

// Something a record of the file lacks that the file should have held: a
// record it refers to, or (no reference kind) its own detail row; where
// names the column and the value that lead nowhere, or the detail table.
struct FileGap {
    std::optional<host::ReferenceKind> reference;
    QString where;
};

// Why the service refused a record, in the user's language: one text of a
// fixed set, naming what the note names.
QString RefusalText(const host::StoreNote &note);
// The warning of a record stored without a reference that the account lacks.
QString StoredWithoutText(const host::MissingReference &reference);
// The warning of a record stored without something its file lacks.
QString StoredWithoutText(const FileGap &gap);
// Why a row of the file was not imported: what it refers to that the file lacks.
QString LeftOutText(const QList<FileGap> &gaps);

// The report as the lines of a CSV file (host::CsvText): a header line in
// the user's language, then one line per row: kind, code, name, reason.
QList<QStringList> ReportLines(const ImportReport &report);

} // namespace importengine
