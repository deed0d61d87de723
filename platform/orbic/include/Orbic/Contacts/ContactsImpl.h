#pragma once

// A contact list of its own, outside the session's store: the contacts a directory search found.

#include <Orbic/Contacts/Contacts.h>

namespace Orbic {
namespace Configuration {
class Config;
}
namespace Contacts {

class ContactsImpl : public Contacts
{
    Q_OBJECT

public:
    explicit ContactsImpl(const Orbic::Configuration::Config* config, QObject* parent = nullptr);
    ~ContactsImpl() override;

    const Orbic::Configuration::Config* config() const { return m_config; }

private:
    const Orbic::Configuration::Config* m_config;
};

} // namespace Contacts
} // namespace Orbic
