// The main window's search over a session signed in through the simulated client: the search field in the real
// scene (the second of quiet, the emptied field at once, Enter calls), the result groups of the own contacts and
// the directory, and the directory that never answers or fails.

#include "orbic_test_support.h"
#include "qt_message_capture.h"
#include "session_objects_fixture.h"
#include "window_test_support.h"

#include "libqml/components/main_window.h"
#include "Providers/avatar_image_provider.h"
#include "Providers/factory.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Search/search.h"
#include "Utils/Search/search_manager.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/contact_selection_handler.h"
#include "Utils/timeline_selection_handler.h"
#include "Utils/image_provider_helper.h"

#include <Orbic/Contacts/IContact.h>
#include <Orbic/Contacts/IGroup.h>
#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/Properties.h>
#include <Orbic/Models/RowListModel.h>
#include <Orbic/Sessions/SubSession.h>
#include <Orbic/Testing/DirectoryDriver.h>
#include <Orbic/Testing/Driver.h>
#include <Orbic/Models/Timeline.h>
#include <Orbic/Settings.h>

#include <QAbstractItemModelTester>
#include <QAction>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QSignalSpy>
#include <QQmlContext>
#include <QQmlEngine>

#include <memory>

using Orbic::Sessions::SubSession;
using Orbic::Testing::DirectoryDriver;
using Orbic::Testing::Driver;

class TestMainWindowSearch : public OrbicTest::OrbicTestCase
{
    Q_OBJECT

private:
    SessionTest::SessionObjects m_objects;
    std::unique_ptr<Providers::MenuActionProvider> m_actions;
    std::unique_ptr<Utils::Settings::SettingsModel> m_settingsModel;
    std::unique_ptr<Utils::ImageProviderHelper> m_imageProviders;
    QPointer<QML::MainWindow> m_window;

    // Signs the demo user in and waits up to 5000 ms for the chat sub-session to report Connected.
    // Only then does it build the session objects and the providers that the window takes as raw
    // pointers. It returns false if sign-in fails or the connection does not come in time, so
    // callers wrap it in QVERIFY.
    bool signIn()
    {
        if (!m_objects.signIn())
            return false;
        // Polled by qWaitFor until it returns true or the 5000 ms run out.
        const auto xmppConnected = [this]() {
            return m_objects.session->xmppSession()->getState() == SubSession::Connected;
        };
        if (!QTest::qWaitFor(xmppConnected, 5000))
            return false;
        // Built only after the chat is connected, so that the objects see a live session.
        m_objects.build();
        m_actions = std::make_unique<Providers::MenuActionProvider>(nullptr);
        m_settingsModel = std::make_unique<Utils::Settings::SettingsModel>(nullptr, nullptr);
        // The settings pages need the signed-in session, so they can only be created after
        // build().
        m_settingsModel->createPages(m_objects.session);
        m_imageProviders = std::make_unique<Utils::ImageProviderHelper>(nullptr);
        // Registered here and removed again in cleanup, before the helper is reset.
        m_imageProviders->addSessionImageProviders(m_objects.factory->createAvatarImageProvider(), nullptr);
        return true;
    }

    // Builds the main window over the objects that signIn made, so signIn must have succeeded
    // first. It activates the window but neither sizes nor shows it; callers chain resize() and
    // show() as the test needs. The window is also kept in m_window for cleanup.
    QML::MainWindow* makeWindow()
    {
        m_window = new QML::MainWindow(m_objects.fixture->client.get(), m_objects.factory.get(), m_actions.get(),
                                       m_objects.session->historyTimelineSource(), m_objects.windowManager.get(),
                                       m_settingsModel.get(), false, nullptr);
        m_window->activate();
        return m_window;
    }

    // Reads the model that the scene's QML context exposes as "contactModel". qvariant_cast yields
    // null when the property is missing or holds no model, and m_window must already exist.
    QAbstractItemModel* contactModel() const
    {
        return qvariant_cast<QAbstractItemModel*>(
            QQmlEngine::contextForObject(m_window->rootObject())->contextProperty(QStringLiteral("contactModel")));
    }

