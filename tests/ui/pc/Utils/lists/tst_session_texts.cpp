/*
 * Checks the texts that CommunicationSessionUiHelper derives for the UI: call-state labels,
 * session titles, status tips, joined name lists, display names looked up by chat address and
 * executive-call captions. It also checks how the helper attaches video renderers to calls. Most
 * checks are data-driven: a _data slot fills rows with a SessionSetup. The matching slot then
 * builds a fresh CoreFixture::Session, turns the setup into a session with core.create and
 * compares the helper's output. The fixture's manager and contact store feed the helper, so every
 * test starts from the fixture's seeded contacts. A last check confirms which helper methods the
 * meta-object exposes to QML.
 */
#include "core_fixture.h"

#include "Utils/communication_session_ui_helper.h"
#include "libqml/items/video_item.h"

#include <harness/test_case.h>

#include <Orbic/Actions/CallServicesEnabler.h>
#include <Orbic/Controllers/ExecutiveHandler.h>
#include <Orbic/MediaEngine/Call.h>
#include <Orbic/MediaEngine/IVideoRenderer.h>

#include <QQuickItem>

using Orbic::Testing::SessionSetup;

// Registers SessionSetup with Qt's meta-type system so QTest::addColumn and QFETCH can carry it as
// a test column.
Q_DECLARE_METATYPE(Orbic::Testing::SessionSetup)

namespace {

// Builds a one-to-one setup in which only the contact id and flag bits are set and every other
// field keeps SessionSetup's defaults; rows then adjust single fields on the returned copy.
SessionSetup oneToOne(int contactId, unsigned flags)
{
    SessionSetup setup;
    setup.contactId = contactId;
    setup.flags = flags;
    return setup;
}

// Builds a group setup with flags fixed at 1 | 8, the given chat type and participant ids; withOwn
// decides whether the user is added as a participant, and rows such as the group call overwrite
// flags afterwards.
SessionSetup group(int chatType, QList<int> participants = {}, bool withOwn = true)
{
    SessionSetup setup;
    setup.group = true;
    setup.flags = 1 | 8;
    setup.chatType = chatType;
    setup.participants = participants;
    setup.withOwnParticipant = withOwn;
    return setup;
}

} // namespace

class TstSessionTexts : public Harness::TestCase
{
    Q_OBJECT

private slots:
    void callStateText_data();
    void callStateText();
    void title_data();
    void title();
    void titleOfNonSessions();
    void titleWithoutStore();
    void statusTip_data();
    void statusTip();
    void joinNames_data();
    void joinNames();
    void participantList();
    void displayNameFromJid();
    void executiveText_data();
    void executiveText();
    void videoRenderer();
    void invokableFromQml();
};

// Each row is named by its state number; -1 lies outside the table's range and expects the same
// fallback text as the disconnected states.
void TstSessionTexts::callStateText_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("text");

    // Several states share one label, e.g. 3 and 5 both read Call Active and 7 through 10 all read
    // On Hold, so the table pins the text per value rather than per label.
    const QList<QPair<int, QString>> table = {
        {0, "Disconnected"}, {1, "Calling"},       {2, "Incoming Call"}, {3, "Call Active"},
        {4, "Disconnected"}, {5, "Call Active"},   {6, "Disconnected"},  {7, "On Hold"},
        {8, "On Hold"},      {9, "On Hold"},       {10, "On Hold"},      {11, "Calling"},
        {12, "Incoming Call"}, {13, "Disconnected"}, {-1, "Disconnected"}};
    for (const auto& row : table)
        QTest::newRow(qPrintable(QString::number(row.first))) << row.first << row.second;
}

void TstSessionTexts::callStateText()
{
    QFETCH(int, state);
    QFETCH(QString, text);
    // No manager or enabler is passed, because the state text depends only on the integer given.
    Utils::CommunicationSessionUiHelper helper(nullptr, nullptr, nullptr);
    QCOMPARE(helper.getCallStateText(state), text);
}

