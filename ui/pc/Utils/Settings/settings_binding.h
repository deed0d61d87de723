#pragma once

// The two ways a switch of the preferences follows what it stands for: a key of a local settings store, or a
// service object of the server-side call settings.

#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_keys.h"

#include <Orbic/Utils/SettingsValueBool.h>

#include <QObject>
#include <QString>

namespace Utils {
namespace Settings {

// Reads the key (its default for a missing or unreadable value), sets the item with it and binds the two both
// ways through a settings value, child of `owner`: a user change writes the key, a change of the key from
// elsewhere moves the switch. With `inverted` the switch shows and writes the negation of the key.
Orbic::Utils::SettingsValueBool* bindLocalSwitch(SettingsItem* item, const Keys::Key& key, bool defaultValue,
                                                 QObject* owner, bool inverted = false);
Orbic::Utils::SettingsValueBool* bindLocalSwitch(SettingsItem* item, const Keys::Key& key, QObject* owner);

// A switch bound to a service: a user change asks the service, the service's answer sets the switch, the switch
// waits while a request is outstanding, shows `errorTextId` while the service reports an error, and goes when the
// service object goes. The service class offers setActive(bool), getActive(), getDone(), the signals
// activeChanged(bool), doneChanged(bool) and errorChanged(int kind, int code, QString description), with kind 0
// meaning no error.
template <typename Service>
void bindServiceSwitch(SettingsItem* item, Service* service, SettingsItemTextId::Value errorTextId)
{
    // Only a change the user makes is a request: the switch following the service asks nothing.
    QObject::connect(item, &SettingsItem::onChanged, service, [service](bool on) {
        if (on != service->getActive())
            service->setActive(on);
    });
    QObject::connect(service, &Service::activeChanged, item, &SettingsItem::setOn);
    item->setWaiting(!service->getDone());
    // A request the service refused changes nothing on its side, so no activeChanged comes: the answer shows the
    // service's state again.
    QObject::connect(service, &Service::doneChanged, item, [item, service](bool done) {
        item->setWaiting(!done);
        if (done)
            item->setOn(service->getActive());
    });
    QObject::connect(service, &Service::errorChanged, item, [item, errorTextId](int kind, int, const QString&) {
        item->setErrorTextId(kind != 0 ? errorTextId : SettingsItemTextId::NoError);
    });
    QObject::connect(service, &QObject::destroyed, item, &QObject::deleteLater);
}

} // namespace Settings
} // namespace Utils
