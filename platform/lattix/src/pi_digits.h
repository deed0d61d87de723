#pragma once

// The hexadecimal digits of pi's fractional part, computed with Machin's formula in fixed-point arithmetic.
// Blowfish's initial subkeys are these digits; the build runs this once and compiles the result in.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Lattix {
namespace Crypto {
namespace PiDigits {

constexpr int kSubkeyWords = 18 + 4 * 256;

// Fixed-point binary number: word 0 is the integer part, words 1..n the fraction, most significant first.
using Fixed = std::vector<uint32_t>;

inline void divideInPlace(Fixed& value, uint32_t divisor)
{
    uint64_t remainder = 0;
    for (auto& word : value) {
        const uint64_t current = (remainder << 32) | word;
        word = static_cast<uint32_t>(current / divisor);
        remainder = current % divisor;
    }
}

inline void multiplyInPlace(Fixed& value, uint32_t factor)
{
    uint64_t carry = 0;
    for (auto it = value.rbegin(); it != value.rend(); ++it) {
        const uint64_t current = uint64_t(*it) * factor + carry;
        *it = static_cast<uint32_t>(current);
        carry = current >> 32;
    }
}

inline void addInPlace(Fixed& target, const Fixed& addend)
{
    uint64_t carry = 0;
    for (std::size_t i = target.size(); i-- > 0;) {
        const uint64_t sum = uint64_t(target[i]) + addend[i] + carry;
        target[i] = static_cast<uint32_t>(sum);
        carry = sum >> 32;
    }
}

inline void subtractInPlace(Fixed& target, const Fixed& subtrahend)
{
    int64_t borrow = 0;
    for (std::size_t i = target.size(); i-- > 0;) {
        int64_t difference = int64_t(target[i]) - int64_t(subtrahend[i]) - borrow;
        borrow = 0;
        if (difference < 0) {
            difference += int64_t(1) << 32;
            borrow = 1;
        }
        target[i] = static_cast<uint32_t>(difference);
    }
}

inline bool isZero(const Fixed& value)
{
    for (uint32_t word : value)
        if (word)
            return false;
    return true;
}

// arctan(1/x) = 1/x - 1/(3x^3) + 1/(5x^5) - ...
inline Fixed arctanOfInverse(uint32_t x, std::size_t words)
{
    Fixed power(words, 0);
    power[0] = 1;
    divideInPlace(power, x); // 1/x
    Fixed sum = power;
    Fixed term(words, 0);
    const uint32_t xSquared = x * x;
    bool subtract = true;
    for (uint32_t n = 3;; n += 2) {
        divideInPlace(power, xSquared);
        if (isZero(power))
            break;
        term = power;
        divideInPlace(term, n);
        if (subtract)
            subtractInPlace(sum, term);
        else
            addInPlace(sum, term);
        subtract = !subtract;
    }
    return sum;
}

// pi = 16 arctan(1/5) - 4 arctan(1/239) (Machin), to kSubkeyWords fractional words plus guard words
// that absorb the truncation error of the series.
inline std::array<uint32_t, kSubkeyWords> computePiWords()
{
    constexpr std::size_t guard = 4;
    const std::size_t words = 1 + kSubkeyWords + guard;
    Fixed pi = arctanOfInverse(5, words);
    multiplyInPlace(pi, 16);
    Fixed small = arctanOfInverse(239, words);
    multiplyInPlace(small, 4);
    subtractInPlace(pi, small);

    std::array<uint32_t, kSubkeyWords> result{};
    for (int i = 0; i < kSubkeyWords; ++i)
        result[std::size_t(i)] = pi[std::size_t(i) + 1];
    return result;
}

} // namespace PiDigits
} // namespace Crypto
} // namespace Lattix
