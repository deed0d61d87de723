/*
 * Writes a value into a named property of a target object: either a fixed value, or the typed
 * value of a PropertyNotifier, which is rewritten each time the notifier reports a change. A
 * setter has no parent. It deletes itself once its target or its notifier is destroyed, or
 * straight away when built without a target. With the declared-only flag, writes to properties
 * that the target's class does not declare are refused instead of creating dynamic properties.
 */
#include <Orbic/Utils/PropertyNotifier.h>
#include <Orbic/Utils/PropertySetter.h>

#include <Lattix/Core/Logging.h>

namespace Orbic {
namespace Utils {

PropertySetter::PropertySetter(QObject* target, const char* property, const QVariant& value, bool flag)
    : QObject(nullptr)
    , m_target(target)
    , m_property(property)
    , m_value(value)
    , m_declaredOnly(flag)
{
    if (target)
        connect(target, &QObject::destroyed, this, &PropertySetter::onGone);
    else
        deleteLater(); // nothing to write, ever
}

PropertySetter::PropertySetter(QObject* target, const char* property, const PropertyNotifier* source)
    : PropertySetter(target, property, QVariant(), false)
{
    // setNotifier writes the notifier's current value immediately.
    setNotifier(source);
}

PropertySetter::~PropertySetter() = default;

const PropertyNotifier* PropertySetter::getNotifier() const
{
    return m_notifier.data();
}

void PropertySetter::setNotifier(const PropertyNotifier* source)
{
    // The old connections are dropped first, so a replaced notifier can no longer drive or delete
    // this setter.
    if (m_notifierChanged)
        disconnect(m_notifierChanged);
    if (m_notifierDestroyed)
        disconnect(m_notifierDestroyed);
    m_notifierChanged = QMetaObject::Connection();
    m_notifierDestroyed = QMetaObject::Connection();

    PropertyNotifier* notifier = const_cast<PropertyNotifier*>(source);
    m_notifier = notifier;
    if (!notifier)
        return;
    m_notifierChanged = connect(notifier, &PropertyNotifier::valueChanged, this, &PropertySetter::onNotifierChanged);
    // Destroying the notifier deletes the setter too, even though the target lives on.
    m_notifierDestroyed = connect(notifier, &QObject::destroyed, this, &PropertySetter::onGone);
    onNotifierChanged();
}

void PropertySetter::setProperty()
{
    // Without a notifier, the fixed value from construction is written. The notifier-based
    // constructor leaves that value as an invalid QVariant.
    if (m_notifier)
        write(m_notifier->getTypedValue());
    else
        write(m_value);
}

void PropertySetter::onNotifierChanged()
{
    if (m_notifier)
        write(m_notifier->getTypedValue());
}

bool PropertySetter::write(const QVariant& value)
{
    QObject* target = m_target.data();
    if (!target || m_property.isEmpty())
        return false;
    // A name the target's class does not declare is refused here, so no dynamic property is
    // created.
    if (m_declaredOnly && target->metaObject()->indexOfProperty(m_property.constData()) < 0) {
        LATTIX_LOG(4, "AppLogger") << "No property " << m_property << " on " << target;
        return false;
    }
    const bool written = target->QObject::setProperty(m_property.constData(), value);
    // A declared property reports false when the value was refused; a dynamic one always reports false.
    if (!written && target->metaObject()->indexOfProperty(m_property.constData()) >= 0)
        LATTIX_LOG(3, "AppLogger") << "Could not write property " << m_property << " of " << target;
    return written;
}

void PropertySetter::onGone()
{
    m_target = nullptr;
    m_notifier = nullptr;
    // The deletion is deferred so that it does not happen inside the destroyed signal that called
    // this slot.
    deleteLater();
}

} // namespace Utils
} // namespace Orbic
