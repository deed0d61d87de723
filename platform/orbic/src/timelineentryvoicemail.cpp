#include <Orbic/Models/TimelineEntryVoiceMail.h>

namespace Orbic {
namespace Models {

TimelineEntryVoiceMail::TimelineEntryVoiceMail(int direction, bool missed, QObject* parent)
    : TimelineEntry(VoiceMail, direction, missed, parent)
{
}

TimelineEntryVoiceMail::~TimelineEntryVoiceMail() = default;

void TimelineEntryVoiceMail::setMediaPath(const QString& path)
{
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
