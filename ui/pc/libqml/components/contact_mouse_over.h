#pragma once

#include "libqml/window/qml_window.h"

#include <QPointer>

class QTimer;

namespace Providers {
class Factory;
}

namespace QML {

// The small card beside the mouse pointer over a contact, a history entry or a chat participant: picture and
// presence, name, chat affiliation, the entry's kind and time, location and status, the number and, extended, the
// chat address. Its owner fills, places and shows it; it hides itself 5 s after its contact was last set.
class ContactMouseOver : public Window
{
    Q_OBJECT
    Q_PROPERTY(QObject* contact READ contact WRITE setContact NOTIFY contactChanged)
    Q_PROPERTY(QObject* timelineEntry READ timelineEntry WRITE setTimelineEntry NOTIFY timelineEntryChanged)
    Q_PROPERTY(int affiliation READ affiliation WRITE setAffiliation NOTIFY affiliationChanged)
    Q_PROPERTY(bool isExtended READ isExtended NOTIFY extendedChanged)
    // The contact's reading aid (furigana) when names go by it and it says something the name does not.
    Q_PROPERTY(QString phoneticName READ phoneticName NOTIFY detailsChanged)
    // The contact's published location with the time of day there ("Oslo, NORWAY  15:30"); empty without one.
    Q_PROPERTY(QString locationText READ locationText NOTIFY detailsChanged)
    // The history entry's date and time.
    Q_PROPERTY(QString entryTime READ entryTime NOTIFY detailsChanged)

public:
    static const int KHideDelay = 5000;

    ContactMouseOver(Providers::Factory* factory, QWindow* parent);
    ~ContactMouseOver() override;

    // Loads the scene; false without a factory.
    bool activate();

    QObject* contact() const { return m_contact; }
    void setContact(QObject* contact);
    QObject* timelineEntry() const { return m_timelineEntry; }
    void setTimelineEntry(QObject* entry);
    int affiliation() const { return m_affiliation; }
    bool isExtended() const { return m_extended; }
    void setExtended(bool extended);
    // Milliseconds until the card hides itself (-1 when it is not counting).
    int remainingShowTime() const;
    QString phoneticName() const;
    QString locationText() const;
    QString entryTime() const;
    // Takes the size of the card's scene.
    void resizeToContents();

    bool handleClose() override;

signals:
    void contactChanged();
    void timelineEntryChanged();
    void affiliationChanged();
    void extendedChanged();
    void detailsChanged();

public slots:
    void setAffiliation(int affiliation);

private:
    // Follows the shown contact's presence, whose location and time the card shows.
    void followPresence();

    QPointer<QObject> m_contact;
    QMetaObject::Connection m_locationConnection;
    QPointer<QObject> m_timelineEntry;
    int m_affiliation = 0;
    bool m_extended = false;
    Providers::Factory* m_Factory;
    QTimer* m_hideTimer;
};

} // namespace QML
