// Utilities of the core used at start: paths, user agent, system information, error texts, crash reporting,
// guarded pointers, the API-provider controller, the dial shortcut and the emoticon model.

#include <Orbic/ApiProvider/Controller.h>
#include <Orbic/Client.h>
#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Settings.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Sessions/SubSession.h>
#include <Orbic/Utils/Credentials.h>
#include <Orbic/VuDevo/Controller.h>
#include <Orbic/Models/SmileysPtr.h>
#include <Orbic/Services/ShortcutDialController.h>
#include <Orbic/Testing/Driver.h>
#include <Orbic/Utils/CrashHandling/CrashReporter.h>
#include <Orbic/Utils/ErrorHelpers.h>
#include <Orbic/Utils/Path.h>
#include <Orbic/Utils/SharedPointer.h>
#include <Orbic/Utils/SystemInfo.h>

#include <Lattix/Core/Refcounting.h>

#include <harness/test_case.h>

#include "orbic_test_support.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QStandardPaths>
#include <QTest>

#include <memory>
#include <tuple>

using Orbic::Testing::Driver;

// Registers the meta-object pointer type with Qt's meta-type system so the data-driven row below
// can carry it in a column and read it back with QFETCH.
Q_DECLARE_METATYPE(const QMetaObject*)

// A receiver with the program's string-connected slots.
class ProgramSlots : public QObject
{
    Q_OBJECT

public:
    int preferences = 0;
    // Holds each address the slot receives, with "!" appended when the flag is true, so one string
    // checks both values. For example, "+49301234" with true is stored as "+49301234!".
    QStringList dialled;

signals:
    // Emitted by the test to drive a slot that is connected by its signature string.
    void preferencesChanged();

public slots:
    // The parameter list must normalize to the same form as
    // ShortcutDialController::callToAddress(QString,bool&,bool), or the SIGNAL/SLOT connect below
    // fails. Setting accepted to true is what lets the trigger report that a receiver took the
    // call.
    void onShortcutCallTriggered(QString addr, bool& accepted, bool flag)
    {
        dialled << addr + (flag ? QStringLiteral("!") : QString());
        accepted = true;
    }
};

