#pragma once

#include <Lattix/Bytes.h>
#include <Lattix/Container/List.h>
#include <Lattix/Core/Refcounting.h>

#include <QString>

namespace Lattix {
namespace Sip {

// One ";name=value" parameter of a URI. A parameter written without "=" has a null value.
class Parameter
{
public:
    Parameter() = default;
    Parameter(const Bytes& name, const Bytes& value) : m_name(name), m_value(value) {}
    const Bytes& Name() const { return m_name; }
    const Bytes& Value() const { return m_value; }
    bool operator==(const Parameter& other) const { return m_name == other.m_name && m_value == other.m_value; }

private:
    Bytes m_name;
    Bytes m_value;
};

class Uri;
using UriPtr = Core::Refcounting::SmartPtr<Uri>;

// A SIP, SIPS or tel URI, with the display name of the name-addr form:
//   "Display Name" <sip:user:password@host:port;uri-params?headers>;header-params
//   Display Name <sips:user@host>
//   sip:user@host;uri-params
//   tel:+15551234;phone-context=example.com
// Parts are kept as written (percent-escapes included, see UrlDecode), except the scheme, which is lower
// case, and a quoted display name, whose quotes and backslash escapes are removed.
class Uri : public Core::Refcounting::RefCountable
{
public:
    Uri();

    // Parses the text; a null pointer when it is not a well-formed URI of these schemes.
    static UriPtr parse(const Bytes& text);
    static UriPtr parse(const char* text);
    static UriPtr parse(const QString& text);

    // "sip", "sips" or "tel".
    const Bytes& Scheme() const { return m_scheme; }
    // The user part (sip, sips) or the number (tel); empty when the URI has none.
    const Bytes& Username() const { return m_username; }
    const Bytes& Password() const { return m_password; }
    // Host name, IPv4 address or bracketed IPv6 reference; empty for tel.
    const Bytes& Host() const { return m_host; }
    // 0 when the URI gives no port.
    int Port() const { return m_port; }
    // Empty when there is none.
    const Bytes& DisplayName() const { return m_displayName; }
    // URI parameters in the order written.
    const Container::List<Parameter>& Parameters() const { return m_parameters; }
    // The value of a URI parameter: null when absent, empty when written without a value.
    Bytes getParameter(const char* name) const;
    // The headers after "?" (without the "?"); empty when there are none.
    const Bytes& Headers() const { return m_headers; }
    // Parameters after the closing ">" of the name-addr form (";tag=..." and the like).
    const Container::List<Parameter>& HeaderParameters() const { return m_headerParameters; }

    bool isTel() const { return m_scheme == "tel"; }
    bool isSecure() const { return m_scheme == "sips"; }

    // The URI as text. Without the flag: the bare URI ("sip:alice@example.com;transport=tcp"). With it and a
    // display name or header parameters: the name-addr form ("\"Alice\" <sip:alice@example.com>").
    Bytes toString(bool withDisplayName = false) const;

    void setScheme(const Bytes& scheme);
    void setUsername(const Bytes& username) { m_username = username; }
    void setPassword(const Bytes& password) { m_password = password; }
    void setHost(const Bytes& host) { m_host = host; }
    void setPort(int port) { m_port = port; }
    void setDisplayName(const Bytes& displayName) { m_displayName = displayName; }
    void addParameter(const Bytes& name, const Bytes& value = Bytes()) { m_parameters.append(Parameter(name, value)); }

private:
    Bytes m_scheme;
    Bytes m_username;
    Bytes m_password;
    Bytes m_host;
    int m_port = 0;
    Bytes m_displayName;
    Container::List<Parameter> m_parameters;
    Bytes m_headers;
    Container::List<Parameter> m_headerParameters;
};

// Decodes "%hh" escapes ("%40" -> "@"); a "+" stays a "+", and a "%" not followed by two hexadecimal digits
// is kept as it is. Null in, null out.
Bytes UrlDecode(const Bytes& text);

} // namespace Sip
} // namespace Lattix
