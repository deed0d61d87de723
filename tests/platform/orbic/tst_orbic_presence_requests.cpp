// Pending presence-subscription requests of the contact store: the request model (kind 132) lists only the people who
// ask, in the order they asked; the requester's answers are recorded and end the request once the server confirms
// them; requests come from the driver and from the data file.

#include "orbic_test_support.h"

#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Contacts/Sources/ISource.h>
#include <Orbic/Models/RowListModel.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Testing/Driver.h>

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Orbic::Contacts::Contacts;
using Orbic::Contacts::IContact;
using Orbic::Sessions::SessionManagerBase;
using Orbic::Testing::Driver;

namespace {

// Builds the smallest request description the tests use: a display name plus a chat address, under
// the same keys the data file uses.
QJsonObject person(const QString& name, const QString& jid)
{
    return QJsonObject{{"displayName", name}, {"jid", jid}};
}

// Reads ContactRole of column 0 as a QObject and casts it, so the result is null when the row has
// no object or the object is not an IContact.
IContact* requesterAt(const QAbstractItemModel* model, int row)
{
    return qobject_cast<IContact*>(model->index(row, 0).data(Orbic::Models::ContactRole).value<QObject*>());
}

// Walks every row top to bottom and collects its DisplayRole text, so one comparison checks both
// the requesters and their order.
QStringList names(const QAbstractItemModel* model)
{
    QStringList result;
    for (int row = 0; row < model->rowCount(); ++row)
        result << model->index(row, 0).data(Qt::DisplayRole).toString();
    return result;
}

// The contacts the store announced as added (the signal's reference argument is beyond QSignalSpy).
class AddedContacts : public QObject
{
public:
    // The connection lasts as long as this object, so a spy made on the stack stops recording when
    // its scope ends; the lambda keeps the address of the referenced contact.
    explicit AddedContacts(Contacts* store)
    {
        connect(store, &Contacts::contactAdded, this,
                [this](IContact& contact, const Orbic::Contacts::Sources::ISource*) { contacts.append(&contact); });
    }

    // Contacts in the order contactAdded was emitted; the entries are plain pointers, not guarded.
    QList<IContact*> contacts;
};

} // namespace

class TestOrbicPresenceRequests : public OrbicTest::OrbicTestCase
{
    Q_OBJECT

private:
    // Made in init and destroyed in cleanup, so every test function and every data row starts with
    // a session of its own and no requests carried over.
    std::unique_ptr<SessionManagerBase> m_session;

    // The store belongs to the session, so the pointer is only usable while m_session exists.
    Contacts* store() const { return m_session->contactsManager().Ptr(); }

    // A model of the requests, checked on every change for the whole test.
    QAbstractItemModel* requestModel()
    {
        QAbstractItemModel* model = store()->getModel(Contacts::PresenceRequestsModel, false, m_session.get());
        // The tester is parented to the model, so it lives as long as the model and turns any
        // inconsistent row signal or count into a test failure.
        new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::QtTest, model);
        return model;
    }