class TestOrbicUtils : public OrbicTest::OrbicTestCase
{
    Q_OBJECT

public:
    TestOrbicUtils()
        : OrbicTest::OrbicTestCase(false)
    {
    }

private slots:
    // Every signal and slot the program connects by its signature string, written as the program writes it.
    void programConnectStringsExist_data()
    {
        // Each row holds the class to search, whether to look the member up as a signal or as a
        // slot, and the signature spelled as written.
        QTest::addColumn<const QMetaObject*>("metaObject");
        QTest::addColumn<bool>("isSignal");
        QTest::addColumn<QByteArray>("signature");
        const QMetaObject* client = &Orbic::Client::staticMetaObject;
        const QMetaObject* session = &Orbic::Sessions::SessionManagerBase::staticMetaObject;
        const QMetaObject* subSession = &Orbic::Sessions::SubSession::staticMetaObject;
        const QMetaObject* vudevo = &Orbic::VuDevo::Controller::staticMetaObject;
        const QMetaObject* api = &Orbic::ApiProvider::Controller::staticMetaObject;
        // The signatures keep their stray spaces and "const T &" spellings on purpose. The test
        // normalizes them the same way a string-based connect does, so each row shows that such a
        // connect would find the member.
        const QList<std::tuple<const QMetaObject*, bool, const char*>> rows{
            {client, true, "sessionStateChange( Orbic::Sessions::SessionManagerBase*, Orbic::Sessions::SessionManagerBase::State )"},
            {client, true, "sessionOpened(Orbic::Sessions::SessionManagerBase&)"},
            {client, true, "sessionError( Orbic::Sessions::SessionManagerBase*, Orbic::Sessions::SessionManagerBase::State, Orbic::Sessions::SessionManagerBase::Error )"},
            {client, true, "sessionClosed( Orbic::Sessions::SessionManagerBase& )"},
            {client, true, "quit()"},
            {client, true, "showDisclaimerDialog()"},
            {client, true, "credentialsUpdateNeeded(int)"},
            {client, true, "requestProxyCredentials(bool, const QString &, const QString &, bool, QObject *, const QString &)"},
            {client, true, "newVersionFound(bool, QUrl)"},
            {client, true, "ensureUserSettingsDirExists(QDir&, QString)"},
            {client, true, "passwordChangeResult(bool, const Orbic::Vexa::VexaErrorInfo &)"},
            {client, true, "pwdUpdateNetworkError()"},
            {client, true, "startingLogout()"},
            {client, true, "xmppRosterReceivedChanged()"},
            {client, true, "sendCredentials(const QString &, const QString &)"},
            {client, true, "pwdUpdateFailedOrCancelled()"},
            {client, true, "pwdUpdateFailedOrCancelled(bool)"},
            {client, true, "pwdUpdateSuccessful()"},
            {client, false, "basicLoggingEnabled(bool)"},
            {client, false, "advancedLoggingEnabled(bool)"},
            {client, false, "clearLogs()"},
            {client, false, "disclaimerAccepted()"},
            {client, false, "disclaimerRejected()"},
            {client, false, "maybeQuit()"},
            {session, true, "forceLogout()"},
            {session, true, "vexaAuthorizationFailed()"},
            {session, true, "callStarting( int, bool )"},
            {session, true, "preferencesChanged()"},
            {session, true, "reconnectingFinished()"},
            {session, true, "aboutToShutdown()"},
            {session, true, "subSessionStateChanged(Orbic::Sessions::SessionManagerBase*, const Orbic::Sessions::SubSession*, Orbic::Sessions::SubSession::State)"},
            {session, true, "reconnectionStateChanged( Orbic::Sessions::SessionManagerBase*, bool)"},
            {session, true, "passwordChangeResult(bool, const Orbic::Vexa::VexaErrorInfo&)"},
            {session, false, "handleAboutToShutdown()"},
            {session, false, "sendCredentials(const QString&, const QString&)"},
            {subSession, true, "stateChanged( const Orbic::Sessions::SubSession*,Orbic::Sessions::SubSession::State )"},
            {subSession, true, "connected()"},
            {vudevo, true, "vuDevoReady()"},
            {vudevo, false, "preferencesChanged()"},
            {vudevo, false, "startVuDevo(QString)"},
            {vudevo, false, "isVuDevoChat(QString)"},
            {&Orbic::SettingsNotifier::staticMetaObject, true, "settingsChanged()"},
            {&Orbic::SettingsNotifier::staticMetaObject, true, "settingsChanged(Orbic::Settings::SettingsType, QString, QVariant)"},
            {&Orbic::Utils::Credentials::CredentialsManager::staticMetaObject, false, "addCredentials(const Orbic::Utils::Credentials::UserCredentials &)"},
            {&Orbic::Services::ShortcutDialController::staticMetaObject, true, "callToAddress(QString, bool&, bool)"},
            {&Orbic::Contacts::Contacts::staticMetaObject, true, "furiganaSelectedChanged()"},
            {api, true, "showClientWindowCommand()"},
            {api, true, "communicationAttempt( )"},
            {api, true, "callVoicemail()"},
            {api, true, "createWebCollabSession(const QStringList&)"},
            {api, true, "setPresence(int, bool)"},
            {api, true, "setFreeText(QString)"},
            {api, false, "preferencesChanged()"},
        };
        for (const auto& row : rows) {
            // The class-name prefix keeps row names unique. This matters because
            // "preferencesChanged()" appears under several classes, as a slot on two and a signal
            // on one, and the prefix also shows which class failed.
            const QByteArray name = QByteArray(std::get<0>(row)->className()) + "::" + std::get<2>(row);
            QTest::newRow(name.constData()) << std::get<0>(row) << std::get<1>(row) << QByteArray(std::get<2>(row));
        }
    }
    void programConnectStringsExist()
    {
        QFETCH(const QMetaObject*, metaObject);
        QFETCH(bool, isSignal);
        QFETCH(QByteArray, signature);
        // Normalization strips spaces and reduces const references to the plain type. For example,
        // "callStarting( int, bool )" becomes "callStarting(int,bool)" and "const QString&"
        // becomes "QString", which is the form indexOfSignal and indexOfSlot expect.
        const QByteArray normalized = QMetaObject::normalizedSignature(signature.constData());
        const int index = isSignal ? metaObject->indexOfSignal(normalized.constData())
                                   : metaObject->indexOfSlot(normalized.constData());
        // A negative index means the class has no such member. The normalized text is printed so
        // the mismatch is visible.
        QVERIFY2(index >= 0, normalized.constData());
    }

