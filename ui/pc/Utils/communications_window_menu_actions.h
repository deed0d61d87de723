#pragma once

#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Utils/SharedPointer.h>

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

class QAction;
class QEvent;
class QMenu;
class QWidget;

namespace Orbic {
namespace Configuration {
class Config;
}
namespace Controllers {
class CommsSessionController;
class CommunicationSession;
} // namespace Controllers
} // namespace Orbic

namespace QML {
class CommunicationsWindow;
}

namespace Utils {
namespace Actions {

// The native actions of one communications window: end the communication, mute, hold, transfer, conference, park,
// record, show or hide the own video, delete the chat history, edit the chat room, show or hide the window, keep it
// on top, and the actions on the session's contact. One action of a type serves the window's menu bar, its options
// menu and target menus, and the call buttons of the main window's list of active communications.
//
// Which actions exist is decided once, at construction, from the configuration, the session's call-record mode and
// its chat; their texts and enabled states then follow the session, its call and its chat.
class CommunicationsWindowMenuActions : public QObject
{
    Q_OBJECT

public:
    enum ActionType {
        ActionInvalid = -1,
        ActionEndCommunications = 0,
        ActionMuteMic = 1,
        ActionHoldCall = 2,
        ActionTransferCall = 3,
        ActionTransferCallNew = 4,
        ActionAddParticipants = 5,
        ActionAddParticipantsNew = 6,
        ActionCallPark = 7,
        ActionCallRecordSubmenu = 8,
        ActionCallRecordStart = 9,
        ActionCallRecordStop = 10,
        ActionShowOwnVideo = 11,
        ActionDeleteChatHistory = 12,
        ActionEditRoom = 13,
        ActionJoinRoom = 14,
        ActionJoinHangout = 15,
        ActionViewProfile = 16,
        ActionAddContact = 17,
        ActionEditProfile = 18,
        ActionOpenWindow = 19,
        ActionHideAudioOnlyWindow = 20,
        ActionAlwaysOnTop = 21
    };
    Q_ENUM(ActionType)

    CommunicationsWindowMenuActions(Orbic::Utils::Const::SharedPointer<Orbic::Contacts::Contacts> contacts,
                                    Orbic::Controllers::CommsSessionController* controller,
                                    QML::CommunicationsWindow* window, QObject* parent);
    ~CommunicationsWindowMenuActions() override;

    // The session's call is set up: the call-dependent actions follow it from now on.
    void activateCall();
    // The action of the type, or null when the window has none of that type.
    QAction* getAction(ActionType type) const;
    QAction* getAction(int type) const { return getAction(ActionType(type)); }

    // A new options menu without parent; the caller owns it.
    QMenu* createMenu();
    // The transfer (type 3) or conference (type 5) targets of the session, or both (-1): each kind as its holder
    // action with a submenu of targets, or as the flat list of the targets; the menus are children of `parent`.
    QList<QAction*> getTransferConferenceActions(QWidget* parent, Orbic::Controllers::CommunicationSession* session,
                                                 int type, bool asSubmenus);

    // "Utils::Actions::CommunicationsWindowMenuActions::ActionType(ActionMuteMic)" for log lines.
    static QString enumToString(int type);

signals:
    void deleteChatHistory();

protected:
    bool event(QEvent* event) override;

private slots:
    void sessionStateChanged(Orbic::Controllers::CommunicationSession* session, uint oldState, uint newState,
                             bool incoming);
    void refreshChatSpecificActions();
    void refreshCallSpecificActions();
    void refreshContactSpecificActions();
    void refreshEndCommsAction();
    void holdTriggered();
    void muteMicrophoneTriggered();
    void endCommunicationsTriggered();
    void deleteHistoryTriggered();

private:
    void createActions();
    QAction* addAction(ActionType type);
    void createContactActions();
    // Connects the action's trigger to an operation of the window (none without a window).
    void connectToWindow(QAction* action, void (QML::CommunicationsWindow::*slot)());
    void setTexts();
    QString text(ActionType type) const;
    QString ownContactText() const;
    const Orbic::Configuration::Config* config() const;
    bool configValue(int id) const;
    QList<QAction*> getTargetActions(Orbic::Controllers::CommunicationSession* session, int kind, QMenu* menu);
    QList<QAction*> getExecutiveActions(Orbic::Controllers::CommunicationSession* session, QMenu* menu);

    QML::CommunicationsWindow* m_Window;
    QMap<int, QAction*> m_Actions;
    QPointer<Orbic::Controllers::CommunicationSession> m_Session;
    Orbic::Utils::Const::SharedPointer<Orbic::Contacts::Contacts> m_Contacts;
    QPointer<Orbic::Controllers::CommsSessionController> m_CommsSessionController;
};

} // namespace Actions
} // namespace Utils
