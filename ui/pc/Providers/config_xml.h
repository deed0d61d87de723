#pragma once

// The signed-in session's configuration switches for the QML scenes (`configXml` / `configXML`): a snapshot of the
// session's configuration taken when the object is made. Only the banner's address and readiness may change later.

#include "libqml/config_xml.h"

#include <QPointer>
#include <QString>

namespace Orbic {
namespace Sessions {
class SessionManagerBase;
}
} // namespace Orbic

namespace Providers {

class ConfigXML : public QML::ConfigXML
{
    Q_OBJECT

public:
    ConfigXML(Orbic::Sessions::SessionManagerBase* session, QObject* parent);
    ~ConfigXML() override;

    void fetchToken() override;

    bool playingFileIntoCall() const override { return m_PlayingFileIntoCall; }
    bool offlineMsgIndicatorEnabled() const override { return m_OfflineMsgIndicatorEnabled; }
    bool conferenceBridgeAutoDetect() const override { return m_ConferenceBridgeAutoDetect; }
    bool roomsUseRVZ() const override { return m_RoomsUseRVZ; }
    bool conferenceModeratorControls() const override { return m_ConferenceModeratorControls; }
    int callTransferType() const override { return m_CallTransferType; }
    bool presenceEnabled() const override { return m_PresenceEnabled; }
    bool locationEnabled() const override { return m_LocationEnabled; }
    bool projectRoomsEnabled() const override { return m_ProjectRoomsEnabled; }
    bool voiceMailEnabled() const override { return m_VoiceMailEnabled; }
    bool visualVoiceMailEnabled() const override { return m_VisualVoiceMailEnabled; }
    bool bannerEnabled() const override { return m_BannerConfigured && m_BannerReady; }
    QString bannerUrl() const override { return m_BannerUrl; }
    int bannerHeight() const override { return m_BannerHeight; }
    bool loginTokenRequired() const override;
    bool chatEnabled() const override { return m_ChatEnabled; }
    bool isVexaOnly() const override { return m_VexaOnly; }
    bool chatImSyncEnabled() const override { return m_ChatImSyncEnabled; }

private:
    QPointer<Orbic::Sessions::SessionManagerBase> m_Session;
    bool m_ChatEnabled = false;
    bool m_ChatImSyncEnabled = false;
    bool m_VexaOnly = false;
    bool m_PlayingFileIntoCall = false;
    bool m_OfflineMsgIndicatorEnabled = false;
    bool m_ConferenceBridgeAutoDetect = false;
    bool m_RoomsUseRVZ = false;
    bool m_ConferenceModeratorControls = false;
    int m_CallTransferType = NoCT;
    bool m_PresenceEnabled = false;
    bool m_LocationEnabled = false;
    bool m_ProjectRoomsEnabled = false;
    bool m_VisualVoiceMailEnabled = false;
    bool m_VoiceMailEnabled = false;
    bool m_BannerConfigured = false;
    QString m_BannerUrl;
    int m_BannerHeight = 0;
    bool m_BannerReady = true;
};

} // namespace Providers
