/*
 * Carries out the Windows calls declared in win.h on this process's Qt windows, records them for
 * tests and maps registry paths onto one INI file. The calls record their name and arguments in
 * one mutex-guarded state, most then honour a failing mark set by a test, and those taking an HWND
 * resolve it to a QWindow, where an unknown handle sets ERROR_INVALID_WINDOW_HANDLE. Window
 * changes go through the owning top-level QWidget when there is one, so widget and window state
 * stay in step. Registry objects are RegistrySettings, which keep a key's default value readable
 * as "Default" and "." while any object for the file lives.
 */
#include <Win/Testing.h>
#include <Win/win.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <sys/syscall.h>
#include <unistd.h>

namespace Win {

// ---- call record and simulated system state ----------------------------------------------------------------

namespace {

// One process-wide state shared by the calls and the test driver; each field is read and written
// under the mutex.
struct SystemState
{
    QMutex mutex;
    QList<Testing::Call> calls;
    QSet<QString> failing;
    DWORD lastError = ERROR_SUCCESS;
    DWORD lockTimeout = DefaultForegroundLockTimeout;
};

SystemState& state()
{
    static SystemState s;
    return s;
}

void record(const char* name, QVariantList arguments)
{
    SystemState& s = state();
    QMutexLocker lock(&s.mutex);
    s.calls.append(Testing::Call{QString::fromLatin1(name), std::move(arguments)});
}

bool failing(const char* name)
{
    SystemState& s = state();
    QMutexLocker lock(&s.mutex);
    return s.failing.contains(QLatin1String(name));
}

void setError(DWORD code)
{
    SystemState& s = state();
    QMutexLocker lock(&s.mutex);
    s.lastError = code;
}

QVariant handle(HWND window)
{
    return QVariant::fromValue<quint64>(window);
}

DWORD currentThreadId()
{
    // The kernel thread id from gettid, narrowed to DWORD; on Linux the main thread's id equals
    // the process id.
    return static_cast<DWORD>(::syscall(SYS_gettid));
}

// The top-level widget that a window belongs to, so that widget state (flags, visibility) stays in step.
QWidget* widgetOf(QWindow* window)
{
    // A linear search over top-level widgets; null for a plain QWindow with no widget.
    const auto widgets = QApplication::topLevelWidgets();
    for (QWidget* widget : widgets) {
        if (widget->windowHandle() == window)
            return widget;
    }
    return nullptr;
}

// The handle the program knows a window by. A widget keeps the id its native window had when the widget created
// it, even when the platform later replaces the native window (X11 does so when the stays-on-top hint changes).
HWND handleOf(QWindow* window)
{
    if (QWidget* widget = widgetOf(window))
        return widget->winId();
    return window->winId();
}

// Looks the handle up and records an unknown one as ERROR_INVALID_WINDOW_HANDLE.
QWindow* knownWindow(HWND window)
{
    // Only the unknown case touches the last error; a found window leaves the earlier value in
    // place.
    QWindow* w = windowFromHandle(window);
    if (!w)
        setError(ERROR_INVALID_WINDOW_HANDLE);
    return w;
}

void setStaysOnTop(QWindow* window, bool onTop)
{
    // Visibility is taken before any flag change so it can be restored afterwards.
    const bool wasVisible = window->isVisible();
    if (QWidget* widget = widgetOf(window)) {
        // QWidget::setWindowFlags() would hide the widget and replace its native window (and so its handle); the
        // widget is only told of the new flags and the window changes them in place.
        const Qt::WindowFlags flags = widget->windowFlags();
        // overrideWindowFlags records the flags in the widget without telling the window system,
        // so the handle stays the same.
        if (flags.testFlag(Qt::WindowStaysOnTopHint) != onTop)
            widget->overrideWindowFlags(onTop ? flags | Qt::WindowStaysOnTopHint : flags & ~Qt::WindowStaysOnTopHint);
    }
    // The QWindow is checked on its own, since the widget override above does not change the
    // native window.
    if (window->flags().testFlag(Qt::WindowStaysOnTopHint) == onTop)
        return;
    window->setFlag(Qt::WindowStaysOnTopHint, onTop);
    // Some platforms hide a window whose flags change: a window that was visible stays visible.
    if (wasVisible && !window->isVisible())
        window->setVisible(true);
}

void raiseAndActivate(QWindow* window)
{
    // A widget is raised and activated through QWidget so its own state follows; a plain window
    // gets raise() and requestActivate().
    if (QWidget* widget = widgetOf(window)) {
        widget->raise();
        widget->activateWindow();
        return;
    }
    window->raise();
    window->requestActivate();
}

} // namespace

QWindow* windowFromHandle(HWND window)
{
    // Handle 0 and a process without a QGuiApplication never match.
    if (window == 0 || !qGuiApp)
        return nullptr;
    const auto windows = QGuiApplication::allWindows();
    for (QWindow* w : windows) {
        // handle() first: winId() would create the native window of a window that has none yet.
        if (w->handle() && w->winId() == window)
            return w;
    }
    // A widget's own id (see handleOf()).
    if (QWidget* widget = QWidget::find(window)) {
        // QWidget::find can return a child widget; only a top-level widget whose window already
        // has a native window counts.
        QWindow* w = widget->isWindow() ? widget->windowHandle() : nullptr;
        if (w && w->handle())
            return w;
    }
    return nullptr;
}

HWND GetForegroundWindow()
{
    record("GetForegroundWindow", {});
    // A failing mark or no GUI application gives 0, as when no window of this program is in front.
    if (failing("GetForegroundWindow") || !qGuiApp)
        return 0;
    QWindow* focus = QGuiApplication::focusWindow();
    // Climbs from a focused child window to its top-level window, whose handle is the one the
    // program knows.
    while (focus && focus->parent())
        focus = focus->parent();
    // A top-level window without a native window reports 0 rather than having one created.
    return focus && focus->handle() ? handleOf(focus) : 0;
}

DWORD GetWindowThreadProcessId(HWND window, DWORD* processId)
{
    record("GetWindowThreadProcessId", {handle(window), processId != nullptr});
    if (failing("GetWindowThreadProcessId"))
        return 0;
    QWindow* w = knownWindow(window);
    // An unknown window returns 0 with ERROR_INVALID_WINDOW_HANDLE and leaves processId untouched.
    if (!w)
        return 0;
    if (processId)
        *processId = static_cast<DWORD>(QCoreApplication::applicationPid());
    // Windows belong to the GUI thread, which is the process's main thread: its id is the process id.
    return w->thread() == QThread::currentThread() ? currentThreadId() : static_cast<DWORD>(::getpid());
}

DWORD GetCurrentThreadId()
{
    record("GetCurrentThreadId", {});
    return currentThreadId();
}

BOOL AttachThreadInput(DWORD attachThread, DWORD attachToThread, BOOL attach)
{
    record("AttachThreadInput", {attachThread, attachToThread, attach});
    if (failing("AttachThreadInput"))
        return FALSE;
    // As on Windows, a thread cannot be attached to itself or to no thread.
    if (attachThread == 0 || attachToThread == 0 || attachThread == attachToThread) {
        setError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Success only means the ids passed the checks; nothing is attached.
    return TRUE;
}

BOOL SystemParametersInfoW(unsigned action, unsigned param, void* pvParam, unsigned winIni)
{
    // The new time-out travels inside pvParam itself and is only used by the set action; passing
    // (void*)(uintptr_t)5000 records 5000 and stores 5000 ms.
    const DWORD newTimeout = static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(pvParam));
    const QVariant pvRecord = action == SPI_SETFOREGROUNDLOCKTIMEOUT ? QVariant(newTimeout) : QVariant(pvParam != nullptr);
    record("SystemParametersInfoW", {action, param, pvRecord, winIni});
    if (failing("SystemParametersInfoW"))
        return FALSE;
    SystemState& s = state();
    // The lock is held to the end, so errors below set s.lastError directly: setError() would lock
    // the non-recursive mutex a second time.
    QMutexLocker lock(&s.mutex);
    switch (action) {
    case SPI_GETFOREGROUNDLOCKTIMEOUT:
        if (!pvParam) {
            s.lastError = ERROR_INVALID_PARAMETER;
            return FALSE;
        }
        *static_cast<DWORD*>(pvParam) = s.lockTimeout;
        return TRUE;
    case SPI_SETFOREGROUNDLOCKTIMEOUT:
        // param and winIni are ignored; the value lasts until reset() or
        // resetForegroundLockTimeout().
        s.lockTimeout = newTimeout;
        return TRUE;
    default:
        s.lastError = ERROR_INVALID_PARAMETER;
        return FALSE;
    }
}

BOOL AllowSetForegroundWindow(DWORD processId)
{
    record("AllowSetForegroundWindow", {processId});
    // Only a failing mark changes the result; the process id is not checked, so ASFW_ANY and any
    // other id succeed.
    return failing("AllowSetForegroundWindow") ? FALSE : TRUE;
}

BOOL SetForegroundWindow(HWND window)
{
    record("SetForegroundWindow", {handle(window)});
    // The handle is resolved before the failing check, so an unknown handle sets
    // ERROR_INVALID_WINDOW_HANDLE even while the call fails, whereas a failing known window leaves
    // the last error as it was.
    QWindow* w = knownWindow(window);
    if (!w || failing("SetForegroundWindow"))
        return FALSE;
    raiseAndActivate(w);
    return TRUE;
}

DWORD GetLastError()
{
    // Reading is itself recorded and does not reset the value.
    record("GetLastError", {});
    SystemState& s = state();
    QMutexLocker lock(&s.mutex);
    return s.lastError;
}

BOOL IsWindow(HWND window)
{
    record("IsWindow", {handle(window)});
    if (failing("IsWindow"))
        return FALSE;
    // An unknown handle also sets ERROR_INVALID_WINDOW_HANDLE through knownWindow().
    return knownWindow(window) ? TRUE : FALSE;
}

BOOL ShowWindow(HWND window, int command)
{
    record("ShowWindow", {handle(window), command});
    QWindow* w = knownWindow(window);
    if (!w || failing("ShowWindow"))
        return FALSE;
    // Taken before the command because the result reports the earlier state: hiding a shown window
    // returns TRUE, showing a hidden one FALSE.
    const bool wasVisible = w->isVisible();
    QWidget* widget = widgetOf(w);
    switch (command) {
    case SW_HIDE:
        widget ? widget->hide() : w->hide();
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        widget ? widget->showNormal() : w->showNormal();
        break;
    case SW_SHOW:
        widget ? widget->setVisible(true) : w->setVisible(true);
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
        widget ? widget->showMinimized() : w->showMinimized();
        break;
    case SW_SHOWMAXIMIZED:
        widget ? widget->showMaximized() : w->showMaximized();
        break;
    default:
        // An unknown command changes nothing and sets ERROR_INVALID_PARAMETER, and the result is
        // still the earlier visibility.
        setError(ERROR_INVALID_PARAMETER);
        break;
    }
    return wasVisible ? TRUE : FALSE;
}

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, unsigned flags)
{
    record("SetWindowPos", {handle(window), handle(insertAfter), x, y, cx, cy, flags});
    QWindow* w = knownWindow(window);
    if (!w || failing("SetWindowPos"))
        return FALSE;
    QWidget* widget = widgetOf(w);

    if (!(flags & SWP_NOZORDER)) {
        // HWND_TOPMOST sets the hint and raises, HWND_NOTOPMOST only clears it and keeps the
        // stacking, and any other insertAfter, such as a real window, changes nothing.
        if (insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
            setStaysOnTop(w, insertAfter == HWND_TOPMOST);
            if (insertAfter == HWND_TOPMOST)
                widget ? widget->raise() : w->raise();
        } else if (insertAfter == HWND_TOP) {
            widget ? widget->raise() : w->raise();
        } else if (insertAfter == HWND_BOTTOM) {
            widget ? widget->lower() : w->lower();
        }
    }
    if (!(flags & SWP_NOMOVE)) {
        // The position is that of the outer frame, as on Windows.
        widget ? widget->move(x, y) : w->setFramePosition(QPoint(x, y));
    }
    if (!(flags & SWP_NOSIZE)) {
        const QMargins frame = w->frameMargins();
        // cx and cy are the outer size, so the frame margins are taken off: cx 800 with 4-pixel
        // left and right margins gives a width of 792.
        const QSize size(cx - frame.left() - frame.right(), cy - frame.top() - frame.bottom());
        widget ? widget->resize(size) : w->resize(size);
    }
    if (flags & SWP_SHOWWINDOW)
        widget ? widget->setVisible(true) : w->setVisible(true);
    if (flags & SWP_HIDEWINDOW)
        widget ? widget->setVisible(false) : w->setVisible(false);
    // Only a window still visible after the show and hide flags is activated, so SWP_HIDEWINDOW
    // never activates.
    if (!(flags & SWP_NOACTIVATE) && w->isVisible())
        widget ? widget->activateWindow() : w->requestActivate();
    // A known window that is not marked failing always gives TRUE, whatever the flags.
    return TRUE;
}

