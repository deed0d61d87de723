/*
 * Tests the bridge between QML logging and the program's log. QML::Logger::encode turns a level
 * and a text into the marker followed by a JSON object, and canDecode and decode parse such a
 * message back into a Context. tryLogEncoded turns one such message, with the Qt source position,
 * into a single "QtLogger" record. The checks read the per-test log from the harness's log(),
 * where failed internal assertions show up as level-4 records, the level EError maps to. Context's
 * level setter and getter, fill from a QMessageLogContext, getProperties of a QQuickItem, and the
 * meta-object's method and enum layout are also pinned.
 */
#include "libqml/qml_logger.h"
#include "qml_type_registration.h"

#include "qt_message_capture.h"

#include <harness/test_case.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QScopedPointer>
#include <QtQml>

using Lattix::Core::Logging::Record;
using TestSupport::QtMessageCapture;

namespace {

// Prefix that encode puts before the JSON; inputs are built by prepending it, so it must equal
// what Logger writes, as the encode rows compare against it exactly.
const QString KMarker = QStringLiteral("5SKawX38bP");

// Keeps only the records from the named logger, in their original order, so a decoded "QtLogger"
// line can be told apart from "AppLogger" assertion lines in the same log; an empty input gives an
// empty list.
QList<Record> recordsOf(const QList<Record>& records, const QString& logger)
{
    QList<Record> result;
    for (const Record& record : records) {
        if (record.logger == logger)
            result.append(record);
    }
    return result;
}

// Builds a context like the one the QML engine hands to a message handler, with category "qml".
// QMessageLogContext keeps the raw pointers, so callers pass string literals that outlive it.
QMessageLogContext makeContext(const char* file, int line, const char* function)
{
    return QMessageLogContext(file, line, function, "qml");
}

} // namespace

class TstQmlLogger : public Harness::TestCase
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { Harness::TestCase::init(); }
    void cleanup() { Harness::TestCase::cleanup(); }

    void encode_data();
    void encode();
    void canDecode_data();
    void canDecode();
    void decode_data();
    void decode();
    void decodeOfUnmarkedMessageIsRefused();
    void contextLevels_data();
    void contextLevels();
    void fillCompletesOnlyWhatIsMissing();
    void tryLogEncoded_data();
    void tryLogEncoded();
    void tryLogEncodedLeavesOtherMessages();
    void roundTripFromQml_data();
    void roundTripFromQml();
    void getProperties();
    void metaObjectOrder();
};

// Registers the QML types once for the whole run, before the scene in roundTripFromQml creates a
// Logger element.
void TstQmlLogger::initTestCase()
{
    registerQmlTypes();
}

// Each row pairs a level with the exact JSON expected after the marker. "Level" comes first as an
// integer, then "Message". Quotes, backslashes and newlines are escaped with backslashes, so
// C:\dir becomes C:\\dir. EWarning is 3 and EFatal is 5.
void TstQmlLogger::encode_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("json");

    QTest::newRow("debug") << int(QML::Logger::EDebug) << "hello" << R"({"Level":1,"Message":"hello"})";
    QTest::newRow("escaping") << int(QML::Logger::EWarning) << "say \"hi\" to C:\\dir\nnext line"
                              << R"({"Level":3,"Message":"say \"hi\" to C:\\dir\nnext line"})";
    QTest::newRow("empty") << int(QML::Logger::ETrace) << "" << R"({"Level":0,"Message":""})";
    QTest::newRow("non-ascii") << int(QML::Logger::EFatal) << QString::fromUtf8("caf\xc3\xa9")
                               << QString::fromUtf8(R"({"Level":5,"Message":"caf)" "\xc3\xa9" R"("})");
}

void TstQmlLogger::encode()
{
    QFETCH(int, level);
    QFETCH(QString, message);
    QFETCH(QString, json);

    QML::Logger logger;
    // encode is called on an instance because QML calls it on a Logger element, while decode and
    // canDecode are static.
    const QString encoded = logger.encode(static_cast<QML::Logger::Level>(level), message);
    // An exact string comparison, so member order and the absence of whitespace are part of the
    // format.
    QCOMPARE(encoded, KMarker + json);
    // What is encoded decodes to the same level and text.
    const QML::Logger::Context context = QML::Logger::decode(encoded);
    QCOMPARE(int(context.m_Level), level);
    QCOMPARE(context.m_Message, message);
}

// Only a marker at index 0, in exact case, makes a message decodable. Nothing after it is
// inspected, so the bare marker counts, while a leading space or a lower-cased marker does not.
void TstQmlLogger::canDecode_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("decodable");
    QTest::newRow("marker first") << KMarker + "{}" << true;
    QTest::newRow("marker alone") << KMarker << true;
    QTest::newRow("marker later") << " " + KMarker + "{}" << false;
    QTest::newRow("marker in other case") << KMarker.toLower() + "{}" << false;
    QTest::newRow("plain") << "plain text" << false;
    QTest::newRow("empty") << "" << false;
}

