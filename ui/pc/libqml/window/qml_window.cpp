/*
 * A QQuickView-based window that loads a QML scene into its own child context of the shared engine
 * and serves as that context's object, so scenes resolve unqualified names against the window's
 * properties. Keyboard shortcuts live in a key-sequence map that eventFilter checks on each key
 * press, running the matching functor from the event loop; the first handler added for a sequence
 * keeps it. A menu opened through openMenu is tracked until it hides, and it is closed when the
 * window moves, resizes, is clicked or changes state. Closing goes through handleClose, and an
 * accepted close deletes the window. An application-wide updateWindows signal starts a short
 * series of timed repaints, and foreground() calls the Windows window system directly.
 */
#include "qml_window.h"

#include "application.h"
#include "libqml/qml_helper.h"
#include "libqml/style.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Menu/keyboard_shortcuts.h"
#include "Utils/functor.h"
#include "Utils/logging.h"
#include "Utils/textfield_actions_handler.h"
#include "Widgets/window.h"

#include <Orbic/Settings.h>
#include <Orbic/Utils/ErrorHelpers.h>
#include <Win/win.h>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDebug>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cstdint>

namespace QML {

namespace {

// Repaint series after doUpdateWindows: the timeouts at 3, 6, 9, 12 and 15 s each call update()
// and raise m_repaintCount from 0 to 5. The timeout at 18 s finds the count at KRepaintRetries and
// stops the timer, so there are five repaints in all.
const int KRepaintIntervalMs = 3000;
const int KRepaintRetries = 5;
// setFullscreen waits this long before changeFullScreenState switches, so its caller returns
// before the state changes.
const int KFullScreenDelayMs = 100;
// The object names of keeper components start with this prefix, so findChild can tell whether a
// URL already has one; qrc:/Main.qml, for example, gives keptScene:qrc:/Main.qml.
const char* const KKeptScenePrefix = "keptScene:";

// Keeps the compiled form of a scene for as long as the engine lives. The engine's type cache drops the types that
// have no live object once it grows, so a scene made anew at each sign-in and sign-out (the sign-in and main windows)
// would be compiled again each time, and every compilation registers meta types and caches that are never given
// back. A component holding the scene keeps its types, and those of the files it uses, in the cache.
void keepCompiledScene(QQmlEngine* engine, const QUrl& url)
{
    const QString name = QLatin1String(KKeptScenePrefix) + url.toString();
    // Only direct children of the engine are searched, which is where the keeper below is placed.
    // A URL already kept returns here, so loading the same scene again never adds a second keeper.
    if (engine->findChild<QQmlComponent*>(name, Qt::FindDirectChildrenOnly))
        return;
    // Parented to the engine, so the keeper is deleted only with it. It is only held, never used
    // to create objects.
    auto* keeper = new QQmlComponent(engine, url, engine);
    keeper->setObjectName(name);
}

// "<prefix><code> (<text>)" for the last error of a failed window-system call of the foreground sequence.
void logLastError(const char* prefix)
{
    // Read first, before the log statement runs any code of its own.
    const Win::DWORD code = Win::GetLastError();
    Lattix::Core::Logging::ApacheLogger(__FILE__, __LINE__, "QML::Window::foreground", 4, "AppLogger")
        << prefix << code << " (" << Orbic::Utils::ErrorHelpers::SystemErrorToString(int(code)) << ")";
}

} // namespace

// A true alwaysOnTop forces the topmost state; otherwise the saved user setting decides.
// installApplicationShortcuts adds the application-wide shortcuts ahead of the close-window one.
Window::Window(bool alwaysOnTop, bool installApplicationShortcuts, QWindow* parent)
    : Utils::QmlHelpInterface(parent)
{
    // Scenes hand menus made by the program back to openMenu.
    qRegisterMetaType<QMenu*>();
    // engine() can be null; then m_context stays null, and setContextProperty does nothing.
    if (QQmlEngine* shared = engine())
        m_context = new QQmlContext(shared->rootContext());
    m_qmlHelper = new QML::QmlHelper(this);
    m_repaintTimer = new QTimer(this);
    m_repaintTimer->setObjectName(QStringLiteral("repaintTimer"));
    m_alwaysOnTop = alwaysOnTop;

    // Filtering its own events lets eventFilter see each event before event() and the scene do,
    // and that is where shortcut keys are matched.
    installEventFilter(this);

    if (installApplicationShortcuts) {
        for (const Providers::ApplicationShortcut& entry : Providers::applicationShortcuts()) {
            QPointer<QAction> action = Providers::MenuActionProvider::applicationAction(entry.action);
            // A missing action is logged and its shortcut skipped; the loop goes on with the other
            // entries.
            if (!action) {
                APP_LOG(3) << "No application action " << entry.action << ": its shortcut is not installed";
                continue;
            }
            // The functor holds the QPointer, not the action, so if the action is deleted later
            // the shortcut does nothing. The functor is parented to the window.
            auto* handler = new Utils::Functor(
                [action]() {
                    if (action)
                        action->activate(QAction::Trigger);
                },
                this);
            addShortcut(Utils::KeyboardShortcuts::getShortcut(entry.shortcut), handler);
        }
    }
    // Added after the application shortcuts. addShortcut keeps the first handler for a sequence,
    // so an application shortcut on the same keys wins over closing.
    addShortcut(Utils::KeyboardShortcuts::getShortcut(Utils::KeyboardShortcuts::sCloseWindow),
                new Utils::Functor([this]() { close(); }, this));

    // Either the argument or the user setting mainWindow/alwaysontop turns the topmost state on.
    // The setting is read only when the argument is false, and it defaults to false.
    bool onTop = alwaysOnTop;
    if (!onTop) {
        Orbic::Settings settings(Orbic::Settings::UserSettings);
        onTop = settings.value(QStringLiteral("mainWindow/alwaysontop"), false).toBool();
    }
    if (onTop)
        QTimer::singleShot(0, this, [this]() { setAlwaysOnTop(); });

    setIcon(QApplication::windowIcon());
    // The root item follows the window's size; the window does not follow the item.
    setResizeMode(QQuickView::SizeRootObjectToView);
    if (m_context)
        m_context->setContextObject(this);

    // The minimum and maximum are recomputed when resizability changes or when the geometry
    // changes of the screen the window is on at construction.
    CONNECT3(this, this, SIGNAL(resizableChanged()), SLOT(setMinMaxSizes()));
    CONNECT3(this, screen(), SIGNAL(geometryChanged(QRect)), SLOT(setMinMaxSizes()));
    CONNECT3(this, this, SIGNAL(sceneGraphError(QQuickWindow::SceneGraphError, const QString&)),
             SLOT(onSceneGraphError(QQuickWindow::SceneGraphError, QString)));
    m_repaintTimer->setInterval(KRepaintIntervalMs);
    CONNECT3(this, m_repaintTimer, SIGNAL(timeout()), SLOT(onUpdateTimerTimeout()));
    // Without an application object there is no updateWindows signal to start the repaint series;
    // only that feature is lost.
    if (Application* app = Application::instance())
        CONNECT3(this, app, SIGNAL(updateWindows()), SLOT(doUpdateWindows()));
    else
        APP_LOG(2) << "No application object: the window is not repainted after activation";
}

Window::~Window()
{
    // Closing an open menu makes it emit aboutToHide, which also takes down the connections that
    // closed it on moves and resizes.
    closeCurrentMenu();
    // The scene goes while this window is still whole: the view would delete it only after this destructor, and
    // bindings that items re-evaluate as they are torn down would then read the properties of a half-destroyed window.
    delete rootObject();
    if (QQmlEngine* shared = engine()) {
        for (const auto& provider : qAsConst(m_imageProviders)) {
            // Ids are engine-wide: leave a provider that another window has put in place of ours.
            if (shared->imageProvider(provider.first) == provider.second)
                shared->removeImageProvider(provider.first);
        }
    }
    // The context has no QObject parent, so only this call frees it; the deletion happens from the
    // event loop rather than at once.
    if (m_context)
        m_context->deleteLater();
}

// A null argument installs a new default handler owned by the window. The handler actually
// installed is returned, so callers can use the result either way.
Utils::TextFieldActionsHandler* Window::setTextFieldActionsHandler(Utils::TextFieldActionsHandler* handler)
{
    m_textFieldActionsHandler = handler ? handler : new Utils::TextFieldActionsHandler(this);
    return m_textFieldActionsHandler;
}

QObject* Window::textFieldActionsHandler() const
{
    return m_textFieldActionsHandler;
}

// Only this window's context gets the property; without a context of its own the call does
// nothing.
void Window::setContextProperty(const QString& name, QObject* value)
{
    if (m_context)
        m_context->setContextProperty(name, value);
}

// Returns at once when there is no engine. The engine owns the provider once it is added. The id
// and provider pair is recorded so the destructor can remove the id only while this provider is
// still the one registered under it.
void Window::addImageProvider(const QString& id, QQmlImageProviderBase* provider)
{
    QQmlEngine* shared = engine();
    APP_ASSERT_RETURN(shared);
    shared->addImageProvider(id, provider);
    m_imageProviders.append(qMakePair(id, provider));
}

// A duplicate sequence is ignored, so the first handler keeps its keys. The handler is held
// through a QPointer, so a handler deleted later is skipped when its keys are pressed.
void Window::addShortcut(const QKeySequence& keys, Utils::Functor* handler)
{
    if (!m_shortcuts.contains(keys))
        m_shortcuts.insert(keys, QPointer<Utils::Functor>(handler));
}

bool Window::loadQML(const QString& url, bool sizeFromRoot)
{
    // fromUserInput accepts a local file path as well as a URL. The component is compiled against
    // the shared engine and parented to the window.
    QQmlComponent* component = new QQmlComponent(engine(), QUrl::fromUserInput(url), this);
    // Compile errors are printed one by one and the component is deleted. The view is left
    // untouched, so a scene already shown stays.
    if (component->isError()) {
        qDebug() << component->errorString();
        const QList<QQmlError> errors = component->errors();
        for (const QQmlError& error : errors)
            qDebug() << error.toString();
        APP_LOG(4) << "Unable to load the scene " << url;
        delete component;
        return false;
    }

    // Uses the window's own context when there is one, so context properties and the window as
    // context object apply to the scene.
    QQmlContext* context = m_context ? m_context.data() : engine()->rootContext();
    QObject* object = component->create(context);
    if (!object) {
        // The scene compiles but gives no root object: a failure as well.
        const QList<QQmlError> errors = component->errors();
        for (const QQmlError& error : errors)
            qDebug() << error.toString();
        APP_LOG(4) << "Unable to create the root object of " << url;
        delete component;
        return false;
    }
    installScene(component, object);

    // rootObject() is null when the created root is not a QQuickItem, because QQuickView shows
    // only items; that counts as a failure.
    APP_ASSERT_RETURN_VALUE(rootObject(), false);
    // Optionally resizes the window to the root item, bounded below by the minimum window size.
    if (sizeFromRoot)
        sizeToRoot();
    return true;
}

void Window::installScene(QQmlComponent* component, QObject* object)
{
    // Both are reparented to the window, so they go with it whatever parent they were created
    // with.
    component->setParent(this);
    object->setParent(this);
    setContent(component->url(), component, object);
    // Keeps the scene's compiled types cached for later loads of the same URL.
    keepCompiledScene(engine(), component->url());
}

void Window::sizeToRoot()
{
    QQuickItem* root = rootObject();
    if (!root)
        return;
    // Sizes are truncated to whole pixels. For example, a 200x150 root with a minimum of 320x240
    // gives 320x240, and a 0x150 root takes the minimum as it is.
    const int width = int(root->width());
    const int height = int(root->height());
    const QSize minimum = minimumWindowSize();
    QSize size;
    if (width < 1 || height < 1)
        size = minimum;
    else
        size = QSize(std::max(width, minimum.width()), std::max(height, minimum.height()));
    // The base minimum of (-1,-1) is invalid, so when no minimum is set, a root without a size
    // leaves the window unchanged.
    if (size.isValid() && !size.isEmpty())
        resize(size);
    // Reapplies the limits after the resize.
    setMinMaxSizes();
}

void Window::setWindowTitle2(const QString& title)
{
    // Emits on every call, even when the title is unchanged.
    setTitle(title);
    emit windowTitle2Changed();
}

QString Window::windowTitle2() const
{
    return title();
}

bool Window::handleClose()
{
    // Returning true lets event() accept the close and delete the window; false keeps the window
    // open.
    return true;
}

QSize Window::minimumWindowSize() const
{
    // (-1,-1) reads as no minimum: QWindow clamps negative limits to zero, and sizeToRoot treats
    // the invalid size as none.
    return QSize(-1, -1);
}

QSize Window::maximumWindowSize() const
{
    // 16777215 is Qt's largest window size, so no maximum applies.
    return QSize(16777215, 16777215);
}

void Window::showAndActivate()
{
    doShowAndActivate(false);
}

void Window::doShowAndActivate(bool force)
{
    if (!isVisible())
        show();
    // showNormal restores a visible but minimised window before it is raised and activated.
    if (windowState() == Qt::WindowMinimized)
        showNormal();
    raise();
    requestActivate();
    // The forced path runs only when the native window is not already in the foreground, and it
    // repeats raise and activation after foreground().
    if (force && winId() != Win::GetForegroundWindow()) {
        APP_LOG(1) << "Forcefully trying to set window on top";
        foreground();
        raise();
        requestActivate();
    }
}

// Windows lets a thread bring its window to the foreground only in limited cases. Sharing input
// state with the foreground window's thread and lowering the foreground lock time-out widen those
// cases, and each change is undone after the call.
void Window::foreground()
{
    // The native window must exist before the window system is asked about it.
    winId();
    const Win::HWND foregroundWindow = Win::GetForegroundWindow();
    const Win::DWORD currentThread = Win::GetCurrentThreadId();
    const Win::DWORD foregroundThread = Win::GetWindowThreadProcessId(foregroundWindow, nullptr);
    APP_LOG(2) << "curFrgHwnd: " << quint64(foregroundWindow) << ", curThrID: " << currentThread
               << ", curFrgHwndThrID: " << foregroundThread;
    // Already on the foreground thread: no input sharing or time-out change is needed.
    if (currentThread == foregroundThread) {
        setForeground();
        return;
    }

    // A failed attach is logged, and the sequence goes on.
    if (!Win::AttachThreadInput(currentThread, foregroundThread, Win::TRUE))
        logLastError("AttachThreadInput failed. Error ");
    // The lock time-out is the user's setting: it is only changed when it could be read, so it can be put back.
    Win::DWORD savedTimeout = 0;
    const bool timeoutRead =
        Win::SystemParametersInfoW(Win::SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &savedTimeout, 0) != 0;
    if (!timeoutRead)
        logLastError("SystemParametersInfo failed. Error ");
    // These flags write the change to the user profile and broadcast it, so the saved value is
    // written back the same way.
    const unsigned flags = Win::SPIF_UPDATEINIFILE | Win::SPIF_SENDCHANGE;
    // A null pointer sets the time-out to zero; this setting takes its value in the pointer
    // argument.
    if (timeoutRead && !Win::SystemParametersInfoW(Win::SPI_SETFOREGROUNDLOCKTIMEOUT, 0, nullptr, flags))
        logLastError("SystemParametersInfo failed. Error ");
    // ASFW_ANY lets any process set the foreground window.
    if (!Win::AllowSetForegroundWindow(Win::ASFW_ANY))
        logLastError("AllowSetForegroundWindow failed. Error ");
    setForeground();
    // The saved value goes back as a pointer-sized integer, the form this setting takes.
    if (timeoutRead
        && !Win::SystemParametersInfoW(Win::SPI_SETFOREGROUNDLOCKTIMEOUT, 0,
                                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(savedTimeout)), flags))
        logLastError("SystemParametersInfo failed. Error ");
    // The detach runs even when the attach failed; it then fails as well and is logged.
    if (!Win::AttachThreadInput(currentThread, foregroundThread, Win::FALSE))
        logLastError("AttachThreadInput failed. Error ");
}

