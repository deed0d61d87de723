/*
 * Tests the Windows menu action provider. The factory must give the Windows subclass, with an
 * action and a non-empty text for each id from 0 to TestCall. The slots also check how the two
 * retrieve-parked-call actions name themselves depending on which is visible, and how the Sort
 * Contacts menu's check marks follow the stored contact-list settings. Unknown ids must give an
 * empty text and exactly one error log line. Most slots build the provider on the stack with a
 * null parent, so the slot owns it.
 */
#include <harness/test_case.h>

#include "Providers/menu_action_provider.h"

#include <Orbic/Settings.h>

#include <QAction>
#include <QMenu>
#include <QPointer>

class TestMenuActionProvider : public Harness::TestCase
{
    Q_OBJECT

private slots:
    void everyIdHasItsActionAndText()
    {
        QObject parent;
        // The unique_ptr deletes the provider before `parent` is destroyed, because it was
        // declared later. Deleting a QObject takes it out of its parent's children, so it is not
        // deleted twice.
        std::unique_ptr<Providers::MenuActionProvider> provider(Providers::MenuActionProvider::create(&parent));
        QVERIFY(qobject_cast<Providers::MenuActionProviderWin*>(provider.get()));
        // Texts are filled in only by updateActionTexts, so the loop below needs this call before
        // it checks that no text is empty.
        provider->updateActionTexts();
        for (int id = 0; id <= Providers::TestCall; ++id) {
            QAction* action = provider->getAction(id);
            QVERIFY2(action, qPrintable(QString::number(id)));
            QVERIFY(!action->text().isEmpty());
        }
        QCOMPARE(provider->getAction(Providers::SignOut)->text(), QStringLiteral("&Sign Out"));
        QCOMPARE(provider->getAction(Providers::About)->text(), QStringLiteral("&About Halvor Parlance Tests"));
        // An id with no action gives a null pointer rather than a default action.
        QVERIFY(!provider->getAction(23));
    }

    void parkedCallTexts_data()
    {
        QTest::addColumn<bool>("withClientVisible");
        QTest::addColumn<bool>("withPhoneVisible");
        QTest::addColumn<QString>("clientText");
        QTest::addColumn<QString>("phoneText");
        // Only when both are visible do the two actions get texts that tell them apart. With one
        // visible, both read the generic retrieve text.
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

    // The marks of the Sort Contacts menu come from the stored switches; a fresh profile shows them as the contact
    // list behaves then (sorted by last name, offline contacts and photos shown, no status).
    void sortMenuMarksFollowTheStoredSwitches_data()
    {
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<QList<bool>>("checked"); // first name, last name, offline, photos, status
        QTest::newRow("nothing stored") << QVariantMap{} << QList<bool>{false, true, true, true, false};
        QTest::newRow("first name") << QVariantMap{{"contactlist/sort", "first name"}}
                                    << QList<bool>{true, false, true, true, false};
        // The stored sort value is matched exactly. "First Name" does not count as first-name
        // sort, so the marks stay as for last name.
        QTest::newRow("another sort value") << QVariantMap{{"contactlist/sort", "First Name"}}
                                            << QList<bool>{false, true, true, true, false};
        QTest::newRow("switches turned round")
            << QVariantMap{{"contactlist/showOfflineContacts", false},
                           {"contactlist/showProfilePhotos", false},
                           {"contactlist/showPresenceStatus", true}}
            << QList<bool>{false, true, false, false, true};
    }
    void sortMenuMarksFollowTheStoredSwitches()
    {
        QFETCH(QVariantMap, stored);
        QFETCH(QList<bool>, checked);
        // The switches are written to user settings before the provider and its menu exist, so the
        // menu reads them when it is built.
        Orbic::Settings settings(Orbic::Settings::UserSettings);
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            settings.setValue(it.key(), it.value());
        Providers::MenuActionProviderWin provider(nullptr);
        provider.updateActionTexts();
        // Both arguments are null, so the menu has no parent. The comment below relies on that.
        QPointer<QMenu> menu = provider.getSortContactsMenu(nullptr, nullptr);
        QVERIFY(menu);
        QCOMPARE(menu->title(), QStringLiteral("Sort Contacts"));
        const int ids[] = {Providers::SortByFirstName, Providers::SortByLastName, Providers::ShowOfflineContacts,
                           Providers::ShowProfilePhotos, Providers::ShowStatus};
        QList<bool> marks;
        for (int id : ids) {
            QAction* action = provider.getAction(id);
            QVERIFY(action->isCheckable());
            // Each of the five actions must be checkable and must sit in the menu itself.
            QVERIFY(menu->actions().contains(action));
            marks << action->isChecked();
        }
        QCOMPARE(marks, checked);
        // Without a parent the menu goes when it hides.
        menu->popup(QPoint(0, 0));
        menu->hide();
        // QTRY_VERIFY keeps the event loop running until the guarded pointer is cleared by the
        // menu's deletion.
        QTRY_VERIFY(menu.isNull());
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
        // The level-4 count must be exactly one, meaning a single error line per failed lookup,
        // both for an id too large and for a negative one.
        QCOMPARE(log().count(QStringLiteral("no such action: ") + QString::number(id), 4), 1);
    }
};

HARNESS_TEST_MAIN(TestMenuActionProvider)
#include "tst_menu_action_provider.moc"
