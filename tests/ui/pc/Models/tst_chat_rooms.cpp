// Chat rooms: the configuration and deletion dialogs on their own (shown and pictured), and the room flows of the
// chat helper against the simulated provider: create, configure, edit with members, password prompts, join errors,
// deletion with and without the question, and the error notices.

#include "core_fixture.h"
#include "screenshot.h"

#include "Dialogs/configure_room.h"
#include "Dialogs/delete_room_dialog.h"
#include "Dialogs/message_window.h"
#include "Models/Chat/room_members_model.h"
#include "Utils/communications_window_manager.h"
#include "Utils/window_manager_chat_helper.h"
#include "Utils/windowmanager.h"
#include "Widgets/Conference/xmpp_password_dialog.h"

#include <harness/marking_translator.h>
#include <harness/test_case.h>

#include <Orbic/Controllers/ChatInterface.h>
#include <Orbic/Controllers/XmppChatController.h>
#include <Orbic/Settings.h>
#include <Orbic/Testing/ChatDriver.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

#include <memory>

using Dialogs::ConfigureRoom;
using Dialogs::DeleteRoomDialog;
using Dialogs::MessageWindow;
using Orbic::Testing::ChatDriver;
using Orbic::Testing::Driver;

// Lets a QXmppDataForm ride inside a QVariant, so value<QXmppDataForm>() can read the form that
// QSignalSpy records from roomConfigAccepted; initTestCase adds the runtime registration.
Q_DECLARE_METATYPE(QXmppDataForm)

namespace {

// Room owned by the signed-in user in signIn: members-only, history of 20, three members.
const QString KDesign = QStringLiteral("design@conference.halvor.example");
// Room that signIn marks as not owned, so editing and deleting it are refused.
const QString KLobby = QStringLiteral("lobby@conference.halvor.example");

using Field = QXmppDataForm::Field;

// A server's room configuration form: the six settings the dialog knows, the form type and one it does not know.
QXmppDataForm roomForm(const QString& name, bool membersOnly, const QString& history, bool withHistory = true)
{
    QList<Field> fields;
    // The starting values are mostly the opposite of what confirming writes (public, persistent
    // and password fields), so confirmingWritesTheForm can see which fields the dialog overwrites;
    // whois is left at "anyone" to show that unknown fields pass through untouched.
    fields << Field(Field::HiddenField, QStringLiteral("FORM_TYPE"),
                    QStringLiteral("http://jabber.org/protocol/muc#roomconfig"))
           << Field(Field::TextSingleField, QStringLiteral("muc#roomconfig_roomname"), name)
           << Field(Field::BooleanField, QStringLiteral("muc#roomconfig_publicroom"), false)
           << Field(Field::BooleanField, QStringLiteral("muc#roomconfig_persistentroom"), false)
           << Field(Field::BooleanField, QStringLiteral("muc#roomconfig_membersonly"), membersOnly)
           << Field(Field::BooleanField, QStringLiteral("muc#roomconfig_passwordprotectedroom"), true)
           << Field(Field::ListSingleField, QStringLiteral("muc#roomconfig_whois"), QStringLiteral("anyone"));
    // Without history the form has seven fields instead of eight; confirmingWritesTheForm checks
    // that the dialog does not add the missing one.
    if (withHistory)
        fields << Field(Field::TextSingleField, QStringLiteral("muc#maxhistoryfetch"), history);
    return QXmppDataForm(QXmppDataForm::Form, fields);
}

// Linear search by key that returns the first match. The optional found flag tells a missing field
// apart from one whose value is null, because both return an invalid QVariant.
QVariant fieldValue(const QXmppDataForm& form, const QString& key, bool* found = nullptr)
{
    for (const Field& field : form.fields()) {
        if (field.key() == key) {
            if (found)
                *found = true;
            return field.value();
        }
    }
    if (found)
        *found = false;
    return QVariant();
}

// Recursive lookup by objectName; returns null when no child of that type has the name.
template <typename T>
T* child(QWidget* window, const char* name)
{
    return window->findChild<T*>(QString::fromLatin1(name));
}

// Collects the visible top-level windows of type T, so tests can count open dialogs without
// holding pointers to them.
template <typename T>
QList<T*> windowsOf()
{
    QList<T*> found;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* typed = qobject_cast<T*>(window)) {
            // Windows that were closed but are still waiting for deleteLater are hidden, so they
            // are not counted.
            if (window->isVisible() && !window->testAttribute(Qt::WA_WState_Hidden))
                found.append(typed);
        }
    }
    return found;
}

} // namespace

// Dialog tests build ConfigureRoom and DeleteRoomDialog directly with no session. The room-flow
// tests call signIn first and then drive the helper and the simulated chat controller.
class TestChatRooms : public Harness::TestCase
{
    Q_OBJECT

    std::unique_ptr<Utils::WindowManager> m_registry;
    // Only set by signIn, so it stays null in the dialog-only tests.
    std::unique_ptr<CoreFixture::Session> m_core;
    std::unique_ptr<Utils::CommunicationsWindowManager> m_manager;
    // QPointer, so it turns null if the controller is destroyed with the session rather than
    // dangling.
    QPointer<Orbic::Controllers::XmppChatController> m_rooms;

    // Valid only after signIn, because m_manager is created there.
    Utils::WindowManagerChatHelper* helper() const { return m_manager->getChatHelper(); }

