/*
 * Turns addresses as the user types them into parsed SIP URIs, then derives from them a lower-case
 * key for matching and a name to display.
 */
#include <Orbic/Utils/SipUriParser.h>

#include <Lattix/Bytes.h>

namespace Orbic {
namespace Utils {

SipUriParser::SipUriParser(const Configuration::Config* config)
    : m_config(config)
{
}

Lattix::Sip::UriPtr SipUriParser::parseUriTp(const QString& address) const
{
    // Whitespace is trimmed first; empty input gives a null pointer without any parse attempt.
    const QString text = address.trimmed();
    if (text.isEmpty())
        return Lattix::Sip::UriPtr();
    Lattix::Sip::UriPtr uri = Lattix::Sip::Uri::parse(text);
    if (uri)
        return uri;
    // A bare address or number.
    if (!text.contains(QLatin1Char(':')) && !text.contains(QLatin1Char('<')))
        return Lattix::Sip::Uri::parse(QStringLiteral("sip:") + text);
    // Text that has a scheme or an angle bracket and failed to parse is not retried and gives
    // null; bare text such as '2001' is retried as 'sip:2001'.
    return Lattix::Sip::UriPtr();
}

QString SipUriParser::matchableUri(const QString& address) const
{
    const Lattix::Sip::UriPtr uri = parseUriTp(address);
    if (!uri)
        return QString();
    const QString user = BTQS(Lattix::Sip::UrlDecode(uri->Username()));
    const QString host = BTQS(uri->Host());
    // Tel URIs and hostless ones match on the decoded user part alone; 'sip:Bob@PBX' gives
    // 'bob@pbx', and a URI with no user gives just its host.
    if (uri->isTel() || host.isEmpty())
        return user.toLower();
    if (user.isEmpty())
        return host.toLower();
    return (user + QLatin1Char('@') + host).toLower();
}

QString SipUriParser::displayNameFromUri(const QString& address) const
{
    const Lattix::Sip::UriPtr uri = parseUriTp(address);
    if (!uri)
        return QString();
    const QString display = BTQS(uri->DisplayName()).trimmed();
    // A blank or whitespace-only display name falls back to the decoded user part, which may
    // itself be empty.
    if (!display.isEmpty())
        return display;
    return BTQS(Lattix::Sip::UrlDecode(uri->Username()));
}

} // namespace Utils
} // namespace Orbic
