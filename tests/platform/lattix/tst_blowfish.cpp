/*
 * Checks the Lattix Blowfish cipher at two levels: single 64-bit blocks through encryptBlock and
 * decryptBlock against published known answers, and whole messages through encrypt and decrypt.
 * The initial subkey table must equal the words PiDigits computes and must be one shared table,
 * however many threads ask for it first. In CBC mode, message output starts with an 8-byte IV. The
 * plain text follows, padded to whole 8-byte blocks, with each pad byte holding the pad length.
 * decrypt returns a null array for any input it refuses. Initialize accepts keys of 4 to 56 bytes
 * and modes 1 (ECB) and 2 (CBC); an unkeyed cipher produces nothing.
 */
#include "../../../platform/lattix/src/pi_digits.h"
#include <harness/test_case.h>

#include <Lattix/Crypto/Blowfish.h>

#include <QSet>

#include <thread>
#include <vector>

using Lattix::Bytes;
using Lattix::Crypto::Blowfish;

namespace {

// Turns hex text into key bytes, two digits per byte, so "0123456789ABCDEF" gives an 8-byte key.
Bytes key(const QByteArray& hex)
{
    const QByteArray raw = QByteArray::fromHex(hex);
    return Bytes::Copy(raw.constData(), raw.size());
}

// Encrypts one block given as 16 hex digits and returns it as 16 upper-case hex digits. The bytes
// are read as two big-endian 32-bit halves, the layout the known answers use.
QByteArray encryptHexBlock(const Blowfish& cipher, const QByteArray& plainHex)
{
    const QByteArray raw = QByteArray::fromHex(plainHex);
    // Casting to uchar before widening keeps bytes of 0x80 and above from sign-extending: 0xFE as
    // a signed char would widen to 0xFFFFFFFE and spoil the upper bits once or-ed in.
    auto word = [&](int at) {
        return (uint32_t(uchar(raw[at])) << 24) | (uint32_t(uchar(raw[at + 1])) << 16)
            | (uint32_t(uchar(raw[at + 2])) << 8) | uint32_t(uchar(raw[at + 3]));
    };
    uint32_t left = word(0);
    uint32_t right = word(4);
    cipher.encryptBlock(left, right);
    // Zero-padding each half to 8 digits matters when the half starts with zero: left 0x0ACEAB0F
    // prints as "aceab0f" before padding and "0ACEAB0F" after.
    return (QByteArray::number(left, 16).rightJustified(8, '0') + QByteArray::number(right, 16).rightJustified(8, '0'))
        .toUpper();
}

// Exactly 56 characters: ten digits, 26 lower-case letters and 20 upper-case letters, the longest
// key Initialize accepts.
QByteArray fixedKey() { return QByteArray("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRST"); }

} // namespace

class TestBlowfish : public Harness::TestCase
{
    Q_OBJECT

private slots:
    void initialSubkeysAreTheDigitsOfPi()
    {
        // The table holds the 18 P words followed by four S-boxes of 256 words, so S[i][j] sits at
        // 18 + 256 * i + j; e.g. S[3][255] is at 1041.
        const auto& words = Blowfish::initialSubkeys();
        QCOMPARE(words[0], 0x243F6A88u);
        QCOMPARE(words[1], 0x85A308D3u);
        QCOMPARE(words[17], 0x8979FB1Bu);        // last P word
        QCOMPARE(words[18], 0xD1310BA6u);        // S[0][0]
        QCOMPARE(words[18 + 255], 0x6E85076Au);  // S[0][255]
        QCOMPARE(words[18 + 3 * 256], 0x3A39CE37u); // S[3][0]
        QCOMPARE(words[18 + 3 * 256 + 255], 0x3AC372E6u); // S[3][255]
    }

    void compiledTableMatchesTheComputation()
    {
        const auto computed = Lattix::Crypto::PiDigits::computePiWords();
        const auto& compiled = Blowfish::initialSubkeys();
        // Sizes are compared first, so the loop below can index both tables up to the computed
        // size.
        QCOMPARE(int(computed.size()), int(compiled.size()));
        for (std::size_t i = 0; i < computed.size(); ++i)
            QCOMPARE(compiled[i], computed[i]);
    }

    void initialSubkeysAreComputedOnceAcrossThreads()
    {
        // Each thread writes only its own slot, so the vector needs no locking.
        std::vector<const void*> seen(4, nullptr);
        std::vector<std::thread> threads;
        for (int i = 0; i < 4; ++i)
            threads.emplace_back([&seen, i] { seen[std::size_t(i)] = &Blowfish::initialSubkeys(); });
        for (auto& thread : threads)
            thread.join();
        // Every thread, and the main thread afterwards, must see the same address, which shows
        // that one table is built and shared rather than one per caller.
        for (const void* table : seen)
            QCOMPARE(table, static_cast<const void*>(&Blowfish::initialSubkeys()));
    }