private slots:
    void init()
    {
        OrbicTest::OrbicTestCase::init();
        // The session is made after the base setup and released before the base cleanup, in the
        // reverse order.
        m_session = std::make_unique<SessionManagerBase>();
    }

    void cleanup()
    {
        m_session.reset();
        OrbicTest::OrbicTestCase::cleanup();
    }

    void noRequestsAreListedByDefault()
    {
        // The store already holds contacts, so an empty request list below does not come from an
        // empty store.
        QVERIFY(!store()->contacts().isEmpty());
        // Pins the numeric value of the enum that selects the request model.
        QCOMPARE(int(Contacts::PresenceRequestsModel), 132);
        QAbstractItemModel* model = requestModel();
        QCOMPARE(model->rowCount(), 0);
        QVERIFY(store()->presenceRequests().isEmpty());
        // The built-in data has the key present as an array, only empty.
        QVERIFY(Driver::data().value(QStringLiteral("presenceRequests")).isArray());
        QVERIFY(Driver::data().value(QStringLiteral("presenceRequests")).toArray().isEmpty());
    }

    void aRequestStaysOutsideTheStoredContacts()
    {
        QAbstractItemModel* model = requestModel();
        QAbstractItemModel* everyone = store()->getModel(Contacts::LocalSearchModel, false, m_session.get());
        // Taken before any request, so the checks at the end show that requests added no stored
        // contact.
        const int stored = store()->contacts().size();
        // Made before the requests, so any contactAdded they caused would be caught.
        AddedContacts added(store());
        QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);

        // The address has leading and trailing spaces and the description carries an extra title;
        // the checks below expect the spaces trimmed and the title kept as a property.
        IContact* zed = Driver::addPresenceRequest(store(), QJsonObject{{"displayName", "Zed Zane"},
                                                                        {"jid", " zed.zane@halvor.example "},
                                                                        {"title", "Buyer"}});
        QVERIFY(zed);
        IContact* abe = Driver::addPresenceRequest(store(), person("Abe Ash", "abe.ash@halvor.example"));
        QVERIFY(abe);

        // Listed in the order they asked, not by name, one insertion each.
        QCOMPARE(inserted.count(), 2);
        // The second requester sorts first by name but is listed second, so the order comes from
        // arrival.
        QCOMPARE(names(model), (QStringList{"Zed Zane", "Abe Ash"}));
        QCOMPARE(requesterAt(model, 0), zed);
        QCOMPARE(requesterAt(model, 1), abe);
        QCOMPARE(model->index(0, 0).data(Orbic::Models::ItemTypeRole).toInt(), int(Orbic::Models::ItemKind::Contact));
        QCOMPARE(store()->presenceRequests(), (QList<IContact*>{zed, abe}));

        // A temporary contact of its own, with the details of the request.
        QCOMPARE(zed->getId(), 0);
        QVERIFY(zed->isTemporary());
        QVERIFY(!zed->isInContactList());
        QVERIFY(!zed->getPresence());
        QCOMPARE(zed->getJid(), QStringLiteral("zed.zane@halvor.example"));
        QCOMPARE(zed->getProperty(Orbic::Contacts::Properties::Title).toString(), QStringLiteral("Buyer"));
        QCOMPARE(store()->contacts().size(), stored);
        QCOMPARE(everyone->rowCount(), stored);
        // Lookup by address does not reach requesters, only stored contacts.
        QVERIFY(!store()->getContactByJid(QStringLiteral("zed.zane@halvor.example")));
        QVERIFY(added.contacts.isEmpty());
    }

    void eachAnswerEndsTheRequest_data()
    {
        // The answer is the name of the IContact method to invoke; stored says whether the
        // requester ends up as a stored contact afterwards.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("stored");
        QTest::newRow("accepted: stored") << QStringLiteral("acceptRequest") << true;
        QTest::newRow("kept: stored") << QStringLiteral("keepRequest") << true;
        QTest::newRow("declined: dropped") << QStringLiteral("declineRequest") << false;
    }

    void eachAnswerEndsTheRequest()
    {
        QFETCH(QString, answer);
        QFETCH(bool, stored);
        QAbstractItemModel* model = requestModel();
        QAbstractItemModel* everyone = store()->getModel(Contacts::LocalSearchModel, false, m_session.get());
        const int storedBefore = store()->contacts().size();
        // Held in a QPointer because in the declined row the contact is deleted, and the guard
        // then reads null instead of dangling.
        QPointer<IContact> zed = Driver::addPresenceRequest(store(), person("Zed Zane", "zed.zane@halvor.example"));
        IContact* abe = Driver::addPresenceRequest(store(), person("Abe Ash", "abe.ash@halvor.example"));
        QVERIFY(zed && abe);
        // Both spies are made after the two requests, so they see only what the answer causes.
        QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
        AddedContacts added(store());
        // Empties the call log so the lookup below finds the answer call alone.
        Driver::clearCalls();

        // The program answers through the meta-object, as the request dialog does.
        QVERIFY(QMetaObject::invokeMethod(zed, answer.toLatin1().constData(), Qt::DirectConnection));
        // Calls are logged under the full class path followed by the method name.
        const QList<Orbic::Testing::Call> calls = Driver::calls(QStringLiteral("Orbic::Contacts::IContact::") + answer);
        QCOMPARE(calls.size(), 1);
        // The only argument passed on is the requester's trimmed chat address.
        QCOMPARE(calls.at(0).args, QVariantList{QStringLiteral("zed.zane@halvor.example")});
        // The server confirms later.
        QCOMPARE(model->rowCount(), 2);

        // The row is removed asynchronously, on confirmation; waitForSignals blocks until the spy
        // has caught it.
        QVERIFY(Harness::waitForSignals(removed));
        QCOMPARE(removed.count(), 1);
        // Argument 1 of rowsRemoved is the first removed row, here 0: the first requester.
        QCOMPARE(removed.at(0).at(1).toInt(), 0);
        QCOMPARE(names(model), QStringList{"Abe Ash"});
        QCOMPARE(store()->presenceRequests(), QList<IContact*>{abe});

        if (stored) {
            QVERIFY(zed);
            // Exactly one contactAdded, for the same object that was the requester, so the request
            // contact itself becomes the stored contact.
            QCOMPARE(added.contacts, QList<IContact*>{zed.data()});
            QVERIFY(zed->getId() > 0);
            QCOMPARE(store()->getContact(zed->getId()), zed.data());
            QVERIFY(zed->isInContactList());
            QVERIFY(!zed->isTemporary());
            QVERIFY(zed->getPresence());
            QCOMPARE(store()->getContactByJid(QStringLiteral("zed.zane@halvor.example")), zed.data());
            QCOMPARE(store()->contacts().size(), storedBefore + 1);
            QCOMPARE(everyone->rowCount(), storedBefore + 1);
        } else {
            QVERIFY(added.contacts.isEmpty());
            // Runs pending deleteLater calls, so the declined contact's deletion has happened
            // before the QPointer is checked.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(zed.isNull());
            QVERIFY(!store()->getContactByJid(QStringLiteral("zed.zane@halvor.example")));
            QCOMPARE(store()->contacts().size(), storedBefore);
        }
        // The other request still waits.
        QVERIFY(!abe->isInContactList());
    }

    void keepingAndAcceptingTogetherStoreTheRequesterOnce()
    {
        QAbstractItemModel* model = requestModel();
        IContact* zed = Driver::addPresenceRequest(store(), person("Zed Zane", "zed.zane@halvor.example"));
        QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
        AddedContacts added(store());
        Driver::clearCalls();

        // What the request dialog does when the user adds the requester.
        zed->setTemporary(false);
        zed->keepRequest();
        zed->acceptRequest();
        // Both answers are passed on, in the order they were given.
        QCOMPARE(Driver::callNames(),
                 (QStringList{"Orbic::Contacts::IContact::keepRequest", "Orbic::Contacts::IContact::acceptRequest"}));
        QVERIFY(Harness::waitForSignals(removed));
        // QTRY_COMPARE polls, because the addition can arrive after the removal signal; the list
        // must end with exactly one entry.
        QTRY_COMPARE(added.contacts, QList<IContact*>{zed});
        QCOMPARE(model->rowCount(), 0);

        // Answers without a pending request are passed on and change nothing: a stored contact is not dropped.
        const int id = zed->getId();
        QPointer<IContact> guard = zed;
        zed->declineRequest();
        QCOMPARE(Driver::calls(QStringLiteral("Orbic::Contacts::IContact::declineRequest")).size(), 1);
        // Gives queued work and any deleteLater a chance to run, so a wrongful drop of the stored
        // contact would show in the checks below.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(guard);
        QCOMPARE(store()->getContact(id), zed);
        QCOMPARE(added.contacts, QList<IContact*>{zed});
        // Still the single removal from the accepted request; the decline removed no row.
        QCOMPARE(removed.count(), 1);
    }

    void requestsTheStoreCannotTakeAreRefused_data()
    {
        // Each row gives a description the store must refuse and a piece of the log text that
        // names the reason.
        QTest::addColumn<QJsonObject>("description");
        QTest::addColumn<QString>("logged");
        QTest::newRow("no chat address") << QJsonObject{{"displayName", "Zed Zane"}, {"work", "+1 555 0999"}}
                                         << QStringLiteral("without a chat address");
        QTest::newRow("a stored contact") << person("Ann", "Ann.Archer@halvor.example")
                                          << QStringLiteral("from the stored contact Ann.Archer@halvor.example");
        QTest::newRow("the user") << person("Me", "demo@halvor.example")
                                  << QStringLiteral("from the stored contact demo@halvor.example");
        // The address differs from the pending one only in letter case, so the duplicate check
        // ignores case; the logged text keeps the address as it was given.
        QTest::newRow("already pending") << person("Again", "ABE.ASH@halvor.example")
                                         << QStringLiteral("from ABE.ASH@halvor.example is pending already");
    }

    void requestsTheStoreCannotTakeAreRefused()
    {
        QFETCH(QJsonObject, description);
        QFETCH(QString, logged);
        QAbstractItemModel* model = requestModel();
        IContact* abe = Driver::addPresenceRequest(store(), person("Abe Ash", "abe.ash@halvor.example"));
        QVERIFY(abe);
        // Made after the first request, so any change signal it catches would come from the
        // refused request.
        QSignalSpy changed(store(), &Contacts::presenceRequestsChanged);

        // A refused request returns null and leaves the list, the model and the change signal
        // untouched.
        QVERIFY(!Driver::addPresenceRequest(store(), description));
        QVERIFY(log().contains(logged, 3));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(store()->presenceRequests(), QList<IContact*>{abe});
        QCOMPARE(model->rowCount(), 1);
        // A request without a store is refused as well.
        QVERIFY(!Driver::addPresenceRequest(nullptr, person("Zed Zane", "zed.zane@halvor.example")));
    }

    void theModelFollowsItsRequesters()
    {
        QAbstractItemModel* model = requestModel();
        IContact* zed = Driver::addPresenceRequest(store(), person("Zed Zane", "zed.zane@halvor.example"));
        IContact* abe = Driver::addPresenceRequest(store(), person("Abe Ash", "abe.ash@halvor.example"));
        // A model made later lists the same requests.
        QAbstractItemModel* later = requestModel();
        QCOMPARE(names(later), (QStringList{"Zed Zane", "Abe Ash"}));

        // A name filled in later (from the directory) changes the row in place.
        QSignalSpy dataChanged(model, &QAbstractItemModel::dataChanged);
        abe->updateProperties({{QString::number(Orbic::Contacts::Properties::DisplayName), QStringLiteral("Abe Ashby")}},
                              QVariantMap(), true);
        QCOMPARE(dataChanged.count(), 1);
        // Only row 1, the renamed requester, is reported changed, and the number of rows stays the
        // same.
        QCOMPARE(dataChanged.at(0).at(0).value<QModelIndex>().row(), 1);
        QCOMPARE(names(model), (QStringList{"Zed Zane", "Abe Ashby"}));

        // A requester that goes away leaves the list.
        QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
        // Deleting a requester removes its row at once, in every model of the requests.
        delete zed;
        QCOMPARE(removed.count(), 1);
        QCOMPARE(names(model), QStringList{"Abe Ashby"});
        QCOMPARE(names(later), QStringList{"Abe Ashby"});
        QCOMPARE(store()->presenceRequests(), QList<IContact*>{abe});
    }

    void theDataFileNamesPendingRequests()
    {
        // Works on a copy of the driver data, which setData then installs as a whole.
        QJsonObject data = Driver::data();
        data.insert(QStringLiteral("presenceRequests"),
                    QJsonArray{person("Pia Park", "pia.park@halvor.example"),
                               QJsonObject{{"firstName", "Quin"}, {"lastName", "Quay"}, {"jid", "quin@halvor.example"}},
                               QJsonObject{{"displayName", "No Address"}}});
        Driver::setData(data);

        // The fixture signs in a session of its own, which reads the requests installed above.
        OrbicTest::Fixture f;
        SessionManagerBase* session = f.signedIn();
        QVERIFY(session);
        QAbstractItemModel* model =
            session->contactsManager()->getModel(Contacts::PresenceRequestsModel, false, session);
        // A tester on the stack, which lasts only for this test.
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(names(model), (QStringList{"Pia Park", "Quin Quay"}));
        QVERIFY(log().contains(QStringLiteral("A presence request without a chat address is ignored"), 3));
        QVERIFY(!requesterAt(model, 1)->isInContactList());

        // Back to the built-in data: sessions start without requests.
        Driver::reset();
        QCOMPARE(Driver::data().value(QStringLiteral("presenceRequests")).toArray().size(), 0);
        SessionManagerBase fresh;
        QVERIFY(fresh.contactsManager()->presenceRequests().isEmpty());
        QCOMPARE(fresh.contactsManager()->getModel(Contacts::PresenceRequestsModel)->rowCount(), 0);
    }
};

// Provides main and runs every private slot of the test class.
HARNESS_TEST_MAIN(TestOrbicPresenceRequests)
#include "tst_orbic_presence_requests.moc"
