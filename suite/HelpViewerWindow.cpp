/*
 * Finds help pages on disk and shows them in a window beside the dialog that asked. HelpPagePath
 * looks a page up under HelpFolder. HelpPlacement works on frame rectangles alone, deciding where
 * the help frame and its owner go, and HelpViewerWindow applies that result to its real frame.
 * HelpViewer keeps one window tied to the modal dialog in front and replaces it when help is asked
 * from another owner.
 */
#include "suite/HelpViewerWindow.h"
#include "host/Files.h"
#include "host/Localize.h"
#include "host/LoginProperties.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace suite {

QString HelpFolder()
{
    // A set, non-empty environment variable takes precedence over the folder relative to the
    // component folder.
    const QString fromEnv = qEnvironmentVariable("PAVIEW_HELP_DIR");
    if (!fromEnv.isEmpty())
        return QDir::cleanPath(fromEnv);
    return QDir::cleanPath(host::ComponentFolder() + QLatin1Char('/') + QStringLiteral(PAVIEW_HELP_FROM_COMPONENT));
}

QString HelpPagePath(qint32 contextId, const QString &language)
{
    const QString page = QString::number(contextId) + QStringLiteral(".html");
    const QDir folder(HelpFolder());
    // The user's language comes first, then CHS; an empty language goes straight to CHS. For
    // context id 1200 and "en", EN/1200.html is tried, then CHS/1200.html.
    for (const QString &candidate : {language.trimmed().toUpper(), QStringLiteral("CHS")}) {
        if (candidate.isEmpty())
            continue;
        const QString path = folder.filePath(candidate + QLatin1Char('/') + page);
        if (host::FileExists(path))
            return path;
    }
    return QString();
}

HelpLayout HelpPlacement(const QRect &owner, const QRect &screen, const QSize &wanted)
{
    constexpr int gap = 8;
    // The help is never taller than the screen area, and top is clamped so that its bottom stays
    // inside the area.
    const int height = std::min(wanted.height(), screen.height());
    const int top = std::clamp(owner.top(), screen.top(), screen.bottom() + 1 - height);
    const int rightRoom = screen.right() - owner.right() - gap;
    const int leftRoom = owner.left() - screen.left() - gap;
    // A page narrower than MinReadableWidth is readable at its own width, so least is the smaller
    // of the two.
    const int least = std::min(wanted.width(), HelpViewerWindow::MinReadableWidth);
    // Ties go to the right. For a screen spanning x 0 to 1919 and an owner from 600 to 1199 with a
    // gap of 8, rightRoom is 712 and leftRoom is 592, so a 640-wide help goes right at x 1208.
    if (rightRoom >= least && rightRoom >= leftRoom)
        return {QRect(owner.right() + 1 + gap, top, std::min(wanted.width(), rightRoom), height), owner.topLeft()};
    if (leftRoom >= least) {
        const int width = std::min(wanted.width(), leftRoom);
        return {QRect(owner.left() - gap - width, top, width, height), owner.topLeft()};
    }
    // room is the screen width less the owner's width and one gap: the width both sides share once
    // the owner moves.
    if (const int room = screen.width() - owner.width() - gap; room >= least) {
        // Side by side: the owner moves towards the side with less room, as far
        // as the help's width asks.
        const int width = std::min(wanted.width(), room);
        if (rightRoom >= leftRoom) {
            const int ownerLeft = owner.left() - (width - rightRoom);
            return {QRect(ownerLeft + owner.width() + gap, top, width, height), QPoint(ownerLeft, owner.top())};
        }
        // For a screen 1000 wide and an owner from x 300 to 899, rightRoom is 92, leftRoom 292 and
        // room 392, so width is 392; the owner moves right by 100 to x 400 and the help takes x 0
        // to 391.
        const int ownerLeft = owner.left() + (width - leftRoom);
        return {QRect(ownerLeft - gap - width, top, width, height), QPoint(ownerLeft, owner.top())};
    }
    // Last resort: the help ends at the owner's middle and reaches left as far as its wanted width
    // or the screen's edge allows.
    const int right = owner.left() + owner.width() / 2;
    const int left = std::max(screen.left(), right - wanted.width());
    return {QRect(left, top, right - left, height), owner.topLeft()};
}

