#pragma once
#include "host/DataService.h"
#include "host/Progress.h"
#include "host/RunResult.h"
#include "host/RecordSet.h"
#include "host/SuiteContracts.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>
#include <functional>
#include <stop_token>
#include <memory>
#include <optional>

// The fields of each list, as the data service delivers them.
namespace fields {
extern const QStringList PropDesc;
extern const QStringList Item;
extern const QStringList Dep;
extern const QStringList Emp;
extern const QStringList Bank;
extern const QStringList PaItem;
extern const QStringList Formula;
extern const QStringList Zero;
extern const QStringList TaxInit;
extern const QStringList TaxPama;
extern const QStringList TaxPamaRef;
extern const QStringList TaxPaItem;
extern const QStringList TaxPaItemRef;
extern const QStringList ItemRef;
extern const QStringList ItemRefType;
// The fields of a list by its name.
QStringList OfList(const QString &list);
} // namespace fields

// A record set with the given fields; each row names the values it sets, the
// others are Null.
host::RecordSetPtr MakeList(const QStringList &fieldNames, const QList<QVariantMap> &rows);

// A progress bar that remembers what the engine did with it.
class ProgressRecorder : public host::ProgressDisplay {
public:
    float Minimum() const override { return m_minimum; }
    float Maximum() const override { return m_maximum; }
    void SetMinimum(float value) override { m_minimum = value; }
    void SetMaximum(float value) override { m_maximum = value; }
    void SetValue(float value) override { values.append(value); }
    void ShowBar() override { ++shown; }
    void ShowRecords(const QString &kind, int done, int total) override
    {
        records.append(QStringLiteral("%1 %2/%3").arg(kind).arg(done).arg(total));
    }

    QList<float> values;
    QStringList records; // "<kind> <done>/<total>", as the run told them
    int shown = 0;

private:
    float m_minimum = 0;
    float m_maximum = 0;
};

// One export run against a fresh template in a temporary folder, with fakes
// for the data service, the shared properties and the message boxes, the
// statement trace captured and the progress display recorded.
class ExportHarness {
public:
    ExportHarness();
    ~ExportHarness();
    ExportHarness(const ExportHarness &) = delete;
    ExportHarness &operator=(const ExportHarness &) = delete;

    // Puts a list into what the fake service returns.
    void SetList(const QString &name, const QList<QVariantMap> &rows);
    void SetList(const QString &name, host::RecordSetPtr set);
    // Turns data-kind switches on.
    void SwitchOn(const QStringList &keys);

    // Runs the export with params, the recorder and the counting pump in its
    // context; returns the run log, and keeps the whole result in result.
    QString Run();

    // The statements executed, without the descriptor inserts.
    QStringList StatementsAfterDescriptors() const;
    // The rows of a table in the exchange file, each value as text ("NULL" for a
    // Null), values joined by "|", in the order they were written.
    QStringList Rows(const QString &table, const QString &columns = QStringLiteral("*")) const;

    QString objectFile;
    host::Dictionary params;
    QString propsString = QStringLiteral("Language=CHS;R5VERSION=QBX;UserName=tester;");

    // What the fakes saw.
    QStringList statements;
    QStringList reportedErrors; // descriptions given to ReportError
    int getListCalls = 0;
    QString propsSeen;
    std::optional<host::Dictionary> replacementParams; // what GetList leaves in the params, if set
    ProgressRecorder progress;
    int pumps = 0;
    std::function<void(int pump)> onPump;
    std::stop_source stop;                                  // what the run's stop token listens to
    std::function<bool(const QString &keptAs)> keepPartial; // the run's question after a stop; none: nothing kept
    host::RunResult result;

private:
    QTemporaryDir m_folder;
    host::Dictionary m_lists;
    std::unique_ptr<host::ScopedRegistration> m_service;
    std::unique_ptr<host::ScopedRegistration> m_sharedProps;
    std::unique_ptr<host::ScopedRegistration> m_messages;
};
