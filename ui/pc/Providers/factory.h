#pragma once

#include <Orbic/Actions/ActionData.h>
#include <Orbic/Actions/ActionsProviderFactory.h>
#include <Orbic/Utils/SharedPointer.h>

#include <QHash>
#include <QObject>
#include <QPointer>

namespace Orbic {
namespace Actions {
class Action;
class Source;
}
namespace Contacts { class Contacts; class IContact; }
namespace Sessions { class SessionManagerBase; }
} // namespace Orbic

class QQmlImageProviderBase;

namespace QML {
class ConfigXML;
class ContactCard;
} // namespace QML
namespace Utils {
class AggregationEnabler;
class CommunicationSessionUiHelper;
class CommunicationsWindowManager;
class PresenceHelper;
} // namespace Utils

namespace Providers {
class AvatarImageProvider;
class MediaVolumeHelper;
class ProfilePictureHelper;

// The actions-provider factory of one signed-in session: makes the core's action providers for windows and lists
// and holds the helpers that many windows share.
class Factory : public Orbic::Actions::ActionsProviderFactory
{
    Q_OBJECT

public:
    Factory(Orbic::Sessions::SessionManagerBase* session, Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> contacts,
            Utils::CommunicationsWindowManager* commsWindowMgr, QObject* ftController);
    ~Factory() override;

    // Every provider of the program is made here: the user interface carries out what the core leaves to it.
    Orbic::Actions::Provider* createActionsProvider(QObject* owner, bool flag) override;

    QML::ConfigXML* getConfigXML() const;
    ProfilePictureHelper* getProfilePictureHelper() const;
    // Null unless the session plays media and has an audio device.
    MediaVolumeHelper* getMediaVolumeHelper() const;
    // Null unless presence is on and the user's own contact has a presence.
    Utils::PresenceHelper* getPresenceHelper() const;
    Utils::CommunicationSessionUiHelper* getCommunicationSessionUiHelper() const;
    // The enabled state of the call-settings menu entries.
    Utils::AggregationEnabler* getAggregationEnabler() const;
    Utils::CommunicationsWindowManager* getCommunicationsWindowManager() const;

    // Whether a communications window stays on top; the boxes the factory shows follow it.
    bool isWindowAlwaysOnTop() const;
    void setWindowAlwaysOnTop(bool onTop);

    // Ownership passes to the caller (the QML engine once registered).
    AvatarImageProvider* createAvatarImageProvider();
    // Null when the session's web collaboration cannot make previews.
    QQmlImageProviderBase* createScrapePreviewProvider();

    // Asks once whether to let the program search Outlook contacts and follow calendar events; without a question
    // due, outlookFirstRunQueryAccepted() is emitted at once.
    void showOutlookFirstRunDialog();

public slots:
    // Opens the contact's card (raising an open one), in edit mode when asked; null opens a card for a new contact.
    QML::ContactCard* showContactCard(Orbic::Contacts::IContact* contact, bool edit);
    void showContactCard(Orbic::Contacts::IContact* contact);
    void showContactCard();
    void contactCardClosed(QObject* card);
    void showProfilePhotosTriggered(bool show);
    // The entries of contact groups (a QAction or a menu item carrying the group id as its data; the entries that
    // add or remove contacts also carry "CONTACT_ID", one id or a list of ids).
    void addToGroupTriggered();
    void removeFromGroupTriggered();
    void editGroupTriggered();
    void removeGroupTriggered();
    void removeGroupAccepted();
    void onCallSettingsServicesReady();
    void updateAvailabilityMenuEnabled();
    void cbGroupCommunicationError(int max, bool existingSession);

signals:
    void outlookFirstRunQueryAccepted();

protected slots:
    void onActionTriggered(Orbic::Actions::ActionData& data, Orbic::Actions::Source& source);
    void onActionConfirmationRequired(Orbic::Actions::Action& action, Orbic::Actions::ActionData& data);
    void onContactSynchronized();

private:
    bool checkOutlookFirstRun() const;
    // Asks (unless the user switched the question off) and removes the contact from the contact list.
    void deleteContact(Orbic::Contacts::IContact* contact);
    // Looks a temporary contact up in the directory, so that the stored copy gets the directory's fields.
    void syncContact(Orbic::Contacts::IContact* contact);
    // The contact ids an entry carries in "CONTACT_ID".
    QList<int> getContactIdsFrom(QObject* object) const;

    QML::ConfigXML* m_ConfigXML = nullptr;
    ProfilePictureHelper* m_ProfilePictureHelper = nullptr;
    MediaVolumeHelper* m_MediaVolumeHelper = nullptr;
    Utils::AggregationEnabler* m_CallSettingsEnabler = nullptr;
    Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> m_Contacts;
    QPointer<QObject> m_FtController;
    Utils::PresenceHelper* m_PresenceHelper = nullptr;
    QPointer<Utils::CommunicationsWindowManager> m_CommsWindowMgr;
    // Contact id to the open contact card of that contact.
    QHash<int, QObject*> m_ContactCards;
    Utils::CommunicationSessionUiHelper* m_CommunicationSessionUiHelper = nullptr;
};

} // namespace Providers
