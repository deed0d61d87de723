// The status stream of the address verification service: JSON objects that may come in pieces or several at once,
// with rubbish between them. The outcome (success, failure or still waiting, and what is left pending) does not
// depend on how the bytes are cut into reads, and what is pending never grows beyond the limit.
// The first byte seeds the sizes of the reads; the rest is the stream.
#include "Utils/external_service_verification.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

struct Watched
{
    Utils::ExternalServiceVerification* verification = nullptr;
    int successes = 0;
    int failures = 0;
};

Watched& watched(int which)
{
    static int argc = 1;
    static char name[] = "fuzz_verification_stream";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    static Watched instances[2];
    Watched& w = instances[which];
    if (!w.verification) {
        w.verification = new Utils::ExternalServiceVerification(&application);
        QObject::connect(w.verification, &Utils::ExternalServiceVerification::verificationSuccessful,
                         [&w] { ++w.successes; });
        QObject::connect(w.verification, &Utils::ExternalServiceVerification::verificationFailed,
                         [&w] { ++w.failures; });
    }
    w.verification->stop();
    w.successes = 0;
    w.failures = 0;
    return w;
}

void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "%s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray stream(reinterpret_cast<const char*>(data + 1), int(size - 1));
    const int limit = Utils::ExternalServiceVerification::MaxPendingStatusBytes;

    Watched& whole = watched(0);
    const bool wholeEnded = whole.verification->consumeStatusStream(stream);
    check(whole.verification->pendingStatusBytes() <= limit, "pending data beyond the limit");
    check(whole.successes + whole.failures == (wholeEnded ? 1 : 0), "an end without exactly one signal");

    Watched& pieces = watched(1);
    bool piecesEnded = false;
    uint32_t seed = data[0] | 1u;
    for (int at = 0; at < stream.size() && !piecesEnded;) {
        seed = seed * 1103515245u + 12345u;
        const int length = 1 + int((seed >> 16) % 17u);
        piecesEnded = pieces.verification->consumeStatusStream(stream.mid(at, length));
        check(pieces.verification->pendingStatusBytes() <= limit, "pending data beyond the limit");
        at += length;
    }
    if (stream.size() <= limit) {
        check(piecesEnded == wholeEnded, "the end depends on how the stream is read");
        check(pieces.successes == whole.successes && pieces.failures == whole.failures,
              "the outcome depends on how the stream is read");
        if (!wholeEnded)
            check(pieces.verification->pendingStatusBytes() == whole.verification->pendingStatusBytes(),
                  "what is pending depends on how the stream is read");
    }
    return 0;
}
