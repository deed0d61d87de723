/*
 * Lists the open communications windows as menu entries and keeps the menu's label text tied to
 * `sectionTitle`. The constructor adds an entry for each window the manager already holds. After
 * that, each `sessionCreated` adds the window of the new session. Each entry copies its window's
 * title and reuses that window's Communication menu model as its submenu. Entries are taken out
 * when their window announces `aboutToBeDestroyed`. The title only depends on whether `m_Sessions`
 * is empty, and `m_Sessions` only counts sessions announced after construction.
 */
#include "Utils/Menu/current_communications_handler.h"

#include "Utils/Menu/menu_action_store.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_identifiers.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/communications_window_manager.h"
#include "Utils/functor.h"
#include "Utils/logging.h"
#include "Utils/qobject_language_change.h"
#include "libqml/window/qml_window.h"

#include <Orbic/Controllers/CommsSessionController.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/Utils/PropertyNotifier.h>
#include <Orbic/Utils/PropertySetter.h>

#include <QEvent>

namespace Utils {

CurrentCommunicationsHandler::CurrentCommunicationsHandler(Menu::MenuModel* menu, MenuActionStore* store,
                                                           CommunicationsWindowManager* windowManager,
                                                           Orbic::Controllers::CommsSessionController* commsSessionCtrl,
                                                           QObject* parent)
    : QObject(parent)
    , m_Menu(menu)
    , m_CommsWindowManager(windowManager)
{
    APP_LOG(2) << this;
    APP_ASSERT_RETURN(m_CommsWindowManager);
    APP_ASSERT_RETURN(commsSessionCtrl);
    const QList<QML::Window*> windows = m_CommsWindowManager->getWindows();
    for (QML::Window* window : windows)
        createMenuItem(window);
    CONNECT3(this, commsSessionCtrl, SIGNAL(sessionCreated( Orbic::Controllers::CommunicationSession *, bool )),
             SLOT(onSessionCreated( Orbic::Controllers::CommunicationSession * )));
    Menu::MenuItem* label = store ? store->getMenuItem(MenuBar::TextId::EActiveCommunications) : nullptr;
    if (label) {
        // The notifier watches this object's `sectionTitle`, and the setter copies it into the
        // label's `text`. Both are parented to the label. The object is only registered for
        // language changes when there is a label to retranslate.
        auto* title = new Orbic::Utils::PropertyNotifier(this, "sectionTitle", QMetaType::QString, label);
        new Orbic::Utils::PropertySetter(label, "text", title);
        QObjectLanguageChange::registerObject(this);
    }
}

CurrentCommunicationsHandler::~CurrentCommunicationsHandler()
{
    APP_LOG(2) << this;
}

QString CurrentCommunicationsHandler::getSectionTitle() const
{
    // Only emptiness matters, which is why the session slots emit `sectionTitleChanged` only on
    // the 0→1 and →0 transitions.
    return m_Sessions.isEmpty() ? tr("No active communications") : tr("Active communications");
}

QObject* CurrentCommunicationsHandler::findWindow(const Orbic::Controllers::CommunicationSession* session) const
{
    if (!m_CommsWindowManager || !session)
        return nullptr;
    const QList<QML::Window*> windows = m_CommsWindowManager->getWindows();
    for (QML::Window* window : windows) {
        if (window->property("session").value<QObject*>() == session)
            return window;
    }
    return nullptr;
}

void CurrentCommunicationsHandler::createMenuItem(QObject* wnd)
{
    APP_LOG(2) << wnd;
    APP_ASSERT_RETURN(m_Menu);
    APP_ASSERT_RETURN(wnd);
    // Connected before the handler check. A window that fails that check still reaches
    // `onWindowDestroyed`, finds no entry in `m_WindowItems`, and returns.
    CONNECT3(this, wnd, SIGNAL(aboutToBeDestroyed()), SLOT(onWindowDestroyed()));
    auto* handler = qobject_cast<MenuBarHandler*>(wnd->property("menuBarHandler").value<QObject*>());
    APP_ASSERT_RETURN(handler);
    Menu::MenuItem* entry = m_Menu->createMenuItem(QString());
    m_WindowItems.insert(wnd, entry);
    QPointer<QObject> window(wnd);
    QPointer<Menu::MenuItem> item(entry);
    // The guarded pointers let a late title signal do nothing once the window or the entry is
    // gone. The functor is parented to the entry, so it dies with it.
    auto* title = new Functor(
        [window, item]() {
            if (window && item)
                item->setText(MenuActionStore::elideText(window->property("windowTitle2").toString(), 60, 0));
        },
        entry);
    CONNECT4(wnd, SIGNAL(windowTitle2Changed()), title, SLOT(exec()));
    // Sets the first text at once rather than waiting for the first title change.
    title->exec();
    auto* commsMenuItem = qobject_cast<Menu::MenuItem*>(handler->getMenuItem(MenuBar::MenuId::ECommunication));
    APP_ASSERT_RETURN(commsMenuItem);
    // The entry shares the window's own Communication menu model instead of copying its items.
    entry->setMenuModel(commsMenuItem->getMenuModel());
    m_Menu->addMenuItem(entry, -1);
}

void CurrentCommunicationsHandler::onSessionCreated(Orbic::Controllers::CommunicationSession* sess)
{
    APP_LOG(2) << sess;
    APP_ASSERT_RETURN(m_CommsWindowManager);
    // A session without a matching window gives `createMenuItem` a null window, which its
    // assertion rejects. The session is still counted.
    createMenuItem(findWindow(sess));
    m_Sessions.append(sess);
    CONNECT3(this, sess, SIGNAL(aboutToBeDestroyed()), SLOT(onSessionDestroyed()));
    if (m_Sessions.size() == 1)
        emit sectionTitleChanged();
}

void CurrentCommunicationsHandler::onSessionDestroyed()
{
    auto* session = static_cast<Orbic::Controllers::CommunicationSession*>(sender());
    APP_LOG(2) << session;
    m_Sessions.removeAll(session);
    if (m_Sessions.isEmpty())
        emit sectionTitleChanged();
}

void CurrentCommunicationsHandler::onWindowDestroyed()
{
    APP_LOG(2) << sender();
    // `take` both looks up and forgets the entry, so a repeated signal finds nothing. The entry is
    // taken out of the model before its deferred deletion.
    Menu::MenuItem* entry = m_WindowItems.take(sender());
    if (!entry || !m_Menu)
        return;
    m_Menu->removeMenuItem(entry);
    entry->deleteLater();
}

bool CurrentCommunicationsHandler::event(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        emit sectionTitleChanged();
    return QObject::event(event);
}

} // namespace Utils
