#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace Orbic {
namespace Controllers {
class CommunicationSession;
class SecurityClassificationController;
} // namespace Controllers
namespace Sessions {
class SessionManagerBase;
}

namespace Testing {

// Test driver of conferences: participants' roles and media, the user's own role in the room, the session's call
// security levels and the executives the user assists. Program code never uses it.
class ConferenceDriver
{
public:
    // A participant of the session (by its id) changes: state flags (1 chat, 2 call), chat affiliation
    // (Orbic::Data::CommsSessionParticipant::ChatAffiliation), muted. Emits only what changed.
    static bool setParticipant(Orbic::Controllers::CommunicationSession* session, const QString& id, int state,
                               int affiliation, bool muted);
    // The participant leaves the session (its row goes; the object is deleted later).
    static bool removeParticipant(Orbic::Controllers::CommunicationSession* session, const QString& id);
    // The user's own affiliation in the session's chat room.
    static bool setOwnAffiliation(Orbic::Controllers::CommunicationSession* session, int affiliation);
    // Gives the signed-in session call security levels (empty: takes them away); `refused` are levels the
    // server refuses to set. Returns the controller, or null.
    static Orbic::Controllers::SecurityClassificationController* setSecurityClassifications(
        Orbic::Sessions::SessionManagerBase* session, const QStringList& levels, const QString& current,
        const QStringList& refused = QStringList());
    // The executives the user assists, by stored contact id (the contact store's executives model follows).
    static bool setExecutives(Orbic::Sessions::SessionManagerBase* session, const QList<int>& contactIds);
};

} // namespace Testing
} // namespace Orbic
