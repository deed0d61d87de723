/*
 * Exercises DeclarativeDragArea through its defaults and change signals, real mouse sequences in a
 * window, its static picture and mime-data builders, and a QML scene. Scene gives a 200 × 100
 * window with one area filling it. DragReceiver records startDrag over a queued connection, so its
 * list fills only once the event loop runs, which is why the hand-over checks use QTRY_COMPARE.
 * Each test function gets a fresh core session from init, torn down in cleanup, and the drag
 * pictures are built from the contacts that session supplies. Screenshots are written only when
 * the screenshot directory variable is set.
 */
#include "core_fixture.h"
#include "qt_message_capture.h"

#include "libqml/items/declarative_drag_area.h"
#include "qml_type_registration.h"

#include <harness/test_case.h>

#include <Orbic/Presence/PresenceData.h>

#include <QDir>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QStyleHints>
#include <QtQml>

namespace {

// Receives the drags the way the application does: through a queued connection made before the scene's handlers.
class DragReceiver : public QObject
{
    Q_OBJECT

public:
    // Uses the string-based SIGNAL/SLOT macros, so the signatures must match startDrag's exactly;
    // a mismatch only warns at run time and then nothing is recorded.
    explicit DragReceiver(DeclarativeDragArea* area)
    {
        QObject::connect(area, SIGNAL(startDrag(QString,QByteArray,QPixmap)), this,
                         SLOT(startDrag(QString,QByteArray,QPixmap)), Qt::QueuedConnection);
    }

    // One recorded hand-over, holding copies of the three signal arguments as they came through
    // the queue.
    struct Drag
    {
        QString mimeType;
        QByteArray data;
        QPixmap pixmap;
    };
    // Appended in delivery order; it grows only after the event loop has processed the queued
    // calls.
    QList<Drag> drags;

public slots:
    void startDrag(const QString& mimeType, const QByteArray& data, const QPixmap& pixmap)
    {
        drags.append(Drag{mimeType, data, pixmap});
    }
};

// A window with one drag area filling it.
struct Scene
{
    // The area is parented to the window's content item, so the window deletes it; it is sized by
    // hand because nothing anchors it.
    Scene()
    {
        window.resize(200, 100);
        area = new DeclarativeDragArea(window.contentItem());
        area->setSize(QSizeF(200, 100));
        window.show();
    }

    // Returns the press point so a test can give later moves as offsets from it; the default (20,
    // 20) lies inside the area.
    QPoint press(const QPoint& at = QPoint(20, 20), Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mousePress(&window, Qt::LeftButton, modifiers, at);
        return at;
    }
    void move(const QPoint& to) { QTest::mouseMove(&window, to); }
    void release(const QPoint& at) { QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, at); }

    QQuickWindow window;
    DeclarativeDragArea* area = nullptr;
};

// Gives the alpha channel, from 0 for fully transparent up to 255, converting the whole pixmap to
// an image on every call.
int alphaAt(const QPixmap& pixmap, int x, int y)
{
    return qAlpha(pixmap.toImage().pixel(x, y));
}

// Does nothing when the variable is unset or empty; otherwise creates the directory if needed and
// writes <name>.png there.
void saveScreenshot(const QImage& image, const QString& name)
{
    const QString directory = QString::fromLocal8Bit(qgetenv("PARLANCE_SCREENSHOT_DIR"));
    if (!directory.isEmpty()) {
        QDir().mkpath(directory);
        image.save(directory + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
}

} // namespace

class TstDragArea : public Harness::TestCase
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void defaults();
    void setterSignalsOnlyOnChange();
    void shortMoveClicks();
    void oneDragPerPress();
    void disabledAreaNeverDrags();
    void doubleClickAndHover();
    void picture_data();
    void picture();
    void pictureSkipsWhatIsNoContact();
    void emptyContactsGiveNoPicture();
    void mimeData_data();
    void mimeData();
    void payloadSetInTheScene();

private:
    // Created before each test function and destroyed after it, so contacts carry no state from
    // one test to the next.
    std::unique_ptr<CoreFixture::Session> m_core;
};

