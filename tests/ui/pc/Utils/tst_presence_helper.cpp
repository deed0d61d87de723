// The availability menu of the own presence: its entries, what choosing one publishes, the enabled switch, the
// "Availability Rules" entry, language changes, the words for presence states and the kept location reports.

#include <harness/marking_translator.h>
#include <harness/test_case.h>

#include "core_fixture.h"

#include "Utils/Menu/keyboard_shortcuts.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/presence_helper.h"
#include "Utils/session_state_watcher_enabler.h"

#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Presence/PresenceData.h>

#include <QAbstractItemModelTester>
#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTranslator>

#include <memory>

using CoreFixture::Session;
using Orbic::Testing::Driver;
using Utils::PresenceHelper;

namespace {

// Tests how PresenceHelper builds the availability menu for the own contact's presence, both as a
// menu model and as a native QMenu, and what each entry does. Every test builds a fresh core
// session and helper through makeHelper, and cleanup tears them down helper first, because the
// helper is built on the session's own presence object. Choosing an entry is checked through the
// calls the test driver records and through the presence signal that follows. The configure entry,
// the enabled switch, retranslation, the state words and the location callbacks are checked on the
// helper directly. The two helpers in the anonymous namespace turn a QMenu into text a test can
// compare.
QStringList texts(const QMenu* menu)
{
    QStringList result;
    // Separators become "-", so a list comparison also checks where the separator sits among the
    // entries.
    for (const QAction* action : menu->actions())
        result << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return result;
}

QAction* entryNamed(const QMenu* menu, const QString& text)
{
    // Compares the full text, mnemonic ampersand included, and returns the first match. Tests that
    // dereference the result without a check rely on the entry being there.
    for (QAction* action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    // Returned when no entry has that text, so QVERIFY(action) fails the test instead of it
    // crashing.
    return nullptr;
}

} // namespace

class TestPresenceHelper : public Harness::TestCase
{
    Q_OBJECT

private:
    // Declared before m_helper, so even without cleanup the helper is destroyed first, because
    // members are destroyed in reverse order.
    std::unique_ptr<Session> m_core;
    std::unique_ptr<PresenceHelper> m_helper;

    // Reached through the store's own contact on every call, so it is always the presence of
    // whichever session m_core holds at that moment.
    Orbic::Presence::PresenceData* ownPresence() const { return m_core->store()->getOwnContact()->getPresence(); }

    // Replaces any earlier session and helper. The session has to exist first because the helper
    // is built on its own presence.
    PresenceHelper* makeHelper()
    {
        m_core = std::make_unique<Session>();
        m_helper = std::make_unique<PresenceHelper>(ownPresence(), nullptr);
        return m_helper.get();
    }

private slots:
    void cleanup()
    {
        // The helper goes before the session whose presence it was built on.
        m_helper.reset();
        m_core.reset();
        Harness::TestCase::cleanup();
    }

    void availabilityEntries()
    {
        PresenceHelper* helper = makeHelper();
        Utils::Menu::MenuItem* item = helper->getAvailabilityMenuItem();
        QVERIFY(item);
        QCOMPARE(item->getText(), QStringLiteral("&Availability"));
        Utils::Menu::MenuModel* model = item->getMenuModel();
        QVERIFY(model);
        // For as long as it lives, the tester checks that the model keeps Qt's item model rules,
        // and it reports any breach as a Qt Test failure.
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);

        // One row of the expected menu, in display order: the visible text, the state number
        // carried in the item's data, the icon path and the shortcut.
        struct Expected
        {
            QString text;
            int state;
            QString icon;
            QKeySequence shortcut;
        };
        const QList<Expected> expected = {
            {"Available", 12, "/presence/presence_present.png", Utils::KeyboardShortcuts::getShortcut(Utils::KeyboardShortcuts::sPresenceAvailable)},
            {"Away", 7, "/presence/presence_away.png", Utils::KeyboardShortcuts::getShortcut(Utils::KeyboardShortcuts::sPresenceAway)},
            {"Busy", 19, "/presence/presence_busy.png", Utils::KeyboardShortcuts::getShortcut(Utils::KeyboardShortcuts::sPresenceBusy)},
            {"Offline", 2, "/presence/presence_inactive.png", Utils::KeyboardShortcuts::getShortcut(Utils::KeyboardShortcuts::sPresenceOffline)},
        };
        // Exactly four rows, matched to the table row by row, so the order of the entries is
        // checked as well as their content.
        QCOMPARE(model->rowCount(), expected.size());
        for (int row = 0; row < expected.size(); ++row) {
            Utils::Menu::MenuItem* entry = model->getItemAt(row);
            QCOMPARE(entry->getText(), expected.at(row).text);
            QCOMPARE(entry->getData().toInt(), expected.at(row).state);
            QCOMPARE(entry->getIconSource(), expected.at(row).icon);
            QCOMPARE(entry->getShortcut(), expected.at(row).shortcut);
            // Guards against both sides being empty, in which case the comparison above would pass
            // without checking anything.
            QVERIFY(!expected.at(row).shortcut.isEmpty());
        }
        // The native menu shows the same entries.
        QMenu* menu = helper->getAvailabilityMenu();
        QVERIFY(menu);
        // The menu is also reachable through the availabilityMenu property, and it must be the
        // same object rather than a second menu.
        QCOMPARE(helper->property("availabilityMenu").value<QMenu*>(), menu);
        QCOMPARE(texts(menu), (QStringList{"Available", "Away", "Busy", "Offline"}));
        // The submenu's own action carries the title with its mnemonic, while the entries
        // themselves have none.
        QCOMPARE(menu->menuAction()->text(), QStringLiteral("&Availability"));
    }

