/*
 * Adapts a wizard's progress bar and labels to host::ProgressDisplay, and supplies the run context
 * the engines use. WizardProgressDisplay keeps the float range it was given and rounds each value
 * to the bar's integers. ShowBar resets the detail text and timer before ShowRecords throttles
 * redraws. RunDisplay owns the display and hands out a context whose pump runs the Qt event loop
 * at most once per PumpIntervalMs.
 */
#include "wizard/RunDisplay.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <cmath>

namespace wizard {

WizardProgressDisplay::WizardProgressDisplay(QProgressBar *bar, QLabel *label, QLabel *detail)
    : m_bar(bar)
    , m_label(label)
    , m_detail(detail)
    , m_minimum(static_cast<float>(bar->minimum()))
    , m_maximum(static_cast<float>(bar->maximum()))
{
}

void WizardProgressDisplay::SetMinimum(float value)
{
    m_minimum = value;
    // std::lround rounds halves away from zero, so a minimum of 2.5 shows as 3 on the bar while
    // Minimum() still returns 2.5.
    m_bar->setMinimum(static_cast<int>(std::lround(value)));
}

void WizardProgressDisplay::SetMaximum(float value)
{
    m_maximum = value;
    m_bar->setMaximum(static_cast<int>(std::lround(value)));
}

void WizardProgressDisplay::SetValue(float value)
{
    m_bar->setValue(static_cast<int>(std::lround(value)));
}

void WizardProgressDisplay::ShowBar()
{
    m_bar->setVisible(true);
    m_label->setVisible(true);
    m_detail->clear();
    m_detail->setVisible(true);
    m_text.Start();
    // Invalidating the timer makes the first ShowRecords after ShowBar redraw at once.
    m_sinceDetail.invalidate();
}

void WizardProgressDisplay::ShowRecords(const QString &kind, int done, int total)
{
    const bool anotherKind = m_text.Note(kind, done, total);
    // The line is redrawn on a change of kind, on the last record, on the first call, or once 250
    // ms have passed; otherwise only m_text takes the new counts.
    if (anotherKind || done == total || !m_sinceDetail.isValid() || m_sinceDetail.elapsed() >= DetailIntervalMs) {
        m_detail->setText(m_text.Text());
        m_sinceDetail.start();
    }
}

RunDisplay::RunDisplay(QProgressBar *bar, QLabel *label, QLabel *detail) : m_display(bar, label, detail) {}

host::RunContext RunDisplay::Context(std::stop_token stop)
{
    // The pump lambda captures this, so the context must not outlive the RunDisplay.
    return {.progress = &m_display, .pump = [this] { Pump(); }, .stop = std::move(stop)};
}

void RunDisplay::Pump()
{
    // The first call always pumps, because the timer starts invalid; later calls within 25 ms of
    // the last pass return at once.
    if (m_sinceLastPass.isValid() && m_sinceLastPass.elapsed() < PumpIntervalMs)
        return;
    QCoreApplication::processEvents();
    m_sinceLastPass.start();
}

} // namespace wizard
