#pragma once

#include <Orbic/Actions/Action.h>

#include <QList>
#include <QMetaType>

namespace Orbic {
namespace Actions {

// What a source offers and what a triggered action carries: the action's id.
class ActionData
{
public:
    ActionData(Orbic::Actions::Action::Id id = Orbic::Actions::Action::None)
        : m_id(id)
    {
    }

    Orbic::Actions::Action::Id getId() const { return m_id; }

    bool operator==(const ActionData& other) const { return m_id == other.m_id; }
    bool operator!=(const ActionData& other) const { return m_id != other.m_id; }

private:
    Orbic::Actions::Action::Id m_id;
};

} // namespace Actions
} // namespace Orbic

Q_DECLARE_METATYPE(Orbic::Actions::ActionData)
Q_DECLARE_METATYPE(QList<Orbic::Actions::ActionData>)
