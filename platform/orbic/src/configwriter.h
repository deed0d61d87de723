#pragma once

#include <QHash>
#include <QVariant>

namespace Orbic {
namespace Configuration {
class Config;
}
namespace Detail {

// The core's (and its driver's) access to the values of a configuration.
class ConfigWriter
{
public:
    static void setValue(Configuration::Config* config, int id, const QVariant& value);
    static void setValues(Configuration::Config* config, const QHash<int, QVariant>& values);
};

} // namespace Detail
} // namespace Orbic
