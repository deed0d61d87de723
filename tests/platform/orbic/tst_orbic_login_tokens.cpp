// Login tokens of the services interface and the placeholders of configured web addresses, the user's own profile
// changing, and composite action sources.

#include "orbic_test_support.h"

#include <Orbic/Actions/SourceComposite.h>
#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Controllers/CommunicationSession.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Testing/Driver.h>
#include <Orbic/Utils/WebButtonHelper.h>
#include <Orbic/Vexa/TokenRetriever.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Orbic::Sessions::SessionManagerBase;
using Orbic::Testing::Driver;
using Orbic::Utils::WebButtonHelper;

namespace {

// Writes every answer it gets as "<token>/<error>".
class Observer : public Orbic::Vexa::TokenObserver
{
public:
    // Joins the token and the error so a test can compare whole answers as strings; an empty token
    // with error 17 gives "/17".
    void tokenReceived(QString token, int error) override { answers << QStringLiteral("%1/%2").arg(token).arg(error); }
    QStringList answers;
};

// Parsed again on each call; the own contact's fields are what the contact placeholders in
// placeholders() resolve to, for example jid for {contact:jid}.
QJsonObject sessionData()
{
    return QJsonDocument::fromJson(R"({
        "ownContact": { "displayName": "Owen Self", "firstName": "Owen", "jid": "owen@halvor.example", "work": "+49 30 1" }
    })").object();
}

} // namespace

class TestOrbicLoginTokens : public OrbicTest::OrbicTestCase
{
    Q_OBJECT

private:
    // The data and the zero delays are set before the session is built; each test gets a fresh
    // session, which is destroyed when the unique_ptr leaves scope.
    std::unique_ptr<SessionManagerBase> openSession()
    {
        Driver::setData(sessionData());
        Driver::setZeroDelays();
        return std::make_unique<SessionManagerBase>();
    }

private slots:
    void tokenArrivesLaterOnce()
    {
        std::unique_ptr<SessionManagerBase> session = openSession();
        Orbic::Vexa::TokenRetriever* retriever = session->tokenRetriever();
        QVERIFY(retriever);
        QVERIFY(retriever->isAvailable());
        Observer observer;
        retriever->requestLoginToken(&observer, QStringLiteral("banner"));
        // Never inside the request.
        QVERIFY(observer.answers.isEmpty());
        // The request is queued with the driver, which counts it as pending until the event loop
        // delivers the answer.
        QCOMPARE(Driver::pendingLoginTokenRequests(retriever), 1);
        // Waits until the default answer arrives with error 0; the pending count then drops to 0,
        // so each request is answered exactly once.
        QTRY_COMPARE(observer.answers, QStringList{QStringLiteral("simulated-login-token/0")});
        QCOMPARE(Driver::pendingLoginTokenRequests(retriever), 0);
        // The driver records each call; the only recorded argument is the context string, not the
        // observer pointer.
        QCOMPARE(Driver::calls(QStringLiteral("Orbic::Vexa::TokenRetriever::requestLoginToken")).size(), 1);
        QCOMPARE(Driver::calls(QStringLiteral("Orbic::Vexa::TokenRetriever::requestLoginToken")).first().args,
                 QVariantList{QStringLiteral("banner")});
    }

    void driverChoosesAnswerAndAvailability()
    {
        std::unique_ptr<SessionManagerBase> session = openSession();
        Orbic::Vexa::TokenRetriever* retriever = session->tokenRetriever();
        // The driver setters return true when they apply; an unavailable retriever still accepts
        // and queues requests, as the pending count of 2 shows.
        QVERIFY(Driver::setTokenRetrieverAvailable(retriever, false));
        QVERIFY(!retriever->isAvailable());
        QVERIFY(Driver::setLoginTokenAnswer(retriever, QString(), 17));
        // With never-answers set, requests stay pending until answerLoginTokenRequests delivers
        // them. It returns how many it answered: 2 here, then 0 on the second call because the
        // queue is empty.
        QVERIFY(Driver::setLoginTokenNeverAnswers(retriever, true));
        Observer first;
        Observer second;
        retriever->requestLoginToken(&first, QStringLiteral("a"));
        retriever->requestLoginToken(&second, QStringLiteral("b"));
        QCOMPARE(Driver::pendingLoginTokenRequests(retriever), 2);
        QCOMPARE(Driver::answerLoginTokenRequests(retriever), 2);
        QCOMPARE(first.answers, QStringList{QStringLiteral("/17")});
        QCOMPARE(second.answers, QStringList{QStringLiteral("/17")});
        QCOMPARE(Driver::answerLoginTokenRequests(retriever), 0);
    }

