#pragma once

// QList<QObject*> is declared a meta type by the QML headers: every file must see that before using it.
#include <QQmlContext>
#include <QList>
#include <QObject>

class QEvent;
class QWidget;

namespace Utils {

// Passes the language-change event on to plain objects that hold translated texts. Qt delivers the event to the
// application and its top-level widgets only; a hidden top-level widget catches it here and every registered
// object receives it in its own event() handler, in the order of registration. Destroyed objects are forgotten.
class QObjectLanguageChange : public QObject
{
    Q_OBJECT

public:
    // Registers an object once; a second registration of the same object changes nothing.
    static void registerObject(QObject* object);
    // Deletes the single instance; objects registered until then receive no further language changes.
    static void destroyInstance();

    ~QObjectLanguageChange() override;

    // Hands the event to every registered object (a snapshot of the list taken now).
    void forward(QEvent* event);

private slots:
    void objectDestroyed(QObject* obj);

private:
    QObjectLanguageChange();

    QList<QObject*> m_objects;
    QWidget* m_widget = nullptr;
    bool m_forwarding = false;

    static QObjectLanguageChange* s_instance;
};

} // namespace Utils
