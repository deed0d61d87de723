#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>

// The ids of the menu system. Window kinds, layout contexts, layout item types, menus, menu-bar actions, dynamic
// action groups and labels share one gap-free numbering (34 .. 171), so that an id passed as a plain integer tells
// its kind by itself. The numbers are fixed: QML scenes and the code pass them as integers.
//
// Each enumeration is named Value inside a class of its own that has no instances; every class offers the text of
// a value for log lines ("<class>::Value(<key>)") and, except WindowContext, whether a value is one of its keys.

namespace Utils {
namespace MenuBar {

// Bit mask of the windows that show a menu. Tested with a bitwise AND against the showing window's context.
class WindowContext
{
    Q_GADGET

public:
    enum Value {
        ENoContext = 0,
        EMainWindow = 2,
        ECommsWindow = 4,
        EContactCard = 8,
        ELoginWindow = 16,
        EAllContexts = -1
    };
    Q_ENUM(Value)

    static QString toString(int value);
    WindowContext() = delete;
};

// What a layout is built for.
class Context
{
    Q_GADGET

public:
    enum Value {
        EMainWindow = 34,
        ECommsWindow = 35,
        EContactCard = 36,
        EContactCardAdd = 37,
        ELoginWindow = 38,
        ESelectedContactsActions = 39,
        EContactsCommsActions = 40,
        EContactsEditActions = 41,
        ECommsActions = 42,
        EVoiceMailCommsActions = 43,
        ECommsContactActions = 44,
        EInvalid = 45
    };
    Q_ENUM(Value)

    static QString toString(int value);
    static bool isValid(int value);
    Context() = delete;
};

// The kind of one layout item, and what its id means.
class ItemType
{
    Q_GADGET

public:
    enum Value {
        EOrbicAction = 46,
        EProviderAction = 47,
        EMenuBarAction = 48,
        ECommsWindowAction = 49,
        EActionGroup = 50,
        EMenu = 51,
        ELayout = 52,
        EText = 53,
        ESeparator = 54,
        EInvalid = 55
    };
    Q_ENUM(Value)

    static QString toString(int value);
    static bool isValid(int value);
    ItemType() = delete;
};

// Menus and submenus.
class MenuId
{
    Q_GADGET

public:
    enum Value {
        EFileOrAppName = 56,
        EEdit = 57,
        EContacts = 58,
        ECalls = 59,
        EConversations = 60,
        EWindow = 61,
        EHelp = 62,
        ECommunication = 63,
        EContact = 64,
        EGroups = 65,
        EExecutiveAssistant = 66,
        EVoiceMail = 67,
        ESharing = 68,
        ETransferTo = 69,
        EConferenceWith = 70,
        EShowOrMarkCalls = 71,
        EShowOrMarkChats = 72,
        EShowOrMarkVoiceMails = 73,
        EProfile = 74,
        EAddToGroup = 75,
        ERemoveFromGroup = 76,
        ECallSecurity = 77,
        ECallRecording = 78,
        EInviteToVuDevo = 79,
        EProfilePhoto = 80,
        ECommsParticipant = 81,
        EDefaultCallType = 82,
        ERetrieveParkedCall = 83,
        EAvailability = 84,
        EInvalid = 85
    };
    Q_ENUM(Value)

