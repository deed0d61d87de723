/*
 * Drives the active-communications and BLF-contact drag-and-drop handlers against a scripted core
 * session. Each test checks either the answer of checkDropAllowed or the question box that
 * handleDropOnActiveComm or handleDrop shows. A test builds a Fixture, whose constructor resets
 * and enables the MessageWindow test seam so boxes are recorded. It creates target and source
 * sessions from SessionSetup values and drops a comma-separated id payload. It then inspects the
 * recorded box, or answers it by clicking a named button and checks the calls the driver recorded
 * on each session. settle() runs after sessions end or boxes close, so deferred deletions have
 * happened before any QPointer is checked.
 */
#include "core_fixture.h"

#include "Dialogs/message_window.h"
#include "Utils/active_comms_drag_drop_handler.h"
#include "Utils/blf_contacts_drag_drop_handler.h"
#include "Utils/communication_session_ui_helper.h"
#include "Utils/delayed_add_participant.h"

#include <harness/test_case.h>

#include <Orbic/MediaEngine/Call.h>

#include <QAbstractButton>
#include <QPointer>
#include <QSignalSpy>

using Orbic::Testing::SessionSetup;
using Dialogs::MessageWindow;

// Registers SessionSetup with the meta-type system so it can be used as a QTest data column;
// QFETCH of a SessionSetup column needs this.
Q_DECLARE_METATYPE(Orbic::Testing::SessionSetup)

namespace {

// Sets only flags 1 and the contact, leaving call state and call type at their defaults, so the
// session carries no call values.
SessionSetup chatWith(int contactId)
{
    SessionSetup setup;
    setup.contactId = contactId;
    setup.flags = 1;
    return setup;
}

// Sets flags 2 together with a call state and type; most rows keep the defaults 3 and 0, so a row
// such as callWith(12, 7) differs from callWith(12) in callState alone.
SessionSetup callWith(int contactId, int state = 3, int type = 0)
{
    SessionSetup setup;
    setup.contactId = contactId;
    setup.flags = 2;
    setup.callState = state;
    setup.callType = type;
    return setup;
}

// The -2 id is the sentinel that Fixture::create turns into a null session and that question()
// reads to mark a drop as containing contacts.
SessionSetup noSession()
{
    SessionSetup setup;
    setup.contactId = -2; // marks "no session" in the tables
    return setup;
}

// The setup is taken by value, so the lambda edits a copy and shared base setups such as ann or
// annCall stay unchanged for later rows.
SessionSetup with(SessionSetup setup, const std::function<void(SessionSetup&)>& change)
{
    change(setup);
    return setup;
}

// The drop handlers over a fixture session, with the message box's test seam.
struct Fixture
{
    // Transfer defaults to true and reaches both handlers. Members are built in declaration order
    // (core, helper, handler, blf), not in initializer order, so core.manager exists and the
    // helper is complete before both handlers receive its address.
    explicit Fixture(bool transfer = true)
        : helper(core.manager.get(), nullptr, nullptr)
        , handler(core.manager.get(), transfer, &helper, nullptr)
        , blf(core.manager.get(), transfer, &helper, nullptr)
    {
        // Resetting before enabling means boxes recorded by an earlier test are never counted by
        // shownBoxes() in this one.
        MessageWindow::Testing::reset();
        MessageWindow::Testing::enable(true);
    }
    // Boxes still on screen are deleted before the seam is reset, so a box left open by one test
    // cannot be answered or counted in the next; enable(false) comes last to restore ordinary
    // message windows.
    ~Fixture()
    {
        for (MessageWindow* box : MessageWindow::Testing::visibleBoxes())
            delete box;
        MessageWindow::Testing::reset();
        MessageWindow::Testing::enable(false);
    }

    // For the no-session sentinel nothing is created and null is returned, so a row can have a
    // target without any source session.
    Orbic::Controllers::CommunicationSession* create(const SessionSetup& setup)
    {
        return setup.contactId == -2 ? nullptr : core.create(setup);
    }

    // The one box shown since the fixture was made; null when none.
    MessageWindow* shownBox() const
    {
        // Exactly one recorded box is required; two boxes also give null, so a test that asks
        // twice fails at QVERIFY(box) instead of inspecting the wrong box.
        const auto shown = MessageWindow::Testing::shownBoxes();
        return shown.size() == 1 ? shown.first().box.data() : nullptr;
    }

