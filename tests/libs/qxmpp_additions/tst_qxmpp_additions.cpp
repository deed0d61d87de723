// The conference-chat element of a vCard and the debug stream that echoes emulated traffic into the client's log.

#include <QXmppAdditions.h>
#include <QXmppDebugStream.h>

#include <harness/test_case.h>

#include <QSignalSpy>
#include <QXmppClient.h>
#include <QXmppVCardIq.h>

// Registering the enum lets QSignalSpy store the logMessage arguments and value<>() read them
// back; initTestCase() runs before any spy exists.
Q_DECLARE_METATYPE(QXmppLogger::MessageType)

class TestQXmppAdditions : public Harness::TestCase
{
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<QXmppLogger::MessageType>(); }

    void confChatIsReadWrittenAndRemoved()
    {
        QXmppVCardIq vCard;
        QCOMPARE(QXmppAdditions::confChat(vCard), QString());
        // The value is opaque here; only the round trip is checked.
        QXmppAdditions::setConfChat(vCard, QStringLiteral("cm9vbUBjb25m"));
        QCOMPARE(QXmppAdditions::confChat(vCard), QStringLiteral("cm9vbUBjb25m"));
        // Setting again replaces the element rather than adding a second one.
        QXmppAdditions::setConfChat(vCard, QStringLiteral("b3RoZXI="));
        QCOMPARE(QXmppAdditions::confChat(vCard), QStringLiteral("b3RoZXI="));
        // A single extension after two sets shows that the second replaced the first.
        QCOMPARE(vCard.extensions().size(), 1);
        // An empty value removes the element instead of storing an empty one.
        QXmppAdditions::setConfChat(vCard, QString());
        QCOMPARE(QXmppAdditions::confChat(vCard), QString());
        QVERIFY(vCard.extensions().isEmpty());
    }

    void streamIsOnlyThereWhenAttached()
    {
        // A null client gives a null stream.
        QCOMPARE(QXmppAdditions::xmppStreamForDebugConsole(nullptr), static_cast<QObject*>(nullptr));
        QXmppClient client;
        QCOMPARE(QXmppAdditions::xmppStreamForDebugConsole(&client), static_cast<QObject*>(nullptr));
        QXmppDebugStream* stream = QXmppDebugStream::attach(&client);
        QCOMPARE(QXmppAdditions::xmppStreamForDebugConsole(&client), static_cast<QObject*>(stream));
        // A second attach returns the existing stream instead of creating another.
        QCOMPARE(QXmppDebugStream::attach(&client), stream);
        const QMetaObject* meta = stream->metaObject();
        // Looked up by normalized signature string, so renaming or retyping a parameter fails
        // here.
        QVERIFY(meta->indexOfSlot("emulateSentData(QString)") >= 0);
        QVERIFY(meta->indexOfSlot("emulateReceivedData(QString)") >= 0);
        QVERIFY(meta->indexOfSlot("emulateScriptedData(QString,QString)") >= 0);
    }

    void emulatedTrafficReachesTheClientLog()
    {
        QXmppClient client;
        QXmppDebugStream* stream = QXmppDebugStream::attach(&client);
        QSignalSpy log(&client, &QXmppClient::logMessage);
        stream->emulateSentData(QStringLiteral("<presence/>"));
        stream->emulateReceivedData(QStringLiteral("<message/>"));
        // Empty data produces no log entry, which is why two entries are expected.
        stream->emulateSentData(QString());
        QCOMPARE(log.count(), 2);
        // Argument 0 of logMessage is the message type, argument 1 the text.
        QCOMPARE(log.at(0).at(0).value<QXmppLogger::MessageType>(), QXmppLogger::SentMessage);
        QCOMPARE(log.at(0).at(1).toString(), QStringLiteral("<presence/>"));
        QCOMPARE(log.at(1).at(0).value<QXmppLogger::MessageType>(), QXmppLogger::ReceivedMessage);
    }

    void scripts_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("stanzas"); // "S:" sent, "R:" received
        QTest::addColumn<int>("warnings");
        // The rows show that directive keywords ignore case, the space after the colon is
        // optional, a stanza runs over the following lines up to the next directive, and a
        // trailing \r is dropped.
        QTest::newRow("one each") << "send: <a/>\nrecv: <b/>\n" << QStringList{"S:<a/>", "R:<b/>"} << 0;
        QTest::newRow("multi-line stanza") << "SEND: <iq>\n  <query/>\n</iq>\r\nRecv:<ok/>"
                                           << QStringList{"S:<iq>\n  <query/>\n</iq>", "R:<ok/>"} << 0;
        QTest::newRow("comments and blanks before") << "# a script\n\nrecv: <x/>" << QStringList{"R:<x/>"} << 0;
        // Text outside a directive is warned about and skipped; an empty directive is skipped
        // silently, and a script with no stanza at all warns once.
        QTest::newRow("stray text warned") << "hello\nsend: <y/>" << QStringList{"S:<y/>"} << 1;
        QTest::newRow("empty stanza skipped") << "send:\nrecv: <z/>" << QStringList{"R:<z/>"} << 0;
        QTest::newRow("nothing to run") << "just words" << QStringList{} << 1;
    }

    void scripts()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, stanzas);
        QFETCH(int, warnings);
        QXmppClient client;
        QXmppDebugStream* stream = QXmppDebugStream::attach(&client);
        QSignalSpy log(&client, &QXmppClient::logMessage);
        stream->emulateScriptedData(QStringLiteral("test.xs"), script);
        QStringList seen;
        int warned = 0;
        // Only sent, received and warning entries are collected; anything else is passed over.
        for (const QList<QVariant>& entry : log) {
            const auto type = entry.at(0).value<QXmppLogger::MessageType>();
            if (type == QXmppLogger::SentMessage)
                seen << QStringLiteral("S:") + entry.at(1).toString();
            else if (type == QXmppLogger::ReceivedMessage)
                seen << QStringLiteral("R:") + entry.at(1).toString();
            else if (type == QXmppLogger::WarningMessage)
                ++warned;
        }
        QCOMPARE(seen, stanzas);
        QCOMPARE(warned, warnings);
        QVERIFY(log.first().at(1).toString().contains(QStringLiteral("test.xs")));
        // The closing line counts the stanzas run, e.g. "Script test.xs done, 2 stanzas" for the
        // first row.
        QCOMPARE(log.last().at(1).toString(), QStringLiteral("Script test.xs done, %1 stanzas").arg(stanzas.size()));
    }
};

// Expands to main(), which runs this suite through Harness::runTests.
HARNESS_TEST_MAIN(TestQXmppAdditions)
#include "tst_qxmpp_additions.moc"