void TstQmlLogger::canDecode()
{
    QFETCH(QString, message);
    QFETCH(bool, decodable);
    QCOMPARE(QML::Logger::canDecode(message), decodable);
}

// Missing or unusable parts fall back instead of failing. An absent Level gives 6, the EUndefined
// value, silently, and an absent Message gives "". Only an explicit Level 6 logs a "failed" line,
// while still keeping its message "m". Arrays, non-JSON and empty text give the defaults without
// an error line.
void TstQmlLogger::decode_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("errorLines");

    QTest::newRow("both members") << R"({"Level":4,"Message":"boom"})" << 4 << "boom" << 0;
    QTest::newRow("member order free") << R"({"Message":"m","Level":2})" << 2 << "m" << 0;
    QTest::newRow("no message") << R"({"Level":3})" << 3 << "" << 0;
    QTest::newRow("no level") << R"({"Message":"m"})" << 6 << "m" << 0;
    QTest::newRow("level undefined") << R"({"Level":6,"Message":"m"})" << 6 << "m" << 1;
    QTest::newRow("not json") << "not json" << 6 << "" << 0;
    QTest::newRow("json array") << "[1,2]" << 6 << "" << 0;
    QTest::newRow("nothing") << "" << 6 << "" << 0;
}

void TstQmlLogger::decode()
{
    QFETCH(QString, json);
    QFETCH(int, level);
    QFETCH(QString, message);
    QFETCH(int, errorLines);

    // decode requires the marker, so every row is prefixed and only the JSON part varies.
    const QML::Logger::Context context = QML::Logger::decode(KMarker + json);
    QCOMPARE(int(context.m_Level), level);
    QCOMPARE(context.m_Message, message);
    // Decoding never sets the source position.
    QVERIFY(context.m_File.isEmpty());
    QCOMPARE(context.m_Line, 0);
    QVERIFY(context.m_Function.isEmpty());
    // Counts the level-4 records matching "failed"; the undefined-level row expects exactly one.
    QCOMPARE(log().count(QStringLiteral("failed"), 4), errorLines);
}

void TstQmlLogger::decodeOfUnmarkedMessageIsRefused()
{
    // Valid JSON without the marker is not parsed at all. decode returns the default context, with
    // an EUndefined level and no text, and logs exactly one failed canDecode precondition.
    const QML::Logger::Context context = QML::Logger::decode(QStringLiteral(R"({"Level":1,"Message":"x"})"));
    QCOMPARE(context.m_Level, QML::Logger::EUndefined);
    QVERIFY(context.m_Message.isEmpty());
    const QList<Record> errors = log().matching(QStringLiteral("canDecode"), 4);
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.first().text,
             QStringLiteral("canDecode( message ) failed. Returning from failed assertion with return value"));
}

// setLevel takes any int. Values 0 to 5 read back unchanged. getLevel turns any other stored value
// into 2 (EInfo) and logs getFailed. setLevel itself rejects only 6, so storing 6 logs setFailed
// and then getFailed, while 42 and -1 log only getFailed.
void TstQmlLogger::contextLevels_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("used");
    QTest::addColumn<QStringList>("errors");

    const QString setFailed = QStringLiteral("level != Logger::EUndefined failed");
    const QString getFailed =
        QStringLiteral("m_Level != Logger::EUndefined failed. Returning from failed assertion with return value");
    QTest::newRow("trace") << 0 << 0 << QStringList();
    QTest::newRow("error") << 4 << 4 << QStringList();
    QTest::newRow("fatal") << 5 << 5 << QStringList();
    QTest::newRow("undefined") << 6 << 2 << QStringList{setFailed, getFailed};
    QTest::newRow("out of range") << 42 << 2 << QStringList{getFailed};
    QTest::newRow("negative") << -1 << 2 << QStringList{getFailed};
}

void TstQmlLogger::contextLevels()
{
    QFETCH(int, stored);
    QFETCH(int, used);
    QFETCH(QStringList, errors);

    QML::Logger::Context context;
    context.setLevel(stored);
    QCOMPARE(int(context.getLevel()), used);
    QStringList texts;
    // Every record in the log must be a level-4 assertion and the texts must match in order, so
    // any extra output fails the row.
    for (const Record& record : log().records()) {
        QCOMPARE(record.level, 4);
        texts.append(record.text);
    }
    QCOMPARE(texts, errors);
}

