// The error banners over a session signed in through the simulated client: the rows each service problem raises
// through the status update and its diff, their texts, "More" and the preferences links, password expiry and
// its dismissal, the events that raise and clear rows, and the conference room's narrower model.

#include "orbic_test_support.h"

#include "Dialogs/message_window.h"
#include "Models/conf_room_error_info_model.h"
#include "Models/error_info_model.h"
#include "Utils/clock.h"

#include <Orbic/Actions/ActionsProviderFactory.h>
#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Controllers/IPresenceController.h>
#include <Orbic/Settings.h>
#include <Orbic/Sessions/SubSession.h>
#include <Orbic/Testing/Driver.h>
#include <Orbic/Testing/ServiceStatusDriver.h>
#include <Orbic/Vexa/VexaCredentialsControl.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QEvent>
#include <QSignalSpy>

#include <functional>
#include <memory>

using Orbic::Sessions::SubSession;
using Orbic::Testing::Driver;
using Orbic::Testing::ServiceStatusDriver;
using Models::ErrorInfoModel;
using Ids = QList<ErrorInfoModel::Id>;
using Setup = std::function<void(Orbic::Sessions::SessionManagerBase*, Orbic::Actions::ActionsProviderFactory*)>;

// Drives the error banner models through a simulated signed-in client and checks the rows they
// hold, in order, with their texts. Each test signs in through a fresh fixture and waits until all
// three sub-sessions report Connected. It then builds a model, installs it as the session's
// error-info handler and changes service state through the drivers. Sub-session changes reach the
// model directly, while other changes need an explicit status update, which is invoked by slot
// name. The data-driven test passes each scenario as a Setup function that runs after the model
// exists, so the model sees the change rather than starting with it.
Q_DECLARE_METATYPE(Setup)

namespace {

// User-settings key under which a dismissed password banner stores its moment, in milliseconds
// since the epoch; passwordExpiry writes it directly to place the dismissal at a chosen time.
const char* const KExpiryKey = "settings/password/expiryNotification";

// Reads the DisplayRole text of every row in row order, so comparing against a list checks the
// texts and the row order together.
QStringList titles(const ErrorInfoModel& model)
{
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row)
        result << model.index(row).data(Qt::DisplayRole).toString();
    return result;
}

} // namespace

class TestErrorInfoModel : public OrbicTest::OrbicTestCase
{
    Q_OBJECT

private:
    // Owns the signed-in client; replaced by every signIn and released in cleanup.
    std::unique_ptr<OrbicTest::Fixture> m_fixture;
    // Borrowed from the fixture; cleared in cleanup once the fixture is gone.
    Orbic::Sessions::SessionManagerBase* m_session = nullptr;
    // Built over m_session and released before the fixture in cleanup.
    std::unique_ptr<Orbic::Actions::ActionsProviderFactory> m_factory;

    // The demo user signed in with every sub-session connected.
    bool signIn()
    {
        // A new fixture per test, so no sub-session state carries over from an earlier test.
        m_fixture = std::make_unique<OrbicTest::Fixture>();
        m_session = m_fixture->signedIn();
        if (!m_session)
            return false;
        // Checks the SIP, XMPP and Vexa sub-sessions in turn; any one not Connected makes the
        // check false.
        const auto connected = [this]() {
            for (const SubSession* sub : {m_session->sipSession(), m_session->xmppSession(), m_session->vexaSession()}) {
                if (sub->getState() != SubSession::Connected)
                    return false;
            }
            return true;
        };
        m_factory = std::make_unique<Orbic::Actions::ActionsProviderFactory>(m_session, nullptr);
        // qWaitFor processes events while it polls for up to 5000 ms; a timeout returns false, so
        // QVERIFY(signIn()) fails the test instead of testing a half-connected session.
        return QTest::qWaitFor(connected, 5000);
    }

