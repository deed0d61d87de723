// Messages of the QML logger: the marker, then a JSON object with "Level" and "Message". Any text after the marker
// decodes to a level the log knows; and what encode() makes decodes back to the same level and message.
// The first byte is a level for the round trip; the rest is the text after the marker.
#include "global_constants.h"
#include "libqml/qml_logger.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

QML::Logger& logger()
{
    static int argc = 1;
    static char name[] = "fuzz_qml_logger";
    static char* argv[] = {name, nullptr};
    static bool platform = qputenv("QT_QPA_PLATFORM", "offscreen");
    Q_UNUSED(platform)
    static QGuiApplication application(argc, argv);
    static QML::Logger instance;
    return instance;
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
    QML::Logger& encoder = logger();
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), int(size - 1));

    const QML::Logger::Context decoded = QML::Logger::decode(Constants::KQmlLoggerMarker + text);
    const QML::Logger::Level level = decoded.getLevel();
    check(level >= QML::Logger::ETrace && level < QML::Logger::EUndefined, "decoded level out of range");
    check(!QML::Logger::canDecode(text) || text.startsWith(Constants::KQmlLoggerMarker), "canDecode without marker");

    const auto wanted = static_cast<QML::Logger::Level>(data[0] % QML::Logger::EUndefined);
    const QString encoded = encoder.encode(wanted, text);
    check(QML::Logger::canDecode(encoded), "an encoded message is not recognised");
    const QML::Logger::Context back = QML::Logger::decode(encoded);
    check(back.getLevel() == wanted, "the level does not survive encoding");
    check(back.m_Message == text, "the message does not survive encoding");
    return 0;
}
