#pragma once

#include "Utils/Settings/settings_types.h"

#include <Lattix/Core/Refcounting.h>
#include <Lattix/Sip/Uri.h>
#include <Orbic/Contacts/ContactPtr.h>
#include <Orbic/Models/SmileysPtr.h>
#include <Orbic/Utils/SharedPointer.h>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariant>

class NotificationManager;
namespace QML {
class CommunicationsWindow;
class Window;
}
namespace Preferences { class Watcher; }
namespace Orbic {
namespace Actions { class Provider; }
namespace Contacts { class Contacts; class IContact; }
namespace Controllers { class ChatInterface; class CommunicationSession; }
namespace Sessions { class SessionManagerBase; }
} // namespace Orbic
namespace Providers { class Factory; }
namespace Orbic { namespace Controllers { class CommunicationSession; } }

namespace Utils {
class WindowManagerCallHelper;
class ScreenShareController;
class WindowManagerChatHelper;

// Gives every communication session of the signed-in user exactly one window and decides when it shows.
//
// One manager lives per signed-in session: made when the session opens, initialised once with the session, the
// providers factory and the smileys, deleted when the session closes (with its remaining windows). A session's
// window is made hidden when the session is announced; an incoming session raises a pop-up instead, an outgoing
// one comes forward by the rules below; the window goes when its session goes. The call and chat sides are the
// two helpers the manager owns.
class CommunicationsWindowManager : public QObject
{
    Q_OBJECT

public:
    CommunicationsWindowManager(NotificationManager* notificationManager,
                                Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> contacts,
                                QObject* preferencesSource);
    ~CommunicationsWindowManager() override;

    // Keeps the session, the factory and the smileys and follows the session's communications; false (and
    // nothing done) without a session.
    bool Initialize(Orbic::Sessions::SessionManagerBase* session, Providers::Factory* factory,
                    Lattix::Core::Refcounting::SmartPtr<Orbic::Models::SmileysPtr> smileys);

    Orbic::Sessions::SessionManagerBase* session() const;
    Providers::Factory* factory() const;
    NotificationManager* notificationManager() const;
    Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> contacts() const { return m_Contacts; }
    Lattix::Core::Refcounting::SmartPtr<Orbic::Models::SmileysPtr> smileys() const { return m_Smileys; }
    // The communications windows, in creation order.
    QList<QML::Window*> getWindows() const;
    // The window of the session; null when it has none.
    QML::CommunicationsWindow* findWindow(const Orbic::Controllers::CommunicationSession* session) const;
    // The first window whose session's call has the id; null when none.
    QML::CommunicationsWindow* findWindowByCallId(int callId) const;
    // The chat side: the chats' windows and pop-ups, chat rooms, their dialogs, passwords and errors.
    WindowManagerChatHelper* getChatHelper() const { return m_ChatHelper; }
    WindowManagerCallHelper* getCallHelper() const { return m_CallHelper; }
    // The contact that carries the voice-mail number; null when no number is configured.
    Orbic::Contacts::IContact* getVoiceMailSource() const;
    Orbic::Actions::Provider* getVoiceMailProvider() const;

    // A window for the call exists and is visible.
    bool isCallWindowVisible(int callId) const;
    // True when the call's window is visible, or was hidden and is brought forward for an accepted call; false when
    // the call has no window. A true answer brings the window forward.
    bool ensureCallWindowVisible(int callId, bool accepted);
    // At least one window stays on top of others.
    bool isAnyWindowAlwaysOnTop() const;
    // The user's own screen share in the session (made with the session's arrival); null for none.
    static ScreenShareController* screenShareController(Orbic::Controllers::CommunicationSession* session);

    // A value of the core configuration by id: the session's, else the client's; invalid when neither has it.
    static QVariant configValue(const Orbic::Sessions::SessionManagerBase* session, int id);

public slots:
    // Too many communications are open: closes the oldest one that has only a chat.
    void closeLastSessionWithChatOnly();
    // Places the call to the voice mail.
    void checkVoiceMails();
    // Shows every window that had an alert while the user was away.
    void showCommsWindowsWithPendingAlert();

signals:
    void primarySortFieldChanged();
    // A window asked for a preferences page (with a section and an item, or less).
    void openPreferences(Utils::Settings::SettingsPageType::Value page,
                         Utils::Settings::SettingsSectionType::Value section,
                         Utils::Settings::SettingsItemTextId::Value item);
    void openPreferences(Utils::Settings::SettingsPageType::Value page,
                         Utils::Settings::SettingsSectionType::Value section);
    void openPreferences(Utils::Settings::SettingsPageType::Value page);
    // A window sends a file into its chat.
    void startFileTransfer(Orbic::Controllers::ChatInterface * chat, const QString & path);

protected slots:
    void sessionCreated(Orbic::Controllers::CommunicationSession* session, bool incoming);
    void sessionStateChanged(Orbic::Controllers::CommunicationSession* session, uint oldState, uint newState,
                             bool incoming, bool transferred);
    void createCommsWindow(Orbic::Controllers::CommunicationSession* session);
    void showCommsWindow(Orbic::Controllers::CommunicationSession* session);
    void onAssociatedFirstCallChanged();
    void comWindowDestroyed(QObject* window);
    void sessionDestroyed();
    void addParticipant(Orbic::Controllers::CommunicationSession* session, QString uri, int contactId);
    void upgradeToConferenceCall(QList<Lattix::Sip::UriPtr> uris, int type);
    void checkShareAutoAccept(Orbic::Controllers::CommunicationSession* session, bool& allowAutoAccept);
    void displayGuestNotification(Orbic::Controllers::CommunicationSession* session, Orbic::Contacts::ContactPtr contact);
    void destroyGuestNotification(Orbic::Controllers::CommunicationSession* session, Orbic::Contacts::ContactPtr contact);
    // A chat that fails to join its room reaches the chat helper (once per chat).
    void connectChatErrors(Orbic::Controllers::CommunicationSession* session);

private:
    void addScreenShareController(Orbic::Controllers::CommunicationSession* session);

private slots:
    void onStyleChanged();

private:
    void connectCommonSignals(QML::CommunicationsWindow* window);
    void showNotification(Orbic::Controllers::CommunicationSession* session);
    void setupVoiceMailSource();
    QVariant configValue(int id) const;

    QList<QML::CommunicationsWindow*> m_Windows;
    QPointer<Providers::Factory> m_Factory;
    QPointer<NotificationManager> m_NotificationManager;
    Orbic::Contacts::IContact* m_VoiceMailSource = nullptr;
    QPointer<Orbic::Sessions::SessionManagerBase> m_Session;
    Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> m_Contacts;
    WindowManagerChatHelper* m_ChatHelper = nullptr;
    WindowManagerCallHelper* m_CallHelper = nullptr;
    QPointer<Orbic::Actions::Provider> m_VoiceMailProvider;
    Lattix::Core::Refcounting::SmartPtr<Orbic::Models::SmileysPtr> m_Smileys;
};

} // namespace Utils
