#pragma once

namespace Orbic {
namespace Configuration {
class Config;
}

namespace Actions {

// Answers questions about actions from the configuration alone, before any provider exists.
class Helper
{
public:
    explicit Helper(const Orbic::Configuration::Config* config);

    // Whether the configuration lets the action be used with a group of people (a conference): calls through the
    // client need the client's calls (108), calls from the phone the services interface's calls (431), video calls
    // both the client's calls and video (123), chats the chat service (152). Other actions: never. The two flags
    // (whether the group is a conference, whether only one medium may be used) do not change the answer here.
    bool isEnabledForGroup(int actionId, bool conference, bool singleMedium) const;

private:
    const Orbic::Configuration::Config* m_config;
};

} // namespace Actions
} // namespace Orbic
