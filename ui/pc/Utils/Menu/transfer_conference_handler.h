#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

namespace Orbic {
namespace Controllers {
class CommsSessionController;
class CommunicationSession;
} // namespace Controllers
} // namespace Orbic

namespace Utils {

class CommunicationsWindowManager;

namespace Menu {
class MenuItem;
class MenuModel;
} // namespace Menu

// Lists the user's other sessions as transfer (or conference) targets of one session: one entry per other session,
// titled with that session's name, shown only while the core allows the operation between the two (transfers never
// during a call placed for an executive). Choosing an entry asks the session controller to carry it out; a session
// that has ended meanwhile, or an operation no longer allowed, is refused with a message.
class TransferConferenceHandler : public QObject
{
    Q_OBJECT

public:
    TransferConferenceHandler(Utils::Menu::MenuModel* menu, bool transfer, const QString& ownContactText,
                              Utils::CommunicationsWindowManager* windowManager,
                              Orbic::Controllers::CommsSessionController* sessionController,
                              Orbic::Controllers::CommunicationSession* session, QObject* parent);
    ~TransferConferenceHandler() override;

    // The entry of a listed session, or null.
    Utils::Menu::MenuItem* getMenuItem(Orbic::Controllers::CommunicationSession* session) const;
    // The name an entry shows for the session.
    static QString sessionTitle(const Orbic::Controllers::CommunicationSession* session);

private slots:
    void onSessionCreated(Orbic::Controllers::CommunicationSession* sess);
    void onSessionRemoved(Orbic::Controllers::CommunicationSession* sess);
    void onSessionModified(Orbic::Controllers::CommunicationSession* sess);
    void onSessionModified();

private:
    void connectToSession(Orbic::Controllers::CommunicationSession* session);
    void createMenuItem(Orbic::Controllers::CommunicationSession* session);
    void checkMenuItemVisibility(Orbic::Controllers::CommunicationSession* sess);
    void execute(Orbic::Controllers::CommunicationSession* target);
    int insertionRow() const;
    bool isAllowed(Orbic::Controllers::CommunicationSession* sess) const;

    QHash<Orbic::Controllers::CommunicationSession*, QPointer<Utils::Menu::MenuItem>> m_MenuItems;
    QPointer<Utils::Menu::MenuModel> m_Menu;
    QPointer<Orbic::Controllers::CommunicationSession> m_Session;
    QPointer<Orbic::Controllers::CommsSessionController> m_CommsSessionController;
    Utils::CommunicationsWindowManager* m_CommsWindowManager;
    bool m_Transfer;
    QString m_OwnContactText;
};

} // namespace Utils
