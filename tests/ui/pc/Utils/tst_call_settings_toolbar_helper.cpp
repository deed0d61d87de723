// The call-settings switches of the main window over the demo account's services on the simulated server: which
// entries the configuration offers and in what order, that each switch asks the server and follows it (also when
// another device changes a service), the entries that open the preferences, the tool tip of the active services,
// and that a reconnecting session disables every entry.

#include <harness/test_case.h>

#include "orbic_test_support.h"

#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/call_settings_toolbar_helper.h"

#include <Orbic/Controllers/CorvaneAnywhereController.h>
#include <Orbic/Controllers/SimultaneousRingController.h>
#include <Orbic/Services/CallSettingsHandler.h>
#include <Orbic/Services/CallSettingsObject.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Testing/CallServicesDriver.h>
#include <Orbic/Testing/Driver.h>

#include <QMenu>
#include <QPointer>
#include <QSignalSpy>

#include <memory>

using Orbic::Services::CallSettingsObject;
using Orbic::Testing::CallServicesDriver;
using Orbic::Testing::Driver;
using Utils::CallSettingsToolbarHelper;
using Utils::Menu::MenuItem;
using Utils::Menu::MenuModel;
using namespace Utils::Settings;

// The QList<int> column of entriesFollowTheConfiguration_data needs this metatype declaration to
// be stored in and fetched from a QTest data row.
Q_DECLARE_METATYPE(QList<int>)

namespace {

// The configuration ids of the entries (all on in the demo account).
const QList<int> KToolbarIds = {443, 444, 445, 446, 447, 448, 449, 450, 451, 452, 453, 454};

// The texts of the visible entries of a model, "-" for a separator, with " (on)" for a checked and " (off)" for a
// disabled entry.
QStringList shown(MenuModel* model)
{
    // The result is the menu as a user would see it, with state folded into the text. A checked
    // entry that is also disabled reads "Text (on) (off)".
    QStringList texts;
    // A missing model gives an empty list, so a submenu that does not exist compares equal to
    // QStringList().
    if (!model)
        return texts;
    for (const MenuItem* item : model->getItems()) {
        // Separators are listed before the visibility check, so they always appear as "-" whatever
        // their visible flag.
        if (item->isSeparator()) {
            texts << QStringLiteral("-");
            continue;
        }
        if (!item->isVisible())
            continue;
        texts << item->getText() + (item->isChecked() ? QStringLiteral(" (on)") : QString())
                + (item->isEnabled() ? QString() : QStringLiteral(" (off)"));
    }
    return texts;
}

// Searches only the top level of the given model and matches the raw item text, without the
// suffixes shown() adds. It returns the first match, or null when the model is null or has no such
// entry.
MenuItem* entry(MenuModel* model, const QString& text)
{
    for (MenuItem* item : model ? model->getItems() : QList<MenuItem*>()) {
        if (item->getText() == text)
            return item;
    }
    return nullptr;
}

} // namespace

class TestCallSettingsToolbarHelper : public Harness::TestCase
{
    Q_OBJECT

    std::unique_ptr<OrbicTest::Fixture> m_fixture;
    // The session is the fixture's. cleanup clears this pointer once the fixture is gone, so it
    // must not outlive m_fixture.
    Orbic::Sessions::SessionManagerBase* m_session = nullptr;
    // Destroyed before the fixture in cleanup because the helper holds the session.
    std::unique_ptr<CallSettingsToolbarHelper> m_helper;

    // The demo user's session with every service answered, and a helper over it made with these configuration
    // values on top of the demo account's.
    CallSettingsToolbarHelper* helper(const QMap<int, bool>& configuration = {})
    {
        // Each call builds a fresh signed-in fixture, so a test that needs a different
        // configuration calls helper() with it rather than changing an existing session.
        m_fixture = std::make_unique<OrbicTest::Fixture>();
        m_session = m_fixture->signedIn();
        if (!m_session)
            return nullptr;
        // Configuration values are written before the wait and before the helper exists, because
        // the helper decides its entries when it is constructed.
        for (auto it = configuration.constBegin(); it != configuration.constEnd(); ++it)
            Driver::setSessionConfigValue(it.key(), it.value());
        // Ready means the call-settings handler and both controllers have finished their first
        // answers. A helper built earlier would show incomplete state.
        const auto settled = [this]() {
            return m_session->callSettingsHandler()->isReady() && m_session->simultaneousRingController()->getDone()
                && m_session->anywhereController()->getDone();
        };
        // After five seconds without settling, this returns null so the caller's QVERIFY(helper())
        // fails instead of testing half-loaded data.
        if (!QTest::qWaitFor(settled, 5000))
            return nullptr;
        m_helper = std::make_unique<CallSettingsToolbarHelper>(m_session, nullptr);
        return m_helper.get();
    }

