#pragma once

// Fixed texts, settings keys, patterns and id lists that several parts of the program read.
// They are built once, before main() runs, and never written.

#include <Lattix/Bytes.h>

#include <QByteArray>
#include <QList>
#include <QRegExp>
#include <QString>
#include <QStringList>

namespace Constants {

// Settings keys.
extern const QString KDefaultCallActionKey;     // "settings/defaultCallAction"
extern const QString KProxyTypeKey;             // "proxy_settings/type"
extern const QString KProxyHttpServerKey;       // "proxy_settings/httpserver"
extern const QString KProxyHttpPortKey;         // "proxy_settings/httpport"
extern const QString KProxyHttpsServerKey;      // "proxy_settings/httpsserver"
extern const QString KProxyHttpsPortKey;        // "proxy_settings/httpsport"

// Proxy credential keys (kept with the proxy keys; the proxy dialog stores credentials itself).
extern const QString KHttpProxyUsernameKey;
extern const QString KHttpProxyPasswordKey;
extern const QString KHttpProxyPasswordEncryptedKey;
extern const QString KHttpsProxyUsernameKey;
extern const QString KHttpsProxyPasswordKey;
extern const QString KHttpsProxyPasswordEncryptedKey;

// Registry.
extern const QString KRegistryProgramKey;       // "HKEY_CURRENT_USER\Software\Ostrel\Halvor Parlance"
extern const QString KInstallerLanguageValue;   // "Installer Language"

// QML logger message encoding.
extern const QString KQmlLoggerMarker;          // "5SKawX38bP"
extern const QString KQmlLoggerLevelKey;        // "Level"
extern const QString KQmlLoggerMessageKey;      // "Message"

// Theme.
extern const QString KDefaultFontFamily;        // "Arial"
extern const QString KDefaultFontFamilyKey;     // "defaultFontFamily"

// Avatar id suffixes.
extern const QString KAvatarCallSuffix;         // "/call"
extern const QString KAvatarSmallSuffix;        // "/small"
extern const QString KAvatarSmallCallSuffix;    // "/small/call"

// Invitation link scheme, help contexts, sentinel texts.
extern const QString KDornScheme;               // "dorn:"
extern const QString KLoginWindowHelpContext;   // "loginWindow"
extern const QString KLocationPublishHelpContext; // "locationPublish"
extern const QString KTextBasedOnExpiryDays;    // "TextBasedOnExpiryDays"

// Patterns.
extern const QRegExp KEmailPattern;             // case-insensitive
extern const QRegExp KWebAddressPattern;        // case-sensitive
extern const QString KWhiteSpaceClass;          // "[\f|\n|\r|\t|\v]": the bar belongs to the class
extern const QString KSingleLinePattern;        // "^[^\f|\n|\r|\t|\v]+$"
extern const QString KStyledSpanFormat;         // <span style="%1">%2</span>

// Id lists.
extern const QList<int> KSignedOutSettingsPages;     // General, Extensions, Advanced
extern const QList<int> KIncomingCallSettingsTypes;  // enable "Incoming Calls"
extern const QList<int> KOutgoingCallSettingsTypes;  // enable "Outgoing Calls"

// The device id of the "default device" entries of the media settings.
extern const QByteArray KDefaultDeviceId;

// Contact sources, directory kinds, collaboration services, service discovery and codecs.
extern const QString KSourcesAnonymousSubscription;
extern const QString KSourcesContactLocalStore;
extern const QString KSourcesContactOptions;
extern const QString KSourcesContactOutlook;
extern const QString KSourcesContactSubscription;
extern const QString KSourcesWatcherInfo;
extern const QString KSourcesXmpp;
extern const QString KDirectoryEnterprise;
extern const QString KDirectoryEnterpriseCommon;
extern const QString KDirectoryGroupCommon;
extern const QString KDirectoryPersonal;
extern const QString KCollaborationAudioService;
extern const QString KCollaborationSharingService;
extern const QString KCollaborationVideoService;
extern const QStringList KNaptrServiceTags;
extern const QStringList KSrvPrefixes;
extern const Lattix::Bytes KCodecH263;
extern const Lattix::Bytes KCodecH263_1998;
extern const Lattix::Bytes KCodecH264;
extern const Lattix::Bytes KCodecH264Svc;
extern const Lattix::Bytes KCodecMp4;
extern const Lattix::Bytes KCodecVp8;
extern const Lattix::Bytes KCodecVp9;

// The raw pattern texts, before compilation (the web one with its quotation marks filled in).
QString emailPatternText();
QString webAddressPatternText();

} // namespace Constants
