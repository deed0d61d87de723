/*
 * Keeps, in one submenu model, an entry for each session of the controller other than the
 * handler's own, as transfer or conference targets. The constructor lists the sessions already
 * present and then follows the controller's created, removed, ready and modified signals. Each
 * listed session and the own session are connected so that their changes recompute visibility: a
 * change to the own session rechecks every entry, and a change to another session rechecks only
 * its own entry. Choosing an entry goes through `execute`, which checks again before asking the
 * controller to act. Entries are keyed by the raw session pointer and held as guarded pointers.
 */
#include "Utils/Menu/transfer_conference_handler.h"

#include "Dialogs/message_window.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/aggregation_enabler.h"
#include "Utils/logging.h"

#include <Orbic/Actions/Action.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Controllers/ChatInterface.h>
#include <Orbic/Controllers/CommsSessionController.h>
#include <Orbic/Controllers/CommunicationSession.h>

namespace Utils {

TransferConferenceHandler::TransferConferenceHandler(Menu::MenuModel* menu, bool transfer,
                                                     const QString& ownContactText,
                                                     CommunicationsWindowManager* windowManager,
                                                     Orbic::Controllers::CommsSessionController* sessionController,
                                                     Orbic::Controllers::CommunicationSession* session, QObject* parent)
    : QObject(parent)
    , m_Menu(menu)
    , m_Session(session)
    , m_CommsSessionController(sessionController)
    , m_CommsWindowManager(windowManager)
    , m_Transfer(transfer)
    , m_OwnContactText(ownContactText)
{
    APP_LOG(2) << "handler: " << static_cast<const QObject*>(this) << " session: " << static_cast<QObject*>(session);
    // With a null menu, session or controller the constructor stops here: no entries and no
    // connections.
    APP_ASSERT_RETURN(m_Menu);
    APP_ASSERT_RETURN(m_Session);
    APP_ASSERT_RETURN(m_CommsSessionController);
    // Connected first, so changes to the own session reach onSessionModified and recheck all
    // entries.
    connectToSession(m_Session);
    const QList<Orbic::Controllers::CommunicationSession*> sessions = m_CommsSessionController->commsList();
    for (Orbic::Controllers::CommunicationSession* other : sessions) {
        // Null pointers and the own session are never listed.
        if (other && other != m_Session)
            onSessionCreated(other);
    }
    // The signal's extra bool is dropped by the one-argument slot.
    CONNECT4(m_CommsSessionController.data(),
             SIGNAL(sessionCreated( Orbic::Controllers::CommunicationSession *, bool )), this,
             SLOT(onSessionCreated( Orbic::Controllers::CommunicationSession * )));
    CONNECT4(m_CommsSessionController.data(), SIGNAL(sessionRemoved( Orbic::Controllers::CommunicationSession * )),
             this, SLOT(onSessionRemoved( Orbic::Controllers::CommunicationSession * )));
    // Ready and modified both land in onSessionModified, which ignores sessions that are neither
    // the own one nor listed.
    CONNECT4(m_CommsSessionController.data(), SIGNAL(sessionReady( Orbic::Controllers::CommunicationSession * )),
             this, SLOT(onSessionModified( Orbic::Controllers::CommunicationSession * )));
    CONNECT4(m_CommsSessionController.data(), SIGNAL(sessionModified( Orbic::Controllers::CommunicationSession * )),
             this, SLOT(onSessionModified( Orbic::Controllers::CommunicationSession * )));
}

TransferConferenceHandler::~TransferConferenceHandler()
{
    APP_LOG(2) << "handler: " << static_cast<const QObject*>(this);
}

Menu::MenuItem* TransferConferenceHandler::getMenuItem(Orbic::Controllers::CommunicationSession* session) const
{
    // Null for a session that was never listed, and also once its entry has been destroyed.
    return m_MenuItems.value(session).data();
}

// Tried in order: the contact's name for a non-group session, then a non-empty chat title, then
// "Group Communication". A group session whose chat is titled "Team" shows "Team"; a null session
// gives an empty string.
QString TransferConferenceHandler::sessionTitle(const Orbic::Controllers::CommunicationSession* session)
{
    if (!session)
        return QString();
    if (auto* contact = qobject_cast<Orbic::Contacts::IContact*>(session->getContact())) {
        if (!session->isGroup())
            return contact->getName();
    }
    if (Orbic::Controllers::ChatInterface* chat = session->getChatInterface()) {
        if (!chat->getTitle().isEmpty())
            return chat->getTitle();
    }
    return tr("Group Communication");
}

void TransferConferenceHandler::connectToSession(Orbic::Controllers::CommunicationSession* session)
{
    // Only the session argument of the five-argument signal is used.
    CONNECT4(session,
             SIGNAL(sessionStateChanged( Orbic::Controllers::CommunicationSession *, unsigned int, unsigned int, bool, bool )),
             this, SLOT(onSessionModified( Orbic::Controllers::CommunicationSession * )));
    // The argument-free slot finds the session through sender().
    CONNECT4(session, SIGNAL(allowedToInviteChanged()), this, SLOT(onSessionModified()));
    // The simulated core tells media changes by the state flags and the call's state.
    CONNECT4(session, SIGNAL(stateFlagsChanged()), this, SLOT(onSessionModified()));
    CONNECT4(session, SIGNAL(callStateChanged( Orbic::MediaEngine::CallBasePtr *, Orbic::MediaEngine::CallBasePtr::CallState )),
             this, SLOT(onSessionModified()));
}

void TransferConferenceHandler::onSessionCreated(Orbic::Controllers::CommunicationSession* sess)
{
    APP_LOG(2) << "session: " << static_cast<QObject*>(sess);
    // The own session is rejected instead of being listed as its own target.
    if (sess == m_Session) {
        APP_CHECK(sess != m_Session);
        return;
    }
    // Its changes now refresh its entry through onSessionModified.
    connectToSession(sess);
    createMenuItem(sess);
}

int TransferConferenceHandler::insertionRow() const
{
    // The handler's entries end its section: before the k-th separator of the submenu.
    const int k = m_Transfer ? 3 : 1;
    int seen = 0;
    for (int row = 0; row < m_Menu->rowCount(); ++row) {
        Menu::MenuItem* item = m_Menu->getItemAt(row);
        // The count grows only on separators. In a transfer submenu [exec, exec, sep, A, sep, B,
        // sep, C] the third separator is row 6, so the entry goes to row 6; with fewer separators
        // -1 appends.
        if (item && item->isSeparator() && ++seen == k)
            return row;
    }
    return -1;
}

void TransferConferenceHandler::createMenuItem(Orbic::Controllers::CommunicationSession* session)
{
    APP_ASSERT_RETURN(m_Menu);
    APP_ASSERT_RETURN(session);
    // A second entry for the same session is refused.
    APP_ASSERT_RETURN(!m_MenuItems.contains( session ));
    // A child of the model with empty text, not yet in a row.
    Menu::MenuItem* entry = m_Menu->createMenuItem(QString());
    m_MenuItems.insert(session, entry);
    // After the session is deleted the retitle gives sessionTitle(nullptr), an empty text.
    QPointer<Orbic::Controllers::CommunicationSession> guarded(session);
    auto retitle = [entry, guarded]() { entry->setText(sessionTitle(guarded.data())); };
    retitle();
    // `entry` is the receiver context, so these connections end when the entry is destroyed.
    connect(session, &Orbic::Controllers::CommunicationSession::contactChanged, entry, retitle);
    connect(session, &Orbic::Controllers::CommunicationSession::stateFlagsChanged, entry, retitle);
    m_Menu->addMenuItem(entry, insertionRow());
    // A deleted target reaches execute as null and gets the "ended" message.
    connect(entry, &Menu::MenuItem::triggered, this, [this, guarded]() { execute(guarded.data()); });
    // The entry starts hidden or shown according to the current rules.
    checkMenuItemVisibility(session);
}

bool TransferConferenceHandler::isAllowed(Orbic::Controllers::CommunicationSession* sess) const
{
    if (!m_Session || !sess)
        return false;
    // A transfer must be accepted by canTransferWith; a conference needs any non-zero conferencing
    // option.
    const bool allowed = m_Transfer ? m_Session->canTransferWith(sess, m_OwnContactText)
                                    : m_Session->getConferencingOptions(sess, m_OwnContactText) != 0;
    // Only transfers are blocked, and only while the own call is an executive call.
    const bool blocked = m_Transfer && m_Session->getCall() && m_Session->getCall()->isExecutiveCall();
    return allowed && !blocked;
}

void TransferConferenceHandler::checkMenuItemVisibility(Orbic::Controllers::CommunicationSession* sess)
{
    APP_ASSERT_RETURN(sess);
    // A destroyed entry leaves a null pointer here and the check stops.
    Menu::MenuItem* entry = m_MenuItems.value(sess).data();
    APP_ASSERT_RETURN(entry);
    // Without its own session the handler offers nothing: a stale entry would act on a session that is gone.
    const bool visible = isAllowed(sess);
    // Set on the entry's aggregator with this handler as the second argument.
    entry->getAggregator()->setVisible(visible, this);
    APP_LOG(1) << entry->getText() << " visible: " << visible;
}

void TransferConferenceHandler::onSessionModified(Orbic::Controllers::CommunicationSession* sess)
{
    // The own session's state affects every pair, so every listed entry is rechecked.
    if (sess && sess == m_Session) {
        const QList<Orbic::Controllers::CommunicationSession*> listed = m_MenuItems.keys();
        for (Orbic::Controllers::CommunicationSession* other : listed)
            checkMenuItemVisibility(other);
    } else if (sess && m_MenuItems.contains(sess)) {
        checkMenuItemVisibility(sess);
    }
}

void TransferConferenceHandler::onSessionModified()
{
    // A sender that is not a session gives null, which changes nothing.
    onSessionModified(qobject_cast<Orbic::Controllers::CommunicationSession*>(sender()));
}

void TransferConferenceHandler::onSessionRemoved(Orbic::Controllers::CommunicationSession* sess)
{
    APP_LOG(2) << "session: " << static_cast<QObject*>(sess);
    // The entries are kept but, with no own session, isAllowed is false for each.
    if (sess == m_Session) {
        m_Session = nullptr;
        // Nothing can be transferred or joined any more: hide every entry.
        const QList<Orbic::Controllers::CommunicationSession*> listed = m_MenuItems.keys();
        for (Orbic::Controllers::CommunicationSession* other : listed)
            checkMenuItemVisibility(other);
        return;
    }
    if (!m_MenuItems.contains(sess)) {
        APP_CHECK(m_MenuItems.contains( sess ));
        return;
    }
    // Taken out of the map first, so a later signal for this session finds it unlisted; a
    // destroyed entry or menu means only the map changes.
    QPointer<Menu::MenuItem> entry = m_MenuItems.take(sess);
    if (entry && m_Menu)
        m_Menu->removeMenuItem(entry.data());
}

void TransferConferenceHandler::execute(Orbic::Controllers::CommunicationSession* target)
{
    // The target must still be in the controller's list, not merely alive.
    const bool targetListed = target && m_CommsSessionController
                              && m_CommsSessionController->commsList().contains(target);
    if (!m_Session || !targetListed || !isAllowed(target)) {
        const QString title = m_Transfer ? tr("Unable to Transfer") : tr("Unable to Conference");
        // "Ended" covers a missing own session or target; otherwise the operation is named as not
        // allowed now.
        const QString text = !m_Session || !targetListed
                                 ? tr("The other communication has ended.")
                                 : (m_Transfer ? tr("This call cannot be transferred to that communication now.")
                                               : tr("These communications cannot be joined now."));
        Dialogs::MessageWindow::showInformation(title, text, false, 0, QDialogButtonBox::Ok, false, nullptr);
        return;
    }
    // Carried out on the own session with the chosen target.
    m_CommsSessionController->handleAction(m_Transfer ? Orbic::Actions::Action::Transfer
                                                      : Orbic::Actions::Action::Conference,
                                           m_Session.data(), target);
}

} // namespace Utils
