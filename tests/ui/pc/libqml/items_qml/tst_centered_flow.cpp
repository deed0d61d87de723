/*
 * Tests CenteredFlow, built from QML text by makeFlow so each case lists only the flow's
 * properties and its children's sizes. The expected values show a flow packing children left to
 * right into rows no wider than its width, with spacing between them, starting a new row when the
 * next child does not fit, and shifting each row right by half its free width, with rows stacked
 * spacing apart. Positions are read back through xs and ys in child order and compared with
 * implicitHeight. The later tests check that hiding, resizing, respacing or adding children lays
 * the flow out again at once, without waiting for events.
 */
#include <harness/test_case.h>

#include "libqml/items/centered_flow.h"
#include "qml_type_registration.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <memory>

// Rows that wrap at the flow's width and are centred, children that take no room, and re-layout on changes.
class TestCenteredFlow : public Harness::TestCase
{
    Q_OBJECT

    QQmlEngine* m_engine = nullptr;

    // A flow with one rectangle per size; "w" or "w x h"; a child given as "0 x 10" has no width.
    std::unique_ptr<QQuickItem> makeFlow(const QString& flowProperties, const QStringList& children)
    {
        // Each child string is split at 'x': "40" gives a 40 × 10 rectangle and "40 x 13.5" a 40 ×
        // 13.5 one; the flow's own properties go on a line before the children.
        QString source = QStringLiteral("import QtQuick 2.3\nimport Velloro 2.0\nCenteredFlow {\n") + flowProperties
            + QLatin1Char('\n');
        for (const QString& child : children) {
            const QStringList parts = child.split(QLatin1Char('x'));
            const QString width = parts.at(0).trimmed();
            const QString height = parts.size() > 1 ? parts.at(1).trimmed() : QStringLiteral("10");
            source += QStringLiteral("Rectangle { width: %1; height: %2 }\n").arg(width, height);
        }
        source += QStringLiteral("}\n");
        QQmlComponent component(m_engine);
        component.setData(source.toUtf8(), QUrl(QStringLiteral("qrc:/flow.qml")));
        // Null when the QML fails to compile; the error is printed and the caller's QVERIFY fails.
        std::unique_ptr<QQuickItem> flow(qobject_cast<QQuickItem*>(component.create()));
        if (!flow)
            qWarning() << component.errorString();
        return flow;
    }

    // Positions in child order, truncated toward zero by int().
    static QList<int> xs(QQuickItem* flow)
    {
        QList<int> list;
        for (QQuickItem* child : flow->childItems())
            list.append(int(child->x()));
        return list;
    }
    static QList<int> ys(QQuickItem* flow)
    {
        QList<int> list;
        for (QQuickItem* child : flow->childItems())
            list.append(int(child->y()));
        return list;
    }

private slots:
    void initTestCase()
    {
        registerQmlTypes();
        // One engine, owned by the test object, compiles every flow of the run.
        m_engine = new QQmlEngine(this);
    }

    void layout_data()
    {
        QTest::addColumn<QString>("flowProperties");
        QTest::addColumn<QStringList>("children");
        QTest::addColumn<QList<int>>("expectedX");
        QTest::addColumn<QList<int>>("expectedY");
        QTest::addColumn<qreal>("implicitHeight");

        // Two share the first row (90 + 40 > 100 starts another); rows are centred on half their free width.
        QTest::newRow("three of 40 in 100, spacing 5")
            << "width: 100; spacing: 5" << QStringList{"40 x 10", "40 x 13.5", "40 x 7"} << QList<int>{7, 52, 30}
            << QList<int>{0, 0, 19} << qreal(26);
        // 30 + 5 + 150 exceeds 100, so the wide child starts its own row at x 0 although its free
        // width is negative; rows stack at 0, 10 + 5 and 25 + 5.
        QTest::newRow("a child wider than the flow sits alone at 0")
            << "width: 100; spacing: 5" << QStringList{"30", "150", "30"} << QList<int>{35, 0, 35}
            << QList<int>{0, 15, 30} << qreal(40);
        QTest::newRow("exactly fitting row stays one row")
            << "width: 100; spacing: 0" << QStringList{"50", "50"} << QList<int>{0, 50} << QList<int>{0, 0}
            << qreal(10);
        // 50 + 51 = 101 > 100 wraps; the first row sits at 25 and the second at (100 − 51) / 2 =
        // 24.5, read as 24.
        QTest::newRow("one pixel more wraps")
            << "width: 100; spacing: 0" << QStringList{"50", "51"} << QList<int>{25, 24} << QList<int>{0, 10}
            << qreal(20);
        // The zero-width child sits at 0 and adds no spacing: 40 + 5 + 40 = 85, centred at 7 and
        // 52 as in the first case.
        QTest::newRow("a child without width takes no room")
            << "width: 100; spacing: 5" << QStringList{"40", "0 x 10", "40"} << QList<int>{7, 0, 52}
            << QList<int>{0, 0, 0} << qreal(10);
        // With no children the test expects an implicit height of -1, not 0.
        QTest::newRow("no children") << "width: 100; spacing: 5" << QStringList{} << QList<int>{} << QList<int>{}
                                     << qreal(-1);
        // With no width set nothing wraps or shifts: x advances by width plus spacing, giving 0,
        // 24 and 58.
        QTest::newRow("without a width: one row, not shifted")
            << "spacing: 4" << QStringList{"20", "30", "10"} << QList<int>{0, 24, 58} << QList<int>{0, 0, 0}
            << qreal(10);
    }
    void layout()
    {
        QFETCH(QString, flowProperties);
        QFETCH(QStringList, children);
        QFETCH(QList<int>, expectedX);
        QFETCH(QList<int>, expectedY);
        QFETCH(qreal, implicitHeight);
        auto flow = makeFlow(flowProperties, children);
        QVERIFY(flow);
        QCOMPARE(xs(flow.get()), expectedX);
        QCOMPARE(ys(flow.get()), expectedY);
        QCOMPARE(flow->implicitHeight(), implicitHeight);
    }

