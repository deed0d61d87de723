/*
 * Watches one named property of a provider object and re-emits its changes as typed signals.
 * attach connects the property's notify signal when the property is declared, or installs an event
 * filter for dynamic-property changes when it is not, and it also tracks the provider's
 * destruction. Each refresh reads the value in five forms and compares them with the snapshot from
 * the previous read. It then stores the new snapshot and emits only for the forms that changed. A
 * notifier built from a source notifier uses the source's object value as its provider and
 * re-attaches whenever the source changes, so chains can follow a property of a property.
 */
#include <Orbic/Utils/PropertyNotifier.h>

#include <QEvent>
#include <QMetaProperty>

namespace Orbic {
namespace Utils {

PropertyNotifier::PropertyNotifier(const QObject* provider, const char* property, QMetaType::Type type,
                                   QObject* parent)
    : QObject(parent)
    , m_property(property)
    , m_type(type)
{
    attach(provider);
    // The snapshot holds the starting values, so the first refresh emits only real changes.
    takeSnapshot();
}

PropertyNotifier::PropertyNotifier(PropertyNotifier* source, const char* property, QMetaType::Type type)
    : QObject(source)
    , m_source(source)
    , m_property(property)
    , m_type(type)
{
    if (source) {
        connect(source, &PropertyNotifier::valueChanged, this, &PropertyNotifier::onSourceChanged);
        // Starts on whatever object the source holds now; onSourceChanged keeps it in step
        // afterwards.
        attach(source->getAsObject());
    }
    takeSnapshot();
}

PropertyNotifier::~PropertyNotifier()
{
    // Removes the event filter and the connections from a provider that outlives this notifier.
    detach();
}

QVariant PropertyNotifier::readProperty() const
{
    const QObject* provider = m_provider.data();
    // A missing provider or an empty property name reads as an invalid variant. The typed getters
    // turn that into 0, false, null or an empty string.
    if (!provider || m_property.isEmpty())
        return QVariant();
    return provider->property(m_property.constData());
}

QVariant PropertyNotifier::getAsVariant()
{
    return readProperty();
}

QObject* PropertyNotifier::getAsObject() const
{
    const QVariant value = readProperty();
    if (!value.isValid())
        return nullptr;
    // A variant holding any QObject-derived pointer type is read directly as a QObject pointer.
    // Otherwise qvariant_cast attempts the conversion and yields null when it cannot.
    if (QMetaType::typeFlags(value.userType()) & QMetaType::PointerToQObject)
        return *static_cast<QObject* const*>(value.constData());
    return qvariant_cast<QObject*>(value);
}

QString PropertyNotifier::getAsString()
{
    const QVariant value = readProperty();
    // Object-typed notifiers never report a string, so their string snapshot stays empty.
    if (m_type == QMetaType::QObjectStar)
        return QString();
    return value.toString();
}

int PropertyNotifier::getAsInt() const
{
    return readProperty().toInt();
}

bool PropertyNotifier::getAsBool() const
{
    // For object values, true means a non-null object, regardless of what toBool would say about
    // the variant.
    if (m_type == QMetaType::QObjectStar)
        return getAsObject() != nullptr;
    const QVariant value = readProperty();
    if (QMetaType::typeFlags(value.userType()) & QMetaType::PointerToQObject)
        return getAsObject() != nullptr;
    return value.toBool();
}

QVariant PropertyNotifier::getTypedValue()
{
    // Any other type returns the raw variant unchanged.
    switch (m_type) {
    case QMetaType::Bool:
        return QVariant(getAsBool());
    case QMetaType::Int:
        return QVariant(getAsInt());
    case QMetaType::QString:
        return QVariant(getAsString());
    case QMetaType::QObjectStar:
        return QVariant::fromValue(getAsObject());
    default:
        return getAsVariant();
    }
}

void PropertyNotifier::connectNotifier(const PropertyNotifier* other) const
{
    if (!other || other == this)
        return;
    PropertyNotifier* self = const_cast<PropertyNotifier*>(this);
    // A change in the other notifier re-reads this one. UniqueConnection keeps repeated calls from
    // stacking duplicate connections.
    connect(other, &PropertyNotifier::valueChanged, self, &PropertyNotifier::refresh, Qt::UniqueConnection);
}

void PropertyNotifier::setProvider(const QObject* provider)
{
    if (provider == m_provider.data())
        return;
    detach();
    attach(provider);
    // Emits for every form that differs between the old provider's value and the new one's.
    refresh();
}

void PropertyNotifier::attach(const QObject* provider)
{
    QObject* object = const_cast<QObject*>(provider);
    m_provider = object;
    // Reset before the null check, so a notifier without a provider never claims a dynamic
    // property.
    m_dynamic = false;
    if (!object)
        return;
    m_destroyedConnection = connect(object, &QObject::destroyed, this, &PropertyNotifier::onProviderDestroyed);
    const QMetaObject* metaObject = object->metaObject();
    // Looked up on every attach, because the provider's class decides whether the property is
    // declared.
    const int index = metaObject->indexOfProperty(m_property.constData());
    if (index >= 0) {
        const QMetaProperty metaProperty = metaObject->property(index);
        // A declared property without a notify signal gets neither a connection nor a filter. It
        // is re-read only through refresh, setProvider or connectNotifier.
        if (metaProperty.hasNotifySignal()) {
            // The notify signal is known only by index at run time, so the connection is made by
            // meta-method index. This requires onProviderPropertyChanged() to be a declared slot.
            const int slotIndex = staticMetaObject.indexOfSlot("onProviderPropertyChanged()");
            m_notifyConnection = QMetaObject::connect(object, metaProperty.notifySignalIndex(), this, slotIndex);
        }
    } else {
        // Not declared: follow it as a dynamic property.
        m_dynamic = true;
        // A dynamic property reports its changes only as QDynamicPropertyChange events sent to the
        // object itself, which is why a filter is needed.
        object->installEventFilter(this);
    }
}

void PropertyNotifier::detach()
{
    if (m_notifyConnection)
        disconnect(m_notifyConnection);
    if (m_destroyedConnection)
        disconnect(m_destroyedConnection);
    m_notifyConnection = QMetaObject::Connection();
    m_destroyedConnection = QMetaObject::Connection();
    // The filter was installed only for dynamic properties, so only they need it removed.
    if (m_dynamic && m_provider)
        m_provider->removeEventFilter(this);
    m_dynamic = false;
    m_provider = nullptr;
}

bool PropertyNotifier::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::DynamicPropertyChange && watched == m_provider.data()) {
        const auto* change = static_cast<QDynamicPropertyChangeEvent*>(event);
        if (change->propertyName() == m_property)
            refresh();
    }
    // Never consumes the event, so the provider and any other filters still receive it.
    return QObject::eventFilter(watched, event);
}

