#include "host/WaitHelp.h"
#include "host/Error.h"
#include "host/Localize.h"
#include "host/Messages.h"
#include "host/SuiteContracts.h"

#include <QCursor>
#include <QGuiApplication>
#include <cmath>

namespace host {

namespace {
qint32 &Count()
{
    static qint32 count = 0;
    return count;
}

std::unique_ptr<HelpViewer> &HeldHelpViewer()
{
    static std::unique_ptr<HelpViewer> viewer;
    return viewer;
}

bool HasGui()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

// The number forms work on doubles throughout, so that no duration, however
// large or odd (infinite, NaN), overflows an integer conversion.

// "##": a whole number without leading zeros, nothing at all for 0.
QString WholeForm(double n)
{
    return n == 0 ? QString() : QString::number(n, 'f', 0);
}

// "##.00": the whole part without leading zeros (nothing for 0), a point and
// exactly two decimals; a negative number gets a leading "-".
QString TwoDecimalForm(double t)
{
    const double hundredths = std::round(std::fabs(t) * 100.0);
    const double whole = std::floor(hundredths / 100.0);
    const QString cents = QString::number(std::fmod(hundredths, 100.0), 'f', 0).rightJustified(2, u'0');
    const QString text = WholeForm(whole) + u'.' + cents;
    return (t < 0 && hundredths != 0) ? u'-' + text : text;
}
} // namespace

void BeginWait()
{
    if (++Count() == 1 && HasGui())
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void EndWait()
{
    if (--Count() < 0)
        throw Error(ErrWaitCount, QStringLiteral("EndWait without a matching BeginWait"), QStringLiteral("host"));
    if (Count() == 0 && HasGui() && QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

qint32 WaitCount()
{
    return Count();
}

WaitCursor::WaitCursor()
{
    BeginWait();
}

WaitCursor::~WaitCursor()
{
    try {
        EndWait();
    } catch (const Error &) {
        // A destructor must not throw; the count was already unbalanced by the caller.
    }
}

bool HandleHelpKey(qint16 keyCode, qint32 helpContextId, const QString &text1, qint32 number1, const QString &text2,
                   qint32 number2)
{
    constexpr qint16 KeyF1 = 112;
    if (keyCode != KeyF1)
        return false;
    ShowHelp(helpContextId, text1, number1, text2, number2);
    return true;
}

void ShowHelp(qint32 helpContextId, const QString &text1, qint32 number1, const QString &text2, qint32 number2)
{
    try {
        if (!HeldHelpViewer())
            HeldHelpViewer() = CreateObject<HelpViewer>(ProgIdHelpViewer);
        QString t1 = text1;
        QString t2 = text2;
        qint32 n1 = number1;
        qint32 n2 = number2;
        qint32 context = helpContextId;
        HeldHelpViewer()->ShowHELP(context, 0, t1, n1, t2, n2);
    } catch (const Error &e) {
        ReportError(e);
    }
}

QString FormatElapsed(double t)
{
    const QString blank = QStringLiteral(" ");
    if (t < 60)
        return TwoDecimalForm(t) + blank + LocalizeText(QT_TRANSLATE_NOOP("ntv", "秒"));
    const double n = std::round(t); // halves away from zero
    const double seconds = std::fmod(n, 60.0);
    if (t < 3600)
        return WholeForm(std::floor(n / 60)) + blank + LocalizeText(QT_TRANSLATE_NOOP("ntv", "分钟")) + blank +
               WholeForm(seconds) + blank + LocalizeText(QT_TRANSLATE_NOOP("ntv", "秒"));
    return WholeForm(std::floor(n / 3600)) + blank + LocalizeText(QT_TRANSLATE_NOOP("ntv", "小时")) + blank +
           WholeForm(std::floor(std::fmod(n, 3600.0) / 60)) + blank + LocalizeText(QT_TRANSLATE_NOOP("ntv", "分钟")) +
           WholeForm(seconds) + blank + LocalizeText(QT_TRANSLATE_NOOP("ntv", "秒"));
}

void ResetHelpState()
{
    HeldHelpViewer().reset();
}

} // namespace host
