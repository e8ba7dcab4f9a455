#pragma once
#include "host/DataService.h"
#include "host/Dictionary.h"
#include "host/ObjectRegistry.h"
#include "exchangedb/ExchangeDb.h"
#include "host/Progress.h"
#include "host/RunResult.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <stop_token>

// A call the fake data service received, with what it was handed.
struct ServiceCall {
    QString method;
    QString props;
    host::Dictionary record;
    bool hasColumnList = false;
    QString columnList; // as handed in
};

// The script and the record of the fake data service, shared by every object
// the registry makes while a harness lives.
struct ServiceScript {
    QList<ServiceCall> calls;
    // The answer to a call; it may change the column list, raise, or set the
    // stop flag. Unset: SaveImpTableStruct answers "<FSQLColumnName>,<FDataType>",
    // every other method true.
    std::function<host::Value(const ServiceCall &call, QString *columnList)> answer;
    // What the service does to the record it was handed, after it was recorded.
    std::function<void(host::Dictionary &record)> change;
    // What the service notes of a call (LastNote); unset: nothing.
    std::function<host::StoreNote(const ServiceCall &call)> note;
    // Above 0: the service leaves the outcomes of the storing calls pending
    // and settles them this many at a time, the rest when the import commits.
    int settleEvery = 0;

    QStringList Methods() const;
    QList<ServiceCall> CallsOf(const QString &method) const;
};

// A progress display that remembers what the run set.
class ProgressRecorder : public host::ProgressDisplay {
public:
    float Minimum() const override { return m_minimum; }
    float Maximum() const override { return m_maximum; }
    void SetMinimum(float value) override { m_minimum = value; }
    void SetMaximum(float value) override { m_maximum = value; }
    void SetValue(float value) override { values.append(qRound(value)); }
    void ShowBar() override { shown = true; }
    void ShowRecords(const QString &kind, int done, int total) override
    {
        records.append(QStringLiteral("%1 %2/%3").arg(kind).arg(done).arg(total));
    }

    QList<int> values;
    QStringList records; // "<kind> <done>/<total>", as the run told them
    bool shown = false;

private:
    float m_minimum = 0;
    float m_maximum = 100;
};

// Everything an import run reaches outside the engine, faked for one test:
// the data service's update object, the shared properties (language CHS),
// and the progress display and the message pump of its runs.
class ImportHarness {
public:
    static const QString Props;

    ImportHarness();
    ~ImportHarness();

    // Runs the import with params, the recorder and onPump in its context,
    // under a stop source of its own; the result is kept in result.
    void Run(host::Dictionary &params, std::unique_ptr<exchangedb::ExchangeConnection> source = nullptr);

    std::shared_ptr<ServiceScript> service = std::make_shared<ServiceScript>();
    ProgressRecorder progress;
    std::function<void()> onPump;
    std::stop_source stop; // what the running import's stop token listens to
    host::RunResult result;

private:
    std::unique_ptr<host::ScopedRegistration> m_serviceRegistration;
    std::unique_ptr<host::ScopedRegistration> m_propsRegistration;
};

// An exchange database made by a test: a copy of the template, then whatever
// the test adds. The file lives as long as the object.
class ExchangeFile {
public:
    ExchangeFile();
    // Runs each statement on the file; fails the test through QVERIFY in the caller.
    bool Exec(const QStringList &statements);
    QString path() const { return m_path; }
    QByteArray Contents() const;

private:
    QTemporaryDir m_dir;
    QString m_path;
};

// The parameters the wizard hands the import: file, kinds switched on, ranges,
// the department word "部门" and the payroll category 7.
host::Dictionary ImportParams(const QString &file, const QStringList &kinds, const QString &depFilter = {},
                              const QString &empFilter = {});

// The run log split at its line ends; the text after the last line end is the last element.
QStringList LogLines(const QString &log);