    CallSettingsObject* service(int type) const
    {
        return m_session->callSettingsHandler()->getCallSettingsObject(CallSettingsObject::Type(type));
    }
    MenuModel* model() const { return m_helper->getMenuModel(); }
    // This is null when the entry is missing or has no submenu. shown() turns that into an empty
    // list, which the configuration rows rely on.
    MenuModel* submenu(const QString& text) const
    {
        MenuItem* item = entry(model(), text);
        return item ? item->getMenuModel() : nullptr;
    }
    // Builds the server key for a service type. For example, key(6) gives "callSettings/6".
    static QString key(int type) { return QStringLiteral("callSettings/%1").arg(type); }

private slots:
    void init()
    {
        Harness::TestCase::init();
        // The driver is reset before every test, and its delays are set to zero, so each server
        // answer arrives quickly enough for the QTRY macros.
        Driver::reset();
        Driver::setZeroDelays(true);
    }

    void cleanup()
    {
        // Order matters: helper first, then the fixture that owns the session, then the driver
        // state they used.
        m_helper.reset();
        m_fixture.reset();
        m_session = nullptr;
        Driver::reset();
        Harness::TestCase::cleanup();
    }

    // The demo account offers every service: one entry each, in the fixed order, with the server's states.
    void theDemoAccountsSwitches()
    {
        QVERIFY(helper());
        QVERIFY(m_helper->isToolbarEnabled());
        // The top level lists the six services, a separator, and the two page entries. Only the
        // services the demo account has active carry "(on)".
        QCOMPARE(shown(model()), (QStringList{"Do Not Disturb", "Call Forwarding (on)", "Remote Office",
                                              "Corvane Anywhere (on)", "Simultaneous Ring", "Block My Caller ID", "-",
                                              "Incoming Calls", "Outgoing Calls"}));
        // Forwarding when not reachable has no number to forward to: shown, but it cannot be switched on.
        QCOMPARE(shown(submenu(QStringLiteral("Call Forwarding"))),
                 (QStringList{"Call Forward Always", "Call Forward Busy (on)", "Call Forward No Answer",
                              "Call Forward Not Reachable (off)", "-", "Configure"}));
        QCOMPARE(shown(submenu(QStringLiteral("Remote Office"))), (QStringList{"Enable", "-", "Configure"}));
        QCOMPARE(shown(submenu(QStringLiteral("Corvane Anywhere"))),
                 (QStringList{"Mobile (+15550123) (on)", "Home office (+15550456)", "-", "Configure"}));
        QCOMPARE(shown(submenu(QStringLiteral("Simultaneous Ring"))),
                 (QStringList{"Enable", "+15550177 (off)", "+15550178 (off)", "-", "Configure"}));
        QVERIFY(m_helper->getCallSettingsTooltip().contains(QStringLiteral("Call Forwarding enabled")));
    }

    // The configuration decides which entries there are and whether the toolbar is offered at all.
    void entriesFollowTheConfiguration_data()
    {
        // Each row names the ids to switch off, and every other id in KToolbarIds is switched on.
        QTest::addColumn<QList<int>>("off");
        QTest::addColumn<bool>("toolbarEnabled");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("forwarding");
        const QStringList all = {"Do Not Disturb", "Call Forwarding (on)", "Remote Office", "Corvane Anywhere (on)",
                                 "Simultaneous Ring", "Block My Caller ID", "-", "Incoming Calls", "Outgoing Calls"};
        // With the toolbar flag off, isToolbarEnabled is false while the entries are still built
        // as usual.
        QTest::newRow("the toolbar switched off") << QList<int>{443} << false << all
                                                  << QStringList{"Call Forward Always", "Call Forward Busy (on)",
                                                                 "Call Forward No Answer",
                                                                 "Call Forward Not Reachable (off)", "-", "Configure"};
        // With every service switched off, the toolbar is not offered and both the menu and the
        // forwarding submenu are empty.
        QTest::newRow("nothing offered") << QList<int>{444, 445, 446, 447, 448, 453, 454} << false << QStringList()
                                         << QStringList();
        QTest::newRow("forwarding always and not reachable only")
            << QList<int>{450, 451} << true
            << QStringList{"Do Not Disturb", "Call Forwarding", "Remote Office", "Corvane Anywhere (on)",
                           "Simultaneous Ring", "Block My Caller ID", "-", "Incoming Calls", "Outgoing Calls"}
            << QStringList{"Call Forward Always", "Call Forward Not Reachable (off)", "-", "Configure"};
        // Forwarding offered without any kind: no forwarding entry, and everything after it is bound all the same.
        QTest::newRow("forwarding without kinds")
            << QList<int>{449, 450, 451, 452} << true
            << QStringList{"Do Not Disturb", "Remote Office", "Corvane Anywhere (on)", "Simultaneous Ring",
                           "Block My Caller ID", "-", "Incoming Calls", "Outgoing Calls"}
            << QStringList();
        QTest::newRow("only do not disturb") << QList<int>{444, 445, 446, 447, 448, 454} << true
                                             << QStringList{"Do Not Disturb"} << QStringList();
    }

