/*
 * Tests QML::Style, a theme object that keeps named colour texts and a font family as properties
 * readable from QML. There are 136 built-in colours; the group colours from index 112 to the end
 * follow the declared ones. setColor validates a value, stores the text and emits colorsChanged.
 * invertAll, randomizeAll and setDefaults rewrite the colours in bulk, and exportCsv and importCsv
 * write and read "name,value" lines. Each case builds its own Style, checks signals with
 * QSignalSpy and debug output with QtMessageCapture, and keeps CSV files in the temporary
 * directory member.
 */
#include "libqml/style.h"

#include "qt_message_capture.h"

#include <harness/test_case.h>

#include <QFile>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QScopedPointer>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>

using TestSupport::QtMessageCapture;

namespace {

// The two built-in colours whose text is "transparent". Inversion and randomisation leave them
// alone, which is why 136 minus 2 gives the 134 opaque colours counted later.
const QStringList KTransparentColors = {QStringLiteral("transparentBackground"),
                                        QStringLiteral("conferenceRoomTransparentBg")};

// Reads the stored text through the property system, so the case is kept as given, for example
// "#FDFDFD". A name that is not a property gives an invalid QVariant and so an empty string.
QString textOf(const QML::Style& style, const QString& name)
{
    return style.property(name.toLatin1().constData()).toString();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // An empty array on open failure lets a missing file compare as empty instead of aborting the
    // helper.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // QVERIFY returns only from this helper on failure. Truncate makes sure a longer previous file
    // leaves no trailing bytes.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

} // namespace

class TstQmlStyle : public Harness::TestCase
{
    Q_OBJECT

private slots:
    void init() { Harness::TestCase::init(); }
    void cleanup() { Harness::TestCase::cleanup(); }

    void startsWithTheTablesAndArial();
    void instanceFollowsTheLiveTheme();
    void setColor_data();
    void setColor();
    void newNameBecomesExtraColor();
    void getColorOfUnknownOrNonColorNames();
    void invertAllFlipsOpaqueColorsOnly();
    void randomizeAllGivesDistinctOpaqueColors();
    void setDefaultsRestoresEveryColorIncludingTransparent();
    void setDefaultsKeepsColorsWithoutDefault();
    void exportWritesSortedLines_data();
    void exportWritesSortedLines();
    void exportThenImportRestoresTheSet();
    void import_data();
    void import();
    void importOfMissingFileIsIgnored();
    void fontFamily();
    void qmlBindingsFollowChanges();

private:
    // One directory shared by every slot and removed with the test object; cases reuse file names
    // and rely on writeFile and exportCsv replacing the content.
    QTemporaryDir m_files;
};

void TstQmlStyle::startsWithTheTablesAndArial()
{
    QML::Style style;
    // The names are unique, and non-colour properties such as fontFamily, colorNames and
    // objectName are left out.
    const QStringList names = style.colorNames();
    QCOMPARE(names.size(), 136);
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 136);
    QCOMPARE(names.first(), QStringLiteral("activeBackground"));
    QCOMPARE(names.at(1), QStringLiteral("alternativeWhiteText"));
    QCOMPARE(names.at(111), QStringLiteral("conferenceRoomTextSelection"));
    // The group colours follow the declared ones, in the order they were created.
    QCOMPARE(names.at(112), QStringLiteral("group1_color_hover"));
    QCOMPARE(names.at(113), QStringLiteral("group6_color_active"));
    QCOMPARE(names.last(), QStringLiteral("group1_color_normal"));
    QVERIFY(!names.contains(QStringLiteral("fontFamily")));
    QVERIFY(!names.contains(QStringLiteral("colorNames")));
    QVERIFY(!names.contains(QStringLiteral("objectName")));

    // Texts are kept as given, case included.
    QCOMPARE(textOf(style, QStringLiteral("activeBackground")), QStringLiteral("#f78f1e"));
    QCOMPARE(textOf(style, QStringLiteral("mediumBackground")), QStringLiteral("#FDFDFD"));
    QCOMPARE(textOf(style, QStringLiteral("transparentBackground")), QStringLiteral("transparent"));
    QCOMPARE(textOf(style, QStringLiteral("group5_color_active_hover")), QStringLiteral("#282828"));
    QCOMPARE(style.fontFamily(), QStringLiteral("Arial"));

