/*
 * Defines the constructor and destructor of SmileysPtr, which registers as RefCountable under its
 * full class name.
 */
#include <Orbic/Models/SmileysPtr.h>

namespace Orbic {
namespace Models {

SmileysPtr::SmileysPtr(QObject* parent)
    : QObject(parent)
    , Lattix::Core::Refcounting::RefCountable("Orbic::Models::SmileysPtr", true)
{
}

SmileysPtr::~SmileysPtr() = default;

} // namespace Models
} // namespace Orbic
