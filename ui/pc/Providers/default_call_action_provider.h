#pragma once

// The user's default way of placing a call: an ordinary call, a call through the desk phone or a video call. At
// sign-in it keeps the kinds the session offers, picks the default from the stored setting and announces it; its
// "Dialing Service" menu, offered when there is a choice, lets the user change it.

#include <Orbic/Actions/Action.h>
#include <Orbic/Actions/Provider.h>
#include <Orbic/Actions/Source.h>

#include <QList>
#include <QMap>
#include <QPointer>

class QAction;
class QMenu;

namespace Providers {

class Factory;

class DefaultCallActionProvider : public Orbic::Actions::Source
{
    Q_OBJECT

public:
    static const int KSourceType = 10;

    explicit DefaultCallActionProvider(QObject* parent);
    ~DefaultCallActionProvider() override;

    // Takes a provider from the factory, keeps the kinds of call it offers, restores the default from the settings
    // and announces it.
    void initialize(Providers::Factory* factory);
    // The "Dialing Service" menu of the offered kinds; null when fewer than two are offered. Owned by the provider.
    QMenu* getMenu();
    Orbic::Actions::Action::Id getDefaultCallAction() const { return m_DefaultCallAction; }
    // Sets the menu title and the entry texts again after a language change.
    void retranslate();

    // The entry of a kind (index 0 call, 1 call from phone, 2 video call); null when the kind is not offered.
    QAction* getEntry(int index) const { return m_Actions.value(index); }
    // The index of a call kind's entry; 3 for any other id.
    static int getActionIndex(Orbic::Actions::Action::Id id);

    QList<Orbic::Actions::ActionData> getActions() const override;
    int getSourceType() const override { return KSourceType; }

signals:
    void defaultCallActionChanged(Orbic::Actions::Action::Id action);

protected slots:
    void actionTriggered();
    void setSelectedAction();

private:
    void addAction(int index, QAction* action);
    QAction* linkAction(Orbic::Actions::Action::Id id);
    QString actionText(int index) const;

    QPointer<QMenu> m_Menu;
    QMap<int, QAction*> m_Actions;
    QPointer<Orbic::Actions::Provider> m_Provider;
    QList<Orbic::Actions::Action::Id> m_AcceptedActions;
    Orbic::Actions::Action::Id m_DefaultCallAction = Orbic::Actions::Action::None;
};

} // namespace Providers
