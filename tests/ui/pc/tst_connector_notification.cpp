#include <harness/test_case.h>

#include "libqml/components/connector_notification.h"
#include "qml_type_registration.h"
#include "Utils/shared_qml_engine.h"

#include <QStandardItemModel>

// An add-in as the window reads it.
class FakeAddin : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString vendor MEMBER vendor CONSTANT)
    Q_PROPERTY(QString description MEMBER description CONSTANT)
    Q_PROPERTY(QString version MEMBER version CONSTANT)
    Q_PROPERTY(int state MEMBER state)
public:
    QString name = QStringLiteral("Calendar Bridge");
    QString vendor = QStringLiteral("Ostrel Labs");
    QString description = QStringLiteral("Starts calls from calendar entries.");
    QString version = QStringLiteral("1.2");
    int state = 0;
};

class TestConnectorNotification : public Harness::TestCase
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        new Utils::SharedQmlEngineHelper(this);
        registerQmlTypes();
    }

    void showsWhileAddinsWait()
    {
        QStandardItemModel model;
        model.setItemRoleNames({{349, "connector"}});
        FakeAddin addin;
        auto* item = new QStandardItem;
        item->setData(QVariant::fromValue<QObject*>(&addin), 349);
        model.appendRow(item);

        QML::ConnectorNotification window(&model, nullptr);
        QVERIFY(window.rootObject());
        QTRY_VERIFY(window.isVisible()); // rows at construction: shown at once
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.minimumSize(), QSize(360, 200));
        const QString shots = qEnvironmentVariable("PARLANCE_SCREENSHOT_DIR");
        if (!shots.isEmpty())
            QVERIFY(window.grabWindow().save(shots + QStringLiteral("/connector_notification.png")));

        model.removeRow(0);
        QVERIFY(!window.isVisible());
        model.appendRow(new QStandardItem);
        QVERIFY(window.isVisible());
        QVERIFY(log().contains(QStringLiteral("Entering"), 0));
    }
};

HARNESS_TEST_MAIN(TestConnectorNotification)
#include "tst_connector_notification.moc"