void TstQmlLogger::fillCompletesOnlyWhatIsMissing()
{
    // A null source logs one failed "ctx" assertion and leaves the context unchanged.
    QML::Logger::Context context;
    context.fill(nullptr);
    QCOMPARE(log().count(QStringLiteral("ctx failed. Returning from failed assertion"), 4), 1);
    QVERIFY(context.m_File.isEmpty());

    const QMessageLogContext first = makeContext("qrc:/a.qml", 12, "onClicked");
    context.m_Line = 7;
    context.fill(&first);
    QCOMPARE(context.m_File, QByteArray("qrc:/a.qml"));
    QCOMPARE(context.m_Line, 7);
    QCOMPARE(context.m_Function, QByteArray("onClicked"));

    const QMessageLogContext second = makeContext("qrc:/b.qml", 99, "other");
    // All three fields are set by now, so the second context changes nothing.
    context.fill(&second);
    QCOMPARE(context.m_File, QByteArray("qrc:/a.qml"));
    QCOMPARE(context.m_Line, 7);
    QCOMPARE(context.m_Function, QByteArray("onClicked"));
}

// level is the resulting record level and errorLines the number of "AppLogger" lines. Broken JSON
// decodes as undefined with no error, so the level falls back to 2 and one line is logged when the
// level is read. An explicit Level 6 keeps its text "x" but adds decode's own failure line, giving
// two.
void TstQmlLogger::tryLogEncoded_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("errorLines");

    QTest::newRow("warning") << KMarker + R"({"Level":3,"Message":"careful"})" << 3 << "careful" << 0;
    QTest::newRow("trace") << KMarker + R"({"Level":0,"Message":"detail"})" << 0 << "detail" << 0;
    QTest::newRow("no message") << KMarker + R"({"Level":1})" << 1 << "" << 0;
    QTest::newRow("broken json") << KMarker + "{oops" << 2 << "" << 1;
    QTest::newRow("undefined level") << KMarker + R"({"Level":6,"Message":"x"})" << 2 << "x" << 2;
}

void TstQmlLogger::tryLogEncoded()
{
    QFETCH(QString, message);
    QFETCH(int, level);
    QFETCH(QString, text);
    QFETCH(int, errorLines);

    const QMessageLogContext context = makeContext("qrc:/windows/Chat/ChatView.qml", 41, "expression for onClicked");
    // true means the message was consumed: broken or undefined content still returns true and
    // still yields a record.
    QVERIFY(QML::Logger::tryLogEncoded(message, &context));

    // A consumed message produces exactly one "QtLogger" record. The file, line and function come
    // from the Qt context, not from the JSON.
    const QList<Record> lines = recordsOf(log().records(), QStringLiteral("QtLogger"));
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.first().level, level);
    QCOMPARE(lines.first().text, text);
    QCOMPARE(lines.first().file, QStringLiteral("qrc:/windows/Chat/ChatView.qml"));
    QCOMPARE(lines.first().line, 41);
    QCOMPARE(lines.first().function, QStringLiteral("expression for onClicked"));
    QCOMPARE(recordsOf(log().records(), QStringLiteral("AppLogger")).size(), errorLines);
}

void TstQmlLogger::tryLogEncodedLeavesOtherMessages()
{
    const QMessageLogContext context = makeContext("main.cpp", 1, "main");
    // Plain text and a marker that is not at index 0 are left to the caller: false, and nothing is
    // logged.
    QVERIFY(!QML::Logger::tryLogEncoded(QStringLiteral("plain"), &context));
    QVERIFY(!QML::Logger::tryLogEncoded(QStringLiteral("x") + KMarker + R"({"Level":1,"Message":"m"})", &context));
    QVERIFY(log().records().isEmpty());

    // Without a context the message is still logged, without a source position.
    QVERIFY(QML::Logger::tryLogEncoded(KMarker + R"({"Level":1,"Message":"m"})", nullptr));
    QCOMPARE(log().records().size(), 1);
    QCOMPARE(log().records().first().line, 0);
}

// Maps each QML enum key to the record level it must produce, 0 to 5.
void TstQmlLogger::roundTripFromQml_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<int>("number");
    QTest::newRow("ETrace") << "ETrace" << 0;
    QTest::newRow("EDebug") << "EDebug" << 1;
    QTest::newRow("EInfo") << "EInfo" << 2;
    QTest::newRow("EWarning") << "EWarning" << 3;
    QTest::newRow("EError") << "EError" << 4;
    QTest::newRow("EFatal") << "EFatal" << 5;
}