    // The rows of the search results: "# name" for a heading, the contact's name for a match.
    QStringList searchRows() const
    {
        QStringList rows;
        QAbstractItemModel* model = m_window->searchModel();
        // A null search model gives an empty list. A result such as "# Contacts|Ann Archer|#
        // Directory" comes from ItemTypeRole 0 on both heading rows.
        for (int row = 0; model && row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            if (index.data(Orbic::Models::ItemTypeRole).toInt() == 0)
                rows << QStringLiteral("# ") + index.data(Qt::DisplayRole).toString();
            else
                rows << index.data(Qt::DisplayRole).toString();
        }
        return rows;
    }

    // Returns the group object behind the first row displayed as "Directory". It is null when no
    // such row exists or the row's GroupRole holds no IGroup.
    Orbic::Contacts::IGroup* directoryGroup() const
    {
        QAbstractItemModel* model = m_window->searchModel();
        for (int row = 0; model && row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            if (index.data(Qt::DisplayRole).toString() == QStringLiteral("Directory"))
                return qobject_cast<Orbic::Contacts::IGroup*>(index.data(Orbic::Models::GroupRole).value<QObject*>());
        }
        return nullptr;
    }

    void typeText(const QString& text)
    {
        // Each character goes through toLatin1 as one key click, so only Latin-1 text can be typed
        // this way.
        for (const QChar c : text)
            QTest::keyClick(m_window.data(), c.toLatin1());
    }

    // Hands the text straight to the window's handler, bypassing the field, then waits up to 3000
    // ms for the search timer to stop, which means the delayed search has run.
    void searchAndWait(const QString& text)
    {
        m_window->searchTextChanged(text);
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->isSearchTimerActive(), 3000);
    }

    // The names of the contact list's rows of one group, in the list's order.
    QStringList groupNames(const QString& group) const
    {
        QStringList names;
        QAbstractItemModel* model = contactModel();
        // Walks every row of the contact list and keeps those the window places under the given
        // group. A row without a contact still counts, as an empty name, so the sizes checked stay
        // true.
        for (int row = 0; row < model->rowCount(); ++row) {
            if (m_window->contactGroupName(row) != group)
                continue;
            const auto* contact = qobject_cast<const Orbic::Contacts::IContact*>(
                model->index(row, 0).data(Orbic::Models::ContactRole).value<QObject*>());
            names << (contact ? contact->getName() : QString());
        }
        return names;
    }

    // Null when nothing is selected or more than one object is, so a match can be compared as a
    // single object.
    QObject* selectedObject() const
    {
        const QList<QObject*> selection = m_window->contactSelectionHandler()->selection();
        return selection.size() == 1 ? selection.first() : nullptr;
    }