void Window::setForeground()
{
    if (!Win::SetForegroundWindow(winId()))
        APP_LOG(4) << "SetForegroundWindow returned zero";
}

bool Window::setFullscreen(bool on)
{
    // Returns false when the window is already in the requested state. Otherwise the switch is
    // scheduled after KFullScreenDelayMs, and true is returned before it happens;
    // changeFullScreenState toggles whatever state it finds at that time.
    const bool fullScreen = windowState() == Qt::WindowFullScreen;
    if (fullScreen == on)
        return false;
    QTimer::singleShot(KFullScreenDelayMs, this, &Window::changeFullScreenState);
    return true;
}

QMenu* Window::currentMenu() const
{
    return m_currentMenu.data();
}

QObject* Window::rootObjectAsQObject() const
{
    return rootObject();
}

QObject* Window::dornStyle() const
{
    // The shared theme, or null when none exists; every window returns the same object.
    return QML::Style::instance();
}

QObject* Window::qmlHelperObject() const
{
    return m_qmlHelper;
}

void Window::setAltPressed(bool pressed)
{
    if (m_altPressed == pressed)
        return;
    m_altPressed = pressed;
    emit altPressedChanged();
}

QSize Window::boundSizeToLimit(QSize original, QSize limit)
{
    // Fits original inside limit and keeps its aspect ratio, growing as well as shrinking:
    // 1920x1080 into 800x800 gives 800x450, and 100x50 gives 800x400.
    return original.scaled(limit, Qt::KeepAspectRatio);
}