    // Checks that the data path is worked out again on each call rather than cached once.
    void dataPathsFollowTheEnvironmentAtEachCall()
    {
        const QString first = Orbic::Utils::Path::writableDataPath();
        QCOMPARE(first, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
        // With no trailing slash, appending "/confroom" gives exactly one separator, as the next
        // two comparisons require.
        QVERIFY(!first.endsWith(QLatin1Char('/')));
        QCOMPARE(Orbic::Utils::Path::confRoomAppDataPath(), first + QStringLiteral("/confroom"));
        QCOMPARE(Orbic::Utils::Path::confRoomBrandingPath(), first + QStringLiteral("/confroom/branding"));

        const QByteArray previous = qgetenv("XDG_DATA_HOME");
        // QStandardPaths on Unix reads XDG_DATA_HOME each time, so moving it should move the
        // application data location.
        qputenv("XDG_DATA_HOME", previous + "/moved");
        const QString second = Orbic::Utils::Path::writableDataPath();
        // The variable is restored before the assertions so that a failure cannot leak the moved
        // path into later tests.
        qputenv("XDG_DATA_HOME", previous);
        QVERIFY(second != first);
        // This uses a prefix check rather than equality, because the application data location
        // adds its own subdirectories under the data home.
        QVERIFY(second.startsWith(QString::fromLocal8Bit(previous) + QStringLiteral("/moved")));
    }

    void driverRedirectsDataPaths()
    {
        // The override is given with a trailing slash. The next comparison shows it is stripped,
        // and that the confroom path is derived from the overridden root.
        Driver::setWritableDataPath(QStringLiteral("/tmp/parlance-data/"));
        QCOMPARE(Orbic::Utils::Path::writableDataPath(), QStringLiteral("/tmp/parlance-data"));
        QCOMPARE(Orbic::Utils::Path::confRoomAppDataPath(), QStringLiteral("/tmp/parlance-data/confroom"));
        // Overriding the confroom path moves branding with it, because branding is derived as
        // "<confroom>/branding".
        Driver::setConfRoomAppDataPath(QStringLiteral("/tmp/room"));
        QCOMPARE(Orbic::Utils::Path::confRoomBrandingPath(), QStringLiteral("/tmp/room/branding"));
        // An explicit branding override takes precedence over the derived path.
        Driver::setConfRoomBrandingPath(QStringLiteral("/tmp/brand"));
        QCOMPARE(Orbic::Utils::Path::confRoomBrandingPath(), QStringLiteral("/tmp/brand"));
        // reset drops every override, so paths fall back to the standard location.
        Driver::reset();
        QCOMPARE(Orbic::Utils::Path::writableDataPath(),
                 QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    }

    void userAgent()
    {
        // The user agent is a fixed string for the simulated core, so it can be compared exactly.
        QCOMPARE(Orbic::Utils::userAgent(), QStringLiteral("DORN/21.5.0.982 (Linux; simulated core)"));
    }

    void systemDataIsLogged()
    {
        Orbic::Utils::SystemInfo::logSystemData();
        QVERIFY(log().contains(QStringLiteral("Operating system: "), 2));
        QVERIFY(log().contains(QStringLiteral("CPU count: "), 2));
        QVERIFY(log().contains(QStringLiteral("Qt version: ") + QString::fromLatin1(qVersion()), 2));
        QVERIFY(log().contains(QStringLiteral("Screens: "), 2)); // the suite runs a GUI application
        // Every record that mentions the operating system must come from AppLogger.
        for (const auto& record : log().matching(QStringLiteral("Operating system")))
            QCOMPARE(record.logger, QStringLiteral("AppLogger"));
        // Logging the system data counts as exactly one recorded call.
        QCOMPARE(Driver::callNames(), QStringList{"Orbic::Utils::SystemInfo::logSystemData"});
    }

    void gpuSettingsAreRecorded()
    {
        Orbic::Utils::GPUSettings::initialize();
        QVERIFY(Orbic::Utils::GPUSettings::isInitialized());
        QCOMPARE(Driver::callNames(), QStringList{"Orbic::Utils::GPUSettings::initialize"});
    }

    void systemErrorTexts_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        // The known codes map to the standard Windows system message texts.
        QTest::newRow("success") << 0 << "The operation completed successfully.";
        QTest::newRow("access denied") << 5 << "Access is denied.";
        QTest::newRow("invalid handle") << 6 << "The handle is invalid.";
        QTest::newRow("bad parameter") << 87 << "The parameter is incorrect.";
        // A code with no text falls back to "Unknown error" followed by the number and a full
        // stop.
        QTest::newRow("unknown") << 424242 << "Unknown error 424242.";
    }
    void systemErrorTexts()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        QCOMPARE(Orbic::Utils::ErrorHelpers::SystemErrorToString(code), text);
    }

