#include "Providers/config_xml.h"

#include "Utils/logging.h"

#include <Orbic/Configuration/Config.h>
#include <Orbic/Sessions/SessionManagerBase.h>

namespace Providers {

ConfigXML::ConfigXML(Orbic::Sessions::SessionManagerBase* session, QObject* parent)
    : QML::ConfigXML(parent)
    , m_Session(session)
{
    Orbic::Configuration::Config* config = session ? session->configuration() : nullptr;
    if (!config)
        return;
    auto flag = [config](int id) { return config->value(id).toBool(); };

    m_ChatEnabled = flag(152);
    m_ChatImSyncEnabled = flag(166);
    // Without chat, calls, presence and meetings the client talks to the services interface only.
    m_VexaOnly = !(flag(152) || flag(108) || flag(7) || flag(337));
    m_PlayingFileIntoCall = flag(109);
    m_OfflineMsgIndicatorEnabled = flag(155);
    m_ConferenceBridgeAutoDetect = flag(90);
    m_RoomsUseRVZ = flag(83);
    m_ConferenceModeratorControls = flag(92);
    m_CallTransferType = callTransferTypeFromText(config->value(98).toString());
    m_PresenceEnabled = flag(7);
    m_LocationEnabled = flag(439);
    m_ProjectRoomsEnabled = flag(85);
    m_VisualVoiceMailEnabled = flag(149);
    m_VoiceMailEnabled = !config->value(151).toString().isEmpty();
    m_BannerConfigured = flag(436);
    // The session's configuration carries the banner address ready to load: it has no placeholders to resolve.
    m_BannerUrl = config->value(437).toString();
    m_BannerHeight = config->value(438).toInt();
}

ConfigXML::~ConfigXML() = default;

void ConfigXML::fetchToken()
{
    // The session offers no login-token service, so the banner address never waits for a token.
    APP_LOG(1) << "No login token to fetch for the banner";
}

bool ConfigXML::loginTokenRequired() const
{
    return false;
}

} // namespace Providers
