#pragma once
#include "host/Progress.h"

#include <QElapsedTimer>

class QLabel;
class QProgressBar;

namespace wizard {

// A wizard's progress bar as the engines see it. QProgressBar holds whole
// numbers; the range is kept here as single-precision numbers, as the engines'
// clamp reads it. Below the bar a line tells the kind, its records done and
// the times (host::ProgressText), redrawn a few times a second.
class WizardProgressDisplay : public host::ProgressDisplay {
public:
    WizardProgressDisplay(QProgressBar *bar, QLabel *label, QLabel *detail);

    float Minimum() const override { return m_minimum; }
    float Maximum() const override { return m_maximum; }
    void SetMinimum(float value) override;
    void SetMaximum(float value) override;
    void SetValue(float value) override;
    void ShowBar() override;
    void ShowRecords(const QString &kind, int done, int total) override;

    static constexpr qint64 DetailIntervalMs = 250;

private:
    QProgressBar *m_bar;
    QLabel *m_label;
    QLabel *m_detail;
    float m_minimum;
    float m_maximum;
    host::ProgressText m_text;
    QElapsedTimer m_sinceDetail;
};

// Binds a wizard's progress display and message pump to its run direction for
// the lifetime of the wizard, and unbinds them when it goes.
class RunDisplayBinding {
public:
    RunDisplayBinding(host::RunDirection direction, QProgressBar *bar, QLabel *label, QLabel *detail);
    ~RunDisplayBinding();
    RunDisplayBinding(const RunDisplayBinding &) = delete;
    RunDisplayBinding &operator=(const RunDisplayBinding &) = delete;

    // Lets the user interface handle its pending input. The engines call it once
    // per record; passes closer together than PumpIntervalMs are skipped, so that
    // serving the interface stays a small part of a long run while a click still
    // reaches the wizard within a fraction of a second.
    void Pump();
    static constexpr qint64 PumpIntervalMs = 25;

private:
    host::RunDirection m_direction;
    WizardProgressDisplay m_display;
    QElapsedTimer m_sinceLastPass;
};

} // namespace wizard
