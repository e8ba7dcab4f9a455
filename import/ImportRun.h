#pragma once
#include "exchangedb/ExchangeDb.h"
#include "exchangedb/ImportQueries.h"
#include "host/DataService.h"
#include "host/Dictionary.h"
#include "host/RunContext.h"
#include "host/RunResult.h"
#include "import/ImportReport.h"

#include <QElapsedTimer>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Internals of one import run, shared by the files of import/.

namespace importengine {

// Raised between two records when the user has asked the run to stop.
struct StopSignal {};

// The four log lines of a kind that counts its records; each text is already
// localized and is followed by a count (except the no-data line).
struct KindLogTexts {
    QString noData;
    QString total;
    QString successes;
    QString errors;
};

// Closes a query's record set when its kind ends, however it ends.
class RecordSetCloser {
public:
    explicit RecordSetCloser(host::RecordSet &records) : m_records(records) {}
    ~RecordSetCloser();
    RecordSetCloser(const RecordSetCloser &) = delete;
    RecordSetCloser &operator=(const RecordSetCloser &) = delete;

private:
    host::RecordSet &m_records;
};

// The four texts of a counted kind, each passed through LocalizeText.
KindLogTexts LogTexts(const QString &noData, const QString &total, const QString &successes, const QString &errors);

// A reference that a kind's query follows with a left join: when the
// referring column holds an identifier (not Null, not 0) and the column the
// join fills stays Null, the file lacks the record it refers to. Without a
// reference kind, the joined row is the record's own detail row, which every
// record should have (detailTable names it).
struct FileReference {
    std::optional<host::ReferenceKind> kind;
    QString referringColumn; // empty for a detail row
    QString joinedColumn;
    QString detailTable{};
};

// The rows of a kind's table that its query leaves out because an inner join
// finds nothing (exchangedb/ImportQueries.h), and the kinds of its joins, in
// the order of the query's columns.
struct LeftOutRows {
    exchangedb::ImportQuery query;
    QList<host::ReferenceKind> joins;
};

// One data kind after the user-defined columns: its switch, its names, its
// progress range, its query (exchangedb/ImportQueries.h) with the range
// condition appended, its log texts (none for the silent tax lists), what
// its rows may lack that the file should hold, and the service call that
// stores a record.
struct DataKind {
    QString switchKey;
    QString name;  // what the lines after a stop call its records, localized
    QString table; // the exchange file's table of its records, named in errors
    int progressBase = 0;
    int progressSpan = 0;
    exchangedb::ImportQuery query;
    QString range{}; // a range condition on a.FNumber, empty for none
    // The fields that the report shows as a record's code and name; empty for none.
    QString codeField{};
    QString nameField{};
    std::optional<KindLogTexts> log{};
    bool restoresFormulaBreaks = false;
    QList<FileReference> fileReferences{};
    std::optional<LeftOutRows> leftOut{};
    std::function<host::Value(host::Dictionary &record)> store;
};

// The state of one run from the opening of the exchange database to the end
// lines. Every failure leaves as host::Error, a stop as StopSignal; the
// connection, the open record set and the service object are released on
// every path. The log and the counts go into the caller's result as the run
// goes.
class ImportRun {
public:
    // source: the exchange database, when it is open already; else the run
    // opens the file that "ObjectFile" names.
    ImportRun(host::Dictionary &params, const host::RunContext &run,
              std::unique_ptr<exchangedb::ExchangeConnection> source, host::RunResult &result);
    ~ImportRun();
    ImportRun(const ImportRun &) = delete;
    ImportRun &operator=(const ImportRun &) = delete;

    void Execute();
    // Ends a stopped run: makes what was stored durable (CommitStored), once
    // the user-defined columns are all added; raises host::Error when that fails.
    void EndStopped();
    // One line per kind with the records stored before a stop.
    QString StoredLines() const;

private:
    // ImportRun.cpp
    void Start();
    void Finish();
    void ImportKind(const DataKind &kind);
    // Reports the rows of the file that the kind's query left out and counts
    // them with the kind, whose count (if its query read any record) follows
    // the first counted ones.
    void ReportLeftOut(const DataKind &kind, std::size_t counted);
    // A record handed to the service whose outcome is pending: where it
    // counts, and what the report would call it.
    struct PendingRecord {
        std::size_t count; // index into the result's counts
        QString code;
        QString name;
        QList<FileGap> gaps; // what the file lacks for it
    };
    // Counts a record whose outcome is known, and reports it when it was
    // refused or stored without a reference.
    void CountRecord(const PendingRecord &record, bool stored, const host::StoreNote &note);
    // Counts the records whose outcomes the service has settled since.
    void CountSettled();
    void ServeUserInterface();
    void AppendLine(const QString &text);
    bool SwitchOn(const QString &key) const;
    // The login's property string handed to every storing call: read at the
    // first call of the run, as it does not change while the run lasts.
    const QString &PropsString();

    // ItemKinds.cpp: user-defined columns, departments, auxiliary data, banks, employees.
    void ImportUserColumns();
    std::vector<DataKind> ItemKinds();

    // PayKinds.cpp: wage items, formulas, zero-rounding, income-tax settings.
    std::vector<DataKind> PayKinds();

    host::Dictionary &m_params;
    const host::RunContext &m_run;
    host::RunResult &m_result;
    QElapsedTimer m_clock;
    std::unique_ptr<exchangedb::ExchangeConnection> m_db;
    std::unique_ptr<host::XferUpdate> m_service;
    std::optional<QString> m_propsString;
    qint32 m_clsId = 0;
    QString m_depWord;
    // Column lists of the user-defined columns per item class, handed by
    // reference to every storing call of the class.
    QString m_depColumns;
    QString m_empColumns;
    QString m_bankColumns;
    bool m_columnsAdded = false; // the user-defined columns are committed
    bool m_preview = false;      // the service rolls back all that the run stores
    // The service may leave the outcomes of storing calls pending; those
    // records wait here, in the order they were handed over.
    bool m_pendingAllowed = false;
    std::deque<PendingRecord> m_pending;
};

// Conversions of values read from the parameters, the exchange database and
// the service, as the late-bound original converted them; each raises
// host::Error (type mismatch or overflow) when the value cannot be converted.
QString ToText(const host::Value &value);
qint16 ToInt16(const host::Value &value);
qint32 ToInt32(const host::Value &value);

// The date and time as the run logs write them.
QString LogTimestamp();

} // namespace importengine
