/*
 * Holds a session and a string of ids until a caller either adds the ids to that session or drops
 * the request, and each outcome emits its own signal. The session pointer is guarded, so if the
 * session is destroyed in the meantime the add step is skipped but participantsAdded is still
 * emitted.
 */
#include "Utils/delayed_add_participant.h"

#include <Orbic/Controllers/CommunicationSession.h>

namespace Utils {

DelayedAddParticipant::DelayedAddParticipant(Orbic::Controllers::CommunicationSession* session, const QString& ids,
                                             QObject* parent)
    : QObject(parent)
    , m_session(session)
    , m_ids(ids)
{
}

DelayedAddParticipant::~DelayedAddParticipant() = default;

Orbic::Controllers::CommunicationSession* DelayedAddParticipant::session() const
{
    return m_session;
}

void DelayedAddParticipant::addParticipants()
{
    if (m_session)
        m_session->addParticipants(m_ids, QString());
    emit participantsAdded();
}

void DelayedAddParticipant::abort()
{
    m_session = nullptr;
    m_ids.clear();
    emit aborted();
}

} // namespace Utils