    static QString toString(int value);
    static bool isValid(int value);
    MenuId() = delete;
};

// Actions that the menu-bar handler carries out itself.
class ActionId
{
    Q_GADGET

public:
    enum Value {
        EQuit = 86,
        ESignOut = 87,
        ESignIn = 88,
        ECancelSignIn = 89,
        ECut = 90,
        ECopy = 91,
        EPaste = 92,
        ESelectAll = 93,
        EDeleteContacts = 94,
        EMuteMicrophone = 95,
        EVolumeUp = 96,
        EVolumeDown = 97,
        EMinimize = 98,
        EZoom = 99,
        EClose = 100,
        EAlwaysOnTop = 101,
        EShowMainWindow = 102,
        EShowHidePresence = 103,
        EChangeProfilePhoto = 104,
        EClearProfilePhoto = 105,
        EOpenVuDevo = 106,
        EOpenContacts = 107,
        EOpenEnterpriseDirectory = 108,
        EMarkAllMessagesAsViewed = 109,
        EShowDialpad = 110,
        EShowWebLinks = 111,
        ERediVavezoded = 112,
        EShowCalls = 113,
        EMarkCallAsViewed = 114,
        EShowChats = 115,
        EMarkChatAsViewed = 116,
        EShowVoiceMails = 117,
        EMarkVoiceMailAsViewed = 118,
        ENewContact = 119,
        ENewGroup = 120,
        ESearchContacts = 121,
        ECopyVuDevoInvitation = 122,
        EEmailVuDevoInvitation = 123,
        EShowInCallDialpad = 124,
        EShowCommsWindow = 125,
        EHideCommsWindow = 126,
        EShowAllChatHistory = 127,
        ELockAudioConference = 128,
        EUnlockAudioConference = 129,
        EDismissAllParticipants = 130,
        EMuteAllParticipants = 131,
        EUnmuteAllParticipants = 132,
        EEditProfile = 133,
        ESaveProfile = 134,
        ECancelEdit = 135,
        EImportProfile = 136,
        EAddContact = 137,
        ESendFile = 138,
        EStartShare = 139,
        EPauseShare = 140,
        EResumeShare = 141,
        EStopShare = 142,
        EStopParticipantShare = 143,
        EShowAppWhenSharing = 144,
        EAllowParticipantShare = 145,
        ETransferToExecutive = 146,
        EMuteParticipant = 147,
        EUnmuteParticipant = 148,
        EPrivateChat = 149,
        EDismissParticipant = 150,
        EPromoteToModerator = 151,
        EDemoteFromModerator = 152,
        EInvalid = 153
    };
    Q_ENUM(Value)

    static QString toString(int value);
    static bool isValid(int value);
    ActionId() = delete;
};

// Places that handlers fill at run time with a changing list of entries.
class ActionGroupId
{
    Q_GADGET

public:
    enum Value {
        EGroups = 154,
        ECallSettings = 155,
        ECallPullAndPark = 156,
        ECallAsExecutiveAssistant = 157,
        EVoiceMailCommsActions = 158,
        ECallSecurityLevels = 159,
        EContactListStyle = 160,
        ECurrentCommunications = 161,
        ETransferToExecutive = 162,
        ETransferToCommunications = 163,
        EConferenceWithCommunications = 164,
        ECommsParticipants = 165,
        EInvalid = 166
    };
    Q_ENUM(Value)

    static QString toString(int value);
    static bool isValid(int value);
    ActionGroupId() = delete;
};

// Labels.
class TextId
{
    Q_GADGET

public:
    enum Value {
        ESelectedContactName = 167,
        EActiveCommunications = 168,
        EParticipants = 169,
        ECallAs = 170,
        EInvalid = 171
    };
    Q_ENUM(Value)

    static QString toString(int value);
    static bool isValid(int value);
    TextId() = delete;
};

// The id of a separator item and of an item without id: the smallest 32-bit integer.
constexpr int NoId = -2147483647 - 1;

// The text of any id of the shared numbering: the text function of the first enumeration (Context, ItemType,
// MenuId, ActionId, ActionGroupId, TextId) that has the value as a key; a value none of them has reads as a plain
// decimal number.
QString idText(int id);

} // namespace MenuBar

namespace Menu {

// What a menu item shows.
class ItemType
{
    Q_GADGET

public:
    enum Value {
        EPlain = 0,
        ELabel = 1,
        ESeparator = 2,
        EMenu = 3
    };
    Q_ENUM(Value)

    static QString toString(int value);
    static bool isValid(int value);
    ItemType() = delete;
};

// How the state of an entry's submenu reaches the entry.
class Appearance
{
    Q_GADGET

public:
    enum Value {
        EUntouched = 0, // not at all
        EEnabled = 1,   // the submenu decides whether the entry is enabled
        EVisible = 2    // the submenu decides whether the entry is enabled and whether it is visible
    };
    Q_ENUM(Value)

    static QString toString(int value);
    Appearance() = delete;
};

// Makes the menu object model known to QML under the given module: the uncreatable types MenuItem and MenuModel
// and the enumerations WindowContext, MenuBarActionId, MenuBarTextId and ItemType. Run once at start-up.
void registerQmlTypes(const char* uri, int versionMajor, int versionMinor);

} // namespace Menu
} // namespace Utils
