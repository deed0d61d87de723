/*
 * Builds the notification-area icon and its context menu from session sub-menus and four optional
 * command actions, rebuilding the menu whenever the sub-menu list changes. Actions and sub-menus
 * are held through QPointer, so one deleted elsewhere is left out at the next rebuild. The menu
 * has no parent and is deleted in the destructor, while the icon is a child of the tray.
 */
#include "tray.h"

#include "Utils/logging.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPixmap>

Tray::Tray(QAction* signOut, QAction* exit, QAction* about, QAction* openApplication, QObject* parent)
    : QObject(parent)
    , m_icon(new QSystemTrayIcon(this))
    , m_menu(new QMenu(QStringLiteral("Testing")))
    , m_signOut(signOut)
    , m_exit(exit)
    , m_about(about)
    , m_openApplication(openApplication)
{
    rebuildMenu();
    updateToolTip();
    m_menu->setWindowOpacity(0.9);
    m_icon->setContextMenu(m_menu);
    CONNECT4(m_icon, SIGNAL(activated(QSystemTrayIcon::ActivationReason)), this,
             SLOT(activated(QSystemTrayIcon::ActivationReason)));
    updateIcon();
    m_icon->show();
}

Tray::~Tray()
{
    delete m_menu;
}

void Tray::addMenu(QMenu* menu)
{
    m_menus.append(menu);
    rebuildMenu();
}

void Tray::clearMenus()
{
    m_menus.clear();
    rebuildMenu();
}

void Tray::updateToolTip()
{
    m_icon->setToolTip(QCoreApplication::applicationName());
}

void Tray::updateIcon()
{
    QPixmap pixmap;
    // When the resource fails to load, the icon keeps whatever it showed before.
    if (pixmap.load(QStringLiteral(":/app_icon.ico")))
        m_icon->setIcon(QIcon(pixmap));
}

void Tray::activated(QSystemTrayIcon::ActivationReason reason)
{
    // Only a double click opens the application; other activations are ignored here.
    if (reason == QSystemTrayIcon::DoubleClick && m_openApplication)
        m_openApplication->trigger();
}

void Tray::rebuildMenu()
{
    m_menu->clear();
    for (const QPointer<QMenu>& menu : qAsConst(m_menus)) {
        // A sub-menu deleted since it was added is skipped, not added.
        if (!menu)
            continue;
        m_menu->addMenu(menu);
        m_menu->addSeparator();
    }
    if (m_openApplication) {
        m_menu->addAction(m_openApplication);
        m_menu->addSeparator();
    }
    if (m_about) {
        m_menu->addAction(m_about);
        m_menu->addSeparator();
    }
    if (m_signOut)
        m_menu->addAction(m_signOut);
    if (m_exit)
        m_menu->addAction(m_exit);
}
