// The communications window's participants and call tools: the participants in name order with their selection,
// hover card and pop-up menus; the add, transfer and park panels with their contact search; the transfer button of
// a consultation call; recording, the call's security classification, the call debug window, the way to the
// preferences and the errors of the moderator's conference commands.

#include "libqml/components/communications_window.h"

#include "Dialogs/message_window.h"
#include "Providers/factory.h"
#include "Providers/profile_picture_helper.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/logging.h"
#include "Utils/participant_menu_actions.h"
#include "Utils/participant_selection_handler.h"
#include "libqml/components/call_debug_window.h"
#include "libqml/components/contact_mouse_over.h"

#include <Orbic/Actions/Action.h>
#include <Orbic/Actions/Provider.h>
#include <Orbic/Configuration/Config.h>
#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/Controllers/SecurityClassificationController.h>
#include <Orbic/Data/CommsSessionParticipant.h>
#include <Orbic/MediaEngine/Call.h>
#include <Orbic/Models/CommsSessionParticipants.h>
#include <Orbic/Models/CommsSessionParticipantsSort.h>
#include <Orbic/Models/Helper.h>
#include <Orbic/Models/SearchFilter.h>
#include <Orbic/Models/SelectionHandler.h>
#include <Orbic/Sessions/SessionManagerBase.h>

#include <QCursor>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QMenu>
#include <QScreen>

