#pragma once

// The signed-in session's configuration switches for the QML scenes (`configXml` / `configXML`): a snapshot of the
// session's configuration taken when the object is made. Only the banner's address and readiness may change later:
// a configured banner address may hold placeholders for the user's own contact or a login token, and the banner is
// not shown until the address has been filled in.

#include "libqml/config_xml.h"

#include <Orbic/Vexa/TokenRetriever.h>

#include <QPointer>
#include <QString>

namespace Orbic {
namespace Sessions {
class SessionManagerBase;
}
} // namespace Orbic

namespace Providers {

class ConfigXML : public QML::ConfigXML, public Orbic::Vexa::TokenObserver
{
    Q_OBJECT

public:
    ConfigXML(Orbic::Sessions::SessionManagerBase* session, QObject* parent);
    ~ConfigXML() override;

    // Asks the session's token retriever for a login token (the request text is configuration id 415); the
    // answer comes through tokenReceived. Without a retriever nothing is asked.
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

    // The login token arrived: the banner address is filled in with it, also after an error (then only logged).
    void tokenReceived(QString token, int error) override;

private slots:
    void onOwnProfileChanged();

private:
    // Fills the placeholders of the configured banner address in (the contact's, the language and the token),
    // makes the banner ready and reports the new address, then the readiness.
    void resolveBannerUrl(const QString& token);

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
