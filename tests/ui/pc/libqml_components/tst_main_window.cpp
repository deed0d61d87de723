// The main window over a session signed in through the simulated client: its scene and views, the objects it
// publishes, its place and size on the screen, closing, always on top, the menu actions it answers, the two lists'
// selections and what the session tells it.

#include "orbic_test_support.h"
#include "qt_message_capture.h"
#include "session_objects_fixture.h"
#include "window_test_support.h"

#include "libqml/components/main_window.h"
#include "libqml/config_xml.h"
#include "Providers/avatar_image_provider.h"
#include "Providers/factory.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/Settings/settings_page.h"
#include "Utils/active_selection_handler.h"
#include "Utils/communications_window_manager.h"
#include "Utils/contact_selection_handler.h"
#include "Utils/communication_session_ui_helper.h"
#include "Utils/image_provider_helper.h"
#include "Utils/presence_helper.h"

#include <Orbic/Actions/Provider.h>
#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Contacts/IGroup.h>
#include <Orbic/Controllers/FtController.h>
#include <Orbic/Models/Groups.h>
#include <Orbic/Services/WebButtonHandler.h>
#include <Orbic/Settings.h>
#include <Orbic/Sessions/SubSession.h>
#include <Orbic/Testing/Driver.h>
#include <Orbic/Testing/DirectoryDriver.h>
#include <Orbic/Models/Timeline.h>
#include <Orbic/Models/TimelineEntry.h>
#include <Orbic/Models/TimelineFilter.h>
#include <Orbic/Models/ChatRoomsFilter.h>
#include "Dialogs/message_window.h"
#include "Models/contact_card_fields_model.h"
#include "libqml/components/blf_window.h"
#include "libqml/components/contact_card.h"
#include "Utils/timeline_selection_handler.h"
#include <Orbic/VuDevo/Controller.h>

#include <QAbstractItemModelTester>
#include <QAction>
#include <QMenu>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QScreen>
#include <QTemporaryDir>

#include <memory>

using Orbic::Sessions::SubSession;
using Orbic::Testing::Driver;
using PageType = Utils::Settings::SettingsPageType;
using SectionType = Utils::Settings::SettingsSectionType;
using ItemTextId = Utils::Settings::SettingsItemTextId;

namespace {

// Contact id used throughout: matched against IContact::getId in contactRow, passed as
// SessionSetup::contactId to start a call, and looked up in the contacts store to set presence or
// move the contact between groups.
const int KAnn = 101;
// The count onlineContactsCount is expected to report right after sign-in;
// whatTheSessionTellsReachesTheWindow expects it to drop to 5 once this contact's presence is
// changed.
const int KOnlineContacts = 6; // of the demo user's eight contacts

// Builds the taskbar-pinned shortcut folder beneath a home directory; pinnedToTheTaskBar writes
// .lnk files there and passes the same home to isPinnedToTaskbar, so both must agree on this
// relative path.
QString pinnedFolder(const QString& home)
{
    return home + QStringLiteral("/AppData/Roaming/Microsoft/Internet Explorer/Quick Launch/User Pinned/TaskBar");
}

} // namespace

// Each test signs in afresh with signIn, makes a window with makeWindow and leaves teardown to
// cleanup, which runs after every test function, so no window, provider or setting object carries
// over from one test to the next.
class TestMainWindow : public OrbicTest::OrbicTestCase
{
    Q_OBJECT

private:
    // Session fixture: signIn fills it (session, factory, window manager, client), and reset in
    // cleanup empties it for the next test.
    SessionTest::SessionObjects m_objects;
    // Owned here and passed to the window by raw pointer, so it must outlive the window; cleanup
    // deletes the window before resetting it.
    std::unique_ptr<Providers::MenuActionProvider> m_actions;
    // Also handed to the window by raw pointer; activatePublishesTheSessionObjects resets it while
    // the window lives and expects the window to drop it and emit settingsModelChanged.
    std::unique_ptr<Utils::Settings::SettingsModel> m_settingsModel;
    // Holds the session's image providers for the QML engine; cleanup removes them from the engine
    // before destroying the helper.
    std::unique_ptr<Utils::ImageProviderHelper> m_imageProviders;
    // A QPointer, so it becomes null when the window deletes itself on session close; delete on a
    // null pointer does nothing, so cleanup can delete it unconditionally.
    QPointer<QML::MainWindow> m_window;

    // Signs the demo user in (the sub-sessions connected) and makes the session's objects as the application does.
    bool signIn()
    {
        // A failed sign-in stops here, before any waiting or object building, and the caller's
        // QVERIFY fails the test.
        if (!m_objects.signIn())
            return false;
        // Polled for up to 5000 ms; a timeout makes signIn return false instead of building
        // objects against a session whose XMPP sub-session is not Connected.
        const auto xmppConnected = [this]() {
            return m_objects.session->xmppSession()->getState() == SubSession::Connected;
        };
        if (!QTest::qWaitFor(xmppConnected, 5000))
            return false;
        m_objects.build();
        // Null parents leave ownership with the unique_ptr members, so destruction order is the
        // one cleanup chooses.
        m_actions = std::make_unique<Providers::MenuActionProvider>(nullptr);
        m_settingsModel = std::make_unique<Utils::Settings::SettingsModel>(nullptr, nullptr);
        // The pages must exist before a window uses the model: the settings view lists one row per
        // page and the tests read pages().at(1).
        m_settingsModel->createPages(m_objects.session);
        m_imageProviders = std::make_unique<Utils::ImageProviderHelper>(nullptr);
        // The avatar provider comes from the session factory; no second provider is passed.
        m_imageProviders->addSessionImageProviders(m_objects.factory->createAvatarImageProvider(), nullptr);
        return true;
    }

    // Every call in this suite uses the default activate = true, so each window has published its
    // context properties before the test reads them.
    QML::MainWindow* makeWindow(bool activate = true)
    {
        // The window is stored in the QPointer but an earlier window is not deleted here; tests
        // that make a second window delete the first one beforehand.
        m_window = new QML::MainWindow(m_objects.fixture->client.get(), m_objects.factory.get(), m_actions.get(),
                                       m_objects.session->historyTimelineSource(), m_objects.windowManager.get(),
                                       m_settingsModel.get(), false, nullptr);
        if (activate)
            m_window->activate();
        return m_window;
    }

    // The scene item named activeView, found through WindowTest::item; its opacity and state show
    // which view is current.
    QQuickItem* activeView() const { return WindowTest::item(m_window, QStringLiteral("activeView")); }

    // Reads a property from the QML context of the window's root object, so it needs a window
    // whose scene has been created; the tests call it after makeWindow.
    QVariant contextProperty(const char* name) const
    {
        return QQmlEngine::contextForObject(m_window->rootObject())->contextProperty(QString::fromLatin1(name));
    }

    // The contacts manager's groups model cast to Orbic::Models::Groups; null if the model is of
    // another type.
    Orbic::Models::Groups* groupsModel() const
    {
        return qobject_cast<Orbic::Models::Groups*>(m_objects.session->contactsManager()->getGroupsModel());
    }

    // The contact-list row of a contact (its first group), or -1.
    int contactRow(int contactId) const
    {
        auto* model = qvariant_cast<QAbstractItemModel*>(contextProperty("contactModel"));
        for (int row = 0; model && row < model->rowCount(); ++row) {
            auto* contact = qobject_cast<Orbic::Contacts::IContact*>(
                model->index(row, 0).data(Orbic::Models::ContactRole).value<QObject*>());
            if (contact && contact->getId() == contactId)
                return row;
        }
        return -1;
    }

    // A call with Ann, listed among the active communications.
    void startCallWithAnn()
    {
        // The flags value is passed through as given; Driver creates the communication session for
        // contact KAnn.
        Orbic::Testing::SessionSetup setup;
        setup.contactId = KAnn;
        setup.flags = 2;
        QVERIFY(Driver::createCommunicationSession(m_objects.session, setup));
        // Waits until the active-communications model shows exactly this one call, so callers can
        // select its row 0 straight away.
        QTRY_COMPARE(m_window->activeSelectionHandler()->model()->rowCount(), 1);
    }

private slots:
    // Engine setup runs once for the whole suite, before any init.
    void initTestCase() { WindowTest::setUpEngine(this); }