    std::unique_ptr<ErrorInfoModel> makeModel(bool combined = false)
    {
        // The combined flag is passed straight through; with it, chat and calls both down become a
        // single XMPPAndSIP row instead of two rows.
        auto model = std::make_unique<ErrorInfoModel>(m_session, m_factory->getWebcollabEnabler(), combined, nullptr);
        // Parented to the model, so the tester is deleted with it; the QtTest mode turns any
        // broken row insert, removal or change notification into a failure of the running test.
        new QAbstractItemModelTester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest, model.get());
        // A string-based connection is only checked at run time, so a signature typo would print a
        // warning and the comms-session limit would never reach the model.
        QObject::connect(m_factory->getCommsSessionWatcherEnabler(), SIGNAL(enable(const Orbic::Actions::Enabler*)),
                         model.get(), SLOT(allowedToStartNewCommsSessionChanged()));
        // Named events such as call logs, directory queries and Outlook reach the model through
        // this handler; a model built without this line would miss them.
        m_session->setErrorInfoHandler(model.get());
        return model;
    }

    // A status update, as every sub-session change brings one, without changing any state.
    void statusUpdate(ErrorInfoModel* model)
    {
        // The slot is reached by name; QVERIFY fails if no such invokable exists. Model and caller
        // share a thread, so the call is direct and the rows are updated once it returns.
        QVERIFY(QMetaObject::invokeMethod(model, "updateSessionStatuses"));
    }

