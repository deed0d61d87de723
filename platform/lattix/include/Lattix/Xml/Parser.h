#pragma once

#include <Lattix/Bytes.h>
#include <Lattix/Xml/Element.h>

namespace Lattix {
namespace Xml {

class Parser
{
public:
    // Encoding values for parse(). Auto reads the encoding the document declares (byte-order mark or XML
    // declaration, UTF-8 when it declares none); the others override the declaration.
    enum Encoding { Auto = 0, Utf8 = 1, Latin1 = 2 };

    // Parses a whole document and returns its root element. A document that is not well-formed gives a
    // null pointer and one error-level line with the line, column and the reader's message.
    static ElementPtr parse(const Bytes& data, int encoding = Auto);
};

} // namespace Xml
} // namespace Lattix
