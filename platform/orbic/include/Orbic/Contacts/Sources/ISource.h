#pragma once

namespace Orbic {
namespace Contacts {
namespace Sources {

// Where a contact came from (the address book, a directory search, ...). The store names no source for its own
// contacts.
class ISource
{
public:
    virtual ~ISource() = default;
};

} // namespace Sources
} // namespace Contacts
} // namespace Orbic