// ---- test driver ---------------------------------------------------------------------------------------------

namespace Testing {

QString Call::toString() const
{
    QStringList parts;
    for (const QVariant& argument : arguments)
        parts << argument.toString();
    // A SetForegroundWindow call with handle 42 prints as "SetForegroundWindow(42)".
    return name + QLatin1Char('(') + parts.join(QLatin1String(", ")) + QLatin1Char(')');
}

QList<Call> calls()
{
    SystemState& s = state();
    QMutexLocker lock(&s.mutex);
    // A copy taken under the lock, so callers iterate without holding it while other calls keep
    // recording.
    return s.calls;
}

QList<Call> callsNamed(const QString& name)
{
    QList<Call> result;
    const auto all = calls();
    for (const Call& call : all) {
        if (call.name == name)
            result.append(call);
    }
    return result;
}

QStringList callNames()
{
    QStringList result;
    const auto all = calls();
    for (const Call& call : all)
        result.append(call.name);
    return result;
}

void clear()
{
    SystemState& s = state();
    QMutexLocker lock(&s.mutex);
    // Only the call list is emptied; failing marks, last error and time-out stay, unlike reset().
    s.calls.clear();
}

void setFailing(const QString& callName, bool fails)
{
    SystemState& s = state();
    QMutexLocker lock(&s.mutex);
    if (fails)
        s.failing.insert(callName);
    else
        s.failing.remove(callName);
}

void setSetForegroundWindowFails(bool fails)
{
    setFailing(QStringLiteral("SetForegroundWindow"), fails);
}

bool isFailing(const QString& callName)
{
    SystemState& s = state();
    QMutexLocker lock(&s.mutex);
    return s.failing.contains(callName);
}

void setLastError(DWORD code)
{
    setError(code);
}

DWORD foregroundLockTimeout()
{
    SystemState& s = state();
    QMutexLocker lock(&s.mutex);
    return s.lockTimeout;
}

void setForegroundLockTimeout(DWORD milliseconds)
{
    SystemState& s = state();
    QMutexLocker lock(&s.mutex);
    s.lockTimeout = milliseconds;
}

void resetForegroundLockTimeout()
{
    setForegroundLockTimeout(DefaultForegroundLockTimeout);
}

void reset()
{
    SystemState& s = state();
    QMutexLocker lock(&s.mutex);
    s.calls.clear();
    s.failing.clear();
    s.lastError = ERROR_SUCCESS;
    s.lockTimeout = DefaultForegroundLockTimeout;
}

} // namespace Testing

