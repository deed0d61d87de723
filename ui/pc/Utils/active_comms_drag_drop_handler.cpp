/*
 * Decides and carries out drops on a row of the active-communications list. checkDropAllowed and
 * handleDropOnActiveComm both sort the dragged ids by kind: one id that is not from the contact
 * list goes through the session-to-session rules, and anything else goes through the invitation
 * rules. A single drop ends in a question window. Its Transfer and Conference buttons carry a
 * "targetContactId,droppedId" pair to transferButtonClicked and conferenceButtonClicked, or to a
 * DelayedAddParticipant when the target is a group. Ids are parsed by DropIds, and the same number
 * is looked up both in the session controller and in the contact store.
 */
#include "Utils/active_comms_drag_drop_handler.h"

#include "Dialogs/message_window.h"
#include "Utils/communication_session_ui_helper.h"
#include "Utils/delayed_add_participant.h"
#include "Utils/drop_ids.h"
#include "Utils/logging.h"
#include "application.h"

#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Controllers/CommsSessionController.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/MediaEngine/Call.h>
#include <Orbic/Sessions/SessionManagerBase.h>

#include <QPushButton>
#include <QSignalMapper>

namespace Utils {

namespace {

// Bits of the target's getState() that checkContactsDrop tests. With the chat bit set, every known
// dropped contact needs a chat address; with the call bit set, a call address.
const uint KChatFlag = 1;
const uint KCallFlag = 2;

// A call counts as settled while it is active (3) or held by the user (7).
bool isSettled(const Orbic::MediaEngine::Call& call)
{
    const int state = call->getCallState();
    return state == 3 || state == 7;
}

// Calls from the phone (types 2 and 5) only meet calls from the phone.
bool isPhoneFamily(const Orbic::MediaEngine::Call& call)
{
    const int type = call->getCallType();
    return type == 2 || type == 5;
}

} // namespace

ActiveCommsDragDropHandler::ActiveCommsDragDropHandler(Orbic::Sessions::SessionManagerBase* sessionManager,
                                                       bool transferEnabled,
                                                       Utils::CommunicationSessionUiHelper* uiHelper, QObject* parent)
    : DragDropHandlerBase(sessionManager, transferEnabled, uiHelper, parent)
{
}

ActiveCommsDragDropHandler::~ActiveCommsDragDropHandler() = default;

bool ActiveCommsDragDropHandler::checkDropAllowed(Orbic::Controllers::CommunicationSession* session,
                                                  const QString& ids, bool containsContacts)
{
    // Without a target or with an empty id list, nothing is ever accepted.
    if (!session || ids.isEmpty())
        return false;
    // A comma means several ids, and the contacts flag means the payload came from the contact
    // list; either one sends even a single id through the invitation rules.
    if (!ids.contains(QLatin1Char(',')) && !containsContacts)
        return checkSingleSessionDrop(session, ids);
    return checkContactsDrop(session, ids);
}

void ActiveCommsDragDropHandler::handleDropOnActiveComm(Orbic::Controllers::CommunicationSession* session,
                                                        const QString& ids, bool containsContacts)
{
    if (!session)
        return;
    // Unlike the check, only the comma decides here: one id, even one from the contact list, goes
    // through the single-drop question.
    if (!ids.contains(QLatin1Char(',')))
        handleSingleDrop(session, ids, m_transferEnabled);
    else
        handleMultipleDrop(session, ids, containsContacts);
}

QString ActiveCommsDragDropHandler::mergeSelections(const QString& actives, const QString& contacts) const
{
    // Whichever side is empty is returned alone, so no stray comma appears; for example "3" and
    // "8,9" give "3,8,9".
    if (contacts.isEmpty())
        return actives;
    if (actives.isEmpty())
        return contacts;
    return actives + QLatin1Char(',') + contacts;
}

void ActiveCommsDragDropHandler::transferButtonClicked(const QString& pair)
{
    const QStringList parts = DropIds::split(pair);
    // A payload that does not split into two parts cannot name both sessions, so nothing happens.
    if (parts.size() < 2)
        return;
    Orbic::Controllers::CommunicationSession* first = sessionOf(parts.at(0));
    Orbic::Controllers::CommunicationSession* second = sessionOf(parts.at(1));
    if (!first || !second)
        return;
    // For the pair "12,7", session 12 is linked to 7 with false, session 7 is linked to 12 with
    // true, and then session 7 starts the transfer with an empty string.
    first->setCallTransferAssociatedSession(second, false);
    second->setCallTransferAssociatedSession(first, true);
    // The dropped call goes to the target's call.
    second->transferCall(QString());
}

void ActiveCommsDragDropHandler::conferenceButtonClicked(const QString& pair)
{
    const QStringList parts = DropIds::split(pair);
    if (parts.size() < 2)
        return;
    // The whole pair, the target's own id included, is handed to the first session as the
    // participants to add.
    if (Orbic::Controllers::CommunicationSession* first = sessionOf(parts.at(0)))
        first->addParticipants(pair, QString());
}

Orbic::Controllers::CommunicationSession* ActiveCommsDragDropHandler::sessionOf(const QString& id) const
{
    int number = 0;
    // Without a controller, or with text that DropIds::parse rejects, there is no session;
    // contactOf turns the same number into a contact instead.
    if (!m_controller || !DropIds::parse(id, &number))
        return nullptr;
    return m_controller->getSession(number);
}

Orbic::Contacts::IContact* ActiveCommsDragDropHandler::contactOf(const QString& id) const
{
    int number = 0;
    const Orbic::Contacts::Contacts* store = m_contacts.Ptr();
    if (!store || !DropIds::parse(id, &number))
        return nullptr;
    return store->getContact(number);
}

bool ActiveCommsDragDropHandler::checkSingleSessionDrop(Orbic::Controllers::CommunicationSession* target,
                                                        const QString& id) const
{
    Orbic::Controllers::CommunicationSession* source = sessionOf(id);
    // A session cannot be dropped on itself.
    if (!source || source == target)
        return false;

    const Orbic::MediaEngine::Call targetCall = target->getCall();
    const Orbic::MediaEngine::Call sourceCall = source->getCall();
    // The media match when both sides have an open chat, or failing that, when both calls are of
    // the same family. For example, a phone call (type 2) dropped on a call of any type other than
    // 2 or 5 does not match. The match is worked out first but returned only after every rejection
    // below.
    bool mediaMatch = false;
    if (target->chatActive() && source->chatActive())
        mediaMatch = true;
    else if (targetCall && sourceCall)
        mediaMatch = isPhoneFamily(targetCall) == isPhoneFamily(sourceCall);

    // Rooms: only calls join them, and only another person's room takes no calls from outside.
    if (target->isVuDevoSession() && !targetCall)
        return false;
    if (source->isVuDevoSession() && !sourceCall)
        return false;
    if (source->isVuDevoSession() && target->isOwnVuDevoSession())
        return false;
    if (target->isVuDevoSession() && !target->isOwnVuDevoSession())
        return false;

    // The dragged call must be settled; a target call that is not yet settled is still accepted
    // when the target may invite.
    if (sourceCall && !isSettled(sourceCall))
        return false;
    if (targetCall && !isSettled(targetCall) && !target->isAllowedToInvite())
        return false;
    return mediaMatch;
}

bool ActiveCommsDragDropHandler::checkContactsDrop(Orbic::Controllers::CommunicationSession* target,
                                                   const QString& ids) const
{
    if (!target->isAllowedToInvite())
        return false;
    // A payload of which no id is a number (foreign text) invites nobody.
    if (!DropIds::anyParses(ids))
        return false;
    // For example, state 3 sets both bits, so each contact found needs both a call and a chat
    // address. Ids that name no contact are skipped, so a payload whose numbers match no contact
    // is accepted.
    const uint flags = target->getState();
    for (const QString& id : DropIds::split(ids)) {
        const Orbic::Contacts::IContact* contact = contactOf(id);
        if (!contact)
            continue;
        if ((flags & KCallFlag) && contact->getCallAddress().isEmpty())
            return false;
        if ((flags & KChatFlag) && contact->getChatAddress().isEmpty())
            return false;
    }
    return true;
}

void ActiveCommsDragDropHandler::handleMultipleDrop(Orbic::Controllers::CommunicationSession* target,
                                                    const QString& ids, bool containsContacts)
{
    // Only for dragged sessions, not contacts: each one with an open chat has that chat closed
    // before the whole, unchanged id list is handed to the target.
    if (!containsContacts) {
        for (const QString& id : DropIds::split(ids)) {
            Orbic::Controllers::CommunicationSession* dropped = sessionOf(id);
            if (dropped && dropped->chatActive())
                dropped->closeChat();
        }
    }
    target->addParticipants(ids, QString());
}

void ActiveCommsDragDropHandler::handleSingleDrop(Orbic::Controllers::CommunicationSession* target, const QString& id,
                                                  bool transferAllowed)
{
    const auto* targetContact = qobject_cast<const Orbic::Contacts::IContact*>(target->getContact());
    const Orbic::MediaEngine::Call targetCall = target->getCall();
    const QString pair =
        (targetContact ? QString::number(targetContact->getId()) : QString()) + QLatin1Char(',') + id;

    bool canInvite = target->isAllowedToInvite();
    // A transfer needs the handler's transfer setting and a call on the target. It is turned off
    // below when the dragged id has no session with a call.
    bool canTransfer = transferAllowed && targetCall;

    const Orbic::Contacts::IContact* droppedContact = contactOf(id);
    // The dragged id must name a contact; otherwise no question appears.
    if (!droppedContact)
        return;
    Orbic::Controllers::CommunicationSession* source = sessionOf(id);
    if (!source || !source->getCall())
        canTransfer = false;

    QString sourceName;
    // A dragged room cannot be invited, and it is named by its window title rather than by a
    // contact name.
    if (source && source->isVuDevoSession()) {
        canInvite = false;
        sourceName = m_uiHelper ? m_uiHelper->getFormCommunicationTitle(source) : QString();
    } else {
        sourceName = droppedContact->getDisplayName();
    }

    QString targetName;
    // For a group or room target, only a group may invite. When the user owns the target, only a
    // room keeps transfer, so the owner of a group call gets no Transfer button.
    if (target->isVuDevoSession() || target->isGroup()) {
        canInvite = !target->isVuDevoSession();
        if (canTransfer && target->isSessionOwner())
            canTransfer = target->isVuDevoSession();
        targetName = m_uiHelper ? m_uiHelper->getFormCommunicationTitle(target) : QString();
    } else {
        targetName = targetContact ? targetContact->getDisplayName() : QString();
    }

    // With neither choice left, the drop does nothing.
    if (canInvite || canTransfer)
        createTransferOrConferenceDialog(target, source, pair, canInvite, canTransfer, sourceName, targetName);
}

Dialogs::MessageWindow* ActiveCommsDragDropHandler::createTransferOrConferenceDialog(
    Orbic::Controllers::CommunicationSession* target, Orbic::Controllers::CommunicationSession* source,
    const QString& pair, bool canInvite, bool canTransfer, const QString& sourceName, const QString& targetName)
{
    // The question is chat-only when neither the target nor the dragged session has an active
    // call; this switches the texts and the invite button to chat wording.
    const bool chatOnly = !target->callActive() && !(source && source->callActive());

    QString title;
    QString text;
    // There are four wordings: both choices; inviting into a group; inviting into a one-to-one
    // session, which becomes a new conference or chat room; and transfer only.
    if (canInvite && canTransfer) {
        title = tr("Transfer or Conference");
        text = tr("Do you want to transfer %1 to %2 or start a conference?").arg(sourceName, targetName);
    } else if (canInvite && target->isGroup()) {
        title = chatOnly ? tr("Chat room") : tr("Conference");
        text = tr("Add %1 to %2?").arg(sourceName, chatOnly ? tr("chat room") : tr("conference call"));
    } else if (canInvite) {
        title = chatOnly ? tr("Chat room") : tr("Conference");
        text = tr("Do you want to %1?").arg(chatOnly ? tr("create a chat room") : tr("start a conference call"));
    } else {
        title = tr("Transfer");
        text = tr("Do you want to transfer %1 to %2?").arg(sourceName, targetName);
    }

    Dialogs::MessageWindow* box = Dialogs::MessageWindow::showQuestion(title, text, alwaysOnTop(),
                                                                       QDialogButtonBox::Cancel, false, false);
    APP_ASSERT_RETURN_VALUE(box, nullptr);

    // The question goes away with either call.
    if (const Orbic::MediaEngine::Call call = target->getCall())
        CONNECT4(call.Ptr(), SIGNAL(closed()), box, SLOT(close()));
    if (source) {
        if (const Orbic::MediaEngine::Call call = source->getCall())
            CONNECT4(call.Ptr(), SIGNAL(closed()), box, SLOT(close()));
    }

    if (canTransfer) {
        QPushButton* button = box->addButton(tr("Transfer"), QDialogButtonBox::AcceptRole, false);
        // The mapper is a child of the button, so it goes away with the window, and it attaches
        // the pair to the click.
        auto* mapper = new QSignalMapper(button);
        mapper->setMapping(button, pair);
        CONNECT4(button, SIGNAL(clicked()), mapper, SLOT(map()));
        CONNECT4(mapper, SIGNAL(mappedString(QString)), this, SLOT(transferButtonClicked(QString)));
    }
    if (canInvite) {
        QPushButton* button = box->addButton(chatOnly ? tr("Chat") : tr("Conference"), QDialogButtonBox::NoRole, false);
        if (target->isGroup()) {
            // Group targets add participants through a DelayedAddParticipant owned by this
            // handler. When the window is destroyed it is told to abort, and its aborted signal
            // deletes it.
            auto* delayed = new DelayedAddParticipant(target, pair, this);
            CONNECT4(button, SIGNAL(clicked()), delayed, SLOT(addParticipants()));
            CONNECT4(box, SIGNAL(destroyed()), delayed, SLOT(abort()));
            CONNECT4(delayed, SIGNAL(aborted()), delayed, SLOT(deleteLater()));
        } else {
            auto* mapper = new QSignalMapper(button);
            mapper->setMapping(button, pair);
            CONNECT4(button, SIGNAL(clicked()), mapper, SLOT(map()));
            CONNECT4(mapper, SIGNAL(mappedString(QString)), this, SLOT(conferenceButtonClicked(QString)));
        }
    }
    box->setFocusedButton(QDialogButtonBox::Cancel);
    APP_LOG(2) << "createTransferOrConferenceDialog: " << title;
    return box;
}

} // namespace Utils