namespace QML {

namespace {

using Session = Orbic::Controllers::CommunicationSession;
using Participant = Orbic::Data::CommsSessionParticipant;
using CallState = Orbic::MediaEngine::CallBasePtr::CallState;

// The moderator's commands may be used by the owner of any session when the service says so.
const int KConfigOwnerModerates = 83;

// Gives the participant held in a QML value, or null when the value holds no QObject or an object
// of another type.
Participant* participantOf(const QVariant& value)
{
    return qobject_cast<Participant*>(value.value<QObject*>());
}

// Counts a call as up while it is in a call, on hold, or held by the peer; a null call is never
// up. Transfer and park use this to check that there is still a call to hand over.
bool callIsUp(const Orbic::MediaEngine::Call& call)
{
    if (!call)
        return false;
    const int state = call->getCallState();
    return state == Orbic::MediaEngine::CallBasePtr::InACall || state == Orbic::MediaEngine::CallBasePtr::OnHold
        || state == Orbic::MediaEngine::CallBasePtr::OnHoldByPeer;
}

} // namespace

void CommunicationsWindow::setUpCallTools()
{
    // Builds the chain that QML sees: the participants list feeds the sort proxy, and the sort
    // proxy feeds the selection handler. The handler also owns the item selection model made over
    // it.
    m_ParticipantsSort = new Orbic::Models::CommsSessionParticipantsSort(this);
    m_ParticipantsSelection = new Orbic::Models::SelectionHandler(
        m_ParticipantsSort, Orbic::Models::Groups::ItemType(Orbic::Models::ItemKind::Participant), this);
    auto* selection = new QItemSelectionModel(m_ParticipantsSelection, m_ParticipantsSelection);
    // The handler is given the selection model before the model is installed on the proxy, so it
    // sees the selection from the first row change.
    m_ParticipantSelectionHandler = new Utils::ParticipantSelectionHandler(m_ParticipantsSelection, selection, this);
    m_ParticipantsSelection->setSelectionModel(selection);

    // The actions on one participant's contact: its card, a chat or a call with it, joining its room.
    Orbic::Actions::Provider* participantProvider = nullptr;
    // Without a factory there is no provider, and the menu actions are built with a null provider.
    if (m_Factory) {
        participantProvider = m_Factory->createActionsProvider(this, true);
        if (participantProvider)
            participantProvider->setAcceptedActions(
                {Orbic::Actions::Action::JoinRoom, Orbic::Actions::Action::JoinHangout,
                 Orbic::Actions::Action::ViewProfile, Orbic::Actions::Action::EditProfile,
                 Orbic::Actions::Action::AddContact, Orbic::Actions::Action::Chat, Orbic::Actions::Action::Call},
                false);
    }
    m_ParticipantMenuActions = new Utils::Actions::ParticipantMenuActions(m_SessionManager, participantProvider,
                                                                         this);

    // When there is no session manager or no controller, QML gets a null classifications model
    // instead of a stale one.
    Orbic::Controllers::SecurityClassificationController* levels =
        m_SessionManager ? m_SessionManager->securityClassificationController() : nullptr;
    setContextProperty(QStringLiteral("callClassificationsModel"),
                       levels ? levels->getCallClassificationsModel() : nullptr);

    // The hover card belongs to an active window, so it goes away as soon as this window loses
    // activation.
    connect(this, &QWindow::activeChanged, this, [this]() {
        if (!isActive())
            hideParticipantMouseOver();
    });
    Session* session = m_Session;
    // Without a session the participant tools above still exist, but no call signals are wired and
    // the transfer button keeps its default state.
    if (!session)
        return;
    // The transfer button's visibility depends on the call, on the associated first call and on
    // the call state. Each of these three signals recomputes it.
    CONNECT3(this, session, SIGNAL(callChanged()), SLOT(setCallTransferButtonVisibility()));
    CONNECT3(this, session, SIGNAL(hasAssociatedFirstCallChanged()), SLOT(setCallTransferButtonVisibility()));
    connect(session, &Session::callStateChanged, this, [this]() { setCallTransferButtonVisibility(); });
    connect(session, &Session::callParkFailed, this, &CommunicationsWindow::onCallParkFailed);
    connect(session, &Session::callChanged, this, [this]() {
        // The sound played into the call goes with the call.
        if (m_Session && !m_Session->getCall())
            releaseSoundCopy();
    });
    // A sound file chosen in this window reaches the call only through the session's
    // playFileIntoCall.
    CONNECT4(this, SIGNAL(startPlayingFileIntoCall(QString)), session, SLOT(playFileIntoCall(QString)));
    // Sets the button's visibility at once, since the signals above fire only on later changes.
    setCallTransferButtonVisibility();
}

// --- participants --------------------------------------------------------------------------------------------------

void CommunicationsWindow::setParticipants(Orbic::Models::CommsSessionParticipants* participants)
{
    // Without a session, the moderator rules below cannot be judged, so nothing is installed.
    if (!m_Session) {
        APP_LOG(4) << "m_Session failed. Returning from failed assertion";
        return;
    }
    // Giving the same list again does nothing: no new selection, no signal and no duplicate
    // connections. A null list replaces a non-null one, but a null list given while none is set is
    // ignored.
    if (!m_ParticipantsSort || m_ParticipantsSort->sourceModel() == participants)
        return;
    m_Participants = participants;
    m_ParticipantsSort->setSourceModel(participants);
    // Sorts on column 0 in ascending order. A later name change triggers invalidate, which
    // re-sorts the rows.
    m_ParticipantsSort->sort(0, Qt::AscendingOrder);
    // Points the selection handler at the sort proxy again after the proxy's source changed.
    m_ParticipantsSelection->setSourceModel(m_ParticipantsSort);

    // A fresh selection over the new list; the handler of the old one stays with the window until it goes.
    auto* selection = new QItemSelectionModel(m_ParticipantsSelection, m_ParticipantsSelection);
    m_ParticipantSelectionHandler = new Utils::ParticipantSelectionHandler(m_ParticipantsSelection, selection, this);
    m_ParticipantsSelection->setSelectionModel(selection);
    emit participantsChanged();

    // A null list still leaves the window with an empty, freshly selected list and a
    // participantsChanged signal, but nothing to connect.
    if (!participants)
        return;
    const Orbic::Configuration::Config* config = m_SessionManager ? m_SessionManager->configuration() : nullptr;
    // The owner may moderate only when the configuration exists, its flag is set and this user
    // owns the session. If the configuration is missing, this is false.
    const bool ownerModerates = config && config->value(KConfigOwnerModerates).toBool() && m_Session->isSessionOwner();
    // Conference errors are reported, and the moderator handler installed, only for the user's own
    // Vu Devo session or for an owner allowed to moderate.
    if (m_Session->isOwnVuDevoSession() || ownerModerates) {
        CONNECT4(participants, SIGNAL(errorReceived(Orbic::VuDevo::MeetMeErrorType)), this,
                 SLOT(onMeetMeErrorReceived(Orbic::VuDevo::MeetMeErrorType)));
        m_ParticipantMenuActions->setMeetMeVexaActionsHandler(participants->getMeetMeVexaActionsHandler());
    }
    // This connection is made in every case, so a handler the list announces later always reaches
    // the menu actions, even outside the moderator case.
    CONNECT4(participants, SIGNAL(vexaActionsHandlerChanged(Orbic::VuDevo::MeetMeVexaActionsHandler*)),
             m_ParticipantMenuActions, SLOT(setMeetMeVexaActionsHandler(Orbic::VuDevo::MeetMeVexaActionsHandler*)));
    CONNECT4(participants, SIGNAL(participantNameChanged(QString, QString)), m_ParticipantsSort, SLOT(invalidate()));
    m_ParticipantMenuActions->setParticipants(participants);
}

QAbstractItemModel* CommunicationsWindow::participantsList() const
{
    // QML gets the top of the chain, sorted and selectable, never the raw participants list.
    return m_ParticipantsSelection;
}

QObject* CommunicationsWindow::participantSelectionHandlerObject() const
{
    return m_ParticipantSelectionHandler;
}

void CommunicationsWindow::primarySortFieldChanged()
{
    // Re-sorts the participants by the field now chosen. The own name and the contact's name are
    // then refreshed, because their display follows the same field.
    if (m_ParticipantsSort)
        m_ParticipantsSort->changePrimarySortField(Orbic::Models::Helper::getPrimarySortField());
    emit ownNameChanged();
    if (m_Session)
        contactNameOrPresenceChanged();
}

void CommunicationsWindow::showParticipantPopupMenu(QList<QObject*> objects)
{
    if (!m_Session || !m_ParticipantMenuActions)
        return;
    QList<Participant*> participants;
    // Objects that are not participants are dropped. An empty list still goes to the menu builder,
    // and when it returns no menu nothing opens.
    for (QObject* object : objects) {
        if (auto* participant = qobject_cast<Participant*>(object))
            participants.append(participant);
    }
    if (QMenu* menu = m_ParticipantMenuActions->createParticipantMenu(m_Session, participants))
        openMenu(menu, QPoint(0, 0), true);
}

void CommunicationsWindow::showOwnParticipantPopupMenu()
{
    if (!m_Session || !m_ParticipantMenuActions)
        return;
    auto* menu = new QMenu();
    m_ParticipantMenuActions->addOwnParticipantMenuActions(menu, m_Session);
    CONNECT4(menu, SIGNAL(aboutToHide()), this, SLOT(ownParticipantMenuAboutToHide()));
    // The flag is raised before the menu opens and stays true until the menu's aboutToHide lowers
    // it again.
    m_OwnParticipantMenuVisible = true;
    emit ownParticipantMenuVisibleChanged();
    openMenu(menu, QPoint(0, 0), true);
}

void CommunicationsWindow::ownParticipantMenuAboutToHide()
{
    m_OwnParticipantMenuVisible = false;
    emit ownParticipantMenuVisibleChanged();
}

QPoint CommunicationsWindow::participantMouseOverPosition(const QPoint& cursor, const QRect& area, const QSize& card)
{
    // Places the card 5 pixels right of the cursor, or 5 pixels left of it when it would pass the
    // area's right edge. It goes below the cursor, or above it when it would pass the bottom edge.
    // QRect's right() and bottom() are the last pixel, hence the +1. Example with a 1920×1080 area
    // and a 300×200 card: a cursor at (1800, 950) gives x = 1805, and 2105 > 1920, so x = 1495; y
    // = 950, and 1150 > 1080, so y = 750.
    int x = cursor.x() + 5;
    if (x + card.width() > area.right() + 1)
        x = cursor.x() - card.width() - 5;
    int y = cursor.y();
    if (y + card.height() > area.bottom() + 1)
        y = cursor.y() - card.height();
    return QPoint(x, y);
}

void CommunicationsWindow::showParticipantMouseOver(QVariant participant)
{
    Participant* who = participantOf(participant);
    // A card is shown only for a real participant, only while this window has the focus, and only
    // with a factory to build it.
    if (!who || QGuiApplication::focusWindow() != this || !m_Factory)
        return;
    // Only one card exists at a time: the earlier one is deleted later, once control returns to
    // the event loop.
    if (m_ParticipantMouseOver)
        m_ParticipantMouseOver->deleteLater();
    // Has no parent, so the card is its own top-level window and may lie outside this window.
    m_ParticipantMouseOver = new ContactMouseOver(m_Factory, nullptr);
    m_ParticipantMouseOver->setContextProperty(QStringLiteral("profilePictureHelper"),
                                               m_Factory->getProfilePictureHelper());
    m_ParticipantMouseOver->activate();
    m_ParticipantMouseOver->setContact(who->getContact());
    m_ParticipantMouseOver->setAffiliation(who->getChatAffiliation());
    // Keeps the shown affiliation current while the card lives. Qt drops the connection when the
    // card is destroyed.
    connect(who, &Participant::chatAffiliationChanged, m_ParticipantMouseOver.data(), &ContactMouseOver::setAffiliation);
    // The card is sized to its contents before it is placed, so the placement uses its real size.
    m_ParticipantMouseOver->resizeToContents();

    const QPoint cursor = QCursor::pos();
    QScreen* screen = QGuiApplication::screenAt(cursor);
    // Falls back from the cursor's screen to this window's screen, and then to this window's own
    // size at the origin.
    if (!screen)
        screen = this->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), size());
    m_ParticipantMouseOver->setPosition(participantMouseOverPosition(cursor, area, m_ParticipantMouseOver->size()));
    m_ParticipantMouseOver->show();
    m_ParticipantMouseOver->raise();
}