QString Window::elideToFitWithOtherText(QString textToElide, QFont font, int elideMode, QString otherText,
                                        QFont otherFont, int totalWidth)
{
    // The width left for the elided text is totalWidth minus the other text's advance; with 200
    // and 50, the text is elided to 150 pixels. elideMode is read as a Qt::TextElideMode value.
    const int otherWidth = QFontMetrics(otherFont).horizontalAdvance(otherText);
    return QFontMetrics(font).elidedText(textToElide, static_cast<Qt::TextElideMode>(elideMode),
                                         totalWidth - otherWidth);
}

void Window::setMinMaxSizes()
{
    setMinimumSize(minimumWindowSize());
    setMaximumSize(maximumWindowSize());
}

int Window::calcTextWidth(QString text, QFont font)
{
    // The horizontal advance in pixels, which is the distance to the next character's start rather
    // than the inked width.
    return QFontMetrics(font).horizontalAdvance(text);
}

void Window::openMenu(QMenu* menu, QPoint pos, bool deleteOnClose)
{
    // A null or empty menu is logged and deleted; deleting null does nothing. The caller hands
    // over the menu either way.
    if (!menu || menu->actions().isEmpty()) {
        APP_LOG(4) << (menu ? "empty" : "null") << " menu";
        delete menu;
        return;
    }
    // A null point means the cursor position. Any other point is in window coordinates and is
    // mapped to the screen, so (0,0) itself cannot be requested.
    const QPoint position = pos.isNull() ? QCursor::pos() : mapToGlobal(pos);
    // With deleteOnClose, the menu deletes itself from the event loop once it hides.
    if (deleteOnClose)
        CONNECT4(menu, SIGNAL(aboutToHide()), menu, SLOT(deleteLater()));
    menu->popup(position);
    // Held through a QPointer, so a menu deleted after hiding reads as null.
    m_currentMenu = menu;
    // The move and resize connections below close the menu while it is shown, and aboutToHide
    // removes them again.
    CONNECT4(menu, SIGNAL(aboutToHide()), this, SLOT(disconnectMenuClosingSignals()));
    CONNECT4(this, SIGNAL(xChanged(int)), this, SLOT(closeCurrentMenu()));
    CONNECT4(this, SIGNAL(yChanged(int)), this, SLOT(closeCurrentMenu()));
    CONNECT4(this, SIGNAL(widthChanged(int)), this, SLOT(closeCurrentMenu()));
    CONNECT4(this, SIGNAL(heightChanged(int)), this, SLOT(closeCurrentMenu()));
}