void TstSessionTexts::title_data()
{
    QTest::addColumn<SessionSetup>("setup");
    QTest::addColumn<QString>("title");

    // Contact id 0 with the own-room field set expects the fixed room name with the owner suffix
    // instead of a contact's name.
    SessionSetup ownRoom = oneToOne(0, 2 | 8);
    ownRoom.group = true;
    ownRoom.ownVuDevo = true;
    QTest::newRow("own Vu Devo room") << ownRoom << "Vu Devo (Owner)";

    SessionSetup annsRoom = oneToOne(CoreFixture::Ann, 1 | 2 | 8);
    annsRoom.group = true;
    annsRoom.vuDevo = true;
    annsRoom.ownsRoom = true; // rooms add no "(Owner)" of their chat
    QTest::newRow("another person's room") << annsRoom << "Ann Archer's Room";

    SessionSetup roomByChat = group(1);
    roomByChat.vuDevo = true;
    // With only roomOwnerDisplayName set the title uses it; once roomOwnerName is also set it
    // takes precedence, and with both cleared the title is empty.
    roomByChat.roomOwnerDisplayName = QStringLiteral("Ben B.");
    QTest::newRow("room named by its chat's second owner name") << roomByChat << "Ben B.'s Room";
    roomByChat.roomOwnerName = QStringLiteral("Ben Brook");
    QTest::newRow("room named by its chat's first owner name") << roomByChat << "Ben Brook's Room";
    roomByChat.roomOwnerName.clear();
    roomByChat.roomOwnerDisplayName.clear();
    QTest::newRow("room without any owner name") << roomByChat << "";

    SessionSetup broadcastToContact = oneToOne(CoreFixture::Ben, 1);
    broadcastToContact.chatType = 2;
    broadcastToContact.broadcast = true;
    QTest::newRow("broadcast to a contact") << broadcastToContact << "Broadcast (Ben Brook)";
    SessionSetup broadcastAlone = group(2);
    QTest::newRow("broadcast without a contact") << broadcastAlone << "Broadcast";
    // Participants are given as Cy then Ann, but the expected title lists Ann first, so names are
    // sorted and then joined by joinNames' comma and ampersand rules.
    QTest::newRow("broadcast to a list") << group(3, {CoreFixture::Cy, CoreFixture::Ann})
                                         << "Broadcast (Ann Archer & Cy Cole)";
    // group(3) with no participants falls back to the bare prefix rather than empty parentheses.
    QTest::newRow("broadcast to nobody") << group(3) << "Broadcast";
    QTest::newRow("message to three") << group(4, {CoreFixture::Dora, CoreFixture::Ben, CoreFixture::Ann})
                                      << "Message (Ann Archer, Ben Brook & Dora Dale)";
    // group(4) only adds the own participant, who is not named, so the bare prefix remains.
    QTest::newRow("message with only the user") << group(4) << "Message";

    // A chat title replaces the generic group name, and the owner suffix is added when ownsRoom is
    // set, for titled and untitled groups alike.
    SessionSetup titled = group(1);
    titled.chatTitle = QStringLiteral("Launch");
    QTest::newRow("room with a title") << titled << "Launch";
    titled.ownsRoom = true;
    QTest::newRow("own room with a title") << titled << "Launch (Owner)";
    QTest::newRow("group without a title") << group(1) << "Group Communications";
    SessionSetup ownedUntitled = group(1);
    ownedUntitled.ownsRoom = true;
    QTest::newRow("own group without a title") << ownedUntitled << "Group Communications (Owner)";
    // Chat type 0 with flags 2 | 8 gives a session without a chat; it still gets the generic group
    // title and no owner suffix.
    SessionSetup groupCall = group(0);
    groupCall.flags = 2 | 8;
    QTest::newRow("group call without a chat") << groupCall << "Group Communications";

    QTest::newRow("one-to-one chat") << oneToOne(CoreFixture::Ann, 1) << "Ann Archer";
    SessionSetup transferred = oneToOne(CoreFixture::Ann, 2);
    transferred.associatedFirstCall = true;
    // With associatedFirstCall set the contact name gains a "Transfer Call: " prefix.
    QTest::newRow("transferred call") << transferred << "Transfer Call: Ann Archer";

    SessionSetup executive = oneToOne(CoreFixture::Ann, 2);
    executive.executiveCall = true;
    executive.incoming = true;
    // For incoming executive calls the title comes from the remote URI: the quoted display name
    // when there is one, else the SIP user part, here 5000; outgoing ones fall back to the contact
    // name.
    executive.remoteUri = QStringLiteral("\"Board Office\" <sip:5000@halvor.example>");
    QTest::newRow("incoming executive call") << executive << "Board Office";
    executive.remoteUri = QStringLiteral("sip:5000@halvor.example");
    QTest::newRow("incoming executive call without a display name") << executive << "5000";
    executive.incoming = false;
    QTest::newRow("outgoing executive call") << executive << "Ann Archer";

    SessionSetup parked = oneToOne(CoreFixture::Ann, 2);
    parked.executiveCall = true;
    parked.incoming = true;
    // These user parts are mapped to fixed titles; titleOfNonSessions shows that without a
    // CallServicesEnabler the raw user part comes back instead.
    parked.remoteUri = QStringLiteral("sip:*88@halvor.example");
    QTest::newRow("park retrieval") << parked << "Retrieve Parked Call";
    parked.remoteUri = QStringLiteral("sip:*11@halvor.example");
    QTest::newRow("call pull") << parked << "Pull Call";

    // Flags of 0, or contact id -1, give an empty title rather than a placeholder.
    QTest::newRow("no state flags") << oneToOne(CoreFixture::Ann, 0) << "";
    QTest::newRow("no contact") << oneToOne(-1, 2) << "";
}

