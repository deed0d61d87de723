// The parts a signed-in session has (and lacks when switched off), the action providers and what they offer, links
// to native actions, the calls the program makes on the parts, and their signals across queued connections.

#include "orbic_test_support.h"

#include <Orbic/Actions/Action.h>
#include <Orbic/Actions/ActionData.h>
#include <Orbic/Actions/ActionsProviderFactory.h>
#include <Orbic/Actions/Provider.h>
#include <Orbic/Actions/Source.h>
#include <Orbic/ApiProvider/Controller.h>
#include <Orbic/Blf/BlfHolder.h>
#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Controllers/CommsSessionController.h>
#include <Orbic/Controllers/FtController.h>
#include <Orbic/Controllers/IPresenceController.h>
#include <Orbic/Controllers/LyncController.h>
#include <Orbic/MediaEngine/Call.h>
#include <Orbic/Services/CallSettingsHandler.h>
#include <Orbic/Services/MessageWaitingHolder.h>
#include <Orbic/Services/WebButtonHandler.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Testing/Driver.h>
#include <Orbic/Utils/Location.h>
#include <Orbic/Vexa/TokenRetriever.h>
#include <Orbic/Vexa/VexaCredentialsControl.h>

#include <harness/test_case.h>

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QAction>
#include <QJsonArray>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using Orbic::Actions::Action;
using Orbic::Actions::ActionData;
using Orbic::Actions::Provider;
using Orbic::Sessions::SessionManagerBase;
using Orbic::Testing::Driver;

using IdList = QList<int>;
Q_DECLARE_METATYPE(IdList)

namespace {

// The part of a session by its data-file name; outlookComponent has no object and answers the session itself when
// present.
QObject* part(SessionManagerBase* session, const QString& name)
{
    // Names are tested one at a time in a fixed chain; any name not listed here, such as a
    // misspelt entry in kPartNames, falls through to nullptr and so reads as "absent" rather than
    // failing loudly.
    if (name == QLatin1String("ftController"))
        return session->ftController();
    if (name == QLatin1String("presenceController"))
        return session->presenceController();
    if (name == QLatin1String("locationSource"))
        return session->locationSource();
    if (name == QLatin1String("preferencesListener"))
        return session->preferencesListener();
    // A non-null result here is the session itself, not a separate object, so code that collects
    // parts to watch them being destroyed must leave this name out (see the loop that fills
    // `parts`).
    if (name == QLatin1String("outlookComponent"))
        return session->hasOutlookComponent() ? session : nullptr;
    if (name == QLatin1String("blfHolder"))
        return session->blfHolder();
    if (name == QLatin1String("messageWaitingHolder"))
        return session->messageWaitingHolder();
    if (name == QLatin1String("lyncController"))
        return session->lyncController();
    if (name == QLatin1String("vexaCredentialsControl"))
        return session->vexaCredentialsControl();
    if (name == QLatin1String("historyTimeline"))
        return session->historyTimelineSource();
    if (name == QLatin1String("callSettingsHandler"))
        return session->callSettingsHandler();
    if (name == QLatin1String("webButtonHandler"))
        return session->webButtonHandler();
    if (name == QLatin1String("tokenRetriever"))
        return session->tokenRetriever();
    return nullptr;
}

// Thirteen names, spelt exactly as part() compares them and as Driver::setSessionPart and the data
// file's "sessionParts" object take them; the switch test makes two rows from each, 26 in all.
const QStringList kPartNames = {"ftController",         "presenceController",     "locationSource",
                                "preferencesListener",  "outlookComponent",       "blfHolder",
                                "messageWaitingHolder", "lyncController",         "vexaCredentialsControl",
                                "historyTimeline",      "callSettingsHandler",    "webButtonHandler",
                                "tokenRetriever"};

// Casts each number straight to Action::Id without checking it, so rows holding numbers such as 0,
// 10 or 99 reach the provider unchanged and the provider itself has to drop them.
QList<Action::Id> toIds(const IdList& numbers)
{
    QList<Action::Id> ids;
    for (int number : numbers)
        ids.append(Action::Id(number));
    return ids;
}

// Keeps the order of `ids`, so comparisons against an IdList also check the order the provider
// offers its actions in.
IdList toNumbers(const QList<Action::Id>& ids)
{
    IdList numbers;
    for (Action::Id id : ids)
        numbers.append(int(id));
    return numbers;
}

// A source whose actions a test sets.
class ListSource : public Orbic::Actions::Source
{
public:
    explicit ListSource(QObject* parent = nullptr)
        : Source(parent)
    {
    }

    // The list is stored before actionsChanged is emitted, so a provider that rereads getActions()
    // inside its handler already sees the new ids; the provider tests rely on this to see a change
    // as soon as setIds returns.
    void setIds(const IdList& ids)
    {
        m_ids = ids;
        emit actionsChanged();
    }
    // Builds fresh ActionData in stored order on every call and keeps repeats and invalid numbers;
    // removing duplicates and filtering is left entirely to the provider.
    QList<ActionData> getActions() const override
    {
        QList<ActionData> actions;
        for (int id : m_ids)
            actions.append(ActionData(Action::Id(id)));
        return actions;
    }

private:
    // Empty until setIds is called, so a new source offers no actions.
    IdList m_ids;
};

// Writes what a provider reports as triggered into `log`: "<id>@<source object name>".
void watchTriggers(Provider* provider, QStringList* log)
{
    // The provider is also the context object, so the connection goes away with the provider; for
    // example, chat id 3 triggered from a source named "contact" is logged as "3@contact".
    QObject::connect(provider, &Provider::actionTriggered, provider,
                     [log](ActionData& data, Orbic::Actions::Source& source) {
                         *log << QStringLiteral("%1@%2").arg(int(data.getId())).arg(source.objectName());
                     });
}

// Keeps list order and writes "null" for an empty pointer; two contacts with ids 101 and 102 give
// "101,102", and an empty list gives an empty string.
QString describe(const QList<Orbic::Contacts::ContactPtr>& contacts)
{
    QStringList ids;
    for (const Orbic::Contacts::ContactPtr& contact : contacts)
        ids << (contact ? QString::number(contact->getId()) : QStringLiteral("null"));
    return ids.join(QLatin1Char(','));
}

} // namespace

