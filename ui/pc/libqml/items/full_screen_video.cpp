/*
 * The FullScreenVideo item creates a parentless window, forwards enterFullScreen to it and passes
 * exitFullScreen back. The window reads its source and position from the voicemail entry and
 * writes the position back to it. It also passes the entry's changes on to its scene.
 */
#include "full_screen_video.h"

#include "Utils/logging.h"

#include <Orbic/Models/TimelineEntryVoiceMail.h>

#include <QQuickItem>
#include <QTimer>

namespace QML {

const char* const FullScreenVideoWindow::KSceneUrl = "qrc:/windows/MainWindow/History/VoiceMailFullScreenVideo.qml";

FullScreenVideoWindow::FullScreenVideoWindow()
    : Window(true, true, nullptr)
{
    // The scene's root follows the window's size, full screen included.
    setResizeMode(QQuickView::SizeRootObjectToView);
    loadQML(QString::fromLatin1(KSceneUrl), false);
}

FullScreenVideoWindow::~FullScreenVideoWindow() = default;

void FullScreenVideoWindow::setEntry(Orbic::Models::TimelineEntryVoiceMail* entry)
{
    if (entry == m_entry)
        return;
    // The old entry's signals must stop reaching this window before the new entry is connected.
    if (m_entry)
        m_entry->disconnect(this);
    m_entry = entry;
    if (m_entry) {
        CONNECT3(this, m_entry.data(), SIGNAL(mediaPathChanged()), SLOT(entryMediaPathChanged()));
        CONNECT3(this, m_entry.data(), SIGNAL(mediaPositionChanged(qlonglong)), SIGNAL(mediaPositionChanged(qlonglong)));
    }
    // Emitted even when the entry is cleared, so the scene gets an empty source and position 0.
    emit mediaSourceChanged(mediaSource());
    emit mediaPositionChanged(mediaPosition());
}

QUrl FullScreenVideoWindow::mediaSource() const
{
    // fromUserInput turns a plain local path into a file URL.
    return m_entry ? QUrl::fromUserInput(m_entry->getMediaPath()) : QUrl();
}

qlonglong FullScreenVideoWindow::mediaPosition() const
{
    return m_entry ? m_entry->getMediaPosition() : 0;
}

QSize FullScreenVideoWindow::minimumWindowSize() const
{
    return QSize(300, 200);
}

bool FullScreenVideoWindow::handleClose()
{
    if (isVisible()) {
        // The scene notes the position and whether it played, exactly as for Escape.
        QQuickItem* root = rootObject();
        // Without a root object or that function, the window is hidden directly, reporting no
        // continued playback and media not at its end.
        if (!root || !QMetaObject::invokeMethod(root, "leaveFullScreen", Q_ARG(QVariant, QVariant(false)))) {
            APP_LOG(4) << "QMetaObject::invokeMethod(root, \"leaveFullScreen\")" << " failed";
            exitFullScreenAndHide(false, false);
        }
    }
    return false;
}

void FullScreenVideoWindow::enterFullScreen(bool continuePlayback)
{
    // Refreshed before showing, so the scene starts from the entry's current source and position.
    emit mediaSourceChanged(mediaSource());
    emit mediaPositionChanged(mediaPosition());
    showFullScreen();
    // The play request comes 50 ms later from the event loop, after the window has been shown.
    if (continuePlayback)
        QTimer::singleShot(KPlayDelayMs, this, [this]() { emit playMedia(); });
}

void FullScreenVideoWindow::exitFullScreenAndHide(bool continuePlayback, bool mediaAtEnd)
{
    emit exitFullScreen(continuePlayback, mediaAtEnd);
    hide();
}

void FullScreenVideoWindow::setMediaPosition(qlonglong position)
{
    if (m_entry)
        m_entry->setMediaPosition(position);
}

void FullScreenVideoWindow::entryMediaPathChanged()
{
    emit mediaSourceChanged(mediaSource());
}

FullScreenVideo::FullScreenVideo(QQuickItem* parent)
    : QQuickItem(parent)
    , m_window(new FullScreenVideoWindow)
{
    CONNECT4(this, SIGNAL(enterFullScreen(bool)), m_window.data(), SLOT(enterFullScreen(bool)));
    CONNECT4(m_window.data(), SIGNAL(exitFullScreen(bool, bool)), this, SIGNAL(exitFullScreen(bool, bool)));
}

FullScreenVideo::~FullScreenVideo()
{
    // The window has no parent, so the item deletes it; if it is already gone, the guarded pointer
    // gives null and the delete does nothing.
    delete m_window.data();
}

QObject* FullScreenVideo::entry() const
{
    return m_window ? m_window->entry() : nullptr;
}

void FullScreenVideo::setEntry(QObject* entry)
{
    // Any object that is not a voicemail casts to null and clears the entry; entryChanged carries
    // the cast pointer, not the argument.
    auto* voiceMail = qobject_cast<Orbic::Models::TimelineEntryVoiceMail*>(entry);
    if (!m_window || voiceMail == m_window->entry())
        return;
    m_window->setEntry(voiceMail);
    emit entryChanged(voiceMail);
}

} // namespace QML
