/*
 * Binds a switch to a local key: it reads the key once and sets the item, then joins the item and
 * a settings value in both directions, negating each way when inverted.
 */
#include "settings_binding.h"

namespace Utils {
namespace Settings {

Orbic::Utils::SettingsValueBool* bindLocalSwitch(SettingsItem* item, const Keys::Key& key, bool defaultValue,
                                                 QObject* owner, bool inverted)
{
    const bool stored = Keys::readBool(key, defaultValue);
    // The item is set before any connection exists, so this first setOn writes nothing back to the
    // key.
    item->setOn(inverted ? !stored : stored);
    auto* value = new Orbic::Utils::SettingsValueBool(key.store, key.key(), defaultValue, owner);
    if (inverted) {
        // Both directions negate, so a stored true shows the switch off and turning the switch on
        // stores false.
        QObject::connect(value, &Orbic::Utils::SettingsValueBool::valueChanged, item,
                         [item](bool on) { item->setOn(!on); });
        QObject::connect(item, &SettingsItem::onChanged, value, [value](bool on) { value->setValue(!on); });
    } else {
        QObject::connect(value, &Orbic::Utils::SettingsValueBool::valueChanged, item, &SettingsItem::setOn);
        QObject::connect(item, &SettingsItem::onChanged, value, &Orbic::Utils::SettingsValueBool::setValue);
    }
    return value;
}

Orbic::Utils::SettingsValueBool* bindLocalSwitch(SettingsItem* item, const Keys::Key& key, QObject* owner)
{
    // Only the exact default text "true" gives a true default; "TRUE" or "1" give false.
    return bindLocalSwitch(item, key, QLatin1String(key.defaultValue) == QLatin1String("true"), owner);
}

} // namespace Settings
} // namespace Utils