    // Declared first so it is constructed before, and destroyed after, the helper and handlers
    // that take core.manager.
    CoreFixture::Session core;
    Utils::CommunicationSessionUiHelper helper;
    Utils::ActiveCommsDragDropHandler handler;
    Utils::BlfContactsDragDropHandler blf;
};

// Lets deleteLater() and queued answers of the core run.
void settle()
{
    // Deferred deletes are flushed on both sides of qWait(0), because a queued answer run by the
    // wait may itself call deleteLater, which the first flush could not see.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Each private slot is one test; a slot with a _data partner runs once for each newRow, reading
// that row's columns through QFETCH.
class TstDropHandlers : public Harness::TestCase
{
    Q_OBJECT

private slots:
    void checkDropAllowed_data();
    void checkDropAllowed();
    void question_data();
    void question();
    void transferButton();
    void conferenceButton();
    void groupChatButton();
    void groupEndsWhileAsking();
    void callEndClosesQuestion();
    void sessionsEndBeforeTheClick();
    void multipleDrop_data();
    void multipleDrop();
    void badInputAsksNothing_data();
    void badInputAsksNothing();
    void mergeSelections_data();
    void mergeSelections();
    void blfCheckDropAllowed_data();
    void blfCheckDropAllowed();
    void blfTransfer_data();
    void blfTransfer();
    void blfAsksNothingWithoutNames();
};

// Each row gives a target setup, a source setup that only exists so the handler can find a session
// for the id, the dropped payload, whether it is marked as contacts, and the expected answer.
void TstDropHandlers::checkDropAllowed_data()
{
    QTest::addColumn<SessionSetup>("target");
    QTest::addColumn<SessionSetup>("source");
    QTest::addColumn<QString>("ids");
    QTest::addColumn<bool>("containsContacts");
    QTest::addColumn<bool>("allowed");

    const SessionSetup ann = chatWith(CoreFixture::Ann);
    const SessionSetup ben = chatWith(CoreFixture::Ben);

    // One active communication (no ",", no contacts).
    QTest::newRow("chat on chat") << ann << ben << "12" << false << true;
    // The row named on itself drops the target's own id; it must be refused even though a source
    // session is present.
    QTest::newRow("on itself") << ann << ben << "11" << false << false;
    // Nothing carries the id and the payload is not marked as contacts, so there is nothing the
    // drop could act on.
    QTest::newRow("no session for the id") << ann << noSession() << "13" << false << false;
    QTest::newRow("call on call") << callWith(11) << callWith(12, 3, 1) << "12" << false << true;
    QTest::newRow("held call on call") << callWith(11) << callWith(12, 7) << "12" << false << true;
    // Only the call types differ between these two rows: a type-2 source is refused on a default
    // call but accepted once the target has type 5, so the answer depends on both types together.
    QTest::newRow("phone call on call") << callWith(11) << callWith(12, 3, 2) << "12" << false << false;
    QTest::newRow("phone call on phone conference") << callWith(11, 3, 5) << callWith(12, 3, 2) << "12" << false
                                                    << true;
    // Call state counts on both sides: a source in state 1 is refused, while a target in state 2
    // accepts only while allowedToInvite stays true.
    QTest::newRow("ringing call") << callWith(11) << callWith(12, 1) << "12" << false << false;
    QTest::newRow("on a ringing call that may invite") << callWith(11, 2) << callWith(12) << "12" << false << true;
    QTest::newRow("on a ringing call that may not invite")
        << with(callWith(11, 2), [](SessionSetup& s) { s.allowedToInvite = false; }) << callWith(12) << "12" << false
        << false;
    QTest::newRow("call on chat") << ann << callWith(12) << "12" << false << false;
    // vuDevo on the target refuses the drop. ownVuDevo on a target with a call accepts it, but the
    // same flag on chatWith(0) refuses. A vuDevo source is refused on every target in these rows.
    QTest::newRow("on another person's room")
        << with(callWith(11), [](SessionSetup& s) { s.vuDevo = true; }) << callWith(12) << "12" << false << false;
    QTest::newRow("on the own room") << with(callWith(0), [](SessionSetup& s) { s.ownVuDevo = true; })
                                     << callWith(12) << "12" << false << true;
    QTest::newRow("on the own room without its call")
        << with(chatWith(0), [](SessionSetup& s) { s.ownVuDevo = true; }) << ben << "12" << false << false;
    QTest::newRow("a room without its call") << ann << with(ben, [](SessionSetup& s) { s.vuDevo = true; }) << "12"
                                             << false << false;
    QTest::newRow("a room on the own room")
        << with(callWith(0), [](SessionSetup& s) { s.ownVuDevo = true; })
        << with(callWith(12), [](SessionSetup& s) { s.vuDevo = true; }) << "12" << false << false;

    // Contacts (containsContacts) and several ids.
    QTest::newRow("chat-only contact on a chat") << ann << noSession() << "13" << true << true;
    QTest::newRow("chat-only contact on a call") << callWith(11) << noSession() << "13" << true << false;
    QTest::newRow("call-only contact on chat and call")
        << with(callWith(11), [](SessionSetup& s) { s.flags = 3; }) << noSession() << "14" << true << false;
    QTest::newRow("call-only contact on a call") << callWith(11) << noSession() << "14" << true << true;
    QTest::newRow("contact on a session that may not invite")
        << with(ann, [](SessionSetup& s) { s.allowedToInvite = false; }) << noSession() << "13" << true << false;
    // Unknown ids in a contact payload are skipped, but one known id that fails refuses the whole
    // payload, as the next row shows with 13,14 on a chat.
    QTest::newRow("ids that name no contact are skipped") << ann << noSession() << "13,999" << true << true;
    QTest::newRow("one failing contact refuses all") << ann << noSession() << "13,14" << true << false;
    // Several ids without the contact mark are accepted although only the session for 12 was
    // created here.
    QTest::newRow("several communications") << ann << ben << "12,13" << false << true;

    // Bad input.
    QTest::newRow("empty payload") << ann << ben << "" << true << false;
    QTest::newRow("foreign text as a session") << ann << ben << "hello" << false << false;
    QTest::newRow("foreign text as contacts") << ann << ben << "hello" << true << false;
    QTest::newRow("foreign list as contacts") << ann << ben << "a,b" << true << false;
}

// Besides the row's answer, a null target must be refused and the check must never show a box, so
// calling it during a drag has no visible effect.
void TstDropHandlers::checkDropAllowed()
{
    QFETCH(SessionSetup, target);
    QFETCH(SessionSetup, source);
    QFETCH(QString, ids);
    QFETCH(bool, containsContacts);
    QFETCH(bool, allowed);

    Fixture fixture;
    Orbic::Controllers::CommunicationSession* targetSession = fixture.create(target);
    // The source pointer is not kept: the handler has to find the session again from the id alone.
    fixture.create(source);
    QCOMPARE(fixture.handler.checkDropAllowed(targetSession, ids, containsContacts), allowed);
    QVERIFY(!fixture.handler.checkDropAllowed(nullptr, ids, containsContacts));
    QVERIFY(MessageWindow::Testing::shownBoxes().isEmpty());
}

// Rows list the expected title, text and custom buttons of the question; an empty title means no
// box may appear at all.
void TstDropHandlers::question_data()
{
    QTest::addColumn<SessionSetup>("target");
    QTest::addColumn<SessionSetup>("source");
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("transfer");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("buttons");

    const SessionSetup annCall = callWith(CoreFixture::Ann);
    const SessionSetup benCall = callWith(CoreFixture::Ben);
    // A group setup with flags 1|8, chatType 1 and a chat title; later rows add bit 2 to it for
    // the conference case.
    SessionSetup roomChat;
    roomChat.group = true;
    roomChat.flags = 1 | 8;
    roomChat.chatType = 1;
    roomChat.chatTitle = QStringLiteral("Launch");

    QTest::newRow("transfer or conference")
        << annCall << benCall << "12" << true << "Transfer or Conference"
        << "Do you want to transfer Ben Brook to Ann Archer or start a conference?"
        << QStringList{"Transfer", "Conference"};
    // With transfer off, the same call pair offers only Conference, and the title and question
    // text change along with the button list.
    QTest::newRow("transfer switched off") << annCall << benCall << "12" << false << "Conference"
                                           << "Do you want to start a conference call?" << QStringList{"Conference"};
    QTest::newRow("chat room from two chats") << chatWith(CoreFixture::Ann) << noSession() << "13" << true
                                              << "Chat room" << "Do you want to create a chat room?"
                                              << QStringList{"Chat"};
    // A call dropped on a chat target offers Conference alone, because the target has no call of
    // its own.
    QTest::newRow("contact on a call without a call of its own")
        << chatWith(CoreFixture::Ann) << benCall << "12" << true << "Conference"
        << "Do you want to start a conference call?" << QStringList{"Conference"};
    QTest::newRow("add to a chat room") << roomChat << noSession() << "13" << true << "Chat room"
                                        << "Add Cy Cole to chat room?" << QStringList{"Chat"};
    QTest::newRow("add to a conference") << with(roomChat, [](SessionSetup& s) { s.flags = 1 | 2 | 8; })
                                         << noSession() << "13" << false << "Conference"
                                         << "Add Cy Cole to conference call?" << QStringList{"Conference"};
    // Turning allowedToInvite off removes Conference; with transfer also off nothing is left to
    // offer, and no box appears.
    QTest::newRow("transfer only") << with(annCall, [](SessionSetup& s) { s.allowedToInvite = false; }) << benCall
                                   << "12" << true << "Transfer" << "Do you want to transfer Ben Brook to Ann Archer?"
                                   << QStringList{"Transfer"};
    QTest::newRow("neither") << with(annCall, [](SessionSetup& s) { s.allowedToInvite = false; }) << benCall << "12"
                             << false << "" << "" << QStringList();
    // An own room with sessionOwner set is offered Transfer only, and the text names the target by
    // its room with an owner suffix.
    QTest::newRow("transfer into the own room")
        << with(callWith(0), [](SessionSetup& s) {
               s.group = true;
               s.ownVuDevo = true;
               s.sessionOwner = true;
           })
        << benCall << "12" << true << "Transfer" << "Do you want to transfer Ben Brook to Vu Devo (Owner)?"
        << QStringList{"Transfer"};
    // The owner of a group conference is offered Conference only, even with transfer allowed, the
    // reverse of the own-room row above.
    QTest::newRow("owner of a group conference transfers nothing")
        << with(roomChat, [](SessionSetup& s) {
               s.flags = 1 | 2 | 8;
               s.sessionOwner = true;
           })
        << benCall << "12" << true << "Conference" << "Add Ben Brook to conference call?" << QStringList{"Conference"};
    // A dragged room's call can only be transferred, and the text names the room rather than a
    // plain contact.
    QTest::newRow("a room's call is only transferred")
        << annCall << with(callWith(CoreFixture::Finn), [](SessionSetup& s) {
               s.group = true;
               s.vuDevo = true;
           })
        << "16" << true << "Transfer" << "Do you want to transfer Finn Ford's Room to Ann Archer?"
        << QStringList{"Transfer"};
    // An id that names no contact shows nothing, even with transfer on.
    QTest::newRow("an id that names no contact") << annCall << noSession() << "999" << true << "" << ""
                                                 << QStringList();
}

// Each drop is marked as containing contacts exactly when the row has no source session. The test
// then checks the box's texts, that Cancel is its only standard button, that it is not modal, and
// where the keyboard focus sits.
void TstDropHandlers::question()
{
    QFETCH(SessionSetup, target);
    QFETCH(SessionSetup, source);
    QFETCH(QString, id);
    QFETCH(bool, transfer);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QStringList, buttons);

    Fixture fixture(transfer);
    Orbic::Controllers::CommunicationSession* targetSession = fixture.create(target);
    fixture.create(source);
    // source.contactId == -2 is the noSession() sentinel, so contact rows are those without a
    // source session.
    fixture.handler.handleDropOnActiveComm(targetSession, id, source.contactId == -2);

    // An empty title is how a row says no box is expected; returning here also avoids using the
    // null box below.
    if (title.isEmpty()) {
        QVERIFY(MessageWindow::Testing::shownBoxes().isEmpty());
        return;
    }
    MessageWindow* box = fixture.shownBox();
    QVERIFY(box);
    QCOMPARE(box->windowTitle(), title);
    QCOMPARE(box->text(), text);
    QCOMPARE(box->customButtonTexts(), buttons);
    QCOMPARE(box->standardButtons(), QDialogButtonBox::StandardButtons(QDialogButtonBox::Cancel));
    QVERIFY(!box->isModalBox());
    // Cancel has the keyboard focus, so Enter never transfers by accident.
    QWidget* cancel = box->findChild<QWidget*>(QStringLiteral("cancelButton"));
    QVERIFY(cancel);
    QCOMPARE(cancel->window()->focusWidget(), cancel);
}

// Clicking Transfer is checked through recorded driver calls: the association in both directions
// with opposite flags, transferCall on the dragged session, and no addParticipants.
void TstDropHandlers::transferButton()
{
    Fixture fixture;
    Orbic::Controllers::CommunicationSession* ann = fixture.core.call(CoreFixture::Ann);
    Orbic::Controllers::CommunicationSession* ben = fixture.core.call(CoreFixture::Ben, 7);
    fixture.handler.handleDropOnActiveComm(ann, QStringLiteral("12"), false);
    MessageWindow* box = fixture.shownBox();
    QVERIFY(box);
    QVERIFY(MessageWindow::Testing::answer(box, MessageWindow::Testing::Answer::clickCustomButton("Transfer")));

    // The dropped call is associated both ways and transferred to the target's call.
    QCOMPARE(CoreFixture::callsOn("Orbic::Controllers::CommunicationSession::setCallTransferAssociatedSession", ann),
             (QList<QVariantList>{{QVariant::fromValue<QObject*>(ben), false}}));
    QCOMPARE(CoreFixture::callsOn("Orbic::Controllers::CommunicationSession::setCallTransferAssociatedSession", ben),
             (QList<QVariantList>{{QVariant::fromValue<QObject*>(ann), true}}));
    // transferCall receives an empty address here, unlike the BLF transfer, which passes an
    // address taken from the target contact.
    QCOMPARE(CoreFixture::callsOn("Orbic::Controllers::CommunicationSession::transferCall", ben),
             (QList<QVariantList>{{QString()}}));
    QVERIFY(CoreFixture::callsOn("Orbic::Controllers::CommunicationSession::addParticipants", ann).isEmpty());
    // Answering the box must also close it, so no visible box may remain.
    QVERIFY(MessageWindow::Testing::visibleBoxes().isEmpty());
}

// Clicking Conference makes one addParticipants call on the target with the target's and the
// dragged contact's ids in that order, an empty second argument, and no transfer anywhere.
void TstDropHandlers::conferenceButton()
{
    Fixture fixture;
    Orbic::Controllers::CommunicationSession* ann = fixture.core.call(CoreFixture::Ann);
    fixture.core.call(CoreFixture::Ben);
    fixture.handler.handleDropOnActiveComm(ann, QStringLiteral("12"), false);
    QVERIFY(MessageWindow::Testing::answer(fixture.shownBox(),
                                           MessageWindow::Testing::Answer::clickCustomButton("Conference")));
    QCOMPARE(CoreFixture::callsOn("Orbic::Controllers::CommunicationSession::addParticipants", ann),
             (QList<QVariantList>{{QStringLiteral("11,12"), QString()}}));
    QVERIFY(Orbic::Testing::Driver::calls("Orbic::Controllers::CommunicationSession::transferCall").isEmpty());
}

// Before asking, the handler parks the request in a DelayedAddParticipant child. Its ids are
// ",13", an empty leading entry followed by the dropped id, and that exact string later reaches
// addParticipants.
void TstDropHandlers::groupChatButton()
{
    Fixture fixture;
    SessionSetup room;
    room.group = true;
    room.flags = 1 | 8;
    Orbic::Controllers::CommunicationSession* target = fixture.core.create(room);
    fixture.handler.handleDropOnActiveComm(target, QStringLiteral("13"), true);
    QPointer<MessageWindow> box = fixture.shownBox();
    QVERIFY(box);
    QPointer<Utils::DelayedAddParticipant> delayed = fixture.handler.findChild<Utils::DelayedAddParticipant*>();
    QVERIFY(delayed);
    QCOMPARE(delayed->ids(), QStringLiteral(",13"));

    // The spy is made before the click because participantsAdded is counted right after answer()
    // returns, without any event loop run in between.
    QSignalSpy added(delayed.data(), &Utils::DelayedAddParticipant::participantsAdded);
    QVERIFY(MessageWindow::Testing::answer(box, MessageWindow::Testing::Answer::clickCustomButton("Chat")));
    QCOMPARE(added.count(), 1);
    QCOMPARE(CoreFixture::callsOn("Orbic::Controllers::CommunicationSession::addParticipants", target),
             (QList<QVariantList>{{QStringLiteral(",13"), QString()}}));
    // The request lives until its box is gone.
    settle();
    QVERIFY(box.isNull());
    // The first settle deletes the box; the request only goes on the next round, so checking both
    // after a single settle would fail.
    settle();
    QVERIFY(delayed.isNull());
}

// The target is held in a QPointer so its deletion can be seen. Clicking Chat after the room is
// gone must add nobody.
void TstDropHandlers::groupEndsWhileAsking()
{
    Fixture fixture;
    SessionSetup room;
    room.group = true;
    room.flags = 1 | 8;
    QPointer<Orbic::Controllers::CommunicationSession> target = fixture.core.create(room);
    fixture.handler.handleDropOnActiveComm(target, QStringLiteral("13"), true);
    QPointer<MessageWindow> box = fixture.shownBox();
    QVERIFY(box);

    // A chat-only room has no call to close the question: the room ends while the box stays open.
    QVERIFY(Orbic::Testing::Driver::endCommunicationSession(target));
    settle();
    QVERIFY(target.isNull());
    QVERIFY(box);
    // Calls are cleared after the room ends so only what the click itself causes is checked.
    Orbic::Testing::Driver::clearCalls();
    QVERIFY(MessageWindow::Testing::answer(box, MessageWindow::Testing::Answer::clickCustomButton("Chat")));
    QVERIFY(Orbic::Testing::Driver::calls("Orbic::Controllers::CommunicationSession::addParticipants").isEmpty());
}

// Runs twice, first ending the target's call and then the dragged call. Either end must emit
// closed exactly once straight away and delete the box after settle.
void TstDropHandlers::callEndClosesQuestion()
{
    for (bool endTarget : {true, false}) {
        Fixture fixture;
        Orbic::Controllers::CommunicationSession* ann = fixture.core.call(CoreFixture::Ann);
        Orbic::Controllers::CommunicationSession* ben = fixture.core.call(CoreFixture::Ben);
        fixture.handler.handleDropOnActiveComm(ann, QStringLiteral("12"), false);
        QPointer<MessageWindow> box = fixture.shownBox();
        QVERIFY(box && box->isVisible());
        QSignalSpy closed(box.data(), &MessageWindow::closed);
        QVERIFY(Orbic::Testing::Driver::endCall(endTarget ? ann : ben));
        QCOMPARE(closed.count(), 1);
        settle();
        QVERIFY(box.isNull());
    }
}

// Two chats are dropped as a session, not as contacts. Ending the target chat and then clicking
// Chat must make no core call at all, not just no addParticipants.
void TstDropHandlers::sessionsEndBeforeTheClick()
{
    Fixture fixture;
    Orbic::Controllers::CommunicationSession* ann = fixture.core.chat(CoreFixture::Ann);
    QPointer<Orbic::Controllers::CommunicationSession> ben = fixture.core.chat(CoreFixture::Ben);
    fixture.handler.handleDropOnActiveComm(ann, QStringLiteral("12"), false);
    QPointer<MessageWindow> box = fixture.shownBox();
    QVERIFY(box);
    // The buttons look the sessions up again when clicked: an ended one is skipped.
    QVERIFY(Orbic::Testing::Driver::endCommunicationSession(ann));
    settle();
    QVERIFY(box);
    Orbic::Testing::Driver::clearCalls();
    QVERIFY(MessageWindow::Testing::answer(box, MessageWindow::Testing::Answer::clickCustomButton("Chat")));
    QVERIFY(Orbic::Testing::Driver::calls().isEmpty());
}

void TstDropHandlers::multipleDrop_data()
{
    QTest::addColumn<bool>("containsContacts");
    QTest::newRow("active communications") << false;
    QTest::newRow("contacts") << true;
}

// A payload with two ids skips the question in both modes. As sessions, the dragged chat is closed
// before participants are added; as contacts, nothing is closed. The dragged call in dora is never
// closed either way.
void TstDropHandlers::multipleDrop()
{
    QFETCH(bool, containsContacts);

    Fixture fixture;
    Orbic::Controllers::CommunicationSession* ann = fixture.core.call(CoreFixture::Ann);
    Orbic::Controllers::CommunicationSession* ben = fixture.core.chat(CoreFixture::Ben);
    Orbic::Controllers::CommunicationSession* dora = fixture.core.call(CoreFixture::Dora);
    fixture.handler.handleDropOnActiveComm(ann, QStringLiteral("12,14"), containsContacts);

    // No question: the dropped ones join at once, their chats closed first.
    QVERIFY(MessageWindow::Testing::shownBoxes().isEmpty());
    QCOMPARE(CoreFixture::callsOn("Orbic::Controllers::CommunicationSession::closeChat", ben).size(),
             containsContacts ? 0 : 1);
    QVERIFY(CoreFixture::callsOn("Orbic::Controllers::CommunicationSession::closeChat", dora).isEmpty());
    QCOMPARE(CoreFixture::callsOn("Orbic::Controllers::CommunicationSession::addParticipants", ann),
             (QList<QVariantList>{{QStringLiteral("12,14"), QString()}}));
    // If closeChat were missing, indexOf would return -1 and the comparison would still pass; the
    // closeChat count checked above guards against that.
    const QStringList names = Orbic::Testing::Driver::callNames();
    if (!containsContacts) {
        QVERIFY(names.indexOf(QStringLiteral("Orbic::Controllers::CommunicationSession::closeChat"))
                < names.indexOf(QStringLiteral("Orbic::Controllers::CommunicationSession::addParticipants")));
    }
}

// Payloads that must make no box appear in either handler: empty, non-numeric, a number with
// trailing text, an unknown id, and a URI.
void TstDropHandlers::badInputAsksNothing_data()
{
    QTest::addColumn<QString>("ids");
    QTest::addColumn<bool>("containsContacts");

    QTest::newRow("empty") << "" << false;
    QTest::newRow("foreign text") << "hello" << true;
    QTest::newRow("text after a number") << "12abc" << false;
    QTest::newRow("an id of nobody") << "4242" << true;
    QTest::newRow("a uri list") << "file:///tmp/a.txt" << false;
}

// Each payload goes through handleDropOnActiveComm and both BLF calls, and a valid id is also
// dropped on a null target. None of them may show a box.
void TstDropHandlers::badInputAsksNothing()
{
    QFETCH(QString, ids);
    QFETCH(bool, containsContacts);

    Fixture fixture;
    Orbic::Controllers::CommunicationSession* ann = fixture.core.call(CoreFixture::Ann);
    fixture.core.call(CoreFixture::Ben);
    // Id 0 would be the user's own contact; text that is no number names nobody.
    fixture.handler.handleDropOnActiveComm(ann, ids, containsContacts);
    fixture.handler.handleDropOnActiveComm(nullptr, QStringLiteral("12"), false);
    QVERIFY(MessageWindow::Testing::shownBoxes().isEmpty());
    QVERIFY(!fixture.blf.checkDropAllowed(fixture.core.contact(CoreFixture::Ann), ids));
    fixture.blf.handleDrop(fixture.core.contact(CoreFixture::Ann), ids);
    QVERIFY(MessageWindow::Testing::shownBoxes().isEmpty());
}

// Active ids come first, then contact ids, with one joining comma only when both are non-empty;
// two empty inputs give an empty payload.
void TstDropHandlers::mergeSelections_data()
{
    QTest::addColumn<QString>("actives");
    QTest::addColumn<QString>("contacts");
    QTest::addColumn<QString>("payload");

    QTest::newRow("both") << "12,13" << "4" << "12,13,4";
    QTest::newRow("actives only") << "12" << "" << "12";
    QTest::newRow("contacts only") << "" << "4,5" << "4,5";
    QTest::newRow("neither") << "" << "" << "";
}

void TstDropHandlers::mergeSelections()
{
    QFETCH(QString, actives);
    QFETCH(QString, contacts);
    QFETCH(QString, payload);
    Fixture fixture;
    QCOMPARE(fixture.handler.mergeSelections(actives, contacts), payload);
}

// The target is a contact constant, or -1 for a null contact; session is the dragged one.
// Accepting requires a single id, transfer on, a contact with some number, and a dragged call
// whose state is accepted.
void TstDropHandlers::blfCheckDropAllowed_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<SessionSetup>("session");
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("transfer");
    QTest::addColumn<bool>("allowed");

