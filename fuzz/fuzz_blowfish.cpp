// The credentials store is read back through Blowfish: a damaged or foreign file must be refused, never overrun.
// The first byte picks the mode and the key length, the key follows, the rest is the cipher text.
#include <Lattix/Bytes.h>
#include <Lattix/Crypto/Blowfish.h>

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int mode = (data[0] & 1) ? Lattix::Crypto::Blowfish::CBC : Lattix::Crypto::Blowfish::ECB;
    const size_t keyLength = 4 + (data[0] >> 1) % 53;
    if (size < 1 + keyLength)
        return 0;
    Lattix::Crypto::Blowfish cipher;
    if (!cipher.Initialize(Lattix::Bytes::Copy(data + 1, int(keyLength)), mode))
        std::abort();
    const QByteArray rest(reinterpret_cast<const char*>(data + 1 + keyLength), int(size - 1 - keyLength));
    cipher.decrypt(rest);
    // Whatever is enciphered comes back unchanged.
    if (cipher.decrypt(cipher.encrypt(rest)) != rest)
        std::abort();
    return 0;
}