    void entriesFollowTheConfiguration()
    {
        QFETCH(QList<int>, off);
        QFETCH(bool, toolbarEnabled);
        QFETCH(QStringList, entries);
        QFETCH(QStringList, forwarding);
        QMap<int, bool> configuration;
        // Every listed id gets an explicit value, so a row's result never depends on the demo
        // default of an unlisted id. For example, off = {443} writes 443 false and the other
        // eleven true.
        for (int id : KToolbarIds)
            configuration.insert(id, !off.contains(id));
        QVERIFY(helper(configuration));
        QCOMPARE(m_helper->isToolbarEnabled(), toolbarEnabled);
        QCOMPARE(shown(model()), entries);
        QCOMPARE(shown(submenu(QStringLiteral("Call Forwarding"))), forwarding);
    }

    // Each switch asks the server; the check mark and the window's flags follow the server's answer, and a change
    // made by another device reaches them too.
    void switchesReachTheServerAndFollowIt_data()
    {
        QTest::addColumn<QString>("entryText");
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("flag");
        // flag names a property of the helper that is read through QObject::property, so each row
        // checks the property the window binds to.
        QTest::newRow("do not disturb") << "Do Not Disturb" << int(CallSettingsObject::DoNotDisturb)
                                        << QByteArray("doNotDisturbActive");
        QTest::newRow("block my caller id") << "Block My Caller ID" << int(CallSettingsObject::HideNumber)
                                            << QByteArray("hideNumberActive");
    }

    void switchesReachTheServerAndFollowIt()
    {
        QFETCH(QString, entryText);
        QFETCH(int, type);
        QFETCH(QByteArray, flag);
        QVERIFY(helper());
        MenuItem* item = entry(model(), entryText);
        QVERIFY(item);
        // Both the check mark and the window flag start off, so the trigger below is known to
        // switch the service on.
        QVERIFY(!item->isChecked());
        QVERIFY(!m_helper->property(flag).toBool());

        // Triggering only sends a request. The test waits for the server value first and only then
        // expects the local state to follow.
        item->trigger();
        QTRY_COMPARE(CallServicesDriver::serverValue(m_session, key(type), QStringLiteral("active")), QVariant(true));
        QTRY_VERIFY(m_helper->property(flag).toBool());
        QVERIFY(item->isChecked());

        // Another device switches it off: the check mark follows.
        QVERIFY(CallServicesDriver::changeOnServer(m_session, key(type), QStringLiteral("active"), false));
        QTRY_VERIFY(!item->isChecked());
        QVERIFY(!m_helper->property(flag).toBool());
        // A service already on at the server when the menu is made shows checked.
        QVERIFY(CallServicesDriver::changeOnServer(m_session, key(type), QStringLiteral("active"), true));
        // A second helper made while the service is on must read the current server state at
        // construction and show the entry checked.
        CallSettingsToolbarHelper again(m_session, nullptr);
        QVERIFY(entry(again.getMenuModel(), entryText)->isChecked());
        // One click is one request, however often the services were reported ready.
        QVERIFY(Driver::emitSignal(m_session->callSettingsHandler(), "servicesReady()"));
        CallServicesDriver::setHoldAnswers(true);
        item->trigger();
        QCOMPARE(CallServicesDriver::pendingRequests(service(type)).size(), 1);
        // Releasing the held answer lets that one request finish, switching the service from on
        // back to off.
        CallServicesDriver::setHoldAnswers(false);
        QTRY_COMPARE(CallServicesDriver::serverValue(m_session, key(type), QStringLiteral("active")), QVariant(false));
    }

