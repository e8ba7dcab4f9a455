#pragma once
#include "host/SuiteContracts.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

class QTextBrowser;

namespace suite {

// The folder of the help pages: <folder>/<language>/<context id>.html. It lies
// at the same place relative to the component folder in the build tree and
// when installed; $PAVIEW_HELP_DIR overrides it.
QString HelpFolder();
// The page of a topic in a language (CHS, CHT, EN; any letter case); the
// Simplified Chinese page when the language has none; empty when neither exists.
QString HelpPagePath(qint32 contextId, const QString &language);

// Where the help window goes beside the window that asked for help (its
// frame owner), within the screen's available area, and where the owner goes.
// The owner stays where it is when one side has room for a readable page: the
// help goes on the side with more room, as wide as it would like to be or as
// that room allows. Where neither side has that room but the screen is wide
// enough for both, the owner moves aside so that the two stand side by side.
// Only on a screen too narrow for both does the help cover the owner, no more
// than its left half, away from the buttons a dialog keeps at its right.
struct HelpLayout {
    QRect help;
    QPoint ownerTopLeft;
};
HelpLayout HelpPlacement(const QRect &owner, const QRect &screen, const QSize &wanted);

// A window of the application that shows one help page at a time, titled by
// its topic; Esc closes it.
class HelpViewerWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int MinReadableWidth = 320;
    static constexpr QSize PreferredSize{640, 480};

    explicit HelpViewerWindow(QWidget *owner);
    // Shows the topic's page in the language; returns false when there is none.
    bool ShowTopic(qint32 contextId, const QString &language);
    // Moves the window beside its owner (HelpPlacement).
    void PlaceBesideOwner();
    QTextBrowser *browser() const { return m_browser; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void SetTopicTitle(const QString &topic);

    QTextBrowser *m_browser;
};

// The suite's help viewer ("HelpTool.HelpViewer"): "ShowHELP" opens the topic
// in the user's language (the login property "Language") in its window,
// which stays with the dialog that asked for help.
class HelpViewer : public host::HelpViewer {
public:
    ~HelpViewer() override;
    void ShowHELP(qint32 &contextId, qint16 zero, QString &text1, qint32 &number1, QString &text2,
                  qint32 &number2) override;
    HelpViewerWindow *window() const { return m_window; }

private:
    QPointer<HelpViewerWindow> m_window;
};

} // namespace suite
