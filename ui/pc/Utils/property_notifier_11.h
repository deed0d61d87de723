#pragma once

#include "Utils/functor.h"

#include <Orbic/Utils/PropertyNotifier.h>

#include <functional>

namespace Utils {

// A property notifier whose boolean and object values can be computed by function objects instead of being read
// from the watched property (for conditions that no single property holds). A getter is called on every read;
// without it the value is the watched property's, as for any notifier. Connect the notifiers of the inputs of a
// getter with connectNotifier() so that the computed value is reported when they change.
class PropertyNotifier11 : public Orbic::Utils::PropertyNotifier
{
    Q_OBJECT

public:
    using ObjectGetter = std::function<QObject*()>;
    using BoolGetter = std::function<bool()>;

    PropertyNotifier11(Orbic::Utils::PropertyNotifier* source, const char* property, QMetaType::Type type);
    PropertyNotifier11(const QObject* provider, const char* property, QMetaType::Type type, QObject* parent);
    ~PropertyNotifier11() override;

    void setObjectGetter(const ObjectGetter& getter);
    void setBoolGetter(const BoolGetter& getter);

    QObject* getAsObject() const override;
    bool getAsBool() const override;

private:
    ObjectGetter m_objectGetter;
    BoolGetter m_boolGetter;
};

} // namespace Utils