void CommunicationsWindow::hideParticipantMouseOver()
{
    if (!m_ParticipantMouseOver)
        return;
    m_ParticipantMouseOver->hide();
    m_ParticipantMouseOver->deleteLater();
    // Cleared at once, so later calls see no card even before the deferred deletion runs.
    m_ParticipantMouseOver = nullptr;
}

ContactMouseOver* CommunicationsWindow::participantMouseOver() const
{
    return m_ParticipantMouseOver.data();
}

void CommunicationsWindow::triggerParticipantAction(QVariant participant, int actionId)
{
    Participant* who = participantOf(participant);
    // Uses the window's contact actions provider, not the participant provider built in
    // setUpCallTools. The action works on the participant's contact.
    if (!who || !m_ContactActionsProvider)
        return;
    m_ContactActionsProvider->setActionSource(who->getContact());
    // The integer from QML is taken as an action id as it stands.
    m_ContactActionsProvider->triggerAction(Orbic::Actions::Action::Id(actionId));
}

// --- contact search of the panels -------------------------------------------------------------------------------

void CommunicationsWindow::resetContactSearch()
{
    // Every reset replaces the filter. Without a contacts store the model becomes null, and QML is
    // still told of the change.
    Orbic::Contacts::Contacts* store = m_SessionManager ? m_SessionManager->contactsManager().Ptr() : nullptr;
    if (m_SearchFilter)
        m_SearchFilter->deleteLater();
    m_SearchFilter = nullptr;
    if (store) {
        auto* filter = new Orbic::Models::SearchFilter(
            store->getModel(Orbic::Contacts::Contacts::LocalSearchModel, false, this), false, this);
        // Case-insensitive matching, with dynamic sorting so the ascending order holds as the
        // store's rows change.
        filter->setFilterCaseSensitivity(Qt::CaseInsensitive);
        filter->setDynamicSortFilter(true);
        filter->sort(0, Qt::AscendingOrder);
        m_SearchFilter = filter;
    }
    emit contactModelChanged();
}

