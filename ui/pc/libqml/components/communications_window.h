#pragma once

#include "libqml/window/qml_window.h"
#include "Utils/Settings/settings_types.h"

#include <Lattix/Core/Refcounting.h>
#include <Orbic/Models/SmileysPtr.h>

#include <QPointer>
#include <QString>

class QAbstractItemModel;

namespace Orbic {
namespace Actions {
class Provider;
}
namespace Controllers {
class ChatInterface;
class CommunicationSession;
}
namespace Models {
class CommsSessionParticipants;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Orbic
namespace Providers {
class Factory;
}
namespace Utils {
class CommunicationSessionUiHelper;
class MenuBarHandler;
namespace Actions {
class CommunicationsWindowMenuActions;
}
}
namespace Dialogs {
class MessageWindow;
}
namespace Models {
namespace Chat {
class MessageModel;
class SortedMessageModel;
} // namespace Chat
} // namespace Models

namespace QML {
class CommunicationWindowDialpad;

// The window of one communication session: a call, a chat, a screen share or a mix of them. The communications
// window manager makes one per session (hidden), shows it by its rules and deletes it with its session. The window
// follows the session (title, parts shown), marks itself when something happens while it is inactive, carries the
// in-call dial pad, and ends the communication when it is closed.
class CommunicationsWindow : public Window
{
    Q_OBJECT
    Q_PROPERTY(QObject* session READ sessionObject NOTIFY sessionChanged)
    Q_PROPERTY(QObject* ownContact READ ownContact CONSTANT)
    Q_PROPERTY(QAbstractItemModel* actionsProvider READ actionsProviderModel CONSTANT)
    Q_PROPERTY(QAbstractItemModel* participants READ participantsModel NOTIFY participantsChanged)
    Q_PROPERTY(QObject* commsSessionUiHelper READ commsSessionUiHelper CONSTANT)
    Q_PROPERTY(QObject* dialpad READ dialpadObject CONSTANT)
    Q_PROPERTY(bool dialpadVisible READ dialpadVisible WRITE setDialpadVisible NOTIFY dialpadVisibleChanged)
    // The chat's rows in time order (a Models::Chat::SortedMessageModel over the chat's message model); null
    // without a chat.
    Q_PROPERTY(QObject* messageModel READ messageModelObject NOTIFY messageModelChanged)
    Q_PROPERTY(int newMessageCount READ newMessageCount NOTIFY newMessageCountChanged)
    // Menus: the options menu is open.
    Q_PROPERTY(bool optionsMenuVisible READ optionsMenuVisible NOTIFY optionsMenuVisibleChanged)

public:
    CommunicationsWindow(Orbic::Sessions::SessionManagerBase* sessionManager,
                         Orbic::Controllers::CommunicationSession* session, Providers::Factory* factory,
                         bool alwaysOnTop, Utils::CommunicationSessionUiHelper* uiHelper, QWindow* parent);
    ~CommunicationsWindow() override;

    // Loads the scenes and places the window; false when the window's scene fails to load.
    bool Activate();
    // A call, a chat, a share begins in the session (after its helper connected it).
    void ActivateCall();
    void ActivateChat();
    void AddShareNotifications(bool isOwner);
    void RemoveShareNotifications();

    // The session's participant list.
    void setParticipants(Orbic::Models::CommsSessionParticipants* participants);
    // The newest item of the chat is an incoming file offer (false without a message model).
    bool lastItemIsIncomingFileOffer() const;
    // The chat's message model (the window owns it from now on; an earlier one goes) and the smiley set.
    void setMessageModel(Models::Chat::MessageModel* model);
    void setSmileys(Lattix::Core::Refcounting::SmartPtr<Orbic::Models::SmileysPtr> smileys);
    Models::Chat::MessageModel* messageModel() const;
    // The session lost its several parties: sender names no longer follow the participant list.
    void clearMessageModelParticipants();
    // Chat messages that arrived while the chat was not shown.
    int newMessageCount() const { return m_NewMessageCount; }

    Orbic::Controllers::CommunicationSession* session() const;
    Orbic::Actions::Provider* actionsProvider() const { return m_ActionsProvider; }
    CommunicationWindowDialpad* dialpad() const { return m_Dialpad; }

    // Marks the window for an event while it is not looked at: 1 incoming chat message, 2 incoming call, 4 a share
    // shown here (the window maximizes when next activated). The window flashes; an inactive window keeps the
    // alert pending (and its title change held back) until it is activated.
    void addAlert(int flag);
    bool isAlertPending() const { return m_AlertPending; }
    void setAlertPending(bool pending);
    int alertFlags() const { return m_AlertFlags; }

    bool dialpadVisible() const;
    void setDialpadVisible(bool visible);

