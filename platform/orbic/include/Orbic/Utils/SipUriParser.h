#pragma once

#include <Lattix/Sip/Uri.h>

#include <QString>

namespace Orbic {
namespace Configuration {
class Config;
}

namespace Utils {

// Reads the addresses calls and contacts carry ("\"Ann\" <sip:2011@example.com;user=phone>", "tel:+1555...",
// "ann@example.com") the way the provider compares and names them.
class SipUriParser
{
public:
    explicit SipUriParser(const Orbic::Configuration::Config* config);

    // The form two addresses of one party share: "user@host" in lower case, without scheme, display name and
    // parameters (a tel URI or a bare number: the number); empty for text that is no address.
    QString matchableUri(const QString& address) const;
    // A name for an address: its display name, else its user part (percent-escapes decoded).
    QString displayNameFromUri(const QString& address) const;
    // The parsed address; a bare "user@host" or number is read as a SIP address of it.
    Lattix::Sip::UriPtr parseUriTp(const QString& address) const;

private:
    const Orbic::Configuration::Config* m_config;
};

} // namespace Utils
} // namespace Orbic
