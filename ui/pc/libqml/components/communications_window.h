#pragma once

#include "libqml/window/qml_window.h"
#include "Utils/Settings/settings_types.h"

#include <GlintClient/Errors.h>
#include <Lattix/Core/Refcounting.h>
#include <Orbic/Models/SmileysPtr.h>
#include <Orbic/VuDevo/MeetMeErrorType.h>

#include <QPointer>
#include <QString>
#include <QUrl>

class QAbstractItemModel;
class QItemSelectionModel;
class QTemporaryFile;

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
class CommsSessionParticipantsSort;
class SearchFilter;
class SelectionHandler;
}
namespace Sessions {
class SessionManagerBase;
}
namespace MediaEngine {
class CallBasePtr;
}
namespace Webcollab {
class WebcollabBase;
}
} // namespace Orbic
namespace Providers {
class Factory;
}
namespace Utils {
class CommunicationSessionUiHelper;
class ParticipantSelectionHandler;
namespace Actions {
class ParticipantMenuActions;
}
namespace Menu {
class MenuItem;
}
class ScreenShareController;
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
class CallDebugWindow;
class CommunicationWindowDialpad;
class ContactMouseOver;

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
    // What the scene lays out by: configuration, contacts to pick from, smileys, own video, audio, chat connection,
    // the user's name and the panes shown.
    Q_PROPERTY(QObject* configXML READ configXML CONSTANT)
    Q_PROPERTY(QAbstractItemModel* contactModel READ contactModel NOTIFY contactModelChanged)
    Q_PROPERTY(QAbstractItemModel* smileys READ smileysModel NOTIFY smileysChanged)
    Q_PROPERTY(bool showOwnVideo READ showOwnVideo WRITE setShowOwnVideo NOTIFY showOwnVideoChanged)
    Q_PROPERTY(bool audioEnabled READ audioEnabled CONSTANT)
    Q_PROPERTY(bool xmppConnected READ xmppConnected NOTIFY xmppConnectedChanged)
    Q_PROPERTY(QString ownName READ ownName NOTIFY ownNameChanged)
    Q_PROPERTY(bool videoPanelVisible READ videoPanelVisible WRITE setVideoPanelVisible NOTIFY videoPanelVisibleChanged)
    Q_PROPERTY(bool leftPaneVisible READ leftPaneVisible WRITE setLeftPaneVisible NOTIFY leftPaneVisibleChanged)
    // Participants and call tools: the participants in name order (rows of kind 3) with their selection, the
    // contacts the add, transfer and park panels search, the panels' switches, the moderator's last error.
    Q_PROPERTY(QAbstractItemModel* participantsList READ participantsList NOTIFY participantsChanged)
    Q_PROPERTY(QObject* participantSelectionHandler READ participantSelectionHandlerObject NOTIFY participantsChanged)
    Q_PROPERTY(bool addParticipantsVisible READ addParticipantsVisible WRITE setAddParticipantsVisible
                   NOTIFY addParticipantsVisibleChanged)
    Q_PROPERTY(bool callTransferVisible READ callTransferVisible WRITE setCallTransferVisible
                   NOTIFY callTransferVisibleChanged)
    Q_PROPERTY(bool callParkVisible READ callParkVisible WRITE setCallParkVisible NOTIFY callParkVisibleChanged)
    Q_PROPERTY(bool callTransferButtonVisible READ callTransferButtonVisible WRITE setCallTransferButtonVisible
                   NOTIFY callTransferButtonVisibleChanged)
    Q_PROPERTY(bool optionsMenuVisible READ optionsMenuVisible NOTIFY optionsMenuVisibleChanged)
    Q_PROPERTY(bool ownParticipantMenuVisible READ ownParticipantMenuVisible NOTIFY ownParticipantMenuVisibleChanged)
    Q_PROPERTY(QString meetMeError READ meetMeError WRITE setMeetMeError NOTIFY meetMeErrorChanged)
    // Screen sharing: the error of the user's own share, and the own video preview (off while a share is viewed).
    Q_PROPERTY(QString glintError READ glintError NOTIFY glintErrorChanged)
    // Menus: the options menu is open.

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

