/*
 * Models a voicemail entry on the timeline. Each user action is recorded by the simulator together
 * with the entry's id, and the entry changes its media state and new-communication flag in
 * response. The constructor wires the read and unread signals back to the entry itself, so
 * emitting either one flips the flag. Playback moves between playing and paused unless the state
 * says the player is missing. The setters emit their change signals only when a value really
 * changes.
 */
#include <Orbic/Models/TimelineEntryVoiceMail.h>

#include "simulator.h"

namespace Orbic {
namespace Models {

TimelineEntryVoiceMail::TimelineEntryVoiceMail(int direction, bool missed, QObject* parent)
    : TimelineEntry(VoiceMail, direction, missed, parent)
{
    // Heard or new again as the user marks it; the server keeps the mark.
    connect(this, &TimelineEntryVoiceMail::voiceMailRead, this, [this]() {
        Detail::Simulator::instance().record(QStringLiteral("Orbic::Models::TimelineEntryVoiceMail::voiceMailRead"),
                                             {getEntryId()});
        setNewComms(false);
    });
    // Marking it unread sets the flag back, so the entry counts as new again.
    connect(this, &TimelineEntryVoiceMail::voiceMailUnRead, this, [this]() {
        Detail::Simulator::instance().record(
            QStringLiteral("Orbic::Models::TimelineEntryVoiceMail::voiceMailUnRead"), {getEntryId()});
        setNewComms(true);
    });
}

void TimelineEntryVoiceMail::openFaxMessage()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Models::TimelineEntryVoiceMail::openFaxMessage"),
                                         {getEntryId()});
}

void TimelineEntryVoiceMail::playMedia()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Models::TimelineEntryVoiceMail::playMedia"),
                                         {getEntryId()});
    // The call is recorded before this check, so a play request is logged even without a player;
    // with no player, state and new flag stay as they are.
    if (m_mediaState == MediaPlayerMissing)
        return;
    setMediaState(MediaPlaying);
    // Starting playback counts as hearing the message, so the entry stops being new.
    setNewComms(false);
}

void TimelineEntryVoiceMail::pauseMedia()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Models::TimelineEntryVoiceMail::pauseMedia"),
                                         {getEntryId()});
    // Only a playing message can pause; from any other state nothing changes and no signal is
    // sent.
    if (m_mediaState == MediaPlaying)
        setMediaState(MediaPaused);
}

void TimelineEntryVoiceMail::saveMedia()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Models::TimelineEntryVoiceMail::saveMedia"),
                                         {getEntryId()});
}

TimelineEntryVoiceMail::~TimelineEntryVoiceMail() = default;

void TimelineEntryVoiceMail::setMediaPath(const QString& path)
{
    // Setting the same path again returns early, so listeners never see a duplicate signal.
    if (m_mediaPath == path)
        return;
    m_mediaPath = path;
    emit mediaPathChanged();
}

void TimelineEntryVoiceMail::setMediaPosition(qlonglong position)
{
    if (m_mediaPosition == position)
        return;
    m_mediaPosition = position;
    // Unlike the path and state signals, this one carries the new value.
    emit mediaPositionChanged(position);
}

void TimelineEntryVoiceMail::setMediaState(int state)
{
    if (m_mediaState == state)
        return;
    m_mediaState = state;
    emit mediaStateChanged();
}

} // namespace Models
} // namespace Orbic
