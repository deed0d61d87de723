#pragma once

#include <Orbic/Client.h>
#include <Orbic/Testing/Driver.h>

#include <QHash>
#include <QVariant>

#include <memory>

// A client whose configuration holds exactly the values a test names for the ids it cares about.
struct ConfiguredClient
{
    explicit ConfiguredClient(const QList<int>& ids, const QHash<int, QVariant>& values)
    {
        Orbic::Testing::Driver::reset();
        for (int id : ids)
            Orbic::Testing::Driver::setClientConfigValue(id, values.value(id));
        client.reset(new Orbic::Client(nullptr, nullptr, QString(), false));
    }
    ~ConfiguredClient()
    {
        client.reset();
        Orbic::Testing::Driver::reset();
    }
    Orbic::Configuration::Config* config() const { return client->getConfig(); }

    std::unique_ptr<Orbic::Client> client;
};

using ConfigValues = QHash<int, QVariant>;
Q_DECLARE_METATYPE(ConfigValues)
