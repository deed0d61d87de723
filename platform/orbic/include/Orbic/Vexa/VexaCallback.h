#pragma once

#include <QMetaType>

namespace Orbic {
namespace Vexa {

// How a request to the server's services interface ended.
class VexaCallback
{
public:
    // 0 none, 1 credentials, 2 authentication, 3 network, 5 a failure that carries the server's code. Servers may
    // report other numbers (for example 100019, 101002, 110649); every int is a valid value.
    enum Error : int {
        NoError = 0,
        CredentialsError = 1,
        AuthenticationError = 2,
        NetworkError = 3,
        ServerError = 5
    };
};

} // namespace Vexa
} // namespace Orbic

Q_DECLARE_METATYPE(Orbic::Vexa::VexaCallback::Error)
