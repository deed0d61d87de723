/*
 * Shows the pending presence requests of the contact store's requests model and lets the user
 * accept or decline each requester through operations looked up by name on the contact. The window
 * height is row count times item height plus extra spacing; it shows itself when rows arrive and
 * hides when none are left. Each inserted row queues its requester, and requesters are
 * synchronised one at a time through the session's contact sync service, with a single-shot timer
 * bounding each. Done, error and timeout all end in finishContactSync, which clears the running
 * state and starts the next queued requester.
 */
#include "presence_request_dialog.h"

#include "Utils/logging.h"

#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Controllers/Search/SearchController.h>
#include <Orbic/Sessions/SessionManagerBase.h>

#include <QAbstractItemModel>
#include <QEvent>
#include <QMetaObject>
#include <QTimer>

namespace QML {

namespace {

const QSize KMinimumSize(450, 80);
const int KContactRole = 320;
// Shared by every dialog and read each time a synchronisation starts, so a change affects only
// synchronisations started afterwards.
int s_syncTimeout = 30000;

} // namespace

PresenceRequestDialog::PresenceRequestDialog(Orbic::Sessions::SessionManagerBase* session,
                                             const Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts>& contacts,
                                             bool alwaysOnTop)
    : Window(alwaysOnTop, true, nullptr)
    , m_session(session)
    , m_contacts(contacts)
{
    setWindowTitle2(tr("Presence Request"));
    if (m_contacts)
        m_model = m_contacts->getModel(KRequestsModelKind);
    // Without a model nothing is connected, so the dialog never shows itself, and the model slots
    // return early.
    if (m_model) {
        // Connected before modelDataChanged, so a new requester is queued and its synchronisation
        // started before the window resizes and shows.
        CONNECT3(this, m_model, SIGNAL(rowsInserted(QModelIndex,int,int)), SLOT(searchContacts(QModelIndex,int,int)));
        CONNECT3(this, m_model, SIGNAL(rowsInserted(QModelIndex,int,int)), SLOT(modelDataChanged()));
        CONNECT3(this, m_model, SIGNAL(rowsRemoved(QModelIndex,int,int)), SLOT(modelDataChanged()));
        CONNECT3(this, m_model, SIGNAL(dataChanged(QModelIndex,QModelIndex,QVector<int>)), SLOT(onDataChanged()));
    } else {
        APP_LOG(4) << "No presence request model: requests are not shown";
    }
    // Parented to the dialog, so it is deleted with it; restarted for each synchronisation.
    m_syncTimer = new QTimer(this);
    m_syncTimer->setSingleShot(true);
    CONNECT4(m_syncTimer, SIGNAL(timeout()), this, SLOT(onContactSyncTimeout()));
    APP_CHECK(loadQML(QStringLiteral("qrc:/windows/PresenceRequestDialog/PresenceRequestDialog.qml"), true));
}

PresenceRequestDialog::~PresenceRequestDialog() = default;

void PresenceRequestDialog::setItemHeight(int height)
{
    // Only notifies; the window height is recomputed on the next model change, not here.
    if (m_itemHeight == height)
        return;
    m_itemHeight = height;
    emit itemHeightChanged();
}

void PresenceRequestDialog::setHeightExtraSpacing(int spacing)
{
    if (m_heightExtraSpacing == spacing)
        return;
    m_heightExtraSpacing = spacing;
    emit heightExtraSpacingChanged();
}

QList<Orbic::Contacts::IContact*> PresenceRequestDialog::contactsWaitingForSync() const
{
    QList<Orbic::Contacts::IContact*> result;
    // A contact deleted while queued reads null and is skipped, so the result can be shorter than
    // the queue.
    for (const QPointer<Orbic::Contacts::IContact>& contact : m_waitingForSync) {
        if (contact)
            result.append(contact.data());
    }
    return result;
}

QSize PresenceRequestDialog::minimumWindowSize() const
{
    return KMinimumSize;
}

bool PresenceRequestDialog::handleClose()
{
    // The dialog stays for the session: closing only hides it until the next request.
    hide();
    return false;
}

void PresenceRequestDialog::add(QObject* c)
{
    auto* contact = qobject_cast<Orbic::Contacts::IContact*>(c);
    if (!contact)
        return;
    // Each operation is attempted on its own: if keepRequest is missing, acceptRequest is still
    // tried.
    contact->setTemporary(false);
    callContact(contact, "keepRequest");
    callContact(contact, "acceptRequest");
}

void PresenceRequestDialog::decline(QObject* c)
{
    auto* contact = qobject_cast<Orbic::Contacts::IContact*>(c);
    if (!contact)
        return;
    callContact(contact, "declineRequest");
}

bool PresenceRequestDialog::callContact(Orbic::Contacts::IContact* contact, const char* operation)
{
    // indexOfMethod needs the full signature, e.g. "acceptRequest" becomes "acceptRequest()",
    // while invokeMethod takes the bare name.
    const QByteArray signature = QByteArray(operation) + "()";
    if (contact->metaObject()->indexOfMethod(signature.constData()) < 0) {
        APP_LOG(4) << "The contact has no operation " << signature << ": the request is left as it is";
        return false;
    }
    // Direct connection: the operation runs now, in this thread, and its success is the return
    // value.
    return QMetaObject::invokeMethod(contact, operation, Qt::DirectConnection);
}

void PresenceRequestDialog::applyHeight()
{
    // Callers check m_model first. Example: 3 rows of height 40 with spacing 16 give 3 * 40 + 16 =
    // 136.
    setHeight(m_model->rowCount() * m_itemHeight + m_heightExtraSpacing);
}

void PresenceRequestDialog::modelDataChanged()
{
    if (!m_model)
        return;
    // An empty model hides the window rather than shrinking it to the spacing alone.
    if (m_model->rowCount() == 0) {
        hide();
        return;
    }
    applyHeight();
    showAndActivate();
}

void PresenceRequestDialog::onDataChanged()
{
    // Changed data only resizes; it never shows or hides the window.
    if (m_model && m_model->rowCount() > 0)
        applyHeight();
}

void PresenceRequestDialog::searchContacts(QModelIndex parent, int first, int last)
{
    if (!m_model)
        return;
    // The inserted range is inclusive; an invalid index stops the whole loop, a row without a
    // contact is skipped, and a contact inserted twice is queued twice.
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = m_model->index(row, 0, parent);
        if (!index.isValid())
            break;
        auto* contact = qobject_cast<Orbic::Contacts::IContact*>(index.data(KContactRole).value<QObject*>());
        if (!contact)
            continue;
        m_waitingForSync.append(contact);
        // While a synchronisation runs, new requesters only wait in the queue.
        if (!m_synchronising)
            startContactSync();
    }
}