HelpViewerWindow::HelpViewerWindow(QWidget *owner) : QWidget(owner, Qt::Window), m_browser(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("HelpViewerWindow"));
    m_browser->setObjectName(QStringLiteral("helpBrowser"));
    m_browser->setOpenExternalLinks(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    resize(PreferredSize);
    // Following a link retitles the window from the new page.
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this] { SetTopicTitle(m_browser->documentTitle()); });
}

void HelpViewerWindow::SetTopicTitle(const QString &topic)
{
    // Its own title, told apart from the dialog it helps with, which often
    // bears the topic's name.
    setWindowTitle(topic + QStringLiteral(" - ") + host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "帮助")));
}

void HelpViewerWindow::PlaceBesideOwner()
{
    // The owner is the parent's top-level window; a window without a parent is left where the
    // system put it.
    QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (!owner)
        return;
    const QScreen *screen = owner->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), owner->frameGeometry().size());
    // The placement is of the frame; the window's own geometry lies inside it
    // (its margins are known once the window shows).
    const QRect frame = frameGeometry();
    const QRect inner = geometry();
    const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                           frame.bottom() - inner.bottom());
    const QSize wanted = PreferredSize.grownBy(margins);
    const HelpLayout placed = HelpPlacement(owner->frameGeometry(), area, wanted);
    // The owner is moved only when the layout gives it a new place.
    if (placed.ownerTopLeft != owner->frameGeometry().topLeft())
        owner->move(placed.ownerTopLeft);
    setGeometry(placed.help.marginsRemoved(margins));
}

void HelpViewerWindow::keyPressEvent(QKeyEvent *event)
{
    // With WA_DeleteOnClose, as HelpViewer sets it, closing also deletes the window, and
    // HelpViewer's QPointer then reads null.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool HelpViewerWindow::ShowTopic(qint32 contextId, const QString &language)
{
    const QString path = HelpPagePath(contextId, language);
    // With no page the window still shows, naming the missing context id, which also serves as its
    // title.
    if (path.isEmpty()) {
        m_browser->clear();
        m_browser->setPlainText(host::LocalizeText(QT_TRANSLATE_NOOP("ntv", "没有找到帮助主题：")) +
                                QString::number(contextId));
        SetTopicTitle(QString::number(contextId));
        return false;
    }
    m_browser->setSource(QUrl::fromLocalFile(path));
    SetTopicTitle(m_browser->documentTitle());
    return true;
}

HelpViewer::~HelpViewer()
{
    // The window belongs to the dialog it was opened for; one opened without a
    // dialog goes with the viewer.
    if (m_window && !m_window->parentWidget())
        m_window->deleteLater();
}

void HelpViewer::ShowHELP(qint32 &contextId, qint16, QString &, qint32 &, QString &, qint32 &)
{
    // Opened for the modal dialog in front, the window is not blocked by it.
    QWidget *owner = QApplication::activeModalWidget();
    // A window opened for another modal dialog, or for none, is discarded, so the window always
    // belongs to the dialog now in front.
    if (m_window && m_window->parentWidget() != owner) {
        m_window->deleteLater();
        m_window.clear();
    }
    if (!m_window) {
        m_window = new HelpViewerWindow(owner);
        m_window->setAttribute(Qt::WA_DeleteOnClose);
    }
    // Only the context id is used of the arguments.
    m_window->ShowTopic(contextId, host::GetPropsValue(QStringLiteral("Language")));
    // Placed once before show so that it appears near its place, and again after show, once the
    // frame margins are known and the frame can be fitted exactly.
    m_window->PlaceBesideOwner();
    m_window->show();
    m_window->PlaceBesideOwner();
    m_window->raise();
    m_window->activateWindow();
}

} // namespace suite