private slots:
    void initTestCase()
    {
        // Registers the settings enums as metatypes so values of these types can be held in
        // QVariant, which QSignalSpy needs to record signal arguments.
        qRegisterMetaType<Utils::Settings::SettingsPageType::Value>();
        qRegisterMetaType<Utils::Settings::SettingsSectionType::Value>();
        qRegisterMetaType<Utils::Settings::SettingsItemTextId::Value>();
    }

    void init()
    {
        OrbicTest::OrbicTestCase::init();
        Dialogs::MessageWindow::Testing::enable();
        // Clears windows and answers recorded by an earlier test so the window counts start from
        // zero.
        Dialogs::MessageWindow::Testing::reset();
        // Clears any time an earlier test fixed on the program's clock.
        Utils::Clock::setNow(QDateTime());
    }

    void cleanup()
    {
        // Visible windows are deleted before the model and session go, so none outlives the
        // objects it refers to.
        for (Dialogs::MessageWindow* box : Dialogs::MessageWindow::Testing::visibleBoxes())
            delete box;
        m_factory.reset();
        m_fixture.reset();
        m_session = nullptr;
        Utils::Clock::setNow(QDateTime());
        Dialogs::MessageWindow::Testing::enable(false);
        OrbicTest::OrbicTestCase::cleanup();
    }

    void statusDiff_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<int>("kind"); // 0 the main window's model, 1 combined, 2 the conference room's
        QTest::addColumn<Ids>("ids");
        QTest::addColumn<QStringList>("texts");

        // Builds a Setup that puts one sub-session into one state. A failing QVERIFY returns only
        // from the lambda, but the failure is still recorded for the row.
        const auto subSession = [](int type, int state) {
            return [type, state](Orbic::Sessions::SessionManagerBase*, Orbic::Actions::ActionsProviderFactory*) {
                QVERIFY(Driver::setSubSessionState(type, state));
            };
        };
        // Baseline: with every sub-session connected, the status update raises no row.
        QTest::newRow("all fine") << Setup([](auto, auto) {}) << 0 << Ids() << QStringList();
        QTest::newRow("chat down") << Setup(subSession(SubSession::XMPP, SubSession::Initialized)) << 0
                                   << Ids{ErrorInfoModel::XMPP} << QStringList{"Chat unavailable"};
        QTest::newRow("calls down") << Setup(subSession(SubSession::SIP, SubSession::Disconnecting)) << 0
                                    << Ids{ErrorInfoModel::SIP} << QStringList{"Calls unavailable"};
        const Setup both = [](auto, auto) {
            QVERIFY(Driver::setSubSessionState(SubSession::XMPP, SubSession::Initialized));
            QVERIFY(Driver::setSubSessionState(SubSession::SIP, SubSession::Initialized));
        };
        QTest::newRow("chat and calls down, two rows, chat first")
            << both << 0 << Ids{ErrorInfoModel::XMPP, ErrorInfoModel::SIP}
            << QStringList{"Chat unavailable", "Calls unavailable"};
        // In the combined model both failures give one row, whose title is an empty string.
        QTest::newRow("chat and calls down, combined") << both << 1 << Ids{ErrorInfoModel::XMPPAndSIP}
                                                       << QStringList{QString()};
        // Offline mode is switched on first; with it, the chat sub-session going down raises no
        // row.
        QTest::newRow("chat down while working offline") << Setup([](auto session, auto) {
            QVERIFY(Driver::setOfflineMode(session->presenceController(), true));
            QVERIFY(Driver::setSubSessionState(SubSession::XMPP, SubSession::Initialized));
        }) << 0 << Ids() << QStringList();
        QTest::newRow("services interface down, call settings configured")
            << Setup(subSession(SubSession::Vexa, SubSession::Initialized)) << 0 << Ids{ErrorInfoModel::Vexa}
            << QStringList{"Some events are unavailable"};
        // The Vexa row's title depends on config values 223 and 431. With 223 false and 431 true
        // it is the phone text; with 223 false alone there is no row at all (next case).
        QTest::newRow("services interface down, call from phone only") << Setup([](auto, auto) {
            Driver::setSessionConfigValue(223, false);
            Driver::setSessionConfigValue(431, true);
            QVERIFY(Driver::setSubSessionState(SubSession::Vexa, SubSession::Initialized));
        }) << 0 << Ids{ErrorInfoModel::Vexa} << QStringList{"Call from phone unavailable"};
        QTest::newRow("services interface down, not used") << Setup([](auto, auto) {
            Driver::setSessionConfigValue(223, false);
            QVERIFY(Driver::setSubSessionState(SubSession::Vexa, SubSession::Initialized));
        }) << 0 << Ids() << QStringList();
        QTest::newRow("emergency calls unsupported") << Setup([](auto, auto) {
            Driver::setSessionConfigValue(190, true);
            Driver::setSessionConfigValue(189, false);
        }) << 0 << Ids{ErrorInfoModel::EmergencyCalls} << QStringList{"Emergency calls unavailable"};
        QTest::newRow("directory credentials") << Setup([](auto session, auto) {
            QVERIFY(ServiceStatusDriver::setLdapState(session, false, false));
        }) << 0 << Ids{ErrorInfoModel::LDAP} << QStringList{"Corporate directory credential error"};
        // Only setLdapState's last argument differs from the case above, and it selects the other
        // directory title.
        QTest::newRow("directory credentials of an earlier query") << Setup([](auto session, auto) {
            QVERIFY(ServiceStatusDriver::setLdapState(session, false, true));
        }) << 0 << Ids{ErrorInfoModel::LDAP} << QStringList{"Corporate Directory (LDAP) Error"};
        QTest::newRow("desktop share connection") << Setup([](auto, auto factory) {
            QVERIFY(ServiceStatusDriver::setWebcollabFailures(factory, false, true));
        }) << 0 << Ids{ErrorInfoModel::Webcollab} << QStringList{"Desktop share unavailable"};
        QTest::newRow("read-only contact list") << Setup([](auto session, auto) {
            QVERIFY(Driver::setReadOnly(session->contactsManager().Ptr(), true));
        }) << 0 << Ids{ErrorInfoModel::ReadOnlyContacts} << QStringList{"Contact list version mismatch"};
        QTest::newRow("password expires in three days, warned seven days ahead") << Setup([](auto session, auto) {
            Driver::setSessionConfigValue(476, 7);
            QVERIFY(ServiceStatusDriver::setPasswordExpiry(session, 3));
        }) << 0 << Ids{ErrorInfoModel::VexaCredentials} << QStringList{"Password expires soon"};
        // Four problems are raised, yet the conference room's model keeps only the chat row, with
        // its longer text.
        QTest::newRow("the conference room keeps the four connectivity rows only") << Setup([](auto session, auto) {
            QVERIFY(Driver::setSubSessionState(SubSession::XMPP, SubSession::Initialized));
            QVERIFY(Driver::setSubSessionState(SubSession::Vexa, SubSession::Initialized));
            QVERIFY(ServiceStatusDriver::setLdapState(session, false, false));
            QVERIFY(Driver::setReadOnly(session->contactsManager().Ptr(), true));
        }) << 2 << Ids{ErrorInfoModel::XMPP}
           << QStringList{"Chat is currently unavailable. If the problem persists, contact your administrator."};
    }

    // Each simulated service problem leads, through the status update, to its rows with their titles.
    void statusDiff()
    {
        // Flow: fetch the row, sign in, build the model for the kind, run the setup, update the
        // status, then compare ids, titles and per-row roles.
        QFETCH(Setup, setup);
        QFETCH(int, kind);
        QFETCH(Ids, ids);
        QFETCH(QStringList, texts);
        QVERIFY(signIn());
        const bool confRoom = kind == 2;
        std::unique_ptr<ErrorInfoModel> model;
        if (confRoom) {
            // Built without makeModel, so there is no tester and no comms-limit connection; held
            // through the base pointer, which QObject's virtual destructor makes deletable.
            model = std::make_unique<Models::ConfRoomErrorInfoModel>(m_session, nullptr, true, nullptr);
            m_session->setErrorInfoHandler(model.get());
        } else {
            model = makeModel(kind == 1);
        }
        setup(m_session, m_factory.get());
        statusUpdate(model.get());
        QCOMPARE(model->ids(), ids);
        QCOMPARE(titles(*model), texts);
        for (int row = 0; row < model->rowCount(); ++row) {
            // Only the password row can be dismissed; every main-window row but the combined one has a description.
            QCOMPARE(model->index(row).data(ErrorInfoModel::AllowIgnoreRole).toBool(),
                     ids.at(row) == ErrorInfoModel::VexaCredentials);
            // The description is read from StatusTipRole; only conference room rows and the
            // combined row leave it empty.
            QCOMPARE(model->index(row).data(Qt::StatusTipRole).toString().isEmpty(),
                     confRoom || ids.at(row) == ErrorInfoModel::XMPPAndSIP);
        }
        // The role is exposed to QML under the name allowIgnore.
        QCOMPARE(model->roleNames().value(ErrorInfoModel::AllowIgnoreRole), QByteArray("allowIgnore"));
        // One past the last row is not a valid index, so its data is an invalid QVariant.
        QVERIFY(!model->index(model->rowCount()).data().isValid());
    }

    // Raised rows keep their place, new ones are appended, a raised id changes nothing; events raise rows 5 and
    // 13, which the next status update drops again.
    void eventRowsAndOrder()
    {
        QVERIFY(signIn());
        auto model = makeModel();
        // No explicit status update is needed here: the XMPP state change brings one, which raises
        // the chat row.
        QVERIFY(Driver::setSubSessionState(SubSession::XMPP, SubSession::Initialized));
        QVERIFY(ServiceStatusDriver::callLogsFetched(m_session, true));
        QCOMPARE(model->ids(), (Ids{ErrorInfoModel::XMPP, ErrorInfoModel::VexaCallLogs}));
        QCOMPARE(titles(*model).last(), QStringLiteral("Error retrieving history"));

        // The log is cleared so the second identical call-log failure can be shown to log no new
        // raise.
        log().clear();
        QVERIFY(ServiceStatusDriver::callLogsFetched(m_session, true));
        QCOMPARE(model->rowCount(), 2);
        QVERIFY(!log().contains(QStringLiteral("Error raised in main window")));

        // The limit arrives through the enabler signal connected in makeModel.
        QVERIFY(Driver::setCommsSessionsLimitReached(m_factory.get(), true));
        QCOMPARE(model->ids().last(), ErrorInfoModel::CommsSessionLimit);
        QCOMPARE(titles(*model).last(), QStringLiteral("No new communications allowed"));
        // The log names the id by its enum key.
        QVERIFY(log().contains(QStringLiteral("Error raised in main window: Models::ErrorInfoModel::Id(CommsSessionLimit)")));

        // The call logs arriving clear their row; a status update drops the limit row although the limit holds.
        QVERIFY(ServiceStatusDriver::callLogsFetched(m_session, false));
        QCOMPARE(model->ids(), (Ids{ErrorInfoModel::XMPP, ErrorInfoModel::CommsSessionLimit}));
        QVERIFY(ServiceStatusDriver::callLogsFetched(m_session, true));
        statusUpdate(model.get());
        QCOMPARE(model->ids(), (Ids{ErrorInfoModel::XMPP}));

        // Directory and Outlook events reach the model by name through the session's error-info handler.
        QVERIFY(ServiceStatusDriver::ldapQueryAuthentication(m_session, true));
        // A directory query authentication failure raises the row with the "(LDAP) Error" title,
        // not the credential title that setLdapState gives.
        QCOMPARE(titles(*model).last(), QStringLiteral("Corporate Directory (LDAP) Error"));
        QVERIFY(ServiceStatusDriver::ldapQueryAuthentication(m_session, false));
        QVERIFY(!model->hasData(ErrorInfoModel::LDAP));
        // Without an Outlook integration Outlook never counts as missing.
        QVERIFY(ServiceStatusDriver::setOutlookAvailable(m_session, false));
        QVERIFY(!model->hasData(ErrorInfoModel::Outlook));

        QVERIFY(Driver::setReadOnly(m_session->contactsManager().Ptr(), true));
        QVERIFY(model->hasData(ErrorInfoModel::ReadOnlyContacts));
        QVERIFY(Driver::setReadOnly(m_session->contactsManager().Ptr(), false));
        QVERIFY(!model->hasData(ErrorInfoModel::ReadOnlyContacts));

        // An id no problem has is shown (without texts) and removed like any other, and named by its number.
        ErrorInfoModel::ErrorInfoData unknown(ErrorInfoModel::Id(42));
        model->fillTexts(unknown);
        model->addData(unknown);
        // With no key for 42, the log shows the number inside the enum's type name.
        QVERIFY(log().contains(QStringLiteral("Models::ErrorInfoModel::Id(42)")));
        model->removeData(ErrorInfoModel::Id(42));
        QVERIFY(!model->hasData(ErrorInfoModel::Id(42)));
    }

    // Losing the network: the network-related rows go and the network row comes; the next status update keeps
    // only the rows the state still calls for (the password row moving to the end), and drops the event rows.
    void networkLoss()
    {
        QVERIFY(signIn());
        // Set before the model is built, so the two-day expiry below falls inside it and raises
        // the password row.
        Driver::setSessionConfigValue(476, 7);
        auto model = makeModel();
        QVERIFY(ServiceStatusDriver::setPasswordExpiry(m_session, 2));
        QVERIFY(Driver::setSubSessionState(SubSession::XMPP, SubSession::Initialized));
        QVERIFY(ServiceStatusDriver::callLogsFetched(m_session, true));
        QVERIFY(Driver::setCommsSessionsLimitReached(m_factory.get(), true));
        QVERIFY(Driver::setReadOnly(m_session->contactsManager().Ptr(), true));
        QCOMPARE(model->ids(), (Ids{ErrorInfoModel::XMPP, ErrorInfoModel::VexaCredentials, ErrorInfoModel::VexaCallLogs,
                                    ErrorInfoModel::CommsSessionLimit, ErrorInfoModel::ReadOnlyContacts}));

        // Q_ARG type names must match the slot's signature exactly, or invokeMethod returns false
        // and QVERIFY fails.
        const auto reconnection = [&model, this](bool reconnecting) {
            QVERIFY(QMetaObject::invokeMethod(model.get(), "reconnectionStateChanged",
                                              Q_ARG(Orbic::Sessions::SessionManagerBase*, m_session),
                                              Q_ARG(bool, reconnecting)));
        };
        reconnection(true);
        QCOMPARE(model->ids(), (Ids{ErrorInfoModel::VexaCredentials, ErrorInfoModel::VexaCallLogs,
                                    ErrorInfoModel::CommsSessionLimit, ErrorInfoModel::ReadOnlyContacts,
                                    ErrorInfoModel::Network}));
        QCOMPARE(titles(*model).last(), QStringLiteral("Network connection lost"));
        // Each expected log piece is checked on its own; QVERIFY2 prints the piece that is
        // missing.
        for (const char* piece : {"Clearing: 4", "Clearing: 2", "Clearing: 1", "Clearing: 0", "Clearing: 8", "Clearing: 9"})
            QVERIFY2(log().contains(QString::fromLatin1(piece)), piece);

        statusUpdate(model.get());
        QCOMPARE(model->ids(), (Ids{ErrorInfoModel::ReadOnlyContacts, ErrorInfoModel::Network,
                                    ErrorInfoModel::VexaCredentials}));

        // Leaving reconnection removes the network row only; XMPP is still down, but its row
        // returns only with the next status update.
        reconnection(false);
        QCOMPARE(model->ids(), (Ids{ErrorInfoModel::ReadOnlyContacts, ErrorInfoModel::VexaCredentials}));
        statusUpdate(model.get());
        QCOMPARE(model->ids(), (Ids{ErrorInfoModel::ReadOnlyContacts, ErrorInfoModel::XMPP,
                                    ErrorInfoModel::VexaCredentials}));

        // The session's own reconnection leads to the same: the network row alone besides the lasting ones.
        QVERIFY(Driver::setSubSessionReconnecting(SubSession::SIP, true));
        QVERIFY(model->hasData(ErrorInfoModel::Network));
        QVERIFY(!model->hasData(ErrorInfoModel::XMPP));
        QVERIFY(!model->hasData(ErrorInfoModel::SIP));
    }

    // An Outlook integration that finds no Outlook shows its row until Outlook is found.
    void outlookMissing()
    {
        // Set before signIn, so the session the fixture builds includes the Outlook component.
        QVERIFY(Driver::setSessionPart(QStringLiteral("outlookComponent"), true));
        QVERIFY(signIn());
        auto model = makeModel();
        QVERIFY(ServiceStatusDriver::setOutlookAvailable(m_session, false));
        QCOMPARE(titles(*model), QStringList{"Outlook not detected"});
        QVERIFY(ServiceStatusDriver::setOutlookAvailable(m_session, true));
        QCOMPARE(model->rowCount(), 0);
    }

    // Outside the signed-in state a status update does nothing.
    void statusUpdateOnlyWhileSignedIn()
    {
        // A session manager that never signs in; the model over it sees no signed-in state and
        // logs instead of filling rows.
        Orbic::Sessions::SessionManagerBase unopened;
        ErrorInfoModel model(&unopened, nullptr, false, nullptr);
        QMetaObject::invokeMethod(&model, "updateSessionStatuses");
        QCOMPARE(model.rowCount(), 0);
        QVERIFY(log().contains(QStringLiteral("Not operating. Returning.")));
        // A model without a session gets out-of-range requests on no rows; it must stay empty.
        ErrorInfoModel none(nullptr, nullptr, false, nullptr);
        none.showExtendedInfo(0);
        none.infoIgnored(-1);
        QCOMPARE(none.rowCount(), 0);
    }

    // The password row: due by its days and the warning period, its texts, "More" and its dismissal until the
    // next day (on the program's clock).
    void passwordExpiry()
    {
        QVERIFY(signIn());
        // With the config value 476 at 0, an expiry one day away raises no row, while an expiry on
        // the day itself (0) does.
        Driver::setSessionConfigValue(476, 0);
        auto model = makeModel();
        QSignalSpy settings(model.get(), &ErrorInfoModel::settingsActivated);
        QSignalSpy update(model.get(), &ErrorInfoModel::credentialUpdateSelected);
        // Watches the client for the credentials dialog request that "More" on a soon-expiring
        // password leads to.
        QSignalSpy dialog(m_fixture->client.get(), &Orbic::Client::credentialsUpdateNeeded);

        QVERIFY(ServiceStatusDriver::setPasswordExpiry(m_session, 1));
        QCOMPARE(model->rowCount(), 0);
        QVERIFY(ServiceStatusDriver::setPasswordExpiry(m_session, 0));
        QCOMPARE(titles(*model), QStringList{"Password expires soon"});
        // A single space, not empty, so this row counts as having a description.
        QCOMPARE(model->index(0).data(Qt::StatusTipRole).toString(), QStringLiteral(" "));
        // On a password that expires soon, "More" emits credentialUpdateSelected for row 0 and
        // asks the client for the dialog; no message window opens.
        model->showExtendedInfo(0);
        QCOMPARE(update.count(), 1);
        QCOMPARE(update.first().first().toInt(), 0);
        QCOMPARE(dialog.count(), 1);
        QVERIFY(Dialogs::MessageWindow::Testing::shownBoxes().isEmpty());

        QVERIFY(ServiceStatusDriver::setPasswordExpiry(m_session, -1));
        QCOMPARE(titles(*model), QStringList{"Password has expired"});
        // On an expired password, "More" instead emits settingsActivated with three values,
        // checked below as 0, 1 and 3.
        model->showExtendedInfo(0);
        QCOMPARE(settings.count(), 1);
        QCOMPARE(settings.first().at(0).toInt(), 0);
        QCOMPARE(settings.first().at(1).toInt(), 1);
        QCOMPARE(settings.first().at(2).toInt(), 3);

        // Dismissed: the moment is stored; the banner stays away for the rest of that day.
        QSignalSpy ignored(model.get(), &ErrorInfoModel::pwdExpiryNotifyIgnored);
        // Dismissal removes the row, emits pwdExpiryNotifyIgnored and stores the moment under
        // KExpiryKey.
        model->infoIgnored(0);
        QCOMPARE(ignored.count(), 1);
        QCOMPARE(model->rowCount(), 0);
        QVERIFY(Orbic::Settings(Orbic::Settings::UserSettings).contains(QString::fromLatin1(KExpiryKey)));

        const QDateTime dismissed(QDate(2024, 3, 5), QTime(9, 0));
        Orbic::Settings(Orbic::Settings::UserSettings)
            .setValue(QString::fromLatin1(KExpiryKey), dismissed.toMSecsSinceEpoch());
        // Dismissed at 9:00 and now 14 hours later, 23:00 on the same day, so the status update
        // brought by the XMPP change leaves the password row away.
        Utils::Clock::setNow(dismissed.addSecs(14 * 3600));
        QVERIFY(Driver::setSubSessionState(SubSession::XMPP, SubSession::Initialized));
        QVERIFY(!model->hasData(ErrorInfoModel::VexaCredentials));
        // At 0:05 on the next day the dismissal no longer holds, and the password row returns
        // after the chat row.
        Utils::Clock::setNow(QDateTime(QDate(2024, 3, 6), QTime(0, 5)));
        statusUpdate(model.get());
        QCOMPARE(model->ids(), (Ids{ErrorInfoModel::XMPP, ErrorInfoModel::VexaCredentials}));

        // Other rows cannot be dismissed; a password change removes the row.
        model->infoIgnored(0);
        // Row 0 is the chat row now, which cannot be dismissed, so both rows stay.
        QCOMPARE(model->rowCount(), 2);
        QVERIFY(ServiceStatusDriver::passwordChangeResult(m_session, true));
        QVERIFY(!model->hasData(ErrorInfoModel::VexaCredentials));
    }

    // "More": one information window per row, raised again on a second request and closed with its row;
    // accepting it leads to the credentials preferences of the directory or the desktop share.
    void moreWindowsAndLinks()
    {
        QVERIFY(signIn());
        auto model = makeModel();
        QSignalSpy settings(model.get(), &ErrorInfoModel::settingsActivated);
        QVERIFY(ServiceStatusDriver::setLdapState(m_session, false, false));
        // The opposite arguments from the "desktop share connection" case select the credential
        // error and its title.
        QVERIFY(ServiceStatusDriver::setWebcollabFailures(m_factory.get(), true, false));
        statusUpdate(model.get());
        QCOMPARE(model->ids(), (Ids{ErrorInfoModel::Webcollab, ErrorInfoModel::LDAP}));
        QCOMPARE(titles(*model).first(), QStringLiteral("Desktop share credential error"));

        model->showExtendedInfo(1);
        // A second request for the same row brings its open window forward instead of opening
        // another, so the count stays at one.
        model->showExtendedInfo(1);
        // QTRY_COMPARE keeps processing events until the window is visible or its timeout passes.
        QTRY_COMPARE(Dialogs::MessageWindow::Testing::visibleBoxes().size(), 1);
        // QPointer becomes null if the window is deleted, so the later check can accept either
        // closing or deletion.
        QPointer<Dialogs::MessageWindow> box = Dialogs::MessageWindow::Testing::visibleBoxes().first();
        QCOMPARE(box->windowTitle().contains(QStringLiteral("Corporate directory credential error")), true);
        QCOMPARE(box->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        // Accepting the directory window emits settingsActivated with the three values checked
        // below.
        QVERIFY(Dialogs::MessageWindow::Testing::answer(
            box, Dialogs::MessageWindow::Testing::Answer::clickButton(QDialogButtonBox::Ok)));
        QCOMPARE(settings.count(), 1);
        QCOMPARE(settings.last().at(0).toInt(), 7);
        QCOMPARE(settings.last().at(1).toInt(), 18);
        QCOMPARE(settings.last().at(2).toInt(), 128);

        model->showExtendedInfo(0);
        QTRY_COMPARE(Dialogs::MessageWindow::Testing::visibleBoxes().size(), 1);
        box = Dialogs::MessageWindow::Testing::visibleBoxes().first();
        QVERIFY(Dialogs::MessageWindow::Testing::answer(
            box, Dialogs::MessageWindow::Testing::Answer::clickButton(QDialogButtonBox::Ok)));
        // Accepting the desktop share window changes only the third value, 127 instead of 128.
        QCOMPARE(settings.last().at(2).toInt(), 127);

        // Removing a row closes its window; a row without a link offers Ok alone.
        QVERIFY(Driver::setReadOnly(m_session->contactsManager().Ptr(), true));
        // The read-only contacts row is row 2, after the desktop share and directory rows.
        model->showExtendedInfo(2);
        QTRY_COMPARE(Dialogs::MessageWindow::Testing::visibleBoxes().size(), 1);
        box = Dialogs::MessageWindow::Testing::visibleBoxes().first();
        QCOMPARE(box->standardButtons(), QDialogButtonBox::StandardButtons(QDialogButtonBox::Ok));
        QVERIFY(Driver::setReadOnly(m_session->contactsManager().Ptr(), false));
        // Removing the row closes its window; either a deleted window or a hidden one passes.
        QTRY_VERIFY(!box || !box->isVisible());
        // Row 17 is past the last row.
        model->showExtendedInfo(17);
    }

    // A language change gives every row the texts of fillTexts again, the directory row's second form included.
    void languageChange()
    {
        QVERIFY(signIn());
        auto model = makeModel();
        // The row comes from the query event, so it has the "(LDAP) Error" title before the
        // language change.
        QVERIFY(ServiceStatusDriver::ldapQueryAuthentication(m_session, true));
        QCOMPARE(titles(*model), QStringList{"Corporate Directory (LDAP) Error"});
        QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
        QEvent event(QEvent::LanguageChange);
        // sendEvent delivers synchronously, so the texts are refilled when it returns.
        QCoreApplication::sendEvent(model.get(), &event);
        // All rows are refreshed with one dataChanged.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(titles(*model), QStringList{"Corporate directory credential error"});
    }

    // The conference room: a network loss is exactly one banner with the room's text and no description; the
    // call-log and session-limit problems add nothing.
    void conferenceRoomBanners()
    {
        QVERIFY(signIn());
        Models::ConfRoomErrorInfoModel model(m_session, nullptr, true, nullptr);
        // A stack tester in QtTest mode, as makeModel would add, without the comms-limit
        // connection.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        m_session->setErrorInfoHandler(&model);
        QVERIFY(ServiceStatusDriver::callLogsFetched(m_session, true));
        QVERIFY(ServiceStatusDriver::ldapQueryAuthentication(m_session, true));
        // The call-log failure and the directory query both go through the handler, yet the room's
        // model raises no row for them.
        QCOMPARE(model.rowCount(), 0);
        QVERIFY(Driver::setSubSessionReconnecting(SubSession::XMPP, true));
        QCOMPARE(model.ids(), Ids{ErrorInfoModel::Network});
        QCOMPARE(titles(model), QStringList{"All network-based features are unavailable. Check your network "
                                            "connection. If the problem persists, contact your administrator."});
        QVERIFY(model.index(0).data(Qt::StatusTipRole).toString().isEmpty());

        QVERIFY(Driver::setSubSessionReconnecting(SubSession::XMPP, false));
        // With SIP and XMPP both set to None, the room shows a single combined row with its own
        // text.
        QVERIFY(Driver::setSubSessionState(SubSession::SIP, SubSession::None));
        QVERIFY(Driver::setSubSessionState(SubSession::XMPP, SubSession::None));
        QCOMPARE(titles(model), QStringList{"Calls and chat are currently unavailable. If the problem persists, "
                                            "contact your administrator."});
    }
};

// Supplies main for the test class; the moc include below is needed because the Q_OBJECT class is
// declared in this .cpp file.
HARNESS_TEST_MAIN(TestErrorInfoModel)
#include "tst_error_info_model.moc"
