/*
 * Decides whether an action is offered by reading boolean entries from the configuration given at
 * construction; without a configuration every action is off, and the conference and single-medium
 * flags play no part.
 */
#include <Orbic/Actions/Action.h>
#include <Orbic/Actions/Helper.h>
#include <Orbic/Configuration/Config.h>

namespace Orbic {
namespace Actions {

Helper::Helper(const Configuration::Config* config)
    : m_config(config)
{
}

bool Helper::isEnabledForGroup(int actionId, bool conference, bool singleMedium) const
{
    Q_UNUSED(conference)
    Q_UNUSED(singleMedium)
    if (!m_config)
        return false;
    const auto on = [this](int id) { return m_config->value(id).toBool(); };
    switch (actionId) {
    case Action::Call:
        return on(108);
    case Action::CallFromPhone:
        return on(431);
    case Action::VideoCall:
        // A video call needs both the entry that enables plain calls and a second entry.
        return on(108) && on(123);
    case Action::Chat:
        return on(152);
    default:
        return false;
    }
}

} // namespace Actions
} // namespace Orbic