void TstDragArea::init()
{
    Harness::TestCase::init();
    m_core = std::make_unique<CoreFixture::Session>();
}

void TstDragArea::cleanup()
{
    // The session is released first, the reverse of the order in which init set things up.
    m_core.reset();
    Harness::TestCase::cleanup();
}

void TstDragArea::defaults()
{
    DeclarativeDragArea area;
    QVERIFY(area.flags() & QQuickItem::ItemIsFocusScope);
    QCOMPARE(area.acceptedMouseButtons(), Qt::MouseButtons(Qt::LeftButton));
    QVERIFY(!area.acceptHoverEvents());
    QVERIFY(area.dragEnabled());
    QCOMPARE(area.supportedActions(), Qt::DropActions(Qt::MoveAction));
    QCOMPARE(area.defaultAction(), Qt::MoveAction);
    QVERIFY(area.contacts().isEmpty());
    QVERIFY(!area.source());
    QVERIFY(!area.target());
    QVERIFY(area.mimeType().isEmpty());
    QVERIFY(area.dragData().isEmpty());
    // The scenes see the area's own names.
    QCOMPARE(area.property("enabled").toBool(), true);
    QCOMPARE(area.property("data").toByteArray(), QByteArray());
    // QObject::setProperty returns true only for a declared property, so this proves data is a
    // real property of the area, and the next check shows it writes dragData.
    QVERIFY(area.setProperty("data", QByteArray("1,2")));
    QCOMPARE(area.dragData(), QByteArray("1,2"));
    // Without the application object nothing takes the drags; that is said once, quietly.
    QVERIFY(log().contains(QStringLiteral("drags of this area start nothing"), 1));
}

void TstDragArea::setterSignalsOnlyOnChange()
{
    DeclarativeDragArea area;
    QQuickItem source;
    QSignalSpy contacts(&area, &DeclarativeDragArea::contactsChanged);
    QSignalSpy sourceChanged(&area, &DeclarativeDragArea::sourceChanged);
    QSignalSpy enabled(&area, &DeclarativeDragArea::enabledChanged);
    QSignalSpy actions(&area, &DeclarativeDragArea::supportedActionsChanged);
    QSignalSpy action(&area, &DeclarativeDragArea::defaultActionChanged);
    QSignalSpy hover(&area, &DeclarativeDragArea::hoverEnabledChanged);

    // The same one-entry list is passed twice; the second call gives an equal list and must not
    // emit again.
    const QList<QObject*> list{m_core->contact(CoreFixture::Ann)};
    area.setContacts(list);
    area.setContacts(list);
    area.setSource(&source);
    area.setSource(&source);
    // Setting and then resetting counts two sourceChanged signals, and the reset leaves no source.
    area.resetSource();
    // False differs from the default true, so the first call emits enabledChanged and the repeat
    // does not.
    area.setDragEnabled(false);
    area.setDragEnabled(false);
    // MoveAction alone is the default, so this call emits nothing; only the change to Copy | Move
    // counts.
    area.setSupportedActions(Qt::MoveAction);
    area.setSupportedActions(Qt::CopyAction | Qt::MoveAction);
    // CopyAction differs from the default MoveAction, so this emits once and the repeat does not.
    area.setDefaultAction(Qt::CopyAction);
    area.setDefaultAction(Qt::CopyAction);
    area.setHoverEnabled(true);
    area.setHoverEnabled(true);

    QCOMPARE(contacts.count(), 1);
    QCOMPARE(sourceChanged.count(), 2);
    QVERIFY(!area.source());
    QCOMPARE(enabled.count(), 1);
    QCOMPARE(actions.count(), 1);
    QCOMPARE(action.count(), 1);
    QCOMPARE(hover.count(), 1);
    QCOMPARE(hover.first().first().toBool(), true);
    // Enabling hover also switches on the item's acceptance of hover events, which starts off.
    QVERIFY(area.acceptHoverEvents());
}

