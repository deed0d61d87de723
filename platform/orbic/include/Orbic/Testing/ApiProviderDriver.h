#pragma once

// Test control of the API provider's connectors. Never used by the program. At InitializeController the controller
// makes one connector per entry of the data's "connectors" array ({ "name", "vendor", "description", "version",
// "connected", "state" }); all of them are in the model of kind 0, the pending ones (state 0) also in kind 1.
// The record holds "Orbic::ApiProvider::ConnectorData::setState" {name, state}.

#include <Orbic/ApiProvider/ConnectorData.h>

#include <QString>

namespace Orbic {
namespace ApiProvider {
class Controller;
}

namespace Testing {

class ApiProviderDriver
{
public:
    // A connector registers: appended to the models (rowsInserted at once); owned by the controller.
    static Orbic::ApiProvider::ConnectorData* addConnector(Orbic::ApiProvider::Controller* controller,
                                                          const QString& name, const QString& vendor,
                                                          const QString& description, const QString& version,
                                                          bool connected, int state);
    // A connector goes away: its rows are removed and it is deleted at once.
    static bool removeConnector(Orbic::ApiProvider::Controller* controller,
                                Orbic::ApiProvider::ConnectorData* connector);
    // New details reported by the connector (changed() when something differs).
    static bool setConnected(Orbic::ApiProvider::ConnectorData* connector, bool connected);
    static bool setVersion(Orbic::ApiProvider::ConnectorData* connector, const QString& version);

private:
    ApiProviderDriver() = delete;
};

} // namespace Testing
} // namespace Orbic
