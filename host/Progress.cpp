/*
 * Builds the text shown beside a progress bar. Start restarts the run clock and clears the kind.
 * Note stores each count and restarts the per-kind clock whenever the kind changes. Text joins the
 * kind, its counts and the total elapsed time, and adds an estimate of the time left once the kind
 * has run a second.
 */
#include "host/Progress.h"
#include "host/Localize.h"

#include <QString>
#include <QtGlobal>

namespace host {

ProgressDisplay::~ProgressDisplay() = default;

void ProgressText::Start()
{
    m_run.start();
    m_kind.clear();
}

bool ProgressText::Note(const QString &kind, int done, int total)
{
    const bool another = kind != m_kind;
    if (another) {
        m_kind = kind;
        m_kindClock.start();
    }
    m_done = done;
    m_total = total;
    return another;
}

QString ProgressText::Text() const
{
    if (m_kind.isEmpty())
        return QString();
    const qint64 elapsed = m_run.isValid() ? m_run.elapsed() : 0;
    QString text = LocalizeText(QT_TRANSLATE_NOOP("ntv", "%1：%2/%3，已用 %4"))
                       .arg(m_kind)
                       .arg(m_done)
                       .arg(m_total)
                       .arg(Clock(elapsed));
    // The pace of a kind is known once it has run for a second.
    const qint64 inKind = m_kindClock.elapsed();
    if (m_done > 0 && m_done < m_total && inKind >= 1000) {
        // The time left follows the kind's pace so far: 2000 ms for 40 of 100 records gives 2000 *
        // 60 / 40 = 3000 ms, shown as 00:03.
        const qint64 left = inKind * (m_total - m_done) / m_done;
        text += LocalizeText(QT_TRANSLATE_NOOP("ntv", "，本项约剩 %1")).arg(Clock(left));
    }
    return text;
}

QString ProgressText::Clock(qint64 milliseconds)
{
    const qint64 seconds = milliseconds / 1000;
    const QString minutesAndSeconds = QStringLiteral("%1:%2")
                                          .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                                          .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    if (seconds < 3600)
        return minutesAndSeconds;
    // From an hour on, the hours are unpadded: 3725000 ms is 3725 s, which gives 1:02:05.
    return QString::number(seconds / 3600) + u':' + minutesAndSeconds;
}

} // namespace host
