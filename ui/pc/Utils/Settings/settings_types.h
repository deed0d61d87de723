/*
 * Turns the values that name preferences pages, sections, control kinds and items into Qt
 * meta-enumerations, so each value can be looked up by name, checked, or written out as text. Each
 * holder class is a Q_GADGET with one Q_ENUM named Value, and the template below and each isValid
 * read that enumeration's meta data. The numbers are set explicitly wherever a gap or a group
 * start must stay the same, because the values are passed around as plain integers. Only the page,
 * section and item text id holders have an isValid.
 */
#pragma once

#include <QMetaEnum>
#include <QObject>
#include <QString>

namespace Utils {
namespace Settings {

// "<scope>::Value(<key>)" for a value of one of the enumerations below, or the number when the value has no key;
// log lines name values this way.
template <typename Holder>
QString enumerationText(const char* scope, int value)
{
    // The scope string is only written into the text and is never checked against Holder. For
    // example, enumerationText<SettingsPageType>("SettingsPageType", 2) gives
    // "SettingsPageType::Value(IncomingCalls)", and a value of 42 gives
    // "SettingsPageType::Value(42)".
    const char* key = QMetaEnum::fromType<typename Holder::Value>().valueToKey(value);
    return QStringLiteral("%1::%2(%3)")
        .arg(QLatin1String(scope), QStringLiteral("Value"), key ? QString::fromLatin1(key) : QString::number(value));
}

// Holders of the enumerations that name a preferences page, section, control kind and item. Their values travel
// as plain integers between windows, QML, dynamic properties and the settings model.

class SettingsPageType
{
    // Q_GADGET together with Q_ENUM registers Value with the meta-object system, and that is what
    // QMetaEnum::fromType and valueToKey need in order to work.
    Q_GADGET

public:
    // isValid also returns true for Invalid (-1), because that value has a key, so it only rules
    // out numbers that have no name.
    enum Value { Invalid = -1, General = 0, Media, IncomingCalls, OutgoingCalls, Voicemail, Services, Extensions, Advanced };
    Q_ENUM(Value)

    static bool isValid(int value) { return QMetaEnum::fromType<Value>().valueToKey(value) != nullptr; }
};

// The section numbers are all written out, and 3 is not used, so isValid(3) is false while 2 and 4
// are valid.
class SettingsSectionType
{
    Q_GADGET

public:
    enum Value {
        Invalid = -1,
        Language = 0,
        Login = 1,
        Notifications = 2,
        Audio = 4,
        Video = 5,
        TestCall = 6,
        IncomingCalls = 7,
        OutgoingCalls = 8,
        Voicemail = 9,
        RediVavezoded = 10,
        PresenceRules = 11,
        Queues = 12,
        ContactsAndCalendars = 13,
        ExtensionSettings = 14,
        ManageExtensions = 15,
        Troubleshoot = 16,
        Proxy = 17,
        Credentials = 18,
        Cookies = 19
    };
    Q_ENUM(Value)

