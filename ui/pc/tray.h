#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>

class QAction;
class QMenu;

// The program's icon in the notification area, with the main commands and, while signed in,
// the session's sub-menus.
class Tray : public QObject
{
    Q_OBJECT

public:
    Tray(QAction* signOut, QAction* exit, QAction* about, QAction* openApplication, QObject* parent);
    ~Tray() override;

    void addMenu(QMenu* menu);
    void clearMenus();
    void updateToolTip();
    void updateIcon();

    QMenu* contextMenu() const { return m_menu; }
    QSystemTrayIcon* icon() const { return m_icon; }

public slots:
    void activated(QSystemTrayIcon::ActivationReason reason);

private:
    void rebuildMenu();

    QSystemTrayIcon* m_icon;
    QMenu* m_menu;
    QPointer<QAction> m_signOut;
    QPointer<QAction> m_exit;
    QPointer<QAction> m_about;
    QPointer<QAction> m_openApplication;
    QList<QPointer<QMenu>> m_menus;
};
