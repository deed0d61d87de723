#pragma once

// The local settings keys of the preferences and of the menus that share them: the store each lives in, its type
// and the default its readers pass. Nothing is written at start; a key that was never written reads as its
// default, and so does a value of the wrong kind (a text where a boolean belongs, a number out of range), which is
// logged once per read and left in the file as it is.

#include <Orbic/Settings.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

namespace Utils {
namespace Settings {
namespace Keys {

enum class Kind { Bool, Int, Text, Bytes };

struct Key
{
    Orbic::Settings::SettingsType store;
    const char* name;
    Kind kind;
    // The default as text ("true", "4", ...); readers that take the default from elsewhere say so.
    const char* defaultValue;

    QString key() const { return QString::fromLatin1(name); }
};

// Confirmations (store 0).
extern const Key KHoldCallConfirmation;
extern const Key KRemoveContactConfirmation;
extern const Key KRemoveGroupConfirmation;
extern const Key KHistoryRecordConfirmation;
extern const Key KEndCommunicationConfirmation;
extern const Key KLocationPublishDontAskAgain;
// Outlook integration (store 0).
extern const Key KOutlookSearchEnabled;
extern const Key KOutlookCalendarEnabled;
// Contact list (store 0).
extern const Key KContactListSort;
extern const Key KShowOfflineContacts;
extern const Key KShowProfilePhotos;
extern const Key KShowPresenceStatus;
extern const Key KDefaultCallAction;
// Language and sign-in (store 1).
extern const Key KActiveLanguage;
extern const Key KSavePassword;
extern const Key KAutoLogin;
// Logging (store 1).
extern const Key KLoggingEnabled;
extern const Key KXmppLoggingEnabled;
extern const Key KAdvancedLoggingEnabled;
extern const Key KDmConfigFile;
// Proxy (store 2).
extern const Key KProxyType;
extern const Key KProxyHttpServer;
extern const Key KProxyHttpPort;
extern const Key KProxyHttpsServer;
extern const Key KProxyHttpsPort;
// Vu Devo call bridge (store 0).
extern const Key KVuDevoDialInNumber;
extern const Key KVuDevoHostPin;
extern const Key KVuDevoPin1;
extern const Key KVuDevoPin2;
// Highlight to call (store 0).
extern const Key KHighlightToCallEnabled;
extern const Key KHighlightToCallShortcut;
// Media (store 0).
extern const Key KDuringCallDevice;
extern const Key KRecordingDevice;
extern const Key KWithoutCallDevice;
extern const Key KDefaultRinger;
extern const Key KIncomingCallEnabled;
extern const Key KIncomingMessageEnabled;
extern const Key KCaptureDevice;
extern const Key KCaptureResolution;
// Redi Vavezoded (store 0).
extern const Key KShowRediVavezodedWindow;
extern const Key KRediVavezodedAlwaysOnTop;
extern const Key KOpenRediVavezodedWhenLineRings;
extern const Key KBringRediVavezodedToFront;
extern const Key KCloseRediVavezodedWindow;
extern const Key KDefaultRediVavezoded;
extern const Key KPlayRediVavezodedAlert;
// API provider (store 1); two defaults come from the configuration when signed in.
extern const Key KApiProviderEnabled;
extern const Key KApiProviderAllowConnectors;
extern const Key KApiConnectionNoConfirmation;
extern const Key KApiConnectionAcceptByDefault;

// Every key above, in this order.
QList<Key> allKeys();

// The boolean a stored value stands for: "true"/"false" and "1"/"0" (any case) or a boolean; anything else
// (including no value) gives `defaultValue`.
bool toBool(const QVariant& stored, bool defaultValue, bool* recognised = nullptr);

// Readers that pass the key's default (or the one given) and fall back to it on a value of the wrong kind.
bool readBool(const Key& key);
bool readBool(const Key& key, bool defaultValue);
// An integer; a stored text that is not a number, or one outside [minimum, maximum], gives the default.
int readInt(const Key& key, int defaultValue, int minimum, int maximum);
QString readText(const Key& key);
QString readText(const Key& key, const QString& defaultValue);
QByteArray readBytes(const Key& key);
bool contains(const Key& key);

void write(const Key& key, const QVariant& value);

} // namespace Keys
} // namespace Settings
} // namespace Utils
