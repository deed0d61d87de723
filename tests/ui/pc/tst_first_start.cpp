// The running program from its very first start: the end-user agreement before the first sign-in, then, signed in,
// the own availability chosen in the tray and shown in the main window, the location published from the core's
// report, presence requests completed from the directory, and Add Contact opening a contact card.

#include <harness/test_case.h>

#include "application_test_support.h"
#include "libqml/qt_message_capture.h"
#include "libqml_components/window_test_support.h"

#include "Dialogs/location_publish.h"
#include "Providers/factory.h"
#include "libqml/components/contact_card.h"
#include "libqml/components/eula_dialog.h"
#include "libqml/components/main_window.h"
#include "libqml/components/presence_request_dialog.h"
#include "libqml/items/qml_tool_tip.h"
#include "Utils/presence_helper.h"
#include "tray.h"

#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Presence/PresenceData.h>
#include <Orbic/Settings.h>
#include <Orbic/Testing/DirectoryDriver.h>
#include <Orbic/Testing/Driver.h>
#include <Orbic/Utils/Location.h>

#include <QAction>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QMenu>
#include <QPointer>
#include <QQuickItem>
#include <QScopeGuard>
#include <QSignalSpy>

using Orbic::Testing::DirectoryDriver;
using Orbic::Testing::Driver;

// Qt runs these test slots in the order they are declared, all against one application. So
// theAgreementComesFirst must run before any sign-in, every signed-in test calls signInReady so it
// works whatever ran before it, and refusingTheAgreementExits signs out and comes last.
class TestFirstStart : public Harness::TestCase
{
    Q_OBJECT

    static Application* app() { return ApplicationTest::app(); }
    static QAction* action(int id) { return ApplicationTest::action(id); }

    // Collects the top-level windows that qobject_cast accepts as T, so windows of other types are
    // skipped and an empty list means none is open.
    template <class T>
    static QList<T*> windows()
    {
        QList<T*> found;
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            if (auto* typed = qobject_cast<T*>(window))
                found << typed;
        }
        return found;
    }

    // The entry of the tray's availability submenu with the text.
    static QAction* trayAvailability(const QString& text)
    {
        // Only entries that carry a submenu are searched, and the first action whose text matches
        // exactly is returned; callers turn the nullptr from an unknown text into a failed check.
        for (QAction* entry : app()->tray()->contextMenu()->actions()) {
            if (!entry->menu())
                continue;
            for (QAction* state : entry->menu()->actions()) {
                if (state->text() == text)
                    return state;
            }
        }
        return nullptr;
    }

    // Signs in and waits until the own availability can be chosen.
    static bool signInReady()
    {
        // Signs in only while no session manager exists, so the many callers across tests share
        // one session.
        if (!app()->sessionManager() && !ApplicationTest::signIn())
            return false;
        // Without a factory the helper stays null and the function returns false instead of
        // waiting.
        Utils::PresenceHelper* helper = app()->factory() ? app()->factory()->getPresenceHelper() : nullptr;
        // Polls up to 5000 ms for the helper to enable the availability menu; a timeout returns
        // false.
        return helper && QTest::qWaitFor([helper]() { return helper->isAvailabilityMenuEnabled(); }, 5000);
    }