    // A session with chat rooms: Design (the user's, private, three members) and Lobby (someone else's).
    void signIn()
    {
        // A fresh session on each call, so room state never carries over between tests.
        m_core.reset(new CoreFixture::Session);
        // Newcomers see 20 messages of a room's history.
        Driver::setSessionConfigValue(87, 20);
        // The session manager must exist before the chat controller is attached to it on the next
        // line.
        m_core->manager.reset(new Orbic::Sessions::SessionManagerBase);
        m_rooms = Driver::setChatController(m_core->manager.get(), true);
        // The third member is later expected to show as its bare address, while the first shows a
        // contact's display name (see editARoomWithItsMembers).
        ChatDriver::setRoom(m_rooms, KDesign,
                            QJsonObject{{"name", "Design"},
                                        {"owned", true},
                                        {"membersOnly", true},
                                        {"maxHistoryFetch", 20},
                                        {"members", QJsonArray{"ann@halvor.example", "ben@halvor.example",
                                                               "zed@nowhere.example"}}});
        ChatDriver::setRoom(m_rooms, KLobby, QJsonObject{{"name", "Lobby"}, {"owned", false}});
        // Built on the session's contacts manager. Initialize must succeed before helper() is
        // used, since the helper comes from this manager.
        m_manager.reset(new Utils::CommunicationsWindowManager(nullptr, m_core->manager->contactsManager(), nullptr));
        QVERIFY(m_manager->Initialize(m_core->manager.get(), nullptr, {}));
    }

    // The tests poll the size of this list to see chat sessions open and close.
    QList<Orbic::Controllers::CommunicationSession*> sessions() const { return m_core->controller()->commsList(); }

private slots:
    // Runtime registration so QSignalSpy can store QXmppDataForm signal arguments.
    void initTestCase() { qRegisterMetaType<QXmppDataForm>("QXmppDataForm"); }
    void init()
    {
        Harness::TestCase::init();
        // User settings go to this test's data directory, so the deleteChatRoom confirmation
        // stored by one test does not leak into the next.
        Orbic::Settings::setPath(Orbic::Settings::UserSettings, dataDir());
        m_registry.reset(new Utils::WindowManager);
        // Recording mode: every message box shown is kept in shownBoxes with its title, text, icon
        // and window, and reset clears that record.
        MessageWindow::Testing::enable();
        MessageWindow::Testing::reset();
    }
    // Teardown order matters. The session is closed on the registry, every Widgets::Window is
    // scheduled for deletion, and the deferred deletes are flushed. Only then are the manager, the
    // session and the registry reset, in that order.
    void cleanup()
    {
        m_registry->cbSessionClosed();
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (qobject_cast<Widgets::Window*>(window))
                window->deleteLater();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_manager.reset();
        m_core.reset();
        m_registry.reset();
        MessageWindow::Testing::reset();
        // Recording is turned off after the record is cleared.
        MessageWindow::Testing::enable(false);
        Harness::TestCase::cleanup();
    }

    // ---- the configuration dialog ---------------------------------------------------------------------------------

    void createModeLayout()
    {
        // Create mode with a history count of 20. The form's own history value is "0", yet the
        // history box starts ticked (see below), so create mode does not take that box from the
        // form.
        auto* dialog = new ConfigureRoom(QStringLiteral("new@conference.x"), roomForm(QString(), true, "0"), true, 20,
                                         {}, nullptr);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // Create mode shows the create title and help context and hides both the edit button and
        // the members area.
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Create Room"));
        QCOMPARE(dialog->helpContext(), QStringLiteral("createRoom"));
        QVERIFY(child<QPushButton>(dialog, "createButton")->isVisible());
        QVERIFY(!child<QPushButton>(dialog, "editButton")->isVisible());
        QVERIFY(!child<QWidget>(dialog, "membersWidget")->isVisible());
        QVERIFY(child<QCheckBox>(dialog, "enableHistory")->isChecked());
        // The tooltip carries the count given to the constructor, here 20. With 0, as in the stack
        // dialog below, the tooltip is empty.
        QCOMPARE(child<QCheckBox>(dialog, "enableHistory")->toolTip(),
                 QStringLiteral("If you enable the history anyone joining this room will see the last 20 messages sent"));
        // Create stays disabled until a valid name is typed.
        QVERIFY(!child<QPushButton>(dialog, "createButton")->isEnabled());
        QTest::keyClicks(child<QLineEdit>(dialog, "nameEdit"), QStringLiteral("Project Mercury"));
        QVERIFY(child<QPushButton>(dialog, "createButton")->isEnabled());
        TestSupport::saveScreenshot(dialog, QStringLiteral("configure_room_create"));
        delete dialog;

        ConfigureRoom noHistory(QStringLiteral("a@b"), roomForm(QString(), true, "0"), true, 0, {}, nullptr);
        QCOMPARE(child<QCheckBox>(&noHistory, "enableHistory")->toolTip(), QString());
    }