    void forwardingKindsReachTheServer()
    {
        QVERIFY(helper());
        // The spy shows that switching the kind emits the helper's own change signal, not just a
        // new check mark.
        QSignalSpy always(m_helper.get(), &CallSettingsToolbarHelper::callForwardingAlwaysActiveChanged);
        MenuItem* kind = entry(submenu(QStringLiteral("Call Forwarding")), QStringLiteral("Call Forward Always"));
        QVERIFY(kind);
        kind->trigger();
        QTRY_COMPARE(CallServicesDriver::serverValue(m_session, key(2), QStringLiteral("active")), QVariant(true));
        QTRY_VERIFY(m_helper->isCallForwardAlwaysActive());
        QVERIFY(!always.isEmpty());
        QVERIFY(kind->isChecked());

        // Busy switched off elsewhere, then Always here: Call Forwarding stays checked while any kind is on.
        QVERIFY(CallServicesDriver::changeOnServer(m_session, key(3), QStringLiteral("active"), false));
        MenuItem* busy = entry(submenu(QStringLiteral("Call Forwarding")), QStringLiteral("Call Forward Busy"));
        QTRY_VERIFY(!busy->isChecked());
        // Busy is off now, but Always is still on, so the parent entry stays checked.
        QVERIFY(entry(model(), QStringLiteral("Call Forwarding"))->isChecked());
        // A second trigger switches Always off again. With no kind left on, the parent entry loses
        // its check.
        kind->trigger();
        QTRY_COMPARE(CallServicesDriver::serverValue(m_session, key(2), QStringLiteral("active")), QVariant(false));
        QTRY_VERIFY(!entry(model(), QStringLiteral("Call Forwarding"))->isChecked());

        // A number to forward to, given elsewhere, makes the kind usable.
        MenuItem* notReachable =
            entry(submenu(QStringLiteral("Call Forwarding")), QStringLiteral("Call Forward Not Reachable"));
        // Without a number to forward to, this kind is shown but disabled.
        QVERIFY(!notReachable->isEnabled());
        QVERIFY(CallServicesDriver::changeOnServer(m_session, key(4), QStringLiteral("forwardToPhoneNumber"),
                                                   QStringLiteral("+15550111")));
        // The number is set on the server, and then the service's doneChanged is emitted so the
        // helper re-reads it and enables the entry.
        QVERIFY(Driver::emitSignal(service(4), "doneChanged(bool)", {true}));
        QTRY_VERIFY(notReachable->isEnabled());
    }

    void remoteOfficeReachesTheServer()
    {
        QVERIFY(helper());
        MenuItem* remoteOffice = entry(model(), QStringLiteral("Remote Office"));
        // The first item of the Remote Office submenu is the switch. Its text flips between Enable
        // and Disable with the server state.
        MenuItem* enable = submenu(QStringLiteral("Remote Office"))->getItems().first();
        QCOMPARE(enable->getText(), QStringLiteral("Enable"));
        enable->trigger();
        QTRY_COMPARE(CallServicesDriver::serverValue(m_session, key(6), QStringLiteral("active")), QVariant(true));
        QTRY_VERIFY(m_helper->isRemoteOfficeActive());
        QTRY_COMPARE(enable->getText(), QStringLiteral("Disable"));
        QVERIFY(remoteOffice->isChecked());
        QVERIFY(CallServicesDriver::changeOnServer(m_session, key(6), QStringLiteral("active"), false));
        QTRY_COMPARE(enable->getText(), QStringLiteral("Enable"));
        QVERIFY(!remoteOffice->isChecked());
    }