void TstSessionTexts::title()
{
    QFETCH(SessionSetup, setup);
    QFETCH(QString, title);

    CoreFixture::Session core;
    // The enabler is passed so the access-code rows get their fixed titles.
    Orbic::Actions::CallServicesEnabler enabler;
    Utils::CommunicationSessionUiHelper helper(core.manager.get(), &enabler, nullptr);
    Orbic::Controllers::CommunicationSession* session = core.create(setup);
    QVERIFY(session);
    // Both overloads are checked, because the typed one and the QObject* one that QML calls must
    // agree.
    QCOMPARE(helper.getFormCommunicationTitle(session), title);
    QCOMPARE(helper.getFormCommunicationTitle(static_cast<QObject*>(session)), title);
}

void TstSessionTexts::titleOfNonSessions()
{
    CoreFixture::Session core;
    Utils::CommunicationSessionUiHelper helper(core.manager.get(), nullptr, nullptr);
    QObject notASession;
    // Any object that is not a session, null included, yields an empty string instead of failing.
    QCOMPARE(helper.getFormCommunicationTitle(&notASession), QString());
    QCOMPARE(helper.getFormCommunicationTitle(static_cast<QObject*>(nullptr)), QString());
    QCOMPARE(helper.getCommunicationStatusTip(&notASession), QString());

    // Without the call services the access codes stay as they are.
    SessionSetup parked = oneToOne(CoreFixture::Ann, 2);
    parked.executiveCall = true;
    parked.incoming = true;
    parked.remoteUri = QStringLiteral("sip:*88@halvor.example");
    // Only the user part of the URI is kept, with the sip: scheme and the host dropped.
    QCOMPARE(helper.getFormCommunicationTitle(core.create(parked)), QStringLiteral("*88"));
}

void TstSessionTexts::titleWithoutStore()
{
    // The fixture is held by unique_ptr so it can be destroyed partway through, and the QPointer
    // then shows that the session went with it.
    auto core = std::make_unique<CoreFixture::Session>();
    Utils::CommunicationSessionUiHelper helper(core->manager.get(), nullptr, nullptr);
    QPointer<Orbic::Controllers::CommunicationSession> session = core->chat(CoreFixture::Ann);
    QCOMPARE(helper.getFormCommunicationTitle(session.data()), QStringLiteral("Ann Archer"));
    core.reset();
    QVERIFY(session.isNull());
    // Once the fixture and its store are gone, lookups return empty strings rather than stale
    // names.
    QCOMPARE(helper.getDisplayNameFromJid(QStringLiteral("ann@halvor.example")), QString());
    QCOMPARE(helper.formParticipantList({QStringLiteral("ann@halvor.example")}), QString());
}