    void setWindowTitle2(const QString& title) override;
    QString windowTitle2() const override;
    bool handleClose() override;
    QSize minimumWindowSize() const override;
    QString helpContext() override;

    // Whether closing must be confirmed: a call runs (or the user's group share is on), the user was not asked
    // yet, and "settings/confirmations/endCommunication" asks for it.
    bool needsCloseConfirmation() const;
    Dialogs::MessageWindow* closeConfirmation() const;

    // Menus: the window's own actions, its menu bar, the actions on the session's contact (the options menu's);
    // the options menu opens at the pointer, and is open while optionsMenuVisible holds.
    Utils::Actions::CommunicationsWindowMenuActions* menuActions() const { return m_MenuActions; }
    Utils::MenuBarHandler* menuBarHandler() const { return m_MenuBarHandler; }
    Orbic::Actions::Provider* contactActionsProvider() const { return m_ContactActionsProvider; }
    bool optionsMenuVisible() const { return m_OptionsMenuVisible; }
    Q_INVOKABLE void showOptionsMenu();

public slots:
    void updateSession();
    void showAndActivate() override;
    void primarySortFieldChanged();
    void sessionStateChanged(Orbic::Controllers::CommunicationSession* session, uint oldState, uint newState,
                             bool incoming);
    void contactChanged();
    void contactNameOrPresenceChanged();
    void setRoomTitle();
    void onContactDisplayNameChanged();
    void callChanged();
    void cbCloseConfirmed();
    void cbCloseRejected();
    void messageSendingFailed();
    void setHistoryAgeSelected(int modelValue);
    void incomingMessage();
    void chatActiveChanged();
    // Menus.
    void optionsMenuAboutToHide();

signals:
    void startFileTransfer(Orbic::Controllers::ChatInterface* chat, QString path);
    void addParticipant(Orbic::Controllers::CommunicationSession* session, QString uri, int contactId);
    void playIncomingMessageSound();
    void sessionChanged();
    void participantsChanged();
    void messageModelChanged(QAbstractItemModel* model);
    void smileysChanged();
    void newMessageCountChanged();
    void windowVisible(bool visible, const QML::CommunicationsWindow* window);
    void chatNotificationAccepted();
    void callNotificationAccepted();
    void webcollabNotificationAccepted();
    void callNotificationIgnored();
    void webcollabNotificationIgnored();
    void dialpadVisibleChanged();
    void preferencesActivated(Utils::Settings::SettingsPageType::Value page,
                              Utils::Settings::SettingsSectionType::Value section,
                              Utils::Settings::SettingsItemTextId::Value item);
    void aboutToBeDestroyed();
    // Menus.
    void optionsMenuVisibleChanged();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QObject* sessionObject() const;
    QObject* ownContact() const;
    QAbstractItemModel* actionsProviderModel() const;
    QAbstractItemModel* participantsModel() const;
    QObject* commsSessionUiHelper() const;
    QObject* dialpadObject() const;
    QObject* messageModelObject() const;
    void dropMessageModel();
    void connectCommSessionSignals();
    void openCloseConfirmation(bool ownerOfGroup);
    void disconnectDialogSignaling();
    bool isOwnerOfGroupSession() const;
    bool alwaysOnTopForBoxes() const;
    void clearAlert();

    Orbic::Sessions::SessionManagerBase* m_SessionManager;
    QPointer<Orbic::Controllers::CommunicationSession> m_Session;
    Orbic::Actions::Provider* m_ActionsProvider = nullptr;
    QPointer<Orbic::Models::CommsSessionParticipants> m_Participants;
    QPointer<Providers::Factory> m_Factory;
    QPointer<Dialogs::MessageWindow> m_CloseConfirmation;
    bool m_CloseConfirmed = false;
    bool m_AlertPending = false;
    int m_AlertFlags = 0;
    QString m_PendingTitle;
    CommunicationWindowDialpad* m_Dialpad = nullptr;
    QPointer<Utils::CommunicationSessionUiHelper> m_UiHelper;
    QPointer<Models::Chat::MessageModel> m_MessageModel;
    QPointer<Models::Chat::SortedMessageModel> m_SortedMessageModel;
    Lattix::Core::Refcounting::SmartPtr<Orbic::Models::SmileysPtr> m_Smileys;
    int m_NewMessageCount = 0;

    // Menus.
    void createMenus();
    Utils::Actions::CommunicationsWindowMenuActions* m_MenuActions = nullptr;
    Utils::MenuBarHandler* m_MenuBarHandler = nullptr;
    Orbic::Actions::Provider* m_ContactActionsProvider = nullptr;
    bool m_OptionsMenuVisible = false;
};

} // namespace QML
