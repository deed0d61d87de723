/*
 * Registers the core's custom value, enum, pointer and list types with the Qt meta-type system
 * under their fully qualified names. Queued connections, string-based connections and name-based
 * meta-calls can then resolve these types. registerMetaTypes does the work once through a
 * function-local static, and a load-time constructor function calls it, so later explicit calls do
 * nothing. A type name that is not registered resolves to QMetaType::UnknownType. For example,
 * MetaFunctor::exec then falls back to a class-name check for pointer parameters and rejects value
 * parameters.
 */
#include "metatypes.h"

#include <Orbic/Actions/Action.h>
#include <Orbic/Actions/ActionData.h>
#include <Orbic/Actions/EmailEnabler.h>
#include <Orbic/ApiProvider/Controller.h>
#include <Orbic/Client.h>
#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/ContactPtr.h>
#include <Orbic/Contacts/Properties.h>
#include <Orbic/Controllers/ChatInterface.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/Data/CommsSessionParticipant.h>
#include <Orbic/MediaEngine/Call.h>
#include <Orbic/Presence/PresenceOnDemandHandler.h>
#include <Orbic/Settings.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Sessions/SessionModel.h>
#include <Orbic/Sessions/SubSession.h>
#include <Orbic/Testing/Driver.h>
#include <Orbic/Utils/Credentials.h>
#include <Orbic/Utils/Location.h>
#include <Orbic/Vexa/VexaErrorInfo.h>
#include <Orbic/VuDevo/Controller.h>

#include <QAbstractItemModel>
#include <QMetaType>

namespace Orbic {
namespace Detail {

void registerMetaTypes()
{
    // A function-local static is initialized exactly once, even when several threads call in at
    // the same time. The lambda body therefore runs once, and every later call returns
    // immediately.
    static const bool registered = []() {
        // Each name is spelled fully qualified, as it appears in normalized signatures, so a
        // lookup by the exact parameter string of a signal or slot finds the type.
        qRegisterMetaType<Orbic::Sessions::SessionManagerBase::State>("Orbic::Sessions::SessionManagerBase::State");
        qRegisterMetaType<Orbic::Sessions::SessionManagerBase::Error>("Orbic::Sessions::SessionManagerBase::Error");
        qRegisterMetaType<Orbic::Sessions::SessionManagerBase*>("Orbic::Sessions::SessionManagerBase*");
        qRegisterMetaType<Orbic::Sessions::SubSession::State>("Orbic::Sessions::SubSession::State");
        qRegisterMetaType<Orbic::Sessions::SubSession::Type>("Orbic::Sessions::SubSession::Type");
        qRegisterMetaType<Orbic::Sessions::SubSession*>("Orbic::Sessions::SubSession*");
        // Normalized signatures keep const on pointed-to types, so const pointers need their own
        // names next to the non-const ones.
        qRegisterMetaType<const Orbic::Sessions::SubSession*>("const Orbic::Sessions::SubSession*");
        qRegisterMetaType<Orbic::Sessions::SessionModel*>("Orbic::Sessions::SessionModel*");
        qRegisterMetaType<Orbic::Settings::SettingsType>("Orbic::Settings::SettingsType");
        qRegisterMetaType<Orbic::Utils::Credentials::CredentialsData>("Orbic::Utils::Credentials::CredentialsData");
        qRegisterMetaType<Orbic::Utils::Credentials::UserCredentials>("Orbic::Utils::Credentials::UserCredentials");
        qRegisterMetaType<Orbic::Vexa::VexaErrorInfo>("Orbic::Vexa::VexaErrorInfo");
        qRegisterMetaType<Orbic::Contacts::Contacts*>("Orbic::Contacts::Contacts*");
        qRegisterMetaType<Orbic::VuDevo::Controller*>("Orbic::VuDevo::Controller*");
        qRegisterMetaType<Orbic::Testing::Call>("Orbic::Testing::Call");
        qRegisterMetaType<Orbic::Contacts::ContactPtr>("Orbic::Contacts::ContactPtr");
        qRegisterMetaType<Orbic::Contacts::Const::ContactPtr>("Orbic::Contacts::Const::ContactPtr");
        qRegisterMetaType<Orbic::Contacts::GroupPtr>("Orbic::Contacts::GroupPtr");
        // A list type needs its own registration; registering the element type does not register
        // QList of it.
        qRegisterMetaType<QList<Orbic::Contacts::ContactPtr>>("QList<Orbic::Contacts::ContactPtr>");
        qRegisterMetaType<Orbic::Contacts::Properties::Key>("Orbic::Contacts::Properties::Key");
        qRegisterMetaType<Orbic::Contacts::IContact::BlfState>("Orbic::Contacts::IContact::BlfState");
        qRegisterMetaType<Orbic::MediaEngine::Call>("Orbic::MediaEngine::Call");
        qRegisterMetaType<Orbic::MediaEngine::CallBasePtr::CallState>("Orbic::MediaEngine::CallBasePtr::CallState");
        qRegisterMetaType<Orbic::Contacts::IContact*>("Orbic::Contacts::IContact*");
        qRegisterMetaType<Orbic::Controllers::CommunicationSession*>("Orbic::Controllers::CommunicationSession*");
        qRegisterMetaType<Orbic::Controllers::ChatInterface*>("Orbic::Controllers::ChatInterface*");
        qRegisterMetaType<Orbic::MediaEngine::CallBasePtr*>("Orbic::MediaEngine::CallBasePtr*");
        qRegisterMetaType<Orbic::Presence::PresenceOnDemandHandler*>("Orbic::Presence::PresenceOnDemandHandler*");
        qRegisterMetaType<Orbic::Data::CommsSessionParticipant::ChatAffiliation>(
            "Orbic::Data::CommsSessionParticipant::ChatAffiliation");
        qRegisterMetaType<Orbic::Data::CommsSessionParticipant::ParticipantLeaveReason>(
            "Orbic::Data::CommsSessionParticipant::ParticipantLeaveReason");
        qRegisterMetaType<Orbic::Actions::Action::Id>("Orbic::Actions::Action::Id");
        qRegisterMetaType<Orbic::Actions::ActionData>("Orbic::Actions::ActionData");
        qRegisterMetaType<QList<Orbic::Actions::ActionData>>("QList<Orbic::Actions::ActionData>");
        qRegisterMetaType<const Orbic::Actions::Enabler*>("const Orbic::Actions::Enabler*");
        qRegisterMetaType<Orbic::Utils::Location::Info>("Orbic::Utils::Location::Info");
        qRegisterMetaType<QAbstractItemModel*>("QAbstractItemModel*");
        return true;
    }();
    // The flag exists only to trigger the one-time initialization. Q_UNUSED silences the
    // unused-variable warning.
    Q_UNUSED(registered)
}

} // namespace Detail
} // namespace Orbic

// Declared static so the symbol stays local to this translation unit.
static void registerOrbicMetaTypesAtLoad()
{
    Orbic::Detail::registerMetaTypes();
}
// Runs registerOrbicMetaTypesAtLoad during static initialization, while the module is being loaded
// and before its other code runs.
Q_CONSTRUCTOR_FUNCTION(registerOrbicMetaTypesAtLoad)
