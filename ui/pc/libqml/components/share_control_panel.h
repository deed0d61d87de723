#pragma once

#include "libqml/window/qml_window.h"

#include <QPointer>
#include <QRect>
#include <QSize>

namespace Utils {
class CommunicationSessionUiHelper;
}

namespace QML {

// The small frameless panel, always on top, that controls the user's running share: its state and where it goes,
// pause or resume, stop, another target, a live preview and the microphone. It remembers its size between shares.
class ShareControlPanel : public Window
{
    Q_OBJECT
    Q_PROPERTY(QObject* session READ session NOTIFY sessionDeleted)
    Q_PROPERTY(QString sessionTitle READ sessionTitle CONSTANT)

public:
    ShareControlPanel(QObject* session, Utils::CommunicationSessionUiHelper* uiHelper, QWindow* parent);
    ~ShareControlPanel() override;

    QObject* session() const { return m_session; }
    QString sessionTitle() const;
    // The size the panel had when it last closed; invalid when it never closed.
    Q_INVOKABLE QSize getPreviousSize() const;
    // 20 pixels inside the top-right corner of `area`.
    void positionAtTopRight(const QRect& area);

public slots:
    void moveBy(int dx, int dy);
    void resizeBy(int dx, int dy);
    void ensurePanelFitsScreen(QSize newSize);

signals:
    void sessionDeleted();
    void showShareSelector();

private:
    QPointer<QObject> m_session;
    Utils::CommunicationSessionUiHelper* m_uiHelper = nullptr;
};

// "You are now sharing your desktop." shown for three seconds in the middle of the screen.
class WebcollabSharingNotification : public Window
{
    Q_OBJECT

public:
    explicit WebcollabSharingNotification(QWindow* parent);
    ~WebcollabSharingNotification() override;
};

} // namespace QML
