#pragma once

// Intrusive reference counting: objects derived from RefCountable carry their own count and are held by
// SmartPtr<T>. Failed checks are logged as "Assertion '<expression>' failed: <message>" at error level under
// "AppLogger", followed by a stack backtrace, and the program goes on.

#include <Lattix/Core/Logging.h>

#include <QHash>

#include <atomic>
#include <cstddef>
#include <type_traits>
#include <utility>

namespace Lattix {
namespace Core {
namespace Refcounting {

// A count at or above this is taken for a leak or a corrupted object.
constexpr int REFCOUNT_MAX = 10000;

namespace Detail {
inline void assertionFailed(const char* file, int line, const char* function, const char* expression,
                            const char* message)
{
    Logging::ApacheLogger(file, line, function, Logging::Error, "AppLogger")
        << "Assertion '" << expression << "' failed: " << message;
    ::Lattix::do_backtrace();
}
} // namespace Detail

#define LATTIX_REFCOUNT_CHECK(condition, message)                                                               \
    do {                                                                                                      \
        if (!(condition))                                                                                     \
            ::Lattix::Core::Refcounting::Detail::assertionFailed(                                             \
                __FILE__, __LINE__, ::Lattix::Core::Logging::qualifiedName(__PRETTY_FUNCTION__).constData(), \
                #condition, message);                                                                         \
    } while (false)

// Base of every counted object. A new object has count 0; the first SmartPtr takes it to 1. When the count
// falls from 1 to 0 the object deletes itself if its delete-at-zero flag is set. The count is atomic, so
// pointers to one object may be copied and dropped on several threads.
class RefCountable
{
public:
    explicit RefCountable(const char* typeName = "", bool deleteAtZero = true)
        : m_TypeName(typeName ? typeName : "")
        , m_DeleteAtZero(deleteAtZero)
    {
    }

    // A copy is a new object: it starts without references but keeps the type name and the flags.
    RefCountable(const RefCountable& other)
        : m_TypeName(other.m_TypeName)
        , m_DeleteAtZero(other.m_DeleteAtZero)
        , m_Trace(other.m_Trace.load())
    {
    }
    // Assignment copies the state of the object, never its count.
    RefCountable& operator=(const RefCountable&) { return *this; }

    virtual ~RefCountable() = default;

    // Takes one reference; returns the new count.
    int Reference() { return m_RefCount.fetch_add(1, std::memory_order_relaxed) + 1; }

    // Drops one reference; returns the new count. At 0 the object is released (deleted when its
    // delete-at-zero flag is set) and must not be touched any more. Releasing at count 0 is logged and
    // changes nothing.
    int Unreference()
    {
        int current = m_RefCount.load(std::memory_order_relaxed);
        do {
            if (current <= 0) {
                LATTIX_REFCOUNT_CHECK(m_RefCount > 0, "\"Refcount underflow!\"");
                return 0;
            }
        } while (!m_RefCount.compare_exchange_weak(current, current - 1, std::memory_order_acq_rel,
                                                   std::memory_order_relaxed));
        if (current == 1 && m_DeleteAtZero)
            lastReferenceReleased();
        return current - 1;
    }

    int ReferenceCount() const { return m_RefCount.load(std::memory_order_relaxed); }

    // With the trace flag set, every SmartPtr that references or releases this object logs it.
    void setTrace(bool trace) { m_Trace = trace; }
    bool trace() const { return m_Trace; }

    void setDeleteAtZero(bool deleteAtZero) { m_DeleteAtZero = deleteAtZero; }
    bool deleteAtZero() const { return m_DeleteAtZero; }

    const char* typeName() const { return m_TypeName; }

protected:
    // Called when the last reference of an object with delete-at-zero set was released. A plain delete also
    // removes a QObject from its parent's children. Objects that may be released from inside their own
    // signal emissions override this (e.g. with deleteLater()).
    virtual void lastReferenceReleased() { delete this; }

private:
    std::atomic<int> m_RefCount{0};
    const char* m_TypeName;
    bool m_DeleteAtZero;
    std::atomic<bool> m_Trace{false};
};

// Owning pointer to a RefCountable: references its object when made or assigned, releases it when destroyed
// or reassigned.
//
// Dereferencing a null pointer logs "Assertion 'm_T' failed: \"NULL pointer dereference\"" with a backtrace.
// It does not crash where it can be avoided: for a default-constructible T, operator-> and operator* then
// give a placeholder object (one per type, default-constructed, kept alive until exit and never deleted
// through a SmartPtr) so that a forgotten null check reads empty values. For other types operator-> returns
// nullptr and operator* must not be used on a null pointer.
template <class T>
class SmartPtr
{
    template <class U>
    friend class SmartPtr;

public:
    using element_type = T;

    SmartPtr() noexcept = default;
    SmartPtr(std::nullptr_t) noexcept {}
    SmartPtr(T* object) : m_T(object) { acquire(); }
    SmartPtr(const SmartPtr& other) : m_T(other.m_T) { acquire(); }
    SmartPtr(SmartPtr&& other) noexcept : m_T(other.m_T) { other.m_T = nullptr; }

    template <class U, class = std::enable_if_t<std::is_convertible<U*, T*>::value>>
    SmartPtr(const SmartPtr<U>& other) : m_T(other.m_T)
    {
        acquire();
    }
    template <class U, class = std::enable_if_t<std::is_convertible<U*, T*>::value>>
    SmartPtr(SmartPtr<U>&& other) noexcept : m_T(other.m_T)
    {
        other.m_T = nullptr;
    }

    ~SmartPtr() { release(); }

    SmartPtr& operator=(const SmartPtr& other)
    {
        reset(other.m_T);
        return *this;
    }
    SmartPtr& operator=(SmartPtr&& other) noexcept
    {
        if (this != &other) {
            T* taken = other.m_T;
            other.m_T = nullptr;
            release();
            m_T = taken;
        }
        return *this;
    }
    template <class U, class = std::enable_if_t<std::is_convertible<U*, T*>::value>>
    SmartPtr& operator=(const SmartPtr<U>& other)
    {
        reset(other.m_T);
        return *this;
    }
    SmartPtr& operator=(T* object)
    {
        reset(object);
        return *this;
    }
    SmartPtr& operator=(std::nullptr_t)
    {
        reset();
        return *this;
    }

    // Points to `object`. The new object is referenced before the old one is released, so resetting to the
    // object already held, or to one the old object owns, is safe.
    void reset(T* object = nullptr)
    {
        if (object == m_T)
            return;
        T* old = m_T;
        m_T = object;
        acquire();
        releaseObject(old);
    }

    void swap(SmartPtr& other) noexcept { std::swap(m_T, other.m_T); }

    T* Ptr() const noexcept { return m_T; }
    T* get() const noexcept { return m_T; }
    bool isNull() const noexcept { return !m_T; }
    explicit operator bool() const noexcept { return m_T != nullptr; }

    T* operator->() const
    {
        if (!m_T) {
            LATTIX_REFCOUNT_CHECK(m_T, "\"NULL pointer dereference\"");
            return placeholder();
        }
        return m_T;
    }
    T& operator*() const { return *operator->(); }

private:
    using Mutable = std::remove_const_t<T>;

    static T* placeholder() { return makePlaceholder(std::integral_constant<bool, canPlaceholder()>()); }
    static constexpr bool canPlaceholder()
    {
        return std::is_default_constructible<Mutable>::value && !std::is_abstract<Mutable>::value;
    }
    static T* makePlaceholder(std::true_type)
    {
        // Referenced once and never released, so no SmartPtr that picks it up can delete it.
        static Mutable* object = [] {
            auto* created = new Mutable;
            created->Reference();
            return created;
        }();
        return object;
    }
    static T* makePlaceholder(std::false_type) { return nullptr; }

    void acquire()
    {
        if (!m_T)
            return;
        auto* object = const_cast<Mutable*>(m_T);
        if (object->trace()) {
            LATTIX_LOG(Logging::Trace, "AppLogger") << "SmartPtr " << static_cast<const void*>(this)
                                                    << " calling Reference() for " << static_cast<const void*>(m_T);
        }
        object->Reference();
        LATTIX_REFCOUNT_CHECK(!m_T || m_T->ReferenceCount() < REFCOUNT_MAX, "\"Refcount error!\"");
    }

    void release()
    {
        // Cleared before the release: the object's destructor may look at this pointer again.
        T* object = m_T;
        m_T = nullptr;
        releaseObject(object);
    }

    void releaseObject(T* released)
    {
        if (!released)
            return;
        auto* object = const_cast<Mutable*>(released);
        if (object->trace()) {
            LATTIX_LOG(Logging::Trace, "AppLogger") << "SmartPtr " << static_cast<const void*>(this)
                                                    << " calling Unreference() for " << static_cast<const void*>(object);
        }
        object->Unreference();
    }

    T* m_T = nullptr;
};

template <class T, class U>
inline bool operator==(const SmartPtr<T>& a, const SmartPtr<U>& b) noexcept { return a.Ptr() == b.Ptr(); }
template <class T, class U>
inline bool operator!=(const SmartPtr<T>& a, const SmartPtr<U>& b) noexcept { return a.Ptr() != b.Ptr(); }
template <class T, class U>
inline bool operator<(const SmartPtr<T>& a, const SmartPtr<U>& b) noexcept { return a.Ptr() < b.Ptr(); }
template <class T, class U>
inline bool operator==(const SmartPtr<T>& a, const U* b) noexcept { return a.Ptr() == b; }
template <class T, class U>
inline bool operator==(const U* a, const SmartPtr<T>& b) noexcept { return a == b.Ptr(); }
template <class T, class U>
inline bool operator!=(const SmartPtr<T>& a, const U* b) noexcept { return a.Ptr() != b; }
template <class T, class U>
inline bool operator!=(const U* a, const SmartPtr<T>& b) noexcept { return a != b.Ptr(); }
template <class T>
inline bool operator==(const SmartPtr<T>& a, std::nullptr_t) noexcept { return a.isNull(); }
template <class T>
inline bool operator==(std::nullptr_t, const SmartPtr<T>& a) noexcept { return a.isNull(); }
template <class T>
inline bool operator!=(const SmartPtr<T>& a, std::nullptr_t) noexcept { return !a.isNull(); }
template <class T>
inline bool operator!=(std::nullptr_t, const SmartPtr<T>& a) noexcept { return !a.isNull(); }

template <class T>
inline uint qHash(const SmartPtr<T>& pointer, uint seed = 0) noexcept
{
    return ::qHash(static_cast<const void*>(pointer.Ptr()), seed);
}

// Casts between counted pointers; the result shares the object (null when a dynamic cast fails).
template <class T, class U>
inline SmartPtr<T> static_pointer_cast(const SmartPtr<U>& pointer)
{
    return SmartPtr<T>(static_cast<T*>(pointer.Ptr()));
}
template <class T, class U>
inline SmartPtr<T> dynamic_pointer_cast(const SmartPtr<U>& pointer)
{
    return SmartPtr<T>(dynamic_cast<T*>(pointer.Ptr()));
}

} // namespace Refcounting

using Refcounting::RefCountable;

} // namespace Core
} // namespace Lattix
