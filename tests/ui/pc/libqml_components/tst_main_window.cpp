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

const int KAnn = 101;
const int KOnlineContacts = 6; // of the demo user's eight contacts

QString pinnedFolder(const QString& home)
{
    return home + QStringLiteral("/AppData/Roaming/Microsoft/Internet Explorer/Quick Launch/User Pinned/TaskBar");
}

} // namespace

class TestMainWindow : public OrbicTest::OrbicTestCase
{
    Q_OBJECT

private:
    SessionTest::SessionObjects m_objects;
    std::unique_ptr<Providers::MenuActionProvider> m_actions;
    std::unique_ptr<Utils::Settings::SettingsModel> m_settingsModel;
    std::unique_ptr<Utils::ImageProviderHelper> m_imageProviders;
    QPointer<QML::MainWindow> m_window;

    // Signs the demo user in (the sub-sessions connected) and makes the session's objects as the application does.
    bool signIn()
    {
        if (!m_objects.signIn())
            return false;
        const auto xmppConnected = [this]() {
            return m_objects.session->xmppSession()->getState() == SubSession::Connected;
        };
        if (!QTest::qWaitFor(xmppConnected, 5000))
            return false;
        m_objects.build();
        m_actions = std::make_unique<Providers::MenuActionProvider>(nullptr);
        m_settingsModel = std::make_unique<Utils::Settings::SettingsModel>(nullptr, nullptr);
        m_settingsModel->createPages(m_objects.session);
        m_imageProviders = std::make_unique<Utils::ImageProviderHelper>(nullptr);
        m_imageProviders->addSessionImageProviders(m_objects.factory->createAvatarImageProvider(), nullptr);
        return true;
    }

    QML::MainWindow* makeWindow(bool activate = true)
    {
        m_window = new QML::MainWindow(m_objects.fixture->client.get(), m_objects.factory.get(), m_actions.get(),
                                       m_objects.session->historyTimelineSource(), m_objects.windowManager.get(),
                                       m_settingsModel.get(), false, nullptr);
        if (activate)
            m_window->activate();
        return m_window;
    }

    QQuickItem* activeView() const { return WindowTest::item(m_window, QStringLiteral("activeView")); }

    QVariant contextProperty(const char* name) const
    {
        return QQmlEngine::contextForObject(m_window->rootObject())->contextProperty(QString::fromLatin1(name));
    }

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
        Orbic::Testing::SessionSetup setup;
        setup.contactId = KAnn;
        setup.flags = 2;
        QVERIFY(Driver::createCommunicationSession(m_objects.session, setup));
        QTRY_COMPARE(m_window->activeSelectionHandler()->model()->rowCount(), 1);
    }