void TstDragArea::shortMoveClicks()
{
    Scene scene;
    QVERIFY(QTest::qWaitForWindowExposed(&scene.window));
    scene.area->setMimeType(QString::fromLatin1(DeclarativeDragArea::KContactMimeType));
    scene.area->setDragData("11");
    QSignalSpy start(scene.area, &DeclarativeDragArea::startDrag);
    QSignalSpy pressed(scene.area, &DeclarativeDragArea::pressed);
    QSignalSpy clicked(scene.area, &DeclarativeDragArea::clicked);

    // The platform's drag threshold; moves are made relative to it so the test holds whatever the
    // style hint says.
    const int distance = QGuiApplication::styleHints()->startDragDistance();
    // Control is held so the test can check that pressed passes the modifiers through as its
    // second argument.
    const QPoint at = scene.press(QPoint(20, 20), Qt::ControlModifier);
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(pressed.first().at(0).toInt(), int(Qt::LeftButton));
    QCOMPARE(pressed.first().at(1).toInt(), int(Qt::ControlModifier));
    QCOMPARE(pressed.first().at(2).toPoint(), at);
    // One pixel short of the threshold: no drag starts, and the release counts as a click.
    scene.move(at + QPoint(distance - 1, 0));
    QCOMPARE(start.count(), 0);
    scene.release(at + QPoint(distance - 1, 0));
    QCOMPARE(clicked.count(), 1);
    QVERIFY(!scene.area->isDragging());
}

void TstDragArea::oneDragPerPress()
{
    Scene scene;
    QVERIFY(QTest::qWaitForWindowExposed(&scene.window));
    // Connected before the spies, as in the application; its list is filled only after the event
    // loop runs.
    DragReceiver receiver(scene.area);
    scene.area->setMimeType(QString::fromLatin1(DeclarativeDragArea::KContactMimeType));
    scene.area->setDragData("11,12");
    // Two contacts give a two-row picture, as the pixmap size check below shows.
    scene.area->setContacts({m_core->contact(CoreFixture::Ann), m_core->contact(CoreFixture::Ben)});
    QSignalSpy start(scene.area, &DeclarativeDragArea::startDrag);
    QSignalSpy clicked(scene.area, &DeclarativeDragArea::clicked);

    const int distance = QGuiApplication::styleHints()->startDragDistance();
    const QPoint at = scene.press();
    // The first move reaches exactly the threshold; the further moves in the same press must not
    // start a second drag.
    scene.move(at + QPoint(distance, 0));
    scene.move(at + QPoint(distance + 10, 5));
    scene.move(at + QPoint(distance + 30, 8));
    QCOMPARE(start.count(), 1);
    QVERIFY(scene.area->isDragging());
    scene.release(at + QPoint(distance + 30, 8));
    // A press that turned into a drag does not end as a click.
    QCOMPARE(clicked.count(), 0);

    // The hand-over is queued: it comes after the mouse event, once.
    QTRY_COMPARE(receiver.drags.size(), 1);
    QCOMPARE(receiver.drags.first().mimeType, QStringLiteral("application/dorn.contact"));
    QCOMPARE(receiver.drags.first().data, QByteArray("11,12"));
    // Two rows of 18 pixels at scale 1 give 200 × 36, multiplied by the window's device pixel
    // ratio.
    QCOMPARE(receiver.drags.first().pixmap.size(), QSize(200, 36) * scene.window.devicePixelRatio());

    // A new press may drag again.
    scene.press();
    // The dragging state of the previous gesture does not carry into the new press.
    QVERIFY(!scene.area->isDragging());
    // A vertical move past the threshold starts a drag too, the second one the spy counts.
    scene.move(at + QPoint(0, distance + 2));
    QCOMPARE(start.count(), 2);
    scene.release(at + QPoint(0, distance + 2));
}