    void flowTakesItsWidthAsImplicitWidth()
    {
        // The explicit width of 120, not the 40-wide child, becomes the implicit width.
        auto flow = makeFlow(QStringLiteral("width: 120"), {QStringLiteral("40")});
        QCOMPARE(flow->implicitWidth(), 120.0);
    }

    void hiddenChildrenTakeNoRoomAndComeBackAtOnce_data()
    {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("hiddenValue");
        QTest::addColumn<QVariant>("shownValue");
        QTest::newRow("opacity") << QByteArray("opacity") << QVariant(0.0) << QVariant(1.0);
        QTest::newRow("visible") << QByteArray("visible") << QVariant(false) << QVariant(true);
        // A zero height counts as hidden too: the child leaves the row just as with opacity 0 or
        // visible false.
        QTest::newRow("height") << QByteArray("height") << QVariant(0.0) << QVariant(10.0);
    }
    void hiddenChildrenTakeNoRoomAndComeBackAtOnce()
    {
        QFETCH(QByteArray, property);
        QFETCH(QVariant, hiddenValue);
        QFETCH(QVariant, shownValue);
        auto flow = makeFlow(QStringLiteral("width: 100; spacing: 5"), {"40", "40", "40"});
        QCOMPARE(xs(flow.get()), (QList<int>{7, 52, 30}));
        QQuickItem* second = flow->childItems().at(1);
        // Checked right after the setter, with no event processing, so the re-layout must happen
        // synchronously.
        second->setProperty(property.constData(), hiddenValue);
        // The other two now share one row.
        QCOMPARE(xs(flow.get()).at(0), 7);
        QCOMPARE(xs(flow.get()).at(2), 52);
        QCOMPARE(flow->implicitHeight(), 10.0);
        second->setProperty(property.constData(), shownValue);
        QCOMPARE(xs(flow.get()), (QList<int>{7, 52, 30}));
        // Back to two rows: 40 + 5 + 40 in the first, the third below at 10 + 5 = 15.
        QCOMPARE(ys(flow.get()), (QList<int>{0, 0, 15}));
    }

    void changesOfSizeSpacingWidthAndChildrenLayOutAgain()
    {
        auto flow = makeFlow(QStringLiteral("width: 100; spacing: 5"), {"40", "40", "40"});
        auto* centered = qobject_cast<CenteredFlow*>(flow.get());
        QVERIFY(centered);
        QSignalSpy spacingChanged(centered, &DeclarativeBasePositioner::spacingChanged);

        flow->childItems().at(0)->setWidth(10); // 10 + 5 + 40 + 5 + 40 = 100: one row
        // The full-width row has no free width, so it starts at 0: then 10 + 5 = 15 and 15 + 40 +
        // 5 = 60.
        QCOMPARE(xs(flow.get()), (QList<int>{0, 15, 60}));

        centered->setSpacing(5);
        // Setting the same spacing again emits nothing.
        QCOMPARE(spacingChanged.count(), 0);
        centered->setSpacing(6); // 10 + 6 + 40 + 6 = 62, + 40 > 100: wraps again
        QCOMPARE(spacingChanged.count(), 1);
        // The wrapped child's row starts at 10 + 6 = 16.
        QCOMPARE(ys(flow.get()), (QList<int>{0, 0, 16}));

        flow->setWidth(200);
        // At 200 wide all three fit one row again.
        QCOMPARE(ys(flow.get()), (QList<int>{0, 0, 0}));

        auto* extra = new QQuickItem;
        extra->setSize(QSizeF(60, 20));
        extra->setParentItem(flow.get());
        QCOMPARE(flow->childItems().size(), 4);
        // A plain item added at run time joins the layout; the row is as high as its tallest
        // child, 20.
        QCOMPARE(flow->implicitHeight(), 20.0);
        delete extra;
        // Deleting the child lays the flow out again, back to the 10-high row.
        QCOMPARE(flow->implicitHeight(), 10.0);
    }
};

HARNESS_TEST_MAIN(TestCenteredFlow)
#include "tst_centered_flow.moc"
