#pragma once

// The rules of the simulated core's action model: which actions each kind of source offers in which state, when
// an action needs the user's consent, and how the core carries out the actions it does not leave to the program.
// Private to the library.

#include <Orbic/Actions/ActionData.h>

#include <QList>

namespace Orbic {
namespace Actions {
class Source;
}
namespace Contacts {
class IContact;
class IGroup;
}
namespace Controllers {
class CommsSessionController;
class CommunicationSession;
}
namespace Models {
class TimelineEntry;
}
namespace Sessions {
class SessionManagerBase;
}

namespace Detail {

// Source types of the sources that are not composites (the composites have 5, 6 and 7; the program's own
// sources 9 and 10).
enum SourceType { ContactSource = 1, GroupSource = 2, HistoryEntrySource = 3, CommunicationSource = 4,
                  MixedSource = 7 };

class ActionEngine
{
public:
    static QList<Actions::ActionData> contactActions(const Contacts::IContact* contact);
    static QList<Actions::ActionData> groupActions(const Contacts::IGroup* group);
    static QList<Actions::ActionData> entryActions(const Models::TimelineEntry* entry);
    static QList<Actions::ActionData> sessionActions(const Controllers::CommunicationSession* session);

    // Whether carrying the action out for the source would disturb another ongoing communication (a call put
    // on hold by answering, calling or video calling; a share ended by sharing) so that the user is asked first.
    static bool needsConsent(Actions::Action::Id id, Actions::Source* source, Sessions::SessionManagerBase* session);

    // Carries a communication action out for the source (later, as the simulated server answers).
    static void carryOut(const Actions::ActionData& data, Actions::Source* source,
                         Sessions::SessionManagerBase* session);

    // The contacts an action applies to: the source itself, a history entry's contact, a group's members, the
    // contacts of a composite.
    static QList<Contacts::IContact*> contactsOf(Actions::Source* source);
    // The communication the action acts on: a session, or the only session of a composite; else null.
    static Controllers::CommunicationSession* sessionOf(Actions::Source* source);
};

} // namespace Detail
} // namespace Orbic