// Emits, under the program's signatures, the requests the program makes on the session's parts.
class Requester : public QObject
{
    Q_OBJECT

signals:
    // The parameter types follow the program's own declarations, because requestsAreRecorded
    // connects these signals by signature string; a wrong type shows up only as a failed connect
    // when the test runs, never at compile time.
    void startFileTransfer(Orbic::Controllers::ChatInterface*, const QString&);
    void uninitialize();
    void ownLocationChanged();
    void preferencesChanged();
    void setCallActionType(Orbic::Actions::Action::Id);
    void storeNotificationCancelledTimeStamp();
    void createCall(const QList<Orbic::Contacts::ContactPtr>&, Orbic::Contacts::Properties::Key,
                    Orbic::Actions::Action::Id);
    void createChat(const QList<Orbic::Contacts::ContactPtr>&);
    void createVuDevoSession(Orbic::Contacts::Const::ContactPtr, const QString&);
    void createWebCollabSession(const QStringList&);
    void activateSessionOfCall(Orbic::MediaEngine::Call);
};

// Receives the parts' signals (connected queued, by signature) and writes what arrived as text.
class Receiver : public QObject
{
    Q_OBJECT

public:
    // Filled in arrival order; the queued-signal test compares the whole list, so the order of
    // delivery is part of what it checks.
    QStringList received;

public slots:
    void location(const Orbic::Utils::Location::Info& info)
    {
        received << QStringLiteral("location:%1/%2/%3").arg(info.city, info.country).arg(info.isEmpty() ? 0 : 1);
    }
    void call(const QList<Orbic::Contacts::ContactPtr>& contacts, Orbic::Contacts::Properties::Key key,
              Orbic::Actions::Action::Id type)
    {
        // The key and the action type are written as their integer values, so the expected strings
        // change whenever those enums are renumbered.
        received << QStringLiteral("call:%1/%2/%3").arg(describe(contacts)).arg(int(key)).arg(int(type));
    }
    void chat(const QList<Orbic::Contacts::ContactPtr>& contacts) { received << QStringLiteral("chat:") + describe(contacts); }
    void vuDevo(Orbic::Contacts::Const::ContactPtr contact, const QString& address)
    {
        // -1 stands for a null contact, so a missing contact still yields one entry.
        received << QStringLiteral("vudevo:%1/%2").arg(contact ? contact->getId() : -1).arg(address);
    }
    void activate(Orbic::MediaEngine::Call call)
    {
        // -1 stands for a null call, in the same way as for vuDevo.
        received << QStringLiteral("activate:%1").arg(call ? call->getCallId() : -1);
    }
    void messages(QVariant newMessages, QVariant oldMessages)
    {
        // toInt() gives 0 for a QVariant that does not hold a number, so a wrong argument type
        // would surface as a 0 in the text.
        received << QStringLiteral("messages:%1/%2").arg(newMessages.toInt()).arg(oldMessages.toInt());
    }
    void email(const Orbic::Actions::Enabler* enabler)
    {
        // qobject_cast yields null for anything that is not an EmailEnabler, and that case also
        // writes 0, so "email:0" shows that a default mail app is unset or that the sender was
        // some other enabler.
        const auto* mail = qobject_cast<const Orbic::Actions::EmailEnabler*>(enabler);
        received << QStringLiteral("email:%1").arg(mail && mail->isDefaultMailAppSet());
    }
    void callStarting(int callId) { received << QStringLiteral("callStarting:%1").arg(callId); }
    void groupError(int error, bool call) { received << QStringLiteral("groupError:%1/%2").arg(error).arg(call); }
    // Takes ActionData by value; the queued invokeMethod call that reaches this slot can only
    // carry the argument if ActionData is known to the meta-type system.
    void actionData(Orbic::Actions::ActionData data) { received << QStringLiteral("data:%1").arg(int(data.getId())); }
};

