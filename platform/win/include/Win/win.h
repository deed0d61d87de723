#pragma once

// The Windows calls the program makes, carried out on Linux with Qt, and the registry kept as a key/value store of
// our own. The names are the Windows ones so that the program's code reads like the Windows algorithms it follows.

#include <QString>
#include <QtGlobal>
#include <QtGui/qwindowdefs.h>

#include <cstdint>
#include <memory>

class QSettings;
class QWindow;

// Some C headers define TRUE and FALSE as macros; keep ours as typed constants without clashing with them.
#pragma push_macro("TRUE")
#pragma push_macro("FALSE")
#undef TRUE
#undef FALSE

namespace Win {

using HWND = WId;
using DWORD = quint32;
using BOOL = int;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

// ShowWindow commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_RESTORE = 9;

// SetWindowPos insert-after handles and flags.
constexpr HWND HWND_TOP = 0;
constexpr HWND HWND_BOTTOM = 1;
constexpr HWND HWND_TOPMOST = static_cast<HWND>(-1);
constexpr HWND HWND_NOTOPMOST = static_cast<HWND>(-2);
constexpr unsigned SWP_NOSIZE = 0x0001;
constexpr unsigned SWP_NOMOVE = 0x0002;
constexpr unsigned SWP_NOZORDER = 0x0004;
constexpr unsigned SWP_NOACTIVATE = 0x0010;
constexpr unsigned SWP_SHOWWINDOW = 0x0040;
constexpr unsigned SWP_HIDEWINDOW = 0x0080;

// SystemParametersInfoW actions and flags.
constexpr unsigned SPI_GETFOREGROUNDLOCKTIMEOUT = 0x2000;
constexpr unsigned SPI_SETFOREGROUNDLOCKTIMEOUT = 0x2001;
constexpr unsigned SPIF_UPDATEINIFILE = 0x0001;
constexpr unsigned SPIF_SENDCHANGE = 0x0002;

// AllowSetForegroundWindow: every process may set the foreground window.
constexpr DWORD ASFW_ANY = static_cast<DWORD>(-1);

// GetLastError codes.
constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD ERROR_ACCESS_DENIED = 5;
constexpr DWORD ERROR_INVALID_PARAMETER = 87;
constexpr DWORD ERROR_INVALID_WINDOW_HANDLE = 1400;

// The foreground lock time-out a fresh session starts with (milliseconds).
constexpr DWORD DefaultForegroundLockTimeout = 200000;

// ---- user32 and kernel32 -------------------------------------------------------------------------------------
// A HWND is the winId() of a QWindow of this process that already has its native window; other values are unknown
// windows: the call fails and GetLastError() gives ERROR_INVALID_WINDOW_HANDLE. All calls belong on the GUI thread.

// The winId() of the window that has the keyboard focus, or 0 when no window of this program has it.
HWND GetForegroundWindow();
// The id of the thread that owns the window (the GUI thread); processId, when given, receives this process's id.
DWORD GetWindowThreadProcessId(HWND window, DWORD* processId);
// The system id of the calling thread.
DWORD GetCurrentThreadId();
// There is one input queue per program here: attaching is only checked and recorded.
BOOL AttachThreadInput(DWORD attachThread, DWORD attachToThread, BOOL attach);
// Supports SPI_GETFOREGROUNDLOCKTIMEOUT (writes a DWORD through pvParam) and SPI_SETFOREGROUNDLOCKTIMEOUT (the value
// travels in pvParam itself: (void*)(uintptr_t)value); the time-out is kept in memory.
BOOL SystemParametersInfoW(unsigned action, unsigned param, void* pvParam, unsigned winIni);
BOOL AllowSetForegroundWindow(DWORD processId);
// raise() and requestActivate(); the window manager may still refuse the focus.
BOOL SetForegroundWindow(HWND window);
DWORD GetLastError();
BOOL IsWindow(HWND window);
// SW_SHOWNORMAL/SW_RESTORE: showNormal(); SW_SHOW: show(); SW_HIDE: hide(); SW_SHOWMINIMIZED/SW_MINIMIZE:
// showMinimized(); SW_SHOWMAXIMIZED: showMaximized(). Returns whether the window was visible before.
BOOL ShowWindow(HWND window, int command);
// HWND_TOPMOST/HWND_NOTOPMOST set/clear Qt::WindowStaysOnTopHint (a visible window stays visible); HWND_TOP raises,
// HWND_BOTTOM lowers. Position and size apply unless SWP_NOMOVE/SWP_NOSIZE; the window is activated unless
// SWP_NOACTIVATE.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, unsigned flags);

// The QWindow of a handle, or null (never creates a native window).
QWindow* windowFromHandle(HWND window);

// ---- registry ------------------------------------------------------------------------------------------------
// The registry is one INI store, "registry.ini" in the user's data directory (looked up anew at every call). A
// registry path such as "HKEY_CURRENT_USER\Software\Ostrel\Halvor Parlance" maps to a group of that store:
// - "\" separates keys, as "/" does inside QSettings; the short hive names HKCU, HKLM, HKCR, HKU and HKCC stand
//   for HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_CLASSES_ROOT, HKEY_USERS and HKEY_CURRENT_CONFIG. Each hive is
//   a store of its own (HKEY_CLASSES_ROOT is not a view of the "Software\Classes" keys).
// - Key names in the path are case-insensitive and case-preserving, as in the Windows registry: each key of the
//   path takes the spelling of a key already in the store that differs only in case ("SOFTWARE\CLASSES" reaches the
//   group written as "Software\Classes" before it), and a new key keeps the spelling given.
// - Inside the group, keys and value names are used as given (case-sensitive).
// - A key's default value has two names, "Default" and "."; the store file keeps it once, as ".". A fresh object
//   reads, writes and removes it under either name, and its allKeys()/childKeys() list both names. Within one
//   object, a write under one name shows under the other after the object's next event-loop turn, or once another
//   registry object is made or deleted.
std::unique_ptr<QSettings> registrySettings(const QString& registryPath);
// The current store file.
QString registryFileName();
// The store group a registry path maps to (the case of existing keys applied).
QString registryGroup(const QString& registryPath);

} // namespace Win

#pragma pop_macro("FALSE")
#pragma pop_macro("TRUE")