    void anywhereLocationsReachTheServer()
    {
        QVERIFY(helper());
        MenuItem* anywhere = entry(model(), QStringLiteral("Corvane Anywhere"));
        MenuItem* home = entry(submenu(QStringLiteral("Corvane Anywhere")), QStringLiteral("Home office (+15550456)"));
        QVERIFY(home);
        home->trigger();
        // The location shows checked right after the trigger, before the controller's request has
        // finished.
        QVERIFY(home->isChecked());
        QTRY_VERIFY(CallServicesDriver::pendingRequests(m_session->anywhereController()).isEmpty());
        // Exactly one setActive call goes out, with the location's number and true, and the check
        // mark stays once it is done.
        QCOMPARE(Driver::calls(QStringLiteral("Orbic::Controllers::CVALocation::setActive")).size(), 1);
        QCOMPARE(Driver::calls(QStringLiteral("Orbic::Controllers::CVALocation::setActive")).first().args,
                 (QVariantList{QStringLiteral("+15550456"), true}));
        QVERIFY(home->isChecked());
        // Both off on the server: the Anywhere entry is unchecked.
        QVERIFY(CallServicesDriver::changeAnywhereLocationOnServer(m_session, QStringLiteral("+15550456"),
                                                                   {{"active", false}}));
        QVERIFY(CallServicesDriver::changeAnywhereLocationOnServer(m_session, QStringLiteral("+15550123"),
                                                                   {{"active", false}}));
        // Anywhere is checked only while some location is active, so switching both known
        // locations off clears it.
        QTRY_VERIFY(!anywhere->isChecked());
        // A location added elsewhere shows; one without a description shows its number.
        QVERIFY(CallServicesDriver::addAnywhereLocationOnServer(
            m_session, {{"phoneNumber", "+15550999"}, {"description", ""}, {"active", true}}));
        // The new location joins after the existing ones. With an empty description it is shown by
        // its number, checked because it arrives active.
        QTRY_COMPARE(shown(submenu(QStringLiteral("Corvane Anywhere"))),
                     (QStringList{"Mobile (+15550123)", "Home office (+15550456)", "+15550999 (on)", "-",
                                  "Configure"}));
        QVERIFY(anywhere->isChecked());
    }

    void simultaneousRingReachesTheServer()
    {
        QVERIFY(helper());
        MenuItem* ring = entry(model(), QStringLiteral("Simultaneous Ring"));
        QVERIFY(!ring->isChecked());
        // The first submenu item is the switch, and it reaches the controller rather than a
        // callSettings key.
        submenu(QStringLiteral("Simultaneous Ring"))->getItems().first()->trigger();
        QTRY_VERIFY(m_session->simultaneousRingController()->getActive());
        QTRY_VERIFY(ring->isChecked());
        QTRY_COMPARE(submenu(QStringLiteral("Simultaneous Ring"))->getItems().first()->getText(),
                     QStringLiteral("Disable"));
        QVERIFY(m_helper->getCallSettingsTooltip().contains(QStringLiteral("Simultaneous Ring enabled")));
    }

    // "Configure" and the two page entries open the preferences where the service is set.
    void entriesOpenTheirPreferences_data()
    {
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("entryText");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("item");
        // Every Configure row and the Incoming Calls row open the same page and section and differ
        // only in the item.
        const int incoming = int(SettingsPageType::IncomingCalls);
        const int incomingSection = int(SettingsSectionType::IncomingCalls);
        QTest::newRow("forwarding") << "Call Forwarding" << "Configure" << incoming << incomingSection
                                    << int(SettingsItemTextId::CallForwarding);
        QTest::newRow("remote office") << "Remote Office" << "Configure" << incoming << incomingSection
                                       << int(SettingsItemTextId::RemoteOffice);
        QTest::newRow("anywhere") << "Corvane Anywhere" << "Configure" << incoming << incomingSection
                                  << int(SettingsItemTextId::CorvaneAnywhere);
        QTest::newRow("simultaneous ring") << "Simultaneous Ring" << "Configure" << incoming << incomingSection
                                           << int(SettingsItemTextId::SimultaneousRing);
        // An empty parent means the entry sits at the top level. SettingsItemTextId::Invalid means
        // the page opens with no particular item.
        QTest::newRow("incoming calls") << "" << "Incoming Calls" << incoming << incomingSection
                                        << int(SettingsItemTextId::Invalid);
        QTest::newRow("outgoing calls") << "" << "Outgoing Calls" << int(SettingsPageType::OutgoingCalls)
                                        << int(SettingsSectionType::OutgoingCalls) << int(SettingsItemTextId::Invalid);
    }