    void nameValidation_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("valid");
        // Names made only of blanks are rejected. Tab and bar count as blanks because the dialog
        // turns them into spaces (see forbiddenCharactersBecomeBlanks). Surrounding blanks around
        // real text are accepted.
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blanks") << "   " << false;
        QTest::newRow("tab and bar only") << "\t|" << false;
        QTest::newRow("a name") << "Team" << true;
        QTest::newRow("a name with blanks around") << "  Team  " << true;
    }
    void nameValidation()
    {
        QFETCH(QString, typed);
        QFETCH(bool, valid);
        // The same rule holds in both modes; only the button that follows it differs.
        for (bool createMode : {true, false}) {
            ConfigureRoom dialog(KDesign, roomForm(QString(), true, "5"), createMode, 20, {}, nullptr);
            QLineEdit* name = child<QLineEdit>(&dialog, "nameEdit");
            // Clearing first makes the typed text the whole content of the field.
            name->clear();
            QTest::keyClicks(name, typed);
            QCOMPARE(child<QPushButton>(&dialog, createMode ? "createButton" : "editButton")->isEnabled(), valid);
        }
    }

    void forbiddenCharactersBecomeBlanks()
    {
        ConfigureRoom dialog(KDesign, roomForm(QString(), true, "5"), true, 20, {}, nullptr);
        dialog.show();
        QLineEdit* name = child<QLineEdit>(&dialog, "nameEdit");
        QTest::keyClicks(name, QStringLiteral("ab"));
        // Typing '|' between "a" and "b" yields "a b", and the cursor moves past the new blank to
        // position 2.
        name->setCursorPosition(1);
        QTest::keyClicks(name, QStringLiteral("|"));
        QCOMPARE(name->text(), QStringLiteral("a b"));
        QCOMPARE(name->cursorPosition(), 2);
        // Each of tab, newline, CR, form feed and vertical tab becomes one blank. The 8 pasted
        // characters therefore stay 8 long ("x y z" plus three blanks), and pasting at position 3
        // leaves the cursor at 3 + 8 = 11.
        QApplication::clipboard()->setText(QStringLiteral("x\ty\nz\r\f\v"));
        name->setCursorPosition(3);
        name->paste();
        QCOMPARE(name->text(), QStringLiteral("a bx y z   "));
        QCOMPARE(name->cursorPosition(), 11);
        // Trailing blanks do not make the name invalid.
        QVERIFY(child<QPushButton>(&dialog, "createButton")->isEnabled());
        // 128 characters at most.
        name->clear();
        // Only the first 128 of the 200 typed characters are kept.
        QTest::keyClicks(name, QString(200, QLatin1Char('n')));
        QCOMPARE(name->text().size(), 128);
    }

    void confirmingWritesTheForm_data()
    {
        QTest::addColumn<bool>("createMode");
        QTest::addColumn<bool>("makePrivate");
        QTest::addColumn<bool>("history");
        QTest::addColumn<bool>("formHasHistory");
        // Rows cover both modes, both room kinds, history on and off, and a form that lacks the
        // history field.
        QTest::newRow("create private with history") << true << true << true << true;
        QTest::newRow("create public without history") << true << false << false << true;
        QTest::newRow("edit to private") << false << true << true << true;
        QTest::newRow("edit, form without history") << false << false << true << false;
    }
    void confirmingWritesTheForm()
    {
        QFETCH(bool, createMode);
        QFETCH(bool, makePrivate);
        QFETCH(bool, history);
        QFETCH(bool, formHasHistory);
        // The form starts public with the name "Old" and history "0". The constructor passes 25 as
        // the history count.
        auto* dialog = new ConfigureRoom(KDesign, roomForm(QStringLiteral("Old"), false, "0", formHasHistory),
                                         createMode, 25, {}, nullptr);
        // The guard turns null once the dialog deletes itself after confirming.
        QPointer<ConfigureRoom> guard(dialog);
        QSignalSpy accepted(dialog, &ConfigureRoom::roomConfigAccepted);
        QSignalSpy canceled(dialog, &ConfigureRoom::roomConfigCanceled);
        dialog->show();
        QLineEdit* name = child<QLineEdit>(dialog, "nameEdit");
        name->clear();
        // Surrounding blanks and markup: the sent name is trimmed but keeps the markup verbatim.
        QTest::keyClicks(name, QStringLiteral("  Team <b>room</b>  "));
        child<QRadioButton>(dialog, makePrivate ? "privateRoomButton" : "publicRoomButton")->setChecked(true);
        child<QCheckBox>(dialog, "enableHistory")->setChecked(history);
        child<QPushButton>(dialog, createMode ? "createButton" : "editButton")->click();

        // roomConfigAccepted carries the room JID, the filled form and the create flag, in that
        // order.
        QCOMPARE(accepted.count(), 1);
        QCOMPARE(accepted.first().at(0).toString(), KDesign);
        QCOMPARE(accepted.first().at(2).toBool(), createMode);
        const QXmppDataForm form = accepted.first().at(1).value<QXmppDataForm>();
        // The form goes out as Submit although it came in as Form.
        QCOMPARE(form.type(), QXmppDataForm::Submit);
        QCOMPARE(fieldValue(form, "muc#roomconfig_roomname").toString(), QStringLiteral("Team <b>room</b>"));
        // In every row the room is sent as public and persistent with password protection off,
        // whatever was chosen. Only the members-only field follows the radio buttons.
        QCOMPARE(fieldValue(form, "muc#roomconfig_publicroom").toBool(), true);
        QCOMPARE(fieldValue(form, "muc#roomconfig_persistentroom").toBool(), true);
        QCOMPARE(fieldValue(form, "muc#roomconfig_passwordprotectedroom").toBool(), false);
        QCOMPARE(fieldValue(form, "muc#roomconfig_membersonly").toBool(), makePrivate);
        QCOMPARE(fieldValue(form, "muc#roomconfig_whois").toString(), QStringLiteral("anyone"));
        bool found = false;
        const QVariant sentHistory = fieldValue(form, "muc#maxhistoryfetch", &found);
        QCOMPARE(found, formHasHistory);
        if (formHasHistory)
            QCOMPARE(sentHistory.toInt(), history ? 25 : 0);
        // Field count matches the input, 8 or 7, so nothing is added or dropped, including a
        // missing history field.
        QCOMPARE(form.fields().size(), formHasHistory ? 8 : 7);
        // The edit field keeps what the user typed.
        QCOMPARE(name->text(), QStringLiteral("  Team <b>room</b>  "));
        // Confirmed: the window closes without cancelling; a public room made private asks for new invitations.
        QCOMPARE(canceled.count(), 0);
        // Flushing deferred deletes proves the dialog deleted itself on confirm.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!guard);
        // The notice comes only when an edit turns the originally public form private. Create mode
        // never shows it.
        const bool notice = !createMode && makePrivate;
        QTRY_COMPARE(MessageWindow::Testing::shownBoxes().size(), notice ? 1 : 0);
        if (notice) {
            QCOMPARE(MessageWindow::Testing::shownBoxes().first().title, QStringLiteral("Room Changed to Private Room"));
            QCOMPARE(MessageWindow::Testing::shownBoxes().first().text,
                     QStringLiteral("Chat room changed to private room, re-invite members to chat room."));
        }
    }

    void everyOtherCloseCancels_data()
    {
        QTest::addColumn<QString>("how");
        // Both the Cancel button and a title-bar close (close()) must emit roomConfigCanceled.
        QTest::newRow("Cancel") << "cancel";
        QTest::newRow("title bar") << "close";
    }
    void everyOtherCloseCancels()
    {
        QFETCH(QString, how);
        auto* dialog = new ConfigureRoom(KDesign, roomForm(QStringLiteral("Design"), true, "5"), false, 20, {}, nullptr);
        QSignalSpy canceled(dialog, &ConfigureRoom::roomConfigCanceled);
        QSignalSpy accepted(dialog, &ConfigureRoom::roomConfigAccepted);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        if (how == QLatin1String("cancel"))
            child<QPushButton>(dialog, "cancelButton")->click();
        else
            dialog->close();
        // Polled, because the cancel may arrive through the event loop after close().
        QTRY_COMPARE(canceled.count(), 1);
        // The cancel signal carries the room JID.
        QCOMPARE(canceled.first().first().toString(), KDesign);
        QCOMPARE(accepted.count(), 0);
    }

    void createFollowsTheChatConnection()
    {
        ConfigureRoom dialog(KDesign, roomForm(QString(), true, "5"), true, 20, {}, nullptr);
        QTest::keyClicks(child<QLineEdit>(&dialog, "nameEdit"), QStringLiteral("Team"));
        auto* create = child<QPushButton>(&dialog, "createButton");
        auto* save = child<QPushButton>(&dialog, "editButton");
        // A null sender is accepted. While reconnecting, create is disabled, but the edit button,
        // which is hidden in create mode, stays enabled.
        dialog.onXmppSessionStateChanged(nullptr, Orbic::Sessions::SubSession::Reconnecting);
        QVERIFY(!create->isEnabled());
        QVERIFY(save->isEnabled());
        // Typing while reconnecting does not re-enable create: it needs both a valid name and a
        // connection.
        QTest::keyClicks(child<QLineEdit>(&dialog, "nameEdit"), QStringLiteral("s"));
        QVERIFY(!create->isEnabled());
        dialog.onXmppSessionStateChanged(nullptr, Orbic::Sessions::SubSession::Connected);
        QVERIFY(create->isEnabled());
        child<QLineEdit>(&dialog, "nameEdit")->clear();
        // Becoming connected again with an empty name leaves create disabled.
        dialog.onXmppSessionStateChanged(nullptr, Orbic::Sessions::SubSession::Connected);
        QVERIFY(!create->isEnabled());
    }

    void editModeMembers()
    {
        // Edit mode with a public form and history "0".
        auto* dialog = new ConfigureRoom(KDesign, roomForm(QStringLiteral("Design"), false, "0"), false, 20, {}, nullptr);
        QSignalSpy removed(dialog, &ConfigureRoom::removeParticipants);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Edit Room"));
        QCOMPARE(dialog->helpContext(), QStringLiteral("editRoom"));
        QVERIFY(!child<QPushButton>(dialog, "createButton")->isVisible());
        QVERIFY(child<QPushButton>(dialog, "editButton")->isVisible());
        QCOMPARE(child<QLineEdit>(dialog, "nameEdit")->text(), QStringLiteral("Design"));
        // A form that is not members-only selects the public button, and in edit mode history "0"
        // leaves the box unticked.
        QVERIFY(child<QRadioButton>(dialog, "publicRoomButton")->isChecked());
        QVERIFY(!child<QCheckBox>(dialog, "enableHistory")->isChecked());
        // A public room's members cannot be managed.
        QVERIFY(!child<QWidget>(dialog, "membersWidget")->isEnabled());
        // While the room is public, the members list has no model at all.
        QVERIFY(!child<QListView>(dialog, "membersList")->model());

        child<QRadioButton>(dialog, "privateRoomButton")->setChecked(true);
        QVERIFY(child<QWidget>(dialog, "membersWidget")->isEnabled());
        // Switching to private attaches the model, and setMembers fills that same model, so the
        // pointer taken here stays valid.
        QAbstractItemModel* members = child<QListView>(dialog, "membersList")->model();
        QVERIFY(members);
        dialog->setMembers({QStringLiteral("a@x"), QStringLiteral("b@x"), QStringLiteral("c@x")});
        QCOMPARE(members->rowCount(), 3);
        TestSupport::saveScreenshot(dialog, QStringLiteral("configure_room_edit"));

        // Remove with nothing ticked still emits, with an empty list.
        child<QPushButton>(dialog, "removeButton")->click();
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed.last().at(1).toStringList(), QStringList());
        // Ticking rows 0 and 2 sends [a@x, c@x] in row order, and those rows leave the model, so
        // only b@x is left.
        members->setData(members->index(0, 0), Qt::Checked, Qt::CheckStateRole);
        members->setData(members->index(2, 0), Qt::Checked, Qt::CheckStateRole);
        child<QPushButton>(dialog, "removeButton")->click();
        QCOMPARE(removed.count(), 2);
        QCOMPARE(removed.last().at(0).toString(), KDesign);
        QCOMPARE(removed.last().at(1).toStringList(), (QStringList{QStringLiteral("a@x"), QStringLiteral("c@x")}));
        QCOMPARE(members->rowCount(), 1);
        QCOMPARE(members->index(0, 0).data().toString(), QStringLiteral("b@x"));
        delete dialog;
    }

    // Forms with surprises: values of other types, and no settings at all.
    void oddForms()
    {
        QList<Field> fields;
        // A two-line name, members-only given as the text "1", a non-numeric history value and one
        // unknown field.
        fields << Field(Field::TextMultiField, QStringLiteral("muc#roomconfig_roomname"),
                        QStringList{QStringLiteral("Multi"), QStringLiteral("line")})
               << Field(Field::TextSingleField, QStringLiteral("muc#roomconfig_membersonly"), QStringLiteral("1"))
               << Field(Field::TextSingleField, QStringLiteral("muc#maxhistoryfetch"), QStringLiteral("lots"))
               << Field(Field::TextSingleField, QStringLiteral("x-unknown"), QStringLiteral("<kept>"));
        ConfigureRoom dialog(KDesign, QXmppDataForm(QXmppDataForm::Form, fields), false, 20, {}, nullptr);
        // The text "1" reads as members-only, and "lots" leaves history unticked.
        QVERIFY(child<QRadioButton>(&dialog, "privateRoomButton")->isChecked());
        QVERIFY(!child<QCheckBox>(&dialog, "enableHistory")->isChecked());
        // A name in several lines reads as one.
        QCOMPARE(child<QLineEdit>(&dialog, "nameEdit")->text(), QStringLiteral("Multi line"));
        QSignalSpy accepted(&dialog, &ConfigureRoom::roomConfigAccepted);
        child<QPushButton>(&dialog, "editButton")->click();
        QCOMPARE(accepted.count(), 1);
        const QXmppDataForm sent = accepted.first().at(1).value<QXmppDataForm>();
        QCOMPARE(fieldValue(sent, "x-unknown").toString(), QStringLiteral("<kept>"));
        // Four fields in, four out: nothing known is added, and the unknown field passes through
        // with its value.
        QCOMPARE(sent.fields().size(), 4);

        // An empty form gives an empty name, so edit stays disabled, as in nameValidation.
        ConfigureRoom empty(KDesign, QXmppDataForm(), false, 20, {}, nullptr);
        QVERIFY(!child<QPushButton>(&empty, "editButton")->isEnabled());
    }

    void retranslated()
    {
        // The translator wraps every text of the Dialogs::ConfigureRoom context in brackets.
        Harness::MarkingTranslator translator("Dialogs::ConfigureRoom");
        // The dialog exists before the translator is installed, so this checks retranslation on
        // change, not just translation at construction.
        ConfigureRoom dialog(KDesign, roomForm(QString(), true, "5"), true, 20, {}, nullptr);
        QCoreApplication::installTranslator(&translator);
        // Delivers the posted LanguageChange, after which the title and the history tooltip are in
        // their bracketed form.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("[Create Room]"));
        QVERIFY(child<QCheckBox>(&dialog, "enableHistory")->toolTip().startsWith(QLatin1Char('[')));
        QCoreApplication::removeTranslator(&translator);
        // Removing the translator and delivering the change restores the plain texts.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Create Room"));
    }

    // ---- the deletion dialog -------------------------------------------------------------------------------------

    void deletionDialog_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("deleted");
        // The checkbox state is stored on Delete and also on Cancel. A title-bar close stores
        // nothing, so the setting stays invalid.
        QTest::newRow("Delete, keep asking") << "yes" << true << QVariant(true) << true;
        QTest::newRow("Delete, stop asking") << "yes" << false << QVariant(false) << true;
        QTest::newRow("Cancel, stop asking") << "no" << false << QVariant(false) << false;
        QTest::newRow("title bar") << "close" << false << QVariant() << false;
    }
    void deletionDialog()
    {
        QFETCH(QString, how);
        QFETCH(bool, ticked);
        QFETCH(QVariant, stored);
        QFETCH(bool, deleted);
        // The room name contains markup that the label must show as plain text.
        auto* dialog = new DeleteRoomDialog(KDesign, QStringLiteral("<i>Design</i>"), nullptr);
        QPointer<DeleteRoomDialog> guard(dialog);
        // accepted(QString) carries the room JID.
        QSignalSpy accepted(dialog, SIGNAL(accepted(QString)));
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Delete Room?"));
        QCOMPARE(child<QLabel>(dialog, "label")->text(), QStringLiteral("Are you sure you want to delete <i>Design</i>?"));
        QCOMPARE(child<QLabel>(dialog, "label")->textFormat(), Qt::PlainText);
        QVERIFY(child<QCheckBox>(dialog, "alwaysAskCheckBox")->isChecked());
        // Only the first row takes the screenshot.
        if (how == QLatin1String("yes") && ticked)
            TestSupport::saveScreenshot(dialog, QStringLiteral("delete_room"));
        // The checkbox starts ticked, so rows with ticked true leave it unchanged.
        child<QCheckBox>(dialog, "alwaysAskCheckBox")->setChecked(ticked);
        if (how == QLatin1String("yes"))
            child<QPushButton>(dialog, "yesButton")->click();
        else if (how == QLatin1String("no"))
            child<QPushButton>(dialog, "noButton")->click();
        else
            dialog->close();
        QCOMPARE(accepted.count(), deleted ? 1 : 0);
        if (deleted)
            QCOMPARE(accepted.first().first().toString(), KDesign);
        // Read back from the user settings placed in the data directory by init.
        QCOMPARE(Orbic::Settings(Orbic::Settings::UserSettings).value(QStringLiteral("settings/confirmations/deleteChatRoom")),
                 stored);
        // The dialog deletes itself after every way of closing.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!guard);
    }

    // ---- room flows against the simulated provider ---------------------------------------------------------------

    void createARoom()
    {
        signIn();
        QSignalSpy created(helper(), &Utils::WindowManagerChatHelper::projectRoomCreated);
        // createChat opens one session whose room gets a configuration window in create mode. The
        // tooltip count, 20, comes from the session config set in signIn.
        m_core->controller()->createChat();
        QTRY_COMPARE(sessions().size(), 1);
        Orbic::Controllers::ChatInterface* chat = sessions().first()->getChat();
        const QString room = chat->getRoomJid();
        QTRY_VERIFY(helper()->configWindow(room));
        ConfigureRoom* dialog = helper()->configWindow(room);
        QVERIFY(child<QPushButton>(dialog, "createButton")->isVisible());
        QVERIFY(child<QCheckBox>(dialog, "enableHistory")->toolTip().contains(QLatin1String("last 20 messages")));
        // Create follows the chat connection.
        Orbic::Sessions::SubSession* xmpp = m_core->manager->xmppSession();
        QVERIFY(xmpp);
        // Normalized signature used by Driver::emitSignal; the arguments are the sender and the
        // state as an int.
        const char* const stateChanged =
            "stateChanged(const Orbic::Sessions::SubSession*,Orbic::Sessions::SubSession::State)";
        QVERIFY(Driver::emitSignal(xmpp, stateChanged,
                                   {QVariant::fromValue<QObject*>(xmpp), int(Orbic::Sessions::SubSession::Reconnecting)}));
        // Typed while reconnecting, so create stays disabled until the Connected signal below.
        QTest::keyClicks(child<QLineEdit>(dialog, "nameEdit"), QStringLiteral(" Launch "));
        QVERIFY(!child<QPushButton>(dialog, "createButton")->isEnabled());
        QVERIFY(Driver::emitSignal(xmpp, stateChanged,
                                   {QVariant::fromValue<QObject*>(xmpp), int(Orbic::Sessions::SubSession::Connected)}));
        QVERIFY(child<QPushButton>(dialog, "createButton")->isEnabled());
        // Cleared so that the recorded calls hold only what the click causes.
        Driver::clearCalls();
        child<QPushButton>(dialog, "createButton")->click();
        // projectRoomCreated is emitted by the click itself, with no waiting.
        QCOMPARE(created.count(), 1);
        // The surrounding blanks of " Launch " are trimmed before the name reaches the provider.
        QTRY_COMPARE(ChatDriver::room(m_rooms, room).value("name").toString(), QStringLiteral("Launch"));
        const QList<Orbic::Testing::Call> configured =
            Driver::calls(QStringLiteral("Orbic::Controllers::XmppChatController::roomConfigured"));
        QCOMPARE(configured.size(), 1);
        // roomConfigured receives the form, as Submit, as its second argument.
        QCOMPARE(configured.first().args.at(1).toInt(), int(QXmppDataForm::Submit));
        // Without touching the radio buttons, the new room is members-only with the session's
        // history count of 20.
        QCOMPARE(ChatDriver::room(m_rooms, room).value("membersOnly").toBool(), true);
        QCOMPARE(ChatDriver::room(m_rooms, room).value("maxHistoryFetch").toInt(), 20);
        // The chat's title follows the new room name.
        QCOMPARE(chat->getTitle(), QStringLiteral("Launch"));
        QVERIFY(m_rooms->getRooms().contains(room));
        // The window goes after confirming, but the chat session stays open.
        QTRY_VERIFY(!helper()->configWindow(room));
        QCOMPARE(sessions().size(), 1);
    }

    void cancellingANewRoomClosesItsChat()
    {
        signIn();
        m_core->controller()->createChat();
        QTRY_COMPARE(sessions().size(), 1);
        const QString room = sessions().first()->getChat()->getRoomJid();
        QTRY_VERIFY(helper()->configWindow(room));
        // Cancelling a room in create mode ends its chat session, and the provider does not keep
        // the room.
        child<QPushButton>(helper()->configWindow(room), "cancelButton")->click();
        QTRY_COMPARE(sessions().size(), 0);
        QVERIFY(!m_rooms->getRooms().contains(room));
    }

    void editARoomWithItsMembers()
    {
        signIn();
        QSignalSpy created(helper(), &Utils::WindowManagerChatHelper::projectRoomCreated);
        // The controller answers with the room's form, and the helper opens one window for it,
        // keyed by JID.
        m_rooms->requestRoomConfiguration(KDesign);
        QTRY_VERIFY(helper()->configWindow(KDesign));
        ConfigureRoom* dialog = helper()->configWindow(KDesign);
        // A second form for the room only raises the open window.
        m_rooms->requestRoomConfiguration(KDesign);
        // A short wait gives a second window a chance to appear before the count.
        QTest::qWait(50);
        QCOMPARE(windowsOf<ConfigureRoom>().size(), 1);
        QCOMPARE(child<QLineEdit>(dialog, "nameEdit")->text(), QStringLiteral("Design"));
        QAbstractItemModel* members = child<QListView>(dialog, "membersList")->model();
        // Members arrive after the window opens, hence the polling. A known contact shows its
        // display name, and an unknown address shows as typed.
        QTRY_COMPARE(members->rowCount(), 3);
        QCOMPARE(members->index(0, 0).data().toString(), QStringLiteral("Ann Archer"));
        QCOMPARE(members->index(2, 0).data().toString(), QStringLiteral("zed@nowhere.example"));

        // Ticking row 1 and removing it drops that member's address from the provider's list,
        // leaving 2.
        members->setData(members->index(1, 0), Qt::Checked, Qt::CheckStateRole);
        child<QPushButton>(dialog, "removeButton")->click();
        QTRY_COMPARE(ChatDriver::room(m_rooms, KDesign).value("members").toArray().size(), 2);
        QVERIFY(!ChatDriver::room(m_rooms, KDesign).value("members").toArray().contains("ben@halvor.example"));

        // Confirming as public turns members-only off. An edit never emits projectRoomCreated.
        child<QRadioButton>(dialog, "publicRoomButton")->setChecked(true);
        child<QPushButton>(dialog, "editButton")->click();
        QTRY_COMPARE(ChatDriver::room(m_rooms, KDesign).value("membersOnly").toBool(), false);
        QCOMPARE(created.count(), 0);
        QTRY_VERIFY(!helper()->configWindow(KDesign));

        // A member list for a room without its window is dropped.
        helper()->onMemberListReceived(KDesign, {QStringLiteral("late@x")});
        // Editing someone else's room is refused.
        m_rooms->requestRoomConfiguration(KLobby);
        // Refusing to edit another user's room shows one critical box.
        QTRY_COMPARE(MessageWindow::Testing::shownBoxes().size(), 1);
        QCOMPARE(MessageWindow::Testing::shownBoxes().first().title, QStringLiteral("Error Editing Room"));
        QCOMPARE(MessageWindow::Testing::shownBoxes().first().text,
                 QStringLiteral("You are not the owner of this room. Only the owner can edit the room."));
        QCOMPARE(MessageWindow::Testing::shownBoxes().first().icon, MessageWindow::Critical);
        // The critical notices close with the helper.
        QPointer<MessageWindow> box = MessageWindow::Testing::shownBoxes().first().box;
        // Destroying the manager destroys the helper, after which the box is either deleted or
        // hidden.
        m_manager.reset();
        QTRY_VERIFY(!box || !box->isVisible());
    }

    void roomsWithoutConfiguration()
    {
        signIn();
        // An ad-hoc group chat has no configuration window.
        helper()->xmppRoomConfigReceived(QStringLiteral("groupchat_ann%halvor.example@conference.halvor.example"),
                                         roomForm(QString(), true, "0"), nullptr);
        QCOMPARE(windowsOf<ConfigureRoom>().size(), 0);
        // A Vu Devo chat is not configured here: the notice, and the pending chat ends.
        QJsonObject data = Driver::data();
        // Listing the JID under vuDevoChats in the driver data marks it as a Vu Devo chat.
        data.insert(QStringLiteral("vuDevoChats"), QJsonArray{"vudevo_ann%halvor.example@conference.halvor.example"});
        Driver::setData(data);
        // Stack chat object passed as the pending chat, so its closed signal can be counted.
        Orbic::Controllers::XmppChat chat(1, QStringLiteral("vudevo_ann%halvor.example@conference.halvor.example"));
        QSignalSpy closed(&chat, &Orbic::Controllers::ChatInterface::closed);
        helper()->xmppRoomConfigReceived(chat.getRoomJid(), roomForm(QString(), true, "0"), &chat);
        QCOMPARE(windowsOf<ConfigureRoom>().size(), 0);
        QTRY_COMPARE(MessageWindow::Testing::shownBoxes().size(), 1);
        QCOMPARE(MessageWindow::Testing::shownBoxes().first().title, QStringLiteral("Unable to Join"));
        // The pending chat is closed after the notice.
        QTRY_COMPARE(closed.count(), 1);
    }

    void passwordProtectedRoom()
    {
        signIn();
        ChatDriver::setRoom(m_rooms, KLobby, QJsonObject{{"password", "open sesame"}});
        m_core->controller()->createGroupChat(KLobby, Orbic::Controllers::ChatType::RoomGroupChat);
        QTRY_COMPARE(windowsOf<Widgets::Conference::XmppPasswordDialog>().size(), 1);
        auto* prompt = windowsOf<Widgets::Conference::XmppPasswordDialog>().first();
        // The first prompt shows the password-required text. The session already exists but has
        // not joined (its state bit 1 is clear).
        QCOMPARE(child<QLabel>(prompt, "errorLabel")->text(), QStringLiteral("A password is required to enter this room"));
        QCOMPARE(sessions().size(), 1);
        QVERIFY(!(sessions().first()->getState() & 1));

        // A wrong password: asked again, in its wrong-password form.
        QTest::keyClicks(child<QLineEdit>(prompt, "passwordEdit"), QStringLiteral("guess"));
        // Return submits the password.
        QTest::keyClick(child<QLineEdit>(prompt, "passwordEdit"), Qt::Key_Return);
        QTRY_COMPARE(windowsOf<Widgets::Conference::XmppPasswordDialog>().size(), 1);
        // A wrong password replaces the prompt with a new window rather than reusing the old one.
        QTRY_VERIFY(windowsOf<Widgets::Conference::XmppPasswordDialog>().first() != prompt);
        prompt = windowsOf<Widgets::Conference::XmppPasswordDialog>().first();
        QCOMPARE(child<QLabel>(prompt, "errorLabel")->text(), QStringLiteral("Incorrect password"));
        QVERIFY(!(sessions().first()->getState() & 1));

        // The right one joins.
        QTest::keyClicks(child<QLineEdit>(prompt, "passwordEdit"), QStringLiteral("open sesame"));
        QTest::keyClick(child<QLineEdit>(prompt, "passwordEdit"), Qt::Key_Return);
        // The right password sets state bit 1 and leaves no prompt open.
        QTRY_VERIFY(sessions().first()->getState() & 1);
        QCOMPARE(windowsOf<Widgets::Conference::XmppPasswordDialog>().size(), 0);
        // The password never lands in the record.
        for (const Orbic::Testing::Call& call : Driver::calls())
            QVERIFY(!call.args.contains(QStringLiteral("open sesame")));
    }

    void cancellingThePasswordLeavesTheRoom()
    {
        signIn();
        ChatDriver::setRoom(m_rooms, KLobby, QJsonObject{{"password", "open sesame"}});
        m_core->controller()->createGroupChat(KLobby, Orbic::Controllers::ChatType::RoomGroupChat);
        QTRY_COMPARE(windowsOf<Widgets::Conference::XmppPasswordDialog>().size(), 1);
        // Cancelling the prompt closes the session instead of leaving it unjoined.
        child<QPushButton>(windowsOf<Widgets::Conference::XmppPasswordDialog>().first(), "cancelButton")->click();
        QTRY_COMPARE(sessions().size(), 0);
    }

    void joinErrors_data()
    {
        QTest::addColumn<QJsonObject>("room");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        // A members-only room that the user is not a member of.
        QTest::newRow("members only") << QJsonObject{{"membersOnly", true}} << "Private Room"
                                      << "This private room is restricted to members only. Since you are not a member "
                                         "of this room, you are not able to join.";
        // The room's ban list contains the address of the signed-in user.
        QTest::newRow("banned") << QJsonObject{{"banned", QJsonArray{"owen@halvor.example"}}} << "Error joining room"
                                << "You are banned from the room and cannot join";
    }
    void joinErrors()
    {
        QFETCH(QJsonObject, room);
        QFETCH(QString, title);
        QFETCH(QString, text);
        signIn();
        ChatDriver::setRoom(m_rooms, KLobby, room);
        m_core->controller()->createGroupChat(KLobby, Orbic::Controllers::ChatType::RoomGroupChat);
        QTRY_COMPARE(MessageWindow::Testing::shownBoxes().size(), 1);
        QCOMPARE(MessageWindow::Testing::shownBoxes().first().title, title);
        QCOMPARE(MessageWindow::Testing::shownBoxes().first().text, text);
        // Both errors show a warning box, end the session and open no password prompt.
        QCOMPARE(MessageWindow::Testing::shownBoxes().first().icon, MessageWindow::Warning);
        QTRY_COMPARE(sessions().size(), 0);
        QCOMPARE(windowsOf<Widgets::Conference::XmppPasswordDialog>().size(), 0);
    }

    void otherJoinErrorsShowNothing()
    {
        signIn();
        // Join error codes other than the ones tested above produce neither a box nor a prompt.
        helper()->handleAuthFailError(KLobby, Orbic::Controllers::ChatError::ChatRoomJoinError(0));
        helper()->handleAuthFailError(KLobby, Orbic::Controllers::ChatError::ChatRoomJoinError(5));
        // A short wait lets any queued box appear before the count.
        QTest::qWait(20);
        QCOMPARE(MessageWindow::Testing::shownBoxes().size(), 0);
        QCOMPARE(windowsOf<Widgets::Conference::XmppPasswordDialog>().size(), 0);
    }

    void deleteARoom_data()
    {
        QTest::addColumn<bool>("ask");
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("failure");
        // Confirmation on and off for the owned room, plus the other user's room, which fails with
        // the given title.
        QTest::newRow("asked") << true << KDesign << "";
        QTest::newRow("not asked") << false << KDesign << "";
        QTest::newRow("someone else's room") << false << KLobby << "Error Deleting Room";
    }
    void deleteARoom()
    {
        QFETCH(bool, ask);
        QFETCH(QString, room);
        QFETCH(QString, failure);
        signIn();
        // The stored setting decides whether deleteRoom asks first.
        Orbic::Settings(Orbic::Settings::UserSettings).setValue(QStringLiteral("settings/confirmations/deleteChatRoom"), ask);
        QSignalSpy destroyed(m_rooms.data(), &Orbic::Controllers::XmppChatController::roomDestroyed);
        helper()->deleteRoom(room, QStringLiteral("Design"));
        // The confirmation dialog is already shown when deleteRoom returns.
        QCOMPARE(windowsOf<DeleteRoomDialog>().size(), ask ? 1 : 0);
        if (ask) {
            // While the question is open, destroyRoom has not been called yet.
            QCOMPARE(Driver::calls(QStringLiteral("Orbic::Controllers::XmppChatController::destroyRoom")).size(), 0);
            child<QPushButton>(windowsOf<DeleteRoomDialog>().first(), "yesButton")->click();
        }
        if (failure.isEmpty()) {
            QTRY_COMPARE(destroyed.count(), 1);
            QVERIFY(!m_rooms->getRooms().contains(room));
        } else {
            QTRY_COMPARE(MessageWindow::Testing::shownBoxes().size(), 1);
            QCOMPARE(MessageWindow::Testing::shownBoxes().first().title, failure);
            // A refused deletion shows the error box, and roomDestroyed is never emitted.
            QCOMPARE(destroyed.count(), 0);
        }
    }

    void peopleWithoutChatAddress()
    {
        signIn();
        // The test emits the controller's signal itself, with three names, one of which contains
        // angle brackets.
        emit m_core->controller()->failedToAddContacts({QStringLiteral("Dora Dale"), QStringLiteral("Gus <Grant>"),
                                                        QStringLiteral("Hal")});
        QTRY_COMPARE(MessageWindow::Testing::shownBoxes().size(), 1);
        QCOMPARE(MessageWindow::Testing::shownBoxes().first().title, QStringLiteral("Error adding people"));
        // One box lists every name on its own line after the colon, in the given order. Markup
        // appears as-is in the text.
        QCOMPARE(MessageWindow::Testing::shownBoxes().first().text,
                 QStringLiteral("Unable to add the following people to the session because they have no IM "
                                "address:\nDora Dale\nGus <Grant>\nHal"));
    }
};

// Generates main for the test case. The moc include is needed because the Q_OBJECT class is
// declared in this .cpp.
HARNESS_TEST_MAIN(TestChatRooms)
#include "tst_chat_rooms.moc"
