#include <harness/test_case.h>

#include "Providers/menu_action_provider.h"

#include <QAction>

class TestMenuActionProvider : public Harness::TestCase
{
    Q_OBJECT

private slots:
    void everyIdHasItsActionAndText()
    {
        QObject parent;
        std::unique_ptr<Providers::MenuActionProvider> provider(Providers::MenuActionProvider::create(&parent));
        QVERIFY(qobject_cast<Providers::MenuActionProviderWin*>(provider.get()));
        provider->updateActionTexts();
        for (int id = 0; id <= Providers::TestCall; ++id) {
            QAction* action = provider->getAction(id);
            QVERIFY2(action, qPrintable(QString::number(id)));
            QVERIFY(!action->text().isEmpty());
        }
        QCOMPARE(provider->getAction(Providers::SignOut)->text(), QStringLiteral("&Sign Out"));
        QCOMPARE(provider->getAction(Providers::About)->text(), QStringLiteral("&About Halvor Parlance Tests"));
        QVERIFY(!provider->getAction(23));
    }

    void parkedCallTexts_data()
    {
        QTest::addColumn<bool>("withClientVisible");
        QTest::addColumn<bool>("withPhoneVisible");
        QTest::addColumn<QString>("clientText");
        QTest::addColumn<QString>("phoneText");
        QTest::newRow("both") << true << true << "With Halvor Parlance Tests" << "With Phone";
        QTest::newRow("client only") << true << false << "&Retrieve Parked Call" << "&Retrieve Parked Call";
        QTest::newRow("phone only") << false << true << "&Retrieve Parked Call" << "&Retrieve Parked Call";
    }

    void parkedCallTexts()
    {
        QFETCH(bool, withClientVisible);
        QFETCH(bool, withPhoneVisible);
        QFETCH(QString, clientText);
        QFETCH(QString, phoneText);
        Providers::MenuActionProviderWin provider(nullptr);
        provider.getAction(Providers::RetrieveParkedCallWithClient)->setVisible(withClientVisible);
        provider.getAction(Providers::RetrieveParkedCallWithPhone)->setVisible(withPhoneVisible);
        QCOMPARE(provider.getActionText(Providers::RetrieveParkedCallWithClient), clientText);
        QCOMPARE(provider.getActionText(Providers::RetrieveParkedCallWithPhone), phoneText);
    }

    void unknownIdsGiveEmptyTextAndOneErrorLine_data()
    {
        QTest::addColumn<int>("id");
        QTest::newRow("23") << 23;
        QTest::newRow("-1") << -1;
    }

    void unknownIdsGiveEmptyTextAndOneErrorLine()
    {
        QFETCH(int, id);
        Providers::MenuActionProviderWin provider(nullptr);
        QVERIFY(provider.getActionText(id).isEmpty());
        QCOMPARE(log().count(QStringLiteral("no such action: ") + QString::number(id), 4), 1);
    }
};

HARNESS_TEST_MAIN(TestMenuActionProvider)
#include "tst_menu_action_provider.moc"
