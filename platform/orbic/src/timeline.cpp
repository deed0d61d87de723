#include <Orbic/Models/Timeline.h>

#include "simulator.h"

namespace Orbic {
namespace Models {

Timeline::Timeline(QObject* parent)
    : QStandardItemModel(parent)
{
}

Timeline::~Timeline() = default;

int Timeline::newCommsCount() const
{
    return m_newCommsCount;
}

void Timeline::clearMissedHistory()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Models::Timeline::clearMissedHistory"));
}

void Timeline::clearMissedCalls()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Models::Timeline::clearMissedCalls"));
}

void Timeline::clearMissedChatItems()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Models::Timeline::clearMissedChatItems"));
}

void Timeline::clearUnreadVoiceMails()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Models::Timeline::clearUnreadVoiceMails"));
}

} // namespace Models
} // namespace Orbic
