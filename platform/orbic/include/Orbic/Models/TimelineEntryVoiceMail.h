#pragma once

#include <Orbic/Models/TimelineEntry.h>

#include <QString>

namespace Orbic {
namespace Models {

// A voicemail of the history: its downloaded media file, the playback position the players share, and the state of
// the media.
class TimelineEntryVoiceMail : public TimelineEntry
{
    Q_OBJECT
    Q_PROPERTY(QString mediaPath READ getMediaPath NOTIFY mediaPathChanged)
    Q_PROPERTY(qlonglong mediaPosition READ getMediaPosition WRITE setMediaPosition NOTIFY mediaPositionChanged)
    Q_PROPERTY(int mediaState READ getMediaState NOTIFY mediaStateChanged)

public:
    enum MediaState
    {
        MediaNone = 0,
        MediaNotReady = 1,
        MediaLoading = 2,
        MediaReady = 3,
        MediaReadyToPlay = 4,
        MediaPaused = 5,
        MediaPlayerMissing = 6,
        MediaDownloadFailed = 7,
        MediaSaveFailed = 8,
        MediaPlaying = 9,
        MediaPlayBackFailed = 10
    };
    Q_ENUM(MediaState)

    TimelineEntryVoiceMail(int direction, bool missed, QObject* parent = nullptr);
    ~TimelineEntryVoiceMail() override;

    QString getMediaPath() const { return m_mediaPath; }
    // Set when the media has been fetched (or is gone again).
    void setMediaPath(const QString& path);
    qlonglong getMediaPosition() const { return m_mediaPosition; }
    int getMediaState() const { return m_mediaState; }
    void setMediaState(int state);

public slots:
    void setMediaPosition(qlonglong position);
    // Opens a fax in the desktop's viewer; plays, pauses and saves the media (each recorded; playing and
    // pausing change the media state).
    void openFaxMessage();
    void playMedia();
    void pauseMedia();
    void saveMedia();

signals:
    // The user marked the voicemail heard or new again (the history follows).
    void voiceMailRead();
    void voiceMailUnRead();
    void mediaPathChanged();
    void mediaPositionChanged(qlonglong position);
    void mediaStateChanged();

private:
    QString m_mediaPath;
    qlonglong m_mediaPosition = 0;
    int m_mediaState = MediaNone;
};

} // namespace Models
} // namespace Orbic
