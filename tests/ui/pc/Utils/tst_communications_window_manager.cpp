// The communications-window manager before it has windows: its set-up with a session, the answers it gives about
// call windows, and the signals the application and the factory connect to by their signatures.

#include <harness/test_case.h>

#include "core_fixture.h"

#include "Providers/factory.h"
#include "Utils/communications_window_manager.h"
#include "Utils/notification_manager.h"

#include <Orbic/Models/SmileysPtr.h>

#include <QSignalSpy>

using CoreFixture::Session;
using Utils::CommunicationsWindowManager;

namespace {

// A receiver with slots of the application's signatures.
class Receiver : public QObject
{
    Q_OBJECT

public:
    // Each request the receiver gets, stored as the integer values of its arguments in arrival
    // order, so all emissions can be checked with one list comparison.
    QList<QList<int>> requests;

public slots:
    void openPreferences(Utils::Settings::SettingsPageType::Value page, Utils::Settings::SettingsSectionType::Value section,
                         Utils::Settings::SettingsItemTextId::Value item)
    {
        requests.append({int(page), int(section), int(item)});
    }
    // With string-based connections a slot may take fewer arguments than the signal, so this
    // overload also serves the two-argument signal and then records only the page.
    void openPreferences(Utils::Settings::SettingsPageType::Value page) { requests.append({int(page)}); }
};

} // namespace

class TestCommunicationsWindowManager : public Harness::TestCase
{
    Q_OBJECT

private slots:
    void initializeNeedsASession()
    {
        Session core;
        NotificationManager notifications;
        CommunicationsWindowManager manager(&notifications, core.manager->contactsManager(), nullptr);
        Lattix::Core::Refcounting::SmartPtr<Orbic::Models::SmileysPtr> smileys(new Orbic::Models::SmileysPtr(nullptr));

        // Without a session and a factory, Initialize returns false and keeps no session; the same
        // manager still initializes afterwards, as the next steps show.
        QVERIFY(!manager.Initialize(nullptr, nullptr, smileys));
        QVERIFY(!manager.session());

        // The factory is built on the manager, so the manager exists first and only then receives
        // the factory through Initialize.
        Providers::Factory factory(core.manager.get(), core.manager->contactsManager(), &manager, nullptr);
        QVERIFY(manager.Initialize(core.manager.get(), &factory, smileys));
        QCOMPARE(manager.session(), core.manager.get());
        QCOMPARE(manager.factory(), &factory);
        QCOMPARE(manager.notificationManager(), &notifications);
        QCOMPARE(manager.smileys().get(), smileys.get());
        // The manager's contacts come from the contacts manager passed to its constructor, here
        // the session's store, compared by raw pointer.
        QCOMPARE(manager.contacts().Ptr(), core.store());
    }

    // Both rows expect the same false answers: without any window, neither the call id nor the
    // accepted flag changes the result.
    void noWindowNoCall_data()
    {
        QTest::addColumn<int>("callId");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("accepted call") << 1 << true;
        QTest::newRow("unknown call") << 42 << false;
    }
    void noWindowNoCall()
    {
        QFETCH(int, callId);
        QFETCH(bool, accepted);
        Session core;
        // A null notification manager and no Initialize are enough for these queries.
        CommunicationsWindowManager manager(nullptr, core.manager->contactsManager(), nullptr);
        // The session has a live call, yet ensureCallWindowVisible still returns false because the
        // manager holds no window for it.
        QVERIFY(core.call(CoreFixture::Ann));
        QVERIFY(manager.getWindows().isEmpty());
        QVERIFY(!manager.isCallWindowVisible(callId));
        QVERIFY(!manager.ensureCallWindowVisible(callId, accepted));
        QVERIFY(!manager.isAnyWindowAlwaysOnTop());
    }

    void signalsConnectBySignature()
    {
        Session core;
        CommunicationsWindowManager manager(nullptr, core.manager->contactsManager(), nullptr);
        Receiver receiver;
        // QObject::connect with SIGNAL and SLOT strings returns false when a signature is not
        // declared, so each check pins the exact argument types the manager's signals must keep.
        QVERIFY(QObject::connect(&manager,
                                 SIGNAL(openPreferences(Utils::Settings::SettingsPageType::Value,
                                                        Utils::Settings::SettingsSectionType::Value,
                                                        Utils::Settings::SettingsItemTextId::Value)),
                                 &receiver,
                                 SLOT(openPreferences(Utils::Settings::SettingsPageType::Value,
                                                      Utils::Settings::SettingsSectionType::Value,
                                                      Utils::Settings::SettingsItemTextId::Value))));
        QVERIFY(QObject::connect(&manager, SIGNAL(openPreferences(Utils::Settings::SettingsPageType::Value)), &receiver,
                                 SLOT(openPreferences(Utils::Settings::SettingsPageType::Value))));
        // The two-argument signal goes to the one-argument slot, and the extra section argument is
        // dropped.
        QVERIFY(QObject::connect(&manager,
                                 SIGNAL(openPreferences(Utils::Settings::SettingsPageType::Value,
                                                        Utils::Settings::SettingsSectionType::Value)),
                                 &receiver, SLOT(openPreferences(Utils::Settings::SettingsPageType::Value))));
        // Both objects live in this thread, so the connections are direct and each slot has run
        // before the next line.
        emit manager.openPreferences(Utils::Settings::SettingsPageType::Voicemail,
                                     Utils::Settings::SettingsSectionType::Voicemail,
                                     Utils::Settings::SettingsItemTextId::VoicemailService);
        emit manager.openPreferences(Utils::Settings::SettingsPageType::Media);
        emit manager.openPreferences(Utils::Settings::SettingsPageType::Services,
                                     Utils::Settings::SettingsSectionType::PresenceRules);
        // The first emission fills all three values; the second and third reach one-argument slots
        // and leave only the page, in emission order.
        QCOMPARE(receiver.requests, (QList<QList<int>>{{4, 9, 51}, {1}, {5}}));

        // Built from a SIGNAL string, the spy is valid only if the manager declares
        // startFileTransfer with exactly this signature.
        QSignalSpy files(&manager, SIGNAL(startFileTransfer( Orbic::Controllers::ChatInterface *, const QString & )));
        QVERIFY(files.isValid());
    }
};

HARNESS_TEST_MAIN(TestCommunicationsWindowManager)
#include "tst_communications_window_manager.moc"
