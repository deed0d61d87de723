#pragma once

#include "Utils/Settings/settings_types.h"

#include <Lattix/Core/Refcounting.h>
#include <Orbic/Models/SmileysPtr.h>
#include <Orbic/Utils/SharedPointer.h>

#include <QList>
#include <QObject>
#include <QPointer>

class NotificationManager;
namespace QML { class Window; }
namespace Preferences { class Watcher; }
namespace Orbic {
namespace Contacts { class Contacts; }
namespace Controllers { class ChatInterface; }
namespace Sessions { class SessionManagerBase; }
} // namespace Orbic
namespace Providers { class Factory; }
namespace Orbic { namespace Controllers { class CommunicationSession; } }

namespace Utils {

class ScreenShareController;
class WindowManagerChatHelper;

// Gives every communication session of the signed-in user its window and decides when it shows.
//
// One manager lives per signed-in session: made when the session opens, initialised once with the session, the
// providers factory and the smileys, deleted when the session closes. The windows it manages are listed in creation
// order; the queries below answer from that list.
class CommunicationsWindowManager : public QObject
{
    Q_OBJECT

public:
    CommunicationsWindowManager(NotificationManager* notificationManager,
                                Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> contacts,
                                Preferences::Watcher* watcher);
    ~CommunicationsWindowManager() override;

    // Keeps the session, the factory and the smileys; false (and nothing kept) without a session.
    bool Initialize(Orbic::Sessions::SessionManagerBase* session, Providers::Factory* factory,
                    Lattix::Core::Refcounting::SmartPtr<Orbic::Models::SmileysPtr> smileys);

    Orbic::Sessions::SessionManagerBase* session() const;
    Providers::Factory* factory() const;
    NotificationManager* notificationManager() const;
    Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> contacts() const { return m_Contacts; }
    Lattix::Core::Refcounting::SmartPtr<Orbic::Models::SmileysPtr> smileys() const { return m_Smileys; }
    // The chat side: chat rooms, their dialogs, passwords and errors.
    Utils::WindowManagerChatHelper* getChatHelper() const { return m_ChatHelper; }

    // The communications windows, in creation order.
    QList<QML::Window*> getWindows() const;

    // A window for the call exists and is visible.
    bool isCallWindowVisible(int callId) const;
    // True when the call's window is visible, or was hidden and is brought forward for an accepted call; false when
    // the call has no window.
    bool ensureCallWindowVisible(int callId, bool accepted);
    // At least one window stays on top of others.
    bool isAnyWindowAlwaysOnTop() const;
    // The user's own screen share in the session (made with the session's arrival); null for none.
    static ScreenShareController* screenShareController(Orbic::Controllers::CommunicationSession* session);

public slots:
    // Too many communications are open: closes the oldest one that has only a chat.
    void closeLastSessionWithChatOnly();
    // Places the call to the voice mail.
    void checkVoiceMails();

signals:
    // A window asked for a preferences page (with a section and an item, or less).
    void openPreferences(Utils::Settings::SettingsPageType::Value page,
                         Utils::Settings::SettingsSectionType::Value section,
                         Utils::Settings::SettingsItemTextId::Value item);
    void openPreferences(Utils::Settings::SettingsPageType::Value page,
                         Utils::Settings::SettingsSectionType::Value section);
    void openPreferences(Utils::Settings::SettingsPageType::Value page);
    // A window sends a file into its chat.
    void startFileTransfer(Orbic::Controllers::ChatInterface * chat, const QString & path);

private slots:
    // A chat that fails to join its room reaches the chat helper (once per chat).
    void connectChatErrors(Orbic::Controllers::CommunicationSession* session);

private:
    void addScreenShareController(Orbic::Controllers::CommunicationSession* session);
    // The window of the call with the id, or null.
    QML::Window* findWindowByCallId(int callId) const;

    QList<QPointer<QML::Window>> m_Windows;
    QPointer<Providers::Factory> m_Factory;
    QPointer<NotificationManager> m_NotificationManager;
    QPointer<Orbic::Sessions::SessionManagerBase> m_Session;
    Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> m_Contacts;
    QPointer<Preferences::Watcher> m_Watcher;
    Lattix::Core::Refcounting::SmartPtr<Orbic::Models::SmileysPtr> m_Smileys;
    Utils::WindowManagerChatHelper* m_ChatHelper = nullptr;
};

} // namespace Utils
