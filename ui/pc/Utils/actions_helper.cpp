#include "Utils/actions_helper.h"

#include <Orbic/Actions/Provider.h>
#include <Orbic/Actions/SourceComposite.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/MediaEngine/Call.h>

namespace Utils {

namespace {
// The source type of a composite of communication sessions.
const int KCommunicationSessionSource = 6;
} // namespace

QString ActionsHelper::getActionText(int actionId, const Orbic::Actions::Provider* provider, bool adding)
{
    using Action = Orbic::Actions::Action;
    const bool active = isMediaActiveForProvider(actionId, provider);
    switch (actionId) {
    case Action::AnswerCall: return tr("Answer Call");
    case Action::AnswerCallFromPhone: return tr("Answer Call from Phone");
    case Action::Chat: return active ? tr("End Chat") : adding ? tr("Add Chat") : tr("Chat");
    case Action::Call: return active ? tr("Hang Up") : adding ? tr("Add Call") : tr("Call");
    case Action::CallFromPhone:
        return active ? tr("Hang Up") : adding ? tr("Add Call from Phone") : tr("Call from Phone");
    case Action::VideoCall: return active ? tr("Remove Video") : adding ? tr("Add Video") : tr("Video Call");
    case Action::StartSharing: return active ? tr("End Sharing") : tr("Start Sharing");
    case Action::JoinRoom: return tr("Join Room");
    case Action::JoinHangout: return tr("Join Hangout");
    case Action::Email: return tr("Email");
    case Action::CopyPhoneNumber: return tr("Copy Phone Number");
    case Action::SetAsFavorite: return tr("Set as Favorite");
    case Action::RemoveFromFavorites: return tr("Remove from Favorites");
    case Action::ViewProfile: return tr("View Profile");
    case Action::EditProfile: return tr("Edit Profile");
    case Action::AddContact: return tr("Add Contact");
    case Action::Subscribe: return tr("Subscribe");
    case Action::Unsubscribe: return tr("Unsubscribe");
    case Action::DeleteContact: return tr("Delete Contact");
    case Action::EndAllCalls: return tr("End All Calls");
    case Action::EndAllChats: return tr("End All Chats");
    case Action::Conference: return tr("Conference");
    case Action::Transfer: return tr("Transfer");
    default: return QString();
    }
}

bool ActionsHelper::isMediaActive(int actionId, const QObject* source)
{
    const auto* session = qobject_cast<const Orbic::Controllers::CommunicationSession*>(source);
    if (!session)
        return false;
    using Action = Orbic::Actions::Action;
    switch (actionId) {
    case Action::Chat:
        return session->chatActive();
    case Action::Call:
        return session->callActive();
    case Action::CallFromPhone:
        return session->vexaCallActive();
    case Action::VideoCall: {
        if (!session->callActive())
            return false;
        const Orbic::MediaEngine::Call call = session->getCall();
        if (!call)
            return false;
        const auto videoState = call->getVideoState();
        return videoState != Orbic::MediaEngine::CallBasePtr::NotInACall
            && videoState != Orbic::MediaEngine::CallBasePtr::Disconnected;
    }
    case Action::StartSharing:
        return session->webCollabActive();
    default:
        return false;
    }
}

bool ActionsHelper::isMediaActiveForProvider(int actionId, const Orbic::Actions::Provider* provider)
{
    if (!provider)
        return false;
    const Orbic::Actions::Source* source = provider->getActionSource();
    if (const auto* composite = qobject_cast<const Orbic::Actions::SourceComposite*>(source)) {
        const QList<Orbic::Actions::Source*> sources = composite->getSources();
        return sources.size() == 1 && composite->getSourceType() == KCommunicationSessionSource
            && isMediaActive(actionId, sources.first());
    }
    return isMediaActive(actionId, source);
}

} // namespace Utils