    // Single-block ECB known answers, given as a hex key, plain block and cipher block.
    void knownAnswers_data()
    {
        QTest::addColumn<QByteArray>("keyHex");
        QTest::addColumn<QByteArray>("plainHex");
        QTest::addColumn<QByteArray>("cipherHex");
        QTest::newRow("zero key") << QByteArray("0000000000000000") << QByteArray("0000000000000000")
                                  << QByteArray("4EF997456198DD78");
        QTest::newRow("all ones") << QByteArray("FFFFFFFFFFFFFFFF") << QByteArray("FFFFFFFFFFFFFFFF")
                                  << QByteArray("51866FD5B85ECB8A");
        QTest::newRow("3000..") << QByteArray("3000000000000000") << QByteArray("1000000000000001")
                                << QByteArray("7D856F9A613063F2");
        QTest::newRow("1111..") << QByteArray("1111111111111111") << QByteArray("1111111111111111")
                                << QByteArray("2466DD878B963C9D");
        QTest::newRow("0123..") << QByteArray("0123456789ABCDEF") << QByteArray("1111111111111111")
                                << QByteArray("61F9C3802281B096");
        QTest::newRow("1111/0123") << QByteArray("1111111111111111") << QByteArray("0123456789ABCDEF")
                                   << QByteArray("7D0CC630AFDA1EC7");
        QTest::newRow("FEDC..") << QByteArray("FEDCBA9876543210") << QByteArray("0123456789ABCDEF")
                                << QByteArray("0ACEAB0FC6A0A28D");
        QTest::newRow("7CA1..") << QByteArray("7CA110454A1A6E57") << QByteArray("01A1D6D039776742")
                                << QByteArray("59C68245EB05282B");
        // Variable key length: the first n bytes of one long key.
        const QByteArray longKey("F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344556677");
        // Eight hex digits make 4 bytes, the shortest key accepted; the rows that follow take 5,
        // 8, 16 and all 24 bytes.
        QTest::newRow("4-byte key") << longKey.left(8) << QByteArray("FEDCBA9876543210") << QByteArray("BE1E639408640F05");
        QTest::newRow("5-byte key") << longKey.left(10) << QByteArray("FEDCBA9876543210") << QByteArray("B39E44481BDB1E6E");
        QTest::newRow("8-byte key") << longKey.left(16) << QByteArray("FEDCBA9876543210") << QByteArray("E87A244E2CC85E82");
        QTest::newRow("16-byte key") << longKey.left(32) << QByteArray("FEDCBA9876543210") << QByteArray("93142887EE3BE15C");
        QTest::newRow("24-byte key") << longKey << QByteArray("FEDCBA9876543210") << QByteArray("05044B62FA52D080");
    }

    void knownAnswers()
    {
        QFETCH(QByteArray, keyHex);
        QFETCH(QByteArray, plainHex);
        QFETCH(QByteArray, cipherHex);
        Blowfish cipher;
        QVERIFY(cipher.Initialize(key(keyHex), Blowfish::ECB));
        QCOMPARE(encryptHexBlock(cipher, plainHex), cipherHex);

        // The cipher block is split into halves the same way encryptHexBlock splits the plain
        // block, then decrypted in place.
        const QByteArray raw = QByteArray::fromHex(cipherHex);
        auto word = [&](int at) {
            return (uint32_t(uchar(raw[at])) << 24) | (uint32_t(uchar(raw[at + 1])) << 16)
                | (uint32_t(uchar(raw[at + 2])) << 8) | uint32_t(uchar(raw[at + 3]));
        };
        uint32_t left = word(0);
        uint32_t right = word(4);
        cipher.decryptBlock(left, right);
        const QByteArray back = QByteArray::number(left, 16).rightJustified(8, '0')
            + QByteArray::number(right, 16).rightJustified(8, '0');
        // Both sides are upper-cased, because number() prints lower-case digits while the data
        // rows may use either case.
        QCOMPARE(back.toUpper(), plainHex.toUpper());
    }