void TstDragArea::disabledAreaNeverDrags()
{
    Scene scene;
    QVERIFY(QTest::qWaitForWindowExposed(&scene.window));
    scene.area->setMimeType(QString::fromLatin1(DeclarativeDragArea::KContactMimeType));
    scene.area->setDragData("11");
    // With drags disabled, press and click still arrive; the 60 pixel move that would otherwise
    // drag ends as a click.
    scene.area->setDragEnabled(false);
    QSignalSpy start(scene.area, &DeclarativeDragArea::startDrag);
    QSignalSpy pressed(scene.area, &DeclarativeDragArea::pressed);
    QSignalSpy clicked(scene.area, &DeclarativeDragArea::clicked);
    const QPoint at = scene.press();
    scene.move(at + QPoint(60, 0));
    scene.release(at + QPoint(60, 0));
    QCOMPARE(start.count(), 0);
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(clicked.count(), 1);
}

void TstDragArea::doubleClickAndHover()
{
    Scene scene;
    QVERIFY(QTest::qWaitForWindowExposed(&scene.window));
    QSignalSpy doubleClicked(scene.area, &DeclarativeDragArea::doubleClicked);
    // The double click passes the modifiers and the position through as the signal's second and
    // third arguments.
    QTest::mouseDClick(&scene.window, Qt::LeftButton, Qt::ShiftModifier, QPoint(30, 40));
    QCOMPARE(doubleClicked.count(), 1);
    QCOMPARE(doubleClicked.first().at(1).toInt(), int(Qt::ShiftModifier));
    QCOMPARE(doubleClicked.first().at(2).toPoint(), QPoint(30, 40));

    // The area takes the left half of the window.
    scene.area->setSize(QSizeF(100, 100));
    QSignalSpy contains(scene.area, &DeclarativeDragArea::containsMouseChanged);
    // Hover goes on after the resize, so containsMouse follows the 100-pixel-wide area: (50, 50)
    // is inside, (150, 50) outside.
    scene.area->setHoverEnabled(true);
    QTest::mouseMove(&scene.window, QPoint(50, 50));
    QTRY_VERIFY(scene.area->containsMouse());
    QTest::mouseMove(&scene.window, QPoint(150, 50));
    QTRY_VERIFY(!scene.area->containsMouse());
    // Entering and leaving each change containsMouse, so at least two signals; the count above
    // that is left open.
    QVERIFY(contains.count() >= 2);
}

void TstDragArea::picture_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("pointSize");

    // Each row is int(18 × scale) high and three contacts give three rows, so at 125 % the height
    // is 22 × 3 = 66, not int(54 × 1.25) = 67; the width is 200 × scale and the point size 9 ×
    // scale rounded, 13.5 giving 14.
    QTest::newRow("100 %") << 1.0 << QSize(200, 54) << 9;
    QTest::newRow("150 %") << 1.5 << QSize(300, 81) << 14;
    QTest::newRow("125 %") << 1.25 << QSize(250, 66) << 11;
    QTest::newRow("200 %") << 2.0 << QSize(400, 108) << 18;
}

