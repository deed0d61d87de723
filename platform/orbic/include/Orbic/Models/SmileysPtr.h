#pragma once

#include <Lattix/Core/Refcounting.h>

#include <QObject>

namespace Orbic {
namespace Models {

// The emoticon model of a session. It has a Qt parent and is also held by reference-counting pointers: the last
// release deletes it, which also takes it out of its parent's children.
class SmileysPtr : public QObject, public Lattix::Core::Refcounting::RefCountable
{
    Q_OBJECT

public:
    explicit SmileysPtr(QObject* parent);
    ~SmileysPtr() override;
};

} // namespace Models
} // namespace Orbic