    QTest::newRow("active call to a line number") << int(CoreFixture::Ann) << callWith(12) << "12" << true << true;
    QTest::newRow("held call") << int(CoreFixture::Ann) << callWith(12, 7) << "12" << true << true;
    QTest::newRow("to a call address") << int(CoreFixture::Finn) << callWith(12) << "12" << true << true;
    // Unlike the active-comms handler, the BLF handler refuses outright when transfer is off, and
    // its box in blfTransfer offers only Transfer.
    QTest::newRow("transfer switched off") << int(CoreFixture::Ann) << callWith(12) << "12" << false << false;
    QTest::newRow("several ids") << int(CoreFixture::Ann) << callWith(12) << "12,13" << true << false;
    QTest::newRow("contact without any number") << int(CoreFixture::Cy) << callWith(12) << "12" << true << false;
    QTest::newRow("ringing call") << int(CoreFixture::Ann) << callWith(12, 1) << "12" << true << false;
    QTest::newRow("call on hold by the other side") << int(CoreFixture::Ann) << callWith(12, 8) << "12" << true << false;
    QTest::newRow("chat without a call") << int(CoreFixture::Ann) << chatWith(12) << "12" << true << false;
    QTest::newRow("no session") << int(CoreFixture::Ann) << noSession() << "12" << true << false;
    QTest::newRow("no contact") << -1 << callWith(12) << "12" << true << false;
}

