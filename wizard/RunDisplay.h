#pragma once
#include "host/Progress.h"
#include "host/RunContext.h"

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

// A wizard's progress display and message pump, which it hands to each of
// its runs in the run's context.
class RunDisplay {
public:
    RunDisplay(QProgressBar *bar, QLabel *label, QLabel *detail);

    // The context of one run: this display, this pump and the token that the
    // wizard's stop button sets.
    host::RunContext Context(std::stop_token stop);

    // Lets the user interface handle its pending input. The engines call it once
    // per record; passes closer together than PumpIntervalMs are skipped, so that
    // serving the interface stays a small part of a long run while a click still
    // reaches the wizard within a fraction of a second.
    void Pump();
    static constexpr qint64 PumpIntervalMs = 25;

private:
    WizardProgressDisplay m_display;
    QElapsedTimer m_sinceLastPass;
};

} // namespace wizard