void TstDragArea::picture()
{
    QFETCH(qreal, scale);
    QFETCH(QSize, size);
    QFETCH(int, pointSize);

    // A 64 × 32 red picture; at scale 1 it fits the 16 × 16 box as 16 × 8, filling only the top
    // half of that box.
    QImage avatar(64, 32, QImage::Format_ARGB32);
    avatar.fill(Qt::red);
    Orbic::Testing::Driver::setAvatar(m_core->contact(CoreFixture::Ann), avatar);
    const QList<QObject*> contacts{m_core->contact(CoreFixture::Ann), m_core->contact(CoreFixture::Ben),
                                   m_core->contact(CoreFixture::Cy)};
    const QPixmap pixmap = DeclarativeDragArea::createDragPixmap(contacts, scale);
    QCOMPARE(pixmap.size(), size);
    QCOMPARE(DeclarativeDragArea::dragFont(scale).pointSize(), pointSize);
    QCOMPARE(DeclarativeDragArea::dragFont(scale).family(), QStringLiteral("Arial"));

    const QImage image = pixmap.toImage();
    // Ann's picture, scaled to fit s x 16 keeping its aspect ratio, sits at (3, 1); the rest starts transparent.
    const int avatarSide = int(scale * 16);
    // At scale 1 this samples (11, 5), inside the red 16 × 8 picture; the next check samples (11,
    // 13), below it, where nothing was painted.
    QCOMPARE(QColor(image.pixel(3 + avatarSide / 2, 1 + avatarSide / 4)), QColor(Qt::red));
    QCOMPARE(qAlpha(image.pixel(3 + avatarSide / 2, 1 + avatarSide * 3 / 4)), 0);
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    // Every row carries its name, to the right of the picture column.
    const int rowHeight = int(scale * 18);
    for (int row = 0; row < 3; ++row) {
        bool painted = false;
        // Searches each row's band, from the name column at int(scale × 26) rightwards, for any
        // pixel that is not fully transparent.
        for (int x = int(scale * 26); x < image.width() && !painted; ++x) {
            for (int y = row * rowHeight; y < (row + 1) * rowHeight && !painted; ++y)
                painted = qAlpha(image.pixel(x, y)) > 0;
        }
        QVERIFY2(painted, qPrintable(QStringLiteral("row %1").arg(row)));
    }
    // Only the 150 % picture is saved, under one fixed name.
    if (qFuzzyCompare(scale, 1.5))
        saveScreenshot(image, QStringLiteral("DragPicture"));
}

void TstDragArea::pictureSkipsWhatIsNoContact()
{
    QObject notAContact;
    // Two plain objects around one contact: the picture still has three rows, 54 high, but only
    // the contact is drawn, in the first row.
    const QList<QObject*> entries{&notAContact, m_core->contact(CoreFixture::Ann), &notAContact};
    const QPixmap pixmap = DeclarativeDragArea::createDragPixmap(entries, 1.0);
    QCOMPARE(pixmap.size(), QSize(200, 54));
    const QImage image = pixmap.toImage();
    // Ann's row is the first; the rows of the other entries stay empty at the bottom.
    bool firstRowPainted = false;
    for (int x = 26; x < 200 && !firstRowPainted; ++x) {
        for (int y = 0; y < 18 && !firstRowPainted; ++y)
            firstRowPainted = qAlpha(image.pixel(x, y)) > 0;
    }
    QVERIFY(firstRowPainted);
    // Rows 18 to 53, the two rows left for the plain objects, must be fully transparent.
    for (int y = 18; y < 54; ++y) {
        for (int x = 0; x < 200; ++x)
            QCOMPARE(alphaAt(pixmap, x, y), 0);
    }
}

void TstDragArea::emptyContactsGiveNoPicture()
{
    // An empty list gives a null pixmap rather than an empty picture.
    QVERIFY(DeclarativeDragArea::createDragPixmap({}, 1.0).isNull());

    Scene scene;
    QVERIFY(QTest::qWaitForWindowExposed(&scene.window));
    // No contacts are set on this area, yet the drag is still handed over, with a null pixmap.
    DragReceiver receiver(scene.area);
    scene.area->setMimeType(QString::fromLatin1(DeclarativeDragArea::KActiveCommContactMimeType));
    scene.area->setDragData("12");
    const QPoint at = scene.press();
    scene.move(at + QPoint(40, 0));
    scene.release(at + QPoint(40, 0));
    QTRY_COMPARE(receiver.drags.size(), 1);
    QVERIFY(receiver.drags.first().pixmap.isNull());
    QCOMPARE(receiver.drags.first().mimeType, QStringLiteral("application/dorn.activecomm.contact"));
}

