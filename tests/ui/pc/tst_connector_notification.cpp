// The add-in notification window over the API provider's list of add-ins that wait for an answer: shown while
// add-ins wait, each with its details, answered with "Enable" or "Disable", hidden once none waits.

#include <harness/test_case.h>

#include "libqml/components/connector_notification.h"
#include "libqml/qt_message_capture.h"
#include "libqml_components/window_test_support.h"

#include <Orbic/ApiProvider/ConnectorData.h>
#include <Orbic/ApiProvider/Controller.h>
#include <Orbic/Testing/ApiProviderDriver.h>
#include <Orbic/Testing/Driver.h>

#include <QQuickItem>

#include <memory>

using Orbic::ApiProvider::ConnectorData;
using Orbic::Testing::ApiProviderDriver;
using Orbic::Testing::Driver;

class TestConnectorNotification : public Harness::TestCase
{
    Q_OBJECT

    std::unique_ptr<Orbic::ApiProvider::Controller> m_controller;

    // The list of add-ins that wait for the user's answer.
    QAbstractItemModel* waiting() const { return m_controller->getModel(1); }

    ConnectorData* addWaiting(const QString& name)
    {
        return ApiProviderDriver::addConnector(m_controller.get(), name, QStringLiteral("Ostrel Labs"),
                                               QStringLiteral("Starts calls from calendar entries."),
                                               QStringLiteral("1.2"), false, ConnectorData::Pending);
    }

    static QString text(QQuickWindow* window, const QString& name)
    {
        QQuickItem* found = WindowTest::item(window, name);
        return found ? found->property("text").toString() : QString();
    }

private slots:
    void initTestCase() { WindowTest::setUpEngine(this); }

    void init()
    {
        Harness::TestCase::init();
        Driver::reset();
        Driver::setZeroDelays(true);
        m_controller = std::make_unique<Orbic::ApiProvider::Controller>(nullptr);
        m_controller->InitializeController();
    }

    void cleanup()
    {
        m_controller.reset();
        Driver::reset();
        Harness::TestCase::cleanup();
    }

    // Nothing waits in the provider's own data: the window stays hidden until an add-in announces itself.
    void showsWhileAddinsWait()
    {
        TestSupport::QtWarningCapture warnings;
        QML::ConnectorNotification window(waiting(), nullptr);
        QVERIFY(window.rootObject());
        QVERIFY(!window.isVisible());
        QCOMPARE(window.minimumSize(), QSize(360, 200));
        QCOMPARE(window.maximumSize(), QSize(360, 200));
        QCOMPARE(window.title(), QStringLiteral("New Add-ins"));

        ConnectorData* bridge = addWaiting(QStringLiteral("Calendar Bridge"));
        QVERIFY(window.isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(text(&window, QStringLiteral("addinName")), QStringLiteral("Calendar Bridge"));
        QCOMPARE(text(&window, QStringLiteral("addinVendor")), QStringLiteral("Vendor Name: Ostrel Labs"));
        QCOMPARE(text(&window, QStringLiteral("addinDescription")),
                 QStringLiteral("Description: Starts calls from calendar entries."));
        QCOMPARE(text(&window, QStringLiteral("addinVersion")), QStringLiteral("Version: 1.2"));
        addWaiting(QStringLiteral("CRM <b>Dialer</b>"));
        QTRY_COMPARE(WindowTest::items(&window, QStringLiteral("addinRow")).size(), 2);
        QVERIFY(WindowTest::saveScreenshot(&window, QStringLiteral("connector_notification")));

        // "Enable" answers the first; it leaves the list once the provider took the answer.
        Driver::clearCalls();
        WindowTest::click(&window, WindowTest::item(&window, QStringLiteral("enableButton")));
        QCOMPARE(Driver::calls(QStringLiteral("Orbic::ApiProvider::ConnectorData::setState")).size(), 1);
        QCOMPARE(Driver::calls(QStringLiteral("Orbic::ApiProvider::ConnectorData::setState")).first().args,
                 (QVariantList{QStringLiteral("Calendar Bridge"), int(ConnectorData::Accepted)}));
        QTRY_COMPARE(bridge->state(), ConnectorData::Accepted);
        QTRY_COMPARE(WindowTest::items(&window, QStringLiteral("addinRow")).size(), 1);
        QVERIFY(window.isVisible());

        // "Disable" answers the last: nothing waits, the window hides, and comes back with the next add-in.
        WindowTest::click(&window, WindowTest::item(&window, QStringLiteral("disableButton")));
        QTRY_VERIFY(!window.isVisible());
        addWaiting(QStringLiteral("Notes"));
        QVERIFY(window.isVisible());
        QVERIFY(log().contains(QStringLiteral("Entering"), 0));
        QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(QLatin1Char('\n'))));
    }

    // Add-ins waiting when the window is made show it at once; the fold button hides and shows the details; the
    // name is shown as it was given.
    void waitingAddinsAtConstructionAndFolding()
    {
        addWaiting(QStringLiteral("<i>Plain</i> & co"));
        QML::ConnectorNotification window(waiting(), nullptr);
        QVERIFY(window.isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(text(&window, QStringLiteral("addinName")), QStringLiteral("<i>Plain</i> & co"));
        QCOMPARE(WindowTest::item(&window, QStringLiteral("addinName"))->property("textFormat").toInt(),
                 int(Qt::PlainText));
        QVERIFY(WindowTest::item(&window, QStringLiteral("addinDetails")));
        WindowTest::click(&window, WindowTest::item(&window, QStringLiteral("foldButton")));
        QVERIFY(!WindowTest::item(&window, QStringLiteral("addinDetails")));
        WindowTest::click(&window, WindowTest::item(&window, QStringLiteral("foldButton")));
        QVERIFY(WindowTest::item(&window, QStringLiteral("addinDetails")));
    }
};

HARNESS_TEST_MAIN(TestConnectorNotification)
#include "tst_connector_notification.moc"
