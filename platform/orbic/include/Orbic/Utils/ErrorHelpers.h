#pragma once

#include <QString>

namespace Orbic {
namespace Utils {
namespace ErrorHelpers {

// The text of a system error code (the codes the window-system calls report).
QString SystemErrorToString(int code);

} // namespace ErrorHelpers
} // namespace Utils
} // namespace Orbic