    void crashReporterRecordsAndInstallsNothing()
    {
        QObject application;
        // Parenting the reporter to the local object means it is deleted when the test returns.
        auto* reporter = new Orbic::Utils::CrashHandling::CrashReporter(&application);
        reporter->setCrashReporterExe(QStringLiteral("/opt/parlance/crashreporter.exe"));
        reporter->setRestartOptions(QStringLiteral("/opt/parlance/parlance"), {QStringLiteral("--dorn:x")});
        reporter->setBuildVersion(QStringLiteral("21.5.0.982"));
        // Installing the handler fails and leaves the reporter disabled. The values set before it
        // are still kept and returned by the getters.
        QVERIFY(!reporter->installExceptionHandler(QStringLiteral("/opt/parlance/DornCrashService.exe"), QString()));
        QVERIFY(!reporter->isEnabled());
        QCOMPARE(reporter->buildVersion(), QStringLiteral("21.5.0.982"));
        QCOMPARE(reporter->restartArguments(), QStringList{"--dorn:x"});
        QCOMPARE(Driver::callNames(),
                 (QStringList{"Orbic::Utils::CrashHandling::CrashReporter::setCrashReporterExe",
                              "Orbic::Utils::CrashHandling::CrashReporter::setRestartOptions",
                              "Orbic::Utils::CrashHandling::CrashReporter::setBuildVersion",
                              "Orbic::Utils::CrashHandling::CrashReporter::installExceptionHandler"}));
        // Entry 1 is setRestartOptions. Its recorded arguments are the executable followed by the
        // argument list, in call order.
        QCOMPARE(Driver::calls().at(1).args,
                 (QVariantList{QStringLiteral("/opt/parlance/parlance"), QStringList{"--dorn:x"}}));
    }

