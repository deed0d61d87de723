#pragma once

#include <GlintClient/Errors.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/Webcollab/WebcollabBase.h>

#include <QObject>
#include <QPointer>
#include <QString>

namespace Orbic {
namespace Webcollab {
class WebcollabNew;
class WindowModel;
}
}
namespace QML {
class GlintShareSelector;
class ShareControlPanel;
class Window;
}

namespace Utils {

class CommunicationSessionUiHelper;

// The user's own screen share in one communication: opens the target selector when the user asks to share, the
// share control panel while the share runs, keeps both out of the captured picture, and turns the web
// collaboration's errors into the text of `glintError`. The communications window owns one and presents the error;
// until a window is given, the selector and the panel centre themselves on the screen.
//
// It follows the session itself: the session's request to share, and its web collaboration's state, errors and
// stops (made again when the session gets a web collaboration later).
class ScreenShareController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString glintError READ glintError NOTIFY glintErrorChanged)

public:
    static const char* const KSelectorScene;

    ScreenShareController(Orbic::Controllers::CommunicationSession* session, CommunicationSessionUiHelper* uiHelper,
                          QObject* parent);
    ~ScreenShareController() override;

    // The window the selector is centred on and raised with the panel (the communications window); may be null.
    void setWindow(QML::Window* window);
    Orbic::Controllers::CommunicationSession* session() const { return m_session; }

    QString glintError() const { return m_glintError; }
    QML::GlintShareSelector* shareSelector() const;
    QML::ShareControlPanel* shareControlPanel() const;

public slots:
    void openGlintTargetSelector();
    void closeGlintTargetSelector();
    void shareSelectorCancelled();
    void shareSelectorDestroyed();
    void openShareControlPanel();
    void shareControlPanelClosed();
    void onShareStopped();
    void webcollabStateChanged();
    void onGlinterror(GlintClient::GlintLIBERROR code, GlintClient::ErrorType type);
    void onRoomIsClosing(uint seconds);
    void onShareStoppedForContentDestroyed();
    void showSharingNotification();

signals:
    void glintErrorChanged();

private slots:
    void connectWebcollab();

private:
    Orbic::Webcollab::WebcollabBase* webcollab() const;
    Orbic::Webcollab::WebcollabNew* webcollabNew() const;
    Orbic::Webcollab::WindowModel* windowModel() const;
    void setGlintError(const QString& text);

    QPointer<Orbic::Controllers::CommunicationSession> m_session;
    CommunicationSessionUiHelper* m_uiHelper = nullptr;
    QPointer<QML::Window> m_window;
    QPointer<QML::GlintShareSelector> m_shareSelector;
    QPointer<QML::ShareControlPanel> m_shareControlPanel;
    QPointer<Orbic::Webcollab::WebcollabBase> m_connectedWebcollab;
    // The native ids kept out of the picture, to put them back when their windows go.
    long long m_selectorWindowId = -1;
    long long m_panelWindowId = -1;
    // The selector was opened over a running share, which waits for it.
    bool m_restartOnCancel = false;
    QString m_glintError;
};

} // namespace Utils