    // Every built-in name, including the transparent ones, must parse to a valid QColor.
    for (const QString& name : names)
        QVERIFY2(style.getColor(name).isValid(), qPrintable(name));
}

void TstQmlStyle::instanceFollowsTheLiveTheme()
{
    // instance() follows the one live Style: null before, this object while it exists, and null
    // again after its destructor.
    QVERIFY(!QML::Style::instance());
    {
        QML::Style style;
        QCOMPARE(QML::Style::instance(), &style);
    }
    // A theme that is gone is never handed out.
    QVERIFY(!QML::Style::instance());
}

// A value counts as unchanged only if it equals the current colour's lower-case #rrggbb name. So
// "#F78F1E" is written and emits once, while "#f78f1e" emits nothing, and "#fff" replaces
// "#FFFFFF". #rgb, #rrggbb, colour names and "transparent" are accepted. An alpha form, a longer
// hex, an unknown word or "" is refused: the text stays "#FFFFFF" and "invalid color: <value>" is
// logged.
void TstQmlStyle::setColor_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("emissions");
    QTest::addColumn<QString>("debugLine");

    QTest::newRow("same colour in capitals is written") << "activeBackground" << "#F78F1E" << "#F78F1E" << 1 << "";
    QTest::newRow("exactly the current name changes nothing") << "activeBackground" << "#f78f1e" << "#f78f1e" << 0 << "";
    QTest::newRow("three hex digits") << "whiteText" << "#fff" << "#fff" << 1 << "";
    QTest::newRow("colour name") << "whiteText" << "red" << "red" << 1 << "";
    QTest::newRow("transparent") << "whiteText" << "transparent" << "transparent" << 1 << "";
    QTest::newRow("alpha form refused") << "whiteText" << "#80ffffff" << "#FFFFFF" << 0 << "invalid color: #80ffffff";
    QTest::newRow("long hex refused") << "whiteText" << "#fffffffff" << "#FFFFFF" << 0 << "invalid color: #fffffffff";
    QTest::newRow("unknown name refused") << "whiteText" << "notacolour" << "#FFFFFF" << 0 << "invalid color: notacolour";
    QTest::newRow("empty refused") << "whiteText" << "" << "#FFFFFF" << 0 << "invalid color: ";
    // fontFamily is a property but not a colour, so it is refused by name and keeps "Arial".
    QTest::newRow("font family is no colour") << "fontFamily" << "red" << "Arial" << 0 << "invalid color name: fontFamily";
}

void TstQmlStyle::setColor()
{
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(QString, stored);
    QFETCH(int, emissions);
    QFETCH(QString, debugLine);

    QML::Style style;
    QSignalSpy changed(&style, &QML::Style::colorsChanged);
    // fontChanged stays at 0 in every row, including the one that names fontFamily.
    QSignalSpy fontChanged(&style, &QML::Style::fontFamilyChanged);
    QtMessageCapture capture;

    style.setColor(name, value);

    QCOMPARE(textOf(style, name), stored);
    QCOMPARE(changed.count(), emissions);
    QCOMPARE(fontChanged.count(), 0);
    const QStringList debug = capture.texts(QtDebugMsg);
    if (debugLine.isEmpty())
        QVERIFY2(debug.isEmpty(), qPrintable(debug.join(QLatin1Char('|'))));
    else
        QCOMPARE(debug, QStringList{debugLine});
}