private slots:
    void initTestCase() { WindowTest::setUpEngine(this); }

    void init()
    {
        OrbicTest::OrbicTestCase::init();
        QCoreApplication::setApplicationName(QStringLiteral("Halvor Parlance"));
    }

    void cleanup()
    {
        delete m_window;
        if (m_imageProviders)
            m_imageProviders->removeSessionImageProviders();
        m_imageProviders.reset();
        m_settingsModel.reset();
        m_actions.reset();
        m_objects.reset();
        OrbicTest::OrbicTestCase::cleanup();
    }

    void sceneShowsTheSessionAndSwitchesViews()
    {
        TestSupport::QtWarningCapture warnings;
        QVERIFY(signIn());
        makeWindow()->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        QCOMPARE(m_window->title(), QStringLiteral("Halvor Parlance"));

        QCOMPARE(WindowTest::item(m_window, QStringLiteral("ownName"))->property("text").toString(),
                 QStringLiteral("Demo User"));
        QCOMPARE(WindowTest::item(m_window, QStringLiteral("ownAvailability"))->property("text").toString(),
                 QStringLiteral("Available"));
        // Each group that has members is headed by its name, in the store's order (as far as the list shows).
        QStringList expected;
        Orbic::Contacts::Contacts* store = m_objects.session->contactsManager().Ptr();
        for (const Orbic::Contacts::GroupPtr& group : store->getGroups()) {
            if (!store->groupMembers(group->getId()).isEmpty())
                expected << group->getName();
        }
        QStringList headings;
        for (QQuickItem* heading : WindowTest::items(m_window, QStringLiteral("groupHeading")))
            headings << heading->childItems().first()->property("text").toString();
        QVERIFY(headings.size() >= 2);
        QCOMPARE(headings, expected.mid(0, headings.size()));
        QCOMPARE(m_window->contactGroupName(0), expected.first());
        QVERIFY(!WindowTest::item(m_window, QStringLiteral("activeCommunicationsArea")));

        startCallWithAnn();
        QTRY_VERIFY(WindowTest::item(m_window, QStringLiteral("communicationTitle")));
        QCOMPARE(WindowTest::item(m_window, QStringLiteral("communicationTitle"))->property("text").toString(),
                 QStringLiteral("Ann Archer"));
        QTest::mouseMove(m_window, QPoint(5, 5));
        QVERIFY(WindowTest::saveScreenshot(m_window, QStringLiteral("main_window")));

        QCOMPARE(m_window->activeView(), QString::fromLatin1(QML::MainWindow::KContactsView));
        QCOMPARE(m_window->helpContext(), QStringLiteral("contactsView"));
        m_window->showSettings();
        QCOMPARE(activeView()->state(), QStringLiteral("settingsView"));
        QCOMPARE(m_window->activeView(), QStringLiteral("settingsView"));
        // The panel opens on General; its page list offers every page of the model.
        QTRY_VERIFY(WindowTest::item(m_window, QStringLiteral("settingsPageSelector")));
        QCOMPARE(m_settingsModel->activePageType(), 0);
        QCOMPARE(m_window->helpContext(), QStringLiteral("general"));
        WindowTest::click(m_window, WindowTest::item(m_window, QStringLiteral("settingsPageSelector")));
        QTRY_COMPARE(WindowTest::items(m_window, QStringLiteral("settingsPageRow")).size(), m_settingsModel->rowCount());
        WindowTest::click(m_window, WindowTest::items(m_window, QStringLiteral("settingsPageRow")).at(1));
        QTRY_COMPARE(m_settingsModel->activePageType(), m_settingsModel->pages().at(1)->getType());
        QCOMPARE(m_window->helpContext(), m_settingsModel->getActivePage()->getHelpContext());
        QVERIFY(WindowTest::saveScreenshot(m_window, QStringLiteral("main_window_settings")));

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
        QQuickItem* availability = WindowTest::item(m_window, QStringLiteral("ownAvailability"));
        WindowTest::click(m_window, availability);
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
        QTest::addColumn<bool>("history");
        QTest::newRow("with the session's history") << true;
        QTest::newRow("without history") << false;
    }

    void activatePublishesTheSessionObjects()
    {
        QFETCH(bool, history);
        QVERIFY(Driver::setSessionPart(QStringLiteral("historyTimeline"), history));
        QVERIFY(signIn());
        makeWindow();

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
        QCOMPARE(contextProperty("timelineSelectionHandler").value<QObject*>() != nullptr, history);
        QCOMPARE(contextProperty("proxyTimelineModel").value<QObject*>() != nullptr, history);
        QCOMPARE(m_window->property("commsSessionUiHelper").value<QObject*>(),
                 static_cast<QObject*>(m_objects.factory->getCommunicationSessionUiHelper()));
        QCOMPARE(m_window->property("configXml").value<QObject*>(),
                 static_cast<QObject*>(m_objects.factory->getConfigXML()));
        QCOMPARE(m_window->property("settingsModel").value<QObject*>(), static_cast<QObject*>(m_settingsModel.get()));
        QCOMPARE(m_window->webCachePath(), m_objects.session->dataPath() + QStringLiteral("/WebCache"));
        QCOMPARE(m_window->ownContact(), static_cast<QObject*>(m_objects.session->contactsManager()->getContact(0)));
        QCOMPARE(m_window->hasVuDevo(), m_objects.session->vudevoController() != nullptr);
        QVERIFY(m_window->hasGroups());
        QCOMPARE(m_window->onlineContactsCount(), KOnlineContacts);
        QVERIFY(m_window->formCommunicationTitleChangeProperty().isEmpty());

        auto* contacts = qvariant_cast<QAbstractItemModel*>(contextProperty("contactModel"));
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
        Driver::setClientConfigValue(455, configured);
        QVERIFY(signIn());
        makeWindow();
        QObject* handler = m_window->webButtonHandler();
        QObject* helper = m_window->webButtonUiHelper();
        QCOMPARE(handler, configured ? static_cast<QObject*>(m_objects.session->webButtonHandler()) : nullptr);
        QCOMPARE(helper != nullptr, configured);
        if (!configured)
            return;
        // The helper's invitation links leave through the window.
        QSignalSpy relayed(m_window.data(), SIGNAL(dornLinkClicked(QString)));
        QVERIFY(QMetaObject::invokeMethod(helper, "dornLinkClicked", Q_ARG(QString, QStringLiteral("dorn:abc"))));
        QCOMPARE(relayed.count(), 1);
        QCOMPARE(relayed.at(0).at(0).toString(), QStringLiteral("dorn:abc"));
    }

    void savedGeometryIsRestoredAndSavedAgain()
    {
        QVERIFY(signIn());
        Orbic::Settings settings(Orbic::Settings::ApplicationSettings);
        settings.setValue(QStringLiteral("mainwindowpos/x"), 20);
        settings.setValue(QStringLiteral("mainwindowpos/y"), 10);
        settings.setValue(QStringLiteral("mainwindowsize/w"), 300);
        settings.setValue(QStringLiteral("mainwindowsize/h"), 440);
        makeWindow();
        QVERIFY(log().contains(QStringLiteral("x:20, y:10, w:300, h:440"), 2));
        QCOMPARE(m_window->geometry(), QRect(20, 10, 300, 440));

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
        for (const char* name : {"leftpaneButtonsModel", "leftpaneButtonsSorted", "timelinetabsModel",
                                 "timelinetabsSorted", "badgeHandler"}) {
            QVERIFY2(contextProperty(name).value<QObject*>(), name);
        }
        QQmlEngine* engine = qmlEngine(m_window->rootObject());
        QVERIFY(engine);
        QVERIFY(engine->imageProvider(QStringLiteral("badge")));
        QCOMPARE(contextProperty("badgeHandler").value<QObject*>()->property("badgeCount").toInt(), 0);

        m_window->showSettings();
        QCOMPARE(activeView()->property("state").toString(), QStringLiteral("settingsView"));
        delete m_window;
        QCOMPARE(Orbic::Settings(Orbic::Settings::UserSettings).value(QStringLiteral("mainWindow/leftpane")).toString(),
                 QStringLiteral("settings-button"));
        // The engine outlives the window; the provider went with it.
        QVERIFY(!engine->imageProvider(QStringLiteral("badge")));

        makeWindow();
        QCOMPARE(activeView()->property("state").toString(), QStringLiteral("settingsView"));
    }

    void nothingSavedLeavesThePlaceToTheWindowManager()
    {
        QVERIFY(signIn());
        makeWindow();
        QVERIFY(log().contains(QStringLiteral("x:0, y:0, w:0, h:0"), 2));
        // Nothing lies on a screen: the window is centred on the primary screen at its own size.
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(area.contains(m_window->geometry().center(), true));
        QVERIFY(m_window->width() >= 245);
    }

    void sizeLimits_data()
    {
        QTest::addColumn<QVariantMap>("config");
        QTest::addColumn<QSize>("minimum");
        QTest::newRow("no extras") << QVariantMap() << QSize(245, 424);
        QTest::newRow("banner") << QVariantMap{{"436", true}, {"438", 50}} << QSize(245, 474);
        QTest::newRow("banner height without banner") << QVariantMap{{"438", 50}} << QSize(245, 424);
        // The call buttons' pictures are not there: they widen nothing.
        QTest::newRow("transfer, conference and park")
            << QVariantMap{{"186", true}, {"187", true}, {"188", true}} << QSize(245, 424);
    }

    void sizeLimits()
    {
        QFETCH(QVariantMap, config);
        QFETCH(QSize, minimum);
        for (auto it = config.constBegin(); it != config.constEnd(); ++it)
            Driver::setClientConfigValue(it.key().toInt(), it.value());
        QVERIFY(signIn());
        makeWindow();
        QCOMPARE(m_window->minimumWindowSize(), minimum);
        QCOMPARE(m_window->minimumSize(), minimum);
        const QRect area = m_window->screen()->availableGeometry();
        QCOMPARE(m_window->maximumWindowSize(), QSize(400, area.height()));
    }

    void closingHidesAndKeepsTheWindow()
    {
        QVERIFY(signIn());
        makeWindow()->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        m_window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(m_window);
        QVERIFY(!m_window->isVisible());
        m_window->showAndActivate();
        QVERIFY(m_window->isVisible());
    }

    void pinnedToTheTaskBar_data()
    {
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("pinned");
        const QString program = QStringLiteral("c:\\Program Files\\Halvor\\Parlance.exe");
        QTest::newRow("a shortcut names the program") << "target=C:\\Program Files\\Halvor\\Parlance.exe;" << program
                                                      << true;
        QTest::newRow("the drive letter is compared upper-cased") << "C:\\Program Files\\Halvor\\Parlance.exe"
                                                                  << "C:\\Program Files\\Halvor\\Parlance.exe" << true;
        QTest::newRow("another program") << "C:\\Program Files\\Other\\Other.exe" << program << false;
        QTest::newRow("no program path") << "C:\\Program Files\\Halvor\\Parlance.exe" << "" << false;
        QTest::newRow("no pinned folder") << QString() << program << false;
    }

    void pinnedToTheTaskBar()
    {
        QFETCH(QString, shortcut);
        QFETCH(QString, program);
        QFETCH(bool, pinned);
        QTemporaryDir home;
        if (!shortcut.isNull()) {
            QVERIFY(QDir().mkpath(pinnedFolder(home.path())));
            QFile other(pinnedFolder(home.path()) + QStringLiteral("/Mail.lnk"));
            QVERIFY(other.open(QIODevice::WriteOnly));
            other.write("C:\\Program Files\\Mail\\Mail.exe");
            other.close();
            QFile link(pinnedFolder(home.path()) + QStringLiteral("/Parlance.lnk"));
            QVERIFY(link.open(QIODevice::WriteOnly));
            link.write(shortcut.toLatin1());
        }
        QCOMPARE(QML::MainWindow::isPinnedToTaskbar(home.path(), program), pinned);
    }

    void alwaysOnTopIsRememberedAndShownInTheMenu()
    {
        QVERIFY(signIn());
        makeWindow()->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        QAction* onTop = m_actions->getAction(Providers::AlwaysOnTop);
        QVERIFY(onTop->isCheckable());
        QVERIFY(!onTop->isChecked());
        Orbic::Settings userSettings(Orbic::Settings::UserSettings);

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
        QSignalSpy opened(m_window.data(), SIGNAL(openSettingsPage(Utils::Settings::SettingsPageType::Value,
                                                                    Utils::Settings::SettingsSectionType::Value,
                                                                    Utils::Settings::SettingsItemTextId::Value)));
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
        QCOMPARE(groupsModel()->filter(), int(Orbic::Models::Groups::FilterAll));
        QVERIFY(m_window->showOfflineContacts());
        m_window->contactSelectionHandler()->select(contactRow(KAnn), 0);
        QVERIFY(!m_window->contactSelectionHandler()->selection().isEmpty());
        QSignalSpy changed(m_window.data(), SIGNAL(showOfflineContactsChanged()));

        QAction* showOffline = m_actions->getAction(Providers::ShowOfflineContacts);
        showOffline->setCheckable(true);
        showOffline->setChecked(true);
        showOffline->trigger(); // unchecks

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
        groupsModel()->setFilter(Orbic::Models::Groups::FilterAll);
        makeWindow();
        QCOMPARE(groupsModel()->filter(), int(Orbic::Models::Groups::FilterOnline));
    }

    void withoutXmppFeaturesTheListActionsStayUnconnected()
    {
        Driver::setClientConfigValue(404, false);
        QVERIFY(signIn());
        makeWindow();
        QSignalSpy statusChanged(m_window.data(), SIGNAL(showStatusChanged()));
        QSignalSpy expandedChanged(m_window.data(), SIGNAL(ownPresenceExpandedChanged()));

        m_actions->getAction(Providers::ShowOfflineContacts)->trigger();
        m_actions->getAction(Providers::ShowStatus)->trigger();
        QCOMPARE(groupsModel()->filter(), int(Orbic::Models::Groups::FilterAll));
        QVERIFY(statusChanged.isEmpty());

        QVERIFY(!m_window->ownPresenceExpanded());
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
        QVERIFY(m_window->ownPresenceExpanded());
        QSignalSpy changed(m_window.data(), SIGNAL(ownPresenceExpandedChanged()));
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
        QVERIFY(!m_window->showStatus());
        QAction* status = m_actions->getAction(Providers::ShowStatus);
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
        QTest::addColumn<bool>("contactsFirst");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("otherKept");
        QTest::newRow("contact after communication") << false << 0 << false;
        QTest::newRow("contact after communication, Ctrl") << false << int(Qt::ControlModifier) << true;
        QTest::newRow("communication after contact") << true << 0 << false;
        QTest::newRow("communication after contact, Ctrl") << true << int(Qt::ControlModifier) << true;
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
        Utils::SelectionHandlerBase* first = contactsFirst ? contacts : active;
        Utils::SelectionHandlerBase* second = contactsFirst ? active : contacts;
        const int firstRow = contactsFirst ? contactRow(KAnn) : 0;
        const int secondRow = contactsFirst ? 0 : contactRow(KAnn);

        first->select(firstRow, 0);
        QCOMPARE(first->selection().size(), 1);
        second->select(secondRow, modifiers);
        QCOMPARE(second->selection().size(), 1);
        QCOMPARE(first->selection().size(), otherKept ? 1 : 0);
    }

    void switchingViewsClearsTheContactSelection()
    {
        QVERIFY(signIn());
        makeWindow();
        QSignalSpy lookup(m_window.data(), SIGNAL(selectActiveSession()));
        m_window->contactSelectionHandler()->select(contactRow(KAnn), 0);
        const QDateTime before = m_window->activeViewTime();
        m_window->showSettings();
        QVERIFY(m_window->contactSelectionHandler()->selection().isEmpty());
        QVERIFY(m_window->activeViewTime() >= before);
        QCOMPARE(lookup.count(), 1);
    }

    void shortcutCallAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("callable");
        QTest::newRow("sip address unchanged") << "sip:ann (work)@halvor.example" << "sip:ann (work)@halvor.example";
        QTest::newRow("brackets, blanks and dashes") << "(555) 010-0123" << "5550100123";
        QTest::newRow("dialling signs kept") << "+1 555 0100,,123#*" << "+15550100,,123#*";
        QTest::newRow("SIP in capitals is a number") << "SIP:2011" << "2011";
        QTest::newRow("nothing callable") << "call me" << "";
    }

    void shortcutCallAddress()
    {
        QFETCH(QString, address);
        QFETCH(QString, callable);
        QCOMPARE(QML::MainWindow::callableShortcutAddress(address), callable);
    }

    void shortcutCallsAreTakenByTheWindow()
    {
        QVERIFY(signIn());
        makeWindow();
        bool accepted = false;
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
        QVERIFY(Driver::setSubSessionState(SubSession::XMPP, SubSession::Reconnecting));
        QVERIFY(Driver::setSubSessionState(SubSession::XMPP, SubSession::Connecting));
        QVERIFY(!m_window->xmppConnected());
        QCOMPARE(xmpp.count(), 1);
        QVERIFY(Driver::setSubSessionState(SubSession::XMPP, SubSession::Connected));
        QVERIFY(m_window->xmppConnected());
        QCOMPARE(xmpp.count(), 2);

        // People going offline.
        QSignalSpy online(m_window.data(), SIGNAL(onlineContactsCountChanged()));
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
        QObject::connect(m_objects.fixture->client.get(), &Orbic::Client::sessionClosed, m_window.data(),
                         &QML::MainWindow::cbSessionClosed);
        QSignalSpy closed(m_objects.fixture->relay.get(), &OrbicTest::Relay::closed);
        m_objects.fixture->signOut->trigger();
        QVERIFY(Harness::waitForSignals(closed));
        QTRY_VERIFY(m_window.isNull());
        QVERIFY(log().contains(QStringLiteral("Session closed: the main window goes"), 2));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(QLatin1Char('\n'))));
    }
};

HARNESS_TEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
