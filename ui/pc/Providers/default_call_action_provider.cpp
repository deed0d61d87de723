/*
 * Keeps the user's default kind of call, one of call, call from phone or video call, and shows it
 * as one checkable entry per kind, keyed by index 0 to 2. The constructor makes all three entries
 * at once. initialize then gets an actions provider from the factory, links the entries of the
 * kinds the provider knows and drops the rest. It picks the default from the stored setting, or
 * else the first kind offered. getMenu builds a menu from the entries that remain; triggering an
 * entry changes the default, and setSelectedAction re-checks the entries and, while the menu
 * exists, writes the setting.
 */
#include "Providers/default_call_action_provider.h"

#include "Providers/factory.h"
#include "Utils/logging.h"

#include <Orbic/Actions/Provider.h>
#include <Orbic/Settings.h>

#include <QAction>
#include <QMenu>

namespace Providers {

namespace {

using Orbic::Actions::Action;

// Holds the default as an int Action::Id. initialize reads it, and only setSelectedAction writes
// it.
const char* const KDefaultCallActionKey = "settings/defaultCallAction";

// The call kinds by entry index.
const Action::Id KCallKinds[] = {Action::Call, Action::CallFromPhone, Action::VideoCall};

} // namespace

// All three entries exist from the start with their text and checkability set; initialize later
// decides which of them stay.
DefaultCallActionProvider::DefaultCallActionProvider(QObject* parent)
    : Orbic::Actions::Source(parent)
    , m_AcceptedActions({Action::Call, Action::VideoCall, Action::CallFromPhone})
{
    for (int index = 0; index < 3; ++index)
        addAction(index, new QAction(this));
}

// Entries are children of this object and go with it, but the menu has no parent, so it is deleted
// here. A QPointer whose object is already gone gives null, and deleting null does nothing.
DefaultCallActionProvider::~DefaultCallActionProvider()
{
    delete m_Menu.data();
    delete m_Provider.data();
}

// Inverse of KCallKinds: for each of the three call kinds, KCallKinds[getActionIndex(id)] == id.
// Any other id gives 3, which lies outside the entry range, so a lookup with it finds no entry.
int DefaultCallActionProvider::getActionIndex(Action::Id id)
{
    switch (id) {
    case Action::Call:
        return 0;
    case Action::CallFromPhone:
        return 1;
    case Action::VideoCall:
        return 2;
    default:
        return 3;
    }
}

QString DefaultCallActionProvider::actionText(int index) const
{
    switch (index) {
    case 0:
        return tr("Call");
    case 1:
        return tr("Call from Phone");
    case 2:
        return tr("Video Call");
    default:
        return QString();
    }
}

// Replaces and deletes any entry already at the index, so each index holds at most one entry. The
// new entry starts unchecked and reports its triggers to actionTriggered.
void DefaultCallActionProvider::addAction(int index, QAction* action)
{
    delete m_Actions.take(index);
    action->setCheckable(true);
    action->setChecked(false);
    m_Actions.insert(index, action);
    action->setText(actionText(index));
    CONNECT4(action, SIGNAL(triggered()), this, SLOT(actionTriggered()));
}

QList<Orbic::Actions::ActionData> DefaultCallActionProvider::getActions() const
{
    QList<Orbic::Actions::ActionData> actions;
    for (Action::Id id : m_AcceptedActions)
        actions.append(Orbic::Actions::ActionData(id));
    return actions;
}

void DefaultCallActionProvider::initialize(Providers::Factory* factory)
{
    APP_ASSERT_RETURN(factory);
    Orbic::Actions::Provider* provider = factory->createActionsProvider(this, true);
    // initialize may run again; a provider different from the held one replaces it, and the old
    // one is deleted.
    if (m_Provider != provider)
        delete m_Provider.data();
    m_Provider = provider;
    APP_ASSERT_RETURN(m_Provider);
    // The provider must know the accepted kinds and this source before linkAction asks it, through
    // getActionById, about each kind.
    m_Provider->setAcceptedActions(m_AcceptedActions, true);
    m_Provider->setActionSource(this);

    QList<Action::Id> offered;
    // The order of KCallKinds decides the fallback. If the stored VideoCall is offered alongside
    // CallFromPhone, it stays; if only Call is offered, Call becomes the default.
    for (Action::Id id : KCallKinds) {
        if (linkAction(id))
            offered.append(id);
    }
    APP_LOG(0) << "Acceptable actions count: " << offered.size();

    // A missing setting reads as Action::Call.
    const auto stored = Action::Id(
        Orbic::Settings(Orbic::Settings::UserSettings).value(QLatin1String(KDefaultCallActionKey), int(Action::Call)).toInt());
    if (offered.contains(stored))
        m_DefaultCallAction = stored;
    else
        m_DefaultCallAction = offered.isEmpty() ? Action::None : offered.first();
    APP_LOG(1) << "Selecting defaul action to be: " << int(m_DefaultCallAction);
    // Emitted on every initialize, even when the default is unchanged. No menu exists yet at this
    // point, so the setting is not written.
    emit defaultCallActionChanged(m_DefaultCallAction);
}

// A kind the provider knows gets its entry linked and returned. Otherwise the entry leaves the map
// and is deleted later, so a kind dropped once stays gone on later initialize calls.
QAction* DefaultCallActionProvider::linkAction(Action::Id id)
{
    const int index = getActionIndex(id);
    if (m_Provider && m_Provider->getActionById(id)) {
        QAction* entry = m_Actions.value(index);
        if (entry)
            m_Provider->linkQAction(entry, id);
        return entry;
    }
    if (QAction* entry = m_Actions.take(index))
        entry->deleteLater();
    return nullptr;
}

// Built once and cached, with the entries added in index order. With fewer than two entries the
// menu is deleted again and null is returned, so the next call builds it anew.
QMenu* DefaultCallActionProvider::getMenu()
{
    if (!m_Menu) {
        m_Menu = new QMenu();
        m_Menu->setTitle(tr("Dialing Service"));
        int added = 0;
        for (int index = 0; index < 3; ++index) {
            if (QAction* entry = m_Actions.value(index)) {
                m_Menu->addAction(entry);
                ++added;
            }
        }
        if (added > 1) {
            // Runs only after m_Menu is set, because setSelectedAction checks nothing while the
            // menu is null.
            setSelectedAction();
        } else {
            delete m_Menu.data();
            m_Menu = nullptr;
        }
    }
    return m_Menu;
}

void DefaultCallActionProvider::actionTriggered()
{
    auto* action = qobject_cast<QAction*>(sender());
    if (!action) {
        APP_LOG(4) << "action" << " failed";
        return;
    }
    // An unknown sender maps to 3, which keeps the current default.
    const int index = m_Actions.key(action, 3);
    Action::Id chosen = m_DefaultCallAction;
    if (index >= 0 && index < 3)
        chosen = KCallKinds[index];
    if (chosen != m_DefaultCallAction) {
        m_DefaultCallAction = chosen;
        emit defaultCallActionChanged(m_DefaultCallAction);
    }
    // Runs on every trigger, because triggering a checkable action toggles its check, and the
    // checks must again show only the default.
    setSelectedAction();
}

void DefaultCallActionProvider::setSelectedAction()
{
    // All entries are unchecked first; without a menu or a default they stay that way and nothing
    // is stored.
    for (QAction* entry : qAsConst(m_Actions))
        entry->setChecked(false);
    if (!m_Menu || m_DefaultCallAction == Action::None)
        return;
    QAction* entry = m_Actions.value(getActionIndex(m_DefaultCallAction));
    if (!entry)
        return;
    entry->setChecked(true);
    // Stored only while the user has a choice.
    Orbic::Settings(Orbic::Settings::UserSettings).setValue(QLatin1String(KDefaultCallActionKey), int(m_DefaultCallAction));
}

void DefaultCallActionProvider::retranslate()
{
    // Does nothing until the menu exists. Entries are retitled by their map key, so kinds that
    // were removed are skipped.
    if (!m_Menu)
        return;
    m_Menu->setTitle(tr("Dialing Service"));
    for (auto it = m_Actions.cbegin(); it != m_Actions.cend(); ++it)
        it.value()->setText(actionText(it.key()));
}

} // namespace Providers
