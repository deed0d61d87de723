/*
 * Handles QML drags of an active call onto a busy-lamp contact. checkDropAllowed decides whether
 * the drop is offered. handleDrop asks in a question box whose Transfer button sends a "contact
 * id,session id" string through a signal mapper to transferButtonClicked. That slot looks up the
 * contact and session again by id and transfers the call to the contact's address. The controller,
 * contact store, transfer switch and UI helper used here are inherited members.
 */
#include "Utils/blf_contacts_drag_drop_handler.h"

#include "Dialogs/message_window.h"
#include "Utils/communication_session_ui_helper.h"
#include "Utils/drop_ids.h"
#include "Utils/logging.h"
#include "application.h"

#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Contacts/Properties.h>
#include <Orbic/Controllers/CommsSessionController.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/MediaEngine/Call.h>
#include <Orbic/Sessions/SessionManagerBase.h>

#include <QPushButton>
#include <QSignalMapper>

namespace Utils {

BlfContactsDragDropHandler::BlfContactsDragDropHandler(Orbic::Sessions::SessionManagerBase* sessionManager,
                                                       bool transferEnabled,
                                                       Utils::CommunicationSessionUiHelper* uiHelper, QObject* parent)
    : DragDropHandlerBase(sessionManager, transferEnabled, uiHelper, parent)
{
}

BlfContactsDragDropHandler::~BlfContactsDragDropHandler() = default;

bool BlfContactsDragDropHandler::checkDropAllowed(Orbic::Contacts::IContact* targetContact, const QString& id)
{
    // A comma marks several dragged ids, which are refused. The contact must also have an address
    // to transfer to.
    return !id.contains(QLatin1Char(',')) && m_transferEnabled && !transferAddress(targetContact).isEmpty()
        && isTransferable(sessionOf(id));
}

void BlfContactsDragDropHandler::handleDrop(Orbic::Contacts::IContact* targetContact, const QString& id)
{
    Orbic::Controllers::CommunicationSession* session = sessionOf(id);
    // The call state is checked again at drop time, since it may have changed since the drag was
    // checked.
    if (!isTransferable(session))
        return;
    askUserToTransfer(targetContact, session, id);
}

QString BlfContactsDragDropHandler::transferAddress(const Orbic::Contacts::IContact* contact)
{
    if (!contact)
        return QString();
    const QString line = contact->getProperty(Orbic::Contacts::Properties::LineNumber).toString();
    // Example: a contact with line number "204" gives "204"; with no line number it gives its call
    // address.
    return line.isEmpty() ? contact->getCallAddress() : line;
}

void BlfContactsDragDropHandler::transferButtonClicked(const QString& pair)
{
    // Expects the "contact id,session id" form built in askUserToTransfer; fewer than two parts
    // are ignored.
    const QStringList parts = DropIds::split(pair);
    if (parts.size() < 2)
        return;
    Orbic::Controllers::CommunicationSession* session = sessionOf(parts.at(1));
    // A session that ended while the box was open makes the click do nothing.
    if (!session)
        return;
    int contactId = 0;
    const Orbic::Contacts::Contacts* store = m_contacts.Ptr();
    // A missing contact store or an unparsable contact id also ends the click silently.
    if (!store || !DropIds::parse(parts.at(0), &contactId))
        return;
    const QString address = transferAddress(store->getContact(contactId));
    // An empty address (no contact found, or no line number and call address) leaves the call
    // untouched.
    if (!address.isEmpty())
        session->transferCall(address);
}

Orbic::Controllers::CommunicationSession* BlfContactsDragDropHandler::sessionOf(const QString& id) const
{
    int number = 0;
    // No controller or an id that does not parse as a number gives null, so callers treat the drop
    // as not transferable.
    if (!m_controller || !DropIds::parse(id, &number))
        return nullptr;
    return m_controller->getSession(number);
}

bool BlfContactsDragDropHandler::isTransferable(const Orbic::Controllers::CommunicationSession* session)
{
    if (!session)
        return false;
    const Orbic::MediaEngine::Call call = session->getCall();
    if (!call)
        return false;
    const int state = call->getCallState();
    return state == 3 || state == 7;
}

Dialogs::MessageWindow* BlfContactsDragDropHandler::askUserToTransfer(Orbic::Contacts::IContact* targetContact,
                                                                     Orbic::Controllers::CommunicationSession* session,
                                                                     const QString& id)
{
    const QString targetName = targetContact ? targetContact->getDisplayName() : QString();
    QString sourceName;
    // A VuDevo session takes its title from the UI helper; other sessions use their contact's
    // display name.
    if (session->isVuDevoSession()) {
        sourceName = m_uiHelper ? m_uiHelper->getFormCommunicationTitle(session) : QString();
    } else {
        const auto* contact = qobject_cast<const Orbic::Contacts::IContact*>(session->getContact());
        sourceName = contact ? contact->getDisplayName() : QString();
    }
    // Without both names no box is shown and null is returned, so the drop does nothing.
    if (targetName.isEmpty() || sourceName.isEmpty())
        return nullptr;

    Dialogs::MessageWindow* box = Dialogs::MessageWindow::showQuestion(
        tr("Transfer"), tr("Do you want to transfer %1 to %2?").arg(sourceName, targetName), alwaysOnTop(),
        QDialogButtonBox::Cancel, false, false);
    APP_ASSERT_RETURN_VALUE(box, nullptr);
    if (const Orbic::MediaEngine::Call call = session->getCall())
        CONNECT4(call.Ptr(), SIGNAL(closed()), box, SLOT(close()));

    QPushButton* button = box->addButton(tr("Transfer"), QDialogButtonBox::AcceptRole, false);
    // The mapper lives with its button, so that a window's many drops leave nothing behind.
    auto* mapper = new QSignalMapper(button);
    // Example: contact 12 and session id "5" map to "12,5", the form transferButtonClicked splits.
    mapper->setMapping(button, QString::number(targetContact->getId()) + QLatin1Char(',') + id);
    CONNECT4(button, SIGNAL(clicked()), mapper, SLOT(map()));
    CONNECT4(mapper, SIGNAL(mappedString(QString)), this, SLOT(transferButtonClicked(QString)));
    // Focus starts on Cancel, so the transfer needs the Transfer button itself.
    box->setFocusedButton(QDialogButtonBox::Cancel);
    APP_LOG(2) << "askUserToTransfer: " << sourceName << " to " << targetName;
    return box;
}

} // namespace Utils
