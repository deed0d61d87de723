/*
 * Reads the session's configuration switches once in the constructor and serves them to QML; only
 * the banner address can change afterwards. When the configured banner address needs resolving,
 * the constructor either resolves it at once or marks the banner not ready and waits. It waits
 * either for the own profile through onOwnProfileChanged or for a login token requested by
 * fetchToken and delivered to tokenReceived. Both paths end in resolveBannerUrl, which fills the
 * address in and emits the change signals.
 */
#include "Providers/config_xml.h"

#include "Utils/logging.h"

#include <Orbic/Configuration/Config.h>
#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Settings.h>
#include <Orbic/Utils/WebButtonHelper.h>

namespace Providers {

namespace {

const int KBannerEnabledId = 436;
const int KBannerUrlId = 437;
const int KBannerHeightId = 438;
const int KLoginTokenRequestId = 415;

Orbic::Configuration::Config* configOf(Orbic::Sessions::SessionManagerBase* session)
{
    return session ? session->configuration() : nullptr;
}

} // namespace

ConfigXML::ConfigXML(Orbic::Sessions::SessionManagerBase* session, QObject* parent)
    : QML::ConfigXML(parent)
    , m_Session(session)
{
    Orbic::Configuration::Config* config = configOf(session);
    // Without a session or configuration every switch keeps its default, so bannerEnabled is
    // false.
    if (!config)
        return;
    auto flag = [config](int id) { return config->value(id).toBool(); };

    m_ChatEnabled = flag(152);
    m_ChatImSyncEnabled = flag(166);
    // Without chat, calls, presence and sharing the client talks to the services interface only.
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
    // Voice mail counts as on whenever id 151 holds any text.
    m_VoiceMailEnabled = !config->value(151).toString().isEmpty();
    m_BannerConfigured = flag(KBannerEnabledId);
    m_BannerUrl = config->value(KBannerUrlId).toString();
    m_BannerHeight = config->value(KBannerHeightId).toInt();

    // A banner that is off, or whose address has nothing to fill in, keeps the configured address
    // and stays ready.
    if (!m_BannerConfigured || !Orbic::Utils::WebButtonHelper::isUrlResolutionRequired(m_BannerUrl))
        return;

    const bool needsContact = Orbic::Utils::WebButtonHelper::containsContactToken(m_BannerUrl);
    const bool needsToken = Orbic::Utils::WebButtonHelper::containsCVToken(m_BannerUrl);
    if (!needsContact && !needsToken) {
        // Only values known now (the language): the address is filled in at once.
        resolveBannerUrl(m_BannerUrl);
        return;
    }

    // The banner waits for the user's own profile, or for a login token.
    m_BannerReady = false;
    if (needsContact) {
        Orbic::Contacts::Contacts* contacts = session->contactsManager().Ptr();
        if (contacts) {
            // UniqueConnection keeps a single connection even if connected again; each later
            // profile change resolves the address anew.
            CONNECT5(contacts, SIGNAL(ownProfileChanged()), this, SLOT(onOwnProfileChanged()), Qt::UniqueConnection);
        } else {
            // Nothing else resolves the address in this case, so the banner stays hidden.
            APP_LOG(3) << "No contact store to fill the banner address in";
        }
    } else {
        fetchToken();
    }
}

ConfigXML::~ConfigXML() = default;

void ConfigXML::fetchToken()
{
    Orbic::Configuration::Config* config = configOf(m_Session);
    Orbic::Vexa::TokenRetriever* retriever = m_Session ? m_Session->tokenRetriever() : nullptr;
    if (!retriever) {
        APP_LOG(2) << "No token retriever, no login token for the banner";
        return;
    }
    const QString text = config ? config->value(KLoginTokenRequestId).toString() : QString();
    retriever->requestLoginToken(this, text);
}

bool ConfigXML::loginTokenRequired() const
{
    Orbic::Configuration::Config* config = configOf(m_Session);
    // Checks the configured address rather than m_BannerUrl, which may already be filled in; a
    // non-null config also means m_Session is set.
    if (!config || !Orbic::Utils::WebButtonHelper::containsCVToken(config->value(KBannerUrlId).toString()))
        return false;
    Orbic::Vexa::TokenRetriever* retriever = m_Session->tokenRetriever();
    return retriever && retriever->isAvailable();
}

void ConfigXML::tokenReceived(QString token, int error)
{
    APP_LOG(2) << "Token received, error=" << error;
    resolveBannerUrl(token);
}

void ConfigXML::onOwnProfileChanged()
{
    // When a token is needed too, resolution waits for tokenReceived; otherwise the address is
    // filled with an empty token.
    if (m_BannerConfigured && loginTokenRequired())
        fetchToken();
    else
        resolveBannerUrl(QString());
}

void ConfigXML::resolveBannerUrl(const QString& token)
{
    Orbic::Configuration::Config* config = configOf(m_Session);
    APP_ASSERT_RETURN(config);
    // Starts from the configured address each time, so repeated calls never work on an already
    // filled one; resolveUrl fills url in place.
    QString url = config->value(KBannerUrlId).toString();
    const QString language = Orbic::Settings(Orbic::Settings::ApplicationSettings)
                                 .value(QStringLiteral("settings/language/active"), QString())
                                 .toString();
    Orbic::Utils::WebButtonHelper::resolveUrl(m_Session->contactsManager(), config, url, language, token);
    m_BannerUrl = url;
    m_BannerReady = true;
    emit bannerUrlChanged();
    emit bannerEnabledChanged();
}

} // namespace Providers