    void entriesOpenTheirPreferences()
    {
        QFETCH(QString, parent);
        QFETCH(QString, entryText);
        QFETCH(int, page);
        QFETCH(int, section);
        QFETCH(int, item);
        QVERIFY(helper());
        QList<QVector<int>> opened;
        // QOverload picks the three-argument signal, and the lambda records every emission so the
        // test can require exactly one.
        connect(m_helper.get(),
                QOverload<SettingsPageType::Value, SettingsSectionType::Value, SettingsItemTextId::Value>::of(
                    &CallSettingsToolbarHelper::openCallSettings),
                this, [&opened](SettingsPageType::Value p, SettingsSectionType::Value s, SettingsItemTextId::Value i) {
                    opened << QVector<int>{int(p), int(s), int(i)};
                });
        MenuItem* chosen = entry(parent.isEmpty() ? model() : submenu(parent), entryText);
        QVERIFY(chosen);
        chosen->trigger();
        QCOMPARE(opened, (QList<QVector<int>>{{page, section, item}}));
    }

    // One line per active service, in the menu's order.
    void theToolTipListsTheActiveServices()
    {
        QVERIFY(helper());
        // These two changes switch off what the demo account starts with on, leaving no active
        // service and an empty tool tip.
        QVERIFY(CallServicesDriver::changeOnServer(m_session, key(3), QStringLiteral("active"), false));
        QVERIFY(CallServicesDriver::changeAnywhereLocationOnServer(m_session, QStringLiteral("+15550123"),
                                                                   {{"active", false}}));
        QTRY_COMPARE(m_helper->getCallSettingsTooltip(), QString());
        QVERIFY(CallServicesDriver::changeOnServer(m_session, key(6), QStringLiteral("active"), true));
        QVERIFY(CallServicesDriver::changeOnServer(m_session, key(1), QStringLiteral("active"), true));
        // The expected text follows the menu order, not the order of the two server changes above.
        QTRY_COMPARE(m_helper->getCallSettingsTooltip(), QStringLiteral("Do Not Disturb enabled\nRemote Office enabled"));
    }

    // While the session reconnects nothing can be switched; afterwards everything can again.
    void aReconnectingSessionDisablesEveryEntry()
    {
        QVERIFY(helper());
        QSignalSpy offline(m_helper.get(), &CallSettingsToolbarHelper::sessionOfflineChanged);
        // Sub-session 0 reconnecting puts the helper offline, and the offline signal fires once.
        QVERIFY(Driver::setSubSessionReconnecting(0, true));
        QTRY_VERIFY(m_helper->isSessionOffline());
        QCOMPARE(offline.count(), 1);
        for (MenuItem* item : model()->getItems()) {
            if (!item->isSeparator())
                QVERIFY2(!item->isEnabled(), qPrintable(item->getText()));
        }
        QVERIFY(!entry(submenu(QStringLiteral("Remote Office")), QStringLiteral("Configure"))->isEnabled());
        // When the reconnect ends, both top-level and submenu entries are enabled again.
        QVERIFY(Driver::setSubSessionReconnecting(0, false));
        QTRY_VERIFY(!m_helper->isSessionOffline());
        QVERIFY(entry(model(), QStringLiteral("Do Not Disturb"))->isEnabled());
        QVERIFY(entry(submenu(QStringLiteral("Remote Office")), QStringLiteral("Configure"))->isEnabled());
    }

    // The pop-up: a new menu each time, marked visible while it shows, gone once it hides; the menu bar takes the
    // same entries.
    void thePopUpAndTheMenuBar()
    {
        QVERIFY(helper());
        QMenu* first = m_helper->getMenu();
        QMenu* second = m_helper->getMenu();
        // Each call to getMenu builds a new QMenu, so two calls give distinct objects.
        QVERIFY(first != second);
        QPointer<QMenu> guard(first);
        first->popup(QPoint(100, 100));
        QTRY_VERIFY(m_helper->isMenuVisible());
        // The menu gets one action per model item, separators included.
        QCOMPARE(first->actions().size(), model()->getItems().size());
        first->hide();
        QTRY_VERIFY(!m_helper->isMenuVisible());
        // The QPointer turns null, showing the helper deletes a menu once it has hidden. The
        // second menu was never shown, so the test deletes it itself.
        QTRY_VERIFY(guard.isNull());
        delete second;

        MenuModel bar(nullptr, ~0u);
        m_helper->addItemsToMenuModel(&bar);
        // The list compares pointers, so the menu bar receives the helper's own items, not copies.
        QCOMPARE(bar.getItems(), model()->getItems());
    }
};

// The moc output is included here because this test class declares Q_OBJECT in the .cpp file.
HARNESS_TEST_MAIN(TestCallSettingsToolbarHelper)
#include "tst_call_settings_toolbar_helper.moc"
