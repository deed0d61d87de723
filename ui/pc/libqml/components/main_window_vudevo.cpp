// The main window's Vu Devo invitations and calls on behalf of an executive.

#include "main_window.h"

#include "Utils/Menu/menu_item.h"
#include "Utils/logging.h"
#include "Utils/vudevo_helper.h"

#include <Orbic/Configuration/Config.h>
#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Controllers/ExecutiveHandler.h>
#include <Orbic/Sessions/SessionManagerBase.h>

namespace QML {

namespace {
// The moderator PIN stays out of the tool tip; the tool tip is empty without the room's line.
const int KConfigHideModeratorPin = 83;
// Both flags are read at each tooltip request, so a configuration change shows on the next hover.
const int KConfigEmptyWithoutRoomText = 85;
} // namespace

void MainWindow::copyInvitation()
{
    // The helper is made on first use and shared by copy and send.
    if (!m_vuDevoHelper)
        m_vuDevoHelper = new Utils::VuDevoHelper(m_session.data(), this);
    m_vuDevoHelper->copyInvitation();
}

void MainWindow::sendInvitation()
{
    if (!m_vuDevoHelper)
        m_vuDevoHelper = new Utils::VuDevoHelper(m_session.data(), this);
    m_vuDevoHelper->sendInvitation();
}

QString MainWindow::getVuDevoToolTip()
{
    // With no own contact, a null contact is still handed to the helper.
    Orbic::Contacts::IContact* own = contacts() ? contacts()->getOwnContact() : nullptr;
    return Utils::VuDevoHelper::getVuDevoInfo(Orbic::Contacts::ContactPtr(own), configFlag(KConfigEmptyWithoutRoomText),
                                              configFlag(KConfigHideModeratorPin), false);
}

QObject* MainWindow::executiveCallContact() const
{
    Orbic::Controllers::ExecutiveHandler* executives = m_session ? m_session->executiveHandler() : nullptr;
    // Null when there is no session or no executive handler.
    return executives ? executives->getExecutiveCallContact() : nullptr;
}

void MainWindow::setExecutiveCallContact(QObject* contact)
{
    Orbic::Controllers::ExecutiveHandler* executives = m_session ? m_session->executiveHandler() : nullptr;
    APP_ASSERT_RETURN(executives);
    // qobject_cast yields null for an object that is not a contact, which clears the executive.
    auto* executive = qobject_cast<Orbic::Contacts::IContact*>(contact);
    // No signal is sent when the executive is unchanged.
    if (executives->getExecutiveCallContact() == executive)
        return;
    executives->setExecutiveCallContact(executive);
    emit executiveCallContactChanged();
}

void MainWindow::callAsExecutiveMenuTriggered(Utils::Menu::MenuItem* item)
{
    APP_ASSERT_RETURN(m_session);
    APP_ASSERT_RETURN(m_session->executiveHandler());
    if (!item)
        return;
    bool isInt = false;
    // The menu item's data is a contact id; data that is not an integer is ignored, and an unknown
    // id is logged.
    const int id = item->getData().toInt(&isInt);
    if (!isInt)
        return;
    Orbic::Contacts::IContact* contact = contacts() ? contacts()->getContact(id) : nullptr;
    if (!contact) {
        APP_LOG(4) << "no contact found with id: " << id;
        return;
    }
    setExecutiveCallContact(contact);
}

} // namespace QML