private slots:
    void initTestCase() { WindowTest::setUpEngine(this); }

    void init()
    {
        OrbicTest::OrbicTestCase::init();
        // Set before each test, since the application name feeds what the session and the settings
        // use.
        QCoreApplication::setApplicationName(QStringLiteral("Halvor Parlance"));
    }

    void cleanup()
    {
        // The window goes first because it holds raw pointers to the providers, the settings
        // model, the actions and the session objects reset below. QPointer makes the delete a
        // no-op when no window was made.
        delete m_window;
        if (m_imageProviders)
            m_imageProviders->removeSessionImageProviders();
        m_imageProviders.reset();
        m_settingsModel.reset();
        m_actions.reset();
        m_objects.reset();
        // Clears the never-answering and failure modes set by a test, so they do not leak into the
        // next one.
        DirectoryDriver::reset();
        OrbicTest::OrbicTestCase::cleanup();
    }

    // Typing in the real field waits for a second of quiet, emptying it shows all contacts at once, the groups
    // of the own contacts and the directory fill, and Enter calls what was typed without waiting.
    void searchFieldInTheScene()
    {
        // Collects every Qt warning raised while the test runs; the last step requires the
        // collection to be empty.
        TestSupport::QtWarningCapture warnings;
        QVERIFY(signIn());
        makeWindow()->resize(380, 640);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        // The testers check the models' change signals for consistency for as long as they live,
        // which is to the end of the test.
        QAbstractItemModelTester groupsTester(m_window->searchModel(),
                                              QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester listTester(contactModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QQuickItem* field = WindowTest::item(m_window, QStringLiteral("searchField"));
        QVERIFY(field);

        // The field needs active focus for the key clicks sent to the window to land in it.
        field->forceActiveFocus();
        typeText(QStringLiteral("ar"));
        QCOMPARE(field->property("text").toString(), QStringLiteral("ar"));
        // Right after typing, the timer is running and the view is still the contact list; the
        // search view only comes after the second of quiet.
        QVERIFY(m_window->isSearchTimerActive());
        QVERIFY(!m_window->isSearchView());
        QTRY_VERIFY_WITH_TIMEOUT(m_window->isSearchView(), 3000);
        // Waits until the search manager no longer reports searching for 1, so the result groups
        // are complete before they are read.
        QTRY_VERIFY(!m_window->searchManager()->isSearching(1));
        QVERIFY(searchRows().contains(QStringLiteral("# Contacts")));
        QVERIFY(searchRows().contains(QStringLiteral("# Directory")));
        QVERIFY2(searchRows().contains(QStringLiteral("Ann Archer")), qPrintable(searchRows().join(QLatin1Char('|'))));
        QTRY_VERIFY(WindowTest::item(m_window, QStringLiteral("searchView"))->isVisible());
        // The pointer moves to a corner so that no hover highlight appears in the screenshot.
        QTest::mouseMove(m_window, QPoint(5, 5));
        QVERIFY(WindowTest::saveScreenshot(m_window, QStringLiteral("main_window_search")));

        // Escape empties the field: all contacts at once.
        QTest::keyClick(m_window.data(), Qt::Key_Escape);
        QCOMPARE(field->property("text").toString(), QString());
        QVERIFY(!m_window->isSearchView());
        QVERIFY(!m_window->isSearchTimerActive());
        QCOMPARE(Utils::Search::Search::searchText(), QString());

        // Enter 200 ms after typing calls the number typed.
        Driver::clearCalls();
        field->forceActiveFocus();
        typeText(QStringLiteral("+1 (555) 0199"));
        // 200 ms is well under the second of quiet, so the timer must still be running when Enter
        // is pressed.
        QTest::qWait(200);
        QVERIFY(m_window->isSearchTimerActive());
        QCOMPARE(field->property("text").toString(), QStringLiteral("+1 (555) 0199"));
        QTest::keyClick(m_window.data(), Qt::Key_Return);
        // Enter stops the timer at once instead of waiting for it to fire.
        QVERIFY(!m_window->isSearchTimerActive());
        QTRY_VERIFY(!Driver::calls(QStringLiteral("Orbic::Actions::Action::trigger")).isEmpty());
        // The first argument recorded for the trigger is the action kind, which must be Call.
        QCOMPARE(Driver::calls(QStringLiteral("Orbic::Actions::Action::trigger")).first().args.first().toInt(),
                 int(Orbic::Actions::Action::Call));
        // The call placed empties the field: all contacts again.
        QCOMPARE(field->property("text").toString(), QString());
        QVERIFY(!m_window->isSearchView());

        // Runs pending deferred deletions now, so any warnings they raise are captured before the
        // check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(QLatin1Char('\n'))));
    }

    // Down and Up in the search field move the selection through the list of the view below (the results while
    // searching, else the contacts or the history), Tab and Back-Tab too; Enter calls the selected result.
    void theKeysOfTheSearchFieldMoveThroughTheResults()
    {
        TestSupport::QtWarningCapture warnings;
        QVERIFY(signIn());
        makeWindow()->resize(380, 640);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        QAbstractItemModelTester listTester(contactModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QQuickItem* field = WindowTest::item(m_window, QStringLiteral("searchField"));
        QVERIFY(field);

        // The contacts: Down from nothing takes the first row, then the next.
        field->forceActiveFocus();
        // With nothing selected, Down takes row 0; the next Down takes row 1.
        QTest::keyClick(m_window.data(), Qt::Key_Down);
        QCOMPARE(m_window->contactSelectionHandler()->currentIndex(), 0);
        QTest::keyClick(m_window.data(), Qt::Key_Down);
        QCOMPARE(m_window->contactSelectionHandler()->currentIndex(), 1);
        QTest::keyClick(m_window.data(), Qt::Key_Up);
        QCOMPARE(m_window->contactSelectionHandler()->currentIndex(), 0);
        QVERIFY(selectedObject());
        // No wrapping at the top; the field keeps the focus.
        QTest::keyClick(m_window.data(), Qt::Key_Up);
        QCOMPARE(m_window->contactSelectionHandler()->currentIndex(), 0);
        QVERIFY(field->hasActiveFocus());
        // Tab steps down like Down, and Back-Tab steps up like Up; the field still keeps the
        // focus.
        QTest::keyClick(m_window.data(), Qt::Key_Tab);
        QCOMPARE(m_window->contactSelectionHandler()->currentIndex(), 1);
        QTest::keyClick(m_window.data(), Qt::Key_Backtab);
        QCOMPARE(m_window->contactSelectionHandler()->currentIndex(), 0);
        QVERIFY(field->hasActiveFocus());

        // The results: the first match below the heading, then the next; Enter calls the selected one.
        typeText(QStringLiteral("an"));
        QTRY_VERIFY_WITH_TIMEOUT(m_window->isSearchView(), 3000);
        // Entering the search view leaves the contact selection empty, so the first Down starts
        // again from the top.
        QVERIFY(!m_window->contactSelectionHandler()->selection().size());
        QTest::keyClick(m_window.data(), Qt::Key_Down);
        auto* first = qobject_cast<Orbic::Contacts::IContact*>(selectedObject());
        QVERIFY(first);
        QCOMPARE(m_window->contactSelectionHandler()->currentIndex(), 0);
        // The window maps between the contact selection's rows and the search model's rows.
        // Contact row 0 is search row 1 because the "Contacts" heading takes row 0, and mapping
        // back returns the selection's index.
        const int firstRow = m_window->searchRowOfContactRow(0);
        QCOMPARE(firstRow, 1); // below the heading of the own contacts
        QCOMPARE(m_window->contactRowOfSearchRow(firstRow), m_window->contactSelectionHandler()->currentIndex());
        QCOMPARE(m_window->searchModel()->index(firstRow, 0).data(Qt::DisplayRole).toString(), first->getName());
        QTest::keyClick(m_window.data(), Qt::Key_Down);
        QVERIFY(selectedObject() && selectedObject() != first);
        QTest::keyClick(m_window.data(), Qt::Key_Up);
        QCOMPARE(selectedObject(), first);
        // The match shows as selected, and only it.
        const auto shownSelected = [this]() {
            QList<QObject*> shown;
            for (QQuickItem* match : WindowTest::items(m_window, QStringLiteral("searchMatch"))) {
                if (match->property("selected").toBool())
                    shown << match->property("contact").value<QObject*>();
            }
            return shown;
        };
        QTRY_COMPARE(shownSelected(), QList<QObject*>({first}));
        QTest::mouseMove(m_window, QPoint(5, 5));
        QVERIFY(WindowTest::saveScreenshot(m_window, QStringLiteral("main_window_search_selected")));
        Driver::clearCalls();
        QTest::keyClick(m_window.data(), Qt::Key_Return);
        QTRY_VERIFY(!Driver::calls(QStringLiteral("Orbic::Actions::Action::trigger")).isEmpty());
        QCOMPARE(Driver::calls(QStringLiteral("Orbic::Actions::Action::trigger")).first().args.first().toInt(),
                 int(Orbic::Actions::Action::Call));
        // The call placed empties the field.
        QCOMPARE(field->property("text").toString(), QString());

        // The history: its own selection moves.
        m_window->showHistory();
        // More than two history rows are needed for the two Downs below to land on rows 0 and 1.
        QTRY_VERIFY(m_window->timelineSelectionHandler()->model()->rowCount() > 2);
        field->forceActiveFocus();
        QTest::keyClick(m_window.data(), Qt::Key_Down);
        QCOMPARE(m_window->timelineSelectionHandler()->currentIndex(), 0);
        QTest::keyClick(m_window.data(), Qt::Key_Down);
        QCOMPARE(m_window->timelineSelectionHandler()->currentIndex(), 1);
        QTest::keyClick(m_window.data(), Qt::Key_Up);
        QCOMPARE(m_window->timelineSelectionHandler()->currentIndex(), 0);
        // The history keeps its own single selection, apart from the contact one.
        QCOMPARE(m_window->timelineSelectionHandler()->selection().size(), 1);

        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(QLatin1Char('\n'))));
    }

    // The rooms are Board, Design and Lobby. "OAR" keeps only Board because matching ignores case.
    // "*" and "B.*d" match nothing because the text is not read as a pattern, and 10,000
    // characters match no room.
    void theRoomsFollowTheSearchText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("rooms");
        QTest::newRow("nothing") << QString() << QStringList({QStringLiteral("Board"), QStringLiteral("Design"), QStringLiteral("Lobby")});
        QTest::newRow("part of a name, any case") << QStringLiteral("OAR") << QStringList({QStringLiteral("Board")});
        QTest::newRow("star taken literally") << QStringLiteral("*") << QStringList();
        QTest::newRow("regular expression") << QStringLiteral("B.*d") << QStringList();
        QTest::newRow("10,000 characters") << QString(10000, QLatin1Char('o')) << QStringList();
    }

    // In the rooms view the text filters the rooms at once and literally; neither the timer nor the contact list
    // nor the directories are touched.
    void theRoomsFollowTheSearchText()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, rooms);
        QVERIFY(signIn());
        makeWindow()->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        // The rooms view is shown before the text changes, so the text is routed to the rooms
        // filter.
        m_window->showRoomsList();
        auto* roomsModel = qvariant_cast<QAbstractItemModel*>(
            QQmlEngine::contextForObject(m_window->rootObject())->contextProperty(QStringLiteral("chatRoomsFilter")));
        QVERIFY(roomsModel);
        QAbstractItemModelTester roomsTester(roomsModel, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Waits for all three rooms before filtering, so each data row starts from the full list.
        QTRY_COMPARE(roomsModel->rowCount(), 3);
        // Kept so that the contact model object can be shown to be the same one after the text
        // changes.
        QAbstractItemModel* listBefore = contactModel();
        // In the rooms view the text starts no timer, opens no search view and leaves the global
        // search text empty.
        m_window->searchTextChanged(text);
        QVERIFY(!m_window->isSearchTimerActive());
        QVERIFY(!m_window->isSearchView());
        QCOMPARE(Utils::Search::Search::searchText(), QString());
        QStringList shown;
        // The row order is not compared, only the count and that each expected room is present.
        for (int row = 0; row < roomsModel->rowCount(); ++row)
            shown << roomsModel->index(row, 0).data().toString();
        QCOMPARE(shown.size(), rooms.size());
        for (const QString& room : rooms)
            QVERIFY2(shown.contains(room), qPrintable(shown.join(QLatin1Char('|'))));
        // The scene's room delegates must match the filtered count.
        QTRY_COMPARE(WindowTest::items(m_window, QStringLiteral("roomRow")).size(), rooms.size());
        QCOMPARE(contactModel(), listBefore);
        if (QTest::currentDataTag() == QLatin1String("part of a name, any case"))
            QVERIFY(WindowTest::saveScreenshot(m_window, QStringLiteral("main_window_rooms_filtered")));
        // Back in the contacts the text searches the contacts.
        m_window->showContactList();
        // Switching back to the contacts hands them the same text, so a non-empty text starts the
        // search timer there.
        if (!text.isEmpty())
            QVERIFY(m_window->isSearchTimerActive());
        // The text is emptied again, and the rooms list is back to all three once the rooms view
        // is reopened.
        m_window->searchTextChanged(QString());
        m_window->showRoomsList();
        QTRY_COMPARE(roomsModel->rowCount(), 3);
    }

    // The Sort Contacts entries order every group by first or by last name (the reading aid of the names while the
    // language asks for it), keep the choice and check the entry chosen.
    void contactsSortByFirstOrLastName()
    {
        QVERIFY(signIn());
        makeWindow()->resize(380, 640);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        QAbstractItemModelTester listTester(contactModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // A last name early in the alphabet for a first name late in it.
        QVERIFY(Driver::addContact(m_objects.session->contactsManager().Ptr(),
                                   QJsonObject{{QStringLiteral("id"), 150},
                                               {QStringLiteral("displayName"), QStringLiteral("Zoe Abbot")},
                                               {QStringLiteral("firstName"), QStringLiteral("Zoe")},
                                               {QStringLiteral("lastName"), QStringLiteral("Abbot")},
                                               {QStringLiteral("groups"), QJsonArray{1}}}));
        // By first name, Zoe sorts after Dev; the check also shows she lands in the Team group.
        QTRY_COMPARE(groupNames(QStringLiteral("Team")),
                     QStringList({QStringLiteral("Ann Archer"), QStringLiteral("Ben Brook"), QStringLiteral("Cara Cole"),
                                  QStringLiteral("Dev Dane"), QStringLiteral("Zoe Abbot")}));

        QAction* byLastName = m_actions->getAction(Providers::SortByLastName);
        QAction* byFirstName = m_actions->getAction(Providers::SortByFirstName);
        QVERIFY(byLastName && byFirstName);
        // The window must emit primarySortFieldChanged once for each sort choice.
        QSignalSpy sortChanged(m_window.data(), SIGNAL(primarySortFieldChanged()));
        byLastName->trigger();
        QCOMPARE(sortChanged.count(), 1);
        // The choice is stored in the user settings as "last name" or "first name".
        QCOMPARE(Orbic::Settings(Orbic::Settings::UserSettings).value(QStringLiteral("contactlist/sort")).toString(),
                 QStringLiteral("last name"));
        QVERIFY(byLastName->isChecked());
        QVERIFY(!byFirstName->isChecked());
        // Abbot comes before Archer, so by last name Zoe moves to the top while the group keeps
        // all five.
        QTRY_COMPARE(groupNames(QStringLiteral("Team")).first(), QStringLiteral("Zoe Abbot"));
        QCOMPARE(groupNames(QStringLiteral("Team")).size(), 5);
        QVERIFY(WindowTest::saveScreenshot(m_window, QStringLiteral("main_window_sorted_by_last_name")));
        // The search results follow too.
        searchAndWait(QStringLiteral("a"));
        QStringList results = searchRows();
        QVERIFY2(results.indexOf(QStringLiteral("Zoe Abbot")) < results.indexOf(QStringLiteral("Ann Archer")),
                 qPrintable(results.join(QLatin1Char('|'))));
        // Emptied before switching back, so the list below is not a search view.
        m_window->searchTextChanged(QString());

        byFirstName->trigger();
        QCOMPARE(sortChanged.count(), 2);
        QCOMPARE(Orbic::Settings(Orbic::Settings::UserSettings).value(QStringLiteral("contactlist/sort")).toString(),
                 QStringLiteral("first name"));
        QVERIFY(byFirstName->isChecked());
        QVERIFY(!byLastName->isChecked());
        QTRY_COMPARE(groupNames(QStringLiteral("Team")).last(), QStringLiteral("Zoe Abbot"));
    }

    // While the language asks for the names' reading aid, a contact with furigana names sorts by them; the lists
    // follow the change of the language.
    void furiganaNamesSortWhereTheLanguageAsksForThem()
    {
        // The window is never shown; the models sort without a scene.
        QVERIFY(signIn());
        makeWindow();
        QAbstractItemModelTester listTester(contactModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        Orbic::Contacts::Contacts* store = m_objects.session->contactsManager().Ptr();
        Orbic::Contacts::IContact* zoe =
            Driver::addContact(store, QJsonObject{{QStringLiteral("id"), 151},
                                                  {QStringLiteral("displayName"), QStringLiteral("Zoe Abbot")},
                                                  {QStringLiteral("firstName"), QStringLiteral("Zoe")},
                                                  {QStringLiteral("lastName"), QStringLiteral("Abbot")},
                                                  {QStringLiteral("groups"), QJsonArray{1}}});
        QVERIFY(zoe);
        // Read "Aaron" by its furigana, the first name sorts first.
        zoe->setField(Orbic::Contacts::Properties::PhoneticFirstName, QStringLiteral("Aaron"));
        QTRY_COMPARE(groupNames(QStringLiteral("Team")).last(), QStringLiteral("Zoe Abbot"));

        QSignalSpy changed(store, &Orbic::Contacts::Contacts::furiganaSelectedChanged);
        // The language is switched in the application settings and the window is told directly.
        // The store must then emit furiganaSelectedChanged exactly once, and Zoe, read as "Aaron",
        // sorts before Ann.
        Orbic::Settings(Orbic::Settings::ApplicationSettings).setValue(QStringLiteral("settings/language/active"),
                                                                      QStringLiteral("ja"));
        m_window->onFuriganaSelectedChanged();
        QTRY_COMPARE(changed.count(), 1);
        QTRY_COMPARE(groupNames(QStringLiteral("Team")).first(), QStringLiteral("Zoe Abbot"));
        QCOMPARE(groupNames(QStringLiteral("Team")).size(), 5);

        // Back to a language without it: by the shown name again.
        Orbic::Settings(Orbic::Settings::ApplicationSettings).setValue(QStringLiteral("settings/language/active"),
                                                                      QStringLiteral("en"));
        // Switching back to "en" emits the signal a second time and restores the order by shown
        // name.
        m_window->onFuriganaSelectedChanged();
        QTRY_COMPARE(changed.count(), 2);
        QTRY_COMPARE(groupNames(QStringLiteral("Team")).last(), QStringLiteral("Zoe Abbot"));
    }

    // An empty match means the results may hold only the two group headings.
    void searchTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("match");
        QTest::newRow("name") << QStringLiteral("archer") << QStringLiteral("Ann Archer");
        QTest::newRow("number with plus") << QStringLiteral("+1 555 0101") << QStringLiteral("Ann Archer");
        QTest::newRow("bracket") << QStringLiteral("(") << QString();
        QTest::newRow("regular expression") << QStringLiteral(".*[a-z]+(") << QString();
        // A lone "*" is the directory's wildcard (everyone); the own contacts take it literally (no one).
        QTest::newRow("star") << QStringLiteral("*") << QStringLiteral("Ann Archer");
        QTest::newRow("backslash") << QStringLiteral("\\") << QString();
        QTest::newRow("right to left") << QStringLiteral("\u05D3\u05E0\u05D4") << QString();
        QTest::newRow("10,000 characters") << QString(10000, QLatin1Char('a')) << QString();
    }

    // The search text is taken literally: characters of regular expressions match themselves (or nothing), a
    // number written with "+" finds its owner, and no text freezes the list.
    void searchTexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, match);
        QVERIFY(signIn());
        makeWindow();
        QAbstractItemModelTester groupsTester(m_window->searchModel(),
                                              QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester listTester(contactModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Each text goes through the delayed search, and the search view must open even for texts
        // that match nothing.
        searchAndWait(text);
        QVERIFY(m_window->isSearchView());
        QTRY_VERIFY(!m_window->searchManager()->isSearching(1));
        const QStringList rows = searchRows();
        // With no expected match the rows must be exactly the two headings. Otherwise only the
        // presence of the match is checked, since a lone star also lists directory entries.
        if (match.isEmpty()) {
            QCOMPARE(rows, QStringList({QStringLiteral("# Contacts"), QStringLiteral("# Directory")}));
        } else {
            QVERIFY2(rows.contains(match), qPrintable(rows.join(QLatin1Char('|'))));
        }
        // Emptying the text leaves the search view at once, without waiting for the timer.
        m_window->searchTextChanged(QString());
        QVERIFY(!m_window->isSearchView());
    }

    // A directory that never answers keeps its group searching until the text changes; one that fails shows an
    // empty group; neither blocks the own contacts.
    void directoryThatNeverAnswersOrFails()
    {
        QVERIFY(signIn());
        makeWindow();
        QAbstractItemModelTester groupsTester(m_window->searchModel(),
                                              QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Directory 1 accepts the search but never replies, so its group stays in the searching
        // state.
        DirectoryDriver::setSearchNeverAnswers(1, true);
        searchAndWait(QStringLiteral("ann"));
        QVERIFY(m_window->searchManager()->isSearching(1));
        QVERIFY(directoryGroup() && directoryGroup()->isSearching());
        // Exactly one request is left outstanding, while the own contact matches are already
        // listed.
        QCOMPARE(DirectoryDriver::pendingSearches(), 1);
        QVERIFY(searchRows().contains(QStringLiteral("Ann Archer"))); // the own contact
        // Changing the text ends the searching state at once. The outstanding request count then
        // drops to zero, which is awaited because it may take the event loop.
        m_window->searchTextChanged(QString());
        QVERIFY(!m_window->searchManager()->isSearching(1));
        QTRY_COMPARE(DirectoryDriver::pendingSearches(), 0);

        DirectoryDriver::setSearchNeverAnswers(1, false);
        // Directory 1 now answers every search with a failure carrying the given code and message.
        DirectoryDriver::setSearchFailure(1, 5, QStringLiteral("Directory down"));
        searchAndWait(QStringLiteral("ann"));
        QTRY_VERIFY(!m_window->searchManager()->isSearching(1));
        QVERIFY(directoryGroup() && !directoryGroup()->isSearching());
        const QStringList rows = searchRows();
        // A failed directory still shows its heading, as the last row, with no entries under it.
        QCOMPARE(rows.last(), QStringLiteral("# Directory"));
    }
};

// The test class is declared with Q_OBJECT in this source file, so its moc output is included
// after the class.
HARNESS_TEST_MAIN(TestMainWindowSearch)
#include "tst_main_window_search.moc"
