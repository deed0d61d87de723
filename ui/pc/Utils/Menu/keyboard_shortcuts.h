#pragma once

#include <QKeySequence>
#include <QMetaType>
#include <QObject>
#include <QString>

namespace Utils {

// The one table from a shortcut id to its key sequence. No shortcut is configurable: the table is fixed and the
// same for every window. The class has no instances; it carries the enumeration and the lookup.
class KeyboardShortcuts
{
    Q_GADGET

public:
    enum Shortcut {
        sNone = 0,
        sUndo = 1,
        sRedo = 2,
        sCopy = 3,
        sCut = 4,
        sPaste = 5,
        sSelectAll = 6,
        sFind = 7,
        sFindAgain = 8,
        sMinimize = 9,
        sCloseWindow = 10,
        sNextWindow = 11,
        sPreviousWindow = 12,
        sZoomIn = 13,
        sZoomOut = 14,
        sAlwaysOnTop = 15,
        sSignOut = 16,
        sPreferences = 17,
        sHelp = 18,
        sQuit = 19,
        sNewContact = 20,
        sSetAsFavorite = 21,
        sDeleteContact = 22,
        sNewGroup = 23,
        sMoveFirst = 24,
        sMoveLast = 25,
        sPullCall = 26,
        sParkCall = 27,
        sRetrieveParkedCall = 28,
        sSaveProfile = 29,
        sDoNotDisturb = 30,
        sChat = 31,
        sCall = 32,
        sVexaCall = 33,
        sVideoCall = 34,
        sJoinRoom = 35,
        sEmail = 36,
        sViewProfile = 37,
        sCallVoiceMail = 38,
        sVexaCallVoiceMail = 39,
        sVideoCallVoiceMail = 40,
        sMute = 41,
        sVolumeUp = 42,
        sVolumeDown = 43,
        sHoldCall = 44,
        sInCallDialpad = 45,
        sTransferToExecutive = 46,
        sOpenShareSelector = 47,
        sStopShare = 48,
        sSendFile = 49,
        sPresenceAvailable = 50,
        sPresenceAway = 51,
        sPresenceBusy = 52,
        sPresenceOffline = 53,
        sContacts = 54,
        sDialpad = 55,
        sEnterpriseDirectory = 56,
        sVuDevo = 57,
        sWebLinks = 58,
        sHistoryChats = 59,
        sHistoryCalls = 60,
        sHistoryVoicemails = 61,
        sShowMainWindow = 62,
        sShowSessionDebugWindow = 63,
        sShowStyleView = 64,
        sStyleViewToggleFontSelector = 65,
        sShowXmppDebugConsole = 66,
        sShowCallDebugInfoWindow = 67,
        sCallDebugRenderSwitch = 68,
        sCrashClient = 69
    };
    Q_ENUM(Shortcut)

    // Number of ids in the table (0 .. count - 1).
    static constexpr int count = 70;

    // The key sequence of a shortcut id; an id outside the table gives an empty sequence (logged).
    static QKeySequence getShortcut(Utils::KeyboardShortcuts::Shortcut id);
    static QKeySequence getShortcut(int id);

    // "Utils::KeyboardShortcuts::Shortcut(<key>)", or the decimal value in place of a key the enumeration lacks.
    static QString toString(int id);

    KeyboardShortcuts() = delete;
};

} // namespace Utils
