#include "suite/HelpViewerWindow.h"
#include "host/Files.h"
#include "host/Localize.h"
#include "host/LoginProperties.h"

#include <QApplication>
#include <QDir>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace suite {

QString HelpFolder()
{
    const QString fromEnv = qEnvironmentVariable("PAVIEW_HELP_DIR");
    if (!fromEnv.isEmpty())
        return QDir::cleanPath(fromEnv);
    return QDir::cleanPath(host::ComponentFolder() + QLatin1Char('/') + QStringLiteral(PAVIEW_HELP_FROM_COMPONENT));
}

QString HelpPagePath(qint32 contextId, const QString &language)
{
    const QString page = QString::number(contextId) + QStringLiteral(".html");
    const QDir folder(HelpFolder());
    for (const QString &candidate : {language.trimmed().toUpper(), QStringLiteral("CHS")}) {
        if (candidate.isEmpty())
            continue;
        const QString path = folder.filePath(candidate + QLatin1Char('/') + page);
        if (host::FileExists(path))
            return path;
    }
    return QString();
}

HelpViewerWindow::HelpViewerWindow(QWidget *owner)
    : QWidget(owner, Qt::Window)
    , m_browser(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("HelpViewerWindow"));
    m_browser->setObjectName(QStringLiteral("helpBrowser"));
    m_browser->setOpenExternalLinks(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    resize(640, 480);
    connect(m_browser, &QTextBrowser::sourceChanged, this,
            [this] { setWindowTitle(m_browser->documentTitle()); });
}

bool HelpViewerWindow::ShowTopic(qint32 contextId, const QString &language)
{
    const QString path = HelpPagePath(contextId, language);
    if (path.isEmpty()) {
        m_browser->clear();
        m_browser->setPlainText(host::LocalizeText(QStringLiteral("没有找到帮助主题：")) + QString::number(contextId));
        setWindowTitle(QString::number(contextId));
        return false;
    }
    m_browser->setSource(QUrl::fromLocalFile(path));
    setWindowTitle(m_browser->documentTitle());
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
    if (m_window && m_window->parentWidget() != owner) {
        m_window->deleteLater();
        m_window.clear();
    }
    if (!m_window) {
        m_window = new HelpViewerWindow(owner);
        m_window->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_window->ShowTopic(contextId, host::GetPropsValue(QStringLiteral("Language")));
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

} // namespace suite