    // Scene state: the contacts to pick from during a call, own video, the panes, the chat connection.
    QObject* configXML() const;
    QAbstractItemModel* contactModel() const;
    QAbstractItemModel* smileysModel() const;
    bool showOwnVideo() const { return m_ShowOwnVideo; }
    void setShowOwnVideo(bool show);
    bool audioEnabled() const;
    bool xmppConnected() const;
    QString ownName() const;
    bool videoPanelVisible() const { return m_VideoPanelVisible; }
    void setVideoPanelVisible(bool visible);
    bool leftPaneVisible() const { return m_LeftPaneVisible; }
    void setLeftPaneVisible(bool visible);
    // The notice of a moderator's dismissal; the window closes itself this long after it shows.
    Dialogs::MessageWindow* dismissedDialog() const;
    static const int KDismissedCloseDelayMs = 5000;
    // Participants and call tools.
    QAbstractItemModel* participantsList() const;
    Utils::ParticipantSelectionHandler* participantSelectionHandler() const { return m_ParticipantSelectionHandler; }
    Utils::Actions::ParticipantMenuActions* participantMenuActions() const { return m_ParticipantMenuActions; }
    Orbic::Actions::Provider* contactActionsProvider() const { return m_ContactActionsProvider; }
    bool addParticipantsVisible() const { return m_AddParticipantsVisible; }
    void setAddParticipantsVisible(bool visible);
    bool callTransferVisible() const { return m_CallTransferVisible; }
    void setCallTransferVisible(bool visible);
    bool callParkVisible() const { return m_CallParkVisible; }
    void setCallParkVisible(bool visible);
    bool callTransferButtonVisible() const { return m_CallTransferButtonVisible; }
    void setCallTransferButtonVisible(bool visible);
    bool optionsMenuVisible() const { return m_OptionsMenuVisible; }
    bool ownParticipantMenuVisible() const { return m_OwnParticipantMenuVisible; }
    QString meetMeError() const;
    void setMeetMeError(const QString& any);
    ContactMouseOver* participantMouseOver() const;
    CallDebugWindow* callDebugWindow() const;
    // Where the hover card opens: beside the pointer, to its left or above it where it would leave the area.
    static QPoint participantMouseOverPosition(const QPoint& cursor, const QRect& area, const QSize& card);
    // The session's contact search anew, over the stored contacts (when a call starts).
    void resetContactSearch();
    Q_INVOKABLE void showParticipantMouseOver(QVariant participant);
    Q_INVOKABLE void hideParticipantMouseOver();
    Q_INVOKABLE void triggerParticipantAction(QVariant participant, int actionId);
    Q_INVOKABLE void searchTextChanged(QString text);
    Q_INVOKABLE void addParticipantClicked(QString uri, int contactId);
    // The panels' commands on the call: hand it to an address, park it at one (empty: the user's own line),
    // give the first call of a consultation to the party of this one, record.
    Q_INVOKABLE void transferCallTo(QString address);
    Q_INVOKABLE void parkCallAt(QString address);
    Q_INVOKABLE void transferToFirstCall();
    Q_INVOKABLE void toggleCallRecording();
    Q_INVOKABLE void stopCallRecording();
    Q_INVOKABLE void setCallClassification(QString classification);

