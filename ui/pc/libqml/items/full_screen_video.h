#pragma once

// Full-screen playback of a video voicemail: the item `FullScreenVideo` of the history's player owns a top-level
// window that plays the entry's media full screen and hands the playback position back, through the entry, when
// it leaves full screen.

#include "libqml/window/qml_window.h"

#include <QPointer>
#include <QQuickItem>
#include <QUrl>

#include <Orbic/Models/TimelineEntryVoiceMail.h>

namespace QML {

class FullScreenVideoWindow : public Window
{
    Q_OBJECT
    Q_PROPERTY(QUrl mediaSource READ mediaSource NOTIFY mediaSourceChanged)
    Q_PROPERTY(qlonglong mediaPosition READ mediaPosition NOTIFY mediaPositionChanged)

public:
    static const char* const KSceneUrl; // "qrc:/windows/MainWindow/History/VoiceMailFullScreenVideo.qml"
    static const int KPlayDelayMs = 50;

    FullScreenVideoWindow();
    ~FullScreenVideoWindow() override;

    Orbic::Models::TimelineEntryVoiceMail* entry() const { return m_entry; }
    void setEntry(Orbic::Models::TimelineEntryVoiceMail* entry);

    QUrl mediaSource() const;
    qlonglong mediaPosition() const;

    QSize minimumWindowSize() const override;
    // A close request (the close key, the window manager) leaves full screen the way Escape does and keeps the
    // window for the next time.
    bool handleClose() override;

signals:
    void mediaSourceChanged(QUrl mediaSource);
    void mediaPositionChanged(qlonglong mediaPosition);
    void exitFullScreen(bool continuePlayback, bool mediaAtEnd);
    void playMedia();

public slots:
    void enterFullScreen(bool continuePlayback);
    void exitFullScreenAndHide(bool continuePlayback, bool mediaAtEnd);
    void setMediaPosition(qlonglong position);

private slots:
    void entryMediaPathChanged();

private:
    QPointer<Orbic::Models::TimelineEntryVoiceMail> m_entry;
};

class FullScreenVideo : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QObject* entry READ entry WRITE setEntry NOTIFY entryChanged)

public:
    explicit FullScreenVideo(QQuickItem* parent = nullptr);
    ~FullScreenVideo() override;

    QObject* entry() const;
    // Anything but a voicemail entry clears the entry.
    void setEntry(QObject* entry);
    FullScreenVideoWindow* videoWindow() const { return m_window; }

signals:
    void entryChanged(QObject* entry);
    void enterFullScreen(bool continuePlayback);
    void exitFullScreen(bool continuePlayback, bool mediaAtEnd);

private:
    QPointer<FullScreenVideoWindow> m_window;
};

} // namespace QML