    void sharedPointerBecomesNullWithItsObject()
    {
        auto* contacts = new Orbic::Contacts::Contacts;
        Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> pointer(contacts);
        Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> copy = pointer;
        // The pointer converts to a base-class pointer and to a const pointer, and every form
        // tracks the same object.
        Orbic::Utils::SharedPointer<QObject> upcast = pointer;
        Orbic::Utils::Const::SharedPointer<Orbic::Contacts::Contacts> constant = pointer;
        QVERIFY(!pointer.isNull());
        QCOMPARE(pointer.Ptr(), contacts);
        QCOMPARE(upcast.Ptr(), static_cast<QObject*>(contacts));
        QCOMPARE(constant.Ptr(), contacts);
        QVERIFY(pointer == copy);
        QVERIFY(pointer == contacts);
        QVERIFY(pointer != nullptr);
        QCOMPARE(&*pointer, contacts);
        QCOMPARE(pointer->isFuriganaSelected(), contacts->isFuriganaSelected());

        bool nullWhenDestroyedEmitted = false;
        // The lambda runs while destroyed is being emitted. The test requires the copy to be null
        // already at that moment, not only after the delete returns.
        QObject::connect(contacts, &QObject::destroyed, [&]() { nullWhenDestroyedEmitted = copy.isNull(); });
        delete contacts;
        QVERIFY(nullWhenDestroyedEmitted);
        QVERIFY(pointer.isNull());
        QVERIFY(copy.isNull());
        QVERIFY(upcast.isNull());
        QVERIFY(constant.isNull());
        QVERIFY(!pointer.Ptr());
        QVERIFY(!constant.Ptr());
        QVERIFY(pointer == nullptr);
        QVERIFY(!pointer);

        // A new object at the same address is not the destroyed one.
        auto replacement = std::make_unique<Orbic::Contacts::Contacts>();
        QVERIFY(pointer.isNull());
        Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> fresh(replacement.get());
        QVERIFY(!fresh.isNull());
        QVERIFY(fresh != pointer);
    }

    void sharedPointersAsKeys()
    {
        Orbic::Contacts::Contacts a;
        Orbic::Contacts::Contacts b;
        QSet<Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts>> set;
        // Raw pointers convert implicitly. The third insert repeats a, so the set stays at 2,
        // which requires hashing and equality to go by the object.
        set.insert(&a);
        set.insert(&b);
        set.insert(Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts>(&a));
        QCOMPARE(set.size(), 2);
        const Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> pa(&a);
        const Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> pb(&b);
        // Ordering is strict: exactly one of the two comparisons holds for distinct objects.
        QVERIFY((pa < pb) != (pb < pa));
        Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> empty;
        QVERIFY(empty.isNull());
        QVERIFY(empty == Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts>(nullptr));
        empty = pa;
        // reset clears only this pointer; pa, which it was copied from, keeps its object.
        empty.reset();
        QVERIFY(empty.isNull());
        QVERIFY(!pa.isNull());
    }

