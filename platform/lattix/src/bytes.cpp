/*
 * Wraps a byte buffer with a separate null flag beside its QByteArray, so a default value is null
 * while a copied zero-length buffer is empty but not null. It adds an ASCII-only case-folding
 * comparison and a lenient text-to-bool conversion.
 */
#include <Lattix/Bytes.h>

#include <cstring>

namespace Lattix {

namespace {

// Folds only A to Z; bytes above 0x7F pass through unchanged, so no locale affects the result.
inline unsigned char asciiLower(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

} // namespace

Bytes Bytes::Copy(const void* data, int length)
{
    Bytes result;
    // A null pointer or a negative length yields the default, null value rather than an empty one.
    if (!data || length < 0)
        return result;
    // QByteArray(ptr, 0) is empty but not null, which is what a copy of zero bytes is.
    result.m_data = QByteArray(static_cast<const char*>(data), length);
    result.m_null = false;
    return result;
}

Bytes Bytes::Use(const char* text, int length)
{
    Bytes result;
    if (!text)
        return result;
    // A negative length means the text is NUL-terminated, e.g. Use("sip") takes length 3.
    if (length < 0)
        length = static_cast<int>(std::strlen(text));
    // A deep copy: callers pass buffers of temporaries as often as literals, and a copy never dangles.
    result.m_data = QByteArray(text, length);
    result.m_null = false;
    return result;
}

int Bytes::caseInsensitiveAsciiCompare(const Bytes& other) const
{
    const int left = m_data.size();
    const int right = other.m_data.size();
    const int common = left < right ? left : right;
    const auto* a = reinterpret_cast<const unsigned char*>(m_data.constData());
    const auto* b = reinterpret_cast<const unsigned char*>(other.m_data.constData());
    for (int i = 0; i < common; ++i) {
        const unsigned char ca = asciiLower(a[i]);
        const unsigned char cb = asciiLower(b[i]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // When one string is a prefix of the other, the shorter sorts first: "ab" against "ABC" gives
    // -1.
    if (left == right)
        return 0;
    return left < right ? -1 : 1;
}

bool Bytes::toBool(bool defaultValue, bool allowNumbers, bool* status) const
{
    // status stays false whenever the default is returned, so a caller can tell a parsed false
    // from a fallback.
    if (status)
        *status = false;
    const QByteArray text = m_data.trimmed().toLower();
    if (text.isEmpty())
        return defaultValue;

    static const char* const trueWords[] = {"true", "yes", "on"};
    static const char* const falseWords[] = {"false", "no", "off"};
    for (const char* word : trueWords) {
        if (text == word) {
            if (status)
                *status = true;
            return true;
        }
    }
    for (const char* word : falseWords) {
        if (text == word) {
            if (status)
                *status = true;
            return false;
        }
    }
    // Numbers count only on request: any nonzero integer such as "-2" is true and "0" is false,
    // while "1.5" does not parse and falls through to the default.
    if (allowNumbers) {
        bool ok = false;
        const qlonglong number = text.toLongLong(&ok);
        if (ok) {
            if (status)
                *status = true;
            return number != 0;
        }
    }
    return defaultValue;
}

} // namespace Lattix