    static bool isValid(int value) { return QMetaEnum::fromType<Value>().valueToKey(value) != nullptr; }
};

// The control kinds count up from Switch = 0 in the order they are listed, with no Invalid value
// and no isValid. Inserting a name anywhere but at the end changes the number of every name after
// it.
class SettingsItemType
{
    Q_GADGET

public:
    enum Value {
        Switch = 0, Checkbox, RadioButtonGroup, RadioButton, DropDown, Button, Label, Link, InputField,
        PasswordInputField, ShortcutInputField, LevelIndicator, SideBySideItems, Column, SwitchWithColumn,
        RadioButtonWithEdit, RadioButtonWithCheckBox, RadioButtonWithEditOnSeparateLine, CorvaneAnywhereLocation,
        Credentials, ButtonSecondary, CallForwarding, ProxySelection, SimultaneousRingDetail, NumberOfRingsDropDown,
        SelectableLabel
    };
    Q_ENUM(Value)
};

class SettingsItemTextId
{
    Q_GADGET

public:
    // The explicit numbers at the start of each group fix that group's first value, and the names
    // after it count up from there. The General group ends at AskBeforeHoldingCall = 13 and Media
    // starts at 15, so 14 has no key and isValid(14) is false. Every other group ends just before
    // the next explicit start. One new name at the end of a group with no spare number would
    // therefore get the same number as the first name of the next group.
    enum Value {
        Invalid = -1, None = 0,
        // General
        Languages = 1, SignInAutomatically, UpdatePassword, CurrentPassword, NewPassword, ForgotPassword,
        VerifyNewPassword, RememberPassword, AskBeforeDeletingContact, AskBeforeDeletingHistoryInformation,
        AskBeforePublishingLocation, AskBeforeEndingCommunication, AskBeforeHoldingCall,
        // Media
        OutputDevices = 15, InputDevices, InputLevelIndicator, RingingDevices, RingSignalLabel, RingSignals,
        RingSignalsPlayButton, PlayIncomingMessageTone, VideoCaptureDevices, VideoSizes, TestCall,
        // Incoming Calls
        DoNotDisturb = 26, AnonymousCallRejection, CallForwarding, CallForwardingAlways, CallForwardingWhenBusy,
        CallForwardingWhenUnaswered, CallForwardingWhenUnreachable, SimultaneousRing, SimultaneousRingHelpText,
        SimultaneousRingDontRingWhenOnACall, SimultaneousRingDetail, RemoteOffice, RemoteOfficeHelpText,
        RemoteOfficeNumber, CallWaiting, CorvaneAnywhere, CorvaneAnywhereHelpText,
        CorvaneAnywhereAlertAllLocationsClickToDial, CorvaneAnywhereLocation,
        // Outgoing Calls
        AutomaticCallback = 45, HighlightCall, HighlightCallHelpText, HighlightCallKeySequence,
        HighlightCallServicesLinkText, HideNumber,
        // Voicemail
        VoicemailService = 51, SendAllCallsToVoicemail, SendBusyCallsToVoicemail, SendUnansweredCallsToVoicemail,
        WhenAMessageArrives, UseUnifiedMessaging, UsePhoneMessageWaitingIndicator, ForwardItToThisEmailAddress,
        ForwardItToThisEmailAddressInput, NotifyOfAnyNewMessages, NotifyOfAnyNewMessagesEmailAddress,
        EmailACarbonCopyOfMessageTo, EmailACarbonCopyOfMessageToEmailAddress, PressZeroToTransferTo,
        PressZeroToTransferToNumber, NumberOfRingsBeforeGreeting, DoNotAllowCallerToLeaveMessage,
        DisconnectCallAfterGreeting, ForwardCallAfterGreetingTo, ForwardCallAfterGreetingToNumber,
        // Services
        ShowRediVavezodedWindow = 71, AlwaysOnTop, OpenWhenTeamMemberRings, BringToFrontWhenLineRings,
        AlwaysAskBeforeClosingWindow, ChooseSoundLabel, ChooseSound, ChooseSoundPlayButton, PresenceRulesHelpText,
        PresenceRuleAvailable, PresenceRuleAvailableNoRules, PresenceRuleAvailableForwardTo,
        PresenceRuleAvailableForwardToSetNumber, PresenceRuleAvailableSilentAlertMode, PresenceRuleAway,
        PresenceRuleAwayNoRules, PresenceRuleAwayForwardTo, PresenceRuleAwayForwardToSetNumber,
        PresenceRuleAwaySilentAlertMode, PresenceRuleBusy, PresenceRuleBusyNoRules, PresenceRuleBusyForwardTo,
        PresenceRuleBusyForwardToSetNumber, PresenceRuleBusySilentAlertMode, PresenceRuleOffline,
        PresenceRuleOfflineNoRules, PresenceRuleOfflineForwardTo, PresenceRuleOfflineForwardToSetNumber,
        PresenceRuleOfflineSilentAlertMode, ShowQueuesWindow, NoQueuesAssigned, QueuesStates, QueuesStatusText,
        QueuesLineName, QueuesLineAvailability,
        // Extensions
        EnableOutlookContactSearch = 106, EnableOutlookCalendar, Allow3rdPartyExtensions, AutoAnswerExtensionRequests,
        AlwaysAcceptExtensions, AlwaysDeclineExtensions, ManageExtensionsHelpText, ConnectorName, ConnectorConnected,
        ConnectorVendor, ConnectorDescription, ConnectorVersion,
        // Advanced
        EnableBasicLogging = 118, EnableAdvancedLogging, ClearAllLogs, OpenFolder, ProxyRestartText, DMUrl,
        SIPCredentials, XMPPCredentials, VexaCredentials, WebCollabCredentials, LDAPCredentials, CallBridge,
        VuDevoDialInNumber, VuDevoHostPin, VuDevoPin1, VuDevoPin2, ClearAllCookies,
        // Error texts
        NoError = 135, CurrentPasswordWrong, NewPasswordEmpty, VerifyPasswordDifferentFromNewPassword,
        PasswordUpdateFailed, DoNotDisturbError, AnonymousCallRejectionError, CallForwardingAlwaysError,
        // These two explicit values match the numbers the sequence would have given anyway:
        // CallForwardingAlwaysError is 142 and CallForwardingWhenBusyError is 143.
        CallForwardingWhenBusyError, CallForwardingWhenUnasweredError = 144,
        CallForwardingWhenUnreachableError = 145, SimultaneousRingError, RemoteOfficeError, CallWaitingError,
        CorvaneAnywhereError, AutomaticCallbackError, ErrorSettingKeySequence, HideNumberError, VoicemailServiceError,
        QueuesPublishFailed
    };
    Q_ENUM(Value)

    static bool isValid(int value) { return QMetaEnum::fromType<Value>().valueToKey(value) != nullptr; }
};

} // namespace Settings
} // namespace Utils
