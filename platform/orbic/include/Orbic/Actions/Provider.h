#pragma once

#include <Orbic/Actions/Action.h>
#include <Orbic/Actions/ActionData.h>
#include <Orbic/Actions/Source.h>

#include <QAbstractListModel>
#include <QList>
#include <QPointer>

class QAction;

namespace Orbic {
namespace Configuration {
class Config;
}
namespace Sessions {
class SessionManagerBase;
}
namespace Testing {
class Driver;
}

namespace Actions {
class Enabler;

// The actions of one source that an owner (a window, a list, a menu) may use: the ids the source offers that the
// owner accepts and the session offers, in the source's order, one row (and one Action) each. The rows follow the
// source: they are inserted and removed as its actions change, and each action follows whether the source and the
// registered enablers let it be used. Made by ActionsProviderFactory.
class Provider : public QAbstractListModel
{
    Q_OBJECT

public:
    // The role of a row's Action object.
    static constexpr int ActionRole = 333;

    Provider(Orbic::Sessions::SessionManagerBase* session, QObject* parent);
    ~Provider() override;

    // The ids the owner accepts (recorded with `exclusively`); only they are ever offered. Until it is called the
    // provider accepts every id.
    void setAcceptedActions(QList<Orbic::Actions::Action::Id> ids, bool exclusively);
    QList<Orbic::Actions::Action::Id> getAcceptedActions() const { return m_accepted; }
    void setActionSource(Orbic::Actions::Source* source);
    Orbic::Actions::Source* getActionSource() const;

    // --- the offered actions -----------------------------------------------------------------------------------
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;
    // The action of a row; null out of range.
    Orbic::Actions::Action* getAction(int row) const;
    // The ids offered now, in the source's order.
    QList<Orbic::Actions::Action::Id> getOfferedActions() const;
    // The action of an offered id; null when the id is not offered.
    Orbic::Actions::Action* getActionById(Orbic::Actions::Action::Id id) const;
    bool hasAction(Orbic::Actions::Action::Id id) const { return getActionById(id) != nullptr; }
    bool isActionEnabled(Orbic::Actions::Action::Id id) const;

    // Triggering the native action triggers the provider's action of the id as it is then (nothing, logged, while
    // the id is not offered).
    void linkQAction(QAction* action, Orbic::Actions::Action::Id id);
    // Triggers the action of an offered, enabled id; false otherwise.
    Q_INVOKABLE bool triggerAction(Orbic::Actions::Action::Id id);
    void setDefaultAction(Orbic::Actions::Action::Id id);
    Orbic::Actions::Action::Id getDefaultAction() const { return m_defaultAction; }
    // The default action when it is offered, then the other call kinds the source offers (call, video call, call
    // from phone), each once.
    QList<Orbic::Actions::Action::Id> getDefaultActions() const;
    // Triggers the first enabled action of getDefaultActions(); false when there is none.
    bool triggerDefaultAction();

    // The enablers have their say on every action from now on (each once).
    void registerActionEnabler(Orbic::Actions::Enabler* enabler);
    void unregisterActionEnabler(Orbic::Actions::Enabler* enabler);
    QList<Orbic::Actions::Enabler*> getActionEnablers() const;

    const Orbic::Configuration::Config* getConfig() const;

signals:
    // An action was triggered; the program carries out what the core leaves to it (and hears of the others).
    void actionTriggered(Orbic::Actions::ActionData& data, Orbic::Actions::Source& source);
    // An action needs the user's consent before it is carried out; trigger(ActionData) carries it out then.
    void actionConfirmationRequired(Orbic::Actions::Action& action, Orbic::Actions::ActionData& data);

private:
    friend class Orbic::Testing::Driver;
    friend class Orbic::Actions::Action;

    // Recomputes the offered ids (rows inserted and removed) and every action's enabled state.
    void refresh();
    void updateEnablers();
    // Carries the triggered action out for the source (after consent where it was needed).
    void carryOut(Orbic::Actions::Action* action, Orbic::Actions::ActionData data, bool askConsent);

    QPointer<Orbic::Sessions::SessionManagerBase> m_session;
    QPointer<Orbic::Actions::Source> m_source;
    QList<Orbic::Actions::Action::Id> m_accepted;
    bool m_acceptedSet = false;
    QList<Orbic::Actions::Action*> m_actions; // the offered ones, in the source's order
    QList<QPointer<Orbic::Actions::Enabler>> m_enablers;
    Orbic::Actions::Action::Id m_defaultAction = Orbic::Actions::Action::None;
    QMetaObject::Connection m_sourceChanged;
    QMetaObject::Connection m_sourceDestroyed;
    bool m_refreshing = false;
};

} // namespace Actions
} // namespace Orbic
