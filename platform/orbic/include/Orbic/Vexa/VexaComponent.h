#pragma once

#include <QMetaType>
#include <QObject>

namespace Orbic {
namespace Vexa {

// A request to the server services interface, as far as its outcome goes.
class VexaComponent
{
    Q_GADGET

public:
    // How a request ended.
    enum Error : int {
        NoError = 0,
        NetworkError = 1,
        AuthorizationError = 2,
        ServerError = 3,
        TimeoutError = 4
    };
    Q_ENUM(Error)

private:
    VexaComponent() = delete;
};

} // namespace Vexa
} // namespace Orbic

Q_DECLARE_METATYPE(Orbic::Vexa::VexaComponent::Error)
