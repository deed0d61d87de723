/*
 * Every local settings key is declared here as a Key: its store, its path, its kind and its
 * default written as text. Typed helpers read the keys and fall back to a default when a value is
 * missing or malformed; only the malformed case is logged, at level 3. Each read or write opens
 * Orbic::Settings on the key's store again, so nothing is cached here. allKeys gives the whole set
 * to callers that need every key.
 */
#include "settings_keys.h"

#include "Utils/logging.h"

namespace Utils {
namespace Settings {
namespace Keys {

namespace {
// Aliases for the user, application and proxy stores; every Key below names one of these three.
const auto S0 = Orbic::Settings::UserSettings;
const auto S1 = Orbic::Settings::ApplicationSettings;
const auto S2 = Orbic::Settings::ProxySettings;
} // namespace

// Defaults are text. readBool(key) takes only the exact text "true" as true, readText uses the
// default as Latin-1, readBytes ignores it, and readInt takes its default from the caller.
const Key KHoldCallConfirmation{S0, "settings/confirmations/holdCall", Kind::Bool, "true"};
const Key KRemoveContactConfirmation{S0, "settings/confirmations/removeContact", Kind::Bool, "true"};
const Key KRemoveGroupConfirmation{S0, "settings/confirmations/removeGroup", Kind::Bool, "true"};
const Key KHistoryRecordConfirmation{S0, "settings/confirmations/historyRecord", Kind::Bool, "true"};
const Key KEndCommunicationConfirmation{S0, "settings/confirmations/endCommunication", Kind::Bool, "true"};
const Key KLocationPublishDontAskAgain{S0, "presence/location_publish/dontAskAgain", Kind::Bool, "false"};
const Key KOutlookSearchEnabled{S0, "settings/outlook_search_enabled", Kind::Bool, "false"};
const Key KOutlookCalendarEnabled{S0, "settings/outlook_calendar_enabled", Kind::Bool, "false"};
const Key KContactListSort{S0, "contactlist/sort", Kind::Text, ""};
const Key KShowOfflineContacts{S0, "contactlist/showOfflineContacts", Kind::Bool, "true"};
// The sort menu's check reads false, the profile-picture helper true.
const Key KShowProfilePhotos{S0, "contactlist/showProfilePhotos", Kind::Bool, "false"};
const Key KShowPresenceStatus{S0, "contactlist/showPresenceStatus", Kind::Bool, "false"};
// readInt never reads this "4", so a caller has to pass the same default itself.
const Key KDefaultCallAction{S0, "settings/defaultCallAction", Kind::Int, "4"};
const Key KActiveLanguage{S1, "settings/language/active", Kind::Text, "en"};
const Key KSavePassword{S1, "login/savepassword", Kind::Bool, "false"};
const Key KAutoLogin{S1, "login/autologin", Kind::Bool, "false"};
const Key KLoggingEnabled{S1, "settings/loggingenabled", Kind::Bool, "true"};
// Defaults to the value of basic logging.
const Key KXmppLoggingEnabled{S1, "settings/xmpploggingenabled", Kind::Bool, "true"};
const Key KAdvancedLoggingEnabled{S1, "settings/advloggingenabled", Kind::Bool, "false"};
const Key KDmConfigFile{S1, "defaults/dm_config_file", Kind::Text, ""};
// As with the call action, readInt does not use this "0"; the caller's default applies.
const Key KProxyType{S2, "proxy_settings/type", Kind::Int, "0"};
const Key KProxyHttpServer{S2, "proxy_settings/httpserver", Kind::Text, ""};
// Ports are text keys, so they come back unparsed and no range is checked here.
const Key KProxyHttpPort{S2, "proxy_settings/httpport", Kind::Text, ""};
const Key KProxyHttpsServer{S2, "proxy_settings/httpsserver", Kind::Text, ""};
const Key KProxyHttpsPort{S2, "proxy_settings/httpsport", Kind::Text, ""};
const Key KVuDevoDialInNumber{S0, "security/vuDevoDialInNumber", Kind::Text, ""};
const Key KVuDevoHostPin{S0, "security/vuDevoHostPin", Kind::Text, ""};
const Key KVuDevoPin1{S0, "security/vuDevoPin1", Kind::Text, ""};
const Key KVuDevoPin2{S0, "security/vuDevoPin2", Kind::Text, ""};
const Key KHighlightToCallEnabled{S0, "settings/highlightToCall/enabled", Kind::Bool, "false"};
const Key KHighlightToCallShortcut{S0, "settings/highlightToCall/shortcut", Kind::Text, ""};
// Bytes keys are read with readBytes: a missing value gives an empty array, and a value stored as
// text gives its UTF-8 bytes.
const Key KDuringCallDevice{S0, "settings/audio/duringacalldevice", Kind::Bytes, ""};
const Key KRecordingDevice{S0, "settings/audio/recordingdevice", Kind::Bytes, ""};
const Key KWithoutCallDevice{S0, "settings/audio/withoutacalldevice", Kind::Bytes, ""};
const Key KDefaultRinger{S0, "settings/sounds/defaultRinger", Kind::Text, ""};
const Key KIncomingCallEnabled{S0, "settings/sounds/incomingCallEnabled", Kind::Bool, "true"};
const Key KIncomingMessageEnabled{S0, "settings/sounds/incomingMessageEnabled", Kind::Bool, "true"};
const Key KCaptureDevice{S0, "settings/video/capturedevice", Kind::Bytes, ""};
// Defaults to the video handler's level (also when 0 is stored).
const Key KCaptureResolution{S0, "settings/video/captureresolution", Kind::Int, "0"};
const Key KShowRediVavezodedWindow{S0, "settings/showRediVavezodedWindow", Kind::Bool, "true"};
const Key KRediVavezodedAlwaysOnTop{S0, "settings/rediVavezodedWindowAlwaysOnTop", Kind::Bool, "true"};
const Key KOpenRediVavezodedWhenLineRings{S0, "settings/openRediVavezodedWindowWhenLineRings", Kind::Bool, "true"};
const Key KBringRediVavezodedToFront{S0, "settings/bringRediVavezodedWindowToFrontWhenRings", Kind::Bool, "true"};
const Key KCloseRediVavezodedWindow{S0, "settings/closeRediVavezodedWindow", Kind::Bool, "true"};
const Key KDefaultRediVavezoded{S0, "settings/sounds/defaultRediVavezoded", Kind::Text, ""};
const Key KPlayRediVavezodedAlert{S0, "settings/playRediVavezodedAlert", Kind::Bool, "true"};
// Signed in, configuration values 344 and 345 give these two defaults.
const Key KApiProviderEnabled{S1, "settings/api_provider_enabled", Kind::Bool, "false"};
// A text default that is not a boolean; readText returns it when the key is missing or holds a
// list.
const Key KApiProviderAllowConnectors{S1, "settings/api_provider_allow_connectors", Kind::Text, "first-party"};
const Key KApiConnectionNoConfirmation{S1, "settings/api_connection_no_confirmation", Kind::Bool, "false"};
const Key KApiConnectionAcceptByDefault{S1, "settings/api_connection_accept_by_default", Kind::Bool, "true"};

QList<Key> allKeys()
{
    // All 50 keys declared above, in their order of declaration; a new key is not listed until it
    // is added here.
    return {KHoldCallConfirmation, KRemoveContactConfirmation, KRemoveGroupConfirmation, KHistoryRecordConfirmation,
            KEndCommunicationConfirmation, KLocationPublishDontAskAgain, KOutlookSearchEnabled, KOutlookCalendarEnabled,
            KContactListSort, KShowOfflineContacts, KShowProfilePhotos, KShowPresenceStatus, KDefaultCallAction,
            KActiveLanguage, KSavePassword, KAutoLogin, KLoggingEnabled, KXmppLoggingEnabled, KAdvancedLoggingEnabled,
            KDmConfigFile, KProxyType, KProxyHttpServer, KProxyHttpPort, KProxyHttpsServer, KProxyHttpsPort,
            KVuDevoDialInNumber, KVuDevoHostPin, KVuDevoPin1, KVuDevoPin2, KHighlightToCallEnabled,
            KHighlightToCallShortcut, KDuringCallDevice, KRecordingDevice, KWithoutCallDevice, KDefaultRinger,
            KIncomingCallEnabled, KIncomingMessageEnabled, KCaptureDevice, KCaptureResolution,
            KShowRediVavezodedWindow, KRediVavezodedAlwaysOnTop, KOpenRediVavezodedWhenLineRings,
            KBringRediVavezodedToFront, KCloseRediVavezodedWindow, KDefaultRediVavezoded, KPlayRediVavezodedAlert,
            KApiProviderEnabled, KApiProviderAllowConnectors, KApiConnectionNoConfirmation,
            KApiConnectionAcceptByDefault};
}

bool toBool(const QVariant& stored, bool defaultValue, bool* recognised)
{
    // For example, a stored bool is taken as it is, " TRUE " reads as true and "0" as false, while
    // "yes" or a missing value gives the default with recognised false.
    bool known = true;
    bool result = defaultValue;
    if (!stored.isValid()) {
        known = false;
    } else if (stored.userType() == QMetaType::Bool) {
        result = stored.toBool();
    } else {
        const QString text = stored.toString().trimmed().toLower();
        if (text == QLatin1String("true") || text == QLatin1String("1"))
            result = true;
        else if (text == QLatin1String("false") || text == QLatin1String("0"))
            result = false;
        else
            known = false;
    }
    // The caller may pass null when it does not care whether the value was recognised.
    if (recognised)
        *recognised = known;
    return known ? result : defaultValue;
}

bool readBool(const Key& key)
{
    return readBool(key, QLatin1String(key.defaultValue) == QLatin1String("true"));
}

bool readBool(const Key& key, bool defaultValue)
{
    const QVariant stored = Orbic::Settings(key.store).value(key.key());
    bool recognised = false;
    const bool value = toBool(stored, defaultValue, &recognised);
    // A missing key is normal and stays silent; only a present value that cannot be read as a
    // boolean is logged.
    if (stored.isValid() && !recognised)
        APP_LOG(3) << "Settings key " << key.key() << " holds " << stored.toString()
                   << ", not a boolean; using the default " << defaultValue;
    return value;
}

int readInt(const Key& key, int defaultValue, int minimum, int maximum)
{
    const QVariant stored = Orbic::Settings(key.store).value(key.key());
    // A missing key returns the default without the range check, so a default outside the range
    // comes back as it is.
    if (!stored.isValid())
        return defaultValue;
    bool ok = false;
    // " 7 " reads as 7, but "7.5" or "" fail. A number outside the range, for example 25 with 0 to
    // 20, also falls back to the default and is logged.
    const int value = stored.toString().trimmed().toInt(&ok);
    if (!ok || value < minimum || value > maximum) {
        APP_LOG(3) << "Settings key " << key.key() << " holds " << stored.toString() << ", not a number from "
                   << minimum << " to " << maximum << "; using the default " << defaultValue;
        return defaultValue;
    }
    return value;
}

QString readText(const Key& key)
{
    return readText(key, QString::fromLatin1(key.defaultValue));
}

QString readText(const Key& key, const QString& defaultValue)
{
    const QVariant stored = Orbic::Settings(key.store).value(key.key());
    if (!stored.isValid())
        return defaultValue;
    // A list (a text with commas read back from the file) is not a text of ours.
    if (stored.userType() == QMetaType::QStringList || stored.userType() == QMetaType::QVariantList) {
        APP_LOG(3) << "Settings key " << key.key() << " holds a list, not a text; using the default";
        return defaultValue;
    }
    // Any other stored type, a number for instance, comes back in its text form.
    return stored.toString();
}

QByteArray readBytes(const Key& key)
{
    const QVariant stored = Orbic::Settings(key.store).value(key.key());
    if (!stored.isValid())
        return QByteArray();
    // A byte array is returned as it is; anything else passes through its text form.
    if (stored.userType() == QMetaType::QByteArray)
        return stored.toByteArray();
    return stored.toString().toUtf8();
}

bool contains(const Key& key)
{
    // Reports only whether the key is present, so it can be true while readBool or readInt still
    // falls back to a default.
    return Orbic::Settings(key.store).contains(key.key());
}

void write(const Key& key, const QVariant& value)
{
    // The value is stored as given and not checked against the key's kind, so a list written to a
    // text key later makes readText fall back.
    Orbic::Settings(key.store).setValue(key.key(), value);
}

} // namespace Keys
} // namespace Settings
} // namespace Utils
