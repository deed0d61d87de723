#pragma once

#include <Orbic/Actions/Action.h>
#include <Orbic/Actions/ActionData.h>
#include <Orbic/Actions/Source.h>

#include <QList>
#include <QObject>
#include <QPointer>

class QAction;

namespace Orbic {
namespace Sessions {
class SessionManagerBase;
}
namespace Testing {
class Driver;
}

namespace Actions {

// The actions of one source that an owner (a window, a list, a menu) may use: the ids of the source's actions
// that the owner accepts and that the session offers, in the source's order. Made by ActionsProviderFactory.
class Provider : public QObject
{
    Q_OBJECT

public:
    Provider(Orbic::Sessions::SessionManagerBase* session, QObject* parent);
    ~Provider() override;

    // The ids the owner accepts (recorded with `flag`).
    void setAcceptedActions(QList<Orbic::Actions::Action::Id> ids, bool flag);
    QList<Orbic::Actions::Action::Id> getAcceptedActions() const { return m_accepted; }
    void setActionSource(Orbic::Actions::Source* source);
    Orbic::Actions::Source* getActionSource() const;

    // The ids offered now, in the source's order.
    QList<Orbic::Actions::Action::Id> getOfferedActions() const;
    // The action of an offered id; null when the id is not offered.
    Orbic::Actions::Action* getActionById(Orbic::Actions::Action::Id id) const;
    // Triggering the native action triggers the provider's action of the id (nothing while the id is not offered).
    void linkQAction(QAction* action, Orbic::Actions::Action::Id id);
    // Triggers the action of an offered, enabled id; false otherwise.
    bool triggerAction(Orbic::Actions::Action::Id id);
    void setDefaultAction(Orbic::Actions::Action::Id id);
    Orbic::Actions::Action::Id getDefaultAction() const { return m_defaultAction; }

signals:
    // An action was triggered; the program carries it out for the source.
    void actionTriggered(Orbic::Actions::ActionData& data, Orbic::Actions::Source& source);
    // An action needs the user's consent before it is carried out.
    void actionConfirmationRequired(Orbic::Actions::Action& action, Orbic::Actions::ActionData& data);

private:
    friend class Orbic::Testing::Driver;

    // Recomputes the offered ids: keeps the actions of ids still offered, deletes the others.
    void refresh();
    void onActionTriggered(Orbic::Actions::Action::Id id);

    QPointer<Orbic::Sessions::SessionManagerBase> m_session;
    QPointer<Orbic::Actions::Source> m_source;
    QList<Orbic::Actions::Action::Id> m_accepted;
    QList<Orbic::Actions::Action*> m_actions; // the offered ones, in the source's order
    Orbic::Actions::Action::Id m_defaultAction = Orbic::Actions::Action::None;
    QMetaObject::Connection m_sourceChanged;
    QMetaObject::Connection m_sourceDestroyed;
};

} // namespace Actions
} // namespace Orbic