// ---- registry ------------------------------------------------------------------------------------------------

namespace {

const QLatin1String DefaultValueDot(".");
const QLatin1String DefaultValueName("Default");

// Backslashes become slashes and empty segments are dropped: "HKCU\Software\\X\" gives HKCU,
// Software and X.
QStringList pathSegments(const QString& registryPath)
{
    QString path = registryPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

QString canonicalHive(const QString& segment)
{
    // Each hive's long and short names map to the long name, matched without case, so "hkcu"
    // becomes HKEY_CURRENT_USER; any other first segment is kept as given.
    static const QList<QPair<QStringList, QString>> hives = {
        {{QStringLiteral("HKEY_CURRENT_USER"), QStringLiteral("HKCU")}, QStringLiteral("HKEY_CURRENT_USER")},
        {{QStringLiteral("HKEY_LOCAL_MACHINE"), QStringLiteral("HKLM")}, QStringLiteral("HKEY_LOCAL_MACHINE")},
        {{QStringLiteral("HKEY_CLASSES_ROOT"), QStringLiteral("HKCR")}, QStringLiteral("HKEY_CLASSES_ROOT")},
        {{QStringLiteral("HKEY_USERS"), QStringLiteral("HKU")}, QStringLiteral("HKEY_USERS")},
        {{QStringLiteral("HKEY_CURRENT_CONFIG"), QStringLiteral("HKCC")}, QStringLiteral("HKEY_CURRENT_CONFIG")},
    };
    for (const auto& hive : hives) {
        if (hive.first.contains(segment, Qt::CaseInsensitive))
            return hive.second;
    }
    return segment;
}

std::unique_ptr<QSettings> openStore(const QString& fileName)
{
    std::unique_ptr<QSettings> store(new QSettings(fileName, QSettings::IniFormat));
    store->setIniCodec("UTF-8");
    return store;
}

// A key's default value can be named "Default" or "."; the store keeps it as "." alone. While registry objects are
// alive, each default value is mirrored under both names so that either name reads it; the mirrors are brought
// back in step whenever a registry object is made, deleted or syncs, and dropped when the last one goes. Which name
// was written since the last time is told by comparing both with the value seen then.
struct DefaultValueMirror
{
    // How many RegistrySettings objects for this file are alive; at zero the "Default" copies are
    // removed from the file and the entry forgotten.
    int liveObjects = 0;
    QHash<QString, QVariant> seen; // key path ("" or ending in "/") -> default value at the last reconciliation
};

QMutex& mirrorMutex()
{
    static QMutex mutex;
    return mutex;
}

// One mirror per absolute store path, used only under mirrorMutex().
QHash<QString, DefaultValueMirror>& mirrors()
{
    static QHash<QString, DefaultValueMirror> m;
    return m;
}

// Collects each key path holding a default value under either name, forgets remembered values of
// paths that have none, then brings both names to one value per path and remembers it.
void reconcileDefaultValues(QSettings& store, DefaultValueMirror& mirror)
{
    QSet<QString> keyPaths;
    const QStringList keys = store.allKeys();
    for (const QString& key : keys) {
        const int slash = key.lastIndexOf(QLatin1Char('/'));
        // A key without '/' gives slash -1, so the whole key is the name and the key path is "",
        // the top group.
        const QStringRef name = key.midRef(slash + 1);
        if (name == DefaultValueDot || name == DefaultValueName)
            keyPaths.insert(key.left(slash + 1));
    }
    for (auto it = mirror.seen.begin(); it != mirror.seen.end();) {
        if (keyPaths.contains(it.key()))
            ++it;
        else
            it = mirror.seen.erase(it);
    }
    for (const QString& keyPath : qAsConst(keyPaths)) {
        const QString dotKey = keyPath + DefaultValueDot;
        const QString nameKey = keyPath + DefaultValueName;
        const bool hasDot = store.contains(dotKey);
        const bool hasName = store.contains(nameKey);
        const QVariant dot = store.value(dotKey);
        const QVariant named = store.value(nameKey);

        bool present;
        QVariant value;
        // Both names agree, both missing or equal, so neither was written alone since the last
        // reconciliation.
        if (hasDot == hasName && (!hasDot || dot == named)) {
            present = hasDot;
            value = dot;
        } else {
            const auto seen = mirror.seen.constFind(keyPath);
            // A name counts as changed when nothing is remembered, when it is missing, or when it
            // differs from the remembered value. Example: with "a" remembered, "Default" written
            // as "b" and "." still "a", only the name changed, so "b" is copied to ".".
            const bool dotChanged = seen == mirror.seen.constEnd() || !hasDot || dot != seen.value();
            const bool nameChanged = seen == mirror.seen.constEnd() || !hasName || named != seen.value();
            if (dotChanged && !nameChanged) {
                present = hasDot;
                value = dot;
            } else if (nameChanged && !dotChanged) {
                present = hasName;
                value = named;
            } else {
                // Both are new: the value written by name wins.
                present = hasName || hasDot;
                value = hasName ? named : dot;
            }
        }

        // A removal wins the same way: with "a" remembered, "." removed and "Default" still "a",
        // only "." changed and its absence removes both names.
        if (!present) {
            store.remove(dotKey);
            store.remove(nameKey);
            mirror.seen.remove(keyPath);
            continue;
        }
        // Only a name that differs is written, so an agreeing store is left unchanged.
        if (!hasDot || dot != value)
            store.setValue(dotKey, value);
        if (!hasName || named != value)
            store.setValue(nameKey, value);
        mirror.seen.insert(keyPath, value);
    }
}

// Removes each "Default" that has a "." beside it, so the file keeps the default value once, as
// "."; a "Default" with no "." stays.
void dropDefaultValueMirrors(QSettings& store)
{
    const QStringList keys = store.allKeys();
    for (const QString& key : keys) {
        const int slash = key.lastIndexOf(QLatin1Char('/'));
        if (key.midRef(slash + 1) == DefaultValueName && store.contains(key.left(slash + 1) + DefaultValueDot))
            store.remove(key);
    }
}

enum class Lifetime { Created, Synced, Deleted };

void updateMirrors(const QString& fileName, Lifetime event)
{
    // Keyed by absolute path, so different spellings of the same file share one mirror.
    const QString path = QFileInfo(fileName).absoluteFilePath();
    QMutexLocker lock(&mirrorMutex());
    auto it = mirrors().find(path);
    if (it == mirrors().end()) {
        // A sync or deletion for a file with no live objects does nothing.
        if (event != Lifetime::Created)
            return;
        it = mirrors().insert(path, DefaultValueMirror());
    }
    // A separate QSettings on the same file does the work; the mutex keeps two objects from
    // reconciling at once.
    auto store = openStore(fileName);
    if (event == Lifetime::Created)
        ++it->liveObjects;
    else if (event == Lifetime::Deleted)
        --it->liveObjects;
    reconcileDefaultValues(*store, *it);
    if (it->liveObjects <= 0) {
        dropDefaultValueMirrors(*store);
        mirrors().erase(it);
    }
}

// The QSettings handed out: an INI store that keeps the default-value names in step.
class RegistrySettings : public QSettings
{
public:
    explicit RegistrySettings(const QString& fileName)
        : QSettings(fileName, QSettings::IniFormat)
    {
        setIniCodec("UTF-8");
        // Counted and reconciled in the constructor, so both names are in step before the caller
        // reads.
        updateMirrors(fileName, Lifetime::Created);
    }

    ~RegistrySettings() override
    {
        updateMirrors(fileName(), Lifetime::Deleted);
    }

protected:
    bool event(QEvent* event) override
    {
        // QSettings posts itself an UpdateRequest to write pending changes on its next event-loop
        // turn; catching it reconciles the mirrors at that point too.
        if (event->type() == QEvent::UpdateRequest)
            updateMirrors(fileName(), Lifetime::Synced);
        return QSettings::event(event);
    }
};

} // namespace

QString registryFileName()
{
    // Looked up at each call, so the data location in force at that moment is used.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QLatin1String("/registry.ini");
}

// Walks the segments, listing the child groups of the group built so far and taking the stored
// spelling of a match without case. Example: with "Software/Classes" under HKEY_CURRENT_USER,
// "hkcu\SOFTWARE\classes\New" gives "HKEY_CURRENT_USER/Software/Classes/New".
QString registryGroup(const QString& registryPath)
{
    const QStringList segments = pathSegments(registryPath);
    auto store = openStore(registryFileName());
    QString group;
    for (int i = 0; i < segments.size(); ++i) {
        const QString wanted = i == 0 ? canonicalHive(segments.at(i)) : segments.at(i);
        if (!group.isEmpty())
            store->beginGroup(group);
        const QStringList existing = store->childGroups();
        if (!group.isEmpty())
            store->endGroup();
        QString spelling = wanted;
        for (const QString& candidate : existing) {
            if (candidate.compare(wanted, Qt::CaseInsensitive) == 0) {
                spelling = candidate;
                break;
            }
        }
        group += (group.isEmpty() ? QString() : QStringLiteral("/")) + spelling;
    }
    return group;
}

std::unique_ptr<QSettings> registrySettings(const QString& registryPath)
{
    const QString fileName = registryFileName();
    // The data directory may not exist yet, so it is created before the store is opened.
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    std::unique_ptr<QSettings> settings(new RegistrySettings(fileName));
    // Computed after the object exists, so its creation reconciliation has already run on the
    // file.
    const QString group = registryGroup(registryPath);
    // An empty path leaves the object at the top of the store, where all hives are visible.
    if (!group.isEmpty())
        settings->beginGroup(group);
    return settings;
}

} // namespace Win
