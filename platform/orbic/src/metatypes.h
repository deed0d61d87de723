#pragma once

namespace Orbic {
namespace Detail {

// Registers every type that crosses queued connections or string-based connections of the core (idempotent).
void registerMetaTypes();

} // namespace Detail
} // namespace Orbic
