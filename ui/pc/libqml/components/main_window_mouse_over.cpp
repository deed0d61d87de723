// The main window's hover card: made when it first shows, placed beside the mouse pointer inside the screen's available
// area, and hidden when the window loses the activation.

#include "main_window.h"

#include "libqml/components/contact_mouse_over.h"
#include "Utils/logging.h"

#include <Orbic/Contacts/IContact.h>
#include <Orbic/Models/TimelineEntry.h>

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace QML {

void MainWindow::createContactMouseOver()
{
    // The card's window itself waits for its first show: a window that never shows keeps resources of the threaded
    // scene graph that its deletion does not give back, and many sessions never show a card.
    CONNECT4(this, SIGNAL(activeChanged()), this, SLOT(hideContactMouseOverWhenInactive()));
}

ContactMouseOver* MainWindow::contactMouseOver() const
{
    return m_contactMouseOver;
}

QPoint MainWindow::contactMouseOverOffset(const QPoint& cursor, const QSize& area, const QSize& card)
{
    int dx = 5;
    int dy = 0;
    if (area.width() < cursor.x() + card.width() + 5) {
        dx = -(card.width() + 5);
        // Too narrow on the left as well: the card starts just inside the left edge, below the pointer.
        if (cursor.x() - card.width() - 10 < 0) {
            dx = 5 - cursor.x();
            dy = 5;
        }
    }
    if (area.height() < cursor.y() + card.height() + dy)
        dy = -(card.height() + dy);
    return QPoint(dx, dy);
}

void MainWindow::showContactMouseOver(QVariant contact)
{
    if (QGuiApplication::focusWindow() != this)
        return;
    QObject* object = contact.value<QObject*>();
    auto* entry = qobject_cast<Orbic::Models::TimelineEntry*>(object);
    QObject* person = entry ? static_cast<QObject*>(entry->getContact()) : object;
    if (!person) {
        hideContactMouseOver();
        return;
    }

    if (!m_contactMouseOver) {
        m_contactMouseOver = new ContactMouseOver(m_factory, nullptr);
        if (!m_contactMouseOver->activate())
            APP_LOG(4) << "The hover card has no scene: contacts show no card";
    }

    const QPoint pointer = QCursor::pos();
    QScreen* screen = QGuiApplication::screenAt(pointer);
    if (!screen)
        screen = this->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), size());
    // A pointer beyond the area's top-left corner counts as on it.
    const QPoint inArea(qMax(0, pointer.x() - area.left()), qMax(0, pointer.y() - area.top()));

    m_contactMouseOver->setTimelineEntry(entry);
    m_contactMouseOver->setContact(person);
    m_contactMouseOver->setExtended(QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier));
    m_contactMouseOver->resizeToContents();

    const QPoint offset = contactMouseOverOffset(inArea, area.size(), m_contactMouseOver->size());
    m_contactMouseOver->setPosition(QCursor::pos() + offset);
    m_contactMouseOver->show();
    m_contactMouseOver->raise();
}

void MainWindow::hideContactMouseOver()
{
    if (m_contactMouseOver)
        m_contactMouseOver->hide();
}

void MainWindow::hideContactMouseOverWhenInactive()
{
    if (!isActive())
        hideContactMouseOver();
}

} // namespace QML
