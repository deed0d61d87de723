/*
 * Tests a handler whose badgeCount is the sum of a timeline's new-communication count and the
 * voice count from a message-waiting holder, and which emits badgeCountChanged only when that sum
 * moves. A small QML scene bound to the handler turns the count into the text and opacity a badge
 * would show. The handler also serves as an image provider. It and the standalone
 * BadgeImageProvider are checked for the same triangle image, for their refusal of unusable sizes
 * and for leaving unknown ids undrawn.
 */
#include <harness/test_case.h>

#include "Utils/badge_handler.h"

#include <Orbic/Models/Timeline.h>
#include <Orbic/Services/MessageWaitingHolder.h>
#include <Orbic/Testing/Driver.h>

#include <QImage>
#include <QPixmap>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>

#include <memory>

using Orbic::Testing::Driver;
using Utils::BadgeHandler;

class TestBadgeHandler : public Harness::TestCase
{
    Q_OBJECT

private slots:
    // The handler reads the timeline count at construction, so 3 is already there before any
    // holder signal arrives.
    void countsNewCommunicationsAndVoiceMessages()
    {
        Orbic::Models::Timeline timeline;
        Orbic::Services::MessageWaitingHolder holder;
        Driver::setTimelineNewCommsCount(&timeline, 3);
        BadgeHandler handler(&timeline, &holder);
        QCOMPARE(handler.badgeCount(), 3);

        QSignalSpy changed(&handler, &BadgeHandler::badgeCountChanged);
        // The first argument is the voice count. It adds to the 3 new communications for 5, and
        // the second argument plays no part.
        emit holder.messages(2, 5);
        QCOMPARE(handler.badgeCount(), 5);
        QCOMPARE(changed.count(), 1);

        // The same voice count again is no change; video messages never count.
        emit holder.messages(2, 9);
        QCOMPARE(changed.count(), 1);
        // Read through the meta-object as well, so the property QML binds to agrees with the
        // getter.
        QCOMPARE(handler.property("badgeCount").toInt(), 5);

        // With comms at 0 only the 2 voice messages remain. The drop from 5 to 2 is the second
        // change signal.
        Driver::setTimelineNewCommsCount(&timeline, 0);
        QCOMPARE(handler.badgeCount(), 2);
        QCOMPARE(changed.count(), 2);
    }

    // Each row feeds comms and voice, then gives the text and opacity the scene should show. For
    // example, 10 + 0 crosses 9 and reads "9+", while 4 + 5 is still shown as "9".
    void countsAsShown_data()
    {
        QTest::addColumn<int>("comms");
        QTest::addColumn<int>("voice");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("opacity");

        QTest::newRow("nothing new") << 0 << 0 << "0" << 0.0;
        QTest::newRow("one") << 1 << 0 << "1" << 1.0;
        QTest::newRow("nine") << 4 << 5 << "9" << 1.0;
        QTest::newRow("ten") << 10 << 0 << "9+" << 1.0;
        QTest::newRow("99") << 90 << 9 << "9+" << 1.0;
        QTest::newRow("above 99") << 100 << 50 << "9+" << 1.0;
    }

    void countsAsShown()
    {
        // The sum is not clamped; the scene decides how a large count reads.
        QFETCH(int, comms);
        QFETCH(int, voice);
        QFETCH(QString, shown);
        QFETCH(double, opacity);
        Orbic::Models::Timeline timeline;
        Orbic::Services::MessageWaitingHolder holder;
        // The handler is built before the timeline count is set, so these rows also cover counts
        // that arrive as changes after construction.
        BadgeHandler handler(&timeline, &holder);
        Driver::setTimelineNewCommsCount(&timeline, comms);
        emit holder.messages(voice, 0);
        QCOMPARE(handler.badgeCount(), comms + voice);

        QQmlEngine engine;
        // The handler is exposed as a context property, so the scene's bindings read the live
        // badgeCount.
        engine.rootContext()->setContextProperty(QStringLiteral("badgeHandler"), &handler);
        QQmlComponent component(&engine);
        component.setData("import QtQuick 2.5\n"
                          "QtObject {\n"
                          "  property string text: badgeHandler.badgeCount > 9 ? \"9+\" : badgeHandler.badgeCount\n"
                          "  property real opacity: badgeHandler.badgeCount > 0 ? 1 : 0\n"
                          "}\n",
                          QUrl());
        // The created object is owned here, and a failed create reports the component's error text
        // rather than crashing on a null item.
        std::unique_ptr<QObject> item(component.create());
        QVERIFY2(item, qPrintable(component.errorString()));
        QCOMPARE(item->property("text").toString(), shown);
        QCOMPARE(item->property("opacity").toDouble(), opacity);
    }