bool Window::setAlwaysOnTop(bool onTop)
{
    // The stored state and the signal change only when the native call succeeds and the value
    // differs from the stored one.
    const bool done = setWindowTopmost(winId(), onTop);
    if (done && onTop != m_alwaysOnTop) {
        m_alwaysOnTop = onTop;
        emit alwaysOnTopChanged(onTop);
    }
    return done;
}

void Window::changeFullScreenState()
{
    const bool fullScreen = isFullscreen();
    // The window is hidden before the switch and shown again in the other state. The signal is
    // emitted whether or not the state actually changed.
    hide();
    if (fullScreen)
        showNormal();
    else
        showFullScreen();
    emit isFullscreenChanged();
}

void Window::closeCurrentMenu()
{
    // close() hides the menu, which emits aboutToHide and so removes the move and resize
    // connections.
    if (m_currentMenu)
        m_currentMenu->close();
}

void Window::disconnectMenuClosingSignals()
{
    disconnect(this, SIGNAL(xChanged(int)), this, SLOT(closeCurrentMenu()));
    disconnect(this, SIGNAL(yChanged(int)), this, SLOT(closeCurrentMenu()));
    disconnect(this, SIGNAL(widthChanged(int)), this, SLOT(closeCurrentMenu()));
    disconnect(this, SIGNAL(heightChanged(int)), this, SLOT(closeCurrentMenu()));
}