    void init()
    {
        // The base init runs before the application name is set, so the name set next is in place
        // for the window's title check.
        OrbicTest::OrbicTestCase::init();
        // sceneShowsTheSessionAndSwitchesViews expects the window title to equal this application
        // name.
        QCoreApplication::setApplicationName(QStringLiteral("Halvor Parlance"));
    }

    void cleanup()
    {
        // The window goes first: it holds raw pointers to the actions, settings model and session
        // objects reset below.
        delete m_window;
        if (m_imageProviders)
            m_imageProviders->removeSessionImageProviders();
        m_imageProviders.reset();
        m_settingsModel.reset();
        m_actions.reset();
        m_objects.reset();
        // The base cleanup runs last, after every object that belongs to the session is gone.
        OrbicTest::OrbicTestCase::cleanup();
    }

    void sceneShowsTheSessionAndSwitchesViews()
    {
        // The capture collects Qt warnings for the whole test; the last check fails on any warning
        // with the warnings joined as its message.
        TestSupport::QtWarningCapture warnings;
        QVERIFY(signIn());
        makeWindow();
        // The current view is drawn from the window's second frame on: the first has the scene graph's one-time work.
        QVERIFY(activeView());
        // Opacity 0 before show: the view becomes visible only after the window has been shown and
        // rendered, which the QTRY below waits for.
        QCOMPARE(activeView()->opacity(), 0.0);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        QTRY_COMPARE(activeView()->opacity(), 1.0);
        QCOMPARE(m_window->title(), QStringLiteral("Halvor Parlance"));

        // The own-name and own-availability texts come from the signed-in demo account.
        QCOMPARE(WindowTest::item(m_window, QStringLiteral("ownName"))->property("text").toString(),
                 QStringLiteral("Demo User"));
        QCOMPARE(WindowTest::item(m_window, QStringLiteral("ownAvailability"))->property("text").toString(),
                 QStringLiteral("Available"));
        // Each group that has members is headed by its name, in the store's order (as far as the list shows).
        QStringList expected;
        // Expected headings: store groups that have members, in store order; with groups A (2
        // members), B (none), C (1) the list is [A, C].
        Orbic::Contacts::Contacts* store = m_objects.session->contactsManager().Ptr();
        for (const Orbic::Contacts::GroupPtr& group : store->getGroups()) {
            if (!store->groupMembers(group->getId()).isEmpty())
                expected << group->getName();
        }
        QStringList headings;
        // Each heading's text is on its first child item.
        for (QQuickItem* heading : WindowTest::items(m_window, QStringLiteral("groupHeading")))
            headings << heading->childItems().first()->property("text").toString();
        // At least two headings must be present, and only as many expected names as the list has
        // created are compared, since headings beyond the view may not exist as items.
        QVERIFY(headings.size() >= 2);
        QCOMPARE(headings, expected.mid(0, headings.size()));
        // contactGroupName(0) names the group of the list's first row, which is the first
        // non-empty group.
        QCOMPARE(m_window->contactGroupName(0), expected.first());
        // The active-communications area exists only once a communication is listed; the call
        // started next brings it and its title.
        QVERIFY(!WindowTest::item(m_window, QStringLiteral("activeCommunicationsArea")));

        startCallWithAnn();
        QTRY_VERIFY(WindowTest::item(m_window, QStringLiteral("communicationTitle")));
        QCOMPARE(WindowTest::item(m_window, QStringLiteral("communicationTitle"))->property("text").toString(),
                 QStringLiteral("Ann Archer"));
        // Moves the pointer to the corner so each screenshot is taken with the pointer at the same
        // place.
        QTest::mouseMove(m_window, QPoint(5, 5));
        QVERIFY(WindowTest::saveScreenshot(m_window, QStringLiteral("main_window")));

        // KContactsView is the text contactsView, the same name the view button check below
        // compares against.
        QCOMPARE(m_window->activeView(), QString::fromLatin1(QML::MainWindow::KContactsView));
        QCOMPARE(m_window->helpContext(), QStringLiteral("contactsView"));
        // showSettings switches the scene's state to settingsView and the help context follows the
        // settings panel's page.
        m_window->showSettings();
        QCOMPARE(activeView()->state(), QStringLiteral("settingsView"));
        QCOMPARE(m_window->activeView(), QStringLiteral("settingsView"));
        // The panel opens on General; its page list offers every page of the model.
        QTRY_VERIFY(WindowTest::item(m_window, QStringLiteral("settingsPageSelector")));
        // On opening the settings view the model's active page type is 0 with help context
        // general; leaving the view sets it to -1.
        QCOMPARE(m_settingsModel->activePageType(), 0);
        QCOMPARE(m_window->helpContext(), QStringLiteral("general"));
        // Opening the selector creates one settingsPageRow item per model row; clicking row 1
        // makes pages().at(1) the active page and the help context follows that page.
        WindowTest::click(m_window, WindowTest::item(m_window, QStringLiteral("settingsPageSelector")));
        QTRY_COMPARE(WindowTest::items(m_window, QStringLiteral("settingsPageRow")).size(), m_settingsModel->rowCount());
        WindowTest::click(m_window, WindowTest::items(m_window, QStringLiteral("settingsPageRow")).at(1));
        QTRY_COMPARE(m_settingsModel->activePageType(), m_settingsModel->pages().at(1)->getType());
        QCOMPARE(m_window->helpContext(), m_settingsModel->getActivePage()->getHelpContext());
        QVERIFY(WindowTest::saveScreenshot(m_window, QStringLiteral("main_window_settings")));

        // The first view button returns to contactsView.
        WindowTest::click(m_window, WindowTest::items(m_window, QStringLiteral("viewButton")).at(0));
        QCOMPARE(m_window->activeView(), QStringLiteral("contactsView"));
        // Leaving the view closes the panel: no page is shown.
        QCOMPARE(m_settingsModel->activePageType(), -1);
        QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(QLatin1Char('\n'))));
    }

    void theOwnAvailabilityOpensTheAvailabilityMenu()
    {
        TestSupport::QtWarningCapture warnings;
        QVERIFY(signIn());
        makeWindow()->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        // The own-availability text is the click target; the menu is expected just below it.
        QQuickItem* availability = WindowTest::item(m_window, QStringLiteral("ownAvailability"));
        WindowTest::click(m_window, availability);
        // The menu opens asynchronously, so the test waits for currentMenu before comparing it
        // with the presence helper's menu.
        QTRY_VERIFY(m_window->currentMenu());
        QCOMPARE(m_window->currentMenu(), m_objects.factory->getPresenceHelper()->getAvailabilityMenu());
        // Just below the text.
        const QPoint below = m_window->mapToGlobal(availability->mapToScene(QPointF(0, availability->height())).toPoint());
        QCOMPARE(m_window->currentMenu()->pos(), below);
        m_window->currentMenu()->close();
        // The helper keeps its menu.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(m_objects.factory->getPresenceHelper()->getAvailabilityMenu());
        QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(QLatin1Char('\n'))));
    }

    void activatePublishesTheSessionObjects_data()
    {
        // Runs the publishing test once with the session's history timeline part present and once
        // without it.
        QTest::addColumn<bool>("history");
        QTest::newRow("with the session's history") << true;
        QTest::newRow("without history") << false;
    }

    void activatePublishesTheSessionObjects()
    {
        QFETCH(bool, history);
        // Set before sign-in, since the session takes its parts when it is built.
        QVERIFY(Driver::setSessionPart(QStringLiteral("historyTimeline"), history));
        QVERIFY(signIn());
        makeWindow();

        // Every one of these context properties must be a non-null object whether or not history
        // is present; the failure message names the missing one.
        for (const char* name : {"activeModel", "activeSelectionHandler", "contactModel", "selectionHandler",
                                 "actionsProvider", "favoriteModel", "profilePictureHelper",
                                 "activeCommsDragDropHandler", "presenceHelper", "focusHelper", "menuBarHandler",
                                 "menuHandler"}) {
            QVERIFY2(contextProperty(name).value<QObject*>(), name);
        }
        QCOMPARE(contextProperty("presenceHelper").value<QObject*>(),
                 static_cast<QObject*>(m_objects.factory->getPresenceHelper()));
        QCOMPARE(contextProperty("selectionHandler").value<QObject*>(),
                 static_cast<QObject*>(m_window->contactSelectionHandler()));
        // The timeline selection handler and proxy timeline model are published only when the
        // session has a history timeline.
        QCOMPARE(contextProperty("timelineSelectionHandler").value<QObject*>() != nullptr, history);
        QCOMPARE(contextProperty("proxyTimelineModel").value<QObject*>() != nullptr, history);
        QCOMPARE(m_window->property("commsSessionUiHelper").value<QObject*>(),
                 static_cast<QObject*>(m_objects.factory->getCommunicationSessionUiHelper()));
        QCOMPARE(m_window->property("configXml").value<QObject*>(),
                 static_cast<QObject*>(m_objects.factory->getConfigXML()));
        QCOMPARE(m_window->property("settingsModel").value<QObject*>(), static_cast<QObject*>(m_settingsModel.get()));
        // The web cache path is the session's data path with /WebCache appended.
        QCOMPARE(m_window->webCachePath(), m_objects.session->dataPath() + QStringLiteral("/WebCache"));
        // The own contact is contact 0 of the contacts manager.
        QCOMPARE(m_window->ownContact(), static_cast<QObject*>(m_objects.session->contactsManager()->getContact(0)));
        // hasVuDevo reflects whether the session has a VuDevo controller.
        QCOMPARE(m_window->hasVuDevo(), m_objects.session->vudevoController() != nullptr);
        QVERIFY(m_window->hasGroups());
        QCOMPARE(m_window->onlineContactsCount(), KOnlineContacts);
        QVERIFY(m_window->formCommunicationTitleChangeProperty().isEmpty());

        auto* contacts = qvariant_cast<QAbstractItemModel*>(contextProperty("contactModel"));
        // The tester checks the contact model's consistency for as long as it lives, including any
        // change made later in this test.
        QAbstractItemModelTester tester(contacts, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(contacts->rowCount() >= 8);

        // The settings model may go before the window.
        QSignalSpy gone(m_window.data(), SIGNAL(settingsModelChanged()));
        m_settingsModel.reset();
        QCOMPARE(gone.count(), 1);
        QVERIFY(!m_window->settingsModel());
    }

    void theWebButtonIsPublishedWhenConfigured_data()
    {
        QTest::addColumn<bool>("configured");
        QTest::newRow("web button configured") << true;
        QTest::newRow("not configured") << false;
    }

    void theWebButtonIsPublishedWhenConfigured()
    {
        QFETCH(bool, configured);
        // Client config key 455 is set before sign-in; in this test it decides whether the
        // session's web-button handler and a UI helper are published.
        Driver::setClientConfigValue(455, configured);
        QVERIFY(signIn());
        makeWindow();
        QObject* handler = m_window->webButtonHandler();
        QObject* helper = m_window->webButtonUiHelper();
        // When configured the handler is the session's own; otherwise both handler and helper are
        // null and the test ends here.
        QCOMPARE(handler, configured ? static_cast<QObject*>(m_objects.session->webButtonHandler()) : nullptr);
        QCOMPARE(helper != nullptr, configured);
        if (!configured)
            return;
        // The helper's invitation links leave through the window.
        QSignalSpy relayed(m_window.data(), SIGNAL(dornLinkClicked(QString)));
        // Invokes the helper's dornLinkClicked by name; the window re-emits it with the same link
        // argument.
        QVERIFY(QMetaObject::invokeMethod(helper, "dornLinkClicked", Q_ARG(QString, QStringLiteral("dorn:abc"))));
        QCOMPARE(relayed.count(), 1);
        QCOMPARE(relayed.at(0).at(0).toString(), QStringLiteral("dorn:abc"));
    }

    void savedGeometryIsRestoredAndSavedAgain()
    {
        QVERIFY(signIn());
        // Position and size are written to application settings before the window exists, so the
        // constructor reads them.
        Orbic::Settings settings(Orbic::Settings::ApplicationSettings);
        settings.setValue(QStringLiteral("mainwindowpos/x"), 20);
        settings.setValue(QStringLiteral("mainwindowpos/y"), 10);
        settings.setValue(QStringLiteral("mainwindowsize/w"), 300);
        settings.setValue(QStringLiteral("mainwindowsize/h"), 440);
        makeWindow();
        // The window logs the geometry it read; 20, 10, 300, 440 must also be applied exactly.
        QVERIFY(log().contains(QStringLiteral("x:20, y:10, w:300, h:440"), 2));
        QCOMPARE(m_window->geometry(), QRect(20, 10, 300, 440));

        // The window saves its geometry on destruction: after delete the stored values are 40, 30,
        // 280, 430.
        m_window->setGeometry(QRect(40, 30, 280, 430));
        delete m_window;
        Orbic::Settings after(Orbic::Settings::ApplicationSettings);
        QCOMPARE(after.value(QStringLiteral("mainwindowpos/x")).toInt(), 40);
        QCOMPARE(after.value(QStringLiteral("mainwindowpos/y")).toInt(), 30);
        QCOMPARE(after.value(QStringLiteral("mainwindowsize/w")).toInt(), 280);
        QCOMPARE(after.value(QStringLiteral("mainwindowsize/h")).toInt(), 430);
    }

    void theLeftPaneRemembersTheViewAndTheBadgeIsServed()
    {
        QVERIFY(signIn());
        makeWindow();
        // The left-pane button and timeline tab models (each with its sorted version) and the
        // badge handler must all be published.
        for (const char* name : {"leftpaneButtonsModel", "leftpaneButtonsSorted", "timelinetabsModel",
                                 "timelinetabsSorted", "badgeHandler"}) {
            QVERIFY2(contextProperty(name).value<QObject*>(), name);
        }
        // The engine is kept in a local so it can be checked after the window that registered the
        // badge provider is gone.
        QQmlEngine* engine = qmlEngine(m_window->rootObject());
        QVERIFY(engine);
        QVERIFY(engine->imageProvider(QStringLiteral("badge")));
        // What is new in the demo account's history.
        QCOMPARE(contextProperty("badgeHandler").value<QObject*>()->property("badgeCount").toInt(),
                 qobject_cast<Orbic::Models::Timeline*>(m_window->historyModel())->newCommsCount());

        m_window->showSettings();
        QCOMPARE(activeView()->property("state").toString(), QStringLiteral("settingsView"));
        // Deleting the window stores the current left-pane button in user settings as
        // settings-button.
        delete m_window;
        QCOMPARE(Orbic::Settings(Orbic::Settings::UserSettings).value(QStringLiteral("mainWindow/leftpane")).toString(),
                 QStringLiteral("settings-button"));
        // The engine outlives the window; the provider went with it.
        QVERIFY(!engine->imageProvider(QStringLiteral("badge")));

        // A new window reads the stored button back and opens in settingsView.
        makeWindow();
        QCOMPARE(activeView()->property("state").toString(), QStringLiteral("settingsView"));
    }

    void nothingSavedLeavesThePlaceToTheWindowManager()
    {
        QVERIFY(signIn());
        makeWindow();
        // With nothing saved the logged geometry is all zeros and the window is placed by the
        // window manager instead.
        QVERIFY(log().contains(QStringLiteral("x:0, y:0, w:0, h:0"), 2));
        // Nothing lies on a screen: the window is centred on the primary screen at its own size.
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // Checks only that the window's centre lies inside the primary screen's available area,
        // and that the width is at least the 245 minimum from sizeLimits.
        QVERIFY(area.contains(m_window->geometry().center(), true));
        QVERIFY(m_window->width() >= 245);
    }

    void sizeLimits_data()
    {
        // Each row sets client config keys before sign-in and gives the expected minimum size; the
        // base is 245 by 424.
        QTest::addColumn<QVariantMap>("config");
        QTest::addColumn<QSize>("minimum");
        QTest::newRow("no extras") << QVariantMap() << QSize(245, 424);
        // With key 436 on and 438 set to 50, the minimum height grows by that value: 424 + 50 =
        // 474, the width stays 245.
        QTest::newRow("banner") << QVariantMap{{"436", true}, {"438", 50}} << QSize(245, 474);
        // Key 438 alone leaves 424: the added height counts only together with key 436.
        QTest::newRow("banner height without banner") << QVariantMap{{"438", 50}} << QSize(245, 424);
        // The call buttons' pictures are not there: they widen nothing.
        QTest::newRow("transfer, conference and park")
            << QVariantMap{{"186", true}, {"187", true}, {"188", true}} << QSize(245, 424);
    }

    void sizeLimits()
    {
        QFETCH(QVariantMap, config);
        QFETCH(QSize, minimum);
        // Config keys are stored as map strings and converted with toInt before being set.
        for (auto it = config.constBegin(); it != config.constEnd(); ++it)
            Driver::setClientConfigValue(it.key().toInt(), it.value());
        QVERIFY(signIn());
        makeWindow();
        // The reported minimum size and the window's applied minimumSize must match.
        QCOMPARE(m_window->minimumWindowSize(), minimum);
        QCOMPARE(m_window->minimumSize(), minimum);
        const QRect area = m_window->screen()->availableGeometry();
        // The maximum width is 400 and the maximum height is the full available height of the
        // window's own screen.
        QCOMPARE(m_window->maximumWindowSize(), QSize(400, area.height()));
    }

    void closingHidesAndKeepsTheWindow()
    {
        QVERIFY(signIn());
        makeWindow()->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        // Closing only hides: after flushing deferred deletes the QPointer is still set, and
        // showAndActivate makes the same window visible again.
        m_window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(m_window);
        QVERIFY(!m_window->isVisible());
        m_window->showAndActivate();
        QVERIFY(m_window->isVisible());
    }

    void pinnedToTheTaskBar_data()
    {
        // Each row gives the shortcut file's contents, the program path to match and the expected
        // result.
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("pinned");
        const QString program = QStringLiteral("c:\\Program Files\\Halvor\\Parlance.exe");
        // Only the drive letter's case differs between the shortcut's target and the program; the
        // match is still expected, and the text around the path in the file does not prevent it.
        QTest::newRow("a shortcut names the program") << "target=C:\\Program Files\\Halvor\\Parlance.exe;" << program
                                                      << true;
        QTest::newRow("the drive letter is compared upper-cased") << "C:\\Program Files\\Halvor\\Parlance.exe"
                                                                  << "C:\\Program Files\\Halvor\\Parlance.exe" << true;
        QTest::newRow("another program") << "C:\\Program Files\\Other\\Other.exe" << program << false;
        // An empty program path never matches, even with a shortcut present.
        QTest::newRow("no program path") << "C:\\Program Files\\Halvor\\Parlance.exe" << "" << false;
        // A null shortcut makes the test create no pinned folder at all.
        QTest::newRow("no pinned folder") << QString() << program << false;
    }

    void pinnedToTheTaskBar()
    {
        QFETCH(QString, shortcut);
        QFETCH(QString, program);
        QFETCH(bool, pinned);
        QTemporaryDir home;
        // isNull, not isEmpty, separates the no-folder row; every other row writes an unrelated
        // Mail.lnk beside Parlance.lnk so a match must come from the right file.
        if (!shortcut.isNull()) {
            QVERIFY(QDir().mkpath(pinnedFolder(home.path())));
            QFile other(pinnedFolder(home.path()) + QStringLiteral("/Mail.lnk"));
            QVERIFY(other.open(QIODevice::WriteOnly));
            other.write("C:\\Program Files\\Mail\\Mail.exe");
            other.close();
            QFile link(pinnedFolder(home.path()) + QStringLiteral("/Parlance.lnk"));
            QVERIFY(link.open(QIODevice::WriteOnly));
            // The shortcut text is written as Latin-1 bytes.
            link.write(shortcut.toLatin1());
        }
        // A static check that needs no session or window, only the home directory and the program
        // path.
        QCOMPARE(QML::MainWindow::isPinnedToTaskbar(home.path(), program), pinned);
    }

    void alwaysOnTopIsRememberedAndShownInTheMenu()
    {
        QVERIFY(signIn());
        makeWindow()->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        // The provider's always-on-top action is checkable and starts unchecked.
        QAction* onTop = m_actions->getAction(Providers::AlwaysOnTop);
        QVERIFY(onTop->isCheckable());
        QVERIFY(!onTop->isChecked());
        Orbic::Settings userSettings(Orbic::Settings::UserSettings);

        // Setting it on reports success, checks the menu action and stores true under
        // mainWindow/alwaysontop.
        QVERIFY(m_window->setAlwaysOnTop(true));
        QVERIFY(m_window->alwaysOnTop());
        QVERIFY(onTop->isChecked());
        QVERIFY(userSettings.value(QStringLiteral("mainWindow/alwaysontop")).toBool());

        // The menu entry unchecks it again.
        onTop->trigger();
        QVERIFY(!m_window->alwaysOnTop());
        QVERIFY(!onTop->isChecked());
        QCOMPARE(Orbic::Settings(Orbic::Settings::UserSettings).value(QStringLiteral("mainWindow/alwaysontop")).toBool(),
                 false);
    }

    void menuActionsOpenTheirSettings_data()
    {
        // Each row maps a menu action to the settings page and section the window must ask for.
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("section");
        QTest::newRow("Incoming Calls") << int(Providers::IncomingCalls) << int(PageType::IncomingCalls)
                                        << int(SectionType::Invalid);
        QTest::newRow("Outgoing Calls") << int(Providers::OutgoingCalls) << int(PageType::OutgoingCalls)
                                        << int(SectionType::Invalid);
        QTest::newRow("Call Center") << int(Providers::CallCenter) << int(PageType::Services)
                                     << int(SectionType::Queues);
    }

    void menuActionsOpenTheirSettings()
    {
        QFETCH(int, action);
        QFETCH(int, page);
        QFETCH(int, section);
        QVERIFY(signIn());
        makeWindow();
        // The SIGNAL text names the enum types fully, as they appear in the signal's declaration,
        // so the spy can connect.
        QSignalSpy opened(m_window.data(), SIGNAL(openSettingsPage(Utils::Settings::SettingsPageType::Value,
                                                                    Utils::Settings::SettingsSectionType::Value,
                                                                    Utils::Settings::SettingsItemTextId::Value)));
        // One trigger emits one openSettingsPage; the third argument is always ItemTextId::Invalid
        // for these actions.
        m_actions->getAction(action)->trigger();
        QCOMPARE(opened.count(), 1);
        QCOMPARE(int(opened.at(0).at(0).value<PageType::Value>()), page);
        QCOMPARE(int(opened.at(0).at(1).value<SectionType::Value>()), section);
        QCOMPARE(opened.at(0).at(2).value<ItemTextId::Value>(), ItemTextId::Invalid);
    }

    void showOfflineContactsFiltersTheList()
    {
        QVERIFY(signIn());
        makeWindow();
        // The list starts unfiltered, with offline contacts shown.
        QCOMPARE(groupsModel()->filter(), int(Orbic::Models::Groups::FilterAll));
        QVERIFY(m_window->showOfflineContacts());
        // A contact is selected first so the test can see the filter change clear the selection.
        m_window->contactSelectionHandler()->select(contactRow(KAnn), 0);
        QVERIFY(!m_window->contactSelectionHandler()->selection().isEmpty());
        QSignalSpy changed(m_window.data(), SIGNAL(showOfflineContactsChanged()));

        QAction* showOffline = m_actions->getAction(Providers::ShowOfflineContacts);
        // Made checkable and checked so that trigger toggles it from true to false, the unchecked
        // state the window reacts to.
        showOffline->setCheckable(true);
        showOffline->setChecked(true);
        showOffline->trigger(); // unchecks

        // Unchecking filters the groups model to online contacts, clears the contact selection,
        // emits showOfflineContactsChanged once and stores false in user settings.
        QCOMPARE(groupsModel()->filter(), int(Orbic::Models::Groups::FilterOnline));
        QVERIFY(m_window->contactSelectionHandler()->selection().isEmpty());
        QVERIFY(!m_window->showOfflineContacts());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(Orbic::Settings(Orbic::Settings::UserSettings)
                     .value(QStringLiteral("contactlist/showOfflineContacts"))
                     .toBool(),
                 false);

        // The next window starts from the stored choice.
        delete m_window;
        // The filter is reset by hand so the new window's FilterOnline can only come from the
        // stored setting.
        groupsModel()->setFilter(Orbic::Models::Groups::FilterAll);
        makeWindow();
        QCOMPARE(groupsModel()->filter(), int(Orbic::Models::Groups::FilterOnline));
    }

    void withoutXmppFeaturesTheListActionsStayUnconnected()
    {
        // Client config key 404 set to false before sign-in; the window then leaves these actions
        // unconnected.
        Driver::setClientConfigValue(404, false);
        QVERIFY(signIn());
        makeWindow();
        QSignalSpy statusChanged(m_window.data(), SIGNAL(showStatusChanged()));
        QSignalSpy expandedChanged(m_window.data(), SIGNAL(ownPresenceExpandedChanged()));

        // Neither trigger has an effect: the filter stays FilterAll and no showStatusChanged is
        // emitted.
        m_actions->getAction(Providers::ShowOfflineContacts)->trigger();
        m_actions->getAction(Providers::ShowStatus)->trigger();
        QCOMPARE(groupsModel()->filter(), int(Orbic::Models::Groups::FilterAll));
        QVERIFY(statusChanged.isEmpty());

        QVERIFY(!m_window->ownPresenceExpanded());
        // The setter is ignored: the value stays false and no change is signalled.
        m_window->setOwnPresenceExpanded(true);
        QVERIFY(!m_window->ownPresenceExpanded());
        QVERIFY(expandedChanged.isEmpty());

        // The XMPP connection is not followed either.
        QVERIFY(Driver::setSubSessionState(SubSession::XMPP, SubSession::Connecting));
        QVERIFY(!m_window->xmppConnected());
    }

    void ownPresenceExpandedIsAUserSetting()
    {
        QVERIFY(signIn());
        makeWindow();
        // Defaults to expanded with nothing stored.
        QVERIFY(m_window->ownPresenceExpanded());
        QSignalSpy changed(m_window.data(), SIGNAL(ownPresenceExpandedChanged()));
        // The same value set twice emits only one change: the second write matches the current
        // value.
        QVERIFY(m_window->setProperty("ownPresenceExpanded", false));
        QVERIFY(m_window->setProperty("ownPresenceExpanded", false));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(Orbic::Settings(Orbic::Settings::UserSettings)
                     .value(QStringLiteral("mainWindow/ownPresenceExpanded"))
                     .toBool(),
                 false);

        // A write by someone else is followed.
        Orbic::Settings(Orbic::Settings::UserSettings).setValue(QStringLiteral("mainWindow/ownPresenceExpanded"), true);
        QTRY_COMPARE(changed.count(), 2);
        QVERIFY(m_window->ownPresenceExpanded());
    }

    void showStatusIsAUserSetting()
    {
        QVERIFY(signIn());
        makeWindow();
        // Status display is off by default.
        QVERIFY(!m_window->showStatus());
        QAction* status = m_actions->getAction(Providers::ShowStatus);
        // Made checkable so trigger toggles from unchecked to checked; the choice is stored under
        // contactlist/showPresenceStatus and a new window starts with it.
        status->setCheckable(true);
        status->trigger(); // checks
        QVERIFY(m_window->showStatus());
        QVERIFY(Orbic::Settings(Orbic::Settings::UserSettings)
                    .value(QStringLiteral("contactlist/showPresenceStatus"))
                    .toBool());
        delete m_window;
        makeWindow();
        QVERIFY(m_window->showStatus());
    }

    // A selection in one list clears the other list's, unless Ctrl adds to what is selected.
    void selectingInOneListClearsTheOther_data()
    {
        // contactsFirst picks which list is selected first, modifiers go with the second
        // selection, and otherKept is whether the first list keeps its row.
        QTest::addColumn<bool>("contactsFirst");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("otherKept");
        QTest::newRow("contact after communication") << false << 0 << false;
        QTest::newRow("contact after communication, Ctrl") << false << int(Qt::ControlModifier) << true;
        QTest::newRow("communication after contact") << true << 0 << false;
        QTest::newRow("communication after contact, Ctrl") << true << int(Qt::ControlModifier) << true;
        // Shift does not keep the other list's selection; only Ctrl does.
        QTest::newRow("contact after communication, Shift") << false << int(Qt::ShiftModifier) << false;
    }

    void selectingInOneListClearsTheOther()
    {
        QFETCH(bool, contactsFirst);
        QFETCH(int, modifiers);
        QFETCH(bool, otherKept);
        QVERIFY(signIn());
        makeWindow();
        startCallWithAnn();
        Utils::SelectionHandlerBase* contacts = m_window->contactSelectionHandler();
        Utils::SelectionHandlerBase* active = m_window->activeSelectionHandler();
        // The active list's row 0 is the call from startCallWithAnn; the contact row is found with
        // contactRow.
        Utils::SelectionHandlerBase* first = contactsFirst ? contacts : active;
        Utils::SelectionHandlerBase* second = contactsFirst ? active : contacts;
        const int firstRow = contactsFirst ? contactRow(KAnn) : 0;
        const int secondRow = contactsFirst ? 0 : contactRow(KAnn);

        first->select(firstRow, 0);
        QCOMPARE(first->selection().size(), 1);
        second->select(secondRow, modifiers);
        QCOMPARE(second->selection().size(), 1);
        // The first list keeps its one row only when the second selection was made with Ctrl.
        QCOMPARE(first->selection().size(), otherKept ? 1 : 0);
    }

    void switchingViewsClearsTheContactSelection()
    {
        QVERIFY(signIn());
        makeWindow();
        // Switching views emits selectActiveSession once, in addition to clearing the contact
        // selection.
        QSignalSpy lookup(m_window.data(), SIGNAL(selectActiveSession()));
        m_window->contactSelectionHandler()->select(contactRow(KAnn), 0);
        // The view time is read before switching; afterwards it must not be earlier.
        const QDateTime before = m_window->activeViewTime();
        m_window->showSettings();
        QVERIFY(m_window->contactSelectionHandler()->selection().isEmpty());
        QVERIFY(m_window->activeViewTime() >= before);
        QCOMPARE(lookup.count(), 1);
    }

    void shortcutCallAddress_data()
    {
        // Each row gives an address and the callable form the window derives from it.
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("callable");
        // A lower-case sip: address is returned unchanged, blanks and brackets included.
        QTest::newRow("sip address unchanged") << "sip:ann (work)@halvor.example" << "sip:ann (work)@halvor.example";
        // Other input keeps only digits: "(555) 010-0123" loses brackets, blanks and dash to give
        // 5550100123.
        QTest::newRow("brackets, blanks and dashes") << "(555) 010-0123" << "5550100123";
        // Plus, comma, hash and star are kept: "+1 555 0100,,123#*" becomes +15550100,,123#*.
        QTest::newRow("dialling signs kept") << "+1 555 0100,,123#*" << "+15550100,,123#*";
        // SIP: in capitals is not the sip: prefix, so its letters and colon are dropped and 2011
        // remains.
        QTest::newRow("SIP in capitals is a number") << "SIP:2011" << "2011";
        // With no digits or dialling signs the result is empty.
        QTest::newRow("nothing callable") << "call me" << "";
    }

    void shortcutCallAddress()
    {
        QFETCH(QString, address);
        QFETCH(QString, callable);
        // A static function, tested without a session.
        QCOMPARE(QML::MainWindow::callableShortcutAddress(address), callable);
    }

    void shortcutCallsAreTakenByTheWindow()
    {
        QVERIFY(signIn());
        makeWindow();
        bool accepted = false;
        // Even an address with nothing callable is accepted by the window: no one else is left to
        // handle it, and it is logged.
        m_window->onShortcutCallTriggered(QStringLiteral("call me"), accepted, false);
        QVERIFY(accepted);
        QVERIFY(log().contains(QStringLiteral("Not callable address: call me"), 3));
    }

    void whatTheSessionTellsReachesTheWindow()
    {
        QVERIFY(signIn());
        makeWindow();

        // Vu Devo readiness, once.
        QSignalSpy ready(m_window.data(), SIGNAL(vuDevoReadyChanged()));
        // Called twice, but readiness is signalled only once.
        m_window->vuDevoReady();
        m_window->vuDevoReady();
        QVERIFY(m_window->isVuDevoReady());
        QCOMPARE(ready.count(), 1);

        // Voice messages reach the scene.
        m_window->onMessages(3, 1);
        QCOMPARE(m_window->rootObject()->property("voiceMailMessagesCount").toInt(), 3);

        // The XMPP connection, each change once.
        QVERIFY(m_window->xmppConnected());
        QSignalSpy xmpp(m_window.data(), SIGNAL(xmppConnectStateChanged()));
        // Reconnecting then Connecting are both not connected, so the pair yields one change;
        // Connected yields the second.
        QVERIFY(Driver::setSubSessionState(SubSession::XMPP, SubSession::Reconnecting));
        QVERIFY(Driver::setSubSessionState(SubSession::XMPP, SubSession::Connecting));
        QVERIFY(!m_window->xmppConnected());
        QCOMPARE(xmpp.count(), 1);
        QVERIFY(Driver::setSubSessionState(SubSession::XMPP, SubSession::Connected));
        QVERIFY(m_window->xmppConnected());
        QCOMPARE(xmpp.count(), 2);

        // People going offline.
        QSignalSpy online(m_window.data(), SIGNAL(onlineContactsCountChanged()));
        // The presence state value is passed through as given; the online count falls by one and
        // the change is signalled at least once.
        QVERIFY(Driver::setPresenceState(m_objects.session->contactsManager()->getContact(KAnn), 2));
        QTRY_COMPARE(m_window->onlineContactsCount(), KOnlineContacts - 1);
        QVERIFY(online.count() >= 1);

        // The default call action is the call buttons' provider's.
        m_window->setDefaultAction(Orbic::Actions::Action::VideoCall);
        auto* provider = qvariant_cast<Orbic::Actions::Provider*>(contextProperty("actionsProvider"));
        QCOMPARE(provider->getDefaultAction(), Orbic::Actions::Action::VideoCall);
    }

    void theWindowGoesWithTheSession()
    {
        TestSupport::QtWarningCapture warnings;
        QVERIFY(signIn());
        makeWindow()->show();
        // The session's close is wired to the window here; signing out closes it and the window is
        // expected to delete itself, which nulls the QPointer.
        QObject::connect(m_objects.fixture->client.get(), &Orbic::Client::sessionClosed, m_window.data(),
                         &QML::MainWindow::cbSessionClosed);
        QSignalSpy closed(m_objects.fixture->relay.get(), &OrbicTest::Relay::closed);
        m_objects.fixture->signOut->trigger();
        QVERIFY(Harness::waitForSignals(closed));
        QTRY_VERIFY(m_window.isNull());
        QVERIFY(log().contains(QStringLiteral("Session closed: the main window goes"), 2));
        // Deferred deletes are flushed before the warning check so any warning raised during
        // deletion is caught.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(QLatin1Char('\n'))));
    }

    // Every view of the left pane, each pictured: the contacts with the favourites, the chat rooms, the history
    // with its tabs and badge, the dial pad, the directory and the preferences.
    void everyViewOfTheLeftPaneIsShown()
    {
        TestSupport::QtWarningCapture warnings;
        // The web button's page starts the web engine: its own suite shows it, with the engine set up as the
        // program sets it up.
        Driver::setSessionConfigValue(455, false);
        QVERIFY(signIn());
        // A fixed size so the screenshots of each view have the same dimensions.
        makeWindow()->resize(380, 640);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));

        auto* buttons = qvariant_cast<QAbstractItemModel*>(contextProperty("leftpaneButtonsSorted"));
        QVERIFY(buttons);
        // The sorted button model is checked for consistency while views switch; there is one
        // viewButton item per row.
        QAbstractItemModelTester tester(buttons, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const QList<QQuickItem*> viewButtons = WindowTest::items(m_window, QStringLiteral("viewButton"));
        QCOMPARE(viewButtons.size(), buttons->rowCount());
        // Indexed by each button's data under role 291, so that value must lie between 0 and 6 for
        // names.at to work.
        const QStringList names = {QStringLiteral("contactsView"),  QStringLiteral("roomsView"),
                                   QStringLiteral("historyView"),   QStringLiteral("dialpadView"),
                                   QStringLiteral("directoryView"), QStringLiteral("webButtonView"),
                                   QStringLiteral("settingsView")};
        QStringList shown;
        for (int row = 0; row < buttons->rowCount(); ++row) {
            const int type = buttons->index(row, 0).data(291).toInt();
            // Buttons are looked up again each time, since switching views can recreate the items.
            WindowTest::click(m_window, WindowTest::items(m_window, QStringLiteral("viewButton")).at(row));
            QCOMPARE(m_window->activeView(), names.at(type));
            QCOMPARE(activeView()->state(), names.at(type));
            shown << names.at(type);
            QTest::mouseMove(m_window, QPoint(5, 5));
            // A short wait before each screenshot lets the new view settle.
            QTest::qWait(50);
            QVERIFY(WindowTest::saveScreenshot(m_window, QStringLiteral("main_window_") + names.at(type)));
        }
        // Whatever else is configured, the contacts, history and settings views must be among
        // those shown.
        for (const char* view : {"contactsView", "historyView", "settingsView"})
            QVERIFY2(shown.contains(QString::fromLatin1(view)), view);

        // The favourites head the contacts.
        m_window->showContactList();
        // Favorites heads the contact groups.
        QCOMPARE(m_window->contactGroupName(0), QStringLiteral("Favorites"));
        m_window->showRoomsList();
        QTRY_COMPARE(WindowTest::items(m_window, QStringLiteral("roomRow")).size(), 3);
        QVERIFY(WindowTest::saveScreenshot(m_window, QStringLiteral("main_window_rooms")));
        // The room list is fetched again when the chat server changes.
        auto* rooms = qvariant_cast<QAbstractItemModel*>(contextProperty("chatRoomsFilter"));
        QAbstractItemModelTester roomsTester(rooms, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Clearing empties the room filter at once; the refetch then fills it again with three
        // rooms, Board first.
        m_window->clearAndFetchRooms();
        QCOMPARE(rooms->rowCount(), 0);
        QTRY_COMPARE(rooms->rowCount(), 3);
        QCOMPARE(rooms->index(0, 0).data().toString(), QStringLiteral("Board"));
        m_window->showDialpad();
        // Twelve keys; clicking the key at index 4 three times is expected to type 555.
        QCOMPARE(WindowTest::items(m_window, QStringLiteral("dialpadKey")).size(), 12);
        for (const char* key : {"5", "5", "5"}) {
            // The loop only counts three clicks; its variable is unused.
            Q_UNUSED(key)
            WindowTest::click(m_window, WindowTest::items(m_window, QStringLiteral("dialpadKey")).at(4));
        }
        QCOMPARE(WindowTest::item(m_window, QStringLiteral("dialpadNumber"))->property("text").toString(),
                 QStringLiteral("555"));
        // Recorded calls are cleared before dialling; the call button keeps dialpadText at 555 and
        // the call appears as one active communication.
        Driver::clearCalls();
        WindowTest::click(m_window, WindowTest::item(m_window, QStringLiteral("dialpadCall")));
        QCOMPARE(m_window->property("dialpadText").toString(), QStringLiteral("555"));
        // The number is called: the call shows among the active communications.
        QTRY_COMPARE(m_window->activeSelectionHandler()->model()->rowCount(), 1);

        // The history: the calls tab first, then each tab; the badge counts what is new.
        m_window->showHistory();
        // The history view's rows load asynchronously; there is one tab item per sorted tab model
        // row and the badge text is newCommsCount.
        QTRY_VERIFY(!WindowTest::items(m_window, QStringLiteral("historyRow")).isEmpty());
        QCOMPARE(WindowTest::items(m_window, QStringLiteral("historyTab")).size(),
                 qvariant_cast<QAbstractItemModel*>(contextProperty("timelinetabsSorted"))->rowCount());
        auto* history = qobject_cast<Orbic::Models::Timeline*>(m_objects.session->historyTimelineSource()->property("model").value<QObject*>());
        QVERIFY(history);
        // The tester watches the timeline selection model while tabs switch below.
        QAbstractItemModelTester historyTester(m_window->timelineSelectionHandler()->model(),
                                               QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(WindowTest::item(m_window, QStringLiteral("historyBadgeText"))->property("text").toString(),
                 QString::number(history->newCommsCount()));
        QVERIFY(WindowTest::saveScreenshot(m_window, QStringLiteral("main_window_history_calls")));
        for (int tab = 0; tab < WindowTest::items(m_window, QStringLiteral("historyTab")).size(); ++tab) {
            WindowTest::click(m_window, WindowTest::items(m_window, QStringLiteral("historyTab")).at(tab));
            for (QQuickItem* row : WindowTest::items(m_window, QStringLiteral("historyRow"))) {
                auto* entry = qobject_cast<Orbic::Models::TimelineEntry*>(row->property("entry").value<QObject*>());
                QVERIFY(entry);
                // Each tab's rows must have one entry type: filter flag 0 expects type 1, flag 1
                // expects type 0, and any other flag expects type 2.
                const int expected = m_window->timelineFilterFlag() == 0 ? 1 : m_window->timelineFilterFlag() == 1 ? 0 : 2;
                QCOMPARE(entry->getType(), expected);
            }
            QVERIFY(WindowTest::saveScreenshot(m_window, QStringLiteral("main_window_history_tab%1").arg(tab)));
        }
        QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(QLatin1Char('\n'))));
    }

    // Leaving the call logs marks them seen; a voice message is deleted after the question, on the server too.
    void theHistoryMarksCallsSeenAndDeletesVoiceMail()
    {
        TestSupport::QtWarningCapture warnings;
        // Visual voice mail gives the history its voice mail tab.
        Driver::setClientConfigValue(149, true);
        QVERIFY(signIn());
        makeWindow()->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        auto* history = qobject_cast<Orbic::Models::Timeline*>(m_objects.session->historyTimelineSource()->property("model").value<QObject*>());
        const int rows = history->rowCount();
        QVERIFY(rows > 0);

        m_window->showHistory();
        m_window->setFilterForTimelineTab(
            [this]() {
                auto* tabs = qvariant_cast<QAbstractItemModel*>(contextProperty("timelinetabsSorted"));
                for (int row = 0; row < tabs->rowCount(); ++row)
                    if (tabs->index(row, 0).data(291).toInt() == 1)
                        return row;
                return -1;
            }());
        QCOMPARE(m_window->timelineFilterFlag(), 1);
        // Calls are cleared so the counts below come only from leaving the history.
        Driver::clearCalls();
        // Leaving the tab with filter flag 1 clears missed calls once and records the visited time
        // once.
        m_window->showContactList();
        QCOMPARE(Driver::calls(QStringLiteral("Orbic::Models::Timeline::clearMissedCalls")).size(), 1);
        QCOMPARE(Driver::calls(QStringLiteral("Orbic::Models::Timeline::setLastCallLogsVisitedTime")).size(), 1);
        QVERIFY(history->lastCallLogsVisitedTime().isValid());

        // The voice mails tab; the first voice message is selected and deleted with its row's button.
        // (The menus' history entries name the kind they show.)
        QAction voiceMails;
        voiceMails.setProperty("timelineFilterType", 2);
        QObject::connect(&voiceMails, &QAction::triggered, m_window.data(), &QML::MainWindow::showHistory);
        voiceMails.trigger();
        QCOMPARE(m_window->timelineFilterFlag(), 2);
        QTRY_VERIFY(!WindowTest::items(m_window, QStringLiteral("historyRow")).isEmpty());
        // The demo account has two voice messages in this tab.
        QTRY_COMPARE(WindowTest::items(m_window, QStringLiteral("historyRow")).size(), 2);
        QQuickItem* first = WindowTest::items(m_window, QStringLiteral("historyRow")).first();
        WindowTest::click(m_window, first);
        QTRY_VERIFY(WindowTest::item(m_window, QStringLiteral("deleteVoiceMail")));
        QVERIFY(WindowTest::saveScreenshot(m_window, QStringLiteral("main_window_history_voicemail")));

        // In test mode message boxes are answered from a queue; the pending count reaching 0 shows
        // the box was shown and answered.
        Dialogs::MessageWindow::Testing::enable();
        // "No" keeps it.
        Dialogs::MessageWindow::Testing::queueAnswer(
            Dialogs::MessageWindow::Testing::Answer::clickButton(QDialogButtonBox::No));
        WindowTest::click(m_window, WindowTest::item(m_window, QStringLiteral("deleteVoiceMail")));
        QTRY_COMPARE(Dialogs::MessageWindow::Testing::pendingAnswers(), 0);
        QCOMPARE(Dialogs::MessageWindow::Testing::shownBoxes().last().text,
                 QStringLiteral("Are you sure you want to delete this message?"));
        // The question box is not modal; after a short wait the history still has all its rows.
        QVERIFY(!Dialogs::MessageWindow::Testing::shownBoxes().last().modal);
        QTest::qWait(20);
        QCOMPARE(history->rowCount(), rows);
        // The Delete key asks again; "Yes" deletes it on the server, then the row goes.
        Dialogs::MessageWindow::Testing::queueAnswer(
            Dialogs::MessageWindow::Testing::Answer::clickButton(QDialogButtonBox::Yes));
        // The selected entry's id is kept now, since the entry is gone once deleted.
        auto* selected = qobject_cast<Orbic::Models::TimelineEntry*>(
            m_window->timelineSelectionHandler()->selection().value(0));
        QVERIFY(selected);
        const QString id = selected->getEntryId();
        // The Delete key asks again; Yes deletes on the server with the id, removes the entry and
        // leaves one row of the two.
        m_window->triggerDeleteAction(Qt::Key_Delete);
        QTRY_COMPARE(history->rowCount(), rows - 1);
        QCOMPARE(Driver::calls(QStringLiteral("Orbic::Models::Timeline::deleteVoiceMail")).last().args,
                 QVariantList{id});
        QVERIFY(!history->entry(id));
        QTRY_COMPARE(WindowTest::items(m_window, QStringLiteral("historyRow")).size(), 1); // of the demo account's two
        // Answers and test mode are cleared so no queued answer reaches a later test.
        Dialogs::MessageWindow::Testing::reset();
        Dialogs::MessageWindow::Testing::enable(false);
        QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(QLatin1Char('\n'))));
    }

    // Adding a contact and a group, moving the contact between groups and removing both change the provider's data
    // and the list.
    void contactsAndGroupsAreAddedMovedAndRemoved()
    {
        TestSupport::QtWarningCapture warnings;
        QVERIFY(signIn());
        makeWindow()->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        Orbic::Contacts::Contacts* store = m_objects.session->contactsManager().Ptr();
        auto* contactModel = qvariant_cast<QAbstractItemModel*>(contextProperty("contactModel"));
        QAbstractItemModelTester tester(contactModel, QAbstractItemModelTester::FailureReportingMode::QtTest);

        // A contact: the Add Contact entry opens an empty card, which adds it. (The card's menu reaches for the
        // application's main window, which this suite has not.)
        expectConnectFailures();
        // The directory is left empty for the card.
        Orbic::Testing::DirectoryDriver::setEntries(QJsonArray{});
        const int before = store->contacts().size();
        m_window->addContactTriggered();
        QML::ContactCard* card = nullptr;
        // The card is its own top-level window: the lambda searches all of them, and the
        // assignment inside QTRY_VERIFY keeps the card once found.
        QTRY_VERIFY((card = [this]() -> QML::ContactCard* {
            for (QWindow* window : QGuiApplication::topLevelWindows())
                if (auto* found = qobject_cast<QML::ContactCard*>(window))
                    return found;
            return nullptr;
        }()));
        QVERIFY(card->addMode());
        QVERIFY(card->setFieldText(Models::FieldData::DisplayNameField, QStringLiteral("Nora North")));
        QVERIFY(card->setFieldText(Models::FieldData::JidField, QStringLiteral("nora.north@halvor.example")));
        // Adding is asynchronous; the store grows by one and the new contact is found by its JID.
        card->addContact();
        QTRY_COMPARE(store->contacts().size(), before + 1);
        Orbic::Contacts::IContact* nora = store->getContactByJid(QStringLiteral("nora.north@halvor.example"));
        QVERIFY(nora);
        const int noraId = nora->getId();

        // A group.
        m_window->addNewGroup(QStringLiteral("Suppliers"));
        Orbic::Contacts::GroupPtr suppliers;
        // Found by name; with duplicates the last in store order wins.
        for (const Orbic::Contacts::GroupPtr& group : store->getGroups())
            if (group->getName() == QStringLiteral("Suppliers"))
                suppliers = group;
        QVERIFY(suppliers);
        QVERIFY(m_window->hasGroups());
        // The store is asked to add exactly this group name.
        QCOMPARE(Driver::calls(QStringLiteral("Orbic::Contacts::Contacts::addGroup")).last().args,
                 QVariantList{QStringLiteral("Suppliers")});

        // Ann moves from her group to the new one.
        int annGroup = 0;
        // The old group is the last non-built-in group other than the new one that holds the
        // contact; 0 remains if none does, which fails the next check.
        for (const Orbic::Contacts::GroupPtr& group : store->getGroups())
            if (!group->isBuiltIn() && group != suppliers && store->groupMembers(group->getId()).contains(store->getContact(KAnn)))
                annGroup = group->getId();
        QVERIFY(annGroup > 0);
        QTRY_VERIFY(contactRow(KAnn) >= 0);
        m_window->contactSelectionHandler()->select(contactRow(KAnn), 0);
        // Added to the new group before removal from the old one, so the contact is in some group
        // throughout.
        m_window->addContactsToGroupTriggered(suppliers->getId());
        m_window->removeContactsFromGroupTriggered(annGroup);
        QCOMPARE(store->groupMembers(suppliers->getId()), QList<Orbic::Contacts::IContact*>{store->getContact(KAnn)});
        QVERIFY(!store->groupMembers(annGroup).contains(store->getContact(KAnn)));
        // True when a row for the contact lies under the named group heading, as contactGroupName
        // reports it.
        const auto annUnder = [this](const QString& groupName) {
            auto* model = qvariant_cast<QAbstractItemModel*>(contextProperty("contactModel"));
            for (int row = 0; row < model->rowCount(); ++row) {
                auto* contact = qobject_cast<Orbic::Contacts::IContact*>(
                    model->index(row, 0).data(Orbic::Models::ContactRole).value<QObject*>());
                if (contact && contact->getId() == KAnn && m_window->contactGroupName(row) == groupName)
                    return true;
            }
            return false;
        };
        QTRY_VERIFY(annUnder(QStringLiteral("Suppliers")));
        QVERIFY(WindowTest::saveScreenshot(m_window, QStringLiteral("main_window_moved_contact")));

        // Removing the new contact asks first; "No" keeps it, "Yes" removes it.
        Dialogs::MessageWindow::Testing::enable();
        QTRY_VERIFY(contactRow(noraId) >= 0);
        m_window->contactSelectionHandler()->select(contactRow(noraId), 0);
        Dialogs::MessageWindow::Testing::queueAnswer(
            Dialogs::MessageWindow::Testing::Answer::clickButton(QDialogButtonBox::No));
        // No keeps the contact; the question names the contact being removed.
        m_window->removeContactsTriggered();
        QVERIFY(store->getContact(noraId));
        QCOMPARE(Dialogs::MessageWindow::Testing::shownBoxes().last().text,
                 QStringLiteral("Are you sure you want to remove Nora North from your contact list?"));
        Dialogs::MessageWindow::Testing::queueAnswer(
            Dialogs::MessageWindow::Testing::Answer::clickButton(QDialogButtonBox::Yes));
        // The Delete key asks again and Yes removes the contact from the store at once; its list
        // row goes afterwards.
        m_window->triggerDeleteAction(Qt::Key_Delete);
        QVERIFY(!store->getContact(noraId));
        QTRY_COMPARE(contactRow(noraId), -1);

        // The group goes; Ann is in no user group then.
        QVERIFY(store->removeGroup(suppliers->getId()));
        QVERIFY(store->groupMembers(annGroup).isEmpty() || !store->groupMembers(annGroup).contains(store->getContact(KAnn)));
        Dialogs::MessageWindow::Testing::reset();
        Dialogs::MessageWindow::Testing::enable(false);
        // Only the card's reach for the application's window is expected.
        for (const QString& warning : warnings.warnings())
            QVERIFY2(warning.contains(QStringLiteral("showAndActivate")), qPrintable(warning));
    }

    // The Redi Vavezoded window is made once, beside the main window; the menu's command shows it.
    void theRediVavezodedWindowIsMadeOnceBesideTheMainWindow()
    {
        QVERIFY(signIn());
        // Placed at a known spot so the second window's position can be checked against it.
        makeWindow()->setGeometry(100, 100, 300, 500);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        // Stored false first, so the true read below comes from showBlfWindow.
        Orbic::Settings(Orbic::Settings::UserSettings).setValue(QStringLiteral("settings/showRediVavezodedWindow"), false);
        // With false no window is made; with true one is made, and a second call with true returns
        // the same object.
        m_window->createBlfWindow(false);
        QVERIFY(!m_window->blfWindow());
        m_window->createBlfWindow(true);
        QPointer<QObject> blf = m_window->blfWindow();
        QVERIFY(blf);
        m_window->createBlfWindow(true);
        QCOMPARE(m_window->blfWindow(), blf.data());
        auto* window = qobject_cast<QML::BlfWindow*>(blf.data());
        // Made hidden; showBlfWindow shows it and stores true.
        QVERIFY(!window->isVisible());
        m_window->showBlfWindow();
        QTRY_VERIFY(window->isVisible());
        QVERIFY(Orbic::Settings(Orbic::Settings::UserSettings).value(QStringLiteral("settings/showRediVavezodedWindow")).toBool());
        const QRect main = m_window->frameGeometry();
        // It must start just right of the main window's frame, or lie wholly to its left.
        QVERIFY2(window->x() == main.right() + 1 || window->frameGeometry().right() < main.left(),
                 qPrintable(QStringLiteral("%1 beside %2").arg(window->x()).arg(main.right())));
        // Deleting the main window takes the second window with it.
        delete m_window;
        QTRY_VERIFY(blf.isNull());
    }
};

// Test entry point that runs this class's private slots.
HARNESS_TEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