    void destroyedObserverIsNotAnswered()
    {
        std::unique_ptr<SessionManagerBase> session = openSession();
        Orbic::Vexa::TokenRetriever* retriever = session->tokenRetriever();
        Observer survivor;
        {
            Observer gone;
            retriever->requestLoginToken(&gone, QStringLiteral("gone"));
            retriever->requestLoginToken(&survivor, QStringLiteral("kept"));
            QCOMPARE(Driver::pendingLoginTokenRequests(retriever), 2);
        }
        QCOMPARE(Driver::pendingLoginTokenRequests(retriever), 1);
        QTRY_COMPARE(survivor.answers.size(), 1);
    }

    void observerOutlivesTheRetriever()
    {
        // Declared outside the block so that it outlives the session and its retriever;
        // never-answers keeps the request pending when the session goes away.
        Observer observer;
        {
            std::unique_ptr<SessionManagerBase> session = openSession();
            QVERIFY(Driver::setLoginTokenNeverAnswers(session->tokenRetriever(), true));
            session->tokenRetriever()->requestLoginToken(&observer, QStringLiteral("banner"));
        }
        // Nothing left to answer and nothing to tell the gone retriever when the observer dies.
        QVERIFY(observer.answers.isEmpty());
    }

    // The contact column also implies resolution (the check in placeholders() ORs the two);
    // resolved is the result of resolveUrl with language de-CH and token a+b.
    void placeholders_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("resolution");
        QTest::addColumn<bool>("contact");
        QTest::addColumn<bool>("token");
        QTest::addColumn<QString>("resolved");
        QTest::newRow("plain") << "https://w.example/a?b=c" << false << false << false << "https://w.example/a?b=c";
        QTest::newRow("language") << "https://w.example/?l={language}" << true << false << false
                                  << "https://w.example/?l=de-CH";
        // Inserted values are percent-encoded: '@' in the jid becomes %40 and the space in the
        // name becomes %20.
        QTest::newRow("contact") << "https://w.example/?u={contact:jid}&n={contact:displayName}" << true << true
                                 << false << "https://w.example/?u=owen%40halvor.example&n=Owen%20Self";
        // {contact:id} resolves to 0 for the own contact of this data; '+' and the spaces of the
        // work number become %2B and %20.
        QTest::newRow("contact id and phone") << "https://w.example/{contact:id}/{contact:work}" << true << true << false
                                              << "https://w.example/0/%2B49%2030%201";
        // The token "a+b" is inserted percent-encoded as a%2Bb.
        QTest::newRow("token") << "https://w.example/?t={cvtoken}" << true << false << true
                               << "https://w.example/?t=a%2Bb";
        QTest::newRow("everything") << "https://w.example/?u={contact:firstName}&t={cvtoken}&l={language}" << true
                                    << true << true << "https://w.example/?u=Owen&t=a%2Bb&l=de-CH";
        // A field the contact lacks is left as literal text, but it still counts as a contact
        // token.
        QTest::newRow("unknown field kept") << "https://w.example/?x={contact:shoeSize}" << true << true << false
                                            << "https://w.example/?x={contact:shoeSize}";
        // Braces around a name that is not a known placeholder need no resolution and are kept
        // unchanged.
        QTest::newRow("braces of another kind") << "https://w.example/{id}" << false << false << false
                                                << "https://w.example/{id}";
    }
    void placeholders()
    {
        QFETCH(QString, url);
        QFETCH(bool, resolution);
        QFETCH(bool, contact);
        QFETCH(bool, token);
        QFETCH(QString, resolved);
        QCOMPARE(WebButtonHelper::isUrlResolutionRequired(url), resolution || contact);
        QCOMPARE(WebButtonHelper::containsContactToken(url), contact);
        QCOMPARE(WebButtonHelper::containsCVToken(url), token);

        std::unique_ptr<SessionManagerBase> session = openSession();
        QString address = url;
        // resolveUrl rewrites address in place, which is why the row's url is copied first.
        WebButtonHelper::resolveUrl(session->contactsManager(), session->configuration(), address,
                                    QStringLiteral("de-CH"), QStringLiteral("a+b"));
        QCOMPARE(address, resolved);
    }

    void contactPlaceholdersWithoutStore()
    {
        QString address = QStringLiteral("https://w.example/?u={contact:jid}&t={cvtoken}");
        // With a null contacts pointer and no configuration, the contact value becomes empty and
        // the token is still inserted.
        WebButtonHelper::resolveUrl(Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts>(), nullptr, address,
                                    QString(), QStringLiteral("t1"));
        QCOMPARE(address, QStringLiteral("https://w.example/?u=&t=t1"));
    }

    void ownProfileChanges()
    {
        std::unique_ptr<SessionManagerBase> session = openSession();
        Orbic::Contacts::Contacts* store = session->contactsManager().Ptr();
        QSignalSpy changed(store, &Orbic::Contacts::Contacts::ownProfileChanged);
        // Known fields are applied and ownProfileChanged is raised once; the setter reports
        // success.
        QVERIFY(Driver::setOwnProfile(store, QJsonObject{{"displayName", "Owen S."}, {"jid", "os@halvor.example"}}));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(store->getOwnContact()->getDisplayName(), QStringLiteral("Owen S."));
        QCOMPARE(store->getOwnContact()->getJid(), QStringLiteral("os@halvor.example"));
        // A profile made only of unknown fields is rejected without a signal, and a null store is
        // rejected too.
        QVERIFY(!Driver::setOwnProfile(store, QJsonObject{{"shoeSize", "44"}}));
        QCOMPARE(changed.size(), 1);
        QVERIFY(!Driver::setOwnProfile(nullptr, QJsonObject()));
    }

    void compositeOfActiveCommunications()
    {
        std::unique_ptr<SessionManagerBase> session = openSession();
        Orbic::Testing::SessionSetup setup;
        Orbic::Controllers::CommunicationSession* first = Driver::createCommunicationSession(session.get(), setup);
        Orbic::Controllers::CommunicationSession* second = Driver::createCommunicationSession(session.get(), setup);
        QVERIFY(first && second);
        // Built over the session configuration with id "0" and no parent; its source type reports
        // 6.
        Orbic::Actions::ActiveCommsSourceComposite composite(session->configuration(), QStringLiteral("0"), nullptr);
        QCOMPARE(composite.getSourceType(), 6);
        QSignalSpy changed(&composite, &Orbic::Actions::Source::actionsChanged);
        QSignalSpy gone(&composite, &Orbic::Actions::SourceComposite::sourceDestroyed);
        composite.addSource(first, true);
        composite.addSource(second, false);
        composite.addSource(first, true);
        // The three adds raise actionsChanged only once in all, and the repeated first is not
        // listed twice.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(composite.getSources(), (QList<Orbic::Actions::Source*>{first, second}));
        QCOMPARE(composite.getCommunicationSessions(),
                 (QList<Orbic::Controllers::CommunicationSession*>{first, second}));

        // A member's own change of actions is the composite's change too.
        QVERIFY(Driver::endCommunicationSession(first));
        QVERIFY(Harness::waitForSignals(gone));
        QCOMPARE(composite.getSources(), QList<Orbic::Actions::Source*>{second});
        QVERIFY(changed.size() > 1);
        const int beforeRemoval = changed.size();
        // Removing the last member with true raises exactly one more actionsChanged.
        composite.removeSource(second, true);
        QVERIFY(composite.getSources().isEmpty());
        QCOMPARE(changed.size(), beforeRemoval + 1);
    }
};

HARNESS_TEST_MAIN(TestOrbicLoginTokens)
#include "tst_orbic_login_tokens.moc"
