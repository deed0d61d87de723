#pragma once

#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Utils/SharedPointer.h>

#include <QObject>

namespace Orbic {
namespace Actions {
class Provider;
}
namespace Configuration {
class Config;
}
namespace Controllers {
class CommsSessionController;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Orbic

namespace Providers {
class Factory;
class MenuActionProvider;
} // namespace Providers

namespace Utils {

class CommunicationsWindowManager;
class TextFieldActionsHandler;

// The main window's handler of commands that leave its menus: the pop-up menus of its lists and buttons and its
// menu bar send the same commands through the handler's signals, so that one command has one route whichever
// menu it comes from; the main window connects them to what carries them out. The handler also holds the objects
// of the signed-in session that the main window's menus act on (its own core actions provider among them) and the
// main window's handler of the focused text field. One handler exists per main window.
class MenuHandler : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool addMenuVisible READ isAddMenuVisible NOTIFY addMenuVisibleChanged)
    Q_PROPERTY(bool optionsMenuVisible READ isOptionsMenuVisible NOTIFY optionsMenuVisibleChanged)
    Q_PROPERTY(bool activeCommsMenuVisible READ isActiveCommsMenuVisible NOTIFY activeCommsMenuVisibleChanged)
    Q_PROPERTY(bool popUpMenuVisible READ isPopUpMenuVisible NOTIFY popUpMenuVisibleChanged)

public:
    MenuHandler(Orbic::Sessions::SessionManagerBase* sessionManager, Providers::Factory* factory,
                Providers::MenuActionProvider* menuActionProvider, const Orbic::Configuration::Config* config,
                Utils::CommunicationsWindowManager* windowManager, QObject* parent);
    ~MenuHandler() override;

    Orbic::Sessions::SessionManagerBase* getSessionManager() const { return m_SessionManager; }
    Providers::Factory* getActionsProviderFactory() const { return m_ProvidersFactory; }
    Providers::MenuActionProvider* getMenuActionProvider() const { return m_MenuActionProvider; }
    Utils::TextFieldActionsHandler* getTextFieldActionsHandler() const { return m_TextFieldActionsHandler; }
    // A new shared pointer to the session's contact store.
    Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> getContactsManager() const { return m_Contacts; }
    Orbic::Actions::Provider* getActionsProvider() const { return m_Provider; }
    const Orbic::Configuration::Config* getConfig() const { return m_Config; }
    Orbic::Controllers::CommsSessionController* getCommsSessionController() const { return m_CommsSessionController; }
    Utils::CommunicationsWindowManager* getCommunicationsWindowManager() const { return m_WindowManager; }

    // Makes the application action checkable and sets its check mark, when the action exists.
    void setActionChecked(int menuActionId, bool checked);

    bool isAddMenuVisible() const { return m_AddMenuVisible; }
    bool isOptionsMenuVisible() const { return m_OptionsMenuVisible; }
    bool isActiveCommsMenuVisible() const { return m_ActiveCommsMenuVisible; }
    bool isPopUpMenuVisible() const { return m_PopUpMenuVisible; }

signals:
    void addMenuVisibleChanged();
    void optionsMenuVisibleChanged();
    void activeCommsMenuVisibleChanged();
    void popUpMenuVisibleChanged();

    // Commands that the menus send; the main window carries them out.
    void startVuDevo();
    void copyVuDevoInvitation();
    void emailVuDevoInvitation();
    void changeAvatarTriggered();
    void clearAvatarTriggered();
    void addContactTriggered();
    void removeContactsTriggered();
    void addGroupTriggered();
    void addContactsToGroup(int groupId);
    void removeContactsFromGroup(int groupId);
    void clearMissedHistory();
    void clearMissedChats();
    void clearMissedCalls();
    void clearUnreadVoiceMails();
    void deleteVoiceMails();

private:
    Orbic::Sessions::SessionManagerBase* m_SessionManager;
    Orbic::Actions::Provider* m_Provider = nullptr;
    Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> m_Contacts;
    Providers::Factory* m_ProvidersFactory;
    Orbic::Controllers::CommsSessionController* m_CommsSessionController = nullptr;
    const Orbic::Configuration::Config* m_Config;
    Utils::TextFieldActionsHandler* m_TextFieldActionsHandler;
    Providers::MenuActionProvider* m_MenuActionProvider;
    bool m_OptionsMenuVisible = false;
    bool m_ActiveCommsMenuVisible = false;
    bool m_PopUpMenuVisible = false;
    bool m_AddMenuVisible = false;
    Utils::CommunicationsWindowManager* m_WindowManager;
};

} // namespace Utils
