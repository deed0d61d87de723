/*
 * Encrypts and decrypts whole messages with Blowfish in ECB or CBC mode, adding and checking
 * PKCS#7 padding. Initialize must run first: it rebuilds the P array and S-boxes from the shared
 * initial subkeys and the key, and every other member reads those arrays. encrypt pads the message
 * and runs encryptBlock over each 8-byte block, chaining through encryptCbc in CBC mode; decrypt
 * runs decryptBlock in reverse order and strips the padding with unpad.
 */
#include <Lattix/Crypto/Blowfish.h>

#include <QRandomGenerator>

#include <utility>
#include <vector>

namespace Lattix {
namespace Crypto {

namespace {

constexpr int kBlock = 8;
constexpr int kSubkeyWords = 18 + 4 * 256;

// Generated at build time from pi_digits.h: kInitialSubkeys[kSubkeyWords].
#include "blowfish_tables.inc"

// Reads four bytes as one big-endian word; writeWord stores it back the same way, so blocks keep
// their byte order.
inline uint32_t readWord(const unsigned char* data)
{
    return (uint32_t(data[0]) << 24) | (uint32_t(data[1]) << 16) | (uint32_t(data[2]) << 8) | uint32_t(data[3]);
}

inline void writeWord(unsigned char* data, uint32_t word)
{
    data[0] = static_cast<unsigned char>(word >> 24);
    data[1] = static_cast<unsigned char>(word >> 16);
    data[2] = static_cast<unsigned char>(word >> 8);
    data[3] = static_cast<unsigned char>(word);
}

// Always adds 1 to 8 bytes, each holding the pad length: 13 bytes get three 0x03 bytes, and 16
// bytes get a full block of eight 0x08 bytes.
QByteArray pad(const QByteArray& plain)
{
    const int padding = kBlock - plain.size() % kBlock;
    QByteArray padded = plain;
    padded.append(QByteArray(padding, static_cast<char>(padding)));
    return padded;
}

// Strips PKCS#7 padding; a null array when the padding is malformed.
QByteArray unpad(const QByteArray& padded)
{
    if (padded.isEmpty() || padded.size() % kBlock)
        return QByteArray();
    // The last byte gives the pad length; each of those trailing bytes must carry that same value.
    const int padding = static_cast<unsigned char>(padded.at(padded.size() - 1));
    if (padding < 1 || padding > kBlock)
        return QByteArray();
    for (int i = padded.size() - padding; i < padded.size(); ++i)
        if (static_cast<unsigned char>(padded.at(i)) != padding)
            return QByteArray();
    const int length = padded.size() - padding;
    // An empty message still decrypts to an empty, non-null array.
    return length ? padded.left(length) : QByteArray("", 0);
}

} // namespace

// The table is copied into a function-local static on first call, so later calls return the same
// array.
const std::array<uint32_t, 18 + 4 * 256>& Blowfish::initialSubkeys()
{
    static const std::array<uint32_t, kSubkeyWords> words = [] {
        std::array<uint32_t, kSubkeyWords> table{};
        for (int i = 0; i < kSubkeyWords; ++i)
            table[std::size_t(i)] = kInitialSubkeys[i];
        return table;
    }();
    return words;
}

Blowfish::Blowfish() = default;

bool Blowfish::Initialize(const Bytes& key, int mode)
{
    if (mode != ECB && mode != CBC)
        return false;
    const int length = key.Length();
    if (key.isNull() || length < 4 || length > 56)
        return false;

    // The subkeys are reloaded from the initial table on every call, so keying a cipher again does
    // not build on the previous key.
    const auto& initial = initialSubkeys();
    for (int i = 0; i < 18; ++i)
        m_p[std::size_t(i)] = initial[std::size_t(i)];
    for (int box = 0; box < 4; ++box)
        for (int i = 0; i < 256; ++i)
            m_s[std::size_t(box)][std::size_t(i)] = initial[std::size_t(18 + box * 256 + i)];

    const auto* bytes = reinterpret_cast<const unsigned char*>(key.Ptr());
    int position = 0;
    // Key bytes are taken cyclically into the 18 P words: with a 5-byte key k0..k4, the first word
    // is k0k1k2k3 and the second is k4k0k1k2.
    for (auto& word : m_p) {
        uint32_t data = 0;
        for (int k = 0; k < 4; ++k) {
            data = (data << 8) | bytes[position];
            position = (position + 1) % length;
        }
        word ^= data;
    }

    // A block of zeros is encrypted again and again, and each result replaces the next two
    // subkeys, first in P and then in the S-boxes. That takes 9 + 512 = 521 encryptions, each
    // using the subkeys already replaced.
    uint32_t left = 0;
    uint32_t right = 0;
    for (std::size_t i = 0; i < m_p.size(); i += 2) {
        encryptBlock(left, right);
        m_p[i] = left;
        m_p[i + 1] = right;
    }
    for (auto& box : m_s) {
        for (std::size_t i = 0; i < box.size(); i += 2) {
            encryptBlock(left, right);
            box[i] = left;
            box[i + 1] = right;
        }
    }
    m_mode = mode;
    m_initialized = true;
    return true;
}

// The four bytes of x index the four S-boxes; the sums wrap modulo 2^32.
uint32_t Blowfish::f(uint32_t x) const
{
    const uint32_t a = m_s[0][x >> 24];
    const uint32_t b = m_s[1][(x >> 16) & 0xff];
    const uint32_t c = m_s[2][(x >> 8) & 0xff];
    const uint32_t d = m_s[3][x & 0xff];
    return ((a + b) ^ c) + d;
}

void Blowfish::encryptBlock(uint32_t& left, uint32_t& right) const
{
    uint32_t l = left;
    uint32_t r = right;
    for (int i = 0; i < 16; ++i) {
        l ^= m_p[std::size_t(i)];
        r ^= f(l);
        std::swap(l, r);
    }
    // This swap undoes the swap left by the last of the 16 rounds before the final two P words are
    // applied.
    std::swap(l, r);
    r ^= m_p[16];
    l ^= m_p[17];
    left = l;
    right = r;
}

void Blowfish::decryptBlock(uint32_t& left, uint32_t& right) const
{
    uint32_t l = left;
    uint32_t r = right;
    // Decryption is encryption with the P words used in reverse order, from 17 down to 2, then 1
    // and 0.
    for (int i = 17; i > 1; --i) {
        l ^= m_p[std::size_t(i)];
        r ^= f(l);
        std::swap(l, r);
    }
    std::swap(l, r);
    r ^= m_p[1];
    l ^= m_p[0];
    left = l;
    right = r;
}

QByteArray Blowfish::encryptCbc(const QByteArray& plain, const QByteArray& iv) const
{
    // The IV is the first block of the output and seeds the chain. Each block is XORed with the
    // previous cipher block before it is encrypted, so the output is 8 bytes plus the padded
    // length.
    QByteArray out = iv + pad(plain);
    auto* data = reinterpret_cast<unsigned char*>(out.data());
    uint32_t chainLeft = readWord(data);
    uint32_t chainRight = readWord(data + 4);
    for (int offset = kBlock; offset < out.size(); offset += kBlock) {
        uint32_t left = readWord(data + offset) ^ chainLeft;
        uint32_t right = readWord(data + offset + 4) ^ chainRight;
        encryptBlock(left, right);
        writeWord(data + offset, left);
        writeWord(data + offset + 4, right);
        chainLeft = left;
        chainRight = right;
    }
    return out;
}

QByteArray Blowfish::encrypt(const QByteArray& plain) const
{
    if (!m_initialized)
        return QByteArray();
    if (m_mode == CBC) {
        QByteArray iv(kBlock, Qt::Uninitialized);
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(iv.data()), kBlock / 4);
        return encryptCbc(plain, iv);
    }
    QByteArray out = pad(plain);
    auto* data = reinterpret_cast<unsigned char*>(out.data());
    for (int offset = 0; offset < out.size(); offset += kBlock) {
        uint32_t left = readWord(data + offset);
        uint32_t right = readWord(data + offset + 4);
        encryptBlock(left, right);
        writeWord(data + offset, left);
        writeWord(data + offset + 4, right);
    }
    return out;
}

QByteArray Blowfish::encrypt(const QByteArray& plain, const QByteArray& iv) const
{
    if (!m_initialized || iv.size() != kBlock)
        return QByteArray();
    return encryptCbc(plain, iv);
}

QByteArray Blowfish::decrypt(const QByteArray& cipher) const
{
    if (!m_initialized || cipher.size() % kBlock)
        return QByteArray();
    // In CBC mode the first block is the IV and is not decrypted.
    const int start = m_mode == CBC ? kBlock : 0;
    // At least one block of cipher text: padding always adds one.
    if (cipher.size() < start + kBlock)
        return QByteArray();

    QByteArray out = cipher.mid(start);
    const auto* in = reinterpret_cast<const unsigned char*>(cipher.constData());
    auto* data = reinterpret_cast<unsigned char*>(out.data());
    uint32_t chainLeft = m_mode == CBC ? readWord(in) : 0;
    uint32_t chainRight = m_mode == CBC ? readWord(in + 4) : 0;
    for (int offset = 0; offset < out.size(); offset += kBlock) {
        // The cipher block is kept before it is overwritten because it becomes the chain value for
        // the next block.
        const uint32_t cipherLeft = readWord(data + offset);
        const uint32_t cipherRight = readWord(data + offset + 4);
        uint32_t left = cipherLeft;
        uint32_t right = cipherRight;
        decryptBlock(left, right);
        if (m_mode == CBC) {
            left ^= chainLeft;
            right ^= chainRight;
            chainLeft = cipherLeft;
            chainRight = cipherRight;
        }
        writeWord(data + offset, left);
        writeWord(data + offset + 4, right);
    }
    return unpad(out);
}

} // namespace Crypto
} // namespace Lattix
