// The providers factory of a signed-in session: which helpers it makes from the session's configuration, how it
// follows the session for the availability menu and the call-settings entries, the file transfers it hands to the
// session, the default mail program it reports, the group renaming and the one-time Outlook question.

#include <harness/test_case.h>

#include "orbic_test_support.h"
#include "session_objects_fixture.h"

#include "Dialogs/message_window.h"
#include "Providers/avatar_image_provider.h"
#include "Providers/factory.h"
#include "Providers/scrapepreviewprovider.h"
#include "Providers/menu_action_provider.h"
#include "Providers/profile_picture_helper.h"
#include "Utils/aggregation_enabler.h"
#include "Utils/communications_window_manager.h"
#include "Utils/presence_helper.h"
#include "Widgets/input_widget.h"
#include "libqml/config_xml.h"

#include <Orbic/Actions/EmailEnabler.h>
#include <Orbic/Actions/Provider.h>
#include <Orbic/Actions/Source.h>
#include <Orbic/Actions/SourceComposite.h>
#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Contacts/IGroup.h>
#include <Orbic/Controllers/CommsSessionController.h>
#include <Orbic/Controllers/FtController.h>
#include <Orbic/Controllers/GuestHandler.h>
#include <Orbic/Controllers/IPresenceController.h>
#include <Orbic/Presence/PresenceOnDemandHandler.h>
#include <Orbic/Services/CallSettingsHandler.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Settings.h>
#include <Orbic/Testing/Driver.h>
#include <Orbic/Vexa/TokenRetriever.h>
#include <Win/win.h>

#include <QAbstractItemModelTester>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Orbic::Sessions::SubSession;
using Orbic::Testing::Driver;
using MessageTesting = Dialogs::MessageWindow::Testing;
using IdList = QList<int>;

namespace {

// A source with the given actions, for providers made by the factory.
class FixedSource : public Orbic::Actions::Source
{
public:
    FixedSource(QList<Orbic::Actions::Action::Id> ids, QObject* parent)
        : Orbic::Actions::Source(parent)
        , m_ids(std::move(ids))
    {
    }
    QList<Orbic::Actions::ActionData> getActions() const override
    {
        QList<Orbic::Actions::ActionData> actions;
        for (Orbic::Actions::Action::Id id : m_ids)
            actions.append(Orbic::Actions::ActionData(id));
        return actions;
    }
    int getSourceType() const override { return 9; }

private:
    QList<Orbic::Actions::Action::Id> m_ids;
};

// Returns the calls the Driver recorded under a fully qualified method name. The tests use it to
// check that a core method was reached, how often, and with which arguments.
QList<Orbic::Testing::Call> callsNamed(const QString& name)
{
    return Driver::calls(name);
}

} // namespace

class TestFactory : public Harness::TestCase
{
    Q_OBJECT

private:
    // Session, factory and window manager of the current test, rebuilt per test and released in
    // cleanup.
    SessionTest::SessionObjects m_objects;

    // Signs the demo user in and waits until the three sub-sessions are ready.
    bool signIn()
    {
        // Signing in returns before the sub-sessions connect. The poll waits up to 5000 ms for the
        // sip, xmpp and vexa sub-sessions all to report Connected, and returns false on timeout so
        // the caller's QVERIFY fails.
        if (!m_objects.signIn())
            return false;
        return QTest::qWaitFor(
            [this]() {
                return m_objects.session->sipSession()->getState() == SubSession::Connected
                       && m_objects.session->xmppSession()->getState() == SubSession::Connected
                       && m_objects.session->vexaSession()->getState() == SubSession::Connected;
            },
            5000);
    }

