#pragma once

#include <QString>

namespace Orbic {
namespace Utils {
namespace Path {

// The user's writable data directory, without a trailing separator; evaluated at every call.
QString writableDataPath();
// Data of the conference-room device: the data path + "/confroom".
QString confRoomAppDataPath();
// Branding data of the conference-room device: the conference-room data path + "/branding".
QString confRoomBrandingPath();

} // namespace Path
} // namespace Utils
} // namespace Orbic