void TstDragArea::mimeData_data()
{
    QTest::addColumn<QString>("mimeType");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<bool>("made");

    // Both mime types the area uses are accepted; an empty payload or an empty type gives a null
    // pointer instead.
    QTest::newRow("contacts") << "application/dorn.contact" << QByteArray("17,4,230") << true;
    QTest::newRow("active communications") << "application/dorn.activecomm.contact" << QByteArray("12") << true;
    QTest::newRow("no payload") << "application/dorn.contact" << QByteArray() << false;
    QTest::newRow("no type") << "" << QByteArray("12") << false;
}

void TstDragArea::mimeData()
{
    QFETCH(QString, mimeType);
    QFETCH(QByteArray, payload);
    QFETCH(bool, made);

    // The caller owns the returned object; the unique_ptr deletes it at the end of the test.
    std::unique_ptr<QMimeData> data(DeclarativeDragArea::createMimeData(mimeType, payload));
    QCOMPARE(bool(data), made);
    if (!made)
        return;
    QCOMPARE(data->data(mimeType), payload);
    // The same bytes are offered as plain text too, read as Latin-1.
    QCOMPARE(data->text(), QString::fromLatin1(payload));
    // Drags of the program never carry files.
    QVERIFY(!data->hasFormat(QString::fromLatin1(DeclarativeDragArea::KUriListMimeType)));
    QVERIFY(!data->hasUrls());
}

void TstDragArea::payloadSetInTheScene()
{
    // The DragArea type must be registered before the component compiles, or its import fails.
    registerQmlTypes();
    // Captures Qt's messages for the whole test; any recorded problem, such as a QML warning,
    // fails the last check.
    TestSupport::QtMessageCapture messages;
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick 2.5
        import Velloro 2.0
        Rectangle {
            width: 200; height: 60
            color: "white"
            property int starts: 0
            Text { anchors.centerIn: parent; text: "Drag me" }
            DragArea {
                objectName: "area"
                anchors.fill: parent
                mimeType: "application/dorn.contact"
                onStartDrag: { parent.starts += 1; data = "11,12,13" }
            }
        }
    )",
                      QUrl(QStringLiteral("qrc:/drag_area_scene.qml")));
    // The root is owned here; the window below only becomes its visual parent.
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    auto* item = qobject_cast<QQuickItem*>(root.get());
    QQuickWindow window;
    window.resize(200, 60);
    item->setParentItem(window.contentItem());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    auto* area = root->findChild<DeclarativeDragArea*>(QStringLiteral("area"));
    QVERIFY(area);
    // Connected after the QML handler, as the application's receiver is, so the handler runs first
    // during the emission.
    DragReceiver receiver(area);
    QSignalSpy direct(area, &DeclarativeDragArea::startDrag);
    QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    // A 50 pixel move, which the test relies on being past the drag threshold.
    QTest::mouseMove(&window, QPoint(60, 10));
    QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, QPoint(60, 10));

    // The scene's handler ran exactly once, so the gesture gave one drag.
    QCOMPARE(root->property("starts").toInt(), 1);
    QTRY_COMPARE(receiver.drags.size(), 1);
    // The scene's handler ran first and decided the payload of this very drag.
    QCOMPARE(receiver.drags.first().data, QByteArray("11,12,13"));
    QCOMPARE(direct.first().at(1).toByteArray(), QByteArray("11,12,13"));
    saveScreenshot(window.grabWindow(), QStringLiteral("DragArea"));
    // On failure every captured problem is listed, one per line.
    QVERIFY2(messages.problems().isEmpty(), qPrintable(messages.problems().join(QLatin1Char('\n'))));
}

HARNESS_TEST_MAIN(TstDragArea)
#include "tst_drag_area.moc"
