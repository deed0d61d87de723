// What a drop hands the program: the ids of the program's own contact formats ("application/dorn.contact",
// "application/dorn.activecomm.contact"), the plain text the busy-lamp-field rows read as an id, and the file list
// ("text/uri-list") of the communications window's file drop, which may come from any other program.
// The first byte chooses the format; the rest is the payload. "@DIR@" in a file list stands for a folder holding a
// file, an empty file, a sub-folder and a file with a line break in its name.
//  - An id that parses is exactly a decimal integer: optional blanks round it, an optional sign, ASCII digits.
//  - Whether any id of a payload parses agrees with the ids one by one.
//  - The program's own payload (ids read from the input, joined as its drags join them) round-trips through the
//    MIME data its drags carry.
//  - A dropped file counts as sendable only when it is a local, non-empty file; the name a refusal shows is one line.
#include "Utils/drop_ids.h"
#include "Utils/dropped_files.h"
#include "libqml/items/declarative_drag_area.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QScopedPointer>
#include <QTemporaryDir>
#include <QUrl>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void fail(const char* what, const QString& detail = QString())
{
    std::fprintf(stderr, "%s: %s\n", what, qUtf8Printable(detail));
    std::abort();
}

// Qt warns on every file name with a NUL in it, which fuzzed file lists are full of: that expected warning would
// bury the fuzzer's own report, every other message still goes out.
QtMessageHandler previousHandler = nullptr;
void quietOnBrokenNames(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message == QLatin1String("Broken filename passed to function"))
        return;
    if (previousHandler)
        previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qUtf8Printable(qFormatLogMessage(type, context, message)));
}

const QString& fixture()
{
    static const bool quiet = (previousHandler = qInstallMessageHandler(quietOnBrokenNames), true);
    Q_UNUSED(quiet)
    static int argc = 1;
    static char name[] = "fuzz_drop_payload";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    static QTemporaryDir dir;
    static bool made = false;
    if (!made) {
        made = true;
        const auto write = [](const QString& path, const QByteArray& bytes) {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                fail("cannot make the fixture", path);
        };
        write(dir.filePath(QStringLiteral("file.txt")), "abc");
        write(dir.filePath(QStringLiteral("empty")), QByteArray());
        write(dir.filePath(QStringLiteral("line\nbreak")), "x");
        QDir(dir.path()).mkdir(QStringLiteral("folder"));
    }
    static const QString path = dir.path();
    return path;
}

// Blanks, then an optional sign and ASCII digits, then blanks: what a decimal id may look like at all.
bool looksDecimal(const QString& text)
{
    int i = 0;
    const int n = text.size();
    while (i < n && text.at(i).isSpace())
        ++i;
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        ++i;
    const int digits = i;
    while (i < n && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'))
        ++i;
    if (i == digits)
        return false;
    while (i < n && text.at(i).isSpace())
        ++i;
    return i == n;
}

void checkIds(const QString& ids)
{
    bool any = false;
    for (const QString& part : Utils::DropIds::split(ids)) {
        int id = 0;
        if (!Utils::DropIds::parse(part, &id))
            continue;
        any = true;
        if (!looksDecimal(part))
            fail("an id that is no decimal integer parses", part);
        QString digits = part.trimmed();
        if (digits.startsWith(QLatin1Char('+')))
            digits.remove(0, 1);
        const bool negative = digits.startsWith(QLatin1Char('-'));
        if (negative)
            digits.remove(0, 1);
        while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
            digits.remove(0, 1);
        const QString written = QString::number(id);
        const QString expected = (negative && digits != QLatin1String("0") ? QStringLiteral("-") : QString()) + digits;
        if (written != expected)
            fail("an id parses to another number", part + QStringLiteral(" -> ") + written);
    }
    if (Utils::DropIds::anyParses(ids) != any)
        fail("anyParses disagrees with the ids one by one", ids);
}

void checkOwnPayload(const char* mimeType, const uint8_t* data, size_t size)
{
    QList<int> ids;
    for (size_t i = 0; i + 4 <= size && ids.size() < 16; i += 4) {
        int32_t value = 0;
        std::memcpy(&value, data + i, 4);
        ids.append(value);
    }
    if (ids.isEmpty())
        return;
    QStringList texts;
    for (const int id : qAsConst(ids))
        texts.append(QString::number(id));
    const QByteArray payload = texts.join(QLatin1Char(',')).toUtf8();
    QScopedPointer<QMimeData> mime(DeclarativeDragArea::createMimeData(QString::fromLatin1(mimeType), payload));
    if (!mime)
        fail("no MIME data for a payload of ids", QString::fromUtf8(payload));
    if (mime->data(QString::fromLatin1(mimeType)) != payload || mime->text() != QString::fromUtf8(payload))
        fail("the drag's MIME data does not carry its payload", QString::fromUtf8(payload));
    const QStringList parts = Utils::DropIds::split(QString::fromUtf8(mime->data(QString::fromLatin1(mimeType))));
    if (parts.size() != ids.size())
        fail("the ids of a drag come back in another number", QString::fromUtf8(payload));
    for (int i = 0; i < parts.size(); ++i) {
        int id = 0;
        if (!Utils::DropIds::parse(parts.at(i), &id) || id != ids.at(i))
            fail("an id of a drag comes back changed", parts.at(i));
    }
}

void checkFiles(const QByteArray& payload)
{
    QByteArray list = payload;
    list.replace("@DIR@", QUrl::fromLocalFile(fixture()).toEncoded());
    QMimeData mime;
    mime.setData(QStringLiteral("text/uri-list"), list);
    const QList<QUrl> urls = mime.urls();
    for (const QUrl& url : urls) {
        const Utils::DroppedFiles::Verdict verdict = Utils::DroppedFiles::check(url, nullptr);
        const QFileInfo info(url.toLocalFile());
        const bool sendable = url.isLocalFile() && info.isFile() && info.size() > 0;
        if ((verdict == Utils::DroppedFiles::Verdict::Sendable) != sendable)
            fail("a dropped file is judged wrongly", url.toString());
        if (verdict == Utils::DroppedFiles::Verdict::TooLarge)
            fail("a file is too large without a limit", url.toString());
        const QString shown = Utils::DroppedFiles::shownName(url);
        if (shown.contains(QLatin1Char('\n')) || shown.contains(QLatin1Char('\r')))
            fail("the name of a refused file breaks its line", shown);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    fixture();
    const QByteArray payload(reinterpret_cast<const char*>(data + 1), int(size - 1));
    switch (data[0] % 4) {
    case 0:
    case 1: {
        const char* type = data[0] % 4 == 0 ? DeclarativeDragArea::KContactMimeType
                                             : DeclarativeDragArea::KActiveCommContactMimeType;
        // Read as the scenes read a drop: the data of the format as UTF-8.
        QMimeData mime;
        mime.setData(QString::fromLatin1(type), payload);
        checkIds(QString::fromUtf8(mime.data(QString::fromLatin1(type))));
        checkOwnPayload(type, data + 1, size - 1);
        break;
    }
    case 2:
        checkFiles(payload);
        break;
    default: {
        QMimeData mime;
        mime.setText(QString::fromUtf8(payload));
        checkIds(mime.text());
        break;
    }
    }
    return 0;
}
