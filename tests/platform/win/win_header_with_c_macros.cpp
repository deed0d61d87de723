// The header has to live beside C headers that define TRUE and FALSE as macros.
#define TRUE 1
#define FALSE 0
#include <Win/win.h>

static_assert(TRUE == 1 && FALSE == 0, "the macros stay as they were");
#undef TRUE
#undef FALSE
static_assert(Win::TRUE == 1 && Win::FALSE == 0, "the typed constants exist");
static_assert(Win::HWND_TOPMOST == static_cast<Win::HWND>(-1) && Win::HWND_NOTOPMOST == static_cast<Win::HWND>(-2),
              "insert-after handles as on Windows");
static_assert(Win::SPI_GETFOREGROUNDLOCKTIMEOUT == 0x2000 && Win::SPI_SETFOREGROUNDLOCKTIMEOUT == 0x2001,
              "system parameter actions as on Windows");
static_assert(Win::SWP_NOSIZE == 0x1 && Win::SWP_NOMOVE == 0x2 && Win::SWP_NOACTIVATE == 0x10, "SetWindowPos flags");
static_assert(Win::ASFW_ANY == 0xFFFFFFFFu && Win::SW_SHOWNORMAL == 1, "other constants");
