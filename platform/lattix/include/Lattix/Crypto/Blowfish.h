#pragma once

#include <Lattix/Bytes.h>

#include <QByteArray>

#include <array>
#include <cstdint>

namespace Lattix {
namespace Crypto {

// The Blowfish block cipher (64-bit blocks, keys of 4 to 56 bytes).
// Mode 2 is CBC with PKCS#7 padding and a random 8-byte IV written before the cipher text;
// mode 1 is ECB with PKCS#7 padding. A cipher is keyed once and then used by pointer.
class Blowfish
{
public:
    enum Mode { ECB = 1, CBC = 2 };

    Blowfish();
    // Keys the cipher; false for a key outside 4..56 bytes or an unknown mode.
    bool Initialize(const Bytes& key, int mode);
    bool isInitialized() const { return m_initialized; }
    int mode() const { return m_mode; }

    // Whole-message encryption in the keyed mode; empty result when not keyed.
    QByteArray encrypt(const QByteArray& plain) const;
    // CBC encryption with a caller-chosen 8-byte IV (written before the cipher text, as encrypt does);
    // for reproducible output. Empty result when not keyed or the IV is not 8 bytes long.
    QByteArray encrypt(const QByteArray& plain, const QByteArray& iv) const;
    // Inverse of encrypt; a null QByteArray when the data is damaged or the key is wrong (bad padding).
    QByteArray decrypt(const QByteArray& cipher) const;

    // Single 64-bit block operations (for known-answer tests).
    void encryptBlock(uint32_t& left, uint32_t& right) const;
    void decryptBlock(uint32_t& left, uint32_t& right) const;

    // The initial subkeys: the fractional hexadecimal digits of pi, 18 P words then 4 x 256 S words.
    // Computed once per process on first use.
    static const std::array<uint32_t, 18 + 4 * 256>& initialSubkeys();

private:
    uint32_t f(uint32_t x) const;
    QByteArray encryptCbc(const QByteArray& plain, const QByteArray& iv) const;

    std::array<uint32_t, 18> m_p{};
    std::array<std::array<uint32_t, 256>, 4> m_s{};
    int m_mode = CBC;
    bool m_initialized = false;
};

} // namespace Crypto
} // namespace Lattix
