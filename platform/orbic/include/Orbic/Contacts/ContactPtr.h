#pragma once

// The pointers the core hands out for contacts and groups: non-owning, null once the object is destroyed.

#include <Orbic/Contacts/IContact.h>
#include <Orbic/Contacts/IGroup.h>
#include <Orbic/Utils/SharedPointer.h>

#include <QList>
#include <QMetaType>

namespace Orbic {
namespace Contacts {

using ContactPtr = Orbic::Utils::SharedPointer<Orbic::Contacts::IContact>;
using GroupPtr = Orbic::Utils::SharedPointer<Orbic::Contacts::IGroup>;

namespace Const {
using ContactPtr = Orbic::Utils::Const::SharedPointer<Orbic::Contacts::IContact>;
}

} // namespace Contacts
} // namespace Orbic

Q_DECLARE_METATYPE(Orbic::Contacts::ContactPtr)
Q_DECLARE_METATYPE(Orbic::Contacts::Const::ContactPtr)
Q_DECLARE_METATYPE(Orbic::Contacts::GroupPtr)
Q_DECLARE_METATYPE(QList<Orbic::Contacts::ContactPtr>)