int PresenceRequestDialog::syncTimeout()
{
    return s_syncTimeout;
}

void PresenceRequestDialog::setSyncTimeout(int milliseconds)
{
    s_syncTimeout = milliseconds;
}

void PresenceRequestDialog::startContactSync()
{
    APP_LOG(2) << "# contacts to be synced: " << m_waitingForSync.size();
    // Without a session or service every queued requester is taken out and dropped unsynchronised,
    // since each yields no result.
    Orbic::Controllers::Search::ContactSyncService* service = m_session ? m_session->contactSyncService() : nullptr;
    // Stops as soon as one synchronisation has started, or when the queue is empty.
    while (!m_waitingForSync.isEmpty() && !m_synchronising) {
        const QPointer<Orbic::Contacts::IContact> contact = m_waitingForSync.takeFirst();
        if (!contact)
            continue;
        Orbic::Controllers::Search::ContactSyncResult* result =
            service ? service->syncContact(0, contact.data(), 0, {Orbic::Contacts::Properties::ChatAddress}, 0) : nullptr;
        if (!result)
            continue;
        CONNECT3(this, result, SIGNAL(syncDone()), SLOT(onContactSyncDone()));
        CONNECT3(this, result, SIGNAL(syncError(int,const QString&)), SLOT(onContactSyncError(int,QString)));
        m_runningSync = result;
        m_syncingContact = contact;
        m_synchronising = true;
        m_syncTimer->start(s_syncTimeout);
    }
}

void PresenceRequestDialog::finishContactSync()
{
    m_syncTimer->stop();
    // Cuts every connection from the result, so a late syncDone or syncError after a timeout never
    // reaches this dialog.
    if (m_runningSync)
        disconnect(m_runningSync, nullptr, this, nullptr);
    m_runningSync = nullptr;
    m_syncingContact = nullptr;
    m_synchronising = false;
    startContactSync();
}

void PresenceRequestDialog::onContactSyncDone()
{
    auto* result = qobject_cast<Orbic::Controllers::Search::ContactSyncResult*>(sender());
    // Ignores answers from a synchronisation that is no longer the running one.
    if (!result || result != m_runningSync)
        return;
    if (Orbic::Contacts::IContact* contact = result->getContact()) {
        // What the contact knows already stays; the directory only fills the gaps.
        QVariantMap found = result->getProperties();
        // Every key the contact already has is removed from the found map; e.g. found {name,
        // address} with known {name} updates only address.
        const QVariantMap known = contact->getProperties(QList<int>());
        for (auto it = known.constBegin(); it != known.constEnd(); ++it)
            found.remove(it.key());
        contact->updateProperties(found, QVariantMap(), false);
    }
    finishContactSync();
}

void PresenceRequestDialog::onContactSyncError(int code, QString error)
{
    // A direct call (no sender) is handled; an error from another result is ignored.
    if (sender() && sender() != m_runningSync)
        return;
    APP_LOG(4) << code << ": " << error;
    finishContactSync();
}

void PresenceRequestDialog::onContactSyncTimeout()
{
    APP_LOG(4) << "The directory gave no answer for "
               << (m_syncingContact ? m_syncingContact->getJid() : QStringLiteral("a requester")) << " within "
               << s_syncTimeout << " ms: the requester keeps the details the request brought";
    finishContactSync();
}

bool PresenceRequestDialog::event(QEvent* event)
{
    // Retranslates the title, then lets Window handle the event as well.
    if (event->type() == QEvent::LanguageChange)
        setWindowTitle2(tr("Presence Request"));
    return Window::event(event);
}

} // namespace QML
