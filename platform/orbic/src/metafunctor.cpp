/*
 * Calls a named method on a QObject by its signature string, converting a stored list of QVariant
 * arguments to the method's parameter types at call time. The constructor normalizes the signature
 * once, and exec resolves it against the object's meta-object on every call. exec then builds one
 * typed storage slot per parameter and invokes the method synchronously. QObject pointer
 * parameters are class-checked and passed as raw pointers, QVariant parameters pass through
 * unchanged, and any other parameter is converted with QVariant::convert. Each failure is logged
 * and returned as false instead of making the call.
 */
#include <Orbic/Utils/MetaFunctor.h>

#include <Lattix/Core/Logging.h>

#include <QMetaMethod>

#include <vector>

namespace Orbic {
namespace Utils {

MetaFunctor::MetaFunctor(QObject* object, const char* method, QVariantList args, QObject* parent)
    : QObject(parent)
    , m_object(object)
    , m_signature(QMetaObject::normalizedSignature(method ? method : ""))
    , m_args(std::move(args))
{
}

MetaFunctor::~MetaFunctor() = default;

namespace {

// Storage for one argument converted to its parameter type.
struct Argument
{
    QByteArray typeName;
    QVariant value;
    void* pointerStorage = nullptr;
};

} // namespace

bool MetaFunctor::exec()
{
    QObject* object = m_object.data();
    // A null target makes exec fail without logging anything.
    if (!object)
        return false;
    const QMetaObject* metaObject = object->metaObject();
    const int index = metaObject->indexOfMethod(m_signature.constData());
    if (index < 0) {
        LATTIX_LOG(4, "AppLogger") << "No method " << m_signature << " on " << object;
        return false;
    }
    const QMetaMethod method = metaObject->method(index);
    const int count = method.parameterCount();
    // QMetaMethod::invoke takes at most ten arguments. Arguments must match the parameter count
    // exactly, because nothing fills in defaults.
    if (count > 10 || count != m_args.size()) {
        LATTIX_LOG(4, "AppLogger") << "Method " << m_signature << " takes " << count << " arguments, given "
                                   << m_args.size();
        return false;
    }

    // Sized once before the loop and never resized, so the addresses that generic takes into its
    // elements stay valid until invoke.
    std::vector<Argument> arguments(static_cast<size_t>(count));
    QGenericArgument generic[10];
    const QList<QByteArray> typeNames = method.parameterTypes();
    for (int i = 0; i < count; ++i) {
        const int type = method.parameterType(i);
        Argument& argument = arguments[static_cast<size_t>(i)];
        argument.typeName = typeNames.at(i);
        const QVariant& given = m_args.at(i);
        // A parameter type that is not registered but whose name ends in '*' is still treated as
        // an object pointer and checked by class name.
        const bool objectPointer = (QMetaType::typeFlags(type) & QMetaType::PointerToQObject)
                                   || (type == QMetaType::UnknownType && argument.typeName.endsWith('*'));
        if (objectPointer) {
            // A QObject pointer of the parameter's class: check the class, pass the pointer itself.
            QObject* pointer = nullptr;
            // An invalid or null argument skips the class check and passes a null pointer.
            if (given.isValid() && !given.isNull()) {
                if (QMetaType::typeFlags(given.userType()) & QMetaType::PointerToQObject)
                    pointer = *static_cast<QObject* const*>(given.constData());
                else
                    pointer = qvariant_cast<QObject*>(given);
                const QMetaObject* wanted = type != QMetaType::UnknownType ? QMetaType::metaObjectForType(type)
                                                                           : nullptr;
                // For example "QWidget*" gives "QWidget", which inherits uses when the parameter
                // type has no registered meta-object.
                const QByteArray className = argument.typeName.left(argument.typeName.size() - 1).trimmed();
                const bool fits = wanted ? wanted->cast(pointer) != nullptr : pointer && pointer->inherits(className);
                // A non-null argument that yields no QObject, or yields an object of another
                // class, rejects the whole call.
                if (!pointer || !fits) {
                    LATTIX_LOG(4, "AppLogger") << "Argument " << i << " of " << m_signature << " is not a "
                                               << className;
                    return false;
                }
            }
            argument.pointerStorage = pointer;
            // invoke reads the value through this address, so it must point at the stored pointer
            // itself.
            generic[i] = QGenericArgument(argument.typeName.constData(), &argument.pointerStorage);
            continue;
        }
        if (type == QMetaType::QVariant) {
            argument.value = given;
            generic[i] = QGenericArgument("QVariant", &argument.value);
            continue;
        }
        argument.value = given;
        // Unregistered non-pointer types are rejected outright. A value that already has the
        // parameter type is passed without conversion.
        if (type == QMetaType::UnknownType
            || (argument.value.userType() != type && !argument.value.convert(type))) {
            LATTIX_LOG(4, "AppLogger") << "Argument " << i << " of " << m_signature << " cannot become a "
                                       << argument.typeName;
            return false;
        }
        generic[i] = QGenericArgument(argument.typeName.constData(), argument.value.constData());
    }
    // Unused trailing generic slots are default-constructed, and invoke treats them as absent.
    // DirectConnection runs the method in this thread before returning, so the argument storage
    // above outlives the call; the result is invoke's success flag.
    return method.invoke(object, Qt::DirectConnection, generic[0], generic[1], generic[2], generic[3], generic[4],
                         generic[5], generic[6], generic[7], generic[8], generic[9]);
}

} // namespace Utils
} // namespace Orbic
