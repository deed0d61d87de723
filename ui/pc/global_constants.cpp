/*
 * Defines the shared constants declared in the header: settings and registry keys, fixed texts, id
 * lists and two regular expressions for email and web addresses, all built during static
 * initialization. The two expressions are compiled from emailPatternText and
 * webAddressPatternText, which assemble their texts from literal pieces plus the backtick and
 * double quote characters. Code in other files that reads these objects from its own static
 * initializers has no guaranteed order against this file.
 */
#include "global_constants.h"

namespace Constants {

namespace {
// Defined above the patterns in this file, so they are initialized before KEmailPattern and
// KWebAddressPattern call the text builders.
const QLatin1Char kBacktick('`');
const QLatin1Char kQuote('"');
} // namespace

QString emailPatternText()
{
    // Group one holds the whole match: a local part of letters, digits and . - + _, an @, a domain
    // of letters, digits, dots and hyphens, a dot and a one-to-five-letter suffix, followed by a
    // bracket expression that excludes whitespace, the slash and the listed punctuation.
    return QLatin1String("\\b([a-z0-9.\\-+_]+@[a-z0-9.\\-]+[.][a-z]{1,5}[^\\s/") + kBacktick
        + QLatin1String("!()\\[\\]{};:'") + kQuote + QLatin1String(".,<>?])");
}

QString webAddressPatternText()
{
    // %1 to %6 sit inside the last bracket expression; each chained arg replaces the lowest
    // remaining placeholder, so the six characters fill %1 to %6 in the order given.
    const QString stored = QLatin1String(
                               "\\b((?:(?:([a-z][\\w-]+:/{1,3})|www\\d{0,3}[.]|[a-z0-9.\\-]+[.][a-z]{2,4}/)"
                               "(?:[^\\s()<>]+|\\(([^\\s()<>]+|(\\([^\\s()<>]+\\)))*\\))+"
                               "(?:\\(([^\\s()<>]+|(\\([^\\s()<>]+\\)))*\\)|\\}\\]|[^\\s")
        + kBacktick + QLatin1String("!()\\[\\]{};:'") + kQuote + QLatin1String(".,<>?%1%2%3%4%5%6])))");
    // A match never ends on a guillemet or a curly quotation mark.
    return stored.arg(QChar(0x00AB))
        .arg(QChar(0x00BB))
        .arg(QChar(0x201C))
        .arg(QChar(0x201D))
        .arg(QChar(0x2018))
        .arg(QChar(0x2019));
}

const QString KDefaultCallActionKey = QStringLiteral("settings/defaultCallAction");
const QString KProxyTypeKey = QStringLiteral("proxy_settings/type");
const QString KProxyHttpServerKey = QStringLiteral("proxy_settings/httpserver");
const QString KProxyHttpPortKey = QStringLiteral("proxy_settings/httpport");
const QString KProxyHttpsServerKey = QStringLiteral("proxy_settings/httpsserver");
const QString KProxyHttpsPortKey = QStringLiteral("proxy_settings/httpsport");

const QString KHttpProxyUsernameKey = QStringLiteral("http_proxy/username");
const QString KHttpProxyPasswordKey = QStringLiteral("http_proxy/password");
const QString KHttpProxyPasswordEncryptedKey = QStringLiteral("http_proxy/password_encrypted");
const QString KHttpsProxyUsernameKey = QStringLiteral("https_proxy/username");
const QString KHttpsProxyPasswordKey = QStringLiteral("https_proxy/password");
const QString KHttpsProxyPasswordEncryptedKey = QStringLiteral("https_proxy/password_encrypted");

// Full registry path of the program's key; i18n reads and writes the installer's language value
// under it.
const QString KRegistryProgramKey = QStringLiteral("HKEY_CURRENT_USER\\Software\\") + QStringLiteral("Ostrel\\Halvor Parlance");
const QString KInstallerLanguageValue = QStringLiteral("Installer Language");

const QString KQmlLoggerMarker = QStringLiteral("5SKawX38bP");
const QString KQmlLoggerLevelKey = QStringLiteral("Level");
const QString KQmlLoggerMessageKey = QStringLiteral("Message");

const QString KDefaultFontFamily = QStringLiteral("Arial");
const QString KDefaultFontFamilyKey = QStringLiteral("defaultFontFamily");

const QString KAvatarCallSuffix = QStringLiteral("/call");
const QString KAvatarSmallSuffix = QStringLiteral("/small");
const QString KAvatarSmallCallSuffix = QStringLiteral("/small/call");

const QString KDornScheme = QStringLiteral("dorn:");
const QString KLoginWindowHelpContext = QStringLiteral("loginWindow");
const QString KLocationPublishHelpContext = QStringLiteral("locationPublish");
const QString KTextBasedOnExpiryDays = QStringLiteral("TextBasedOnExpiryDays");

// Case-insensitive, so the [a-z] ranges of the email pattern also accept capitals.
const QRegExp KEmailPattern(emailPatternText(), Qt::CaseInsensitive, QRegExp::RegExp);
const QRegExp KWebAddressPattern(webAddressPatternText(), Qt::CaseSensitive, QRegExp::RegExp);
const QString KWhiteSpaceClass = QStringLiteral("[\\f|\\n|\\r|\\t|\\v]");
// The + means an empty text never matches; any character of the class anywhere in the text also
// fails it.
const QString KSingleLinePattern = QStringLiteral("^[^\\f|\\n|\\r|\\t|\\v]+$");
// Fill with arg in order: the CSS style text first, the content second.
const QString KStyledSpanFormat = QStringLiteral("<span style=\"%1\">%2</span>");

const QList<int> KSignedOutSettingsPages = {0, 6, 7};
const QList<int> KIncomingCallSettingsTypes = {1, 2, 3, 4, 5, 6, 7, 8, 10, 11};
const QList<int> KOutgoingCallSettingsTypes = {9, 12};

const QByteArray KDefaultDeviceId;

const QString KSourcesAnonymousSubscription = QStringLiteral("SourcesAnonymousSubscription");
const QString KSourcesContactLocalStore = QStringLiteral("SourcesContactLocalStore");
const QString KSourcesContactOptions = QStringLiteral("SourcesContactOptions");
const QString KSourcesContactOutlook = QStringLiteral("SourcesContactOutlook");
const QString KSourcesContactSubscription = QStringLiteral("SourcesContactSubscription");
const QString KSourcesWatcherInfo = QStringLiteral("SourcesWatcherInfo");
const QString KSourcesXmpp = QStringLiteral("SourcesXmpp");
const QString KDirectoryEnterprise = QStringLiteral("enterprise");
const QString KDirectoryEnterpriseCommon = QStringLiteral("enterprisecommon");
const QString KDirectoryGroupCommon = QStringLiteral("groupcommon");
const QString KDirectoryPersonal = QStringLiteral("personal");
const QString KCollaborationAudioService = QStringLiteral("Corvane Collaborate - Audio");
const QString KCollaborationSharingService = QStringLiteral("Corvane Collaborate - Sharing");
const QString KCollaborationVideoService = QStringLiteral("Corvane Collaborate - Video");
// Nine entries, the last an empty string, which still counts when an entry is picked by position.
const QStringList KNaptrServiceTags = {QStringLiteral("SIP+D2U"), QStringLiteral("SIP+D2T"), QStringLiteral("SIP+D2U+D2T"),
                                       QStringLiteral("SIPS+D2T"), QStringLiteral("XMPP+D2T"), QStringLiteral("Vexa+D2T"),
                                       QStringLiteral("Glint+D2T"), QStringLiteral("ZVD+D2T"), QString()};
// Also nine entries, with empty strings at the third and last positions.
const QStringList KSrvPrefixes = {QStringLiteral("_sip._udp."), QStringLiteral("_sip._tcp."), QString(),
                                  QStringLiteral("_sips._tcp."), QStringLiteral("_xmpp-client._tcp."),
                                  QStringLiteral("_vexa-client._tcp."), QStringLiteral("_glint-client._tcp."),
                                  QStringLiteral("_http-client._tcp."), QString()};
const Lattix::Bytes KCodecH263 = Lattix::Bytes::Use("H263");
const Lattix::Bytes KCodecH263_1998 = Lattix::Bytes::Use("H263-1998");
const Lattix::Bytes KCodecH264 = Lattix::Bytes::Use("H264");
const Lattix::Bytes KCodecH264Svc = Lattix::Bytes::Use("H264-SVC");
const Lattix::Bytes KCodecMp4 = Lattix::Bytes::Use("mp4");
const Lattix::Bytes KCodecVp8 = Lattix::Bytes::Use("VP8");
const Lattix::Bytes KCodecVp9 = Lattix::Bytes::Use("VP9");

} // namespace Constants