    void apiProviderControllerModels()
    {
        QObject application;
        auto* controller = new Orbic::ApiProvider::Controller(&application);
        // No models exist until InitializeController has run.
        QVERIFY(!controller->getModel(1));
        controller->InitializeController();
        // Model 1 holds the pending connectors, model 0 holds all of them, and any other index
        // gives null, as 2 shows.
        QAbstractItemModel* pending = controller->getModel(1);
        QAbstractItemModel* all = controller->getModel(0);
        QVERIFY(pending);
        QVERIFY(all);
        QVERIFY(pending != all);
        QVERIFY(!controller->getModel(2));
        // The testers check the models' consistency for as long as they live and report any breach
        // as a QtTest failure.
        QAbstractItemModelTester pendingTester(pending, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester allTester(all, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The data file's connectors, none of them waiting for the user.
        QCOMPARE(all->rowCount(), Driver::data().value(QStringLiteral("connectors")).toArray().size());
        QCOMPARE(all->rowCount(), 2);
        QCOMPARE(pending->rowCount(), 0);
        // The custom role is published to QML under the name "connector".
        QCOMPARE(all->roleNames().value(349), QByteArray("connector"));

        // Initialize with empty input fails and leaves the controller uninitialized, but the call
        // is still recorded, as the list below shows.
        QVERIFY(!controller->Initialize({}, nullptr, nullptr));
        QVERIFY(!controller->isInitialized());
        controller->languageChanged();
        controller->clearLogs();
        controller->Uninitialize();
        QCOMPARE(Driver::callNames(),
                 (QStringList{"Orbic::ApiProvider::Controller::InitializeController",
                              "Orbic::ApiProvider::Controller::Initialize",
                              "Orbic::ApiProvider::Controller::languageChanged",
                              "Orbic::ApiProvider::Controller::clearLogs",
                              "Orbic::ApiProvider::Controller::Uninitialize"}));

        ProgramSlots watcher;
        // The slot is connected by its string to prove it is invokable that way. Sender and
        // receiver share a thread, so emitting calls the slot at once and the last recorded call
        // can be checked right after.
        QVERIFY(QObject::connect(&watcher, SIGNAL(preferencesChanged()), controller, SLOT(preferencesChanged())));
        emit watcher.preferencesChanged();
        QCOMPARE(Driver::callNames().last(), QStringLiteral("Orbic::ApiProvider::Controller::preferencesChanged"));
        // The signals the program relays by string exist.
        for (const char* signal : {"showClientWindowCommand()", "communicationAttempt()", "callVoicemail()",
                                   "createWebCollabSession(QStringList)", "setPresence(int,bool)", "setFreeText(QString)"})
            QVERIFY2(controller->metaObject()->indexOfSignal(signal) >= 0, signal);
    }

    void shortcutDialAsksItsReceivers()
    {
        QObject application;
        auto* dial = new Orbic::Services::ShortcutDialController(&application);
        // init(true) both initializes the controller and enables it, and the recorded call keeps
        // the true argument.
        dial->init(true);
        QVERIFY(dial->isInitialized());
        QVERIFY(dial->isEnabled());
        QCOMPARE(Driver::calls(QStringLiteral("Orbic::Services::ShortcutDialController::init")).first().args,
                 QVariantList{true});
        // With no receiver connected, nobody sets accepted, so the trigger reports false.
        QVERIFY(!Driver::triggerShortcutDial(dial, QStringLiteral("+49301234")));

        ProgramSlots program;
        // The connect is made by string, just as the program makes it. It succeeds only if both
        // signatures normalize to the same parameter list.
        QVERIFY(QObject::connect(dial, SIGNAL(callToAddress(QString,bool&,bool)), &program,
                                 SLOT(onShortcutCallTriggered(QString,bool&,bool))));
        // The receiver sets accepted, so the trigger now reports true. The flag arrives as true,
        // which the "!" in the dialled list confirms.
        QVERIFY(Driver::triggerShortcutDial(dial, QStringLiteral("+49301234"), true));
        QCOMPARE(program.dialled, QStringList{"+49301234!"});
    }

    void smileysModelGoesWithItsLastReference()
    {
        QObject application;
        QPointer<Orbic::Models::SmileysPtr> watched;
        {
            // The smart pointer takes the first reference. The model is also parented to the
            // application, which is counted among its children below.
            Lattix::Core::Refcounting::SmartPtr<Orbic::Models::SmileysPtr> member(
                new Orbic::Models::SmileysPtr(&application));
            watched = member.Ptr();
            QCOMPARE(member->ReferenceCount(), 1);
            // Copying the pointer adds a reference rather than a second object, so the count goes
            // from 1 to 2 while the child count stays at 1.
            Lattix::Core::Refcounting::SmartPtr<Orbic::Models::SmileysPtr> windowCopy = member;
            QCOMPARE(member->ReferenceCount(), 2);
            QCOMPARE(application.children().size(), 1);
        }
        // When both pointers leave scope, the last reference goes and the model is deleted. That
        // clears the QPointer and removes the child from the application.
        QVERIFY(watched.isNull());
        QVERIFY(application.children().isEmpty());
    }
};

// Generates the program entry point that runs every private slot of this test class.
HARNESS_TEST_MAIN(TestOrbicUtils)
#include "tst_orbic_utils.moc"
