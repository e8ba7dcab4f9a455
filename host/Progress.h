#pragma once
#include <QElapsedTimer>
#include <QString>
#include <QtGlobal>

namespace host {

// A progress bar as the engines see it: range and value held as single-precision
// numbers by the display. A run reaches it through its host::RunContext: the
// wizard hands in its QProgressBar, the command line a terminal bar, tests a
// recorder.
class ProgressDisplay {
public:
    virtual ~ProgressDisplay();
    virtual float Minimum() const = 0;
    virtual float Maximum() const = 0;
    virtual void SetMinimum(float value) = 0;
    virtual void SetMaximum(float value) = 0;
    virtual void SetValue(float value) = 0;
    virtual void ShowBar() = 0; // makes the bar and its label visible
    // The kind of records the run is on and how many of its total are done.
    // Called once per record: a display redraws its text when it sees fit.
    // A display that tells no more than its bar leaves it.
    virtual void ShowRecords(const QString &kind, int done, int total)
    {
        Q_UNUSED(kind);
        Q_UNUSED(done);
        Q_UNUSED(total);
    }
};

// What a progress display tells beside its bar, in the user's language: the
// kind, its records done of its total, the time since the run began and the
// time the kind still needs at its pace so far.
class ProgressText {
public:
    // The run begins: the elapsed time counts from here.
    void Start();
    // Notes the kind and its count; true when the kind is another than before.
    bool Note(const QString &kind, int done, int total);
    bool HasRecords() const { return !m_kind.isEmpty(); }
    QString Text() const;

    // Minutes and seconds, "mm:ss", with the hours in front from an hour on.
    static QString Clock(qint64 milliseconds);

private:
    QElapsedTimer m_run;
    QElapsedTimer m_kindClock;
    QString m_kind;
    int m_done = 0;
    int m_total = 0;
};

} // namespace host
