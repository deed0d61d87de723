#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QVariantList>

namespace Orbic {
namespace Utils {

// Invokes one method of an object by its signature, with fixed arguments, whenever exec() runs (connect a trigger
// to it). The signature is given as "method( types )"; each argument is converted to its parameter's type when
// invoked (a QObject pointer argument must be an object of the parameter's class, or null). Nothing happens once
// the object is gone; a signature the object lacks, or arguments that do not fit, are logged.
class MetaFunctor : public QObject
{
    Q_OBJECT

public:
    MetaFunctor(QObject* object, const char* method, QVariantList args, QObject* parent = nullptr);
    ~MetaFunctor() override;

    QObject* getObject() const { return m_object.data(); }
    QByteArray getSignature() const { return m_signature; }
    QVariantList getArguments() const { return m_args; }
    void setArguments(const QVariantList& args) { m_args = args; }

public slots:
    // Invokes the method; true when it was invoked.
    bool exec();

private:
    QPointer<QObject> m_object;
    QByteArray m_signature;
    QVariantList m_args;
};

} // namespace Utils
} // namespace Orbic
