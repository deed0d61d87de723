#pragma once

#include <QVector>

#include <initializer_list>

namespace Lattix {
namespace Container {

// An ordered list of values (XML children, URI parameters ...). Iterates in insertion order.
template <class T>
class List
{
public:
    using value_type = T;
    using const_iterator = typename QVector<T>::const_iterator;
    using iterator = const_iterator;

    List() = default;
    List(std::initializer_list<T> values) : m_items(values) {}

    int size() const { return m_items.size(); }
    int count() const { return m_items.size(); }
    int Count() const { return m_items.size(); }
    bool isEmpty() const { return m_items.isEmpty(); }

    // Index must be in 0..size()-1.
    const T& at(int index) const { return m_items.at(index); }
    const T& operator[](int index) const { return m_items.at(index); }
    const T& first() const { return m_items.first(); }
    const T& last() const { return m_items.last(); }
    // The value at `index`, or `fallback` when out of range.
    T value(int index, const T& fallback = T()) const { return m_items.value(index, fallback); }

    const_iterator begin() const { return m_items.cbegin(); }
    const_iterator end() const { return m_items.cend(); }
    const_iterator cbegin() const { return m_items.cbegin(); }
    const_iterator cend() const { return m_items.cend(); }

    void append(const T& value) { m_items.append(value); }
    void clear() { m_items.clear(); }

    bool operator==(const List& other) const { return m_items == other.m_items; }
    bool operator!=(const List& other) const { return m_items != other.m_items; }

private:
    QVector<T> m_items;
};

} // namespace Container
} // namespace Lattix