    // Each row pairs an entry text with the state number that triggering it must publish, the same
    // pairs as in availabilityEntries.
    void choosingPublishes_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("state");
        QTest::newRow("Available") << "Available" << 12;
        QTest::newRow("Away") << "Away" << 7;
        QTest::newRow("Busy") << "Busy" << 19;
        QTest::newRow("Offline") << "Offline" << 2;
    }
    void choosingPublishes()
    {
        QFETCH(QString, entry);
        QFETCH(int, state);
        PresenceHelper* helper = makeHelper();
        // Starts from state 9, which no entry publishes, so the own presence differs from every
        // row's state before the trigger.
        Driver::setPresenceState(m_core->store()->getOwnContact(), 9);
        // Drops the calls recorded during setup, so only the publish caused by the trigger is
        // counted.
        Driver::clearCalls();
        QSignalSpy changed(ownPresence(), &Orbic::Presence::PresenceData::presenceStateChanged);

        QAction* action = entryNamed(helper->getAvailabilityMenu(), entry);
        QVERIFY(action);
        action->trigger();
        const QList<Orbic::Testing::Call> published =
            Driver::calls(QStringLiteral("Orbic::Presence::PresenceData::publishInternalPresence"));
        QCOMPARE(published.size(), 1);
        // Published once, with the entry's state number and true as the two arguments.
        QCOMPARE(published.first().args, (QVariantList{state, true}));
        // The core publishes it and the own presence follows; the helper keeps no state of its own.
        QVERIFY(Harness::waitForSignals(changed));
        // The stored state is read back only after the signal has arrived.
        QCOMPARE(ownPresence()->internalPresence(), state);
    }

    void enabledSwitch()
    {
        PresenceHelper* helper = makeHelper();
        // Adds the separator and the configure entry, so the switch is checked on all six actions.
        helper->createConfigureAction();
        QMenu* menu = helper->getAvailabilityMenu();
        // Four state entries, one separator and Availability Rules.
        QCOMPARE(menu->actions().size(), 6);
        QVERIFY(helper->isAvailabilityMenuEnabled());

        helper->setAvailabilityMenuEnabled(false);
        QVERIFY(!helper->isAvailabilityMenuEnabled());
        // Disabling greys the entries out but leaves them shown. Separators are skipped in this
        // loop, so their enabled state is not checked here.
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            QVERIFY2(!action->isEnabled(), qPrintable(action->text()));
            QVERIFY2(action->isVisible(), qPrintable(action->text()));
        }
        helper->setAvailabilityMenuEnabled(true);
        // Re-enabling restores every action, separators included.
        for (QAction* action : menu->actions())
            QVERIFY2(action->isEnabled() && action->isVisible(), qPrintable(action->text()));
    }

    void availabilityRules()
    {
        PresenceHelper* helper = makeHelper();
        // Both spies are set up before createConfigureAction, so a signal emitted during that call
        // is caught.
        QSignalSpy connectItem(helper, &PresenceHelper::connectItem);
        QSignalSpy configure(helper, &PresenceHelper::configureActionTriggered);
        // Called twice on purpose. The second call must add nothing, as the single separator, the
        // single configure entry and the single connectItem emission below show.
        helper->createConfigureAction();
        helper->createConfigureAction();
        QCOMPARE(texts(helper->getAvailabilityMenu()),
                 (QStringList{"Available", "Away", "Busy", "Offline", "-", "Availability Rules"}));
        QCOMPARE(connectItem.count(), 1);
        // The one connectItem emission carries the XmppSubSession watcher type as its first
        // argument.
        QCOMPARE(connectItem.first().first().value<Utils::SessionStateWatcherEnabler::Type>(),
                 Utils::SessionStateWatcherEnabler::XmppSubSession);

        Driver::clearCalls();
        // Dereferenced without a check because the comparison above already showed that the entry
        // exists.
        entryNamed(helper->getAvailabilityMenu(), QStringLiteral("Availability Rules"))->trigger();
        QCOMPARE(configure.count(), 1);
        // The configure entry only emits its signal and publishes no presence.
        QVERIFY(Driver::calls(QStringLiteral("Orbic::Presence::PresenceData::publishInternalPresence")).isEmpty());
    }

    void languageChange()
    {
        PresenceHelper* helper = makeHelper();
        helper->createConfigureAction();
        // A translator for the PresenceHelper context that wraps each text in brackets, as the
        // expected strings show.
        Harness::MarkingTranslator translator("Utils::PresenceHelper");
        QCoreApplication::installTranslator(&translator);
        // Removes the translator when the scope ends, even if a check fails, so it cannot affect
        // later tests.
        auto removeTranslator = qScopeGuard([&translator]() { QCoreApplication::removeTranslator(&translator); });
        // The new texts appear only after the language-change event has gone through the event
        // loop, so the test polls instead of checking at once.
        QVERIFY(QTest::qWaitFor([helper]() {
            return helper->getAvailabilityMenuItem()->getText() == QStringLiteral("[&Availability]");
        }));
        // Every entry is retranslated, the configure entry too, and the separator stays in place.
        QCOMPARE(texts(helper->getAvailabilityMenu()),
                 (QStringList{"[Available]", "[Away]", "[Busy]", "[Offline]", "-", "[Availability Rules]"}));
        QCOMPARE(helper->getAvailabilityMenu()->menuAction()->text(), QStringLiteral("[&Availability]"));
    }

    // A "Manual" prefix appears only when both flags are true and the state has a manual form.
    // Mobile and Pending have no manual form. Numbers outside the range give an empty text. Busy
    // is checked with 20 here and 19 in the menu, and Offline with 3 and 2, so several state
    // numbers give the same word.
    void availabilityText_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("indicateIfManual");
        QTest::addColumn<bool>("isManual");
        QTest::addColumn<QString>("text");
        QTest::newRow("away") << 7 << false << false << "Away";
        QTest::newRow("away, manual not asked") << 7 << true << false << "Away";
        QTest::newRow("away, manual") << 7 << true << true << "Manual Away";
        QTest::newRow("away, manual not indicated") << 7 << false << true << "Away";
        QTest::newRow("busy") << 20 << false << false << "Busy";
        QTest::newRow("busy, manual") << 20 << true << true << "Manual Busy";
        QTest::newRow("offline") << 3 << false << false << "Offline";
        QTest::newRow("offline, manual") << 2 << true << true << "Manual Offline";
        QTest::newRow("available, manual") << 9 << true << true << "Manual Available";
        QTest::newRow("mobile has no manual form") << 11 << true << true << "Mobile";
        QTest::newRow("meeting") << 15 << false << false << "Meeting";
        QTest::newRow("pending") << 1 << true << true << "Pending";
        QTest::newRow("deskphone") << 10 << false << false << "Deskphone";
        QTest::newRow("call") << 17 << false << false << "Call";
        QTest::newRow("below the range") << 0 << false << false << "";
        QTest::newRow("above the range") << 22 << true << true << "";
    }
    void availabilityText()
    {
        QFETCH(int, state);
        QFETCH(bool, indicateIfManual);
        QFETCH(bool, isManual);
        QFETCH(QString, text);
        PresenceHelper* helper = makeHelper();
        QCOMPARE(helper->availabilityText(state, indicateIfManual, isManual), text);
    }

    void locationReportsAreKept()
    {
        PresenceHelper* helper = makeHelper();
        // Nothing is kept before the first report.
        QVERIFY(helper->lastSoapActionLocation().isEmpty());
        Orbic::Utils::Location::Info first;
        first.ipAddress = QStringLiteral("192.0.2.1");
        first.city = QStringLiteral("Oslo");
        first.country = QStringLiteral("NORWAY");
        // Same data apart from the city, so the comparison after the second report can tell which
        // one was kept.
        Orbic::Utils::Location::Info second = first;
        second.city = QStringLiteral("Bergen");

        helper->cbSoapActionLocationReceived(first);
        // The first report is stored without this message. Only a report that arrives while one is
        // already kept logs it.
        QVERIFY(!log().contains(QStringLiteral("We already had SOAP Action location data.")));
        helper->cbSoapActionLocationReceived(second);
        QVERIFY(log().contains(QStringLiteral("We already had SOAP Action location data.")));
        // The later report replaces the earlier one.
        QCOMPARE(helper->lastSoapActionLocation(), second);

        // XMPP reports are kept apart from SOAP action reports, so storing one leaves the other
        // unchanged.
        helper->cbXmppLocationReceived(first);
        QCOMPARE(helper->lastXmppLocation(), first);
        QCOMPARE(helper->lastSoapActionLocation(), second);
    }

    void nativeMenuOutlivesTheHelperUntilTheEventLoop()
    {
        PresenceHelper* helper = makeHelper();
        // The QPointer becomes null when the menu is destroyed, so its deletion can be observed
        // without a dangling pointer.
        QPointer<QMenu> menu = helper->getAvailabilityMenu();
        m_helper.reset();
        // A tray still showing it is not pulled from under the user.
        QVERIFY(menu);
        // QTRY_VERIFY spins the event loop, and that is where the deferred deletion of the menu
        // happens.
        QTRY_VERIFY(menu.isNull());
    }
};

// Generates main for this test class. The moc include supplies the meta-object code for the
// Q_OBJECT class defined in this .cpp.
HARNESS_TEST_MAIN(TestPresenceHelper)
#include "tst_presence_helper.moc"