void TstSessionTexts::statusTip_data()
{
    QTest::addColumn<SessionSetup>("setup");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("tip");

    // Flags 1 | 2 | 4 give a session with all three parts, so these rows show the priority: an
    // active share beats the call, which beats the last message.
    SessionSetup all = oneToOne(CoreFixture::Ann, 1 | 2 | 4);
    all.webcollabState = 9;
    all.floorHolder = true;
    QTest::newRow("sharing wins over the call and the chat") << all << QStringList{"hi"} << "Sharing Desktop";
    all.floorHolder = false;
    all.webcollabState = 11;
    QTest::newRow("viewing a share") << all << QStringList{"hi"} << "Viewing Share";
    all.webcollabState = 7;
    // State 7 does not count as sharing, so the tip falls through to the call.
    QTest::newRow("a share that has not started yields to the call") << all << QStringList{"hi"} << "Call";
    SessionSetup phone = oneToOne(CoreFixture::Ann, 1 | 2);
    // Call types 2 and 5 both read "Call from phone", with or without messages, while type 1 reads
    // plain "Call".
    phone.callType = 2;
    QTest::newRow("call from the phone") << phone << QStringList{"hi"} << "Call from phone";
    phone.callType = 5;
    QTest::newRow("conference from the phone") << phone << QStringList() << "Call from phone";
    phone.callType = 1;
    QTest::newRow("video call") << phone << QStringList() << "Call";
    // Only the last message counts; runs of whitespace, newline and tab included, collapse to
    // single spaces and the ends are trimmed.
    QTest::newRow("chat: the last message, simplified")
        << oneToOne(CoreFixture::Ann, 1) << QStringList{"first", "  see\nyou\t soon "} << "see you soon";
    // A message made of share markup yields an empty tip, not the text inside the markup.
    QTest::newRow("chat: share markup gives no status")
        << oneToOne(CoreFixture::Ann, 1) << QStringList{"<share id=\"7\">join</share>"} << "";
    QTest::newRow("chat without messages") << oneToOne(CoreFixture::Ann, 1) << QStringList() << "";
}

void TstSessionTexts::statusTip()
{
    QFETCH(SessionSetup, setup);
    QFETCH(QStringList, messages);
    QFETCH(QString, tip);

    CoreFixture::Session core;
    Utils::CommunicationSessionUiHelper helper(core.manager.get(), nullptr, nullptr);
    Orbic::Controllers::CommunicationSession* session = core.create(setup);
    for (const QString& message : messages)
        QVERIFY(Orbic::Testing::Driver::addChatMessage(session, message));
    QCOMPARE(helper.getCommunicationStatusTip(session), tip);
}

void TstSessionTexts::joinNames_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("text");

    QTest::newRow("none") << QStringList() << "";
    QTest::newRow("one") << QStringList{"Ann"} << "Ann";
    // Names are sorted before joining: the last two are joined by " & " and any earlier ones by ",
    // ".
    QTest::newRow("two") << QStringList{"Bob", "Ann"} << "Ann & Bob";
    QTest::newRow("three, sorted") << QStringList{"Cy", "Ann", "Bob"} << "Ann, Bob & Cy";
    // Sorting is case-sensitive, so uppercase "Bob" comes before lowercase "ann".
    QTest::newRow("case-sensitive order") << QStringList{"ann", "Bob"} << "Bob & ann";
}

void TstSessionTexts::joinNames()
{
    QFETCH(QStringList, names);
    QFETCH(QString, text);
    // joinNames is static, so it is called without a helper or fixture.
    QCOMPARE(Utils::CommunicationSessionUiHelper::joinNames(names), text);
}