    // Files and room details.
    // The files of `urls` that may be sent (by extension), in order.
    QList<QUrl> acceptedFilesToTransfer(const QList<QUrl>& urls);
    // The largest sound file played into a call (it is copied first, on the spot).
    static const qint64 KLargestSoundFile = 64 * 1024 * 1024;
    // The copy of the sound file playing into the call now; empty when none is kept.
    QString soundCopyPath() const;
    Q_INVOKABLE QUrl getHomePath();
    Q_INVOKABLE QString getVuDevoInfo();
    // Screen sharing (communications_window_sharing.cpp): the session's share controller (made when missing),
    // the text of the last sharing error, and the own video preview.
    Utils::ScreenShareController* screenShareController() const;
    QString glintError() const;
    // Menus: the window's own actions, its menu bar, the actions on the session's contact (the options menu's);
    // the options menu opens at the pointer, and is open while optionsMenuVisible holds.
    Utils::Actions::CommunicationsWindowMenuActions* menuActions() const { return m_MenuActions; }
    Utils::MenuBarHandler* menuBarHandler() const { return m_MenuBarHandler; }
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
    // Following the session further and being dismissed by a moderator.
    void backgroundActivateWindow();
    void shareActiveInWindow();
    void onKickedFromChat(QString kickerName);
    void onKickedFromShare();
    // Participants and call tools.
    void showParticipantPopupMenu(QList<QObject*> objects);
    void showOwnParticipantPopupMenu();
    void ownParticipantMenuAboutToHide();
    void optionsMenuAboutToHide();
    void onMeetMeErrorReceived(Orbic::VuDevo::MeetMeErrorType type);
    void transferCallTriggered();
    void callParkTriggered();
    void addParticipantsTriggered();
    void closeContactList();
    void setCallTransferButtonVisibility();
    void callClassificationsMenuTriggered(Utils::Menu::MenuItem* item);
    void showCallDebugInfoWindow();
    void openPreferences();
    // Files and room details.
    void handleDroppedFiles(QList<QUrl> urls);
    void fileSelected(QUrl file);
    void insertFileIntoCall(QString path);
    void fileSelectedToInsert(QString fname);
    void showProhibitedExtensionsClicked();
    // Screen sharing: the selector and the control panel of the user's share, the presentation of a viewed share.
    void handleShareChanged(bool shareStarted);
    void openGlintTargetSelector();
    void closeGlintTargetSelector();
    void openShareControlPanel();
    void onShareStopped();
    void onGlinterror(GlintClient::GlintLIBERROR code, GlintClient::ErrorType type);
    void showSharingNotification();
    void toggleShowOwnVideo();
    void toggleFullScreen();
    void exitFullScreen();
    void videoStateChanged(Orbic::MediaEngine::CallBasePtr* call);
    // Menus.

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
    // Scene state and the scene's own requests.
    void openFileSelectionDialog();
    void transferCall(Orbic::Controllers::CommunicationSession* session, QString uri);
    void contactModelChanged();
    void ftModelChanged();
    void showOwnVideoChanged();
    void xmppConnectedChanged();
    void ownNameChanged();
    void dropped();
    void videoPanelVisibleChanged(bool visible);
    void leftPaneVisibleChanged(bool visible);
    // Participants and call tools.
    void addParticipantsVisibleChanged();
    void callTransferVisibleChanged();
    void callParkVisibleChanged();
    void callTransferButtonVisibleChanged();
    void optionsMenuVisibleChanged();
    void ownParticipantMenuVisibleChanged();
    void meetMeErrorChanged();
    // Files and room details.
    void startPlayingFileIntoCall(QString path);
    // Screen sharing.
    void glintErrorChanged();
    // Menus.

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
    // Scene state and the dismissal notice.
    bool m_ShowOwnVideo = true;
    bool m_VideoPanelVisible = true;
    bool m_LeftPaneVisible = false;
    QPointer<Dialogs::MessageWindow> m_DismissedDialog;
    bool showDismissedDialog(const QString& title, const QString& text);
    void handleDismissedFromSession();

    // Participants and call tools.
    void setUpCallTools();
    QObject* participantSelectionHandlerObject() const;
    void onCallParkFailed(const QString& address);
    void warnAboutCall(const QString& title, const QString& text);
    Orbic::Models::CommsSessionParticipantsSort* m_ParticipantsSort = nullptr;
    Orbic::Models::SelectionHandler* m_ParticipantsSelection = nullptr;
    Utils::ParticipantSelectionHandler* m_ParticipantSelectionHandler = nullptr;
    Utils::Actions::ParticipantMenuActions* m_ParticipantMenuActions = nullptr;
    Orbic::Actions::Provider* m_ContactActionsProvider = nullptr;
    QPointer<QAbstractItemModel> m_SearchFilter;
    QPointer<ContactMouseOver> m_ParticipantMouseOver;
    int m_MeetMeError = -1;
    bool m_OptionsMenuVisible = false;
    bool m_OwnParticipantMenuVisible = false;
    bool m_AddParticipantsVisible = false;
    bool m_CallTransferVisible = false;
    bool m_CallParkVisible = false;
    bool m_CallTransferButtonVisible = false;
    QPointer<CallDebugWindow> m_CallDebugWindow;

    // Files and room details.
    void releaseSoundCopy();
    QPointer<QTemporaryFile> m_SoundCopy;

    // Screen sharing.
    void connectSharing();
    void connectShareWebcollab();
    void continueConfirmingShare();
    QPointer<Orbic::Webcollab::WebcollabBase> m_SharingWebcollab;

    // Menus.
    void createMenus();
    Utils::Actions::CommunicationsWindowMenuActions* m_MenuActions = nullptr;
    Utils::MenuBarHandler* m_MenuBarHandler = nullptr;
};

} // namespace QML
