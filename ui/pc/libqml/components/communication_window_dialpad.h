#pragma once

#include "libqml/window/qml_window.h"

#include <QPointer>

namespace QML {

// The small frameless dial pad a communications window opens over its call to send touch tones: twelve keys, the
// keys sent so far, keyboard entry and pasting a number. It hides itself as soon as it loses the focus.
class CommunicationWindowDialpad : public Window
{
    Q_OBJECT
    Q_PROPERTY(QObject* session READ session CONSTANT)

public:
    CommunicationWindowDialpad(QObject* session, QWindow* parent);
    ~CommunicationWindowDialpad() override;

    QObject* session() const { return m_session.data(); }
    // Hides the dial pad and tells so.
    void hideDialpad();

    // The tone of a key: the digits 0-9, 10 for the star, 11 for the hash, Return and Enter; -1 for other keys.
    static int toneOf(int key);

signals:
    void dialpadVisibleChanged();

public slots:
    // Sends the tone of a key through the scene (queued); other keys send nothing.
    void sendDTMF(int key);

protected:
    bool event(QEvent* event) override;

private:
    void handleKey(int key, Qt::KeyboardModifiers modifiers);

    QPointer<QObject> m_session;
};

} // namespace QML
