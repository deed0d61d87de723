/*
 * Narrows the shared error-banner model to four connectivity errors worded for the conference
 * room. fillTexts sets the title by error id, and addData passes only those same four ids to the
 * base model.
 */
#include "Models/conf_room_error_info_model.h"

namespace Models {

ConfRoomErrorInfoModel::ConfRoomErrorInfoModel(Orbic::Sessions::SessionManagerBase* session,
                                               Orbic::Actions::WebcollabEnabler* webcollabEnabler,
                                               bool combineXmppAndSip, QObject* parent)
    : ErrorInfoModel(session, webcollabEnabler, combineXmppAndSip, parent)
{
}

ConfRoomErrorInfoModel::~ConfRoomErrorInfoModel() = default;

void ConfRoomErrorInfoModel::fillTexts(ErrorInfoData& data)
{
    switch (data.id) {
    case Network:
        // The second argument, "ERROR", is the translation context that tells translators these
        // are error texts.
        data.title = tr("All network-based features are unavailable. Check your network connection. If the problem persists, contact your administrator.", "ERROR");
        break;
    case SIP:
        data.title = tr("Calls are currently unavailable. If the problem persists, contact your administrator.", "ERROR");
        break;
    case XMPP:
        data.title = tr("Chat is currently unavailable. If the problem persists, contact your administrator.", "ERROR");
        break;
    case XMPPAndSIP:
        data.title = tr("Calls and chat are currently unavailable. If the problem persists, contact your administrator.", "ERROR");
        break;
    // Other ids keep whatever title they already had.
    default:
        break;
    }
}

void ConfRoomErrorInfoModel::addData(const ErrorInfoData& data)
{
    switch (data.id) {
    case Network:
    case SIP:
    case XMPP:
    case XMPPAndSIP:
        ErrorInfoModel::addData(data);
        break;
    // Any other id is dropped without reaching the base model.
    default:
        break;
    }
}

} // namespace Models