void Window::onSceneGraphError(QQuickWindow::SceneGraphError error, QString message)
{
    APP_LOG(4) << "Error rendering window content: " << message;
    // Every error is logged. Only a missing rendering context is passed on, to the application's
    // onUnableToShowContent called by name, and a failed call is logged.
    if (error != QQuickWindow::ContextNotAvailable)
        return;
    Application* app = Application::instance();
    if (!app || !QMetaObject::invokeMethod(app, "onUnableToShowContent"))
        APP_LOG(4) << "QMetaObject::invokeMethod(app, \"onUnableToShowContent\")" << " failed";
}

void Window::onUpdateTimerTimeout()
{
    // Each timeout repaints once and counts; the series stops once KRepaintRetries repaints are
    // done.
    if (m_repaintCount >= KRepaintRetries) {
        m_repaintTimer->stop();
        return;
    }
    update();
    ++m_repaintCount;
}

void Window::doUpdateWindows()
{
    // Each updateWindows restarts the series from zero, even while one is still running.
    m_repaintCount = 0;
    m_repaintTimer->start();
}

bool Window::event(QEvent* event)
{
    // Mouse presses and window state changes close any open menu. An accepted close deletes the
    // window from the event loop, so no plain pointer to it may be used after the close. Every
    // event, the close included, still goes on to QQuickView.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::WindowStateChange:
        closeCurrentMenu();
        break;
    case QEvent::Close:
        if (handleClose()) {
            event->accept();
            deleteLater();
        } else {
            event->ignore();
        }
        break;
    case QEvent::LanguageChange:
        emit languageChanged();
        event->accept();
        break;
    default:
        break;
    }
    return QQuickView::event(event);
}

