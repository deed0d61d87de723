/*
 * Creates the session's UI helpers and hands out action providers whose triggers and confirmation
 * requests are sent back to it. The constructor builds the helpers, some of them gated on session
 * configuration flags, and wires session signals to slots that enable the call-settings and
 * availability menus. onActionTriggered turns a triggered action and its source into a list of
 * contacts and carries out the non-communication actions on them. onActionConfirmationRequired
 * shows a question and triggers the action only on consent. The factory also keeps one open
 * contact card per stored contact in m_ContactCards, closes every card on destruction, and serves
 * group menu entries that carry a group id as their data.
 */
#include "Providers/factory.h"
#include "Providers/scrapepreviewprovider.h"

#include "application.h"

#include "Dialogs/message_window.h"
#include "Providers/avatar_image_provider.h"
#include "Providers/config_xml.h"
#include "Providers/media_volume_helper.h"
#include "Providers/profile_picture_helper.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/aggregation_enabler.h"
#include "Utils/communication_session_ui_helper.h"
#include "Utils/communications_window_manager.h"
#include "Utils/default_apps.h"
#include "Utils/functor.h"
#include "Utils/logging.h"
#include "Utils/presence_helper.h"
#include "Utils/session_state_watcher_enabler.h"
#include "libqml/components/contact_card.h"
#include "libqml/components/main_window.h"
#include "Widgets/input_widget.h"

#include <Orbic/Webcollab/WebcollabNew.h>
#include <Orbic/Actions/Action.h>
#include <Orbic/Actions/EmailEnabler.h>
#include <Orbic/Actions/Provider.h>
#include <Orbic/Actions/Source.h>
#include <Orbic/Actions/SourceComposite.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/Controllers/Search/SearchController.h>
#include <Orbic/Models/TimelineEntry.h>
#include <Orbic/Configuration/Config.h>
#include <Orbic/Contacts/ContactPtr.h>
#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Contacts/IGroup.h>
#include <Orbic/Controllers/CommsSessionController.h>
#include <Orbic/Controllers/IPresenceController.h>
#include <Orbic/MediaEngine/CallControllerBase.h>
#include <Orbic/Presence/PresenceData.h>
#include <Orbic/Services/CallSettingsHandler.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Sessions/SubSession.h>
#include <Orbic/Settings.h>

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QMetaObject>