void TstQmlStyle::newNameBecomesExtraColor()
{
    QML::Style style;
    QSignalSpy changed(&style, &QML::Style::colorsChanged);

    // An unknown but valid name is appended as an extra colour at the end of colorNames, giving
    // 137. Its text is kept as "#ABC", while getColor expands it to aa bb cc.
    style.setColor(QStringLiteral("brandAccent"), QStringLiteral("#ABC"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(style.colorNames().last(), QStringLiteral("brandAccent"));
    QCOMPARE(style.colorNames().size(), 137);
    QCOMPARE(style.getColor(QStringLiteral("brandAccent")), QColor(0xaa, 0xbb, 0xcc));
    QCOMPARE(textOf(style, QStringLiteral("brandAccent")), QStringLiteral("#ABC"));

    // Writing the colour's exact name again is no change.
    style.setColor(QStringLiteral("brandAccent"), QStringLiteral("#aabbcc"));
    QCOMPARE(changed.count(), 1);

    // An invalid colour for a new name creates nothing.
    QtMessageCapture capture;
    // A refused value for a new name creates no entry and no signal; the capture takes the debug
    // line.
    style.setColor(QStringLiteral("other"), QStringLiteral("nonsense"));
    QVERIFY(!style.colorNames().contains(QStringLiteral("other")));
    QCOMPARE(changed.count(), 1);
}

// Unknown names and non-colour properties give an invalid QColor. The transparent colour parses
// with alpha 0, and the upper-case text still parses.
void TstQmlStyle::getColorOfUnknownOrNonColorNames()
{
    QML::Style style;
    QVERIFY(!style.getColor(QStringLiteral("noSuchColour")).isValid());
    QVERIFY(!style.getColor(QStringLiteral("fontFamily")).isValid());
    QVERIFY(!style.getColor(QStringLiteral("colorNames")).isValid());
    QCOMPARE(style.getColor(QStringLiteral("transparentBackground")).alpha(), 0);
    QCOMPARE(style.getColor(QStringLiteral("mediumBackground")), QColor(0xfd, 0xfd, 0xfd));
}

// Each channel of an opaque colour becomes 255 minus itself: f7 8f 1e becomes 08 70 e1.
void TstQmlStyle::invertAllFlipsOpaqueColorsOnly()
{
    QML::Style style;
    QSignalSpy changed(&style, &QML::Style::colorsChanged);

    style.invertAll();
    QVERIFY(changed.count() > 0);
    QCOMPARE(textOf(style, QStringLiteral("activeBackground")), QStringLiteral("#0870e1"));
    QCOMPARE(textOf(style, QStringLiteral("group1_color_normal")), QStringLiteral("#8a8a8a"));
    for (const QString& name : KTransparentColors)
        QCOMPARE(textOf(style, name), QStringLiteral("transparent"));

    // Inverting again restores the values, but the texts are now lower-case names, so "#FDFDFD"
    // comes back as "#fdfdfd".
    style.invertAll();
    QCOMPARE(textOf(style, QStringLiteral("activeBackground")), QStringLiteral("#f78f1e"));
    // The way back is written as the colour's lower-case name.
    QCOMPARE(textOf(style, QStringLiteral("mediumBackground")), QStringLiteral("#fdfdfd"));
    QCOMPARE(textOf(style, QStringLiteral("redText")), QStringLiteral("#ff0000"));
    for (const QString& name : KTransparentColors)
        QCOMPARE(textOf(style, name), QStringLiteral("transparent"));
}

// Every opaque colour gets a lower-case #rrggbb text with alpha 255. All 134 must be pairwise
// distinct, and the transparent pair stays untouched.
void TstQmlStyle::randomizeAllGivesDistinctOpaqueColors()
{
    QML::Style style;
    style.randomizeAll();

    QSet<QRgb> seen;
    const QStringList names = style.colorNames();
    int opaque = 0;
    for (const QString& name : names) {
        if (KTransparentColors.contains(name)) {
            QCOMPARE(textOf(style, name), QStringLiteral("transparent"));
            continue;
        }
        const QColor color = style.getColor(name);
        QVERIFY(color.isValid());
        QCOMPARE(color.alpha(), 255);
        QVERIFY2(QRegularExpression(QStringLiteral("^#[0-9a-f]{6}$")).match(textOf(style, name)).hasMatch(),
                 qPrintable(textOf(style, name)));
        seen.insert(color.rgb());
        ++opaque;
    }
    QCOMPARE(opaque, 134);
    QCOMPARE(seen.size(), opaque);
}

// setDefaults puts back each built-in text exactly as first given, including the two transparent
// colours overwritten with opaque values. It also resets the font to Arial with one
// fontFamilyChanged and logs nothing.
void TstQmlStyle::setDefaultsRestoresEveryColorIncludingTransparent()
{
    QML::Style style;
    QMap<QString, QString> initial;
    for (const QString& name : style.colorNames())
        initial.insert(name, textOf(style, name));

    style.randomizeAll();
    style.setColor(QStringLiteral("transparentBackground"), QStringLiteral("red"));
    style.setColor(QStringLiteral("conferenceRoomTransparentBg"), QStringLiteral("#123"));
    style.setFontFamily(QStringLiteral("Serif"));

    // Created after the setup, so only debug output from setDefaults is checked.
    QtMessageCapture capture;
    QSignalSpy fontChanged(&style, &QML::Style::fontFamilyChanged);
    style.setDefaults();

    for (auto it = initial.constBegin(); it != initial.constEnd(); ++it)
        QCOMPARE(textOf(style, it.key()), it.value());
    QCOMPARE(style.fontFamily(), QStringLiteral("Arial"));
    QCOMPARE(fontChanged.count(), 1);
    QVERIFY2(capture.texts(QtDebugMsg).isEmpty(), qPrintable(capture.texts(QtDebugMsg).join(QLatin1Char('|'))));
}

void TstQmlStyle::setDefaultsKeepsColorsWithoutDefault()
{
    // An extra colour has no default, so setDefaults keeps its value and logs the same line
    // setColor gives for an empty value.
    QML::Style style;
    style.setColor(QStringLiteral("brandAccent"), QStringLiteral("#102030"));
    QtMessageCapture capture;
    style.setDefaults();
    QCOMPARE(textOf(style, QStringLiteral("brandAccent")), QStringLiteral("#102030"));
    QCOMPARE(capture.texts(QtDebugMsg), QStringList{QStringLiteral("invalid color: ")});
}

void TstQmlStyle::exportWritesSortedLines_data()
{
    // 136 colour rows, plus one defaultFontFamily row when the font is exported.
    QTest::addColumn<bool>("exportFont");
    QTest::addColumn<int>("lines");
    QTest::newRow("with font") << true << 137;
    QTest::newRow("without font") << false << 136;
}

void TstQmlStyle::exportWritesSortedLines()
{
    QFETCH(bool, exportFont);
    QFETCH(int, lines);

    QML::Style style;
    const QString path = m_files.filePath(QStringLiteral("export.csv"));
    // Pre-filled with 4000 bytes, so a shorter export shows that the file is truncated rather than
    // overwritten in place.
    writeFile(path, QByteArray(4000, 'x')); // an older, longer file is replaced
    style.exportCsv(QUrl::fromLocalFile(path), exportFont);

    const QByteArray bytes = readFile(path);
    QVERIFY(bytes.endsWith("\r\n"));
    // Splitting on '\n' leaves an empty piece after the final line break. The remaining rows must
    // each end in '\r', so every line ends in CRLF.
    QList<QByteArray> rows = bytes.split('\n');
    QCOMPARE(rows.takeLast(), QByteArray());
    QCOMPARE(rows.size(), lines);

    QStringList keys;
    for (const QByteArray& row : rows) {
        QVERIFY(row.endsWith('\r'));
        // Exactly two fields per row, so no name or value contains a comma.
        const QList<QByteArray> fields = row.chopped(1).split(',');
        QCOMPARE(fields.size(), 2);
        keys.append(QString::fromUtf8(fields.at(0)));
    }
    QCOMPARE(rows.first(), QByteArray("activeBackground,#f78f1e\r"));
    QStringList sorted = keys;
    // std::sort on QString compares UTF-16 code units, so the order is case-sensitive: darkText,
    // defaultFontFamily, dialpad... as 'a' < 'e' < 'i'.
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(keys, sorted);
    QCOMPARE(keys.contains(QStringLiteral("defaultFontFamily")), exportFont);
    if (exportFont) {
        QVERIFY(rows.contains(QByteArray("defaultFontFamily,Arial\r")));
        // Sorted by code units: the key falls among the colours beginning with "d".
        QVERIFY(keys.indexOf(QStringLiteral("darkText")) < keys.indexOf(QStringLiteral("defaultFontFamily")));
        QVERIFY(keys.indexOf(QStringLiteral("defaultFontFamily")) < keys.indexOf(QStringLiteral("dialpadActiveButtonBackground")));
    }
    // Colours are written as their names; transparent ones by name, so that they read back in.
    QVERIFY(rows.contains(QByteArray("mediumBackground,#fdfdfd\r")));
    QVERIFY(rows.contains(QByteArray("transparentBackground,transparent\r")));
}

void TstQmlStyle::exportThenImportRestoresTheSet()
{
    // Comparing HexArgb names covers alpha too. The source lives in its own scope, so only the
    // target Style exists during import.
    const QString path = m_files.filePath(QStringLiteral("roundtrip.csv"));
    QMap<QString, QString> exported;
    {
        QML::Style source;
        source.randomizeAll();
        source.setColor(QStringLiteral("brandAccent"), QStringLiteral("#010203"));
        source.setFontFamily(QStringLiteral("Liberation Serif"));
        for (const QString& name : source.colorNames())
            exported.insert(name, source.getColor(name).name(QColor::HexArgb));
        source.exportCsv(QUrl::fromLocalFile(path), true);
    }

    QML::Style target;
    // Made opaque first, so the check below shows that import writes "transparent" back.
    target.setColor(QStringLiteral("transparentBackground"), QStringLiteral("red"));
    QtMessageCapture capture;
    target.importCsv(QUrl::fromLocalFile(path));

    for (auto it = exported.constBegin(); it != exported.constEnd(); ++it)
        QCOMPARE(target.getColor(it.key()).name(QColor::HexArgb), it.value());
    QCOMPARE(textOf(target, QStringLiteral("transparentBackground")), QStringLiteral("transparent"));
    QCOMPARE(target.fontFamily(), QStringLiteral("Liberation Serif"));
    QVERIFY2(capture.texts(QtDebugMsg).isEmpty(), qPrintable(capture.texts(QtDebugMsg).join(QLatin1Char('|'))));
}

// Lines are split on \r, \n or both, and empty lines are skipped. A line with other than exactly
// one comma is ignored silently. Values are taken verbatim, so a leading space makes them invalid.
// Three distinct names give three colorsChanged. Two lines for one name give one signal, and the
// later value is stored. A defaultFontFamily line emits fontFamilyChanged even when the font is
// already Arial.
void TstQmlStyle::import_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("colorSignals");
    QTest::addColumn<int>("fontSignals");
    QTest::addColumn<QStringList>("debugLines");

    QTest::newRow("font line fires although unchanged")
        << QByteArray("defaultFontFamily,Arial\r\n") << "darkText" << "#4E4E4E" << 0 << 1 << QStringList();
    QTest::newRow("three fields ignored")
        << QByteArray("darkText,#111111,x\r\n") << "darkText" << "#4E4E4E" << 0 << 0 << QStringList();
    QTest::newRow("no comma ignored") << QByteArray("darkText\r\n") << "darkText" << "#4E4E4E" << 0 << 0 << QStringList();
    QTest::newRow("empty value refused")
        << QByteArray("darkText,\r\n") << "darkText" << "#4E4E4E" << 0 << 0 << QStringList{"invalid color: "};
    QTest::newRow("values are not trimmed")
        << QByteArray("darkText, #111111\n") << "darkText" << "#4E4E4E" << 0 << 0
        << QStringList{"invalid color:  #111111"};
    QTest::newRow("mixed line ends")
        << QByteArray("whiteText,#222222\rdarkText,#111111\n\nblackText,#333333\r\n") << "darkText" << "#111111" << 3
        << 0 << QStringList();
    QTest::newRow("later line wins")
        << QByteArray("darkText,#111111\ndarkText,#222222") << "darkText" << "#222222" << 1 << 0 << QStringList();
    QTest::newRow("new name becomes a colour")
        << QByteArray("brandAccent,#abcdef\r\n") << "brandAccent" << "#abcdef" << 1 << 0 << QStringList();
}

void TstQmlStyle::import()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QFETCH(int, colorSignals);
    QFETCH(int, fontSignals);
    QFETCH(QStringList, debugLines);

    const QString path = m_files.filePath(QStringLiteral("import.csv"));
    writeFile(path, content);

    QML::Style style;
    QSignalSpy changed(&style, &QML::Style::colorsChanged);
    QSignalSpy fontChanged(&style, &QML::Style::fontFamilyChanged);
    QtMessageCapture capture;
    style.importCsv(QUrl::fromLocalFile(path));

    // Untouched colours keep their original upper-case text, for example "#4E4E4E".
    QCOMPARE(textOf(style, name), expected);
    QCOMPARE(changed.count(), colorSignals);
    QCOMPARE(fontChanged.count(), fontSignals);
    QCOMPARE(capture.texts(QtDebugMsg), debugLines);
}