// The handler tries tryLogEncoded first. Messages it rejects stay in the capture, which is how the
// plain line is read back at the end.
void TstQmlLogger::roundTripFromQml()
{
    QFETCH(QString, level);
    QFETCH(int, number);

    // As the program's message handler does: encoded messages first, everything else as before.
    QtMessageCapture capture([](const QString& message, const QMessageLogContext& context) {
        return QML::Logger::tryLogEncoded(message, &context);
    });

    QQmlEngine engine;
    QQmlComponent component(&engine);
    const QUrl url(QStringLiteral("file:///scenes/LoggerScene.qml"));
    // %1 becomes the enum key, so Logger.EWarning and the others must be reachable from QML. The
    // escaped quotes check that JSON escaping survives the JavaScript call.
    component.setData(QStringLiteral("import QtQuick 2.3\n"
                                     "import Velloro 2.0\n"
                                     "Item {\n"
                                     "    Logger { id: logger }\n"
                                     "    function report() {\n"
                                     "        console.log(logger.encode(Logger.%1, \"state \\\"ready\\\"\"))\n"
                                     "        console.log(\"plain line\")\n"
                                     "    }\n"
                                     "}\n")
                          .arg(level)
                          .toUtf8(),
                      url);
    // create returns null on a QML error, and errorString then explains the failure.
    QScopedPointer<QObject> scene(component.create());
    QVERIFY2(scene, qPrintable(component.errorString()));
    // report runs synchronously, so both console.log calls have reached the handler before the
    // checks below.
    QVERIFY(QMetaObject::invokeMethod(scene.data(), "report"));

    const QList<Record> lines = recordsOf(log().records(), QStringLiteral("QtLogger"));
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.first().level, number);
    QCOMPARE(lines.first().text, QStringLiteral("state \"ready\""));
    QCOMPARE(lines.first().file, url.toString());
    QCOMPARE(lines.first().line, 6);
    // The function name comes from the QML function that called console.log.
    QCOMPARE(lines.first().function, QStringLiteral("report"));

    // The plain line is not swallowed; it reaches the handler's own logging unchanged.
    const QStringList plain = capture.texts(QtDebugMsg);
    QCOMPARE(plain, QStringList{QStringLiteral("plain line")});
}

// A null item gives an empty string.
void TstQmlLogger::getProperties()
{
    QML::Logger logger;
    // For an item the text is a newline, the class name and a newline, then one "name: value" line
    // per property, with a trailing newline.
    QCOMPARE(logger.getProperties(nullptr), QString());

    QQuickItem item;
    item.setObjectName(QStringLiteral("probe"));
    item.setWidth(40);
    item.setProperty("zeta", 7);
    item.setProperty("alpha", QStringLiteral("first"));

    const QString text = logger.getProperties(&item);
    QVERIFY(text.startsWith(QStringLiteral("\nQQuickItem\n")));
    QVERIFY(text.endsWith(QLatin1Char('\n')));
    // The header is cut off before splitting, and SkipEmptyParts drops the empty piece after the
    // final newline.
    const QStringList lines = text.mid(QStringLiteral("\nQQuickItem\n").size()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Dynamic properties first, in their order, then the meta-object's from the first one on.
    QCOMPARE(lines.at(0), QStringLiteral("zeta: 7"));
    QCOMPARE(lines.at(1), QStringLiteral("alpha: first"));
    // Dynamic properties come first in the order they were set, zeta before alpha and not sorted.
    // The meta-object's properties follow from index 0, which is objectName.
    QCOMPARE(lines.at(2), QStringLiteral("objectName: probe"));
    QVERIFY(lines.contains(QStringLiteral("x: 0")));
    QVERIFY(lines.contains(QStringLiteral("width: 40")));
    QVERIFY(lines.contains(QStringLiteral("height: 0")));
    QVERIFY(lines.indexOf(QStringLiteral("x: 0")) < lines.indexOf(QStringLiteral("width: 40")));
    QStringList names;
    for (const QString& line : lines)
        names.append(line.section(QStringLiteral(": "), 0, 0));
    // Every meta-object property plus the two dynamic ones, each appearing once.
    QCOMPARE(names.size(), item.metaObject()->propertyCount() + 2);
    QCOMPARE(names.removeDuplicates(), 0);
}

// Logger adds exactly two invokable methods of its own: encode first, then getProperties. Level
// has seven keys, with EUndefined at 6, the fallback value seen in the decode rows.
void TstQmlLogger::metaObjectOrder()
{
    const QMetaObject& meta = QML::Logger::staticMetaObject;
    QCOMPARE(meta.methodCount() - meta.methodOffset(), 2);
    QCOMPARE(meta.method(meta.methodOffset()).methodSignature(), QByteArray("encode(QML::Logger::Level,QString)"));
    QCOMPARE(meta.method(meta.methodOffset() + 1).methodSignature(), QByteArray("getProperties(QQuickItem*)"));
    const QMetaEnum levels = meta.enumerator(meta.indexOfEnumerator("Level"));
    QCOMPARE(levels.keyCount(), 7);
    QCOMPARE(levels.keyToValue("EUndefined"), 6);
}

// The moc include that follows compiles the meta-object code for the Q_OBJECT class defined in
// this .cpp file.
HARNESS_TEST_MAIN(TstQmlLogger)
#include "tst_qml_logger.moc"