// -1 in the table is mapped to a null contact to exercise the missing-target path.
void TstDropHandlers::blfCheckDropAllowed()
{
    QFETCH(int, target);
    QFETCH(SessionSetup, session);
    QFETCH(QString, id);
    QFETCH(bool, transfer);
    QFETCH(bool, allowed);

    Fixture fixture(transfer);
    fixture.create(session);
    Orbic::Contacts::IContact* contact = target >= 0 ? fixture.core.contact(target) : nullptr;
    QCOMPARE(fixture.blf.checkDropAllowed(contact, id), allowed);
}

// address is the string transferCall must receive. It follows the target contact, so both rows
// with CoreFixture::Ann as target expect the same address even when the dragged session is a room.
void TstDropHandlers::blfTransfer_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<SessionSetup>("session");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("address");

    QTest::newRow("to the line number") << int(CoreFixture::Ann) << callWith(12)
                                        << "Do you want to transfer Ben Brook to Ann Archer?" << "3011";
    QTest::newRow("to the call address") << int(CoreFixture::Finn) << callWith(12)
                                         << "Do you want to transfer Ben Brook to Finn Ford?" << "2016";
    QTest::newRow("a room's call") << int(CoreFixture::Ann) << with(callWith(12), [](SessionSetup& s) {
        s.group = true;
        s.vuDevo = true;
    }) << "Do you want to transfer Ben Brook's Room to Ann Archer?"
                                   << "3011";
}

