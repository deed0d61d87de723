// Vu Devo invitations: the plain and HTML texts by the room's details and the service's switches, the join link
// read back by the invitation-link handler, the e-mail link as the mail program receives it, the clipboard entry,
// the guest link answering one request once, and the short Vu Devo information.

#include "orbic_test_support.h"

#include "Utils/dorn_url_handler.h"
#include "Utils/vudevo_helper.h"

#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Contacts/Properties.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Testing/Driver.h>

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

#include <memory>

using Orbic::Testing::Driver;
using Utils::DornUrlHandler;
using Utils::VuDevoHelper;
namespace Key = Orbic::Contacts::Properties;

namespace {

// Receives what the program hands to the desktop to open, in place of the mail program.
class MailCatcher : public QObject
{
    Q_OBJECT
public:
    // Every URL handed to this catcher, kept in arrival order. init clears it, so each test counts
    // only the links it opened itself.
    QList<QUrl> opened;
public slots:
    // init registers this slot by its name "open" as the "mailto" handler.
    // QDesktopServices::openUrl then delivers mail links here and no mail program starts, so it
    // has to stay a slot with this name.
    void open(const QUrl& url) { opened.append(url); }
};

// Session switches keyed by their numbers as decimal strings, which configure turns back into
// ints. Both maps set the same five keys, so applying one of them overwrites every switch the
// other set.
const QVariantMap KAllOn = {{"108", true}, {"152", true}, {"154", "im,presence"}, {"337", true}, {"338", true}};
const QVariantMap KAllOff = {{"108", false}, {"152", false}, {"154", ""}, {"337", false}, {"338", false}};

} // namespace

// init gives each test a fresh signed-in fixture, every switch of KAllOff and an empty room on the
// own contact. Data rows therefore only name what they turn on.
class TestVuDevoHelper : public OrbicTest::OrbicTestCase
{
    Q_OBJECT

private:
    // Owns the signed-in session. m_session points into it, so m_session is usable only between
    // init and cleanup, where the fixture is reset.
    std::unique_ptr<OrbicTest::Fixture> m_fixture;
    Orbic::Sessions::SessionManagerBase* m_session = nullptr;
    MailCatcher m_mail;

    // The signed-in user's contact. setRoom writes the room fields here, and every invitation in
    // these tests is built from it.
    Orbic::Contacts::IContact* own() const { return m_session->contactsManager()->getOwnContact(); }

    // Writes all eight room fields, taking each value from the map under the field's number as a
    // string. A key the map lacks yields an invalid QVariant, so setRoom({}) clears every field
    // and nothing is left over from an earlier call.
    void setRoom(const QVariantMap& fields)
    {
        for (int key : {int(Key::BridgeId), int(Key::DialInNumber), int(Key::RoomId), int(Key::RoomSecurityPin),
                        int(Key::ModeratorPin), int(Key::WebcollabAddress), int(Key::ChatRoomAddress),
                        int(Key::VuDevoText)})
            own()->setField(key, fields.value(QString::number(key)));
    }

