// The ring-signal list (":/sounds/ring_signals.xml"), read by the preferences' ring-signal drop-downs
// (RingSignalHelper) and by the players that look for the default ring signal (through Lattix::Xml::Parser).
//  - A list the drop-downs cannot read adds nothing (the list they fill is kept as it was); what they read
//    round-trips: the signals written back as a list read as the same signals.
//  - The default the players pick is the file of the first signal flagged "true", read back the same from the
//    written list; the drop-downs know that signal as flagged too.
#include "Utils/Settings/Helpers/ring_signal_helper.h"
#include "Utils/sounds_player.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QXmlStreamWriter>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using Utils::Settings::Helpers::RingSignal;
using Utils::Settings::Helpers::RingSignalHelper;

namespace {

void fail(const char* what, const QString& detail = QString())
{
    std::fprintf(stderr, "%s: %s\n", what, qUtf8Printable(detail));
    std::abort();
}

const QString& listPath()
{
    static int argc = 1;
    static char name[] = "fuzz_ring_signals";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    static QTemporaryDir dir;
    static const QString path = dir.filePath(QStringLiteral("ring_signals.xml"));
    return path;
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fail("cannot write", path);
}

bool same(const RingSignal& a, const RingSignal& b)
{
    return a.file == b.file && a.description == b.description && a.isDefault == b.isDefault
        && a.isDefaultRediVavezoded == b.isDefaultRediVavezoded;
}

QByteArray writtenBack(const QList<RingSignal>& signals_)
{
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    writer.setCodec("UTF-8");
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("ringers"));
    for (const RingSignal& signal : signals_) {
        writer.writeEmptyElement(QStringLiteral("ringer"));
        writer.writeAttribute(QStringLiteral("file"), signal.file);
        writer.writeAttribute(QStringLiteral("description"), signal.description);
        if (signal.isDefault)
            writer.writeAttribute(QStringLiteral("default"), QStringLiteral("true"));
        if (signal.isDefaultRediVavezoded)
            writer.writeAttribute(QStringLiteral("defaultRediVavezoded"), QStringLiteral("true"));
    }
    writer.writeEndDocument();
    return bytes;
}

// The text of a list as the players read it.
QString asText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        fail("cannot read", path);
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    return stream.readAll();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString& path = listPath();
    write(path, QByteArray(reinterpret_cast<const char*>(data), int(size)));

    RingSignal kept;
    kept.file = QStringLiteral(":/kept.wav");
    kept.description = QStringLiteral("kept");
    QList<RingSignal> filled{kept};
    RingSignalHelper::loadRingSignals(filled, path);
    if (filled.isEmpty() || !same(filled.first(), kept))
        fail("reading a list changed what the drop-down held");
    const QList<RingSignal> read = filled.mid(1);

    const QByteArray back = writtenBack(read);
    write(path, back);
    QList<RingSignal> again;
    RingSignalHelper::loadRingSignals(again, path);
    if (again.size() != read.size())
        fail("the signals written back read as another number", QString::fromUtf8(back));
    for (int i = 0; i < read.size(); ++i) {
        if (!same(again.at(i), read.at(i)))
            fail("a signal written back reads otherwise", QString::fromUtf8(back));
    }

    write(path, QByteArray(reinterpret_cast<const char*>(data), int(size)));
    const QString text = asText(path);
    for (const bool rediVavezoded : {false, true}) {
        const char* marker = rediVavezoded ? "defaultRediVavezoded" : "default";
        const QString chosen = Utils::Sounds::defaultRingSignalFile(text, marker);
        if (!chosen.isEmpty()) {
            bool known = false;
            for (const RingSignal& signal : read)
                known = known || (signal.file == chosen && (rediVavezoded ? signal.isDefaultRediVavezoded : signal.isDefault));
            if (!known)
                fail("the players' default is no flagged signal of the drop-downs", chosen);
        }
        QString first;
        for (const RingSignal& signal : read) {
            if (rediVavezoded ? signal.isDefaultRediVavezoded : signal.isDefault) {
                first = signal.file;
                break;
            }
        }
        if (Utils::Sounds::defaultRingSignalFile(QString::fromUtf8(back), marker) != first)
            fail("the players' default of the written list is not its first flagged signal", first);
    }
    return 0;
}