bool Window::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && event->type() == QEvent::KeyPress) {
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        // Key and modifiers form one sequence, such as Ctrl+W as Qt::CTRL | Qt::Key_W. Only exact
        // matches count, so a press with an extra modifier misses.
        const QKeySequence keys(keyEvent->key() | int(keyEvent->modifiers()));
        const auto it = m_shortcuts.constFind(keys);
        if (it != m_shortcuts.constEnd() && it.value()) {
            // Queued: the scene sees the key first, the shortcut runs afterwards from the event loop.
            QMetaObject::invokeMethod(it.value().data(), "exec", Qt::QueuedConnection);
        }
    }
    // The event is never consumed here; the base filter's result is returned.
    return QQuickView::eventFilter(watched, event);
}

void Window::exposeEvent(QExposeEvent* event)
{
    // On the first expose only, the window moves down one pixel and back on the next turn of the
    // event loop.
    if (isExposed() && m_firstExpose) {
        m_firstExpose = false;
        QTimer::singleShot(0, this, [this]() {
            const QRect current = geometry();
            setPosition(current.x(), current.y() + 1);
            setPosition(current.x(), current.y());
        });
    }
    QQuickView::exposeEvent(event);
}

void Window::resizeEvent(QResizeEvent* event)
{
    // The base class handles the resize first, so handlers of sizeChanged see the new size.
    QQuickView::resizeEvent(event);
    emit sizeChanged();
}

void Window::focusOutEvent(QFocusEvent* event)
{
    QQuickView::focusOutEvent(event);
    // Focus lost to a popup, such as a menu, does not count as leaving the menu bar.
    if (event->reason() != Qt::PopupFocusReason)
        emit menuBarFocusOut();
}

void Window::mousePressEvent(QMouseEvent* event)
{
    QQuickView::mousePressEvent(event);
    // Every mouse press emits menuBarFocusOut after the view has handled it.
    emit menuBarFocusOut();
}

} // namespace QML