class TestOrbicSessionParts : public OrbicTest::OrbicTestCase
{
    Q_OBJECT

private slots:
    void partsFollowTheSwitches_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("switchOver"); // set the opposite of the default before signing in
        for (const QString& name : kPartNames) {
            // The row names become "<part>/default" and "<part>/switched", which is how a failing
            // row names its part.
            QTest::newRow(qPrintable(name + QLatin1String("/default"))) << name << false;
            QTest::newRow(qPrintable(name + QLatin1String("/switched"))) << name << true;
        }
    }
    void partsFollowTheSwitches()
    {
        QFETCH(QString, name);
        QFETCH(bool, switchOver);
        // Only lyncController and outlookComponent are off by default; every other name in
        // kPartNames is on. The loop below repeats this rule, and both must stay the same.
        const bool byDefault = name != QLatin1String("lyncController") && name != QLatin1String("outlookComponent");
        // Default rows leave the Driver alone, so they check a sign-in with the settings
        // untouched.
        if (switchOver)
            QVERIFY(Driver::setSessionPart(name, !byDefault));
        // For example, lyncController with switchOver set gives !false, so it is expected to be
        // present; ftController with switchOver set is expected to be absent.
        const bool expected = switchOver ? !byDefault : byDefault;

        // The fixture is built only after the switch, so the switch has to be in place before
        // sign-in to affect the session it creates.
        OrbicTest::Fixture f;
        SessionManagerBase* session = f.signedIn();
        QVERIFY(session);
        QCOMPARE(part(session, name) != nullptr, expected);
        // The switch touches no other part.
        for (const QString& other : kPartNames) {
            if (other == name)
                continue;
            // This must match the default rule used for byDefault above; if the two drift apart,
            // every row reports a false failure on some other part.
            const bool otherDefault = other != QLatin1String("lyncController")
                && other != QLatin1String("outlookComponent");
            QVERIFY2((part(session, other) != nullptr) == otherDefault, qPrintable(other));
        }

        // The parts go with the session.
        QList<QPointer<QObject>> parts;
        // QPointer turns null when its QObject is destroyed, so each part's deletion can be
        // watched after sign-out without keeping a dangling pointer.
        for (const QString& each : kPartNames) {
            // outlookComponent is left out because part() answers it with the session itself,
            // which is not one of the parts being checked here.
            if (each != QLatin1String("outlookComponent") && part(session, each))
                parts << QPointer<QObject>(part(session, each));
        }
        // The spy is created before sign-out is triggered, so a closed signal emitted during
        // trigger() is not missed.
        QSignalSpy closed(f.relay.get(), &OrbicTest::Relay::closed);
        f.signOut->trigger();
        QVERIFY(Harness::waitForSignals(closed));
        // QTRY_VERIFY keeps the event loop running, so parts that are deleted only after closed
        // has fired still count.
        QTRY_VERIFY(std::all_of(parts.cbegin(), parts.cend(), [](const QPointer<QObject>& p) { return p.isNull(); }));

        // Reset brings the defaults back for the next session.
        Driver::reset();
        // Zero delays are set again after the reset, before the same fixture signs in a second
        // time.
        Driver::setZeroDelays();
        QSignalSpy opened(f.relay.get(), &OrbicTest::Relay::opened);
        QVERIFY(f.signin());
        QVERIFY(Harness::waitForSignals(opened));
        // The new session's part is compared with the default whatever switchOver was, so a switch
        // set before Driver::reset must not carry over into the next session.
        QCOMPARE(part(f.client->currentSession(), name) != nullptr, byDefault);
    }

    void unknownPartIsRefused()
    {
        // A name part() does not know, and an empty name, are both refused whatever value is
        // passed.
        QVERIFY(!Driver::setSessionPart(QStringLiteral("coffeeMachine"), true));
        QVERIFY(!Driver::setSessionPart(QString(), false));
    }

    void dataFileChoosesPartsAndBlfService()
    {
        QJsonObject data = Driver::data();
        // Only the names given here are overridden; every other part keeps its default, as the
        // presence check below shows.
        data.insert(QStringLiteral("sessionParts"),
                    QJsonObject{{"lyncController", true}, {"ftController", false}});
        // This setting keeps the BLF holder in the session but with its service off, unlike
        // switching the part itself off.
        data.insert(QStringLiteral("blfServiceEnabled"), false);
        // The changed data must be in place before the fixture signs in, because the parts are
        // chosen when the session is created.
        Driver::setData(data);
        OrbicTest::Fixture f;
        SessionManagerBase* session = f.signedIn();
        QVERIFY(session);
        QVERIFY(session->lyncController());
        QVERIFY(!session->ftController());
        QVERIFY(session->presenceController()); // not named: present
        QVERIFY(!session->hasOutlookComponent());
        QVERIFY(session->blfHolder());
        QVERIFY(!session->blfHolder()->isServiceEnabled());
    }

    void partsOwnData()
    {
        OrbicTest::Fixture f;
        SessionManagerBase* session = f.signedIn();
        QVERIFY(session);
        // With the default data file the BLF service is on, the opposite of the
        // dataFileChoosesPartsAndBlfService case.
        QVERIFY(session->blfHolder()->isServiceEnabled());

        Orbic::Controllers::IPresenceController* presence = session->presenceController();
        QVERIFY(presence->getOwnPresence());
        // A pointer comparison: the controller's own presence is the very object held by the own
        // contact, not an equal copy.
        QCOMPARE(presence->getOwnPresence(), session->contactsManager()->getOwnContact()->getPresence());
        QSignalSpy offline(presence, &Orbic::Controllers::IPresenceController::offlineModeChanged);
        QVERIFY(Driver::setOfflineMode(presence, true));
        // Setting the same mode a second time still succeeds but must not emit offlineModeChanged
        // again, so the spy counts exactly 1.
        QVERIFY(Driver::setOfflineMode(presence, true));
        QCOMPARE(offline.count(), 1);
        QVERIFY(presence->getOfflineMode());

        QObject* history = session->historyTimelineSource();
        // The model is reached only through the "model" property; if that property is renamed,
        // value<>() returns null and the QVERIFY below fails instead of the test crashing.
        auto* model = history->property("model").value<QAbstractItemModel*>();
        QVERIFY(model);
        // The tester keeps checking the model's consistency for as long as it exists, and reports
        // any breach as a QtTest failure in this test.
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The demo account's history as the data file keeps it (seven entries), each a history entry in role 337.
        QCOMPARE(model->rowCount(), 7);
        for (int row = 0; row < model->rowCount(); ++row) {
            QCOMPARE(model->index(row, 0).data(311).toInt(), 4);
            QVERIFY(model->index(row, 0).data(337).value<QObject*>());
        }

        Orbic::Services::WebButtonHandler* web = session->webButtonHandler();
        // The demo account's page, on the provider's own page server, behind a login token.
        QVERIFY2(web->url().startsWith(QLatin1String("http://127.0.0.1:")), qPrintable(web->url()));
        // The URL keeps the literal "{cvtoken}" placeholder, and isLoginTokenRequired answers true
        // for that URL.
        QVERIFY(web->url().contains(QLatin1String("{cvtoken}")));
        QVERIFY(web->isLoginTokenRequired(web->url()));
        QCOMPARE(web->title(), QStringLiteral("Portal"));
        QVERIFY(web->targetMain() && web->getReady());
        QCOMPARE(web->error(), 0);
        QSignalSpy urlChanged(web, &Orbic::Services::WebButtonHandler::urlChanged);
        QSignalSpy titleChanged(web, &Orbic::Services::WebButtonHandler::titleChanged);
        // The title passed in is the one already set, so only urlChanged fires; the two spies show
        // that each signal fires on a change only.
        QVERIFY(Driver::setWebButton(web, QStringLiteral("https://intranet.halvor.example"), QStringLiteral("Portal")));
        QCOMPARE(urlChanged.count(), 1);
        QCOMPARE(titleChanged.count(), 0);
        // Reading through the property system checks that the "url" property reports the same
        // value that was just set.
        QCOMPARE(web->property("url").toString(), QStringLiteral("https://intranet.halvor.example"));
    }

    void webButtonLoginTokensReachStringConnections()
    {
        OrbicTest::Fixture f;
        SessionManagerBase* session = f.signedIn();
        QVERIFY(session);
        Orbic::Services::WebButtonHandler* web = session->webButtonHandler();
        QVERIFY(web);
        // The program follows the signal by its signature, as written in its declaration.
        QSignalSpy tokens(web, SIGNAL(loginTokenReceived(int, const QString&)));
        // isValid() is false when no signal with this normalized signature exists on the handler,
        // which is how a changed declaration would show.
        QVERIFY(tokens.isValid());
        // The signature is written with a space after the comma; it has to be normalized to match,
        // just as the program's own string connections are.
        QVERIFY(Driver::emitSignal(web, "loginTokenReceived(int, const QString&)",
                                   {7, QStringLiteral("token-7")}));
        QCOMPARE(tokens.count(), 1);
        // Each spy entry holds the arguments as a QVariantList, in the order the signal declares
        // them.
        QCOMPARE(tokens.at(0), (QVariantList{7, QStringLiteral("token-7")}));
    }

    void providerOffersAcceptedSourceAndSessionIds_data()
    {
        QTest::addColumn<IdList>("source");
        QTest::addColumn<IdList>("accepted");
        QTest::addColumn<IdList>("session"); // empty: the data file's list
        QTest::addColumn<IdList>("offered");
        // Offered actions must be in the source, accepted and offered by the session. Here 9 is in
        // both the source and accepted lists yet is not offered, so the data file's session list
        // lacks it; the rest keep source order 6,3,4 rather than accepted order 3,4,6.
        QTest::newRow("intersection in source order") << IdList{6, 3, 9, 4} << IdList{3, 4, 6, 9} << IdList{}
                                                      << IdList{6, 3, 4};
        // The session offers 4 and 17; 17 is missing from the source, and 3 and 6 are withheld, so
        // only 4 remains.
        QTest::newRow("session withholds") << IdList{3, 4, 6} << IdList{3, 4, 6} << IdList{4, 17} << IdList{4};
        QTest::newRow("not accepted") << IdList{3, 4, 6} << IdList{7, 8} << IdList{} << IdList{};
        // Accepted ids missing from the source (3 and 4) are not offered; only 15, which the
        // source has, is.
        QTest::newRow("source lacks") << IdList{15} << IdList{3, 4, 15} << IdList{} << IdList{15};
        // The repeated 3 is offered once, at its first position in the source.
        QTest::newRow("repeats once") << IdList{3, 4, 3} << IdList{3, 4} << IdList{} << IdList{3, 4};
        // 0, 10 and 99 are not valid action ids (see actionIdsAreValid), so they are dropped even
        // though source, accepted and session all name them.
        QTest::newRow("no action numbers") << IdList{0, 10, 3, 99} << IdList{0, 10, 3, 99} << IdList{0, 10, 3, 99}
                                           << IdList{3};
    }
    void providerOffersAcceptedSourceAndSessionIds()
    {
        QFETCH(IdList, source);
        QFETCH(IdList, accepted);
        QFETCH(IdList, session);
        QFETCH(IdList, offered);
        // setOfferedActions has to come before the fixture signs in so that the session starts
        // with this list.
        if (!session.isEmpty())
            Driver::setOfferedActions(session);
        OrbicTest::Fixture f;
        SessionManagerBase* current = f.signedIn();
        QVERIFY(current);
        Orbic::Actions::ActionsProviderFactory factory(current, nullptr);
        QObject owner;
        // `owner` is declared after `factory`, so it is destroyed first and takes the provider
        // with it while the factory still exists.
        Provider* provider = factory.createActionsProvider(&owner, true);
        ListSource actions;
        // The ids are set before the source is attached, so no provider is listening yet; the
        // provider has to read them when setActionSource is called.
        actions.setIds(source);
        provider->setAcceptedActions(toIds(accepted), false);
        provider->setActionSource(&actions);

        QCOMPARE(toNumbers(provider->getOfferedActions()), offered);
        // 0 to 32 covers every valid id (1 to 32) plus 0; each offered id must have an enabled
        // action and every other id must have none.
        for (int id = 0; id <= 32; ++id) {
            Action* action = provider->getActionById(Action::Id(id));
            QVERIFY2((action != nullptr) == offered.contains(id), qPrintable(QString::number(id)));
            if (action) {
                QCOMPARE(int(action->getId()), id);
                QVERIFY(action->isEnabled());
            }
        }
    }

    void providerFollowsChanges()
    {
        OrbicTest::Fixture f;
        SessionManagerBase* session = f.signedIn();
        QVERIFY(session);
        Orbic::Actions::ActionsProviderFactory factory(session, nullptr);
        QObject owner;
        Provider* provider = factory.createActionsProvider(&owner, true);
        QCOMPARE(provider->parent(), &owner);
        QCOMPARE(factory.getSessionManager(), session);
        // Created on the heap so that it can be deleted in the middle of the test and its removal
        // observed.
        auto* source = new ListSource;
        source->setIds({3, 4, 6});
        provider->setActionSource(source);
        QCOMPARE(provider->getActionSource(), source);
        // These are ids 3, 4 and 6, the same ones the source holds, so all three start out
        // offered.
        provider->setAcceptedActions({Action::Chat, Action::Call, Action::VideoCall}, true);

        // QPointer shows whether the provider keeps, replaces or deletes each action object as the
        // lists change.
        QPointer<Action> call = provider->getActionById(Action::Call);
        QPointer<Action> video = provider->getActionById(Action::VideoCall);
        QVERIFY(call && video);
        QSignalSpy videoEnabled(video.data(), &Action::enabledChanged);

        // The source drops an id: the action of a kept id is the same object, the dropped one is disabled, then gone.
        source->setIds({4, 3});
        // The order follows the source's new order 4,3, not the order the ids were accepted in.
        QCOMPARE(toNumbers(provider->getOfferedActions()), (IdList{4, 3}));
        // A kept id keeps its object, so anything holding a pointer to the Call action stays
        // valid.
        QCOMPARE(provider->getActionById(Action::Call), call.data());
        QVERIFY(!provider->getActionById(Action::VideoCall));
        // The dropped action is disabled exactly once, with false, before it is deleted.
        QCOMPARE(videoEnabled.count(), 1);
        QCOMPARE(videoEnabled.at(0).at(0).toBool(), false);
        // The deletion is deferred, so QTRY_VERIFY runs the event loop until the pointer clears.
        QTRY_VERIFY(video.isNull());

        // The session stops offering an id while the provider lives.
        Driver::setOfferedActions({3});
        // The provider narrows its list as soon as the session does, without any change to the
        // source.
        QCOMPARE(toNumbers(provider->getOfferedActions()), (IdList{3}));
        // This confirms that id 3 is Action::Chat.
        QCOMPARE(session->offeredActions(), (QList<Action::Id>{Action::Chat}));
        Driver::setOfferedActions({3, 4});
        // Once 4 is offered again, Call comes back at its place in the source order, giving 4,3.
        QCOMPARE(toNumbers(provider->getOfferedActions()), (IdList{4, 3}));

        // The source goes away: nothing is offered.
        delete source;
        // Deleting the source clears the provider's pointer to it rather than leaving it dangling.
        QVERIFY(!provider->getActionSource());
        QVERIFY(provider->getOfferedActions().isEmpty());

        // The provider goes with its owner.
        QPointer<Provider> guard(provider);
        QObject* secondOwner = new QObject;
        // Each call creates a new provider, parented to the owner it is given.
        QPointer<Provider> second(factory.createActionsProvider(secondOwner, true));
        QVERIFY(second && second.data() != provider);
        delete secondOwner;
        QVERIFY(second.isNull());
        // Deleting one owner removes only its own provider; the first provider, owned by `owner`,
        // still exists.
        QVERIFY(!guard.isNull());
    }

    void linkedNativeActionsTrigger()
    {
        OrbicTest::Fixture f;
        SessionManagerBase* session = f.signedIn();
        QVERIFY(session);
        Orbic::Actions::ActionsProviderFactory factory(session, nullptr);
        QObject owner;
        Provider* provider = factory.createActionsProvider(&owner, true);
        ListSource source;
        // The object name is what watchTriggers writes after the "@".
        source.setObjectName(QStringLiteral("contact"));
        source.setIds({3, 4, 6});
        provider->setAcceptedActions({Action::Chat, Action::Call, Action::VideoCall}, true);
        provider->setActionSource(&source);
        QStringList triggered;
        watchTriggers(provider, &triggered);
        // Calls recorded before this point are dropped, so the check at the end sees only the
        // triggers made below.
        Driver::clearCalls();

        // Linked with the enabled state: the native action follows the core action.
        QAction followed(QStringLiteral("Chat"));
        Action* chat = provider->getActionById(Action::Chat);
        chat->setEnabled(false);
        // With true, linking copies the core action's current state at once, so the native action
        // starts out disabled.
        chat->linkQAction(&followed, true);
        QVERIFY(!followed.isEnabled());
        chat->setEnabled(true);
        QVERIFY(followed.isEnabled());
        // Triggering the native action triggers the core Chat action, which the provider reports
        // as "3@contact".
        followed.trigger();
        QCOMPARE(triggered, (QStringList{"3@contact"}));

        // Linked without it: the native action keeps its own state.
        QAction own(QStringLiteral("Video"));
        own.setEnabled(true);
        Action* video = provider->getActionById(Action::VideoCall);
        video->setEnabled(false);
        // With false, the native action keeps its own enabled state even though the core action is
        // disabled.
        video->linkQAction(&own, false);
        QVERIFY(own.isEnabled());
        own.trigger(); // a disabled action is asked, records it, and does nothing
        QCOMPARE(triggered, (QStringList{"3@contact"}));
        // triggerAction returns false for a disabled action.
        QVERIFY(!provider->triggerAction(Action::VideoCall));

        // Linked through the provider by id: works while the id is offered, also for a later action object.
        QAction byId(QStringLiteral("Call"));
        // The provider resolves Call again on each trigger: the first gives "4@contact"; after
        // setIds({3}) the id is not offered and nothing happens; after setIds({3,4}) a new Call
        // object gives "4@contact" again.
        provider->linkQAction(&byId, Action::Call);
        byId.trigger();
        source.setIds({3});
        byId.trigger(); // not offered: nothing
        source.setIds({3, 4});
        byId.trigger();
        QVERIFY(provider->triggerAction(Action::Chat));
        // EndAllCalls was never offered, so triggerAction refuses it and nothing is logged.
        QVERIFY(!provider->triggerAction(Action::EndAllCalls));
        QCOMPARE(triggered, (QStringList{"3@contact", "4@contact", "4@contact", "3@contact"}));

        QVariantList recorded;
        for (const Orbic::Testing::Call& call : Driver::calls(QStringLiteral("Orbic::Actions::Action::trigger")))
            recorded << call.args;
        // Five records: 3 for Chat, one 6 for the disabled video action, 4 twice for the calls
        // linked by id, and 3 for triggerAction(Chat); the trigger while 4 was not offered and the
        // refused EndAllCalls leave none.
        QCOMPARE(recorded, (QVariantList{3, 6, 4, 4, 3}));
    }

    void actionIdsAreValid_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("valid");
        QTest::newRow("none") << 0 << false;
        QTest::newRow("answer call") << 1 << true;
        // 10 and 21 lie inside the range 1 to 32 and still are not valid, so the valid ids are not
        // a plain interval.
        QTest::newRow("gap 10") << 10 << false;
        QTest::newRow("gap 21") << 21 << false;
        QTest::newRow("call center") << 32 << true;
        QTest::newRow("past the end") << 33 << false;
        QTest::newRow("negative") << -4 << false;
    }
    void actionIdsAreValid()
    {
        QFETCH(int, id);
        QFETCH(bool, valid);
        // isValid takes a plain int, so negative and out-of-range numbers can be checked without
        // building an Action::Id.
        QCOMPARE(Action::isValid(id), valid);
    }

    void requestsAreRecorded()
    {
        // lyncController is off by default, and this test connects to it, so it is switched on
        // before signing in.
        QVERIFY(Driver::setSessionPart(QStringLiteral("lyncController"), true));
        OrbicTest::Fixture f;
        SessionManagerBase* session = f.signedIn();
        QVERIFY(session);
        Orbic::Contacts::Contacts* store = session->contactsManager().Ptr();
        // Contacts 101 and 102 come from the demo data; their ids reappear in the expected record
        // strings.
        const Orbic::Contacts::ContactPtr ann(store->getContact(101));
        const Orbic::Contacts::ContactPtr ben(store->getContact(102));
        QVERIFY(ann && ben);

        Requester requester;
        // "2" and "1" are the codes that the SIGNAL() and SLOT() macros put in front of a
        // signature, so these strings connect the same way string-based connections do.
        const auto link = [&requester](QObject* target, const char* signal, const char* slot) {
            QVERIFY2(target, slot);
            QVERIFY2(QObject::connect(&requester, QByteArray("2") + signal, target, QByteArray("1") + slot), slot);
        };
        // The signal and slot strings differ in spacing; connect normalizes both, so this also
        // checks that each part accepts either spelling.
        link(session->ftController(), "startFileTransfer(Orbic::Controllers::ChatInterface*,const QString&)",
             "startFileTransfer(Orbic::Controllers::ChatInterface *, const QString &)");
        link(session->presenceController(), "uninitialize()", "uninitialize()");
        link(session->presenceController(), "ownLocationChanged()", "ownLocationChanged()");
        link(session->preferencesListener(), "preferencesChanged()", "preferencesChanged()");
        link(session->vexaCredentialsControl(), "storeNotificationCancelledTimeStamp()",
             "storeNotificationCancelledTimeStamp()");
        Orbic::Controllers::CommsSessionController* comms = session->commsSessionController();
        link(comms,
             "createCall(const QList<Orbic::Contacts::ContactPtr>&,Orbic::Contacts::Properties::Key,"
             "Orbic::Actions::Action::Id)",
             "createCall(const QList<Orbic::Contacts::ContactPtr>&, Orbic::Contacts::Properties::Key, "
             "Orbic::Actions::Action::Id)");
        link(comms, "createChat(const QList<Orbic::Contacts::ContactPtr>&)",
             "createChat(const QList< Orbic::Contacts::ContactPtr >&)");
        link(comms, "createVuDevoSession(Orbic::Contacts::Const::ContactPtr,const QString&)",
             "createVuDevoSession(Orbic::Contacts::Const::ContactPtr, const QString&)");
        link(comms, "createWebCollabSession(const QStringList&)", "createWebCollabSession(const QStringList&)");
        // The signal maps onto handleActivateSessionOfCall, a slot with a different name.
        link(comms, "activateSessionOfCall(Orbic::MediaEngine::Call)",
             "handleActivateSessionOfCall(Orbic::MediaEngine::Call)");

        // The slot's name starts with a capital S; the signal's does not.
        link(session->lyncController(), "setCallActionType(Orbic::Actions::Action::Id)",
             "SetCallActionType(Orbic::Actions::Action::Id)");
        // Before the request, the call action type is the default, Call.
        QCOMPARE(session->lyncController()->callActionType(), Action::Call);

        auto* callObject = new Orbic::MediaEngine::CallBasePtr(41, false);
        const Orbic::MediaEngine::Call call(callObject);
        // The calls are cleared only after the connections are made, so the record holds just the
        // emissions below.
        Driver::clearCalls();
        // These are default connections within one thread and therefore direct, so each slot runs
        // inside its emit and the records come out in emission order.
        emit requester.startFileTransfer(nullptr, QStringLiteral("/home/demo/notes.txt"));
        emit requester.uninitialize();
        emit requester.ownLocationChanged();
        emit requester.preferencesChanged();
        emit requester.storeNotificationCancelledTimeStamp();
        emit requester.createCall({ann, ben}, Orbic::Contacts::Properties::WorkPhone, Action::VideoCall);
        emit requester.createChat({ben});
        emit requester.createVuDevoSession(Orbic::Contacts::Const::ContactPtr(ann.Ptr()), QStringLiteral("room-7"));
        emit requester.createWebCollabSession({QStringLiteral("ann.archer@halvor.example")});
        emit requester.activateSessionOfCall(call);
        emit requester.setCallActionType(Action::CallFromPhone);

        // Each record is "<class>::<method>|<arguments>". The enum arguments appear as numbers:
        // WorkPhone as 20, VideoCall as 6 and CallFromPhone as 5.
        const QStringList expected = {
            "Orbic::Controllers::FtController::startFileTransfer|null,/home/demo/notes.txt",
            "Orbic::Controllers::IPresenceController::uninitialize|",
            "Orbic::Controllers::IPresenceController::ownLocationChanged|",
            "Orbic::Sessions::PreferencesListener::preferencesChanged|",
            "Orbic::Vexa::VexaCredentialsControl::storeNotificationCancelledTimeStamp|",
            "Orbic::Controllers::CommsSessionController::createCall|[101 102],20,6",
            "Orbic::Controllers::CommsSessionController::createChat|[102]",
            "Orbic::Controllers::CommsSessionController::createVuDevoSession|101,room-7",
            "Orbic::Controllers::CommsSessionController::createWebCollabSession|[ann.archer@halvor.example]",
            "Orbic::Controllers::CommsSessionController::handleActivateSessionOfCall|41",
            "Orbic::Controllers::LyncController::SetCallActionType|5",
        };
        QStringList recorded;
        // The formatting below writes a QObject pointer as "object" or "null", a list as "[a b]",
        // and anything else with toString().
        for (const Orbic::Testing::Call& made : Driver::calls()) {
            QStringList args;
            for (const QVariant& arg : made.args) {
                if (arg.userType() == QMetaType::QObjectStar)
                    args << (arg.value<QObject*>() ? QStringLiteral("object") : QStringLiteral("null"));
                else if (arg.canConvert<QVariantList>() && arg.userType() != QMetaType::QString)
                    args << QLatin1Char('[') + arg.toStringList().join(QLatin1Char(' ')) + QLatin1Char(']');
                else
                    args << arg.toString();
            }
            recorded << made.name + QLatin1Char('|') + args.join(QLatin1Char(','));
        }
        QCOMPARE(recorded, expected);
        // The recorded call also took effect: the LyncController now reports the new call action
        // type.
        QCOMPARE(session->lyncController()->callActionType(), Action::CallFromPhone);
    }

    void factoryEnablers()
    {
        OrbicTest::Fixture f;
        SessionManagerBase* session = f.signedIn();
        QVERIFY(session);
        Orbic::Actions::ActionsProviderFactory factory(session, nullptr);
        QVERIFY(factory.getCallServicesEnabler());
        // The call pull code is read from the data file's "featureAccessCodes" object, so the two
        // must match.
        QCOMPARE(factory.getCallServicesEnabler()->getCallPullCode(),
                 Driver::data().value("featureAccessCodes").toObject().value("callPull").toString());

        QSignalSpy limit(factory.getCommsSessionWatcherEnabler(),
                         &Orbic::Actions::CommsSessionWatcherEnabler::commsSessionsLimitExceeded);
        // Raising the event through the factory makes its watcher enabler emit once; the Driver
        // refuses a null factory and returns false.
        QVERIFY(Driver::raiseCommsSessionsLimitExceeded(&factory));
        QCOMPARE(limit.count(), 1);
        QVERIFY(!Driver::raiseCommsSessionsLimitExceeded(nullptr));

        Orbic::Actions::EmailEnabler* email = factory.getDefaultEmailAppEnabler();
        QVERIFY(!email->isDefaultMailAppSet());
        QSignalSpy enable(email, &Orbic::Actions::EmailEnabler::enable);
        Driver::clearCalls();
        // The second true is no change, so enable fires twice in all, for the two real changes,
        // and each time it carries the email enabler itself.
        email->setDefaultMailApp(true);
        email->setDefaultMailApp(true);
        email->setDefaultMailApp(false);
        QVERIFY(!email->isDefaultMailAppSet());
        QCOMPARE(enable.count(), 2); // changes only
        QCOMPARE(enable.at(0).at(0).value<const Orbic::Actions::Enabler*>(), email);
        QVariantList recorded;
        for (const Orbic::Testing::Call& call : Driver::calls(QStringLiteral("Orbic::Actions::EmailEnabler::setDefaultMailApp")))
            recorded << call.args;
        // All three calls are recorded, including the repeated true, even though only the two
        // changes emit.
        QCOMPARE(recorded, (QVariantList{true, true, false}));
    }

    void signalsCrossQueuedConnections()
    {
        // lyncController is off by default; one of the routes below sends from it.
        Driver::setSessionPart(QStringLiteral("lyncController"), true);
        OrbicTest::Fixture f;
        SessionManagerBase* session = f.signedIn();
        QVERIFY(session);
        Orbic::Contacts::Contacts* store = session->contactsManager().Ptr();
        const Orbic::Contacts::ContactPtr ann(store->getContact(101));
        const Orbic::Contacts::ContactPtr ben(store->getContact(102));
        // A standalone API controller with no parent; it is the sender for the createCall,
        // createChat, createVuDevoSession and activateSession routes.
        Orbic::ApiProvider::Controller api(nullptr);
        Orbic::Actions::ActionsProviderFactory factory(session, nullptr);
        Receiver receiver;

        // Each route pairs a signal on some part with a Receiver slot and the arguments it is
        // emitted with, so the routes can be connected and fired in the same order.
        struct Route
        {
            QObject* sender;
            const char* signal;
            const char* slot;
            QVariantList args;
        };
        Orbic::Utils::Location::Info where;
        where.city = QStringLiteral("Oslo");
        where.country = QStringLiteral("Norway");
        const QList<Orbic::Contacts::ContactPtr> both{ann, ben};
        const Orbic::MediaEngine::Call call(new Orbic::MediaEngine::CallBasePtr(77, true));
        // The signal strings often have extra spaces, const references and capitals (CreateCall on
        // the LyncController), while the slots take values; connect has to normalize both sides
        // for these to match.
        const QList<Route> routes = {
            {session->locationSource(), "soapActionLocationReceived(const Orbic::Utils::Location::Info &)",
             "location(const Orbic::Utils::Location::Info&)", {QVariant::fromValue(where)}},
            {session->locationSource(), "pubsubLocationReceived(const Orbic::Utils::Location::Info &)",
             "location(const Orbic::Utils::Location::Info&)", {QVariant::fromValue(Orbic::Utils::Location::Info())}},
            {session->lyncController(),
             "CreateCall(QList<Orbic::Contacts::ContactPtr>, Orbic::Contacts::Properties::Key, Orbic::Actions::Action::Id)",
             "call(QList<Orbic::Contacts::ContactPtr>,Orbic::Contacts::Properties::Key,Orbic::Actions::Action::Id)",
             {QVariant::fromValue(both), QVariant::fromValue(Orbic::Contacts::Properties::Mobile),
              QVariant::fromValue(Action::Call)}},
            {&api,
             "createCall(const QList<Orbic::Contacts::ContactPtr>&, Orbic::Contacts::Properties::Key, Orbic::Actions::Action::Id)",
             "call(QList<Orbic::Contacts::ContactPtr>,Orbic::Contacts::Properties::Key,Orbic::Actions::Action::Id)",
             {QVariant::fromValue(QList<Orbic::Contacts::ContactPtr>{ben}),
              QVariant::fromValue(Orbic::Contacts::Properties::WorkPhone), QVariant::fromValue(Action::VideoCall)}},
            {&api, "createChat(const QList< Orbic::Contacts::ContactPtr >&)",
             "chat(QList<Orbic::Contacts::ContactPtr>)", {QVariant::fromValue(both)}},
            {&api, "createVuDevoSession(Orbic::Contacts::Const::ContactPtr, const QString&)",
             "vuDevo(Orbic::Contacts::Const::ContactPtr,QString)",
             {QVariant::fromValue(Orbic::Contacts::Const::ContactPtr(ann.Ptr())), QStringLiteral("room-7")}},
            {&api, "activateSession(Orbic::MediaEngine::Call)", "activate(Orbic::MediaEngine::Call)",
             {QVariant::fromValue(call)}},
            {factory.getDefaultEmailAppEnabler(), "enable(const Orbic::Actions::Enabler*)",
             "email(const Orbic::Actions::Enabler*)",
             {QVariant::fromValue<QObject*>(factory.getDefaultEmailAppEnabler())}},
            {session->commsSessionController(), "callStarting(int)", "callStarting(int)", {5}},
            {session->commsSessionController(), "groupCommunicationError(int, bool)", "groupError(int,bool)",
             {2, true}},
        };
        for (const Route& route : routes) {
            QVERIFY2(route.sender, route.signal);
            // Every connection is queued; queued delivery needs each argument type known to the
            // meta-type system, so a type that isn't registered fails here or at delivery.
            QVERIFY2(QObject::connect(route.sender, QByteArray("2") + route.signal, &receiver,
                                      QByteArray("1") + route.slot, Qt::QueuedConnection),
                     route.signal);
        }
        for (const Route& route : routes)
            QVERIFY2(Driver::emitSignal(route.sender, route.signal, route.args), route.signal);
        // Connected with the SIGNAL and SLOT macros; the differing spaces are normalized in the
        // same way.
        QVERIFY(QObject::connect(session->messageWaitingHolder(), SIGNAL(messages(QVariant, QVariant)), &receiver,
                                 SLOT(messages(QVariant,QVariant)), Qt::QueuedConnection));
        // The ints become QVariant arguments; messages() writes them back as 3 and 12.
        emit session->messageWaitingHolder()->messages(3, 12);
        // Posts a queued call straight to the slot, with no signal involved; Action::JoinRoom
        // arrives as "data:8".
        QVERIFY(QMetaObject::invokeMethod(&receiver, "actionData", Qt::QueuedConnection,
                                          Q_ARG(Orbic::Actions::ActionData, ActionData(Action::JoinRoom))));
        QVERIFY(receiver.received.isEmpty()); // nothing arrives before the event loop runs

        const QStringList expected = {"location:Oslo/Norway/1", "location://0", "call:101,102/21/4",
                                      "call:102/20/6",          "chat:101,102", "vudevo:101/room-7",
                                      "activate:77",            "email:0",      "callStarting:5",
                                      "groupError:2/1",         "messages:3/12", "data:8"};
        // QTRY_COMPARE runs the event loop until the list matches or the wait times out.
        QTRY_COMPARE(receiver.received, expected);
    }
};

HARNESS_TEST_MAIN(TestOrbicSessionParts)
#include "tst_orbic_session_parts.moc"