void TstSessionTexts::participantList()
{
    CoreFixture::Session core;
    Utils::CommunicationSessionUiHelper helper(core.manager.get(), nullptr, nullptr);
    // Ben's list name comes first; a contact without a list name shows its name.
    core.contact(CoreFixture::Ben)->updateProperties({}, {{QStringLiteral("listName"), QStringLiteral("Brook, Ben")}}, true);
    Orbic::Contacts::IContact* nameless = Orbic::Testing::Driver::addContact(
        core.store(), QJsonObject{{"id", 40}, {"displayName", "Zed"}, {"jid", "zed@halvor.example"}});
    QVERIFY(nameless);
    // The added contact has no list name, so the list must fall back to its display name, Zed.
    QCOMPARE(nameless->getListName(), QString());

    // An empty address list gives an empty string.
    QCOMPARE(helper.formParticipantList({}), QString());
    // A chat address the store does not know gives a temporary contact (id 0): no name.
    QCOMPARE(helper.formParticipantList({QStringLiteral("zed@halvor.example"), QStringLiteral("ben@halvor.example"),
                                         QStringLiteral("stranger@elsewhere.example"),
                                         QStringLiteral("ann@halvor.example")}),
             QStringLiteral("Ann Archer, Brook, Ben & Zed"));
    // Asking the store again for the unknown address shows that it is a temporary contact for that
    // address, which is why it contributed no name.
    Orbic::Contacts::IContact* stranger = core.store()->getCreateContact(QStringLiteral("stranger@elsewhere.example"), true, false);
    QVERIFY(stranger->isTemporary());
    QCOMPARE(stranger->getJid(), QStringLiteral("stranger@elsewhere.example"));
}

void TstSessionTexts::displayNameFromJid()
{
    CoreFixture::Session core;
    Utils::CommunicationSessionUiHelper helper(core.manager.get(), nullptr, nullptr);
    QCOMPARE(helper.getDisplayNameFromJid(QStringLiteral("ann@halvor.example")), QStringLiteral("Ann Archer"));
    // A preferredDisplayName set on the contact replaces the name shown before.
    core.contact(CoreFixture::Ann)->updateProperties({}, {{QStringLiteral("preferredDisplayName"), QStringLiteral("Annie")}}, true);
    QCOMPARE(helper.getDisplayNameFromJid(QStringLiteral("ann@halvor.example")), QStringLiteral("Annie"));
    // Without a display name of its own the contact's name stands.
    Orbic::Testing::Driver::addContact(core.store(), QJsonObject{{"id", 41}, {"firstName", "Ida"}, {"lastName", "Inge"},
                                                                  {"jid", "ida@halvor.example"}});
    QCOMPARE(helper.getDisplayNameFromJid(QStringLiteral("ida@halvor.example")), QStringLiteral("Ida Inge"));
    // An address the store does not know gives an empty string, not the address itself.
    QCOMPARE(helper.getDisplayNameFromJid(QStringLiteral("nobody@halvor.example")), QString());
}

void TstSessionTexts::executiveText_data()
{
    QTest::addColumn<bool>("incoming");
    QTest::addColumn<QString>("executiveUri");
    QTest::addColumn<int>("executiveCallContact");
    QTest::addColumn<QString>("nameMode");
    QTest::addColumn<QString>("numberMode");
    QTest::addColumn<QString>("text");

    const QString exec = QStringLiteral("sip:2012@halvor.example"); // Ben is the executive
    // Outgoing rows depend only on the executive call contact: when one is set the text gains "on
    // behalf of" and that contact's name, and -1 leaves the text as it was.
    QTest::newRow("outgoing on behalf") << false << QString() << int(CoreFixture::Ben) << "" << ""
                                        << "Ann Archer on behalf of Ben Brook";
    QTest::newRow("outgoing, no executive") << false << QString() << -1 << "" << "" << "Ann Archer";
    // Incoming rows depend on the two modes set for Ben: name mode Originator adds "is calling
    // for", and number mode Originator inserts 4711, the user part of the remote URI.
    QTest::newRow("originator with number") << true << exec << -1 << "Originator" << "Originator"
                                            << "Ann Archer (4711) is calling for Ben Brook";
    QTest::newRow("originator without number") << true << exec << -1 << "Originator" << "Executive"
                                               << "Ann Archer is calling for Ben Brook";
    QTest::newRow("executive name with number") << true << exec << -1 << "Executive" << "Originator"
                                                << "Ann Archer (4711)";
    QTest::newRow("executive name and number") << true << exec << -1 << "Executive" << "Executive" << "Ann Archer";
    // Without an executive address an incoming call keeps the caller text, even with the contact
    // and modes set.
    QTest::newRow("incoming without executive address") << true << QString() << int(CoreFixture::Ben) << "Originator"
                                                        << "Originator" << "Ann Archer";
}

