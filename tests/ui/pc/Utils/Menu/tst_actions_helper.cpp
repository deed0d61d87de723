// The texts of the core's actions and whether an action's medium is already in use in a communication.

#include "orbic_test_support.h"
#include "session_objects_fixture.h"

#include "Utils/actions_helper.h"

#include <Orbic/Actions/Provider.h>
#include <Orbic/Actions/SourceComposite.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/MediaEngine/Call.h>
#include <Orbic/Testing/Driver.h>

using Orbic::Testing::Driver;
using Action = Orbic::Actions::Action;
using Utils::ActionsHelper;

class TestActionsHelper : public OrbicTest::OrbicTestCase
{
    Q_OBJECT

private:
    SessionTest::SessionObjects m_objects;

    Orbic::Controllers::CommunicationSession* chatWithAnn()
    {
        Orbic::Testing::SessionSetup setup;
        setup.contactId = 101;
        setup.flags = 1;
        return Driver::createCommunicationSession(m_objects.session, setup);
    }

private slots:
    void cleanup()
    {
        m_objects.reset();
        OrbicTest::OrbicTestCase::cleanup();
    }

    void textsWithoutAProvider_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("adding");
        QTest::addColumn<QString>("text");
        QTest::newRow("chat") << int(Action::Chat) << false << "Chat";
        QTest::newRow("add chat") << int(Action::Chat) << true << "Add Chat";
        QTest::newRow("call from phone") << int(Action::CallFromPhone) << false << "Call from Phone";
        QTest::newRow("add video") << int(Action::VideoCall) << true << "Add Video";
        QTest::newRow("sharing has no adding form") << int(Action::StartSharing) << true << "Start Sharing";
        QTest::newRow("transfer") << int(Action::Transfer) << false << "Transfer";
        QTest::newRow("send file has none") << 10 << false << "";
        QTest::newRow("unknown") << 31 << false << "";
    }
    void textsWithoutAProvider()
    {
        QFETCH(int, id);
        QFETCH(bool, adding);
        QFETCH(QString, text);
        QCOMPARE(ActionsHelper::getActionText(id, nullptr, adding), text);
    }

    void mediaInUseFollowsTheSession()
    {
        QVERIFY(m_objects.signIn());
        m_objects.build();
        Orbic::Controllers::CommunicationSession* session = chatWithAnn();
        QVERIFY(session);
        QObject owner;
        Orbic::Actions::Provider* provider = m_objects.factory->createActionsProvider(&owner, true);

        // A plain source that is the session.
        provider->setActionSource(session);
        QVERIFY(ActionsHelper::isMediaActiveForProvider(Action::Chat, provider));
        QVERIFY(!ActionsHelper::isMediaActiveForProvider(Action::Call, provider));
        QCOMPARE(ActionsHelper::getActionText(Action::Chat, provider, true), QStringLiteral("End Chat"));
        QCOMPARE(ActionsHelper::getActionText(Action::Call, provider, true), QStringLiteral("Add Call"));

        QVERIFY(Driver::startCall(session, Orbic::MediaEngine::CallBasePtr::InACall));
        QCOMPARE(ActionsHelper::getActionText(Action::Call, provider, false), QStringLiteral("Hang Up"));
        QVERIFY(!ActionsHelper::isMediaActive(Action::VideoCall, session));
        QVERIFY(!ActionsHelper::isMediaActive(Action::Chat, &owner));

        // A composite counts only with exactly one session.
        Orbic::Actions::ActiveCommsSourceComposite composite(nullptr, QString(), nullptr);
        provider->setActionSource(&composite);
        QVERIFY(!ActionsHelper::isMediaActiveForProvider(Action::Call, provider));
        composite.addSource(session, true);
        QVERIFY(ActionsHelper::isMediaActiveForProvider(Action::Call, provider));
        Orbic::Controllers::CommunicationSession* other = chatWithAnn();
        composite.addSource(other, true);
        QVERIFY(!ActionsHelper::isMediaActiveForProvider(Action::Call, provider));
        provider->setActionSource(nullptr);
    }
};

HARNESS_TEST_MAIN(TestActionsHelper)
#include "tst_actions_helper.moc"