private slots:
    void initTestCase()
    {
        // Exit must not end the test process: the client's quit is watched instead.
        QVERIFY(app()->initialize());
        // disconnect returns false when no such connection exists, so this check also proves that
        // quit was wired to cbQuit before it was removed.
        QVERIFY(disconnect(app()->client(), SIGNAL(quit()), app(), SLOT(cbQuit())));
    }

    void cleanupTestCase() { QVERIFY(ApplicationTest::signOut()); }

    // Nobody signs in before the agreement was accepted: it shows instead of the login window, and its "I Agree"
    // (twice: the first press scrolls) brings the login window.
    void theAgreementComesFirst()
    {
        // Records every Qt warning raised during this test, so the last check can fail with the
        // full list.
        TestSupport::QtWarningCapture warnings;
        // The QPointer turns null when the dialog is destroyed, which is how the second click is
        // seen to close it.
        QPointer<QML::EulaDialog> eula = QML::EulaDialog::instance();
        QTRY_VERIFY(eula->isExposed());
        QVERIFY(app()->loginWindow());
        // Before the agreement, the login window exists but stays hidden and the stored flag is
        // still false.
        QVERIFY(!app()->loginWindow()->isVisible());
        QVERIFY(!Orbic::Settings(Orbic::Settings::ApplicationSettings).value(QStringLiteral("eulaAccepted")).toBool());

        QQuickItem* agree = WindowTest::item(eula, QStringLiteral("agreeButton"));
        WindowTest::click(eula, agree);
        // The dialog must still exist after the first click, since that click only scrolls.
        QVERIFY(eula);
        WindowTest::click(eula, agree);
        QTRY_VERIFY(eula.isNull());
        QVERIFY(Orbic::Settings(Orbic::Settings::ApplicationSettings).value(QStringLiteral("eulaAccepted")).toBool());
        QTRY_VERIFY(app()->loginWindow()->isVisible());
        // On failure the message joins all captured warnings, one per line.
        QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(QLatin1Char('\n'))));
    }

    // Each availability chosen in the tray goes out through the own presence and shows in the main window.
    void eachAvailabilityIsPublishedAndShown_data()
    {
        // Each row pairs a tray entry text with the integer that publishInternalPresence must
        // receive and internalPresence must later return. The rows end on Available, so that is
        // the availability left behind.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("state");
        QTest::newRow("Away") << "Away" << 7;
        QTest::newRow("Busy") << "Busy" << 19;
        QTest::newRow("Offline") << "Offline" << 2;
        QTest::newRow("Available") << "Available" << 12;
    }

    void eachAvailabilityIsPublishedAndShown()
    {
        QFETCH(QString, entry);
        QFETCH(int, state);
        QVERIFY(signInReady());
        QML::MainWindow* window = app()->getMainWindow();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QAction* choice = trayAvailability(entry);
        QVERIFY2(choice, qPrintable(entry));
        QVERIFY(choice->isEnabled());
        // Clearing the recorded calls means only the publish caused by this trigger is counted.
        Driver::clearCalls();
        choice->trigger();
        // No wait comes before the count, so exactly one publish call, with the row's state and
        // true, must be recorded by the time trigger returns.
        const auto published = Driver::calls(QStringLiteral("Orbic::Presence::PresenceData::publishInternalPresence"));
        QCOMPARE(published.size(), 1);
        QCOMPARE(published.first().args, (QVariantList{state, true}));

        Orbic::Presence::PresenceData* own =
            app()->sessionManager()->contactsManager()->getOwnContact()->getPresence();
        // The own presence and the label in the main window update afterwards, so both are polled
        // rather than read once.
        QTRY_COMPARE(own->internalPresence(), state);
        QTRY_COMPARE(WindowTest::item(window, QStringLiteral("ownAvailability"))->property("text").toString(), entry);
    }

    // A click on the own availability opens the availability menu below it.
    void theAvailabilityMenuOpensFromTheOwnPresence()
    {
        QVERIFY(signInReady());
        QML::MainWindow* window = app()->getMainWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        WindowTest::click(window, WindowTest::item(window, QStringLiteral("ownAvailability")));
        QTRY_VERIFY(window->currentMenu());
        QMenu* menu = window->currentMenu();
        // The opened menu must be the helper's own availability menu object, not some other menu.
        QCOMPARE(menu, app()->factory()->getPresenceHelper()->getAvailabilityMenu());
        QStringList entries;
        // Separators and hidden actions are dropped, and disabled ones get a suffix. Comparing the
        // first four entries therefore also proves those four are enabled; any entries after them
        // are not checked.
        for (const QAction* entry : menu->actions()) {
            if (!entry->isSeparator() && entry->isVisible())
                entries << entry->text() + (entry->isEnabled() ? QString() : QStringLiteral(" (disabled)"));
        }
        QCOMPARE(entries.mid(0, 4), (QStringList{"Available", "Away", "Busy", "Offline"}));
        QTRY_VERIFY(menu->isVisible());
        QTest::qWait(100);
        // The menu is saved as an image only when the variable names a folder; otherwise this step
        // is skipped.
        const QString shots = qEnvironmentVariable("PARLANCE_SCREENSHOT_DIR");
        if (!shots.isEmpty())
            QVERIFY(menu->grab().save(shots + QStringLiteral("/own_presence_menu.png")));
        // Closing the menu keeps it from staying open into the next test.
        menu->close();
    }

    // Without the chat connection the availability cannot be published: the entries are disabled, the own
    // availability says why when the pointer rests on it, and the location line does not open "My Location".
    void withoutTheChatConnectionTheAvailabilityWaits()
    {
        QVERIFY(signInReady());
        QML::MainWindow* window = app()->getMainWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // This state change drives xmppConnected to false, as polled below. The scope guard sets
        // state 3 again even if a check fails midway, so later tests find the connection restored.
        QVERIFY(Driver::setSubSessionState(1, 2));
        const auto restore = qScopeGuard([]() { Driver::setSubSessionState(1, 3); });
        QTRY_VERIFY(!window->xmppConnected());
        QAction* busy = trayAvailability(QStringLiteral("Busy"));
        QVERIFY(busy);
        // The entry is disabled asynchronously, hence the polling.
        QTRY_VERIFY(!busy->isEnabled());

        QQuickItem* availability = WindowTest::item(window, QStringLiteral("ownAvailabilityMouse"));
        QVERIFY(availability);
        // Moving first to a point away from the item and then onto it produces the hover that
        // shows the tool tip. The target is half the item's width across and 2 pixels below its
        // top, mapped to window coordinates.
        QTest::mouseMove(window, QPoint(window->width() / 2, window->height() - 100));
        QTest::mouseMove(window, availability->mapToScene(QPointF(availability->width() / 2, 2)).toPoint());
        auto* toolTip = window->rootObject()->findChild<QML::QmlToolTip*>(QStringLiteral("ownAvailabilityToolTip"));
        QVERIFY(toolTip);
        QTRY_VERIFY(toolTip->view() && toolTip->view()->isVisible());
        QCOMPARE(toolTip->view()->text(), QStringLiteral("Presence disabled due to connectivity issues"));
        // Moving the pointer back off the item must hide the tool tip again.
        QTest::mouseMove(window, QPoint(window->width() / 2, window->height() - 100));
        QTRY_VERIFY(!toolTip->view()->isVisible());

        Dialogs::LocationPublish* dialog = app()->factory()->getPresenceHelper()->locationDialog();
        WindowTest::click(window, WindowTest::item(window, QStringLiteral("ownLocation")));
        // A short fixed wait is used because the check is that the dialog stays hidden, which
        // polling cannot prove.
        QTest::qWait(50);
        QVERIFY(!dialog->isVisible());

        // The state is restored explicitly so the re-enabling can be checked; the guard then sets
        // the same state once more when the function ends.
        QVERIFY(Driver::setSubSessionState(1, 3));
        QTRY_VERIFY(window->xmppConnected());
        QTRY_VERIFY(busy->isEnabled());
    }

    // The location service's report is published and shown; the presence controller hears of it.
    void theLocationIsPublishedAndShown()
    {
        QVERIFY(signInReady());
        QML::MainWindow* window = app()->getMainWindow();
        // The report is built by hand and emitted through Driver as the location source's signal,
        // standing in for the service's answer.
        Orbic::Utils::Location::Info found;
        found.ipAddress = QStringLiteral("198.51.100.7");
        found.city = QStringLiteral("Austin");
        found.state = QStringLiteral("TX");
        found.country = QStringLiteral("United States");
        found.timeZone = QStringLiteral("-06:00");
        Driver::clearCalls();
        QVERIFY(Driver::emitSignal(app()->sessionManager()->locationSource(),
                                   "soapActionLocationReceived(const Orbic::Utils::Location::Info &)",
                                   {QVariant::fromValue(found)}));
        Orbic::Presence::PresenceData* own =
            app()->sessionManager()->contactsManager()->getOwnContact()->getPresence();
        // The city reaches the own presence synchronously, and the controller's ownLocationChanged
        // call must be recorded exactly once.
        QCOMPARE(own->getLocationInfo().city, QStringLiteral("Austin"));
        QCOMPARE(Driver::calls(QStringLiteral("Orbic::Controllers::IPresenceController::ownLocationChanged")).size(), 1);
        // The location line shows city and state joined by a comma and a space.
        QTRY_COMPARE(WindowTest::item(window, QStringLiteral("ownLocation"))->property("text").toString(),
                     QStringLiteral("Austin, TX"));
        // The location line opens "My Location".
        WindowTest::click(window, WindowTest::item(window, QStringLiteral("ownLocation")));
        Dialogs::LocationPublish* dialog = app()->factory()->getPresenceHelper()->locationDialog();
        QTRY_VERIFY(dialog->isVisible());
        // close() must return false here and still leave the dialog hidden.
        QVERIFY(dialog->close() == false);
        QVERIFY(!dialog->isVisible());
        QVERIFY(WindowTest::saveScreenshot(window, QStringLiteral("main_window_own_presence")));
    }

    // A presence request is shown and its requester completed from the directory.
    void presenceRequestsAreCompletedFromTheDirectory()
    {
        QVERIFY(signInReady());
        // The single directory entry shares its jid with the request below, so the requester can
        // be completed from it.
        DirectoryDriver::setEntries(QJsonArray{QJsonObject{{"jid", "zoe.zane@halvor.example"},
                                                           {"department", "Research"}}});
        Orbic::Contacts::Contacts* store = app()->sessionManager()->contactsManager().Ptr();
        Orbic::Contacts::IContact* zoe =
            Driver::addPresenceRequest(store, QJsonObject{{"displayName", "Zoe Zane"}, {"jid", "zoe.zane@halvor.example"}});
        QVERIFY(zoe);
        // The dialog is made with the first request, over the main window.
        QTRY_VERIFY(app()->presenceRequestDialog());
        QML::PresenceRequestDialog* dialog = app()->presenceRequestDialog();
        QCOMPARE(dialog->transientParent(), static_cast<QWindow*>(app()->getMainWindow()));
        QTRY_VERIFY(dialog->isVisible());
        // Property 12 of the requester must come to hold the directory entry's department value.
        QTRY_COMPARE(zoe->getProperty(12).toString(), QStringLiteral("Research"));
        // Declining the only pending request must hide the dialog.
        QVERIFY(QMetaObject::invokeMethod(zoe, "declineRequest"));
        QTRY_VERIFY(!dialog->isVisible());
        // Empties the directory so tests that run later do not see this entry.
        DirectoryDriver::reset();
    }

    void addContactOpensAContactCard()
    {
        QVERIFY(signInReady());
        // No contact card may be open before the action, so the count of one afterwards is the
        // card this action opened.
        QVERIFY(windows<QML::ContactCard>().isEmpty());
        action(Providers::AddContact)->trigger();
        QTRY_COMPARE(windows<QML::ContactCard>().size(), 1);
        QML::ContactCard* card = windows<QML::ContactCard>().first();
        QVERIFY(card->addMode());
        QCOMPARE(card->title(), QStringLiteral("Add Contact"));
        QTRY_VERIFY(card->isExposed());
        // The guard watches the card because closing it leads to its destruction; the raw pointer
        // is not used after close.
        const QPointer<QML::ContactCard> guard = card;
        card->close();
        QTRY_VERIFY(guard.isNull());
    }

    // Refusing the agreement ends the program.
    void refusingTheAgreementExits()
    {
        // The session is closed first; cleanupTestCase then calls signOut again after this slot.
        QVERIFY(ApplicationTest::signOut());
        QSignalSpy exit(action(Providers::Exit), &QAction::triggered);
        QSignalSpy quit(app()->client(), SIGNAL(quit()));
        // onLicenceAccepted is invoked by name with false, as if the agreement had been refused.
        // The Exit action must have triggered exactly once by the time the call returns, while the
        // client's quit may come later, hence the wait.
        QVERIFY(QMetaObject::invokeMethod(app(), "onLicenceAccepted", Q_ARG(bool, false)));
        QCOMPARE(exit.count(), 1);
        QVERIFY(Harness::waitForSignals(quit));
    }
};

int main(int argc, char** argv)
{
    return ApplicationTest::run<TestFirstStart>(argc, argv, {}, false);
}

#include "tst_first_start.moc"