void TstSessionTexts::executiveText()
{
    QFETCH(bool, incoming);
    QFETCH(QString, executiveUri);
    QFETCH(int, executiveCallContact);
    QFETCH(QString, nameMode);
    QFETCH(QString, numberMode);
    QFETCH(QString, text);

    CoreFixture::Session core;
    Utils::CommunicationSessionUiHelper helper(core.manager.get(), nullptr, nullptr);
    SessionSetup setup = oneToOne(CoreFixture::Ann, 2);
    setup.incoming = incoming;
    setup.remoteUri = QStringLiteral("\"Ann Archer\" <sip:4711@halvor.example>");
    setup.executiveUri = executiveUri;
    // The same call value serves both the check before the handler is installed and the check
    // after it.
    const Orbic::MediaEngine::Call call = core.create(setup)->getCall();

    // Without the executive service nothing changes.
    QString unchanged = QStringLiteral("Ann Archer");
    helper.getExecutiveCallText(unchanged, call);
    QCOMPARE(unchanged, QStringLiteral("Ann Archer"));

    // Installs an enabled executive handler on the manager, after which getExecutiveCallText may
    // rewrite the string in place.
    Orbic::Controllers::ExecutiveHandler* handler = Orbic::Testing::Driver::setExecutiveHandler(core.manager.get(), true);
    if (executiveCallContact >= 0)
        handler->setExecutiveCallContact(core.contact(executiveCallContact));
    // An empty name mode skips setting the modes, as in the outgoing rows.
    if (!nameMode.isEmpty())
        Orbic::Testing::Driver::setExecutiveModes(handler, CoreFixture::Ben, nameMode, numberMode);
    QString callerText = QStringLiteral("Ann Archer");
    helper.getExecutiveCallText(callerText, call);
    QCOMPARE(callerText, text);
}

void TstSessionTexts::videoRenderer()
{
    CoreFixture::Session core;
    Utils::CommunicationSessionUiHelper helper(core.manager.get(), nullptr, nullptr);
    const Orbic::MediaEngine::Call call = core.call(CoreFixture::Ann)->getCall();
    QML::VideoItem video;
    QQuickItem plain;
    // The renderer belongs to the VideoItem and must exist for the equality checks below to mean
    // anything.
    QObject* renderer = video.renderer();
    QVERIFY(renderer);

    // The bool picks the slot: true sets the local renderer, false the remote one.
    helper.setVideoRenderer(true, &video, call.Ptr());
    QCOMPARE(call->localVideoRenderer(), renderer);
    helper.setVideoRenderer(false, &video, call.Ptr());
    QCOMPARE(call->remoteVideoRenderer(), renderer);
    // A hidden video area passes no item; any other item detaches as well.
    helper.setVideoRenderer(true, nullptr, call.Ptr());
    QVERIFY(!call->localVideoRenderer());
    helper.setVideoRenderer(false, &plain, call.Ptr());
    QVERIFY(!call->remoteVideoRenderer());
    // The recorded calls show that the detach passes an invalid second argument rather than
    // skipping the setter.
    const auto detach = Orbic::Testing::Driver::calls(QStringLiteral("Orbic::MediaEngine::CallBasePtr::setRemoteVideoRenderer"));
    QVERIFY(!detach.last().args.at(1).isValid());

    // Only calls take renderers.
    Orbic::Testing::Driver::clearCalls();
    QObject notACall;
    // An object that is not a call leads to no recorded calls at all.
    helper.setVideoRenderer(true, &video, &notACall);
    QVERIFY(Orbic::Testing::Driver::calls().isEmpty());
}

void TstSessionTexts::invokableFromQml()
{
    const QMetaObject& meta = Utils::CommunicationSessionUiHelper::staticMetaObject;
    for (const char* signature : {"getFormCommunicationTitle(QObject*)", "getCommunicationStatusTip(QObject*)",
                                  "getCallStateText(int)", "getDisplayNameFromJid(QString)",
                                  "formParticipantList(QStringList)", "setVideoRenderer(bool,QQuickItem*,QObject*)"})
        QVERIFY2(meta.indexOfMethod(signature) >= 0, signature);
    // The typed overload is not registered, so QML can reach only the QObject* form.
    QCOMPARE(meta.indexOfMethod("getFormCommunicationTitle(const Orbic::Controllers::CommunicationSession*)"), -1);
}

HARNESS_TEST_MAIN(TstSessionTexts)
#include "tst_session_texts.moc"
