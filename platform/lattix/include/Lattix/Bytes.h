#pragma once

#include <QByteArray>
#include <QString>

namespace Lattix {

// A byte string. A null Bytes (never assigned) differs from an empty one.
class Bytes
{
public:
    Bytes() = default;
    explicit Bytes(const QByteArray& data) : m_data(data), m_null(data.isNull()) {}

    // Copies `length` bytes from `data`; a null pointer or a negative length gives a null Bytes.
    static Bytes Copy(const void* data, int length);
    // Wraps a constant C string; length -1 means up to the terminating zero. The text is copied, so a
    // temporary buffer may be passed. A null pointer gives a null Bytes.
    static Bytes Use(const char* text, int length = -1);

    const char* Ptr() const { return m_data.constData(); }
    int Length() const { return m_data.size(); }
    bool isNull() const { return m_null; }
    bool isEmpty() const { return m_data.isEmpty(); }
    const QByteArray& toByteArray() const { return m_data; }

    bool operator==(const Bytes& other) const { return m_null == other.m_null && m_data == other.m_data; }
    bool operator!=(const Bytes& other) const { return !(*this == other); }
    bool operator==(const char* text) const { return !m_null && m_data == QByteArray(text); }

    // Compares ASCII letters without regard to case; 0 when equal, negative or positive like strcmp.
    int caseInsensitiveAsciiCompare(const Bytes& other) const;
    // Reads "true"/"false", "yes"/"no", "on"/"off" (any case, surrounding blanks ignored) and whole numbers
    // (0 false); `defaultValue` when it is none of them, or null or empty.
    // With allowNumbers false only the words count. `status` (may be null) tells whether the text was understood.
    bool toBool(bool defaultValue = false, bool allowNumbers = true, bool* status = nullptr) const;

private:
    QByteArray m_data;
    bool m_null = true;
};

} // namespace Lattix

// Conversions between the program's strings and byte strings (UTF-8).
inline Lattix::Bytes QSTB(const QString& text) { return Lattix::Bytes(text.toUtf8()); }
inline QString BTQS(const Lattix::Bytes& bytes) { return QString::fromUtf8(bytes.toByteArray()); }
