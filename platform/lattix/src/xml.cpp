#include <Lattix/Xml/Parser.h>

#include <Lattix/Core/Logging.h>

#include <QVector>
#include <QXmlStreamReader>

namespace Lattix {
namespace Xml {

namespace {

// Never null: an empty attribute value or name is present, just empty.
Bytes utf8(const QByteArray& text) { return Bytes::Copy(text.constData(), text.size()); }
Bytes utf8(const QStringRef& text) { return utf8(text.toUtf8()); }
Bytes utf8(const QString& text) { return utf8(text.toUtf8()); }

} // namespace

Element::Element()
    : Core::Refcounting::RefCountable("Lattix::Xml::Element")
    , m_text(Bytes::Use(""))
{
}

Element::~Element()
{
    // Tear the tree down without recursion: a child held only by this tree hands its own children over before
    // it goes, so no destructor ever runs inside another. A child still held elsewhere survives without parent.
    QVector<ElementPtr> pending;
    for (const ElementPtr& child : m_children)
        pending.append(child);
    m_children.clear();
    while (!pending.isEmpty()) {
        ElementPtr element = pending.takeLast();
        if (element->ReferenceCount() == 1) {
            for (const ElementPtr& child : element->m_children)
                pending.append(child);
            element->m_children.clear();
        } else {
            element->m_parent = nullptr;
        }
    }
}

ElementPtr Element::getChild(const char* name) const
{
    for (const ElementPtr& child : m_children)
        if (child->Name() == name)
            return child;
    return ElementPtr();
}

Attribute Element::getAttribute(const Bytes& name, const Bytes& namespaceUri) const
{
    const bool anyNamespace = namespaceUri.isEmpty();
    for (const Attribute& attribute : m_attributes) {
        if (anyNamespace) {
            if (attribute.QualifiedName().toByteArray() == name.toByteArray())
                return attribute;
        } else if (attribute.Name().toByteArray() == name.toByteArray()
                   && attribute.Namespace().toByteArray() == namespaceUri.toByteArray()) {
            return attribute;
        }
    }
    return Attribute();
}

Attribute Element::getAttribute(const char* name, const char* namespaceUri) const
{
    return getAttribute(Bytes::Use(name), Bytes::Use(namespaceUri));
}

Attribute Element::getAttribute(const QString& name, const QString& namespaceUri) const
{
    return getAttribute(Bytes(name.toUtf8()), Bytes(namespaceUri.toUtf8()));
}

ElementPtr Parser::parse(const Bytes& data, int encoding)
{
    // Decoded with its length: the QByteArray overloads stop at the first NUL byte, and a document cut short there
    // would pass with whatever followed unseen.
    const QByteArray bytes = data.toByteArray();
    QXmlStreamReader reader;
    switch (encoding) {
    case Utf8:
        reader.addData(QString::fromUtf8(bytes.constData(), bytes.size()));
        break;
    case Latin1:
        reader.addData(QString::fromLatin1(bytes.constData(), bytes.size()));
        break;
    default:
        reader.addData(data.toByteArray());
        break;
    }

    ElementPtr root;
    // The open elements, innermost last; built without recursion so deep documents cannot exhaust the stack.
    QVector<Element*> open;
    QVector<QString> texts;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            ElementPtr element(new Element);
            element->m_name = utf8(reader.name());
            element->m_qualifiedName = utf8(reader.qualifiedName());
            element->m_namespace = utf8(reader.namespaceUri());
            const QXmlStreamAttributes attributes = reader.attributes();
            for (const QXmlStreamAttribute& attribute : attributes) {
                element->m_attributes.append(Attribute(utf8(attribute.name()), utf8(attribute.namespaceUri()),
                                                       utf8(attribute.qualifiedName()), utf8(attribute.value())));
            }
            if (open.isEmpty()) {
                root = element;
            } else {
                element->m_parent = open.last();
                open.last()->m_children.append(element);
            }
            open.append(element.Ptr());
            texts.append(QString());
            break;
        }
        case QXmlStreamReader::EndElement:
            if (!open.isEmpty()) {
                open.last()->m_text = utf8(texts.last());
                open.removeLast();
                texts.removeLast();
            }
            break;
        case QXmlStreamReader::Characters:
            if (!texts.isEmpty())
                texts.last() += reader.text();
            break;
        default:
            break;
        }
    }

    if (reader.hasError()) {
        LATTIX_LOG(Core::Logging::Error, "AppLogger")
            << "XML parse error at line " << qint64(reader.lineNumber()) << ", column "
            << qint64(reader.columnNumber()) << ": " << reader.errorString();
        return ElementPtr();
    }
    return root;
}

} // namespace Xml
} // namespace Lattix
