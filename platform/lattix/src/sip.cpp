/*
 * Parses and prints sip, sips and tel URIs, either bare or in name-addr form, with a display name,
 * the URI in angle brackets and header parameters after the closing bracket. parse works on a
 * trimmed copy of the input and fills a new Uri step by step, returning a null UriPtr at the first
 * rule the input breaks. toString rebuilds the text from the stored fields. A null Bytes value
 * marks a parameter that has no value.
 */
#include <Lattix/Sip/Uri.h>

namespace Lattix {
namespace Sip {

namespace {

// Copies a QByteArray into a non-null Bytes, so an empty input gives an empty value rather than a
// null one.
Bytes bytes(const QByteArray& data) { return Bytes::Copy(data.constData(), data.size()); }

bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    // Valid only after isHexDigit: OR-ing with 0x20 folds 'A' to 'F' onto 'a' to 'f', so 'B' gives
    // 11.
    return (c | 0x20) - 'a' + 10;
}

// Characters that never appear unescaped inside a URI.
bool isUriChar(char c)
{
    const auto u = static_cast<unsigned char>(c);
    // Rejects control bytes, space, DEL and the name-addr delimiters; bytes above 0x7F are
    // accepted.
    return u > 0x20 && u != 0x7f && c != '<' && c != '>' && c != '"';
}

bool allUriChars(const QByteArray& text)
{
    for (char c : text)
        if (!isUriChar(c))
            return false;
    return true;
}

bool isHostName(const QByteArray& host)
{
    if (host.isEmpty())
        return false;
    // A bracketed address needs at least two characters inside, as in "[::]". Only the characters
    // are checked, not the structure of the address.
    if (host.startsWith('[')) {
        if (!host.endsWith(']') || host.size() < 4)
            return false;
        for (int i = 1; i < host.size() - 1; ++i) {
            const char c = host.at(i);
            if (!isHexDigit(c) && c != ':' && c != '.')
                return false;
        }
        return true;
    }
    for (char c : host)
        if (!isAlpha(c) && !isDigit(c) && c != '-' && c != '.' && c != '_')
            return false;
    // A name may not begin with '.' or '-'; a trailing dot or a name of digits only still passes.
    return host.at(0) != '.' && host.at(0) != '-';
}

bool isTelNumber(const QByteArray& number)
{
    if (number.isEmpty())
        return false;
    bool hasDigit = false;
    for (int i = 0; i < number.size(); ++i) {
        const char c = number.at(i);
        if (c == '+' && i == 0)
            continue;
        // Hex digits, '*' and '#' count as digits, while '-', '.', '(' and ')' are separators. '+'
        // is allowed only first, so "+1-(555)" passes but "+" or "--" alone fails.
        if (isHexDigit(c) || c == '*' || c == '#')
            hasDigit = true;
        else if (c != '-' && c != '.' && c != '(' && c != ')')
            return false;
    }
    return hasDigit;
}

// Splits ";a=1;b" (the leading ';' already removed) into parameters; false for an empty name.
bool parseParameters(const QByteArray& text, Container::List<Parameter>& out)
{
    // No parameters at all is valid, but a doubled or trailing ';' gives an empty item and fails.
    if (text.isEmpty())
        return true;
    for (const QByteArray& item : text.split(';')) {
        const int equals = item.indexOf('=');
        const QByteArray name = (equals < 0 ? item : item.left(equals)).trimmed();
        if (name.isEmpty() || !allUriChars(name))
            return false;
        // A name without '=' gets a null value, which appendParameters prints as a bare name. "a="
        // gets an empty, non-null value and prints back as "a=".
        out.append(Parameter(bytes(name), equals < 0 ? Bytes() : bytes(item.mid(equals + 1).trimmed())));
    }
    return true;
}

// Backslash-escapes '"' and '\', the inverse of the unescaping of quoted display names in parse.
QByteArray quote(const QByteArray& text)
{
    QByteArray out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

void appendParameters(QByteArray& out, const Container::List<Parameter>& parameters)
{
    for (const Parameter& parameter : parameters) {
        out += ';';
        out += parameter.Name().toByteArray();
        if (!parameter.Value().isNull()) {
            out += '=';
            out += parameter.Value().toByteArray();
        }
    }
}

} // namespace

Uri::Uri()
    : Core::Refcounting::RefCountable("Lattix::Sip::Uri")
    , m_scheme(Bytes::Use("sip"))
    , m_username(Bytes::Use(""))
    , m_password(Bytes::Use(""))
    , m_host(Bytes::Use(""))
    , m_displayName(Bytes::Use(""))
    , m_headers(Bytes::Use(""))
{
}

// Stored in lower case, the same as parse stores it.
void Uri::setScheme(const Bytes& scheme) { m_scheme = bytes(scheme.toByteArray().toLower()); }

// Names compare case-insensitively and the first match wins. A parameter present without a value
// returns an empty value, and a missing one returns null, so callers can tell the two apart.
Bytes Uri::getParameter(const char* name) const
{
    const Bytes wanted = Bytes::Use(name);
    for (const Parameter& parameter : m_parameters)
        if (parameter.Name().caseInsensitiveAsciiCompare(wanted) == 0)
            return parameter.Value().isNull() ? Bytes::Use("") : parameter.Value();
    return Bytes();
}

UriPtr Uri::parse(const char* text) { return parse(Bytes::Use(text)); }
UriPtr Uri::parse(const QString& text) { return parse(Bytes(text.toUtf8())); }

UriPtr Uri::parse(const Bytes& text)
{
    const QByteArray input = text.toByteArray().trimmed();
    if (input.isEmpty())
        return UriPtr();

    UriPtr uri(new Uri);
    QByteArray address;

    // Name-addr form: a display name (quoted or not) and the URI in angle brackets.
    int open = -1;
    // In a quoted display name a backslash escapes the next character; after the closing quote
    // only blanks may come before '<'.
    if (input.startsWith('"')) {
        QByteArray name;
        int i = 1;
        bool closed = false;
        for (; i < input.size(); ++i) {
            const char c = input.at(i);
            if (c == '\\' && i + 1 < input.size()) {
                name += input.at(++i);
            } else if (c == '"') {
                closed = true;
                break;
            } else {
                name += c;
            }
        }
        if (!closed)
            return UriPtr();
        ++i;
        while (i < input.size() && (input.at(i) == ' ' || input.at(i) == '\t'))
            ++i;
        if (i >= input.size() || input.at(i) != '<')
            return UriPtr();
        open = i;
        uri->m_displayName = bytes(name);
    } else {
        // In the unquoted form, everything before the first '<' is the display name, trimmed. It
        // may be empty, as in "<sip:a@b>".
        open = input.indexOf('<');
        if (open >= 0) {
            const QByteArray name = input.left(open).trimmed();
            if (name.contains('"') || name.contains('>'))
                return UriPtr();
            uri->m_displayName = bytes(name);
        }
    }

    if (open >= 0) {
        const int close = input.indexOf('>', open + 1);
        if (close < 0)
            return UriPtr();
        address = input.mid(open + 1, close - open - 1).trimmed();
        // Text after '>' must be ';'-separated parameters. E.g. "<sip:a@b>;tag=1" stores tag=1 in
        // m_headerParameters, not among the URI's own parameters.
        const QByteArray rest = input.mid(close + 1).trimmed();
        if (!rest.isEmpty()) {
            if (!rest.startsWith(';') || !parseParameters(rest.mid(1), uri->m_headerParameters))
                return UriPtr();
        }
    } else {
        // Without a '<', any '>' makes the input invalid.
        if (input.contains('>'))
            return UriPtr();
        address = input;
    }

    if (address.isEmpty() || !allUriChars(address))
        return UriPtr();

    const int colon = address.indexOf(':');
    // A result of zero or less rejects both a missing separator and an empty scheme such as
    // ":a@b".
    if (colon <= 0)
        return UriPtr();
    const QByteArray scheme = address.left(colon).toLower();
    QByteArray body = address.mid(colon + 1);
    if (scheme != "sip" && scheme != "sips" && scheme != "tel")
        return UriPtr();
    uri->m_scheme = bytes(scheme);

    // A tel URI has no host, user info or headers: the number goes into m_username, and everything
    // after the first ';' is parsed as parameters.
    if (scheme == "tel") {
        const int semicolon = body.indexOf(';');
        const QByteArray number = semicolon < 0 ? body : body.left(semicolon);
        if (!isTelNumber(number))
            return UriPtr();
        uri->m_username = bytes(number);
        if (semicolon >= 0 && !parseParameters(body.mid(semicolon + 1), uri->m_parameters))
            return UriPtr();
        return uri;
    }

    // The headers after '?' are split off first and kept as raw, undecoded text, so an '@' inside
    // them does not reach the user part.
    const int question = body.indexOf('?');
    if (question >= 0) {
        uri->m_headers = bytes(body.mid(question + 1));
        body.truncate(question);
    }

    // The first '@' ends the user info, and a password follows the first ':' inside it. An empty
    // user, as in "sip::pw@host", fails.
    const int at = body.indexOf('@');
    QByteArray hostPart = body;
    if (at >= 0) {
        const QByteArray userInfo = body.left(at);
        const int passwordColon = userInfo.indexOf(':');
        const QByteArray user = passwordColon < 0 ? userInfo : userInfo.left(passwordColon);
        if (user.isEmpty())
            return UriPtr();
        uri->m_username = bytes(user);
        if (passwordColon >= 0)
            uri->m_password = bytes(userInfo.mid(passwordColon + 1));
        hostPart = body.mid(at + 1);
    }

    const int semicolon = hostPart.indexOf(';');
    QByteArray hostPort = semicolon < 0 ? hostPart : hostPart.left(semicolon);
    // Parameters are split off before the port, so a ';' is never read as part of the port.
    if (semicolon >= 0 && !parseParameters(hostPart.mid(semicolon + 1), uri->m_parameters))
        return UriPtr();

    QByteArray host = hostPort;
    QByteArray port;
    // A bracketed host keeps its brackets and looks for the port only after ']', because the
    // address itself contains colons: "[::1]:5060" gives host "[::1]" and port 5060.
    if (hostPort.startsWith('[')) {
        const int bracket = hostPort.indexOf(']');
        if (bracket < 0)
            return UriPtr();
        host = hostPort.left(bracket + 1);
        const QByteArray after = hostPort.mid(bracket + 1);
        if (!after.isEmpty()) {
            if (!after.startsWith(':'))
                return UriPtr();
            port = after.mid(1);
            if (port.isEmpty())
                return UriPtr();
        }
    } else {
        const int portColon = hostPort.indexOf(':');
        if (portColon >= 0) {
            host = hostPort.left(portColon);
            port = hostPort.mid(portColon + 1);
            if (port.isEmpty())
                return UriPtr();
        }
    }
    if (!isHostName(host))
        return UriPtr();
    uri->m_host = bytes(host);

    if (!port.isEmpty()) {
        // A port has at most five digits and must lie in 1 to 65535, so "0" and "70000" fail. The
        // length check also keeps toInt from overflowing.
        if (port.size() > 5)
            return UriPtr();
        for (char c : port)
            if (!isDigit(c))
                return UriPtr();
        const int number = port.toInt();
        if (number < 1 || number > 65535)
            return UriPtr();
        uri->m_port = number;
    }
    return uri;
}

// Rebuilds "scheme:user:password@host:port;params?headers". With withDisplayName set, the
// angle-bracket form is used only when there is a display name or there are header parameters,
// e.g. "\"Al\" <sip:al@h>;tag=1".
Bytes Uri::toString(bool withDisplayName) const
{
    QByteArray address = m_scheme.toByteArray();
    address += ':';
    if (isTel()) {
        address += m_username.toByteArray();
    } else {
        if (!m_username.isEmpty()) {
            address += m_username.toByteArray();
            if (!m_password.isEmpty()) {
                address += ':';
                address += m_password.toByteArray();
            }
            address += '@';
        }
        address += m_host.toByteArray();
        if (m_port > 0) {
            address += ':';
            address += QByteArray::number(m_port);
        }
    }
    // Parameters are printed for tel too, right after the number, matching how parse stored them.
    appendParameters(address, m_parameters);
    if (!isTel() && !m_headers.isEmpty()) {
        address += '?';
        address += m_headers.toByteArray();
    }

    if (!withDisplayName || (m_displayName.isEmpty() && m_headerParameters.isEmpty()))
        return bytes(address);

    QByteArray out;
    if (!m_displayName.isEmpty()) {
        out += quote(m_displayName.toByteArray());
        out += ' ';
    }
    out += '<';
    out += address;
    out += '>';
    appendParameters(out, m_headerParameters);
    return bytes(out);
}

// Decodes %XX escapes. A '%' that is not followed by two hex digits is copied as it is, so "50%"
// and "%zz" pass through unchanged; a null input stays null.
Bytes UrlDecode(const Bytes& text)
{
    if (text.isNull())
        return Bytes();
    const QByteArray& in = text.toByteArray();
    QByteArray out;
    out.reserve(in.size());
    for (int i = 0; i < in.size(); ++i) {
        const char c = in.at(i);
        if (c == '%' && i + 2 < in.size() && isHexDigit(in.at(i + 1)) && isHexDigit(in.at(i + 2))) {
            // E.g. "%2F" gives 2*16+15 = 47, which is '/'.
            out += static_cast<char>(hexValue(in.at(i + 1)) * 16 + hexValue(in.at(i + 2)));
            i += 2;
        } else {
            out += c;
        }
    }
    return bytes(out);
}

} // namespace Sip
} // namespace Lattix
