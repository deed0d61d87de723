/*
 * Maps each shortcut id to a fixed key sequence through one switch and logs each lookup with the
 * id's enumeration name. Undo, edit, find, preferences, help and save use Qt's standard keys,
 * which Qt resolves per platform. The rest are built from modifier flags OR'd with a key code. Ids
 * outside 0 .. count - 1, the voice-mail ids and sNone give an empty sequence.
 */
#include "Utils/Menu/keyboard_shortcuts.h"

#include "Utils/Menu/menu_enum_text.h"
#include "Utils/logging.h"

namespace Utils {

namespace {

// Held as plain ints, so OR-ing one with a key code gives the int that the QKeySequence
// constructor takes.
constexpr int Ctrl = Qt::CTRL;
constexpr int Alt = Qt::ALT;
constexpr int Shift = Qt::SHIFT;

QKeySequence keys(int combination)
{
    return QKeySequence(combination);
}

// Expects an id already checked against the table's range; any id without a case falls to the
// empty default.
QKeySequence tableEntry(int id)
{
    switch (id) {
    case KeyboardShortcuts::sNone: return QKeySequence();
    case KeyboardShortcuts::sUndo: return QKeySequence(QKeySequence::Undo);
    case KeyboardShortcuts::sRedo: return QKeySequence(QKeySequence::Redo);
    case KeyboardShortcuts::sCopy: return QKeySequence(QKeySequence::Copy);
    case KeyboardShortcuts::sCut: return QKeySequence(QKeySequence::Cut);
    case KeyboardShortcuts::sPaste: return QKeySequence(QKeySequence::Paste);
    case KeyboardShortcuts::sSelectAll: return QKeySequence(QKeySequence::SelectAll);
    case KeyboardShortcuts::sFind: return QKeySequence(QKeySequence::Find);
    case KeyboardShortcuts::sFindAgain: return QKeySequence(QKeySequence::FindNext);
    // From here the combinations are fixed and give the same keys on every platform, unlike the
    // standard keys above.
    case KeyboardShortcuts::sMinimize: return keys(Ctrl | Qt::Key_M);
    case KeyboardShortcuts::sCloseWindow: return keys(Ctrl | Qt::Key_W);
    case KeyboardShortcuts::sNextWindow: return keys(Ctrl | Alt | Qt::Key_Right);
    case KeyboardShortcuts::sPreviousWindow: return keys(Ctrl | Alt | Qt::Key_Left);
    // These two key codes are given as bare numbers rather than as named Qt keys.
    case KeyboardShortcuts::sZoomIn: return keys(Ctrl | 0x2B);
    case KeyboardShortcuts::sZoomOut: return keys(Ctrl | 0x2D);
    case KeyboardShortcuts::sAlwaysOnTop: return keys(Ctrl | Qt::Key_T);
    case KeyboardShortcuts::sSignOut: return keys(Ctrl | Qt::Key_O);
    case KeyboardShortcuts::sPreferences: return QKeySequence(QKeySequence::Preferences);
    case KeyboardShortcuts::sHelp: return QKeySequence(QKeySequence::HelpContents);
    case KeyboardShortcuts::sQuit: return keys(Ctrl | Qt::Key_Q);
    case KeyboardShortcuts::sNewContact: return keys(Ctrl | Qt::Key_N);
    case KeyboardShortcuts::sSetAsFavorite: return keys(Ctrl | Shift | Qt::Key_F);
    case KeyboardShortcuts::sDeleteContact: return keys(Ctrl | Qt::Key_Delete);
    case KeyboardShortcuts::sNewGroup: return keys(Ctrl | Shift | Qt::Key_N);
    case KeyboardShortcuts::sMoveFirst: return keys(Ctrl | Shift | Qt::Key_Up);
    case KeyboardShortcuts::sMoveLast: return keys(Ctrl | Shift | Qt::Key_Down);
    case KeyboardShortcuts::sPullCall: return keys(Ctrl | Qt::Key_P);
    case KeyboardShortcuts::sParkCall: return keys(Ctrl | Shift | Qt::Key_P);
    case KeyboardShortcuts::sRetrieveParkedCall: return keys(Ctrl | Alt | Shift | Qt::Key_P);
    case KeyboardShortcuts::sSaveProfile: return QKeySequence(QKeySequence::Save);
    case KeyboardShortcuts::sDoNotDisturb: return keys(Ctrl | Qt::Key_D);
    case KeyboardShortcuts::sChat: return keys(Ctrl | Qt::Key_1);
    case KeyboardShortcuts::sCall: return keys(Ctrl | Qt::Key_2);
    case KeyboardShortcuts::sVexaCall: return keys(Ctrl | Qt::Key_3);
    case KeyboardShortcuts::sVideoCall: return keys(Ctrl | Qt::Key_4);
    case KeyboardShortcuts::sJoinRoom: return keys(Ctrl | Qt::Key_5);
    case KeyboardShortcuts::sEmail: return keys(Ctrl | Qt::Key_6);
    case KeyboardShortcuts::sViewProfile: return keys(Ctrl | Qt::Key_I);
    // The three voice-mail ids share one empty result, so their menu entries carry no shortcut.
    case KeyboardShortcuts::sCallVoiceMail:
    case KeyboardShortcuts::sVexaCallVoiceMail:
    case KeyboardShortcuts::sVideoCallVoiceMail: return QKeySequence();
    case KeyboardShortcuts::sMute: return keys(Ctrl | Qt::Key_Space);
    // Ctrl+Up and Ctrl+Down are kept apart from the Ctrl+Shift pair that moves a contact first and
    // last.
    case KeyboardShortcuts::sVolumeUp: return keys(Ctrl | Qt::Key_Up);
    case KeyboardShortcuts::sVolumeDown: return keys(Ctrl | Qt::Key_Down);
    case KeyboardShortcuts::sHoldCall: return keys(Ctrl | Shift | Qt::Key_H);
    case KeyboardShortcuts::sInCallDialpad: return keys(Ctrl | Shift | Qt::Key_I);
    case KeyboardShortcuts::sTransferToExecutive: return keys(Ctrl | Shift | Qt::Key_T);
    case KeyboardShortcuts::sOpenShareSelector: return keys(Ctrl | Qt::Key_U);
    case KeyboardShortcuts::sStopShare: return keys(Ctrl | Shift | Qt::Key_U);
    case KeyboardShortcuts::sSendFile: return keys(Ctrl | Shift | Qt::Key_S);
    case KeyboardShortcuts::sPresenceAvailable: return keys(Ctrl | Shift | Qt::Key_A);
    case KeyboardShortcuts::sPresenceAway: return keys(Ctrl | Shift | Qt::Key_Y);
    case KeyboardShortcuts::sPresenceBusy: return keys(Ctrl | Shift | Qt::Key_B);
    case KeyboardShortcuts::sPresenceOffline: return keys(Ctrl | Shift | Qt::Key_O);
    case KeyboardShortcuts::sContacts: return keys(Ctrl | Shift | Qt::Key_C);
    case KeyboardShortcuts::sDialpad: return keys(Ctrl | Shift | Qt::Key_D);
    case KeyboardShortcuts::sEnterpriseDirectory: return keys(Ctrl | Shift | Qt::Key_E);
    case KeyboardShortcuts::sVuDevo: return keys(Ctrl | Shift | Qt::Key_R);
    case KeyboardShortcuts::sWebLinks: return keys(Ctrl | Shift | Qt::Key_W);
    case KeyboardShortcuts::sHistoryChats: return keys(Ctrl | Shift | Qt::Key_F1);
    case KeyboardShortcuts::sHistoryCalls: return keys(Ctrl | Shift | Qt::Key_F2);
    case KeyboardShortcuts::sHistoryVoicemails: return keys(Ctrl | Shift | Qt::Key_F3);
    case KeyboardShortcuts::sShowMainWindow: return keys(Ctrl | Shift | Qt::Key_M);
    case KeyboardShortcuts::sShowSessionDebugWindow: return keys(Ctrl | Alt | Shift | Qt::Key_N);
    // A key code that no named key has: the style view is reachable only by a deliberate combination.
    case KeyboardShortcuts::sShowStyleView: return keys(Ctrl | Alt | Shift | 0x96);
    case KeyboardShortcuts::sStyleViewToggleFontSelector: return keys(Ctrl | Alt | Shift | Qt::Key_F);
    case KeyboardShortcuts::sShowXmppDebugConsole: return keys(Ctrl | Alt | Shift | Qt::Key_X);
    case KeyboardShortcuts::sShowCallDebugInfoWindow: return keys(Ctrl | Alt | Shift | Qt::Key_I);
    case KeyboardShortcuts::sCallDebugRenderSwitch: return keys(Ctrl | Alt | Shift | Qt::Key_R);
    case KeyboardShortcuts::sCrashClient: return keys(Ctrl | Alt | Shift | Qt::Key_L);
    default: return QKeySequence();
    }
}

} // namespace

// Forwards to the int overload, so both overloads get the same range check and logging.
QKeySequence KeyboardShortcuts::getShortcut(Utils::KeyboardShortcuts::Shortcut id)
{
    return getShortcut(static_cast<int>(id));
}

QKeySequence KeyboardShortcuts::getShortcut(int id)
{
    QKeySequence sequence;
    // One unsigned comparison rejects both ends: -1 becomes a huge unsigned value, and 70 equals
    // count, so both give the empty sequence.
    if (static_cast<unsigned>(id) < static_cast<unsigned>(count)) {
        sequence = tableEntry(id);
        // Logged on its own because these ids are in range yet map to no keys.
        if (id == sCallVoiceMail || id == sVexaCallVoiceMail || id == sVideoCallVoiceMail)
            APP_LOG(2) << "Voice mail shortcuts removed for now on Windows";
    } else {
        APP_LOG(4) << "Trying to get shortcut for nonexistent key (" << id << "), giving empty";
    }
    // Logged for every id, in range or not; PortableText makes the sequence read the same on every
    // platform.
    APP_LOG(1) << "Shortcut for " << toString(id) << " is " << sequence.toString(QKeySequence::PortableText);
    return sequence;
}

QString KeyboardShortcuts::toString(int id)
{
    // Reads the name from the Q_ENUM registration through the gadget's static meta-object, so
    // renaming an enumerator changes the log text.
    return Menu::enumValueText(staticMetaObject, "Shortcut", id);
}

} // namespace Utils