void PropertyNotifier::onProviderPropertyChanged()
{
    refresh();
}

void PropertyNotifier::onProviderDestroyed()
{
    // The provider's connections die with it, so the handles are only cleared here. The refresh
    // that follows reports the switch to empty values.
    m_notifyConnection = QMetaObject::Connection();
    m_destroyedConnection = QMetaObject::Connection();
    m_dynamic = false;
    m_provider = nullptr;
    refresh();
}

void PropertyNotifier::onSourceChanged()
{
    if (!m_source)
        return;
    QObject* object = m_source->getAsObject();
    // Nothing to do when the source still points at the current provider. A null-to-null case
    // reaches setProvider, which returns early.
    if (object == m_provider.data() && object)
        return;
    setProvider(object);
}

void PropertyNotifier::takeSnapshot()
{
    m_lastVariant = getAsVariant();
    m_lastBool = getAsBool();
    m_lastObject = getAsObject();
    m_lastString = getAsString();
    m_lastInt = getAsInt();
}

void PropertyNotifier::refresh()
{
    const QVariant variant = getAsVariant();
    const bool boolValue = getAsBool();
    QObject* objectValue = getAsObject();
    const QString stringValue = getAsString();
    const int intValue = getAsInt();

    // Counts as changed when validity flips or when the values differ.
    const bool variantChanged = variant.isValid() != m_lastVariant.isValid() || variant != m_lastVariant;
    const bool boolChanged = boolValue != m_lastBool;
    const bool objectChanged = objectValue != m_lastObject;
    const bool stringChanged = stringValue != m_lastString;
    const bool intChanged = intValue != m_lastInt;

    m_lastVariant = variant;
    m_lastBool = boolValue;
    m_lastObject = objectValue;
    m_lastString = stringValue;
    m_lastInt = intValue;

    // An int change has no typed signal of its own but still triggers valueChanged. The snapshots
    // are updated before emitting, so a refresh that a receiver triggers re-entrantly sees no
    // change.
    if (!(variantChanged || boolChanged || objectChanged || stringChanged || intChanged))
        return;

    // Receivers may delete this notifier (for example by destroying its parent); stop once it is gone.
    QPointer<PropertyNotifier> self(this);
    // Signals go out in the order bool, object, string, then valueChanged. For example, an int
    // property going from 0 to 5 emits changed(true), changed("5") and valueChanged, while its
    // object form stays null.
    if (boolChanged)
        emit changed(boolValue);
    if (self && objectChanged)
        emit changed(objectValue);
    if (self && stringChanged)
        emit changed(stringValue);
    if (self)
        emit valueChanged();
}

} // namespace Utils
} // namespace Orbic
