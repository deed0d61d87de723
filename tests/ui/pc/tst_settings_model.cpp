#include <harness/test_case.h>

#include "orbic_test_support.h"

#include "Utils/Settings/settings_model.h"
#include "Utils/Settings/settings_page.h"

#include <Orbic/Client.h>
#include <Orbic/Testing/Driver.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

using Utils::Settings::SettingsModel;

class TestSettingsModel : public OrbicTest::OrbicTestCase
{
    Q_OBJECT

    static QList<int> pageTypes(const SettingsModel& model)
    {
        QList<int> pages;
        for (int row = 0; row < model.rowCount(); ++row)
            pages.append(model.data(model.index(row), SettingsModel::TypeRole).toInt());
        return pages;
    }

private slots:
    void signedOutPages()
    {
        SettingsModel model(nullptr, nullptr);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 0);
        model.createPages(nullptr);
        QCOMPARE(pageTypes(model), (QList<int>{0, 6, 7}));
        QCOMPARE(model.data(model.index(1), SettingsModel::TitleRole).toString(), QStringLiteral("Extensions"));
        QCOMPARE(model.data(model.index(2), SettingsModel::IconBaseRole).toString(),
                 QStringLiteral("qrc:/windows/MainWindow/settings_advanced"));
        model.createPages(nullptr);
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.roleNames().value(SettingsModel::ActiveRole), QByteArray("active"));
    }

    // Which optional pages a session offers follows its configuration switches.
    void sessionPages_data()
    {
        QTest::addColumn<QList<int>>("switchedOn");
        QTest::addColumn<QList<int>>("pages");
        QTest::newRow("nothing") << QList<int>{} << QList<int>{0, 5, 6, 7};
        QTest::newRow("media by comms database") << QList<int>{152} << QList<int>{0, 1, 5, 6, 7};
        QTest::newRow("call settings") << QList<int>{223} << QList<int>{0, 2, 3, 5, 6, 7};
        QTest::newRow("outgoing by 431") << QList<int>{431} << QList<int>{0, 3, 5, 6, 7};
        QTest::newRow("108 gives media and outgoing") << QList<int>{108} << QList<int>{0, 1, 3, 5, 6, 7};
        QTest::newRow("voicemail") << QList<int>{240} << QList<int>{0, 4, 5, 6, 7};
        QTest::newRow("all") << QList<int>{108, 123, 152, 223, 240, 431} << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
    }

    void sessionPages()
    {
        QFETCH(QList<int>, switchedOn);
        QFETCH(QList<int>, pages);
        for (int id : {108, 123, 152, 223, 240, 431})
            Orbic::Testing::Driver::setSessionConfigValue(id, switchedOn.contains(id));
        OrbicTest::Fixture fixture;
        Orbic::Sessions::SessionManagerBase* session = fixture.signedIn();
        QVERIFY(session);
        QCOMPARE(SettingsModel::pageTypesFor(session), pages);
    }

    void activation()
    {
        SettingsModel model(nullptr, nullptr);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.createPages(nullptr);
        QSignalSpy changed(&model, &SettingsModel::activePageChanged);
        QSignalSpy sections(&model, &SettingsModel::sectionActivated);

        model.activatePage(7, 18, 130);
        QCOMPARE(changed.count(), 1);
        QObject* advanced = model.activePage();
        QVERIFY(advanced);
        QCOMPARE(advanced->property("type").toInt(), 7);
        QCOMPARE(sections.count(), 1);
        QCOMPARE(sections.last(), (QList<QVariant>{7, 18, 130}));
        QVERIFY(model.data(model.index(2), SettingsModel::ActiveRole).toBool());

        // The same page again with a section: no page change, but the section is shown.
        model.activatePage(7, 17);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(sections.count(), 2);

        // Closing remembers the page; reopening announces it again.
        model.activatePage(-1);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.last().first().value<QObject*>(), nullptr);
        QCOMPARE(model.activePage(), advanced);
        QVERIFY(model.data(model.index(2), SettingsModel::ActiveRole).toBool());
        model.activatePage(7);
        QCOMPARE(changed.count(), 3);
        QCOMPARE(changed.last().first().value<QObject*>(), advanced);

        // A page type of the enumeration that this build lacks: announced as none, type kept.
        model.activatePage(4, 9);
        QCOMPARE(changed.count(), 4);
        QVERIFY(!model.activePage());
        QCOMPARE(model.activePageType(), 4);
        QCOMPARE(sections.count(), 2);

        // Not a page type at all: logged, nothing changes.
        model.activatePage(42);
        QCOMPARE(changed.count(), 4);
        QVERIFY(log().contains(QStringLiteral("trying to activate unknown page: Utils::Settings::SettingsPageType::Value(42)"), 3));
    }

    void enumerationKeys()
    {
        using namespace Utils::Settings;
        QVERIFY(SettingsItemTextId::isValid(-1));
        QCOMPARE(int(SettingsItemTextId::AskBeforeHoldingCall), 13);
        QCOMPARE(int(SettingsItemTextId::TestCall), 25);
        QCOMPARE(int(SettingsItemTextId::CorvaneAnywhereLocation), 44);
        QCOMPARE(int(SettingsItemTextId::HideNumber), 50);
        QCOMPARE(int(SettingsItemTextId::ForwardCallAfterGreetingToNumber), 70);
        QCOMPARE(int(SettingsItemTextId::QueuesLineAvailability), 105);
        QCOMPARE(int(SettingsItemTextId::ConnectorVersion), 117);
        QCOMPARE(int(SettingsItemTextId::ClearAllCookies), 134);
        QCOMPARE(int(SettingsItemTextId::CallForwardingWhenBusyError), 143);
        QCOMPARE(int(SettingsItemTextId::QueuesPublishFailed), 154);
        QVERIFY(!SettingsItemTextId::isValid(14));
        QVERIFY(!SettingsSectionType::isValid(3));
        QVERIFY(SettingsSectionType::isValid(19));
        QVERIFY(!SettingsPageType::isValid(8));
        QCOMPARE(int(SettingsItemType::SelectableLabel), 25);
    }
};

HARNESS_TEST_MAIN(TestSettingsModel)
#include "tst_settings_model.moc"
