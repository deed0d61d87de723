#pragma once

#include <QString>

namespace Orbic {
namespace Utils {

// The user agent the client sends with its HTTP requests.
QString userAgent();

namespace SystemInfo {
// Logs the operating system, processor count, Qt version and, in a GUI application, the screens (level 2).
void logSystemData();
} // namespace SystemInfo

namespace GPUSettings {
// Applies the graphics settings of the core before any window exists (nothing to apply on Linux).
void initialize();
// Whether initialize() ran in this process.
bool isInitialized();
} // namespace GPUSettings

} // namespace Utils
} // namespace Orbic
