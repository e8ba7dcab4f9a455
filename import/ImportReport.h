#pragma once
#include "host/DataService.h"
#include "host/RunResult.h"

#include <QByteArray>
#include <QList>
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

// The report as CSV: UTF-8 with a byte order mark, so that a spreadsheet
// reads the Chinese texts, a header line in the user's language, then one
// line per row; fields quoted where they hold a comma, a quote or a line
// break. Lines end in CR LF.
QByteArray ReportCsv(const ImportReport &report);
// The file a report goes to, opened (made when missing) before a run stores
// anything, so that a report that cannot be written refuses the run before its
// first record. Readable and writable by its owner only: it holds personal data.
class ReportFile {
public:
    // Raises host::Error naming the file and why it cannot be written.
    explicit ReportFile(QString path);
    ~ReportFile();
    ReportFile(const ReportFile &) = delete;
    ReportFile &operator=(const ReportFile &) = delete;

    // Replaces what the file holds with ReportCsv(report) and flushes it to
    // the disk; raises host::Error naming the file and the cause.
    void Write(const ImportReport &report);

private:
    [[noreturn]] void Fail(const QString &cause) const;

    QString m_path;
    int m_fd;
};

// Writes ReportCsv to path through a ReportFile; raises host::Error naming
// the file and the cause when it cannot be written whole.
void WriteReportCsv(const ImportReport &report, const QString &path);

} // namespace importengine
