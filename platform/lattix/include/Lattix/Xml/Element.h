#pragma once

#include <Lattix/Bytes.h>
#include <Lattix/Container/List.h>
#include <Lattix/Core/Refcounting.h>

#include <QString>

namespace Lattix {
namespace Xml {

// One attribute of an element. An attribute that was asked for but is absent has a null name and value.
class Attribute
{
public:
    Attribute() = default;
    Attribute(const Bytes& name, const Bytes& namespaceUri, const Bytes& qualifiedName, const Bytes& value)
        : m_name(name), m_namespace(namespaceUri), m_qualifiedName(qualifiedName), m_value(value)
    {
    }

    // Local name (without prefix).
    const Bytes& Name() const { return m_name; }
    // Namespace URI; empty when the attribute has none.
    const Bytes& Namespace() const { return m_namespace; }
    // Name as written, with its prefix ("xml:lang").
    const Bytes& QualifiedName() const { return m_qualifiedName; }
    // The value with entities resolved (UTF-8); null when the attribute is absent.
    const Bytes& Value() const { return m_value; }
    bool isNull() const { return m_value.isNull(); }

private:
    Bytes m_name;
    Bytes m_namespace;
    Bytes m_qualifiedName;
    Bytes m_value;
};

class Element;
using ElementPtr = Core::Refcounting::SmartPtr<Element>;

// One element of a parsed document. Elements are counted: the root pointer keeps the whole tree alive,
// parents own their children.
class Element : public Core::Refcounting::RefCountable
{
public:
    Element();
    ~Element() override;
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    // Local name of the element ("ringer" for <ns:ringer>).
    const Bytes& Name() const { return m_name; }
    // Name as written, with its prefix.
    const Bytes& QualifiedName() const { return m_qualifiedName; }
    // Namespace URI; empty when the element has none.
    const Bytes& Namespace() const { return m_namespace; }

    // The child elements in document order.
    const Container::List<ElementPtr>& Children() const { return m_children; }
    // The first child with the given local name; null when there is none.
    ElementPtr getChild(const char* name) const;

    // The attribute with the given name. With an empty namespace the name is matched against the name as
    // written ("file", or "xml:lang" with its prefix); otherwise against the local name within that namespace.
    // An absent attribute gives an Attribute whose Value() is null.
    Attribute getAttribute(const Bytes& name, const Bytes& namespaceUri = Bytes()) const;
    Attribute getAttribute(const char* name, const char* namespaceUri = "") const;
    Attribute getAttribute(const QString& name, const QString& namespaceUri = QString()) const;
    const Container::List<Attribute>& Attributes() const { return m_attributes; }

    // The character data directly inside this element (text and CDATA, not that of its children), with
    // entities resolved; empty (not null) when there is none.
    const Bytes& Text() const { return m_text; }

    // The enclosing element; null for the root. Not owning.
    Element* Parent() const { return m_parent; }

private:
    friend class Parser;

    Bytes m_name;
    Bytes m_qualifiedName;
    Bytes m_namespace;
    Bytes m_text;
    Container::List<Attribute> m_attributes;
    Container::List<ElementPtr> m_children;
    Element* m_parent = nullptr;
};

} // namespace Xml
} // namespace Lattix
