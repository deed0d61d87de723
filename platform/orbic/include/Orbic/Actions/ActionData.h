#pragma once

#include <Orbic/Actions/Action.h>

#include <QList>
#include <QMetaType>

namespace Orbic {
namespace Actions {

// What a source offers and what a triggered action carries: the action's id, the contact property it addresses
// (a number kind for calls and copying), one sub-action per number when the contact has several, whether the
// source lets it be used now, and how far the user's consent has come.
class ActionData
{
public:
    // Consent of an action that may disturb an ongoing communication.
    enum ConfirmState {
        NoConfirmation = 0,
        // The action waits for the user's consent (the program is asked through actionConfirmationRequired).
        ConfirmationPending = 1,
        Confirmed = 2
    };

    ActionData(Orbic::Actions::Action::Id id = Orbic::Actions::Action::None)
        : m_id(id)
    {
    }

    Orbic::Actions::Action::Id getId() const { return m_id; }

    // The contact property addressed (20 work, 21 mobile, 22 personal, 23 extension, 49 conference); 0 for none.
    int getPropertyType() const { return m_propertyType; }
    void setPropertyType(int type) { m_propertyType = type; }

    // One entry per number of the contact, in the contact's order, when there are several; empty otherwise.
    QList<Orbic::Actions::ActionData> getSubActions() const { return m_subActions; }
    void setSubActions(const QList<Orbic::Actions::ActionData>& subActions) { m_subActions = subActions; }

    int getConfirmState() const { return m_confirmState; }
    void setConfirmState(int state) { m_confirmState = state; }

    // Whether the source lets the action be used now (an enabler may still hold it back).
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }

    bool operator==(const ActionData& other) const
    {
        return m_id == other.m_id && m_propertyType == other.m_propertyType && m_enabled == other.m_enabled
            && m_subActions == other.m_subActions;
    }
    bool operator!=(const ActionData& other) const { return !(*this == other); }

private:
    Orbic::Actions::Action::Id m_id;
    int m_propertyType = 0;
    int m_confirmState = NoConfirmation;
    bool m_enabled = true;
    QList<Orbic::Actions::ActionData> m_subActions;
};

} // namespace Actions
} // namespace Orbic

Q_DECLARE_METATYPE(Orbic::Actions::ActionData)
Q_DECLARE_METATYPE(QList<Orbic::Actions::ActionData>)