namespace Providers {

namespace {

bool configFlag(const Orbic::Sessions::SessionManagerBase* session, int id)
{
    // A null session or configuration reads as false, so every feature gated by a flag stays off
    // without a session.
    return session && session->configuration() && session->configuration()->value(id).toBool();
}

// The source type of the active-communications composite.
const int KActiveCommsSourceType = 6;

// Names in questions are cut to 30 characters.
QString elidedName(const QString& name)
{
    // A 35-character name becomes its first 30 characters plus "...", 33 in all; a name of exactly
    // 30 characters is left as it is.
    return name.size() > 30 ? name.left(30) + QStringLiteral("...") : name;
}

// The group id a menu entry (a QAction or a menu item) carries as its data.
QVariant entryData(const QObject* entry)
{
    // A null sender or any other type gives an invalid QVariant, which the group slots treat as
    // nothing to do.
    if (const auto* action = qobject_cast<const QAction*>(entry))
        return action->data();
    if (const auto* item = qobject_cast<const Utils::Menu::MenuItem*>(entry))
        return item->getData();
    return QVariant();
}

} // namespace

Factory::Factory(Orbic::Sessions::SessionManagerBase* session,
                 Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> contacts,
                 Utils::CommunicationsWindowManager* commsWindowMgr, QObject* ftController)
    : Orbic::Actions::ActionsProviderFactory(session, nullptr)
    , m_Contacts(contacts)
    , m_FtController(ftController)
    , m_CommsWindowMgr(commsWindowMgr)
{
    m_ConfigXML = new ConfigXML(session, this);
    m_ProfilePictureHelper = new ProfilePictureHelper(this);
    m_CommunicationSessionUiHelper = new Utils::CommunicationSessionUiHelper(session, getCallServicesEnabler(), this);

    // The volume helper exists only when either flag is on and the SIP call controller has an
    // audio media handler; otherwise getMediaVolumeHelper returns null.
    if (configFlag(session, 108) || configFlag(session, 123)) {
        Orbic::MediaEngine::CallControllerBase* calls = session->sipCallController();
        if (calls && calls->GetMediaHandlerAudio())
            m_MediaVolumeHelper = new MediaVolumeHelper(calls->GetMediaHandlerAudio(), this);
    }

    // A file sent from a communications window is carried out by the session.
    if (m_CommsWindowMgr && m_FtController) {
        CONNECT4(m_CommsWindowMgr.data(), SIGNAL(startFileTransfer( Orbic::Controllers::ChatInterface *, const QString & )),
                 m_FtController.data(), SLOT(startFileTransfer( Orbic::Controllers::ChatInterface *, const QString & )));
    }

    // Whether the call-settings entries are enabled is decided only once the handler reports its
    // services ready.
    if (session && session->callSettingsHandler())
        CONNECT4(session->callSettingsHandler(), SIGNAL(servicesReady()), this, SLOT(onCallSettingsServicesReady()));

    m_CallSettingsEnabler = new Utils::AggregationEnabler(this, true);

    if (configFlag(session, 7)) {
        // Availability handling is built on contact 0's presence. Without that presence no
        // presence helper exists, and updateAvailabilityMenuEnabled returns early.
        Orbic::Contacts::IContact* own = m_Contacts ? m_Contacts->getContact(0) : nullptr;
        Orbic::Presence::PresenceData* presence = own ? own->getPresence() : nullptr;
        if (presence) {
            m_PresenceHelper = new Utils::PresenceHelper(presence, this);
            CONNECT4(session, SIGNAL(reconnectionStateChanged( Orbic::Sessions::SessionManagerBase*, bool )),
                     m_PresenceHelper, SLOT(sessionReconnectionStateChanged( Orbic::Sessions::SessionManagerBase*, bool )));
            CONNECT4(presence, SIGNAL(initialPresenceReceivedChanged()), this, SLOT(updateAvailabilityMenuEnabled()));
        }
        if (Orbic::Controllers::IPresenceController* controller = session->presenceController())
            CONNECT4(controller, SIGNAL(offlineModeChanged()), this, SLOT(updateAvailabilityMenuEnabled()));
        if (Orbic::Sessions::SubSession* xmpp = session->subSession(Orbic::Sessions::SubSession::XMPP)) {
            CONNECT4(xmpp, SIGNAL(stateChanged(const Orbic::Sessions::SubSession*,Orbic::Sessions::SubSession::State)),
                     this, SLOT(updateAvailabilityMenuEnabled()));
            // Called once here so the menu state is right before any of the connected signals
            // fire; this happens only when an XMPP sub-session exists.
            updateAvailabilityMenuEnabled();
        }
    }

    if (session && session->commsSessionController()) {
        // Queued, so the error dialog opens from the event loop rather than inside the
        // controller's emit.
        CONNECT5(session->commsSessionController(), SIGNAL(groupCommunicationError( int, bool )), this,
                 SLOT(cbGroupCommunicationError( int, bool )), Qt::QueuedConnection);
    }

    if (Orbic::Actions::EmailEnabler* email = getDefaultEmailAppEnabler())
        email->setDefaultMailApp(Utils::DefaultApps::isDefaultAppSetForProtocol(QStringLiteral("mailto")));
}

Factory::~Factory()
{
    // The map is copied and cleared, and each card is disconnected from this, so contactCardClosed
    // does not run for cards deleted here while the loop walks them.
    const QList<QObject*> cards = m_ContactCards.values();
    m_ContactCards.clear();
    for (QObject* card : cards) {
        disconnect(card, nullptr, this, nullptr);
        QMetaObject::invokeMethod(card, "close");
        delete card;
    }
}

Orbic::Actions::Provider* Factory::createActionsProvider(QObject* owner, bool flag)
{
    Orbic::Actions::Provider* provider = Orbic::Actions::ActionsProviderFactory::createActionsProvider(owner, flag);
    if (!provider)
        return nullptr;
    // Both connections are direct because the signals pass references (ActionData, Source, Action)
    // that are valid only during the emit.
    CONNECT5(provider, SIGNAL(actionTriggered( Orbic::Actions::ActionData &, Orbic::Actions::Source & )), this,
             SLOT(onActionTriggered( Orbic::Actions::ActionData &, Orbic::Actions::Source & )), Qt::DirectConnection);
    CONNECT5(provider, SIGNAL(actionConfirmationRequired( Orbic::Actions::Action &, Orbic::Actions::ActionData & )),
             this, SLOT(onActionConfirmationRequired( Orbic::Actions::Action &, Orbic::Actions::ActionData & )),
             Qt::DirectConnection);
    return provider;
}

QML::ConfigXML* Factory::getConfigXML() const
{
    return m_ConfigXML;
}

ProfilePictureHelper* Factory::getProfilePictureHelper() const
{
    return m_ProfilePictureHelper;
}

MediaVolumeHelper* Factory::getMediaVolumeHelper() const
{
    return m_MediaVolumeHelper;
}

Utils::PresenceHelper* Factory::getPresenceHelper() const
{
    return m_PresenceHelper;
}

Utils::CommunicationSessionUiHelper* Factory::getCommunicationSessionUiHelper() const
{
    return m_CommunicationSessionUiHelper;
}

Utils::AggregationEnabler* Factory::getAggregationEnabler() const
{
    return m_CallSettingsEnabler;
}

Utils::CommunicationsWindowManager* Factory::getCommunicationsWindowManager() const
{
    return m_CommsWindowMgr;
}

bool Factory::isWindowAlwaysOnTop() const
{
    // With no window manager this asserts and reports false, so dialogs then open without
    // always-on-top.
    APP_ASSERT_RETURN_VALUE(m_CommsWindowMgr, false);
    return m_CommsWindowMgr->isAnyWindowAlwaysOnTop();
}

void Factory::setWindowAlwaysOnTop(bool onTop)
{
    // Only the presence helper takes the setting; without it the call does nothing.
    if (m_PresenceHelper)
        m_PresenceHelper->setWindowAlwaysOnTop(onTop);
}

AvatarImageProvider* Factory::createAvatarImageProvider()
{
    Orbic::Sessions::SessionManagerBase* session = getSessionManager();
    // Made without a parent. It follows later presence-on-demand handlers through the session
    // signal.
    auto* provider =
        new AvatarImageProvider(m_Contacts, session ? session->presenceOnDemandHandler() : nullptr, nullptr);
    if (session) {
        CONNECT4(session, SIGNAL(presenceOnDemandFeatureEnabled(Orbic::Presence::PresenceOnDemandHandler*)), provider,
                 SLOT(onPODHandlerChanged(Orbic::Presence::PresenceOnDemandHandler*)));
    }
    return provider;
}

QQmlImageProviderBase* Factory::createScrapePreviewProvider()
{
    return new ScrapePreviewProvider(Orbic::Webcollab::WebcollabControllerNew::instance());
}

QML::ContactCard* Factory::showContactCard(Orbic::Contacts::IContact* contact, bool edit)
{
    // A stored contact has one card at a time; contacts outside the store (id 0) and new contacts get their own.
    const int id = contact ? contact->getId() : 0;
    // For a stored contact with an open card, that card is reused and raised; edit switches it to
    // edit mode, but nothing here switches it back.
    if (id > 0) {
        if (auto* open = qobject_cast<QML::ContactCard*>(m_ContactCards.value(id))) {
            if (edit)
                open->setEditMode(true);
            open->showAndActivate();
            return open;
        }
    }
    Orbic::Sessions::SessionManagerBase* session = getSessionManager();
    auto* card = new QML::ContactCard(m_Contacts, contact, session ? session->configuration() : nullptr, this,
                                      session ? session->searchController() : nullptr, isWindowAlwaysOnTop(), nullptr);
    // Edit wins over add; add mode is used only for a contact that is both temporary and a local
    // copy.
    if (edit)
        card->setEditMode(true);
    else if (contact && contact->isTemporary() && contact->isLocalCopy())
        card->setAddMode(true);
    card->activate();
    card->showAndActivate();
    // Cards of contacts outside the store are kept under keys of their own, so that they go with the session too.
    static int s_nextOutsideKey = -1;
    m_ContactCards.insert(id > 0 ? id : s_nextOutsideKey--, card);
    // The card's destruction removes its map entry.
    CONNECT4(card, SIGNAL(destroyed(QObject*)), this, SLOT(contactCardClosed(QObject*)));
    // A contact added from its card is shown where it now is: in the contact list.
    Application* application = Application::instance();
    if (QML::MainWindow* mainWindow = application ? application->getMainWindow().data() : nullptr)
        CONNECT4(card, SIGNAL(contactAdded()), mainWindow, SLOT(showContactList()));
    return card;
}

void Factory::showContactCard(Orbic::Contacts::IContact* contact)
{
    showContactCard(contact, false);
}

void Factory::showContactCard()
{
    showContactCard(nullptr, false);
}

void Factory::contactCardClosed(QObject* card)
{
    // The map is keyed by contact id, so the card is found by a linear search over the values;
    // only the first match is removed.
    for (auto it = m_ContactCards.begin(); it != m_ContactCards.end(); ++it) {
        if (it.value() == card) {
            m_ContactCards.erase(it);
            return;
        }
    }
}

void Factory::showProfilePhotosTriggered(bool show)
{
    m_ProfilePictureHelper->setShowProfilePictures(show);
}

void Factory::editGroupTriggered()
{
    // The group id comes from the menu entry that sent the signal.
    const QVariant data = entryData(sender());
    if (!data.isValid() || !m_Contacts)
        return;
    const Orbic::Contacts::GroupPtr group = m_Contacts->getGroup(data.toInt());
    if (!group)
        return;
    // The rename dialog has no parent. Accepting sets the group name directly, and the dialog
    // closes when the factory is destroyed.
    auto* input = new Widgets::GroupNameInput(group->getName(), isWindowAlwaysOnTop(), nullptr);
    CONNECT4(input, SIGNAL(accepted( const QString &)), group.Ptr(), SLOT(setName( const QString &)));
    CONNECT4(this, SIGNAL(destroyed()), input, SLOT(close()));
    input->show();
}

void Factory::onCallSettingsServicesReady()
{
    Orbic::Sessions::SessionManagerBase* session = getSessionManager();
    // All three base flags must be on; then at least one of the listed service flags must be on
    // too, and the loop stops at the first one found.
    const bool configOk = configFlag(session, 223) && configFlag(session, 224) && configFlag(session, 414);

    // Follows only the reconnection state: the entries are off while the session reconnects.
    auto* watcher = new Utils::SessionStateWatcherEnabler(session, Utils::SessionStateWatcherEnabler::ReconnectionOnly,
                                                          this);

    bool anyService = false;
    if (session && session->callSettingsHandler() && configOk) {
        for (int id : {225, 227, 228, 229, 230, 232, 231, 226, 233}) {
            if (configFlag(session, id)) {
                anyService = true;
                break;
            }
        }
    }

    m_CallSettingsEnabler->setEnabled(configOk && anyService, this);
    // From here the watcher switches the enabler according to the session's reconnection state.
    watcher->connectEnabler(m_CallSettingsEnabler);
}

void Factory::updateAvailabilityMenuEnabled()
{
    Orbic::Sessions::SessionManagerBase* session = getSessionManager();
    Orbic::Controllers::IPresenceController* controller = session ? session->presenceController() : nullptr;
    if (!controller || !m_PresenceHelper)
        return;
    const Orbic::Sessions::SubSession* xmpp = session->subSession(Orbic::Sessions::SubSession::XMPP);
    const Orbic::Presence::PresenceData* own = controller->getOwnPresence();
    // Enabled when XMPP is connected and the own presence has its initial value, or whenever
    // offline mode is on. For example, XMPP still connecting with offline mode off gives disabled.
    const bool enabled =
        (xmpp && xmpp->getState() == Orbic::Sessions::SubSession::Connected && own && own->initialPresenceReceived())
        || controller->getOfflineMode();
    m_PresenceHelper->setAvailabilityMenuEnabled(enabled);
}

void Factory::cbGroupCommunicationError(int max, bool existingSession)
{
    QString text;
    // There are three texts: a new group over the limit; adding to an existing group with a
    // positive limit; and adding with a limit of 0 or less, which names no number.
    if (!existingSession) {
        text = tr("Initiating group communication failed. You cannot select more than %1 contacts to start a group "
                  "communication with. Check your selection and try again.",
                  "ERROR DESCRIPTION GENERIC ERROR when adding participants to group communication and exceeding "
                  "maximum limit.")
                   .arg(max);
    } else if (max > 0) {
        text = tr("Failed to add contacts to the communication. You cannot add more than %1 contacts to your group "
                  "communication. Check your selection and try again.",
                  "ERROR DESCRIPTION GENERIC ERROR when adding participants to group communication and exceeding "
                  "maximum limit.")
                   .arg(max);
    } else {
        text = tr("Failed to add contacts to the communication. You cannot add any more contacts to your group "
                  "communication.",
                  "ERROR DESCRIPTION GENERIC ERROR when adding participants to group communication and exceeding "
                  "maximum limit.");
    }
    Dialogs::MessageWindow::showInformation(
        tr("Error",
           "ERROR TITLE for GENERIC ERROR when adding participants to group communication and exceeding maximum limit."),
        text, isWindowAlwaysOnTop(), 0, QDialogButtonBox::Ok, false);
}

void Factory::onActionTriggered(Orbic::Actions::ActionData& data, Orbic::Actions::Source& source)
{
    using Orbic::Actions::Action;
    const Action::Id id = data.getId();
    // The core carries its communication actions out itself.
    if (Action::isCommunicationAction(id))
        return;

    QList<Orbic::Contacts::IContact*> contacts;
    const auto take = [&contacts](QObject* object) {
        if (auto* contact = qobject_cast<Orbic::Contacts::IContact*>(object))
            contacts.append(contact);
    };
    // Type 6 is matched first but still needs the cast to succeed; a source of that type that is
    // not the composite adds no contacts. Any source that is neither composite is taken itself if
    // it is a contact; non-contacts are dropped without a log.
    if (source.getSourceType() == KActiveCommsSourceType) {
        if (auto* composite = qobject_cast<Orbic::Actions::ActiveCommsSourceComposite*>(&source)) {
            const QList<Orbic::Actions::Source*> sources = composite->getSources();
            for (Orbic::Actions::Source* item : sources) {
                if (auto* session = qobject_cast<Orbic::Controllers::CommunicationSession*>(item))
                    take(session->getContact());
            }
        }
    } else if (auto* composite = qobject_cast<Orbic::Actions::ContactSourceComposite*>(&source)) {
        const QList<Orbic::Actions::Source*> sources = composite->getSources();
        for (Orbic::Actions::Source* item : sources) {
            if (qobject_cast<Orbic::Contacts::IContact*>(item))
                take(item);
            else if (auto* entry = qobject_cast<Orbic::Models::TimelineEntry*>(item))
                take(entry->getContact());
        }
    } else {
        take(&source);
    }
    // Single-contact actions act only when exactly one contact was gathered. Two selected contacts
    // make ViewProfile do nothing, while the favourite actions still act on both.
    Orbic::Contacts::IContact* single = contacts.size() == 1 ? contacts.first() : nullptr;

    switch (id) {
    case Action::CopyPhoneNumber: {
        if (!single)
            break;
        const QString number = single->getProperty(data.getPropertyType()).toString();
        if (number.isEmpty())
            break;
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->setText(number, QClipboard::Clipboard);
        // The number also goes to the selection clipboard where the platform has one, so it can be
        // pasted from either.
        if (clipboard->supportsSelection())
            clipboard->setText(number, QClipboard::Selection);
        break;
    }
    case Action::SetAsFavorite:
        for (Orbic::Contacts::IContact* contact : qAsConst(contacts)) {
            // Only contacts that are not yet favourites are added, so the store is not asked to
            // add a duplicate.
            if (!contact->isFavorite() && m_Contacts)
                m_Contacts->addFavorite(contact->getId());
        }
        break;
    case Action::RemoveFromFavorites:
        for (Orbic::Contacts::IContact* contact : qAsConst(contacts)) {
            if (contact->isFavorite() && m_Contacts)
                m_Contacts->removeFavorite(contact->getId());
        }
        break;
    case Action::ViewProfile:
        if (single)
            showContactCard(single, false);
        break;
    case Action::EditProfile:
        if (single)
            showContactCard(single, true);
        break;
    case Action::AddContact:
        if (!single)
            break;
        APP_LOG(2) << "Adding manually: " << single->getDisplayName();
        // A temporary contact is first looked up in the directory. That lookup finishes later,
        // after the contact has been added below.
        if (single->isTemporary())
            syncContact(single);
        if (m_Contacts)
            m_Contacts->addContact(single, true, false);
        break;
    case Action::Subscribe:
        if (!single)
            break;
        APP_LOG(0) << "Subscribing contact: " << single->getDisplayName();
        single->subscribe();
        break;
    case Action::Unsubscribe:
        if (!single)
            break;
        APP_LOG(0) << "Unsubscribing contact: " << single->getDisplayName();
        single->unsubscribe();
        break;
    case Action::DeleteContact:
        if (single)
            deleteContact(single);
        break;
    default:
        break;
    }
}

void Factory::syncContact(Orbic::Contacts::IContact* contact)
{
    Orbic::Sessions::SessionManagerBase* session = getSessionManager();
    Orbic::Controllers::Search::SearchController* directory = session ? session->searchController() : nullptr;
    const QString address = contact->getJid();
    // A lookup is made only for a jid that begins with the contact's name, ignoring case. An empty
    // name matches any jid, since every string starts with an empty string.
    if (address.isEmpty() || !address.startsWith(contact->getName(), Qt::CaseInsensitive) || !directory)
        return;
    APP_LOG(1) << "Looking the contact up in the directory: " << address;
    if (Orbic::Controllers::Search::ContactSyncResult* result =
            directory->syncContact(contact, QList<Orbic::Contacts::Properties::Key>())) {
        // The result is read in onContactSynchronized through sender().
        CONNECT4(result, SIGNAL(syncDone( )), this, SLOT(onContactSynchronized( )));
    }
}

void Factory::onContactSynchronized()
{
    auto* result = qobject_cast<Orbic::Controllers::Search::ContactSyncResult*>(sender());
    // A result with no contact or with several matches changes nothing.
    if (!result || !result->getContact() || result->hasMultipleMatches())
        return;
    Orbic::Contacts::IContact* contact = result->getContact();
    // The directory's fields replace what the address alone gave.
    contact->setDisplayName(QString());
    contact->updateProperties(result->getProperties(), QVariantMap(), false);
}

void Factory::deleteContact(Orbic::Contacts::IContact* contact)
{
    if (!contact)
        return;
    // The question shows the name, or the jid when the name is empty, cut to 30 characters.
    QString name = contact->getName();
    if (name.isEmpty())
        name = contact->getJid();
    const QString shown = elidedName(name);
    // The contact can be destroyed while the question is open, so it is guarded and checked again
    // after the answer.
    QPointer<Orbic::Contacts::IContact> guarded(contact);
    // Asking can be turned off by this setting; when the setting is missing, the question is
    // asked.
    if (Orbic::Settings(Orbic::Settings::UserSettings)
            .value(QStringLiteral("settings/confirmations/removeContact"), true)
            .toBool()) {
        const int answer = Dialogs::MessageWindow::question(
            tr("Confirm Deletion"), tr("Are you sure you want to remove %1 from your contact list?").arg(shown), true,
            isWindowAlwaysOnTop(), QDialogButtonBox::Yes | QDialogButtonBox::No, nullptr, QDialogButtonBox::No);
        if (answer != QDialog::Accepted) {
            APP_LOG(2) << "Deleting the contact was cancelled";
            return;
        }
    }
    if (!guarded) {
        APP_LOG(3) << "The contact went away while the question was open";
        return;
    }
    if (m_Contacts)
        m_Contacts->removeContact(guarded.data());
}

void Factory::onActionConfirmationRequired(Orbic::Actions::Action& action, Orbic::Actions::ActionData& data)
{
    using Orbic::Actions::Action;
    // The Action reference may be deleted while a question is open; the guard lets every later
    // step see that.
    QPointer<Action> guarded(&action);
    const Action::Id id = guarded ? action.getId() : Action::None;
    Dialogs::MessageWindow* box = nullptr;
    switch (id) {
    case Action::AnswerCall:
    case Action::Call:
    case Action::VideoCall:
        // With the hold-call confirmation turned off, the action runs at once on a copy of the
        // data, without a question.
        if (!Orbic::Settings(Orbic::Settings::UserSettings)
                 .value(QStringLiteral("settings/confirmations/holdCall"), true)
                 .toBool()) {
            action.trigger(Orbic::Actions::ActionData(data));
            return;
        }
        box = Dialogs::MessageWindow::showQuestion(
            tr("Confirm Call"), tr("Starting a call will put ongoing call on hold. Continue?"), isWindowAlwaysOnTop(),
            QDialogButtonBox::Yes | QDialogButtonBox::No, false, true);
        break;
    case Action::StartSharing: {
        // The wording depends on whether multiple shares are configured; both texts ask the same
        // yes/no question.
        const bool multipleShares = configFlag(getSessionManager(), 338);
        const QString text = multipleShares
            ? tr("You have selected to start multiple shares. By selecting Yes you will stream your desktop in "
                 "multiple communications. Note that ending one sharing session will not end all sharing session. "
                 "Each session needs to be closed individually.")
            : tr("Starting a share will end ongoing share. Continue?");
        box = Dialogs::MessageWindow::showQuestion(tr("Confirm Share"), text, isWindowAlwaysOnTop(),
                                                   QDialogButtonBox::Yes | QDialogButtonBox::No, false, false);
        break;
    }
    default:
        // Only calls and shares ask; the action is not carried out.
        APP_LOG(3) << "No question for action " << int(id) << "; it is not carried out";
        return;
    }
    if (!box)
        return;
    if (!guarded) {
        APP_LOG(4) << "action was deleted while message window opened";
        box->close();
        return;
    }
    // The data is copied now because the reference is valid only during the emit, and the consent
    // runs later.
    const Orbic::Actions::ActionData copy(data);
    // Parented to the action: an action that goes while the box is open takes the consent with it.
    auto* consent = new Utils::Functor([guarded, copy]() {
        if (guarded)
            guarded->trigger(copy);
    }, guarded.data());
    // The consent runs on messageAccepted, is deleted with the box, and also goes with the action,
    // whichever happens first.
    CONNECT4(box, SIGNAL(messageAccepted( bool )), consent, SLOT(exec()));
    CONNECT4(box, SIGNAL(destroyed()), consent, SLOT(deleteLater()));
}

QList<int> Factory::getContactIdsFrom(QObject* object) const
{
    APP_ASSERT_RETURN_VALUE(object, QList<int>());
    // CONTACT_ID may hold one int or a list. A value that converts to int and is not a list gives
    // one id, so 42 gives {42}; a QList<int> is returned as it is; anything else gives what
    // value<QList<int>>() yields.
    const QVariant ids = object->property("CONTACT_ID");
    bool single = false;
    const int id = ids.toInt(&single);
    if (single && ids.type() != QVariant::List && ids.userType() != qMetaTypeId<QList<int>>())
        return {id};
    return ids.value<QList<int>>();
}

void Factory::addToGroupTriggered()
{
    const QVariant data = entryData(sender());
    // Asserts and stops when the sender carries no group id.
    APP_ASSERT_RETURN(data.isValid());
    const int groupId = data.toInt();
    const QList<int> ids = getContactIdsFrom(sender());
    // Contacts that cannot be found are logged and skipped, so the rest of the ids are still
    // handled.
    for (int id : ids) {
        Orbic::Contacts::IContact* contact = m_Contacts ? m_Contacts->getContact(id) : nullptr;
        if (contact)
            contact->addToGroup(groupId);
        else
            APP_LOG(3) << "No contact " << id << " to add to group " << groupId;
    }
}

void Factory::removeFromGroupTriggered()
{
    const QVariant data = entryData(sender());
    APP_ASSERT_RETURN(data.isValid());
    const int groupId = data.toInt();
    const QList<int> ids = getContactIdsFrom(sender());
    // As in addToGroupTriggered, a missing contact is logged and the others are still removed from
    // the group.
    for (int id : ids) {
        Orbic::Contacts::IContact* contact = m_Contacts ? m_Contacts->getContact(id) : nullptr;
        if (contact)
            contact->removeFromGroup(groupId);
        else
            APP_LOG(3) << "No contact " << id << " to remove from group " << groupId;
    }
}

void Factory::removeGroupTriggered()
{
    const QVariant data = entryData(sender());
    if (!data.isValid() || !m_Contacts)
        return;
    const Orbic::Contacts::GroupPtr group = m_Contacts->getGroup(data.toInt());
    if (!group)
        return;
    // Without the confirmation setting the group is removed at once; when the setting is missing,
    // the question is asked.
    if (!Orbic::Settings(Orbic::Settings::UserSettings)
             .value(QStringLiteral("settings/confirmations/removeGroup"), true)
             .toBool()) {
        m_Contacts->removeGroup(group->getId());
        return;
    }
    Dialogs::MessageWindow* box = Dialogs::MessageWindow::showQuestion(
        tr("Confirm Deletion"),
        tr("Are you sure you want to remove %1 group from your list?").arg(elidedName(group->getName())),
        isWindowAlwaysOnTop(), QDialogButtonBox::NoButton, false, false);
    if (!box)
        return;
    box->addButton(tr("Remove Group"), QDialogButtonBox::YesRole, true);
    box->addButton(tr("Cancel"), QDialogButtonBox::NoRole, false);
    // The box carries the group id, so removeGroupAccepted can remove the group without keeping
    // any state in the factory.
    box->setUserData(group->getId());
    CONNECT4(box, SIGNAL(messageAccepted(bool)), this, SLOT(removeGroupAccepted()));
}

void Factory::removeGroupAccepted()
{
    auto* box = qobject_cast<Dialogs::MessageWindow*>(sender());
    if (!box || !m_Contacts)
        return;
    m_Contacts->removeGroup(box->userData().toInt());
}

bool Factory::checkOutlookFirstRun() const
{
    const Orbic::Sessions::SessionManagerBase* session = getSessionManager();
    const Orbic::Settings settings(Orbic::Settings::UserSettings);
    // Asks when the first flag is on and no search setting has been stored, or when both other
    // flags are on and no calendar setting has been stored. For example, flag 210 on with no
    // search setting gives true.
    return (configFlag(session, 210) && !settings.contains(QStringLiteral("settings/outlook_search_enabled")))
        || (configFlag(session, 435) && configFlag(session, 7)
            && !settings.contains(QStringLiteral("settings/outlook_calendar_enabled")));
}

void Factory::showOutlookFirstRunDialog()
{
    // When no question is needed, the accepted signal is emitted at once, so callers wait for the
    // same signal either way.
    if (!checkOutlookFirstRun()) {
        emit outlookFirstRunQueryAccepted();
        return;
    }
    Dialogs::MessageWindow* box = Dialogs::MessageWindow::showQuestion(
        tr("Outlook integration"),
        tr("If you have Outlook installed on your computer, you can allow the client to search your Outlook contacts "
           "and observe calendar events. To do this you need to allow %1 to access the information in Outlook.\n\n"
           "You can change these settings later through Preferences in the General tab.\nAllow? ")
            .arg(QCoreApplication::applicationName()),
        isWindowAlwaysOnTop(), QDialogButtonBox::Yes | QDialogButtonBox::No, false, false);
    if (!box)
        return;
    // The signal is forwarded whenever the box accepts; no setting is written here.
    CONNECT4(box, SIGNAL(messageAccepted( bool )), this, SIGNAL(outlookFirstRunQueryAccepted()));
    // The session keeps no Outlook integration of its own to tell the answer to.
    APP_LOG(1) << "Outlook question shown; the answer stays with the program";
}

} // namespace Providers
