/*
 * Base class for the program's widget windows. The constructor makes the widget top-level and
 * deleted on close, applies always-on-top from the argument or the user setting, and caps the size
 * at the available area. It also installs the application shortcuts plus a close shortcut,
 * optionally registers the window with the registry, and centres it. A non-resizable window is
 * fixed at its shown size by showEvent and only grows on layout requests. fixSize records the free
 * limits once and releaseSize restores them. applyWindowFlags shows a visible window again after
 * changing its flags. PopupWindow embeds one content widget in its designer layout.
 */
#include "window.h"

#include "ui_popup_window.h"

#include "application.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Menu/keyboard_shortcuts.h"
#include "Utils/logging.h"
#include "Utils/windowmanager.h"

#include <Orbic/Settings.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLayoutItem>
#include <QShortcut>
#include <QShowEvent>

#include <algorithm>

namespace Widgets {

const char* const Window::KDefaultTitle = "Give Me a Name";

Window::Window(QWidget* parent, bool alwaysOnTop, bool registerWithWindowManager)
    : Utils::WidgetHelpInterface(parent)
{
    if (!isWindow())
        setWindowFlag(Qt::Window, true);
    setAttribute(Qt::WA_DeleteOnClose, true);

    // An explicit true wins; otherwise the user's main-window setting decides.
    bool onTop = alwaysOnTop;
    if (!onTop) {
        Orbic::Settings settings(Orbic::Settings::UserSettings);
        onTop = settings.value(QStringLiteral("mainWindow/alwaysontop"), false).toBool();
    }
    if (onTop)
        setAlwaysOnTop(true);

    setWindowIcon(QApplication::windowIcon());
    setWindowTitle(QString::fromLatin1(KDefaultTitle));

    const QRect area = Utils::WindowManager::getAvailableGeometry();
    // An empty area means no screen, so the maximum size is left unlimited.
    if (!area.isEmpty())
        setMaximumSize(area.size());

    for (const Providers::ApplicationShortcut& entry : Providers::applicationShortcuts()) {
        QAction* action = Providers::MenuActionProvider::applicationAction(entry.action);
        // A shortcut whose action cannot be found is skipped with a warning instead of being
        // connected to nothing.
        if (!action) {
            APP_LOG(3) << "No application action " << entry.action << ": its shortcut is not installed";
            continue;
        }
        auto* shortcut =
            new QShortcut(Utils::KeyboardShortcuts::getShortcut(entry.shortcut), this, nullptr, nullptr, Qt::WindowShortcut);
        // Signal-to-signal connection: pressing the shortcut in this window triggers the shared
        // application action.
        CONNECT4(shortcut, SIGNAL(activated()), action, SIGNAL(triggered()));
    }
    auto* closeShortcut = new QShortcut(Utils::KeyboardShortcuts::getShortcut(Utils::KeyboardShortcuts::sCloseWindow),
                                        this, nullptr, nullptr, Qt::WindowShortcut);
    CONNECT4(closeShortcut, SIGNAL(activated()), this, SLOT(close()));

    if (registerWithWindowManager) {
        if (Utils::WindowManager* registry = Utils::WindowManager::instance())
            registry->registerWindow(this);
        else
            APP_LOG(3) << "No window registry: the window is not registered";
    }

    // Centres using the frame size at construction, before any content is set by subclasses.
    Utils::WindowManager::centerWindow(this);
}

Window::~Window() = default;

void Window::setAlwaysOnTop(bool onTop)
{
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
    applyWindowFlags(flags);
}

bool Window::canClose()
{
    return true;
}

void Window::setTitle(const QString& title)
{
    setWindowTitle(title);
    setWindowIconText(title);
}

void Window::showAndActivate()
{
    show();
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

void Window::setCanMinimize(bool on)
{
    // Without the customize hint the platform uses its default buttons and ignores the minimize
    // flag.
    Qt::WindowFlags flags = windowFlags() | Qt::CustomizeWindowHint;
    flags.setFlag(Qt::WindowMinimizeButtonHint, on);
    applyWindowFlags(flags);
}

void Window::setCanMaximize(bool on)
{
    Qt::WindowFlags flags = windowFlags() | Qt::CustomizeWindowHint;
    flags.setFlag(Qt::WindowMaximizeButtonHint, on);
    applyWindowFlags(flags);
}

void Window::setResizable(bool on)
{
    m_resizable = on;
    // Releasing first restores the free limits before the fixed-size dialog hint is cleared.
    if (on)
        releaseSize();
    Qt::WindowFlags flags = windowFlags() | Qt::CustomizeWindowHint;
    flags.setFlag(Qt::MSWindowsFixedSizeDialogHint, !on);
    applyWindowFlags(flags);
    setCanMaximize(on);
    // A hidden window is left to showEvent, which fixes the size when it appears.
    if (!on && isVisible() && !m_sizeFixed)
        fixSize(size());
    update();
}

void Window::adjustSize()
{
    const bool wasFixed = m_sizeFixed;
    releaseSize();
    QWidget::adjustSize();
    // A size that was fixed before is fixed again at the newly computed size, but only while the
    // window is visible.
    if (wasFixed && isVisible())
        fixSize(size());
}

void Window::closeEvent(QCloseEvent* event)
{
    if (canClose())
        event->accept();
    else
        event->ignore();
}

void Window::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
}

bool Window::event(QEvent* event)
{
    // The layout has been activated when the request arrives here: it may have found more content than fits.
    const bool handled = Utils::WidgetHelpInterface::event(event);
    // Only grows a fixed window and never shrinks it, so content added later is not clipped.
    if (event->type() == QEvent::LayoutRequest && m_sizeFixed && isVisible())
        growFixedSizeToContent();
    return handled;
}

void Window::showEvent(QShowEvent* event)
{
    // The layout has given the window its size by now, and the window manager has not seen the window yet.
    if (!m_resizable)
        fixSize(size());
    Utils::WidgetHelpInterface::showEvent(event);
}

void Window::fixSize(const QSize& size)
{
    // The free limits are saved only on the first fix, so fixing again does not record the fixed
    // size as the free limits.
    if (!m_sizeFixed) {
        m_freeMinimumSize = minimumSize();
        m_freeMaximumSize = maximumSize();
        m_sizeFixed = true;
    }
    // Example: with free limits 200 x 100 to 1920 x 1040, a request for 150 x 2000 is fixed at 200
    // x 1040.
    setFixedSize(size.expandedTo(m_freeMinimumSize).boundedTo(m_freeMaximumSize));
}

void Window::releaseSize()
{
    if (!m_sizeFixed)
        return;
    m_sizeFixed = false;
    setMinimumSize(m_freeMinimumSize);
    setMaximumSize(m_freeMaximumSize);
}

void Window::growFixedSizeToContent()
{
    QSize needed = minimumSizeHint();
    if (QLayout* content = layout()) {
        // Height-for-width layouts, such as wrapped text, may need more height at the current
        // width than the size hint reports.
        if (content->hasHeightForWidth())
            needed.setHeight(std::max(needed.height(), content->totalHeightForWidth(width())));
    }
    const QSize grown = size().expandedTo(needed);
    if (grown != size())
        fixSize(grown);
}

void Window::applyWindowFlags(Qt::WindowFlags flags)
{
    // Skipped when nothing changes, because setting window flags hides the window.
    if (flags == windowFlags())
        return;
    const bool wasVisible = isVisible();
    setWindowFlags(flags);
    // setWindowFlags hides a window, so a window that was visible is shown again.
    if (wasVisible)
        show();
}

} // namespace Widgets