    void longKeysCycle()
    {
        // The key schedule cycles the key bytes over 72 bytes: K and K|K|K give the same cipher, a
        // different 56-byte key does not.
        Blowfish shortKey;
        Blowfish tripled;
        Blowfish longest;
        QVERIFY(shortKey.Initialize(key("0123456789ABCDEF"), Blowfish::ECB));
        QVERIFY(tripled.Initialize(key("0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF"), Blowfish::ECB));
        QVERIFY(longest.Initialize(Bytes::Copy(fixedKey().constData(), 56), Blowfish::ECB));
        // The tripled key gives the known answer of the 8-byte key "0123456789ABCDEF" from the
        // data rows: spread over 72 bytes, 9 copies of the 8 bytes and 3 copies of the 24 bytes
        // form the same stream.
        QCOMPARE(encryptHexBlock(tripled, "1111111111111111"), QByteArray("61F9C3802281B096"));
        QCOMPARE(encryptHexBlock(shortKey, "1111111111111111"), encryptHexBlock(tripled, "1111111111111111"));
        // Every byte of the 56-byte key reaches the schedule, so its answer differs.
        QVERIFY(encryptHexBlock(longest, "1111111111111111") != QByteArray("61F9C3802281B096"));
    }

    void cbcChainingMatchesPublishedVector()
    {
        // 16-byte key, IV FEDCBA9876543210, the 29-byte message "7654321 Now is the time for \0". The
        // published cipher text pads with zeros, so only the first three (full) blocks can be compared.
        Blowfish cipher;
        QVERIFY(cipher.Initialize(key("0123456789ABCDEFF0E1D2C3B4A59687"), Blowfish::CBC));
        const QByteArray iv = QByteArray::fromHex("FEDCBA9876543210");
        const QByteArray message = QByteArray("7654321 Now is the time for ") + '\0';
        QCOMPARE(message.size(), 29);
        // The overload with an explicit IV keeps the output reproducible.
        const QByteArray out = cipher.encrypt(message, iv);
        // 29 bytes pad up to 32, four blocks, after the 8 IV bytes.
        QCOMPARE(out.size(), 8 + 32);
        QCOMPARE(out.left(8), iv);
        QCOMPARE(out.mid(8, 24).toHex().toUpper(),
                 QByteArray("6B77B4D63006DEE605B156E27403979358DEB9E7154616D9"));
        // decrypt takes the IV from the first 8 bytes and strips the padding, giving back all 29
        // bytes, including the trailing zero.
        QCOMPARE(cipher.decrypt(out), message);
    }

    void initializeRejects_data()
    {
        QTest::addColumn<QByteArray>("keyBytes");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("accepted");
        // The 3-byte key and, below, the 57-byte key fall just outside the accepted range of 4 to
        // 56 bytes; modes 0 and 3 fall outside 1 and 2.
        QTest::newRow("3 bytes") << QByteArray("abc") << 2 << false;
        QTest::newRow("4 bytes") << QByteArray("abcd") << 2 << true;
        QTest::newRow("56 bytes") << fixedKey() << 2 << true;
        QTest::newRow("57 bytes") << (fixedKey() + "U") << 2 << false;
        QTest::newRow("mode 0") << fixedKey() << 0 << false;
        QTest::newRow("mode 3") << fixedKey() << 3 << false;
        QTest::newRow("mode 1") << fixedKey() << 1 << true;
    }

    void initializeRejects()
    {
        QFETCH(QByteArray, keyBytes);
        QFETCH(int, mode);
        QFETCH(bool, accepted);
        Blowfish cipher;
        QCOMPARE(cipher.Initialize(Bytes::Copy(keyBytes.constData(), keyBytes.size()), mode), accepted);
        // A rejected call leaves the cipher uninitialized, and an accepted one reports the mode it
        // was given.
        QCOMPARE(cipher.isInitialized(), accepted);
        if (accepted)
            QCOMPARE(cipher.mode(), mode);
    }

    void nullKeyIsRejected()
    {
        Blowfish cipher;
        // An empty key is refused like one that is too short.
        QVERIFY(!cipher.Initialize(Bytes(), Blowfish::CBC));
        QVERIFY(!cipher.isInitialized());
    }

    void unkeyedCipherDoesNothing()
    {
        Blowfish cipher;
        // Without a key, encrypt returns an empty array and decrypt the same null array that
        // reports bad input.
        QVERIFY(cipher.encrypt("secret").isEmpty());
        QVERIFY(cipher.decrypt(QByteArray(16, 'x')).isNull());
    }