    void withoutSourcesStaysZero()
    {
        // With no timeline and no holder the count starts at 0 and nothing is connected.
        BadgeHandler handler(nullptr, nullptr);
        QCOMPARE(handler.badgeCount(), 0);
        // A stray call from something that is no timeline changes nothing.
        QSignalSpy changed(&handler, &BadgeHandler::badgeCountChanged);
        // Invoked without a sender, the slot cannot find a timeline behind the call and must leave
        // both count and signal untouched.
        QMetaObject::invokeMethod(&handler, "communicationCountChanged");
        QCOMPARE(changed.count(), 0);
        QCOMPARE(handler.badgeCount(), 0);
    }

    void destructionClearsTheCount()
    {
        Orbic::Models::Timeline timeline;
        Driver::setTimelineNewCommsCount(&timeline, 4);
        // Allocated on the heap so the test controls the moment of deletion and can observe
        // signals emitted while the handler is destroyed.
        auto* handler = new BadgeHandler(&timeline, nullptr);
        int lastSeen = -1;
        // The lambda reads the count from inside the destructor's emission, so lastSeen records
        // what the handler reports as it goes away.
        connect(handler, &BadgeHandler::badgeCountChanged, this, [&] { lastSeen = handler->badgeCount(); });
        delete handler;
        // lastSeen is 0 rather than 4 or -1, which shows that destruction emitted a change with
        // the count cleared.
        QCOMPARE(lastSeen, 0);
    }

    void drawsTheTriangle_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QColor>("fill");
        QTest::newRow("infoBadge") << "infoBadge" << QColor(Qt::white);
        QTest::newRow("infoBadgeActive") << "infoBadgeActive" << QColor(QStringLiteral("#ff3b30"));
    }

    void drawsTheTriangle()
    {
        QFETCH(QString, id);
        QFETCH(QColor, fill);
        BadgeHandler handler(nullptr, nullptr);
        Utils::BadgeImageProvider provider;
        // The handler and the standalone provider run through the same checks, so both must draw
        // the identical badge.
        for (QQuickImageProvider* source : {static_cast<QQuickImageProvider*>(&handler),
                                            static_cast<QQuickImageProvider*>(&provider)}) {
            QSize size;
            const QImage image = source->requestPixmap(id, &size, QSize(18, 18)).toImage();
            QCOMPARE(size, QSize(18, 18));
            QCOMPARE(image.size(), QSize(18, 18));
            const QColor red(QStringLiteral("#ff3b30"));
            // Inside the triangle: its fill; beside the apex: nothing; on the base edge: the outline.
            QCOMPARE(image.pixelColor(9, 12).rgb(), fill.rgb());
            QCOMPARE(image.pixelColor(1, 2).alpha(), 0);
            QCOMPARE(image.pixelColor(16, 2).alpha(), 0);
            const QColor base = image.pixelColor(9, 17);
            QCOMPARE(base.red(), red.red());
            QVERIFY2(base.green() < 150, qPrintable(base.name()));
            QCOMPARE(image.pixelColor(9, 1).alpha(), 0);
            QVERIFY(image.pixelColor(9, 4).alpha() > 0);
            QCOMPARE(image.pixelColor(0, 10).alpha(), 0);
        }
    }

    void unusableSizesGiveNoImage_data()
    {
        QTest::addColumn<QSize>("requested");
        QTest::newRow("negative width") << QSize(-1, 18);
        QTest::newRow("zero height") << QSize(18, 0);
        QTest::newRow("nothing requested") << QSize();
    }

    void unusableSizesGiveNoImage()
    {
        QFETCH(QSize, requested);
        Utils::BadgeImageProvider provider;
        // size starts at 5x5 so the test can see that the provider overwrites it with an empty
        // size, not just leaves it alone.
        QSize size(5, 5);
        QVERIFY(provider.requestPixmap(QStringLiteral("infoBadge"), &size, requested).isNull());
        QVERIFY(size.isEmpty());
    }

    void otherIdsAreNotDrawn()
    {
        Utils::BadgeImageProvider provider;
        QSize size;
        // An unknown id still reports the requested 4x4 size, but its pixels stay transparent.
        const QImage image = provider.requestPixmap(QStringLiteral("other"), &size, QSize(4, 4)).toImage();
        QCOMPARE(size, QSize(4, 4));
        QCOMPARE(image.pixelColor(2, 3).alpha(), 0);
    }
};

HARNESS_TEST_MAIN(TestBadgeHandler)
#include "tst_badge_handler.moc"
