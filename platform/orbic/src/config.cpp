/*
 * Holds configuration values keyed by integer id, and each actual change emits valueChanged with
 * that id. ConfigWriter forwards writes to a Config and ignores a null config.
 */
#include <Orbic/Configuration/Config.h>

#include "configwriter.h"

#include <algorithm>

namespace Orbic {
namespace Configuration {

Config::Config(QObject* parent)
    : QObject(parent)
{
}

Config::~Config() = default;

QVariant Config::value(int id) const
{
    return m_values.value(id);
}

bool Config::contains(int id) const
{
    return m_values.contains(id);
}

QList<int> Config::ids() const
{
    // QHash keys come in no fixed order, so they are sorted ascending.
    QList<int> ids = m_values.keys();
    std::sort(ids.begin(), ids.end());
    return ids;
}

void Config::setValue(int id, const QVariant& value)
{
    const auto it = m_values.constFind(id);
    // An invalid QVariant removes the id, and removing an absent id does nothing.
    if (!value.isValid()) {
        if (it == m_values.constEnd())
            return;
        m_values.remove(id);
    } else {
        // The type check makes a value of another type count as a change even when == would call
        // them equal.
        if (it != m_values.constEnd() && it->userType() == value.userType() && *it == value)
            return;
        m_values.insert(id, value);
    }
    emit valueChanged(id);
}

void Config::setValues(const QHash<int, QVariant>& values)
{
    // Ids missing from the new set are removed first, each with its own signal. Each given value
    // is then written.
    const QList<int> present = m_values.keys();
    for (int id : present) {
        if (!values.contains(id))
            setValue(id, QVariant());
    }
    for (auto it = values.begin(); it != values.end(); ++it)
        setValue(it.key(), it.value());
}

} // namespace Configuration

namespace Detail {

void ConfigWriter::setValue(Configuration::Config* config, int id, const QVariant& value)
{
    if (config)
        config->setValue(id, value);
}

void ConfigWriter::setValues(Configuration::Config* config, const QHash<int, QVariant>& values)
{
    if (config)
        config->setValues(values);
}

} // namespace Detail
} // namespace Orbic
