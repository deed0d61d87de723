#include "qobject_language_change.h"

#include "logging.h"

#include <QEvent>
#include <QPointer>
#include <QVector>
#include <QWidget>

namespace Utils {

QObjectLanguageChange* QObjectLanguageChange::s_instance = nullptr;

QObjectLanguageChange::QObjectLanguageChange()
    : QObject(nullptr)
{
    // A top-level widget that is never shown: Qt still posts it every language change.
    class PocketWidget : public QWidget
    {
    public:
        explicit PocketWidget(QObjectLanguageChange* owner)
            : QWidget(nullptr)
            , m_owner(owner)
        {
        }

    protected:
        void changeEvent(QEvent* event) override
        {
            if (event->type() == QEvent::LanguageChange)
                m_owner->forward(event);
        }

    private:
        QObjectLanguageChange* m_owner;
    };

    m_widget = new PocketWidget(this);
}

QObjectLanguageChange::~QObjectLanguageChange()
{
    delete m_widget;
    m_widget = nullptr;
    m_objects.clear();
}

void QObjectLanguageChange::registerObject(QObject* object)
{
    APP_ASSERT_RETURN(object);
    if (!s_instance)
        s_instance = new QObjectLanguageChange;
    if (s_instance->m_objects.contains(object))
        return;
    s_instance->m_objects.append(object);
    CONNECT4(object, SIGNAL(destroyed(QObject *)), s_instance, SLOT(objectDestroyed(QObject *)));
}

void QObjectLanguageChange::destroyInstance()
{
    QObjectLanguageChange* instance = s_instance;
    s_instance = nullptr;
    if (!instance)
        return;
    // Destroyed from inside a forwarding pass, the catching widget is still handling the event: delete it later.
    if (instance->m_forwarding)
        instance->deleteLater();
    else
        delete instance;
}

void QObjectLanguageChange::forward(QEvent* event)
{
    // Guarded copies: an object that a handler earlier in the pass destroys is skipped instead of being called.
    QVector<QPointer<QObject>> snapshot;
    snapshot.reserve(m_objects.size());
    for (QObject* object : qAsConst(m_objects))
        snapshot.append(object);
    m_forwarding = true;
    for (const QPointer<QObject>& object : qAsConst(snapshot)) {
        if (object)
            object->event(event);
    }
    m_forwarding = false;
}

void QObjectLanguageChange::objectDestroyed(QObject* obj)
{
    m_objects.removeAll(obj);
}

} // namespace Utils
