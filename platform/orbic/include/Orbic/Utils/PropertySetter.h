#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QVariant>

namespace Orbic {
namespace Utils {

class PropertyNotifier;

// Writes one property of a target object.
//
// The value form writes a fixed value whenever its slot setProperty() runs (connect a trigger to it). Its flag
// says whether the property must be declared by the target: with true a name the target does not declare is
// refused (logged) instead of creating a dynamic property by mistake; with false dynamic properties are allowed.
//
// The notifier form keeps the target's property equal to the notifier's value: it writes at once and after every
// change the notifier reports. setNotifier() binds (or re-binds) a setter to a notifier; a value-form setter
// becomes a notifier-form setter that way.
//
// A setter has no parent: it deletes itself (later) when its target or its notifier is destroyed.
class PropertySetter : public QObject
{
    Q_OBJECT

public:
    PropertySetter(QObject* target, const char* property, const QVariant& value, bool flag);
    PropertySetter(QObject* target, const char* property, const Orbic::Utils::PropertyNotifier* source);
    ~PropertySetter() override;

    void setNotifier(const Orbic::Utils::PropertyNotifier* source);

    QObject* getTarget() const { return m_target.data(); }
    QByteArray getPropertyName() const { return m_property; }
    const Orbic::Utils::PropertyNotifier* getNotifier() const;

public slots:
    // Writes the value (the notifier's current one in the notifier form) into the target's property.
    void setProperty();

private slots:
    void onNotifierChanged();
    void onGone();

private:
    bool write(const QVariant& value);

    QPointer<QObject> m_target;
    QByteArray m_property;
    QVariant m_value;
    bool m_declaredOnly = false;
    QPointer<Orbic::Utils::PropertyNotifier> m_notifier;
    QMetaObject::Connection m_notifierChanged;
    QMetaObject::Connection m_notifierDestroyed;
};

} // namespace Utils
} // namespace Orbic
