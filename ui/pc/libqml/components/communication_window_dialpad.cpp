/*
 * Runs the touch-tone pad as a frameless window sized from its QML root. Key presses arrive
 * through event(). handleKey() turns Ctrl+V into a paste call on the scene, Escape into hiding,
 * and every other key into sendDTMF(). sendDTMF() maps the key with toneOf() and asks the scene,
 * queued, to send the tone. Losing focus or activation hides the pad, and each hide goes through
 * hideDialpad() so listeners hear dialpadVisibleChanged().
 */
#include "libqml/components/communication_window_dialpad.h"

#include "Utils/logging.h"

#include <QKeyEvent>
#include <QQuickItem>
#include <QVariant>

namespace QML {

CommunicationWindowDialpad::CommunicationWindowDialpad(QObject* session, QWindow* parent)
    : Window(false, true, parent)
    , m_session(session)
{
    setResizeMode(QQuickView::SizeViewToRootObject);
    setFlags(Qt::FramelessWindowHint);
}

CommunicationWindowDialpad::~CommunicationWindowDialpad() = default;

void CommunicationWindowDialpad::hideDialpad()
{
    hide();
    emit dialpadVisibleChanged();
}

int CommunicationWindowDialpad::toneOf(int key)
{
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return key - Qt::Key_0;
    switch (key) {
    case Qt::Key_Asterisk:
        return 10;
    case Qt::Key_NumberSign:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 11;
    default:
        return -1;
    }
}

void CommunicationWindowDialpad::sendDTMF(int key)
{
    const int tone = toneOf(key);
    // Keys with no tone, such as letters, stop here without touching the scene.
    if (tone < 0)
        return;
    QQuickItem* root = rootObject();
    APP_ASSERT_RETURN(root);
    // Queued: the key event is finished before the scene changes its display.
    QMetaObject::invokeMethod(root, "sendDTMF", Qt::QueuedConnection, Q_ARG(QVariant, QVariant(tone)));
}

void CommunicationWindowDialpad::handleKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (key == Qt::Key_V && (modifiers & Qt::ControlModifier)) {
        if (QQuickItem* root = rootObject())
            QMetaObject::invokeMethod(root, "appendClipboardText");
        return;
    }
    if (key == Qt::Key_Escape) {
        if (isVisible())
            hideDialpad();
        return;
    }
    sendDTMF(key);
}

bool CommunicationWindowDialpad::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        // Auto-repeats are dropped, so holding a digit down sends one tone.
        if (!keyEvent->isAutoRepeat())
            handleKey(keyEvent->key(), keyEvent->modifiers());
        break;
    }
    case QEvent::FocusOut:
    case QEvent::WindowDeactivate:
        // Both losing the keyboard focus and losing activation close the pad, but only when it is
        // showing, so no needless signal is sent.
        if (isVisible())
            hideDialpad();
        break;
    default:
        break;
    }
    // The event still goes on to the base class, whether or not it was handled here.
    return Window::event(event);
}

} // namespace QML
