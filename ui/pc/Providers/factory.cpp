#include "Providers/factory.h"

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
#include "Utils/logging.h"
#include "Utils/presence_helper.h"
#include "Utils/session_state_watcher_enabler.h"
#include "Widgets/input_widget.h"

#include <Orbic/Actions/Action.h>
#include <Orbic/Actions/EmailEnabler.h>
#include <Orbic/Actions/Provider.h>
#include <Orbic/Actions/Source.h>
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
#include <QCoreApplication>
#include <QMetaObject>

namespace Providers {

namespace {

bool configFlag(const Orbic::Sessions::SessionManagerBase* session, int id)
{
    return session && session->configuration() && session->configuration()->value(id).toBool();
}

// The group id a menu entry (a QAction or a menu item) carries as its data.
QVariant entryData(const QObject* entry)
{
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

    if (session && session->callSettingsHandler())
        CONNECT4(session->callSettingsHandler(), SIGNAL(servicesReady()), this, SLOT(onCallSettingsServicesReady()));

    m_CallSettingsEnabler = new Utils::AggregationEnabler(this, true);

    if (configFlag(session, 7)) {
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
            updateAvailabilityMenuEnabled();
        }
    }

    if (session && session->commsSessionController()) {
        CONNECT5(session->commsSessionController(), SIGNAL(groupCommunicationError( int, bool )), this,
                 SLOT(cbGroupCommunicationError( int, bool )), Qt::QueuedConnection);
    }

    if (Orbic::Actions::EmailEnabler* email = getDefaultEmailAppEnabler())
        email->setDefaultMailApp(Utils::DefaultApps::isDefaultAppSetForProtocol(QStringLiteral("mailto")));
}

Factory::~Factory()
{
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
    APP_ASSERT_RETURN_VALUE(m_CommsWindowMgr, false);
    return m_CommsWindowMgr->isAnyWindowAlwaysOnTop();
}

void Factory::setWindowAlwaysOnTop(bool onTop)
{
    if (m_PresenceHelper)
        m_PresenceHelper->setWindowAlwaysOnTop(onTop);
}

AvatarImageProvider* Factory::createAvatarImageProvider()
{
    Orbic::Sessions::SessionManagerBase* session = getSessionManager();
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
    // Link previews come only from the newer kind of web collaboration, which this session does not have.
    return nullptr;
}

void Factory::showContactCard(Orbic::Contacts::IContact* contact, bool edit)
{
    // The contact card window is not part of the program yet.
    APP_LOG(1) << "Contact card asked for contact " << (contact ? contact->getId() : -1) << ", edit " << edit;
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
    const QVariant data = entryData(sender());
    if (!data.isValid() || !m_Contacts)
        return;
    const Orbic::Contacts::GroupPtr group = m_Contacts->getGroup(data.toInt());
    if (!group)
        return;
    auto* input = new Widgets::GroupNameInput(group->getName(), isWindowAlwaysOnTop(), nullptr);
    CONNECT4(input, SIGNAL(accepted( const QString &)), group.Ptr(), SLOT(setName( const QString &)));
    CONNECT4(this, SIGNAL(destroyed()), input, SLOT(close()));
    input->show();
}

void Factory::onCallSettingsServicesReady()
{
    Orbic::Sessions::SessionManagerBase* session = getSessionManager();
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
    const bool enabled =
        (xmpp && xmpp->getState() == Orbic::Sessions::SubSession::Connected && own && own->initialPresenceReceived())
        || controller->getOfflineMode();
    m_PresenceHelper->setAvailabilityMenuEnabled(enabled);
}

void Factory::cbGroupCommunicationError(int max, bool existingSession)
{
    // The error box for group communications comes with the communication windows.
    APP_LOG(1) << "Group communication error: maximum " << max << ", existing session " << existingSession;
}

void Factory::onActionTriggered(Orbic::Actions::ActionData& data, Orbic::Actions::Source& source)
{
    // The contact actions (copy a number, favourites, profile, add, subscribe, delete) come with the contact list.
    APP_LOG(1) << "Action " << int(data.getId()) << " triggered for a source of type " << source.getSourceType();
}

void Factory::onActionConfirmationRequired(Orbic::Actions::Action& action, Orbic::Actions::ActionData& data)
{
    // Asking before a call puts another on hold or a share ends another comes with the communication windows.
    APP_LOG(1) << "Action " << int(action.getId()) << " asks for confirmation (data " << int(data.getId()) << ")";
}

bool Factory::checkOutlookFirstRun() const
{
    const Orbic::Sessions::SessionManagerBase* session = getSessionManager();
    const Orbic::Settings settings(Orbic::Settings::UserSettings);
    return (configFlag(session, 210) && !settings.contains(QStringLiteral("settings/outlook_search_enabled")))
        || (configFlag(session, 435) && configFlag(session, 7)
            && !settings.contains(QStringLiteral("settings/outlook_calendar_enabled")));
}

void Factory::showOutlookFirstRunDialog()
{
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
    CONNECT4(box, SIGNAL(messageAccepted( bool )), this, SIGNAL(outlookFirstRunQueryAccepted()));
    // The session keeps no Outlook integration of its own to tell the answer to.
    APP_LOG(1) << "Outlook question shown; the answer stays with the program";
}

} // namespace Providers
