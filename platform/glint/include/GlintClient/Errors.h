#pragma once

#include <QMetaType>

namespace GlintClient {

// The library's error code; 0 means none.
using GlintLIBERROR = int;

// Which step of a share failed.
enum ErrorType
{
    Initiate = 0,
    Connect = 1,
    Start = 2
};

} // namespace GlintClient

Q_DECLARE_METATYPE(GlintClient::ErrorType)