    // Keys must be decimal strings, since toInt turns any other key into 0 and the value would go
    // to switch 0.
    static void configure(const QVariantMap& values)
    {
        for (auto it = values.begin(); it != values.end(); ++it)
            Driver::setSessionConfigValue(it.key().toInt(), it.value());
    }

private slots:
    void init()
    {
        // The base init runs first, so the fixture is built on the harness state it prepares.
        OrbicTest::OrbicTestCase::init();
        m_fixture = std::make_unique<OrbicTest::Fixture>();
        m_session = m_fixture->signedIn();
        QVERIFY(m_session);
        configure(KAllOff);
        setRoom({});
        m_mail.opened.clear();
        // Routes every "mailto" link to m_mail.open. The list was cleared just before, so counts
        // start at zero.
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &m_mail, "open");
    }

    void cleanup()
    {
        // Unregistered before the fixture goes away, so no later test or teardown sends mail links
        // to this object.
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
        m_fixture.reset();
        m_session = nullptr;
        OrbicTest::OrbicTestCase::cleanup();
    }

    // ---- the texts ----------------------------------------------------------------------------------------------

    void invitation_data()
    {
        // Columns: the switches to apply, the room fields keyed by number, the exact plain text,
        // and fragments the HTML must contain in any order.
        QTest::addColumn<QVariantMap>("config");
        QTest::addColumn<QVariantMap>("room");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QStringList>("inHtml");

        // Field numbers as strings, the form setRoom looks them up by.
        const QString dialIn = QString::number(Key::DialInNumber);
        const QString id = QString::number(Key::RoomId);
        const QString pin = QString::number(Key::RoomSecurityPin);
        const QString bridge = QString::number(Key::BridgeId);
        const QString web = QString::number(Key::WebcollabAddress);
        const QString chat = QString::number(Key::ChatRoomAddress);

        // With the dial-in line alone there is no header, and the text starts right at "Audio
        // Only". In HTML every space becomes &nbsp;, so "+1 555 0190" turns into
        // "+1&nbsp;555&nbsp;0190".
        QTest::newRow("dial-in only: no header, no leading break")
            << KAllOff << QVariantMap{{dialIn, "+1 555 0190"}, {id, "4711"}, {pin, "2468"}}
            << "Audio Only: +1 555 0190,4711#,2468#"
            << QStringList{"Audio&nbsp;Only:&nbsp;+1&nbsp;555&nbsp;0190,4711#,2468#"};
        // A code that already ends in "#" or "*" is kept as it is. Here "4711#" and "2468*" gain
        // nothing, while the previous row's "4711" and "2468" each gained a "#".
        QTest::newRow("codes closed already get no further #")
            << KAllOff << QVariantMap{{dialIn, "5550190"}, {id, "4711#"}, {pin, "2468*"}}
            << "Audio Only: 5550190,4711#,2468*" << QStringList{"Audio&nbsp;Only:&nbsp;5550190,4711#,2468*"};
        // With switch 83 left off, a bridge id alone gives an empty invitation in both forms.
        QTest::newRow("bridge id only without its switch") << KAllOff << QVariantMap{{bridge, "5550100"}} << ""
                                                            << QStringList{};
        // The same off state with only switch 83 turned on. The bridge id then takes the dial-in
        // place in the audio line.
        QVariantMap bridgeOn = KAllOff;
        bridgeOn.insert("83", true);
        QTest::newRow("bridge id stands in for the dial-in number")
            << bridgeOn << QVariantMap{{bridge, "5550100"}} << "Audio Only: 5550100" << QStringList{};
        QTest::newRow("nothing offered: empty") << KAllOff << QVariantMap{} << "" << QStringList{};
        // With every switch on and no room fields, the three header lines still appear. The HTML
        // is matched only up to the "dorn:" prefix, since the rest of the join link is encoded.
        QTest::newRow("only the owner's chat address: the header alone")
            << KAllOn << QVariantMap{}
            << "You have been invited to join Demo User's Session.\r\ntst_vudevo_helper Users:\r\n"
               "Join Demo User's room in tst_vudevo_helper."
            << QStringList{"<a href=\"dorn:"};
        // In the plain text the sections are separated by "\r\n\r\n". In HTML they are separated
        // by "<br/><br/>", but before the audio line it is "<br /><br />" with a space, so each
        // fragment must keep the exact spelling.
        QTest::newRow("all parts")
            << KAllOn
            << QVariantMap{{dialIn, "+1 555 0190"}, {id, "4711"}, {pin, "2468"}, {web, "https://share.halvor.example/d"},
                           {chat, "vudevo_demo%halvor.example@conference.halvor.example"}}
            << "You have been invited to join Demo User's Session.\r\ntst_vudevo_helper Users:\r\n"
               "Join Demo User's room in tst_vudevo_helper.\r\n\r\n"
               "Others:\r\nCollaboration Session: https://share.halvor.example/d\r\n\r\n"
               "Audio Only: +1 555 0190,4711#,2468#"
            << QStringList{"<b>You have been invited to join Demo User's Session.<br/>tst_vudevo_helper Users:</b><br/>"
                           "<a href=\"dorn:",
                           "\">Join Demo User's room in tst_vudevo_helper.</a><br/><br/><b>Others:</b><br/>"
                           "<a href=\"https://share.halvor.example/d\">Collaboration Session</a>",
                           "<br /><br />Audio&nbsp;Only:&nbsp;+1&nbsp;555&nbsp;0190,4711#,2468#"};
    }

    void invitation()
    {
        QFETCH(QVariantMap, config);
        QFETCH(QVariantMap, room);
        QFETCH(QString, plain);
        QFETCH(QStringList, inHtml);
        configure(config);
        setRoom(room);
        VuDevoHelper helper(m_session, nullptr);
        // The plain form is compared whole. The HTML form is only searched for the row's
        // fragments, and the HTML itself is printed on failure.
        QCOMPARE(helper.buildInvitation(own(), false, QString()), plain);
        const QString html = helper.buildInvitation(own(), true, QString());
        for (const QString& part : inHtml)
            QVERIFY2(html.contains(part), qPrintable(html));
        // Both forms are empty together. This is the only HTML check for rows whose fragment list
        // is empty.
        QCOMPARE(html.isEmpty(), plain.isEmpty());
        // A null contact gives an empty string whatever the switches.
        QCOMPARE(helper.buildInvitation(nullptr, false, QString()), QString());
    }

    // The join link of the HTML form names the room the way the link handler reads it back.
    void joinLinkOfTheInvitation_data()
    {
        QTest::addColumn<QVariantMap>("config");
        QTest::addColumn<QString>("pin");
        // The call part: the dial-in number as the provider writes the address, then the codes.
        QTest::addColumn<QString>("callCodes");
        QTest::addColumn<QString>("chat");
        QTest::addColumn<QString>("jid");
        const QString room = QStringLiteral("vudevo_demo%halvor.example@conference.halvor.example");
        QTest::newRow("call and chat") << KAllOn << "2468" << ";4711#2468#" << room << "demo@halvor.example";
        // The row name contains "without", which the test reads to leave the room id empty. The
        // call part then holds only ";2468#".
        QTest::newRow("a PIN without conference id") << KAllOn << "2468" << ";2468#" << room << "demo@halvor.example";
        QVariantMap noCalls = KAllOn;
        noCalls.insert("108", false);
        QTest::newRow("calls off: no call part") << noCalls << "2468" << "" << room << "demo@halvor.example";
        QVariantMap noChat = KAllOn;
        noChat.insert("154", "sip");
        // This copy of all-on sets switch 154 to "sip" and gives no PIN. The row expects ";4711#"
        // with no chat and no jid values.
        QTest::newRow("no chat protocol: no chat parts") << noChat << "" << ";4711#" << "" << "";
    }

    void joinLinkOfTheInvitation()
    {
        QFETCH(QVariantMap, config);
        QFETCH(QString, pin);
        QFETCH(QString, callCodes);
        QFETCH(QString, chat);
        QFETCH(QString, jid);
        configure(config);
        // The data tag decides the room id. Renaming that row silently changes what it tests.
        const bool withId = !QByteArray(QTest::currentDataTag()).contains("without");
        setRoom({{QString::number(Key::DialInNumber), "+1 555 0190"},
                 {QString::number(Key::RoomId), withId ? "4711" : ""},
                 {QString::number(Key::RoomSecurityPin), pin},
                 {QString::number(Key::ChatRoomAddress), "vudevo_demo%halvor.example@conference.halvor.example"}});
        VuDevoHelper helper(m_session, nullptr);
        const QString html = helper.buildInvitation(own(), true, QString());
        // Finds the first join link. Its value runs from after "dorn:" to the next double quote
        // and is passed through DornUrlHandler::decode.
        const int start = html.indexOf(QLatin1String("href=\"dorn:"));
        QVERIFY2(start >= 0, qPrintable(html));
        // The marker "href=\"dorn:" is 11 characters, so from points at the first character of the
        // encoded value.
        const int from = start + int(qstrlen("href=\"dorn:"));
        const QString decoded = DornUrlHandler::decode(html.mid(from, html.indexOf(QLatin1Char('"'), from) - from));
        const QString call = DornUrlHandler::getValue(decoded, "call");
        if (callCodes.isEmpty()) {
            QCOMPARE(call, QString());
        } else {
            // The digits of "+1 555 0190" must appear together as "15550190", no space may remain,
            // and the value must end with the expected codes.
            QVERIFY2(call.contains(QLatin1String("15550190"))
                         && call.endsWith(callCodes) && !call.contains(QLatin1Char(' ')),
                     qPrintable(call));
        }
        QCOMPARE(DornUrlHandler::getValue(decoded, "chat"), chat);
        QCOMPARE(DornUrlHandler::getValue(decoded, "jid"), jid);
        // No web address was set, so webcollab stays empty even with every switch on.
        QCOMPARE(DornUrlHandler::getValue(decoded, "webcollab"), QString());
    }

    // Whatever a room's name or address holds comes back from the link as it went in.
    void joinLinkRoundTrip_data()
    {
        QTest::addColumn<QString>("value");
        // Each value holds characters that separate or escape parts of a link, such as &, ?, #, =,
        // ; and @.
        QTest::newRow("ampersand, question mark, hash") << "a&b?c#d=e;f@conference.halvor.example";
        QTest::newRow("non-ASCII") << "zoë_会议%halvor.example@conference.halvor.example";
        QTest::newRow("newline") << "line1\nline2@conference.halvor.example";
        QTest::newRow("percent and plus") << "100%+1 room@conference.halvor.example";
    }

    void joinLinkRoundTrip()
    {
        QFETCH(QString, value);
        // The same value goes into all three text parts, so a mix-up of argument order cannot pass
        // unnoticed. The call value itself holds ";" and "#".
        const QString link = VuDevoHelper::buildJoinLink("sip:1@h;4711#", value, value, value);
        QVERIFY(link.startsWith(QLatin1String("dorn:")));
        // mid(5) drops the five characters of "dorn:".
        const QString decoded = DornUrlHandler::decode(link.mid(5));
        QCOMPARE(DornUrlHandler::getValue(decoded, "call"), QStringLiteral("sip:1@h;4711#"));
        QCOMPARE(DornUrlHandler::getValue(decoded, "chat"), value);
        QCOMPARE(DornUrlHandler::getValue(decoded, "webcollab"), value);
        QCOMPARE(DornUrlHandler::getValue(decoded, "jid"), value);
    }

    // A double quote would end a value early and let the rest pose as other parts: such a value stays out.
    void joinLinkLeavesOutAValueWithAQuote()
    {
        // With the chat value left out and an empty call and web address, the decoded link keeps
        // only the jid part in the form name="value".
        const QString link = VuDevoHelper::buildJoinLink(QString(), "room\";jid=\"evil@x.example",
                                                         QString(), "demo@halvor.example");
        const QString decoded = DornUrlHandler::decode(link.mid(5));
        QCOMPARE(decoded, QStringLiteral("jid=\"demo@halvor.example\""));
    }

    // ---- the e-mail ---------------------------------------------------------------------------------------------

    void emailCarriesTheWholeInvitation_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "Demo User";
        QTest::newRow("ampersand, question mark, hash") << "Ann & Ben? #1 = best";
        QTest::newRow("non-ASCII") << "Zoë Ødegård 会议";
        QTest::newRow("newline and percent") << "Line\r\nTwo 100%";
    }

    void emailCarriesTheWholeInvitation()
    {
        QFETCH(QString, name);
        // All switches are on, and the web address holds ?, & and # that a mailto query would
        // otherwise split on.
        configure(KAllOn);
        setRoom({{QString::number(Key::DialInNumber), "+1 555 0190"},
                 {QString::number(Key::RoomId), "4711"},
                 {QString::number(Key::RoomSecurityPin), "2468"},
                 {QString::number(Key::WebcollabAddress), "https://share.halvor.example/d?x=1&y=2#top"}});
        // The display name appears in the header as "<name>'s Session", so it reaches the body.
        own()->setField(Key::DisplayName, name);
        VuDevoHelper helper(m_session, nullptr);
        const QString body = helper.buildInvitation(own(), false, QString());
        // This confirms the name reached the body, so the query check below tests how it was
        // encoded.
        QVERIFY(body.contains(name));
        // Nothing is opened during the call itself. QTRY_COMPARE runs the event loop until exactly
        // one URL arrives.
        helper.sendInvitation();
        // The link is opened through the event loop.
        QVERIFY(m_mail.opened.isEmpty());
        QTRY_COMPARE(m_mail.opened.size(), 1);
        const QUrl url = m_mail.opened.first();
        QCOMPARE(url.scheme(), QStringLiteral("mailto"));
        // "#top" in the address and "#1" in a name must be percent-encoded, or the rest of the
        // body would turn into a fragment.
        QVERIFY2(!url.hasFragment(), qPrintable(url.toString()));
        // No recipient is set, so the mailto path is empty.
        QCOMPARE(url.path(), QString());
        const QUrlQuery query(url);
        // Exactly body and subject. An unencoded "&" or "=" in a name or address would add or
        // break items.
        QCOMPARE(query.queryItems().size(), 2);
        // Once fully decoded, the body must equal the plain invitation exactly, including "\r\n"
        // and non-ASCII letters.
        QCOMPARE(query.queryItemValue("body", QUrl::FullyDecoded), body);
        QCOMPARE(query.queryItemValue("subject", QUrl::FullyDecoded),
                 QCoreApplication::applicationName() + QStringLiteral(": Join Vu Devo"));
        // What the mail program gets is plain ASCII.
        const QByteArray sent = url.toEncoded();
        // Every encoded byte must lie between space and DEL, both excluded. Spaces, line breaks
        // and UTF-8 bytes must all arrive percent-encoded.
        for (const char c : sent)
            QVERIFY(uchar(c) > 0x20 && uchar(c) < 0x7f);
    }

    // ---- the clipboard ------------------------------------------------------------------------------------------

    void clipboardHoldsBothForms()
    {
        configure(KAllOn);
        // The web address holds "&" and double quotes, which the HTML must escape inside its href
        // attribute.
        setRoom({{QString::number(Key::DialInNumber), "+1 555 0190"},
                 {QString::number(Key::WebcollabAddress), "https://share.halvor.example/d?a=1&b=\"2\""}});
        own()->setField(Key::DisplayName, QStringLiteral("<i>Demo</i> & Co"));
        VuDevoHelper helper(m_session, nullptr);
        // The copy may finish later, so the spy is counted with QTRY_COMPARE.
        QSignalSpy changed(QGuiApplication::clipboard(), &QClipboard::dataChanged);
        helper.copyInvitation();
        QTRY_COMPARE(changed.count(), 1);
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data && data->hasHtml() && data->hasText());
        // The clipboard's text and HTML equal the two forms buildInvitation returns for the same
        // contact.
        QCOMPARE(data->text(), helper.buildInvitation(own(), false, QString()));
        QCOMPARE(data->html(), helper.buildInvitation(own(), true, QString()));
        QVERIFY(data->text().contains(QLatin1String("<i>Demo</i> & Co's Session")));
        // In HTML the name is text, not markup, and an address cannot leave its attribute.
        QVERIFY2(data->html().contains(QLatin1String("&lt;i&gt;Demo&lt;/i&gt; &amp; Co's Session")),
                 qPrintable(data->html()));
        QVERIFY(!data->html().contains(QLatin1String("<i>")));
        QVERIFY(data->html().contains(QLatin1String("a=1&amp;b=&quot;2&quot;")));
    }

    void copyToClipboardWithoutHtml()
    {
        // Static copy with an empty HTML string; only the text form is checked.
        VuDevoHelper::copyToClipboard(QStringLiteral("Vu Devo\nConference ID: 4711"), QString());
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data);
        QCOMPARE(data->text(), QStringLiteral("Vu Devo\nConference ID: 4711"));
    }

    void noSessionGivesAnEmptyInvitationAtOnce()
    {
        VuDevoHelper helper(nullptr, nullptr);
        // A known prior value shows that the copy replaced it.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        helper.copyInvitation();
        // Without a session, the text is empty right after the call, with no wait.
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());
        helper.sendInvitation();
        // The mail link still goes out through the event loop, with an empty body.
        QTRY_COMPARE(m_mail.opened.size(), 1);
        QCOMPARE(QUrlQuery(m_mail.opened.first()).queryItemValue("body"), QString());
    }

    // ---- the guest link -----------------------------------------------------------------------------------------

    void guestLinkAnswersEachRequestOnce()
    {
        // Switching on the driver's guest handler for this session adds a guest link, which
        // arrives later.
        Driver::setGuestHandler(m_session, true);
        setRoom({{QString::number(Key::DialInNumber), "5550190"}});
        VuDevoHelper helper(m_session, nullptr);
        QSignalSpy changed(QGuiApplication::clipboard(), &QClipboard::dataChanged);
        // Two requests before the link arrives: one delivery, one copy.
        helper.copyInvitation();
        helper.copyInvitation();
        // Nothing is copied inside the calls; the copy waits for the link.
        QCOMPARE(changed.count(), 0);
        QTRY_COMPARE(changed.count(), 1);
        // After a further 50 ms the count is still 1, so the second pending request did not bring
        // a second copy.
        QTest::qWait(50);
        QCOMPARE(changed.count(), 1);
        const QString text = QGuiApplication::clipboard()->text();
        QVERIFY2(text.startsWith(QLatin1String("Guest Participants: https://join.halvor.example/guest/")),
                 qPrintable(text));
        // The guest line comes first, and the audio line follows after a blank line.
        QVERIFY(text.endsWith(QLatin1String("\r\n\r\nAudio Only: 5550190")));
        QVERIFY(QGuiApplication::clipboard()->mimeData()->html().contains(
            QLatin1String("<b>Guest Participants: </b><a href=\"https://join.halvor.example/guest/")));
        // A later request asks again and is answered again.
        helper.copyInvitation();
        QTRY_COMPARE(changed.count(), 2);
        // The e-mail waits for the link as well.
        helper.sendInvitation();
        QTRY_COMPARE(m_mail.opened.size(), 1);
        QVERIFY(QUrlQuery(m_mail.opened.first())
                    .queryItemValue("body", QUrl::FullyDecoded)
                    .startsWith(QLatin1String("Guest Participants: https://")));
        // The e-mail path did not touch the clipboard; the count stays at the two copies.
        QCOMPARE(changed.count(), 2);
    }

    // ---- the Vu Devo information --------------------------------------------------------------------------------

    void vuDevoInfo_data()
    {
        QTest::addColumn<QString>("roomText");
        QTest::addColumn<bool>("emptyWithoutRoomText");
        QTest::addColumn<bool>("hideModeratorPin");
        QTest::addColumn<bool>("omitHeading");
        QTest::addColumn<QString>("expected");
        // The heading "Vu Devo" comes first. Each line but the last ends in "\n", so with the
        // moderator PIN shown the text has no trailing newline.
        QTest::newRow("main window") << "Demo's room" << false << false << false
                                     << "Vu Devo\nDemo's room\nConference ID: 4711\nSecurity PIN: 2468\n"
                                        "Moderator PIN: 1357";
        // With the moderator PIN hidden, the text ends in the "\n" after the security PIN.
        QTest::newRow("moderator PIN hidden") << "Demo's room" << false << true << false
                                              << "Vu Devo\nDemo's room\nConference ID: 4711\nSecurity PIN: 2468\n";
        QTest::newRow("communications window: no heading")
            << "Demo's room" << true << true << true << "Demo's room\nConference ID: 4711\nSecurity PIN: 2468\n";
        // Without a room line only the heading is left. The id and PINs are dropped although they
        // are set.
        QTest::newRow("no room line: the heading") << "" << false << false << false << "Vu Devo\n";
        QTest::newRow("no room line, empty wanted") << "" << true << false << false << "";
        QTest::newRow("no room line, no heading") << "" << false << false << true << "";
    }

    void vuDevoInfo()
    {
        QFETCH(QString, roomText);
        QFETCH(bool, emptyWithoutRoomText);
        QFETCH(bool, hideModeratorPin);
        QFETCH(bool, omitHeading);
        QFETCH(QString, expected);
        setRoom({{QString::number(Key::VuDevoText), roomText},
                 {QString::number(Key::RoomId), "4711"},
                 {QString::number(Key::RoomSecurityPin), "2468"},
                 {QString::number(Key::ModeratorPin), "1357"}});
        QCOMPARE(VuDevoHelper::getVuDevoInfo(Orbic::Contacts::ContactPtr(own()), emptyWithoutRoomText,
                                             hideModeratorPin, omitHeading),
                 expected);
        // A null ContactPtr gives the heading alone, or an empty string when either flag asks for
        // one.
        QCOMPARE(VuDevoHelper::getVuDevoInfo(Orbic::Contacts::ContactPtr(), emptyWithoutRoomText, hideModeratorPin,
                                             omitHeading),
                 emptyWithoutRoomText || omitHeading ? QString() : QStringLiteral("Vu Devo\n"));
    }
};

// QTEST_MAIN creates the application object that the clipboard and desktop services need.
QTEST_MAIN(TestVuDevoHelper)
#include "tst_vudevo_helper.moc"
