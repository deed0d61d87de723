#pragma once

// Non-owning pointers that become null when their object is destroyed. The object derives from
// DestructionObserver, which keeps a small token alive as long as any pointer refers to it; the observer marks the
// token dead when the object goes, so every SharedPointer to it reads null from then on.

#include <QHashFunctions>
#include <QtGlobal>

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

namespace Orbic {
namespace Utils {

class DestructionObserver
{
public:
    // Shared between an object and the pointers to it; `alive` turns false when the object is destroyed.
    struct Token
    {
        bool alive = true;
    };

    DestructionObserver() = default;
    // A copy is another object with its own pointers.
    DestructionObserver(const DestructionObserver&) {}
    DestructionObserver& operator=(const DestructionObserver&) { return *this; }
    virtual ~DestructionObserver() { notifyDestruction(); }

    std::shared_ptr<Token> destructionToken() const
    {
        if (!m_token)
            m_token = std::make_shared<Token>();
        return m_token;
    }

protected:
    // Makes every pointer to this object null. Destructors call it first, so that pointers are already null
    // while the rest of the object is torn down (for QObjects: before destroyed() is emitted).
    void notifyDestruction()
    {
        if (m_token)
            m_token->alive = false;
    }

private:
    mutable std::shared_ptr<Token> m_token;
};

template <class T>
class SharedPointer
{
public:
    SharedPointer() = default;
    SharedPointer(std::nullptr_t) {}
    SharedPointer(T* object)
        : m_object(object)
        , m_token(object ? tokenOf(object) : nullptr)
    {
    }
    template <class U, class = typename std::enable_if<std::is_convertible<U*, T*>::value>::type>
    SharedPointer(const SharedPointer<U>& other)
        : m_object(other.Ptr())
        , m_token(m_object ? other.token() : nullptr)
    {
    }

    bool isNull() const { return !m_object || !m_token || !m_token->alive; }
    T* Ptr() const { return isNull() ? nullptr : m_object; }
    T* data() const { return Ptr(); }
    T* operator->() const
    {
        Q_ASSERT_X(!isNull(), "Orbic::Utils::SharedPointer", "null pointer dereference");
        return Ptr();
    }
    T& operator*() const
    {
        Q_ASSERT_X(!isNull(), "Orbic::Utils::SharedPointer", "null pointer dereference");
        return *Ptr();
    }
    explicit operator bool() const { return !isNull(); }

    void reset()
    {
        m_object = nullptr;
        m_token.reset();
    }

    // Internal: the destruction token shared with the object.
    const std::shared_ptr<DestructionObserver::Token>& token() const { return m_token; }

private:
    static std::shared_ptr<DestructionObserver::Token> tokenOf(T* object)
    {
        static_assert(std::is_base_of<DestructionObserver, T>::value,
                      "Orbic::Utils::SharedPointer needs a type derived from Orbic::Utils::DestructionObserver");
        return static_cast<const DestructionObserver*>(object)->destructionToken();
    }

    T* m_object = nullptr;
    std::shared_ptr<DestructionObserver::Token> m_token;
};

// Pointers compare by the object they point to now: two pointers to destroyed objects are equal (both null).
template <class T, class U>
bool operator==(const SharedPointer<T>& a, const SharedPointer<U>& b)
{
    return a.Ptr() == b.Ptr();
}
template <class T, class U>
bool operator!=(const SharedPointer<T>& a, const SharedPointer<U>& b)
{
    return a.Ptr() != b.Ptr();
}
template <class T>
bool operator==(const SharedPointer<T>& a, const T* b)
{
    return a.Ptr() == b;
}
template <class T>
bool operator!=(const SharedPointer<T>& a, const T* b)
{
    return a.Ptr() != b;
}
template <class T>
bool operator==(const SharedPointer<T>& a, std::nullptr_t)
{
    return a.isNull();
}
template <class T>
bool operator!=(const SharedPointer<T>& a, std::nullptr_t)
{
    return !a.isNull();
}
template <class T>
bool operator<(const SharedPointer<T>& a, const SharedPointer<T>& b)
{
    return std::less<const T*>()(a.Ptr(), b.Ptr());
}
template <class T>
uint qHash(const SharedPointer<T>& pointer, uint seed = 0)
{
    return ::qHash(static_cast<const void*>(pointer.Ptr()), seed);
}

namespace Const {

// The same pointer to a const object.
template <class T>
class SharedPointer
{
public:
    SharedPointer() = default;
    SharedPointer(std::nullptr_t) {}
    SharedPointer(const T* object)
        : m_object(object)
        , m_token(object ? static_cast<const DestructionObserver*>(object)->destructionToken() : nullptr)
    {
    }
    template <class U, class = typename std::enable_if<std::is_convertible<const U*, const T*>::value>::type>
    SharedPointer(const Utils::SharedPointer<U>& other)
        : m_object(other.Ptr())
        , m_token(m_object ? other.token() : nullptr)
    {
    }
    template <class U, class = typename std::enable_if<std::is_convertible<const U*, const T*>::value>::type>
    SharedPointer(const SharedPointer<U>& other)
        : m_object(other.Ptr())
        , m_token(m_object ? other.token() : nullptr)
    {
    }

    bool isNull() const { return !m_object || !m_token || !m_token->alive; }
    const T* Ptr() const { return isNull() ? nullptr : m_object; }
    const T* data() const { return Ptr(); }
    const T* operator->() const
    {
        Q_ASSERT_X(!isNull(), "Orbic::Utils::Const::SharedPointer", "null pointer dereference");
        return Ptr();
    }
    const T& operator*() const
    {
        Q_ASSERT_X(!isNull(), "Orbic::Utils::Const::SharedPointer", "null pointer dereference");
        return *Ptr();
    }
    explicit operator bool() const { return !isNull(); }

    void reset()
    {
        m_object = nullptr;
        m_token.reset();
    }

    const std::shared_ptr<DestructionObserver::Token>& token() const { return m_token; }

private:
    const T* m_object = nullptr;
    std::shared_ptr<DestructionObserver::Token> m_token;
};

template <class T, class U>
bool operator==(const SharedPointer<T>& a, const SharedPointer<U>& b)
{
    return a.Ptr() == b.Ptr();
}
template <class T, class U>
bool operator!=(const SharedPointer<T>& a, const SharedPointer<U>& b)
{
    return a.Ptr() != b.Ptr();
}
template <class T>
bool operator<(const SharedPointer<T>& a, const SharedPointer<T>& b)
{
    return std::less<const T*>()(a.Ptr(), b.Ptr());
}
template <class T>
uint qHash(const SharedPointer<T>& pointer, uint seed = 0)
{
    return ::qHash(static_cast<const void*>(pointer.Ptr()), seed);
}

} // namespace Const

} // namespace Utils
} // namespace Orbic