// Drops id 12 on the contact, checks the Transfer-only box with Cancel focused, clicks Transfer,
// and expects exactly one transferCall on the dragged session with the row's address.
void TstDropHandlers::blfTransfer()
{
    QFETCH(int, target);
    QFETCH(SessionSetup, session);
    QFETCH(QString, text);
    QFETCH(QString, address);

    Fixture fixture;
    Orbic::Controllers::CommunicationSession* dragged = fixture.create(session);
    fixture.blf.handleDrop(fixture.core.contact(target), QStringLiteral("12"));
    MessageWindow* box = fixture.shownBox();
    QVERIFY(box);
    QCOMPARE(box->windowTitle(), QStringLiteral("Transfer"));
    QCOMPARE(box->text(), text);
    QCOMPARE(box->customButtonTexts(), QStringList{QStringLiteral("Transfer")});
    QWidget* cancel = box->findChild<QWidget*>(QStringLiteral("cancelButton"));
    QVERIFY(cancel);
    QCOMPARE(cancel->window()->focusWidget(), cancel);

    QVERIFY(MessageWindow::Testing::answer(box, MessageWindow::Testing::Answer::clickCustomButton("Transfer")));
    QCOMPARE(CoreFixture::callsOn("Orbic::Controllers::CommunicationSession::transferCall", dragged),
             QList<QVariantList>{{address}});
}

void TstDropHandlers::blfAsksNothingWithoutNames()
{
    Fixture fixture;
    // A call in a session without a contact has no name to ask with.
    fixture.core.call(CoreFixture::Ben);
    fixture.blf.handleDrop(nullptr, QStringLiteral("12"));
    QVERIFY(MessageWindow::Testing::shownBoxes().isEmpty());

    // A call that ends while the question is open closes it.
    Orbic::Controllers::CommunicationSession* cy = fixture.core.call(CoreFixture::Cy, 7);
    // Cy's call exists when id 13 is dropped, so a box opens; ending that call must then delete
    // it.
    fixture.blf.handleDrop(fixture.core.contact(CoreFixture::Ann), QStringLiteral("13"));
    QPointer<MessageWindow> box = fixture.shownBox();
    QVERIFY(box);
    QVERIFY(Orbic::Testing::Driver::endCall(cy));
    settle();
    QVERIFY(box.isNull());
}

// Expands to the test program's main for this class; the moc include below is needed because the
// Q_OBJECT class is declared in this .cpp.
HARNESS_TEST_MAIN(TstDropHandlers)
#include "tst_drop_handlers.moc"