void TstQmlStyle::importOfMissingFileIsIgnored()
{
    QML::Style style;
    QSignalSpy changed(&style, &QML::Style::colorsChanged);
    QtMessageCapture capture;
    // A missing file is skipped without a message of any kind and without a signal.
    style.importCsv(QUrl::fromLocalFile(m_files.filePath(QStringLiteral("missing.csv"))));
    // A folder cannot be written as a file: nothing happens either.
    style.exportCsv(QUrl::fromLocalFile(m_files.path()), true);
    QCOMPARE(changed.count(), 0);
    QVERIFY(capture.messages().isEmpty());
}

void TstQmlStyle::fontFamily()
{
    QML::Style style;
    QSignalSpy changed(&style, &QML::Style::fontFamilyChanged);
    // An equal value emits nothing unless the second argument forces it.
    style.setFontFamily(QStringLiteral("Arial"));
    QCOMPARE(changed.count(), 0);
    style.setFontFamily(QStringLiteral("Arial"), true);
    QCOMPARE(changed.count(), 1);
    // A property write (as from QML) is not forced.
    QVERIFY(style.setProperty("fontFamily", QStringLiteral("Liberation Sans")));
    QCOMPARE(changed.count(), 2);
    QVERIFY(style.setProperty("fontFamily", QStringLiteral("Liberation Sans")));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(style.fontFamily(), QStringLiteral("Liberation Sans"));
}