    // The entries of the helper's native menu that stand for states (the separator and rules entry left out).
    QList<QAction*> stateEntries() const
    {
        QList<QAction*> entries;
        for (QAction* action : m_objects.factory->getPresenceHelper()->getAvailabilityMenu()->actions()) {
            // Entries are told apart by text, so the rules entry is only left out while its text
            // is exactly "Availability Rules".
            if (!action->isSeparator() && action->text() != QStringLiteral("Availability Rules"))
                entries.append(action);
        }
        return entries;
    }

private slots:
    // MessageTesting is enabled so message boxes are recorded and answered from a queue of
    // answers, and it is reset so no box or answer carries over from an earlier test.
    void init()
    {
        Harness::TestCase::init();
        Driver::reset();
        Driver::setZeroDelays();
        MessageTesting::enable();
        MessageTesting::reset();
    }
    void cleanup()
    {
        // Group-name inputs opened by the renaming tests are top-level widgets the test holds no
        // pointer to. They are deleted here before the session goes away.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<Widgets::GroupNameInput*>(widget))
                delete widget;
        }
        MessageTesting::reset();
        MessageTesting::enable(false);
        // The factory and session objects are released before the Driver is reset.
        m_objects.reset();
        Driver::reset();
        Harness::TestCase::cleanup();
    }

    // Rows set config ids 108, 123 and 7, and say whether the audio handler and the own contact's
    // presence data stay. Per the rows, the volume helper needs 108 or 123 plus an audio device.
    // The presence helper needs 7 on and the own contact's presence data.
    void construction_data()
    {
        QTest::addColumn<bool>("media108");
        QTest::addColumn<bool>("media123");
        QTest::addColumn<bool>("audioDevice");
        QTest::addColumn<bool>("presence7");
        QTest::addColumn<bool>("ownPresence");
        QTest::addColumn<bool>("volumeHelper");
        QTest::addColumn<bool>("presenceHelper");
        QTest::newRow("everything on") << true << true << true << true << true << true << true;
        QTest::newRow("108 alone") << true << false << true << true << true << true << true;
        QTest::newRow("123 alone") << false << true << true << true << true << true << true;
        QTest::newRow("neither 108 nor 123") << false << false << true << true << true << false << true;
        QTest::newRow("no audio device") << true << true << false << true << true << false << true;
        QTest::newRow("presence off") << true << true << true << false << true << true << false;
        QTest::newRow("own contact without presence") << true << true << true << true << false << true << false;
    }
    void construction()
    {
        QFETCH(bool, media108);
        QFETCH(bool, media123);
        QFETCH(bool, audioDevice);
        QFETCH(bool, presence7);
        QFETCH(bool, ownPresence);
        QFETCH(bool, volumeHelper);
        QFETCH(bool, presenceHelper);
        // The config values are set before signIn, so the session is created with them.
        Driver::setSessionConfigValue(108, media108);
        Driver::setSessionConfigValue(123, media123);
        Driver::setSessionConfigValue(7, presence7);
        QVERIFY(signIn());
        // Both removals happen after sign-in and before build(), so the factory is made from the
        // altered session.
        if (!audioDevice)
            QVERIFY(Driver::removeAudioHandler(m_objects.session));
        if (!ownPresence)
            QVERIFY(Driver::removePresenceData(m_objects.session->contactsManager()->getOwnContact()));

        // build() makes the factory from the session as it is now, so which helpers exist depends
        // on the state set up above.
        Providers::Factory* factory = m_objects.build();
        QCOMPARE(factory->getMediaVolumeHelper() != nullptr, volumeHelper);
        QCOMPARE(factory->getPresenceHelper() != nullptr, presenceHelper);
        if (presenceHelper)
            QVERIFY(factory->getPresenceHelper()->getAvailabilityMenu());
        // Made in every session, whatever its configuration.
        QVERIFY(factory->getConfigXML());
        // presenceEnabled follows config id 7 even in rows where no presence helper is made.
        QCOMPARE(factory->getConfigXML()->presenceEnabled(), presence7);
        QVERIFY(factory->getProfilePictureHelper());
        QVERIFY(factory->getCommunicationSessionUiHelper());
        QVERIFY(factory->getAggregationEnabler());
        QCOMPARE(factory->getCommunicationsWindowManager(), m_objects.windowManager.get());
        // The helpers go with the factory.
        QPointer<QObject> config = factory->getConfigXML();
        m_objects.factory.reset();
        QVERIFY(config.isNull());
    }

    void bannerAddressIsFilledInForTheSession()
    {
        // The session's banner needs a login token of the services interface.
        Driver::setSessionConfigValue(436, true);
        Driver::setSessionConfigValue(437, QStringLiteral("https://banner.halvor.example/?t={cvtoken}"));
        Driver::setSessionConfigValue(438, 60);
        Driver::setSessionConfigValue(415, QStringLiteral("banner"));
        QVERIFY(signIn());
        // The token answer is staged before build(). The factory then requests the token once and
        // fills in the address when the answer arrives.
        QVERIFY(Driver::setLoginTokenAnswer(m_objects.session->tokenRetriever(), QStringLiteral("tk-1")));

        QML::ConfigXML* config = m_objects.build()->getConfigXML();
        // Just after build() the banner is still off, because the token has been requested but not
        // yet delivered.
        QVERIFY(!config->bannerEnabled());
        QCOMPARE(callsNamed(QStringLiteral("Orbic::Vexa::TokenRetriever::requestLoginToken")).size(), 1);
        QTRY_VERIFY(config->bannerEnabled());
        // The {cvtoken} part of the configured address is replaced by the retrieved token.
        QCOMPARE(config->bannerUrl(), QStringLiteral("https://banner.halvor.example/?t=tk-1"));
    }

    void defaultMailProgram_data()
    {
        QTest::addColumn<bool>("registered");
        QTest::newRow("a mail program is registered") << true;
        QTest::newRow("no mail program") << false;
    }
    void defaultMailProgram()
    {
        QFETCH(bool, registered);
        // Only the test's own folders are searched for programs and desktop defaults.
        QTemporaryDir root;
        // The three search variables are saved, and the scope guard puts them back even when a
        // check returns early, so later tests see the original paths.
        const QByteArray savedPath = qgetenv("PATH");
        const QByteArray savedDataDirs = qgetenv("XDG_DATA_DIRS");
        const QByteArray savedConfigDirs = qgetenv("XDG_CONFIG_DIRS");
        qputenv("PATH", QFile::encodeName(root.path()));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(root.path() + QStringLiteral("/share")));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(root.path() + QStringLiteral("/etc")));
        auto restore = qScopeGuard([&]() {
            qputenv("PATH", savedPath);
            qputenv("XDG_DATA_DIRS", savedDataDirs);
            qputenv("XDG_CONFIG_DIRS", savedConfigDirs);
        });
        if (registered) {
            // An executable script in the only PATH folder is registered as the mailto handler,
            // with an icon entry and an open command.
            const QString program = root.path() + QStringLiteral("/mailer");
            QFile file(program);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("#!/bin/sh\nexit 0\n");
            file.close();
            QVERIFY(file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeUser));
            auto registry = Win::registrySettings(QStringLiteral("HKEY_CURRENT_USER\\Software\\Classes\\mailto"));
            registry->setValue(QStringLiteral("DefaultIcon/."), program + QStringLiteral(",0"));
            registry->setValue(QStringLiteral("shell/open/command/."), program);
        }
        QVERIFY(signIn());
        Providers::Factory* factory = m_objects.build();

        // The factory tells the email enabler exactly once while being built, passing true only
        // when a program was registered, and the enabler then reports the same.
        const QList<Orbic::Testing::Call> told = callsNamed(QStringLiteral("Orbic::Actions::EmailEnabler::setDefaultMailApp"));
        QCOMPARE(told.size(), 1);
        QCOMPARE(told.first().args.value(0).toBool(), registered);
        QCOMPARE(factory->getDefaultEmailAppEnabler()->isDefaultMailAppSet(), registered);
    }

    // Per the rows, the menu is enabled when the chat sub-session is connected, or whenever
    // offline mode is on. While chat is connecting or reconnecting without offline mode, it is
    // disabled.
    void availabilityMenuFollowsTheSession_data()
    {
        QTest::addColumn<int>("xmppState");
        QTest::addColumn<bool>("offline");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("chat connected") << 3 << false << true;
        QTest::newRow("chat connecting") << 2 << false << false;
        QTest::newRow("chat reconnecting") << 5 << false << false;
        QTest::newRow("chat down, offline mode") << 2 << true << true;
        QTest::newRow("chat connected, offline mode") << 3 << true << true;
    }
    void availabilityMenuFollowsTheSession()
    {
        QFETCH(int, xmppState);
        QFETCH(bool, offline);
        QFETCH(bool, enabled);
        QVERIFY(signIn());
        Providers::Factory* factory = m_objects.build();
        Utils::PresenceHelper* helper = factory->getPresenceHelper();
        QVERIFY(helper);
        // The own presence has arrived and the chat connection is up.
        QVERIFY(helper->isAvailabilityMenuEnabled());

        // State and offline mode change after build(), so the helper has to follow the session's
        // changes, not just its state at construction.
        QVERIFY(Driver::setSubSessionState(SubSession::XMPP, xmppState));
        QVERIFY(Driver::setOfflineMode(m_objects.session->presenceController(), offline));
        QCOMPARE(helper->isAvailabilityMenuEnabled(), enabled);
        const QList<QAction*> entries = stateEntries();
        // Four state entries remain once the separator and the rules entry are left out. Each
        // follows the menu's enabled flag and stays visible either way.
        QCOMPARE(entries.size(), 4);
        for (QAction* entry : entries) {
            QCOMPARE(entry->isEnabled(), enabled);
            QVERIFY(entry->isVisible());
        }
    }

    void availabilityMenuWithoutPresenceController()
    {
        // The session is built without a presence controller, and the presence helper is still
        // made.
        QVERIFY(Driver::setSessionPart(QStringLiteral("presenceController"), false));
        QVERIFY(signIn());
        Providers::Factory* factory = m_objects.build();
        Utils::PresenceHelper* helper = factory->getPresenceHelper();
        QVERIFY(helper);
        // Nothing decides then: the entries keep their first state through every change of the session.
        QVERIFY(Driver::setSubSessionState(SubSession::XMPP, SubSession::Connecting));
        // The menu stays enabled although chat went to Connecting; with a controller, the same
        // change disables it.
        QVERIFY(helper->isAvailabilityMenuEnabled());
        // Nor does the always-on-top switch need more than the helper.
        factory->setWindowAlwaysOnTop(true);
        QVERIFY(helper->isWindowAlwaysOnTop());
    }

    // Per the rows, the entries are enabled only when 223 and 414 are on and at least one of 225
    // to 233 is on. 224 is on in every enabling row.
    void callSettingsEntries_data()
    {
        QTest::addColumn<QList<int>>("onIds");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("forwarding") << QList<int>{223, 224, 414, 225} << true;
        QTest::newRow("last service read") << QList<int>{223, 224, 414, 233} << true;
        QTest::newRow("several services") << QList<int>{223, 224, 414, 226, 230} << true;
        QTest::newRow("no service") << QList<int>{223, 224, 414} << false;
        QTest::newRow("414 off") << QList<int>{223, 224, 225} << false;
        QTest::newRow("223 off") << QList<int>{224, 414, 225} << false;
    }
    void callSettingsEntries()
    {
        QFETCH(QList<int>, onIds);
        QFETCH(bool, enabled);
        // All twelve ids are written on or off, so each row fixes every value the decision may
        // read.
        for (int id : {223, 224, 414, 225, 226, 227, 228, 229, 230, 231, 232, 233})
            Driver::setSessionConfigValue(id, onIds.contains(id));
        QVERIFY(signIn());
        Providers::Factory* factory = m_objects.build();
        QAction incoming(QStringLiteral("Incoming Calls"), nullptr);
        // The action is aggregated into the enabler, and from then on its enabled state follows
        // the enabler's.
        factory->getAggregationEnabler()->aggregate(&incoming);

        // servicesReady is emitted by hand on the call-settings handler before the enabled state
        // is read.
        QVERIFY(Driver::emitSignal(m_objects.session->callSettingsHandler(), "servicesReady()"));
        QCOMPARE(factory->getAggregationEnabler()->isEnabled(), enabled);
        QCOMPARE(incoming.isEnabled(), enabled);

        // While the session reconnects the entries are off in any case.
        QVERIFY(Driver::setSubSessionReconnecting(SubSession::SIP, true));
        QVERIFY(!incoming.isEnabled());
        QVERIFY(Driver::setSubSessionReconnecting(SubSession::SIP, false));
        QCOMPARE(incoming.isEnabled(), enabled);
    }

    void fileTransfersGoToTheSession()
    {
        QVERIFY(signIn());
        m_objects.build();
        // The window manager's signal is emitted directly. The factory must pass the path on to
        // the session's file-transfer controller exactly once.
        emit m_objects.windowManager->startFileTransfer(nullptr, QStringLiteral("/home/demo/report.pdf"));
        const QList<Orbic::Testing::Call> started = callsNamed(QStringLiteral("Orbic::Controllers::FtController::startFileTransfer"));
        QCOMPARE(started.size(), 1);
        QVERIFY(started.first().args.contains(QStringLiteral("/home/demo/report.pdf")));
    }

    void withoutFileTransfers()
    {
        // The session has no ftController, so the same signal must lead to no transfer call.
        QVERIFY(Driver::setSessionPart(QStringLiteral("ftController"), false));
        QVERIFY(signIn());
        QVERIFY(!m_objects.session->ftController());
        m_objects.build();
        emit m_objects.windowManager->startFileTransfer(nullptr, QStringLiteral("/home/demo/report.pdf"));
        QVERIFY(callsNamed(QStringLiteral("Orbic::Controllers::FtController::startFileTransfer")).isEmpty());
    }

    void providersReportToTheFactory()
    {
        QVERIFY(signIn());
        Providers::Factory* factory = m_objects.build();
        QObject owner;
        // The provider comes back parented to the object passed in.
        Orbic::Actions::Provider* provider = factory->createActionsProvider(&owner, true);
        QVERIFY(provider);
        QCOMPARE(provider->parent(), &owner);
        provider->setAcceptedActions({Orbic::Actions::Action::Chat, Orbic::Actions::Action::CopyPhoneNumber}, true);
        // Ann has one number: copying it is carried out by the factory.
        provider->setActionSource(m_objects.session->contactsManager()->getContact(101));
        QGuiApplication::clipboard()->clear();
        // The clipboard is cleared first, so only the factory's handling of the copy action can
        // put the number there.
        QVERIFY(provider->triggerAction(Orbic::Actions::Action::CopyPhoneNumber));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("+1 555 0101"));
    }

    void alwaysOnTopAsksTheWindowManager()
    {
        QVERIFY(signIn());
        Providers::Factory* factory = m_objects.build();
        QVERIFY(!factory->isWindowAlwaysOnTop());
        // The log line "m_CommsWindowMgr failed" marks a missing window manager; with one present
        // it must not appear.
        QVERIFY(!log().contains(QStringLiteral("m_CommsWindowMgr failed")));

        // Both trailing arguments are null, so this factory has no window manager.
        // isWindowAlwaysOnTop answers false and logs the failed check.
        Providers::Factory orphan(m_objects.session, m_objects.session->contactsManager(), nullptr, nullptr);
        QVERIFY(!orphan.isWindowAlwaysOnTop());
        QVERIFY(log().contains(QStringLiteral("m_CommsWindowMgr failed")));
    }

    void avatarsFollowPresenceOnDemand()
    {
        QVERIFY(signIn());
        Providers::Factory* factory = m_objects.build();
        // The unique_ptr deletes the provider at the end of the test.
        std::unique_ptr<Providers::AvatarImageProvider> avatars(factory->createAvatarImageProvider());
        QVERIFY(avatars);
        // Switched on after the provider was made: the provider learns of the handler.
        Orbic::Presence::PresenceOnDemandHandler* handler = Driver::setPresenceOnDemand(m_objects.session, true);
        QVERIFY(handler);
        QImage green(20, 20, QImage::Format_ARGB32);
        green.fill(Qt::green);
        // Id 9001 is known only to the handler, so a green centre shows the handler's picture
        // reached the provider without the test connecting any signal.
        QVERIFY(Driver::setPresenceOnDemandData(handler, 9001, 12, green));
        const QImage shown = avatars->requestPixmap(QStringLiteral("9001"), nullptr, QSize()).toImage();
        QVERIFY(!shown.isNull());
        QCOMPARE(shown.pixel(shown.width() / 2, shown.height() / 2), QColor(Qt::green).rgb());
        // The screen-sharing pictures come from the web-collaboration controller of the newer kind.
        std::unique_ptr<QQmlImageProviderBase> previews(factory->createScrapePreviewProvider());
        QVERIFY(dynamic_cast<Providers::ScrapePreviewProvider*>(previews.get()));
    }

    void profilePhotosSwitch()
    {
        QVERIFY(signIn());
        Providers::Factory* factory = m_objects.build();
        // Switching profile photos off both sets the helper's value to 0 and stores false under
        // contactlist/showProfilePhotos.
        factory->showProfilePhotosTriggered(false);
        QCOMPARE(factory->getProfilePictureHelper()->showProfilePictures(), 0);
        QCOMPARE(Orbic::Settings(Orbic::Settings::UserSettings).value(QStringLiteral("contactlist/showProfilePhotos")).toBool(),
                 false);
    }

    // What the factory carries out for the contacts of a source, checked in the store the lists show. The action
    // is handed over as a provider hands it (its slot is invoked with the data and the source).
    void contactActionsOverASelection_data()
    {
        // The favourites list starts at 2 rows. Setting three contacts, one already a favourite,
        // adds two, giving 4. Removing two, one not a favourite, removes one, giving 1. Copying
        // from two contacts, or with property type 22 where the row says the number is missing,
        // leaves "kept" on the clipboard.
        QTest::addColumn<IdList>("contacts");
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("propertyType");
        QTest::addColumn<int>("favourites"); // rows of the favourites list afterwards (Ann and Fay before)
        QTest::addColumn<QString>("clipboard");
        QTest::newRow("Set as Favorite over three, one a favourite already")
            << IdList{101, 102, 103} << int(Orbic::Actions::Action::SetAsFavorite) << 0 << 4 << "";
        QTest::newRow("Remove from Favorites over two, one not a favourite")
            << IdList{106, 103} << int(Orbic::Actions::Action::RemoveFromFavorites) << 0 << 1 << "";
        QTest::newRow("Copy Phone Number") << IdList{101} << int(Orbic::Actions::Action::CopyPhoneNumber) << 20 << 2
                                           << "+1 555 0101";
        QTest::newRow("Copy a number the contact does not have")
            << IdList{101} << int(Orbic::Actions::Action::CopyPhoneNumber) << 22 << 2 << "kept";
        QTest::newRow("Copy Phone Number, two contacts")
            << IdList{101, 102} << int(Orbic::Actions::Action::CopyPhoneNumber) << 20 << 2 << "kept";
        QTest::newRow("View Profile, two contacts") << IdList{101, 102} << int(Orbic::Actions::Action::ViewProfile)
                                                    << 0 << 2 << "";
        QTest::newRow("Delete Contact, two contacts")
            << IdList{101, 102} << int(Orbic::Actions::Action::DeleteContact) << 0 << 2 << "";
    }
    void contactActionsOverASelection()
    {
        QFETCH(IdList, contacts);
        QFETCH(int, action);
        QFETCH(int, propertyType);
        QFETCH(int, favourites);
        QFETCH(QString, clipboard);
        QVERIFY(signIn());
        Providers::Factory* factory = m_objects.build();
        Orbic::Contacts::Contacts* store = m_objects.session->contactsManager().Ptr();
        // The tester watches the favourites model throughout, so every row change the action
        // causes must be reported in a consistent way.
        QAbstractItemModel* favouriteList = store->getModel(Orbic::Contacts::Contacts::FavoritesModel, false, this);
        QAbstractItemModelTester tester(favouriteList);
        QCOMPARE(favouriteList->rowCount(), 2);
        // The store size and a known clipboard text are recorded first, so the checks can tell
        // that nothing was removed and nothing was copied.
        const int stored = store->contacts().size();
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));

        // The composite source gathers the selected contacts in the order given.
        Orbic::Actions::ContactSourceComposite selection(m_objects.session->configuration(), nullptr);
        for (int id : contacts)
            selection.addSource(store->getContact(id), false);
        Orbic::Actions::ActionData data{Orbic::Actions::Action::Id(action)};
        data.setPropertyType(propertyType);
        // onActionTriggered is invoked through the meta-object, the way a provider hands an action
        // over, with the data and the source passed by reference.
        QVERIFY(QMetaObject::invokeMethod(factory, "onActionTriggered", Qt::DirectConnection,
                                          Q_ARG(Orbic::Actions::ActionData&, data),
                                          Q_ARG(Orbic::Actions::Source&, selection)));

        // Polled, because the list may change only after the call returns.
        QTRY_COMPARE(favouriteList->rowCount(), favourites);
        if (!clipboard.isEmpty())
            QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
        // Nothing asked, nothing removed, no card opened for a selection of several.
        QVERIFY(MessageTesting::shownBoxes().isEmpty());
        QCOMPARE(store->contacts().size(), stored);
        for (QWindow* window : QGuiApplication::topLevelWindows())
            QVERIFY(!window->inherits("QML::ContactCard"));
    }

    // Group entries name their contacts in "CONTACT_ID": one id, or a list of them.
    void groupEntriesNameTheirContacts_data()
    {
        // An id the store does not know, such as 999, is skipped, while the known ids in the same
        // list are still changed.
        QTest::addColumn<QVariant>("contactIds");
        QTest::addColumn<IdList>("members");
        QTest::newRow("one id") << QVariant(102) << IdList{102};
        QTest::newRow("a list") << QVariant::fromValue(QList<int>{102, 103}) << IdList{102, 103};
        QTest::newRow("a contact that is gone") << QVariant::fromValue(QList<int>{102, 999}) << IdList{102};
    }
    void groupEntriesNameTheirContacts()
    {
        QFETCH(QVariant, contactIds);
        QFETCH(IdList, members);
        QVERIFY(signIn());
        Providers::Factory* factory = m_objects.build();
        Orbic::Contacts::Contacts* store = m_objects.session->contactsManager().Ptr();
        QAction add(QStringLiteral("Partners"), nullptr);
        // The group id travels in the action's data and the contact ids in its CONTACT_ID
        // property.
        add.setData(2);
        add.setProperty("CONTACT_ID", contactIds);
        connect(&add, &QAction::triggered, factory, &Providers::Factory::addToGroupTriggered);
        add.trigger();
        // Each contact is polled until its membership in group 2 matches the row.
        for (int id : {102, 103})
            QTRY_COMPARE(store->getContact(id)->getGroupIds().contains(2), members.contains(id));

        QAction remove(QStringLiteral("Partners"), nullptr);
        remove.setData(2);
        remove.setProperty("CONTACT_ID", contactIds);
        connect(&remove, &QAction::triggered, factory, &Providers::Factory::removeFromGroupTriggered);
        remove.trigger();
        // Removing with the same ids takes group 2 from every listed contact.
        for (int id : {102, 103})
            QTRY_VERIFY(!store->getContact(id)->getGroupIds().contains(2));

        // An entry without its group is logged and changes nothing.
        QAction stray(QStringLiteral("stray"), nullptr);
        stray.setProperty("CONTACT_ID", contactIds);
        connect(&stray, &QAction::triggered, factory, &Providers::Factory::addToGroupTriggered);
        stray.trigger();
        // The log shows the data.isValid() check that stopped the request.
        QVERIFY(log().contains(QStringLiteral("data.isValid() failed")));
        // A short wait lets any queued change land before membership is checked.
        QTest::qWait(20);
        QVERIFY(!store->getContact(102)->getGroupIds().contains(2));
    }

    void renamingAGroup()
    {
        QVERIFY(signIn());
        Providers::Factory* factory = m_objects.build();
        const Orbic::Contacts::GroupPtr group =
            m_objects.session->contactsManager()->addGroup(QStringLiteral("Suppliers"));
        QVERIFY(group);
        QAction entry(QStringLiteral("Rename Group"), nullptr);
        // The group id in the action's data tells the factory which group to rename.
        entry.setData(group->getId());
        connect(&entry, &QAction::triggered, factory, &Providers::Factory::editGroupTriggered);
        entry.trigger();

        Widgets::GroupNameInput* input = nullptr;
        // The input opens as a top-level widget, and the last one found is taken.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* found = qobject_cast<Widgets::GroupNameInput*>(widget))
                input = found;
        }
        QVERIFY(input);
        // Not in add mode, so the field starts with the group's current name.
        QVERIFY(!input->isAddMode());
        auto* edit = input->findChild<QLineEdit*>();
        QVERIFY(edit);
        QCOMPARE(edit->text(), QStringLiteral("Suppliers"));
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("Support"));
        // Return commits the new name to the group before keyClick returns.
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(group->getName(), QStringLiteral("Support"));
    }

    void renamingInputClosesWithTheFactory()
    {
        QVERIFY(signIn());
        Providers::Factory* factory = m_objects.build();
        const Orbic::Contacts::GroupPtr group =
            m_objects.session->contactsManager()->addGroup(QStringLiteral("Suppliers"));
        QVERIFY(group);
        // The action starts with no data at all.
        QAction entry;
        connect(&entry, &QAction::triggered, factory, &Providers::Factory::editGroupTriggered);

        // An entry without a group, or with a group the store does not know, opens nothing.
        entry.trigger();
        entry.setData(987654);
        entry.trigger();
        int inputs = 0;
        // Only visible inputs are counted, so a hidden input left from an ignored trigger would
        // not count.
        for (QWidget* widget : QApplication::topLevelWidgets())
            inputs += qobject_cast<Widgets::GroupNameInput*>(widget) && widget->isVisible() ? 1 : 0;
        QCOMPARE(inputs, 0);

        entry.setData(group->getId());
        entry.trigger();
        QPointer<Widgets::GroupNameInput> input;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* found = qobject_cast<Widgets::GroupNameInput*>(widget))
                input = found;
        }
        QVERIFY(input);
        QVERIFY(input->isVisible());
        m_objects.factory.reset();
        // After the factory goes, the input is either deleted or hidden, and both pass.
        QVERIFY(input.isNull() || !input->isVisible());
    }

    // Per the rows, the question is asked when 210 is on and the search key is not stored, or when
    // 435 and 7 are both on and the calendar key is not stored. Otherwise accepted is emitted at
    // once and no box is shown.
    void outlookQuestion_data()
    {
        QTest::addColumn<bool>("search210");
        QTest::addColumn<bool>("calendar435");
        QTest::addColumn<bool>("presence7");
        QTest::addColumn<bool>("searchKeyStored");
        QTest::addColumn<bool>("calendarKeyStored");
        QTest::addColumn<bool>("asked");
        QTest::newRow("search never answered") << true << false << false << false << false << true;
        QTest::newRow("search answered") << true << false << false << true << false << false;
        QTest::newRow("calendar never answered") << false << true << true << true << false << true;
        QTest::newRow("calendar without presence") << false << true << false << false << false << false;
        QTest::newRow("calendar answered") << false << true << true << false << true << false;
        QTest::newRow("nothing to integrate") << false << false << true << false << false << false;
    }
    void outlookQuestion()
    {
        QFETCH(bool, search210);
        QFETCH(bool, calendar435);
        QFETCH(bool, presence7);
        QFETCH(bool, searchKeyStored);
        QFETCH(bool, calendarKeyStored);
        QFETCH(bool, asked);
        Driver::setSessionConfigValue(210, search210);
        Driver::setSessionConfigValue(435, calendar435);
        Driver::setSessionConfigValue(7, presence7);
        QVERIFY(signIn());
        Orbic::Settings settings(Orbic::Settings::UserSettings);
        // A stored key counts as already answered, even with the value false.
        if (searchKeyStored)
            settings.setValue(QStringLiteral("settings/outlook_search_enabled"), false);
        if (calendarKeyStored)
            settings.setValue(QStringLiteral("settings/outlook_calendar_enabled"), false);
        Providers::Factory* factory = m_objects.build();
        QSignalSpy accepted(factory, &Providers::Factory::outlookFirstRunQueryAccepted);

        // The Yes answer is queued before the call, so the box is answered as soon as it shows.
        MessageTesting::queueAnswer(MessageTesting::Answer::clickButton(QDialogButtonBox::Yes));
        factory->showOutlookFirstRunDialog();
        if (!asked) {
            // With no question, accepted is emitted inside the call itself.
            QCOMPARE(accepted.count(), 1);
            QVERIFY(MessageTesting::shownBoxes().isEmpty());
            return;
        }
        // With a question, accepted comes only after the box is answered, and the box is not
        // modal, so the call returns first.
        QCOMPARE(accepted.count(), 0);
        QVERIFY(Harness::waitForSignals(accepted));
        QCOMPARE(MessageTesting::shownBoxes().size(), 1);
        const MessageTesting::Shown box = MessageTesting::shownBoxes().first();
        QCOMPARE(box.title, QStringLiteral("Outlook integration"));
        QVERIFY(box.text.endsWith(QStringLiteral("Preferences in the General tab.\nAllow? ")));
        QCOMPARE(box.buttons, QDialogButtonBox::Yes | QDialogButtonBox::No);
        QVERIFY(!box.modal);
    }

    void outlookQuestionDeclined()
    {
        Driver::setSessionConfigValue(210, true);
        QVERIFY(signIn());
        Providers::Factory* factory = m_objects.build();
        QSignalSpy accepted(factory, &Providers::Factory::outlookFirstRunQueryAccepted);
        MessageTesting::queueAnswer(MessageTesting::Answer::clickButton(QDialogButtonBox::No));
        factory->showOutlookFirstRunDialog();
        // Waits until the box is gone and the queued No has been used. The zero wait then lets
        // pending events run before checking that no acceptance arrived.
        QVERIFY(QTest::qWaitFor([]() { return MessageTesting::visibleBoxes().isEmpty() && MessageTesting::pendingAnswers() == 0; }));
        QTest::qWait(0);
        QCOMPARE(accepted.count(), 0);
    }

    // ---- the application's actions that the core carries out ---------------------------------------------------

    void applicationActionsReachTheCore()
    {
        for (int id : {102, 103, 93})
            Driver::setSessionConfigValue(id, true);
        QVERIFY(signIn());
        Providers::Factory* factory = m_objects.build();
        // The menu-action provider is tied to the session first and then initialised with the
        // factory.
        Providers::MenuActionProviderWin actions(nullptr);
        actions.updateSessionActions(m_objects.session);
        actions.initialize(factory);
        QPointer<Orbic::Actions::Provider> first = actions.getActionsProvider();
        QVERIFY(first);
        // A second sign-in replaces the provider; the links keep working.
        actions.initialize(factory);
        QVERIFY(first.isNull());
        QVERIFY(actions.getActionsProvider());

        // Calls recorded during sign-in and setup are cleared, so the counts below start at zero.
        Driver::clearCalls();
        actions.getAction(Providers::PullCall)->trigger();
        QTRY_COMPARE(callsNamed(QStringLiteral("Orbic::Controllers::CommsSessionController::callServiceCode")).size(), 1);
        // Pull Call both reaches callServiceCode and adds one entry to the controller's comms
        // list.
        QTRY_COMPARE(m_objects.session->commsSessionController()->commsList().size(), 1);
        actions.getAction(Providers::TestCall)->trigger();
        QTRY_COMPARE(callsNamed(QStringLiteral("Orbic::Controllers::CommsSessionController::createTestCall")).size(), 1);
    }

    void applicationMenus()
    {
        for (int id : {102, 103})
            Driver::setSessionConfigValue(id, true);
        QVERIFY(signIn());
        Providers::MenuActionProviderWin actions(nullptr);
        actions.updateSessionActions(m_objects.session);
        actions.updateContactListActions(m_objects.session);
        // Lists only visible entries, writing "-" for each separator, so hidden actions drop out
        // of the comparison.
        const auto shown = [](const QMenu* menu) {
            QStringList entries;
            for (const QAction* action : menu->actions()) {
                if (action->isVisible())
                    entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
            }
            return entries;
        };
        // The About text is read from the action rather than spelled out.
        const QString about = actions.getAction(Providers::About)->text();
        // The demo user is a call-centre agent.
        QVERIFY(actions.getAction(Providers::CallCenter)->isVisible());
        std::unique_ptr<QMenu> application(actions.createApplicationMenu());
        QCOMPARE(shown(application.get()),
                 (QStringList{"&Pull Call", "&Retrieve Parked Call", "-", "Sort Contacts", "Incoming Calls",
                              "Outgoing Calls", "&Preferences...", "Call Ce&nter", "-", "Always on Top", "-", about,
                              "&Help", "-", "&Sign Out", "Exit"}));
        std::unique_ptr<QMenu> options(actions.createOptionsMenu());
        // The options menu differs from the application menu only by a separator and Test Call
        // after Sort Contacts.
        QCOMPARE(shown(options.get()),
                 (QStringList{"&Pull Call", "&Retrieve Parked Call", "-", "Sort Contacts", "-", "&Test Call", "Incoming Calls",
                              "Outgoing Calls", "&Preferences...", "Call Ce&nter", "-", "Always on Top", "-", about,
                              "&Help", "-", "&Sign Out", "Exit"}));
    }

    void guestLinkWaitsForTheInvitation()
    {
        QVERIFY(signIn());
        Orbic::Controllers::GuestHandler* guests = Driver::setGuestHandler(m_objects.session, true);
        QVERIFY(guests);
        Providers::Factory* factory = m_objects.build();
        Providers::MenuActionProviderWin actions(nullptr);
        actions.updateSessionActions(m_objects.session);
        actions.initialize(factory);
        QAction* copy = actions.getAction(Providers::CopyGuestJoinLink);
        QAction* reset = actions.getAction(Providers::ResetGuestJoinLink);
        // Both entries are visible once a guest handler exists, but they stay disabled until the
        // guest feature is enabled.
        QVERIFY(copy->isVisible() && reset->isVisible());
        QVERIFY(!copy->isEnabled() && !reset->isEnabled());
        QVERIFY(Driver::setGuestFeatureEnabled(guests, true));
        QVERIFY(copy->isEnabled() && reset->isEnabled());

        // While the invitation is fetched (the room's invitation being copied) the entry waits; the answer brings it
        // back.
        guests->requestInvitation();
        QVERIFY(!copy->isEnabled());
        QTRY_VERIFY(copy->isEnabled());
        // When the server answers, the entry comes back without the timeout message being logged.
        QVERIFY(!log().contains(QStringLiteral("Server did not reply. Enable.")));

        // The server does not answer: the entry comes back after 3 seconds.
        QVERIFY(Driver::setGuestInvitationNeverAnswers(guests, true));
        guests->requestInvitation();
        QVERIFY(!copy->isEnabled());
        // After 2000 ms the entry is still disabled. Only the timeout re-enables it, within the
        // further 3000 ms allowed, and its message is logged once.
        QTest::qWait(2000);
        QVERIFY(!copy->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(copy->isEnabled(), 3000);
        QCOMPARE(log().count(QStringLiteral("Server did not reply. Enable."), 4), 1);
    }

    // The text depends on the case. Without an existing session it states the limit for starting.
    // With one it states the limit for adding, and a maximum of 0 says no more contacts can be
    // added.
    void groupCommunicationErrors_data()
    {
        QTest::addColumn<int>("maximum");
        QTest::addColumn<bool>("existingSession");
        QTest::addColumn<QString>("text");
        QTest::newRow("starting") << 5 << false
                                  << "Initiating group communication failed. You cannot select more than 5 contacts to "
                                     "start a group communication with. Check your selection and try again.";
        QTest::newRow("adding") << 8 << true
                                << "Failed to add contacts to the communication. You cannot add more than 8 contacts "
                                   "to your group communication. Check your selection and try again.";
        QTest::newRow("full") << 0 << true
                              << "Failed to add contacts to the communication. You cannot add any more contacts to "
                                 "your group communication.";
    }
    void groupCommunicationErrors()
    {
        QFETCH(int, maximum);
        QFETCH(bool, existingSession);
        QFETCH(QString, text);
        QVERIFY(signIn());
        m_objects.build();
        MessageTesting::queueAnswer(MessageTesting::Answer::clickButton(QDialogButtonBox::Ok));
        // The controller's signal is emitted directly. The box that follows is answered by the
        // queued Ok.
        emit m_objects.session->commsSessionController()->groupCommunicationError(maximum, existingSession);
        // Reported later, as the core reports it.
        QVERIFY(MessageTesting::shownBoxes().isEmpty());
        QTRY_COMPARE(MessageTesting::shownBoxes().size(), 1);
        const MessageTesting::Shown box = MessageTesting::shownBoxes().first();
        QCOMPARE(box.title, QStringLiteral("Error"));
        QCOMPARE(box.text, text);
        QCOMPARE(box.buttons, QDialogButtonBox::Ok);
    }
};

HARNESS_TEST_MAIN(TestFactory)
#include "tst_factory.moc"