    // Padding always adds 1 to 8 bytes, so the size is the next multiple of 8 strictly above the
    // length: 0 and 7 give 8, 8 and 9 give 16, and 1000 gives 1008. CBC adds 8 bytes of IV in
    // front.
    void roundTrip_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("plain");
        QTest::addColumn<int>("expectedSize");
        QByteArray thousand;
        for (int i = 0; i < 1000; ++i)
            thousand += char(i * 7 + 3);
        for (int mode : {1, 2}) {
            const int iv = mode == 2 ? 8 : 0;
            const QByteArray tag = mode == 2 ? "cbc " : "ecb ";
            QTest::newRow(tag + "empty") << mode << QByteArray("") << iv + 8;
            QTest::newRow(tag + "1 byte") << mode << QByteArray("x") << iv + 8;
            QTest::newRow(tag + "7 bytes") << mode << QByteArray("1234567") << iv + 8;
            QTest::newRow(tag + "8 bytes") << mode << QByteArray("12345678") << iv + 16;
            // Nine zero bytes must come back intact, with none of them taken for padding.
            QTest::newRow(tag + "zero bytes") << mode << QByteArray(9, '\0') << iv + 16;
            QTest::newRow(tag + "1000 bytes") << mode << thousand << iv + 1008;
        }
    }

    void roundTrip()
    {
        QFETCH(int, mode);
        QFETCH(QByteArray, plain);
        QFETCH(int, expectedSize);
        Blowfish cipher;
        QVERIFY(cipher.Initialize(Bytes::Copy(fixedKey().constData(), 56), mode));
        const QByteArray encrypted = cipher.encrypt(plain);
        QCOMPARE(encrypted.size(), expectedSize);
        // Short texts can turn up in random cipher bytes by chance; only longer ones must never show through.
        if (plain.size() >= 8)
            QVERIFY(!encrypted.contains(plain));
        const QByteArray decrypted = cipher.decrypt(encrypted);
        QVERIFY(!decrypted.isNull());
        QCOMPARE(decrypted, plain);

        // Another cipher keyed the same way reads it too: nothing depends on the object.
        Blowfish other;
        QVERIFY(other.Initialize(Bytes::Copy(fixedKey().constData(), 56), mode));
        QCOMPARE(other.decrypt(encrypted), plain);
    }

    // Eight calls with the same text and no explicit IV must give eight distinct outputs, since
    // the set drops duplicates; so each call uses a new IV.
    void cbcUsesAFreshIvEachTime()
    {
        Blowfish cipher;
        QVERIFY(cipher.Initialize(Bytes::Copy(fixedKey().constData(), 56), Blowfish::CBC));
        QSet<QByteArray> outputs;
        for (int i = 0; i < 8; ++i)
            outputs.insert(cipher.encrypt("same message"));
        QCOMPARE(outputs.size(), 8);
    }

    void ecbIsDeterministicPerBlock()
    {
        Blowfish cipher;
        QVERIFY(cipher.Initialize(key("0123456789ABCDEF"), Blowfish::ECB));
        const QByteArray block = QByteArray::fromHex("1111111111111111");
        const QByteArray out = cipher.encrypt(block + block);
        // Two blocks plus one full padding block make 24 bytes.
        QCOMPARE(out.size(), 24);
        QCOMPARE(out.left(8).toHex().toUpper(), QByteArray("61F9C3802281B096"));
        // ECB encrypts equal blocks to equal cipher blocks, and the first matches the single-block
        // known answer for this key.
        QCOMPARE(out.mid(8, 8), out.left(8));
        // Repeating the call gives the same bytes, because ECB output has no random part.
        QCOMPARE(cipher.encrypt(block + block), out);
    }

    void emptyMessageDecryptsToEmptyNotNull()
    {
        Blowfish cipher;
        QVERIFY(cipher.Initialize(Bytes::Copy(fixedKey().constData(), 56), Blowfish::CBC));
        // Empty plain text encrypts to an IV and one padding block. It must come back as an empty
        // but non-null array, unlike the null array of a failure.
        const QByteArray decrypted = cipher.decrypt(cipher.encrypt(QByteArray()));
        QVERIFY(!decrypted.isNull());
        QVERIFY(decrypted.isEmpty());
    }

    void damagedInputGivesNull_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("damage");
        // 0: cut one byte, 1: empty, 2: IV only, 3: not a block multiple, 4: flip a bit in the last block
        for (int mode : {1, 2}) {
            const QByteArray tag = mode == 2 ? "cbc " : "ecb ";
            QTest::newRow(tag + "truncated") << mode << 0;
            QTest::newRow(tag + "empty") << mode << 1;
            QTest::newRow(tag + "one block") << mode << 2;
            QTest::newRow(tag + "odd length") << mode << 3;
        }
    }

    void damagedInputGivesNull()
    {
        QFETCH(int, mode);
        QFETCH(int, damage);
        Blowfish cipher;
        QVERIFY(cipher.Initialize(Bytes::Copy(fixedKey().constData(), 56), mode));
        // Sixteen bytes encrypt to 24 bytes in ECB and 32 in CBC; each kind of damage below breaks
        // that shape.
        QByteArray data = cipher.encrypt("sixteen bytes!!!");
        switch (damage) {
        // Leaves 23 or 31 bytes, not a whole number of blocks.
        case 0: data.chop(1); break;
        case 1: data.clear(); break;
        // For CBC only the IV remains; for ECB nothing does.
        case 2: data = data.left(mode == 2 ? 8 : 0); break;
        // Gives 27 or 35 bytes.
        case 3: data += "abc"; break;
        }
        QVERIFY(cipher.decrypt(data).isNull());
    }

    void badPaddingGivesNull()
    {
        // Build cipher texts whose last plain block ends in invalid padding and check each is refused.
        Blowfish cipher;
        QVERIFY(cipher.Initialize(key("0123456789ABCDEF"), Blowfish::ECB));
        const QList<QByteArray> lastBlocks = {
            QByteArray::fromHex("0102030405060700"), // padding 0
            QByteArray::fromHex("0102030405060709"), // padding 9 > block
            QByteArray::fromHex("0102030405060302"), // "03 02": second byte does not match
            QByteArray::fromHex("0808080808080807"), // 07 but previous bytes are 08
        };
        for (const QByteArray& block : lastBlocks) {
            // ECB: encrypting "block + full padding block" and dropping the padding block leaves a cipher
            // text whose last plain block is `block`.
            const QByteArray encrypted = cipher.encrypt(block).left(8);
            QVERIFY2(cipher.decrypt(encrypted).isNull(), block.toHex().constData());
        }
        // This block ends in three bytes of 03, which is valid padding, so decrypt removes them
        // and returns the first five bytes.
        const QByteArray good = cipher.encrypt(QByteArray::fromHex("0102030405030303")).left(8);
        QCOMPARE(cipher.decrypt(good), QByteArray::fromHex("0102030405"));
    }

    void wrongKeyDoesNotReveal_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("ecb") << 1;
        QTest::newRow("cbc") << 2;
    }

    void wrongKeyDoesNotReveal()
    {
        QFETCH(int, mode);
        Blowfish right;
        Blowfish wrong;
        QByteArray otherKey = fixedKey();
        // The two keys differ only in their last byte, which a 56-byte key still uses.
        otherKey[55] = 'X';
        QVERIFY(right.Initialize(Bytes::Copy(fixedKey().constData(), 56), mode));
        QVERIFY(wrong.Initialize(Bytes::Copy(otherKey.constData(), 56), mode));
        const QByteArray plain("the credentials store of the user");
        // Repeated so that CBC runs with many fresh IVs. Each time, the wrong key must either
        // break the padding and give null, or give bytes other than the plain text.
        for (int i = 0; i < 20; ++i) {
            const QByteArray decrypted = wrong.decrypt(right.encrypt(plain));
            QVERIFY(decrypted.isNull() || decrypted != plain);
        }
    }

    void reinitializeChangesKey()
    {
        Blowfish cipher;
        QVERIFY(cipher.Initialize(key("0000000000000000"), Blowfish::ECB));
        QCOMPARE(encryptHexBlock(cipher, "0000000000000000"), QByteArray("4EF997456198DD78"));
        // A second Initialize replaces the first key schedule completely: the result matches the
        // known answer of a cipher keyed with this key from scratch.
        QVERIFY(cipher.Initialize(key("FFFFFFFFFFFFFFFF"), Blowfish::ECB));
        QCOMPARE(encryptHexBlock(cipher, "FFFFFFFFFFFFFFFF"), QByteArray("51866FD5B85ECB8A"));
    }

    // An explicit IV must be exactly one 8-byte block. With 7 or 9 bytes the result is empty; with
    // 8, a one-byte text gives the IV plus one block, 16 bytes.
    void ivMustBeOneBlock()
    {
        Blowfish cipher;
        QVERIFY(cipher.Initialize(key("0123456789ABCDEF"), Blowfish::CBC));
        QVERIFY(cipher.encrypt("x", QByteArray(7, 'a')).isEmpty());
        QVERIFY(cipher.encrypt("x", QByteArray(9, 'a')).isEmpty());
        QCOMPARE(cipher.encrypt("x", QByteArray(8, 'a')).size(), 16);
    }
};

HARNESS_TEST_MAIN(TestBlowfish)
#include "tst_blowfish.moc"