void TstQmlStyle::qmlBindingsFollowChanges()
{
    // The Style is exposed as the context property "dornStyle". The bindings must update after the
    // C++ setters, and setColor must be callable from QML.
    QML::Style style;
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("dornStyle"), &style);
    QQmlComponent component(&engine);
    component.setData("import QtQuick 2.3\n"
                      "Item {\n"
                      "    property color background: dornStyle.activeBackground\n"
                      "    property string family: dornStyle.fontFamily\n"
                      "    property int colourCount: dornStyle.colorNames.length\n"
                      "    function paint() { dornStyle.setColor(\"darkText\", \"#010101\") }\n"
                      "}\n",
                      QUrl(QStringLiteral("file:///StyleBinding.qml")));
    QScopedPointer<QObject> item(component.create());
    QVERIFY2(item, qPrintable(component.errorString()));
    QCOMPARE(item->property("background").value<QColor>(), QColor(0xf7, 0x8f, 0x1e));
    QCOMPARE(item->property("colourCount").toInt(), 136);

    // "navy" parses to 0, 0, 0x80, and the background binding picks it up at once.
    style.setColor(QStringLiteral("activeBackground"), QStringLiteral("navy"));
    QCOMPARE(item->property("background").value<QColor>(), QColor(0, 0, 0x80));
    style.setFontFamily(QStringLiteral("Liberation Serif"));
    QCOMPARE(item->property("family").toString(), QStringLiteral("Liberation Serif"));

    // The QML function writes through setColor, and the stored text is the one given.
    QMetaObject::invokeMethod(item.data(), "paint");
    QCOMPARE(textOf(style, QStringLiteral("darkText")), QStringLiteral("#010101"));
}

// The moc include that follows compiles the meta-object code for the Q_OBJECT class defined in
// this .cpp file.
HARNESS_TEST_MAIN(TstQmlStyle)
#include "tst_qml_style.moc"