QAbstractItemModel* CommunicationsWindow::contactModel() const
{
    return m_SearchFilter.data();
}

void CommunicationsWindow::searchTextChanged(QString text)
{
    auto* filter = qobject_cast<Orbic::Models::SearchFilter*>(m_SearchFilter.data());
    if (!filter) {
        APP_LOG(4) << "QML::CommunicationsWindow::searchTextChanged Searching without m_SearchFilter.";
        return;
    }
    // The text is applied as a regular expression, so characters such as '.' or '(' act as pattern
    // syntax rather than literal text.
    filter->setFilterRegExp(text);
}

void CommunicationsWindow::addParticipantClicked(QString uri, int contactId)
{
    // Passes the session along, possibly null, so the receiver knows which session gets the
    // participant.
    emit addParticipant(m_Session.data(), uri, contactId);
}

// --- panels --------------------------------------------------------------------------------------------------------

void CommunicationsWindow::setAddParticipantsVisible(bool visible)
{
    // Each panel setter emits its signal only on a real change; setting the same value twice emits
    // once.
    if (m_AddParticipantsVisible == visible)
        return;
    m_AddParticipantsVisible = visible;
    emit addParticipantsVisibleChanged();
}

void CommunicationsWindow::setCallTransferVisible(bool visible)
{
    if (m_CallTransferVisible == visible)
        return;
    m_CallTransferVisible = visible;
    emit callTransferVisibleChanged();
}

