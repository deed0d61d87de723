/*
 * Builds Qt menus and QActions from the action providers of the core library. Each core action
 * gets a QAction with a translated text and, when the action has sub-actions, a submenu of the
 * contact's numbers. Actions that would repeat something already going on are left out, for
 * example "Call" for a contact who is already in a call. The filtered menu then drops, orders and
 * separates actions for each kind of list. Contact groups get edit, remove and move actions, which
 * are wired to the factory and to the group. Every menu returned has no parent, so the caller owns
 * it.
 */
#include "Utils/actions_helper.h"

#include "Providers/factory.h"
#include "Utils/logging.h"

#include <Orbic/Actions/Provider.h>
#include <Orbic/Actions/SourceComposite.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Contacts/IGroup.h>
#include <Orbic/Controllers/CommsSessionController.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/MediaEngine/Call.h>
#include <Orbic/Models/TimelineEntry.h>
#include <Orbic/Webcollab/WebcollabBase.h>

#include <QAction>
#include <QMenu>

namespace Utils {

namespace {

using Orbic::Actions::Action;

// The source types of the composites of contacts or history entries and of communication sessions.
const int KContactCompositeSource = 5;
const int KCommunicationSessionSource = 6;

// The one source of a composite; null for any other source or a composite of another size.
Orbic::Actions::Source* singleSource(const Orbic::Actions::Source* source)
{
    // For example, a composite holding one contact returns that contact, a composite holding two
    // sources returns null, and a bare contact that is not inside a composite also returns null.
    const auto* composite = qobject_cast<const Orbic::Actions::SourceComposite*>(source);
    if (!composite)
        return nullptr;
    const QList<Orbic::Actions::Source*> sources = composite->getSources();
    return sources.size() == 1 ? sources.first() : nullptr;
}

} // namespace

ActionsHelper::ActionsHelper(Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> contacts,
                             Orbic::Controllers::CommsSessionController* sessionController,
                             Providers::Factory* factory)
    : m_Contacts(contacts)
    , m_SessionController(sessionController)
    , m_Factory(factory)
{
}

ActionsHelper::ActionsHelper(Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> contacts,
                             Providers::Factory* factory)
    : ActionsHelper(contacts, nullptr, factory)
{
}

ActionsHelper::~ActionsHelper() = default;

// ---- single actions ---------------------------------------------------------------------------------------------

QAction* ActionsHelper::createAction(Orbic::Actions::Action* action, Orbic::Actions::Provider* provider,
                                     QObject* parent, int kind)
{
    // A null action, a null provider or a disabled action gives no QAction, so every menu builder
    // below skips that row.
    if (!action || !provider || !action->isEnabled())
        return nullptr;
    const int id = action->getId();
    const Orbic::Actions::Source* source = provider->getActionSource();
    bool suppressed = false;
    // An action can only be suppressed when the source is a composite with exactly one member. A
    // non-null result from singleSource also means the source is a SourceComposite, which is why
    // the static_cast below follows it.
    if (Orbic::Actions::Source* only = singleSource(source)) {
        const auto* composite = static_cast<const Orbic::Actions::SourceComposite*>(source);
        if (composite->getSourceType() == KContactCompositeSource) {
            const QObject* contact = nullptr;
            // kind is tested bit by bit here, so a kind value can carry several flags. A history
            // entry stands for its contact, while in a contacts list the member itself is the
            // contact.
            if (kind & HistoryKind) {
                if (const auto* entry = qobject_cast<const Orbic::Models::TimelineEntry*>(only))
                    contact = entry->getContact();
            } else if (kind & ContactsKind) {
                contact = qobject_cast<const Orbic::Contacts::IContact*>(only);
            }
            if (contact) {
                // Add Contact is hidden when the contact list already has a similar contact. For
                // any other id, hasActiveCall hides only the call actions, and it does so only
                // when a session controller was given.
                if (id == Action::AddContact)
                    suppressed = m_Contacts
                        && m_Contacts->getSimilarContact(qobject_cast<const Orbic::Contacts::IContact*>(contact));
                else
                    suppressed = hasActiveCall(id, contact);
            }
        } else if (composite->getSourceType() == KCommunicationSessionSource && (kind & ActiveCommsKind)) {
            if (const auto* session = qobject_cast<const Orbic::Controllers::CommunicationSession*>(only)) {
                // Chat and Call are hidden when that medium is already active in the session, and
                // Start Sharing is hidden while the session's web collaboration is sharing.
                if (id == Action::Chat || id == Action::Call) {
                    suppressed = isMediaActive(id, session);
                } else if (id == Action::StartSharing) {
                    const Orbic::Webcollab::WebcollabBase* webcollab = session->getWebCollab();
                    suppressed = webcollab && webcollab->isSharing();
                }
            }
        }
    }
    if (suppressed) {
        APP_LOG(2) << "";
        return nullptr;
    }

    auto* native = new QAction(parent);
    // The adding texts, such as "Add Call", are used only when kind is exactly ActiveCommsKind. A
    // combined flag value does not count here.
    native->setText(getActionText(id, provider, kind == ActiveCommsKind));
    // The number submenu is left off while the provider's whole source already has a call, so only
    // the plain action is offered then.
    if (!hasActiveCall(id, source))
        attachNumberMenu(native, action, provider);
    action->linkQAction(native, true);
    return native;
}

QAction* ActionsHelper::createActionById(int actionId, Orbic::Actions::Provider* provider, QObject* parent,
                                         bool adding)
{
    // Unlike createAction, this does not check whether the action is enabled, never suppresses it
    // and never adds a number submenu. The caller chooses the adding texts directly.
    Orbic::Actions::Action* action = provider ? provider->getActionById(Action::Id(actionId)) : nullptr;
    if (!action)
        return nullptr;
    auto* native = new QAction(parent);
    native->setText(getActionText(actionId, provider, adding));
    action->linkQAction(native, true);
    return native;
}

QObject* ActionsHelper::contactOfSource(const Orbic::Actions::Provider* provider) const
{
    const Orbic::Actions::Source* source = provider ? provider->getActionSource() : nullptr;
    // A bare contact source is checked first. After that, only a composite with exactly one member
    // can give a contact: the member itself, the contact of a history entry, or the contact of a
    // session. The const_cast is needed because qobject_cast returns a pointer of the same
    // constness as its argument.
    if (auto* contact = qobject_cast<Orbic::Contacts::IContact*>(const_cast<Orbic::Actions::Source*>(source)))
        return contact;
    Orbic::Actions::Source* only = singleSource(source);
    if (!only)
        return nullptr;
    if (auto* contact = qobject_cast<Orbic::Contacts::IContact*>(only))
        return contact;
    if (auto* entry = qobject_cast<Orbic::Models::TimelineEntry*>(only))
        return entry->getContact();
    if (auto* session = qobject_cast<Orbic::Controllers::CommunicationSession*>(only))
        return session->getContact();
    return nullptr;
}

void ActionsHelper::attachNumberMenu(QAction* action, Orbic::Actions::Action* coreAction,
                                     const Orbic::Actions::Provider* provider)
{
    const QObject* contact = contactOfSource(provider);
    if (!contact)
        return;
    const QList<Orbic::Actions::ActionData> subActions = coreAction->getActionData().getSubActions();
    if (subActions.isEmpty())
        return;
    // A QMenu can only have a QWidget as its parent, so the menu has none. It is deleted later
    // when its QAction is destroyed.
    auto* menu = new QMenu();
    connect(action, &QObject::destroyed, menu, &QObject::deleteLater);
    for (int index = 0; index < subActions.size(); ++index) {
        auto* number = new QAction(menu);
        number->setText(getActionDataText(subActions.at(index), contact, false));
        // All number entries link to the same core action, so the SUBMENU_ACTION property is what
        // tells them apart. It holds the entry's position in the sub-action list, for example 1
        // for the second number.
        number->setProperty("SUBMENU_ACTION", index);
        menu->addAction(number);
        coreAction->linkQAction(number, true);
    }
    action->setMenu(menu);
}

// ---- texts and states -----------------------------------------------------------------------------------------

QString ActionsHelper::getActionText(int actionId, const Orbic::Actions::Provider* provider, bool adding)
{
    // Being active takes priority over adding: a Call on a session whose call is active reads
    // "Hang Up" even when adding is true. Any id not listed below gets an empty text.
    const bool active = isMediaActiveForProvider(actionId, provider);
    switch (actionId) {
    case Action::AnswerCall: return tr("Answer Call");
    case Action::AnswerCallFromPhone: return tr("Answer Call from Phone");
    case Action::Chat: return active ? tr("End Chat") : adding ? tr("Add Chat") : tr("Chat");
    case Action::Call: return active ? tr("Hang Up") : adding ? tr("Add Call") : tr("Call");
    case Action::CallFromPhone:
        return active ? tr("Hang Up") : adding ? tr("Add Call from Phone") : tr("Call from Phone");
    case Action::VideoCall: return active ? tr("Remove Video") : adding ? tr("Add Video") : tr("Video Call");
    case Action::StartSharing: return active ? tr("End Sharing") : tr("Start Sharing");
    case Action::JoinRoom: return tr("Join Room");
    case Action::JoinHangout: return tr("Join Hangout");
    case Action::Email: return tr("Email");
    case Action::CopyPhoneNumber: return tr("Copy Phone Number");
    case Action::SetAsFavorite: return tr("Set as Favorite");
    case Action::RemoveFromFavorites: return tr("Remove from Favorites");
    case Action::ViewProfile: return tr("View Profile");
    case Action::EditProfile: return tr("Edit Profile");
    case Action::AddContact: return tr("Add Contact");
    case Action::Subscribe: return tr("Subscribe");
    case Action::Unsubscribe: return tr("Unsubscribe");
    case Action::DeleteContact: return tr("Delete Contact");
    case Action::EndAllCalls: return tr("End All Calls");
    case Action::EndAllChats: return tr("End All Chats");
    case Action::Conference: return tr("Conference");
    case Action::Transfer: return tr("Transfer");
    default: return QString();
    }
}

bool ActionsHelper::isMediaActive(int actionId, const QObject* source)
{
    const auto* session = qobject_cast<const Orbic::Controllers::CommunicationSession*>(source);
    if (!session)
        return false;
    switch (actionId) {
    case Action::Chat:
        return session->chatActive();
    case Action::Call:
        return session->callActive();
    case Action::CallFromPhone:
        return session->vexaCallActive();
    // A video call counts as active only if the session's call is active, the session has a call
    // object, and that call's video state is neither NotInACall nor Disconnected.
    case Action::VideoCall: {
        if (!session->callActive())
            return false;
        const Orbic::MediaEngine::Call call = session->getCall();
        if (!call)
            return false;
        const auto videoState = call->getVideoState();
        return videoState != Orbic::MediaEngine::CallBasePtr::NotInACall
            && videoState != Orbic::MediaEngine::CallBasePtr::Disconnected;
    }
    case Action::StartSharing:
        return session->webCollabActive();
    default:
        return false;
    }
}

bool ActionsHelper::isMediaActiveForProvider(int actionId, const Orbic::Actions::Provider* provider)
{
    if (!provider)
        return false;
    const Orbic::Actions::Source* source = provider->getActionSource();
    // A composite counts only when it holds exactly one session. Any other source is passed as it
    // is, and isMediaActive returns false unless that source is itself a session.
    if (const auto* composite = qobject_cast<const Orbic::Actions::SourceComposite*>(source)) {
        const QList<Orbic::Actions::Source*> sources = composite->getSources();
        return sources.size() == 1 && composite->getSourceType() == KCommunicationSessionSource
            && isMediaActive(actionId, sources.first());
    }
    return isMediaActive(actionId, source);
}

bool ActionsHelper::hasActiveCall(int actionId, const QObject* source) const
{
    // Without a session controller this always returns false, even for composites, and only the
    // call, call-from-phone and video call ids are checked.
    if (!m_SessionController || !source)
        return false;
    if (actionId != Action::Call && actionId != Action::CallFromPhone && actionId != Action::VideoCall)
        return false;
    if (const auto* composite = qobject_cast<const Orbic::Actions::SourceComposite*>(source)) {
        const QList<Orbic::Controllers::CommunicationSession*> sessions = composite->getCommunicationSessions();
        for (const Orbic::Controllers::CommunicationSession* session : sessions) {
            if (session->callActive())
                return true;
        }
        return false;
    }
    // A bare contact has an active call only if a one-to-one session of that same contact has an
    // active call. A call in a group session does not count. Any source that is neither a
    // composite nor a contact returns false.
    if (qobject_cast<const Orbic::Contacts::IContact*>(source)) {
        const QList<Orbic::Controllers::CommunicationSession*> sessions = m_SessionController->commsList();
        for (const Orbic::Controllers::CommunicationSession* session : sessions) {
            if (session->callActive() && !session->isGroup() && session->getContact() == source)
                return true;
        }
    }
    return false;
}

QString ActionsHelper::getActionDataText(const Orbic::Actions::ActionData& data, const QObject* contact,
                                         bool withHotkey)
{
    QString label;
    switch (data.getPropertyType()) {
    case 20: label = tr("%1Work", "%1 is the hotkey location"); break;
    case 21: label = tr("%1Mobile", "%1 is the hotkey location"); break;
    case 22: label = tr("%1Personal", "%1 is the hotkey location"); break;
    case 23: label = tr("%1Extension", "%1 is the hotkey location"); break;
    case 49: label = tr("%1Conference", "%1 is the hotkey location"); break;
    default: break;
    }
    // With withHotkey set, %1 becomes "&", so the first letter of the label becomes the menu
    // accelerator, as in "&Mobile". The text after ": " is the contact's property of the same
    // type, and it is empty when no contact is given.
    label = label.arg(withHotkey ? QStringLiteral("&") : QString());
    const auto* person = qobject_cast<const Orbic::Contacts::IContact*>(contact);
    const QString value = person ? person->getProperty(data.getPropertyType()).toString() : QString();
    return label + QStringLiteral(": ") + value;
}

// ---- groups -----------------------------------------------------------------------------------------------------

QList<QAction*> ActionsHelper::createGroupActions(Orbic::Contacts::IGroup* group, QMenu* parent, bool withName)
{
    QList<QAction*> actions;
    if (!group)
        return actions;
    const int id = group->getId();
    // The favorites group gets no edit or remove actions. The group id is put in the action's data
    // so the factory's slots get it with the action. These slots are connected by signature
    // strings, so a wrong name is only caught at run time.
    if (id != KFavoritesGroupId) {
        auto* edit = new QAction(withName ? tr("Edit %1").arg(group->getName()) : tr("Edit"), parent);
        edit->setData(id);
        connect(edit, SIGNAL(triggered()), m_Factory, SLOT(editGroupTriggered()));
        auto* remove = new QAction(withName ? tr("Remove %1").arg(group->getName()) : tr("Remove"), parent);
        remove->setData(id);
        connect(remove, SIGNAL(triggered()), m_Factory, SLOT(removeGroupTriggered()));
        auto* separator = new QAction(parent);
        separator->setSeparator(true);
        actions << edit << remove << separator;
    }
    // Neither the favorites group nor the all-contacts group can be moved, and moving needs the
    // contact list. A group in the middle of the list gets seven actions: Edit, Remove, a
    // separator, Move First, Move Up, Move Down and Move Last.
    if (id != KFavoritesGroupId && id != KAllContactsGroupId && m_Contacts) {
        const int order = group->getOrder();
        if (!m_Contacts->isFirstGroup(order)) {
            auto* first = new QAction(tr("Move First"), parent);
            connect(first, SIGNAL(triggered()), group, SLOT(moveFirst()));
            auto* up = new QAction(tr("Move Up"), parent);
            connect(up, SIGNAL(triggered()), group, SLOT(moveUp()));
            actions << first << up;
        }
        if (!m_Contacts->isLastGroup(order)) {
            auto* down = new QAction(tr("Move Down"), parent);
            connect(down, SIGNAL(triggered()), group, SLOT(moveDown()));
            auto* last = new QAction(tr("Move Last"), parent);
            connect(last, SIGNAL(triggered()), group, SLOT(moveLast()));
            actions << down << last;
        }
    }
    return actions;
}

// ---- menus ------------------------------------------------------------------------------------------------------

QMenu* ActionsHelper::createMenu(Orbic::Actions::Provider* provider)
{
    auto* menu = new QMenu();
    if (!provider)
        return menu;
    for (int row = 0; row < provider->rowCount(); ++row) {
        if (QAction* action = createAction(provider->getAction(row), provider, menu, ContactsKind))
            menu->addAction(action);
    }
    auto* group = qobject_cast<Orbic::Contacts::IGroup*>(provider->getActionSource());
    // Group actions are added only when the source itself is a group and the contact list is not
    // read-only. A separator goes before them only if there is at least one.
    if (group && m_Contacts && !m_Contacts->isReadOnlyMode()) {
        const QList<QAction*> groupActions = createGroupActions(group, menu, true);
        if (!groupActions.isEmpty())
            menu->addSeparator();
        menu->addActions(groupActions);
    }
    return menu;
}

QMenu* ActionsHelper::createPlainMenu(Orbic::Actions::Provider* provider, int kind)
{
    auto* menu = new QMenu();
    if (!provider)
        return menu;
    for (int row = 0; row < provider->rowCount(); ++row) {
        if (QAction* action = createAction(provider->getAction(row), provider, menu, kind))
            menu->addAction(action);
    }
    return menu;
}

QMenu* ActionsHelper::createFilteredMenu(Orbic::Actions::Provider* provider, QAction* extra, int kind,
                                         int* separatorIndex)
{
    auto* menu = new QMenu();
    if (!provider)
        return menu;
    bool separatorAdded = false;
    const int rows = provider->rowCount();
    for (int row = 0; row < rows; ++row) {
        Orbic::Actions::Action* coreAction = provider->getAction(row);
        // Left out below, it stays the menu's child without being shown.
        QAction* action = createAction(coreAction, provider, menu, kind);
        if (!action)
            continue;
        const int id = coreAction->getId();
        const bool communication = Action::isCommunicationAction(Action::Id(id));
        const bool answering = id == Action::AnswerCall || id == Action::AnswerCallFromPhone;
        // In order, the filters below do this: search lists keep only communication actions; the
        // answer actions appear only in busy-lamp lists; history and busy-lamp lists keep
        // communication, profile, add-contact, copy and answer actions; Copy Phone Number appears
        // only in history.
        if (kind == SearchKind && !communication)
            continue;
        if (kind != BusyLampKind && answering)
            continue;
        if ((kind == HistoryKind || kind == BusyLampKind)
            && !(communication || id == Action::CopyPhoneNumber || id == Action::ViewProfile
                 || id == Action::EditProfile || id == Action::AddContact || answering)) {
            continue;
        }
        if (id == Action::CopyPhoneNumber && kind != HistoryKind)
            continue;

        // The first action of the second part opens it. This is the first of Copy Phone Number,
        // the favorites actions or View Profile, or Join Room in active-communication lists.
        const bool startsSecondPart = id == Action::CopyPhoneNumber || id == Action::SetAsFavorite
            || id == Action::RemoveFromFavorites || id == Action::ViewProfile
            || (id == Action::JoinRoom && kind == ActiveCommsKind);
        if (startsSecondPart) {
            // separatorIndex is only written while it holds -1, so the caller must set it to -1
            // first. It receives the number of entries already in the menu: for example, 2 after
            // two call actions.
            if (separatorIndex && *separatorIndex == -1)
                *separatorIndex = menu->actions().size();
            // extra goes just before View Profile. It is placed ahead of the separator when View
            // Profile is the action that starts the second part.
            if (extra && id == Action::ViewProfile)
                menu->addAction(extra);
            if (!separatorAdded) {
                menu->addSeparator();
                separatorAdded = true;
            }
        }
        menu->addAction(action);

        if (kind == BusyLampKind) {
            // In busy-lamp lists the answer actions are set off from the others: a separator
            // follows Answer Call from Phone. It also follows Answer Call, unless the next row is
            // Answer Call from Phone, which then adds the separator itself. So the rows Answer
            // Call, Answer Call from Phone, Call give Answer Call, Answer Call from Phone,
            // separator, Call.
            if (id == Action::AnswerCallFromPhone) {
                menu->addSeparator();
            } else if (id == Action::AnswerCall) {
                Orbic::Actions::Action* next = provider->getAction(row + 1);
                if (next && next->getId() != Action::AnswerCallFromPhone)
                    menu->addSeparator();
            }
        }
        if (kind == ActiveCommsKind && id == Action::JoinRoom)
            menu->addSeparator();
    }
    const Orbic::Actions::Source* source = provider->getActionSource();
    // For a composite of contacts or history entries, extra is added at the end, after a
    // separator, when no View Profile row has already placed it.
    if (source && source->getSourceType() == KContactCompositeSource && extra && !menu->actions().contains(extra)) {
        menu->addSeparator();
        menu->addAction(extra);
    }
    return menu;
}

} // namespace Utils
