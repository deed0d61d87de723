/*
 * Overrides the object and boolean reads of Orbic::Utils::PropertyNotifier so that a stored
 * std::function can supply the value. With no getter set, each read falls back to the base class.
 */
#include "property_notifier_11.h"

namespace Utils {

PropertyNotifier11::PropertyNotifier11(Orbic::Utils::PropertyNotifier* source, const char* property,
                                       QMetaType::Type type)
    : Orbic::Utils::PropertyNotifier(source, property, type)
{
}

PropertyNotifier11::PropertyNotifier11(const QObject* provider, const char* property, QMetaType::Type type,
                                       QObject* parent)
    : Orbic::Utils::PropertyNotifier(provider, property, type, parent)
{
}

PropertyNotifier11::~PropertyNotifier11() = default;

void PropertyNotifier11::setObjectGetter(const ObjectGetter& getter)
{
    // Assigning a getter to itself is skipped.
    if (&getter == &m_objectGetter)
        return;
    m_objectGetter = getter;
}

void PropertyNotifier11::setBoolGetter(const BoolGetter& getter)
{
    if (&getter == &m_boolGetter)
        return;
    m_boolGetter = getter;
}

QObject* PropertyNotifier11::getAsObject() const
{
    // An empty std::function tests false, so setting an empty getter brings back the base read.
    if (m_objectGetter)
        return m_objectGetter();
    return Orbic::Utils::PropertyNotifier::getAsObject();
}

bool PropertyNotifier11::getAsBool() const
{
    if (m_boolGetter)
        return m_boolGetter();
    return Orbic::Utils::PropertyNotifier::getAsBool();
}

} // namespace Utils