void CommunicationsWindow::setCallParkVisible(bool visible)
{
    if (m_CallParkVisible == visible)
        return;
    m_CallParkVisible = visible;
    emit callParkVisibleChanged();
}

void CommunicationsWindow::setCallTransferButtonVisible(bool visible)
{
    if (m_CallTransferButtonVisible == visible)
        return;
    m_CallTransferButtonVisible = visible;
    emit callTransferButtonVisibleChanged();
}

void CommunicationsWindow::addParticipantsTriggered()
{
    setAddParticipantsVisible(true);
}

void CommunicationsWindow::transferCallTriggered()
{
    setCallTransferVisible(true);
}

void CommunicationsWindow::callParkTriggered()
{
    setCallParkVisible(true);
}

// Transfer, park and add share one contact list, so closing it hides all three panels.
void CommunicationsWindow::closeContactList()
{
    setCallTransferVisible(false);
    setCallParkVisible(false);
    setAddParticipantsVisible(false);
}

void CommunicationsWindow::setCallTransferButtonVisibility()
{
    // Without a call the state is taken as 0, which matches none of the states below.
    const Orbic::MediaEngine::Call call = m_Session ? m_Session->getCall() : Orbic::MediaEngine::Call();
    const int state = call ? call->getCallState() : 0;
    // The button shows only with a call, an associated first call, and a call state equal to one
    // of the three listed codes.
    setCallTransferButtonVisible(call && m_Session->getHasAssociatedFirstCall()
                                 && (state == 3 || state == 7 || state == 8));
}

// --- commands on the call ------------------------------------------------------------------------------------------

void CommunicationsWindow::warnAboutCall(const QString& title, const QString& text)
{
    // The warning is kept on top only when the factory says windows stay on top.
    Dialogs::MessageWindow::showWarning(title, text, m_Factory && m_Factory->isWindowAlwaysOnTop(),
                                        QDialogButtonBox::Ok);
}

void CommunicationsWindow::transferCallTo(QString address)
{
    // Surrounding spaces are dropped. An empty target does nothing: no warning is shown and the
    // panel stays open.
    const QString target = address.trimmed();
    if (!m_Session || target.isEmpty())
        return;
    // When the call has ended, a warning is shown and the panel stays open for another try.
    if (!callIsUp(m_Session->getCall())) {
        warnAboutCall(tr("Call Not Transferred", "ERROR TITLE for The call ended before it could be transferred."),
                      tr("The call ended before it could be transferred.",
                         "ERROR DESCRIPTION The call ended before it could be transferred."));
        return;
    }
    APP_LOG(2) << "Transferring the call of session " << static_cast<QObject*>(m_Session.data());
    m_Session->transferCall(target);
    // The panels close only after the transfer has been requested.
    closeContactList();
}

void CommunicationsWindow::transferToFirstCall()
{
    if (!m_Session)
        return;
    // The consulted party must still be on the line, and so must the first call: otherwise nothing is handed over.
    Session* first = m_Session->callTransferAssociatedSession();
    // Both legs are checked, this call and the first call of the associated session. A missing
    // associated session counts as hung up.
    if (!callIsUp(m_Session->getCall()) || !first || !callIsUp(first->getCall())) {
        warnAboutCall(tr("Call Not Transferred",
                         "ERROR TITLE for The other party hung up. The call was not transferred."),
                      tr("The other party hung up. The call was not transferred.",
                         "ERROR DESCRIPTION The other party hung up. The call was not transferred."));
        // After a failed attempt the button is recomputed, so it can disappear when the calls no
        // longer allow it.
        setCallTransferButtonVisibility();
        return;
    }
    // Passes an empty target, which transferCallTo never does.
    m_Session->transferCall(QString());
}

void CommunicationsWindow::parkCallAt(QString address)
{
    if (!m_Session)
        return;
    if (!callIsUp(m_Session->getCall())) {
        // A call that is no longer up is reported through the same warning that the session's
        // callParkFailed signal shows.
        onCallParkFailed(address);
        return;
    }
    APP_LOG(2) << "Parking the call of session " << static_cast<QObject*>(m_Session.data());
    // The trimmed address is passed on, and the panels close once the park is requested.
    m_Session->parkCall(address.trimmed());
    closeContactList();
}