PopupWindow::PopupWindow(bool alwaysOnTop, QWidget* parent)
    : Widgets::Window(parent, alwaysOnTop, true)
    , m_ui(new Ui::PopupWindow)
{
    setObjectName(QStringLiteral("popupWindow"));
    m_ui->setupUi(this);
    // Popups start resizable, so showEvent never fixes their size unless a subclass changes this.
    setResizable(true);
}

PopupWindow::~PopupWindow() = default;

void PopupWindow::setTitle(const QString& title)
{
    Widgets::Window::setTitle(title);
}

void PopupWindow::setContentWidget(QWidget* widget, int bottomSpacer)
{
    QLayout* layout = m_ui->popupContentsLayout;
    // Every item is removed. Old widgets are hidden but not deleted, and a widget passed in again
    // is not hidden.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            if (old != widget)
                old->hide();
        }
        // Deletes only the layout item; the widget it held stays alive with its parent.
        delete item;
    }
    if (widget) {
        layout->addWidget(widget);
        widget->show();
    }
    // Zero or negative values add no spacer.
    if (bottomSpacer >= 1)
        layout->addItem(new QSpacerItem(1, bottomSpacer, QSizePolicy::Fixed, QSizePolicy::Fixed));
}

void PopupWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
}

bool setWindowTopmost(Win::HWND window, bool topmost)
{
    // The size and move flags keep the window's geometry, and SWP_NOACTIVATE keeps focus where it
    // is. True when SetWindowPos succeeds.
    return Win::SetWindowPos(window, topmost ? Win::HWND_TOPMOST : Win::HWND_NOTOPMOST, 0, 0, 0, 0,
                             Win::SWP_NOSIZE | Win::SWP_NOMOVE | Win::SWP_NOACTIVATE)
        != 0;
}