void CommunicationsWindow::onCallParkFailed(const QString& address)
{
    // The warning does not name the address.
    Q_UNUSED(address)
    warnAboutCall(tr("Call Not Parked", "ERROR TITLE for The call ended before it could be parked."),
                  tr("The call ended before it could be parked.",
                     "ERROR DESCRIPTION The call ended before it could be parked."));
}

void CommunicationsWindow::toggleCallRecording()
{
    const Orbic::MediaEngine::Call call = m_Session ? m_Session->getCall() : Orbic::MediaEngine::Call();
    // Recording toggles only in the InACall state, not while the call is held.
    if (call && call->getCallState() == Orbic::MediaEngine::CallBasePtr::InACall)
        m_Session->callRecordClicked();
}

void CommunicationsWindow::stopCallRecording()
{
    const Orbic::MediaEngine::Call call = m_Session ? m_Session->getCall() : Orbic::MediaEngine::Call();
    // Stops only when the call reports a recording state above zero.
    if (call && call->getCallRecordingState() > 0)
        m_Session->callRecordStopClicked();
}

void CommunicationsWindow::callClassificationsMenuTriggered(Utils::Menu::MenuItem* item)
{
    if (!item)
        return;
    const QString data = item->getData().toString();
    // The item's data wins. Its text is used only when the data is empty.
    setCallClassification(data.isEmpty() ? item->getText() : data);
}

void CommunicationsWindow::setCallClassification(QString classification)
{
    // An empty classification, or no session, changes nothing.
    if (m_Session && !classification.isEmpty())
        m_Session->setCurrentCallSecurityClassification(classification);
}

void CommunicationsWindow::showCallDebugInfoWindow()
{
    const Orbic::MediaEngine::Call call = m_Session ? m_Session->getCall() : Orbic::MediaEngine::Call();
    // Calls of either Vexa type get no debug window.
    if (!call || call->getCallType() == Orbic::MediaEngine::CallBasePtr::Vexa
        || call->getCallType() == Orbic::MediaEngine::CallBasePtr::VexaConference)
        return;
    // Reuses the open window instead of building a second one for the same call.
    if (m_CallDebugWindow) {
        m_CallDebugWindow->showAndActivate();
        return;
    }
    CallDebugWindow* window = CallDebugWindow::create(call);
    if (!window)
        return;
    // The debug window closes when this window is destroyed.
    CONNECT4(this, SIGNAL(destroyed()), window, SLOT(close()));
    window->showDebugInfo();
    // Stored only after it has been built and shown, so a failed create leaves no pointer behind.
    m_CallDebugWindow = window;
}

CallDebugWindow* CommunicationsWindow::callDebugWindow() const
{
    return m_CallDebugWindow.data();
}

void CommunicationsWindow::openPreferences()
{
    // Opens the preferences at the advanced page, in the credentials section, on the Vu Devo
    // dial-in number item.
    emit preferencesActivated(Utils::Settings::SettingsPageType::Advanced, Utils::Settings::SettingsSectionType::Credentials,
                              Utils::Settings::SettingsItemTextId::VuDevoDialInNumber);
}

// --- moderator errors ----------------------------------------------------------------------------------------------

void CommunicationsWindow::onMeetMeErrorReceived(Orbic::VuDevo::MeetMeErrorType type)
{
    // Stored as an int, so that -1 can stand for no error.
    m_MeetMeError = int(type);
    emit meetMeErrorChanged();
}

QString CommunicationsWindow::meetMeError() const
{
    // Only the five known failures have text. Any other value, including -1, gives an empty
    // string, which QML reads as no error.
    switch (m_MeetMeError) {
    case Orbic::VuDevo::DismissFailed:
        return tr("Dismiss participant failed", "ERROR");
    case Orbic::VuDevo::LockFailed:
        return tr("Lock conference failed", "ERROR");
    case Orbic::VuDevo::UnlockFailed:
        return tr("Unlock conference failed", "ERROR");
    case Orbic::VuDevo::MuteFailed:
        return tr("Mute participant failed", "ERROR");
    case Orbic::VuDevo::UnmuteFailed:
        return tr("Unmute participant failed", "ERROR");
    default:
        return QString();
    }
}

void CommunicationsWindow::setMeetMeError(const QString& any)
{
    Q_UNUSED(any)
    m_MeetMeError = -1;
    emit meetMeErrorChanged();
}

} // namespace QML
