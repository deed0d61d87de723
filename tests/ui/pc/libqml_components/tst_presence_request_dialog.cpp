// The presence-request dialog: shown and sized by its requests, hidden when none are left or when closed, the
// answers it gives the core, and the synchronisation of the requesters one at a time in arrival order.

#include "qt_message_capture.h"
#include "window_test_support.h"

#include "libqml/components/presence_request_dialog.h"

#include <harness/test_case.h>

#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Testing/DirectoryDriver.h>
#include <Orbic/Testing/Driver.h>

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QSignalSpy>

#include <memory>

using Orbic::Testing::DirectoryDriver;
using Orbic::Testing::Driver;

namespace {

// A requester whose request operations are recorded.
class Requester : public Orbic::Contacts::IContact
{
    Q_OBJECT

public:
    // Records each request operation by name, in call order, so the tests can compare the exact
    // sequence.
    QStringList calls;

    void setTemporary(bool temporary) override
    {
        // The call is recorded before the base implementation runs, so isTemporary() reflects the
        // new value afterwards.
        calls << QStringLiteral("setTemporary(%1)").arg(temporary ? QStringLiteral("true") : QStringLiteral("false"));
        IContact::setTemporary(temporary);
    }

public slots:
    void keepRequest() { calls << QStringLiteral("keepRequest"); }
    void acceptRequest() { calls << QStringLiteral("acceptRequest"); }
    void declineRequest() { calls << QStringLiteral("declineRequest"); }
};

} // namespace

class TestPresenceRequestDialog : public Harness::TestCase
{
    Q_OBJECT

private:
    // Owns the session and its contact store for one test; it is recreated in init and reset in
    // cleanup.
    std::unique_ptr<Orbic::Sessions::SessionManagerBase> m_session;

    Orbic::Contacts::Contacts* store() const { return m_session->contactsManager().Ptr(); }

    // A presence request of the core from a person who is not a stored contact; the core lists the requesters in
    // the contact store's request model.
    Orbic::Contacts::IContact* request(const QString& name)
    {
        const QString jid = name.section(QLatin1Char(' '), 0, 0).toLower() + QStringLiteral("@halvor.example");
        return Driver::addPresenceRequest(store(), QJsonObject{{"displayName", name}, {"jid", jid}});
    }
    // The names of the requesters the directory was asked about, in order.
    static QStringList lookups()
    {
        QStringList names;
        for (const auto& call : Driver::calls(QStringLiteral("Orbic::Controllers::Search::SearchController::syncContact")))
            names << call.args.value(0).toString();
        return names;
    }
    // The request was answered elsewhere (declined): true once the core dropped it.
    bool answered(Orbic::Contacts::IContact* requester)
    {
        QSignalSpy ended(store(), &Orbic::Contacts::Contacts::presenceRequestsChanged);
        // declineRequest is invoked by name through the meta-object. The result is false if the
        // invoke fails or the store never reports a change to its requests.
        return QMetaObject::invokeMethod(requester, "declineRequest") && Harness::waitForSignals(ended);
    }

private slots:
    void initTestCase() { WindowTest::setUpEngine(this); }

    void init()
    {
        Harness::TestCase::init();
        Driver::reset();
        // Zero delays let the driver's answers arrive without waiting.
        Driver::setZeroDelays(true);
        m_session = std::make_unique<Orbic::Sessions::SessionManagerBase>();
    }

    void cleanup()
    {
        m_session.reset();
        Driver::reset();
        // The sync timeout is static and some tests lower it to 50 ms, so it is put back to 30000
        // for the tests that follow.
        QML::PresenceRequestDialog::setSyncTimeout(30000);
        Harness::TestCase::cleanup();
    }

    void requestsShowTheDialogAtTheirHeight_data()
    {
        QTest::addColumn<int>("requests");
        QTest::addColumn<int>("height");
        // The height is itemHeight times rows plus heightExtraSpacing: 1*50+30 = 80 (the minimum),
        // 2*50+30 = 130, 3*50+30 = 180.
        QTest::newRow("one request: the minimum height") << 1 << 80;
        QTest::newRow("two") << 2 << 130;
        QTest::newRow("three") << 3 << 180;
    }

    void requestsShowTheDialogAtTheirHeight()
    {
        QFETCH(int, requests);
        QFETCH(int, height);
        TestSupport::QtWarningCapture warnings;
        QML::PresenceRequestDialog dialog(m_session.get(), m_session->contactsManager(), false);
        QAbstractItemModelTester tester(dialog.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(dialog.title(), QStringLiteral("Presence Request"));
        QCOMPARE(dialog.itemHeight(), 50);
        QCOMPARE(dialog.heightExtraSpacing(), 30);
        QVERIFY(!dialog.isVisible());
        // The stored contacts ask for nothing.
        QVERIFY(!store()->contacts().isEmpty());
        // Stored contacts with no pending request add no rows.
        QCOMPARE(dialog.model()->rowCount(), 0);

        const QStringList names = {QStringLiteral("Ann Archer"), QStringLiteral("Ben Brook"), QStringLiteral("Cy Cole")};
        for (int i = 0; i < requests; ++i)
            request(names.at(i));

        // Each new request shows the dialog and resizes it at once, with no event loop turn
        // needed.
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.height(), height);
        QCOMPARE(dialog.minimumSize(), QSize(450, 80));
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QString heading = WindowTest::item(&dialog, QStringLiteral("heading"))->property("text").toString();
        // The heading switches between singular and plural on the number of requests.
        QCOMPARE(heading, requests == 1
                              ? QStringLiteral("The following user wants to share presence information with you:")
                              : QStringLiteral("The following users want to share presence information with you:"));
        QTRY_COMPARE(WindowTest::item(&dialog, QStringLiteral("requests"))->property("count").toInt(), requests);
        if (requests == 2)
            QVERIFY(WindowTest::saveScreenshot(&dialog, QStringLiteral("presence_request_dialog")));
        QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(QLatin1Char('\n'))));
    }

    // Whatever a requester calls itself is shown as typed: markup in a name from outside is no formatting.
    void aRequestersNameWithMarkupIsPlainText()
    {
        TestSupport::QtWarningCapture warnings;
        QML::PresenceRequestDialog dialog(m_session.get(), m_session->contactsManager(), false);
        const QString name = QStringLiteral("<img src=\"http://example.invalid/x.png\"><b>Mal</b>");
        // The name carries an image tag and bold markup; with plain text it is shown as typed
        // rather than rendered.
        QVERIFY(Driver::addPresenceRequest(store(), QJsonObject{{"displayName", name}, {"jid", "mal@halvor.example"}}));
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTRY_VERIFY(WindowTest::item(&dialog, QStringLiteral("requesterName")));
        for (const char* line : {"requesterName", "requesterAddress"}) {
            QQuickItem* label = WindowTest::item(&dialog, QString::fromLatin1(line));
            QVERIFY(label);
            QCOMPARE(label->property("textFormat").toInt(), int(Qt::PlainText));
        }
        QCOMPARE(WindowTest::item(&dialog, QStringLiteral("requesterName"))->property("text").toString(), name);
        QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(QLatin1Char('\n'))));
    }

    void requestsAtConstructionWaitForTheNextChange()
    {
        request(QStringLiteral("Ann Archer"));
        QML::PresenceRequestDialog dialog(m_session.get(), m_session->contactsManager(), false);
        // A request already present when the dialog is built does not show it. Only the next
        // change of the requests does.
        QVERIFY(!dialog.isVisible());
        request(QStringLiteral("Ben Brook"));
        QVERIFY(dialog.isVisible());
        // The height then counts both requests, the old one included.
        QCOMPARE(dialog.height(), 130);
    }

    void answeringTheLastRequestHidesTheDialog()
    {
        QML::PresenceRequestDialog dialog(m_session.get(), m_session->contactsManager(), false);
        Orbic::Contacts::IContact* ann = request(QStringLiteral("Ann Archer"));
        Orbic::Contacts::IContact* ben = request(QStringLiteral("Ben Brook"));
        QCOMPARE(dialog.height(), 130);

        QVERIFY(answered(ann));
        QVERIFY(dialog.isVisible());
        // One request left gives the minimum height again; the last answer hides the dialog.
        QCOMPARE(dialog.height(), 80);
        QVERIFY(answered(ben));
        QVERIFY(!dialog.isVisible());
    }

    void closingHidesUntilTheNextRequest()
    {
        // Allocated on the heap and watched by a QPointer, so the test can see whether closing
        // deletes it.
        QPointer<QML::PresenceRequestDialog> dialog =
            new QML::PresenceRequestDialog(m_session.get(), m_session->contactsManager(), false);
        request(QStringLiteral("Ann Archer"));
        request(QStringLiteral("Ben Brook"));
        QVERIFY(QTest::qWaitForWindowExposed(dialog));

        dialog->close();
        // Deferred deletes are flushed first, so a close that scheduled deletion would already
        // have left the pointer null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(dialog);
        QVERIFY(!dialog->isVisible());

        request(QStringLiteral("Cy Cole"));
        QVERIFY(dialog->isVisible());
        // Three requests are pending, 3*50+30 = 180: closing dropped none of them.
        QCOMPARE(dialog->height(), 3 * 50 + 30);
        delete dialog;
    }

    void acceptKeepsTheRequesterAndGrantsTheRequest()
    {
        QML::PresenceRequestDialog dialog(m_session.get(), m_session->contactsManager(), false);
        Requester accepted;
        // The base setter is called directly, so this setup does not show up in the recorded
        // calls.
        accepted.IContact::setTemporary(true);
        dialog.add(&accepted);
        // Accepting first makes the requester permanent, then keeps the request, then grants it,
        // in that order.
        QCOMPARE(accepted.calls,
                 (QStringList{QStringLiteral("setTemporary(false)"), QStringLiteral("keepRequest"),
                              QStringLiteral("acceptRequest")}));
        QVERIFY(!accepted.isTemporary());

        Requester declined;
        dialog.decline(&declined);
        QCOMPARE(declined.calls, QStringList{QStringLiteral("declineRequest")});

        // Anything but a contact is ignored.
        QObject other;
        // A plain QObject and a null pointer pass through add and decline without logging that the
        // contact has no operation.
        dialog.add(&other);
        dialog.decline(nullptr);
        QVERIFY(!log().contains(QStringLiteral("The contact has no operation")));
    }

    void theSceneAnswersForItsRow()
    {
        TestSupport::QtWarningCapture warnings;
        QML::PresenceRequestDialog dialog(m_session.get(), m_session->contactsManager(), false);
        request(QStringLiteral("Ann Archer"));
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QQuickItem* decline = nullptr;
        QTRY_VERIFY((decline = WindowTest::item(&dialog, QStringLiteral("declineButton"))) != nullptr);
        QCOMPARE(WindowTest::item(&dialog, QStringLiteral("requesterName"))->property("text").toString(),
                 QStringLiteral("Ann Archer"));

        // The requester answers through the core, which ends the request: the last one gone, the dialog hides.
        Driver::clearCalls();
        WindowTest::click(&dialog, decline);
        QTRY_VERIFY(!dialog.isVisible());
        // The button's only effect on the core is the requester's declineRequest.
        QCOMPARE(Driver::callNames(), QStringList{QStringLiteral("Orbic::Contacts::IContact::declineRequest")});
        QCOMPARE(dialog.model()->rowCount(), 0);
        QVERIFY(!log().contains(QStringLiteral("The contact has no operation")));
        QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(QLatin1Char('\n'))));
    }

    void addingARequesterStoresIt()
    {
        QML::PresenceRequestDialog dialog(m_session.get(), m_session->contactsManager(), false);
        QAbstractItemModelTester tester(dialog.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        Orbic::Contacts::IContact* ann = request(QStringLiteral("Ann Archer"));
        request(QStringLiteral("Ben Brook"));
        // The spy is set before add, so the row leaving the model after acceptance is caught.
        QSignalSpy removed(dialog.model(), SIGNAL(rowsRemoved(QModelIndex,int,int)));
        Driver::clearCalls();

        dialog.add(ann);
        // Adding calls keepRequest and then acceptRequest on the requester, with nothing between
        // them.
        QCOMPARE(Driver::callNames(), (QStringList{QStringLiteral("Orbic::Contacts::IContact::keepRequest"),
                                                   QStringLiteral("Orbic::Contacts::IContact::acceptRequest")}));
        QVERIFY(Harness::waitForSignals(removed));
        QVERIFY(ann->isInContactList());
        // The accepted requester is now found in the store by the address request() built.
        QCOMPARE(store()->getContactByJid(QStringLiteral("ann@halvor.example")), ann);
        QCOMPARE(dialog.model()->rowCount(), 1);
        QVERIFY(dialog.isVisible());
        // Ben is still pending, so the dialog stays visible at the one-row height.
        QCOMPARE(dialog.height(), 80);
        QVERIFY(!log().contains(QStringLiteral("The contact has no operation")));
    }

    void requestersAreSynchronisedOneAtATimeInArrivalOrder()
    {
        // The directory knows Ann and Cy (by chat address), not Ben.
        DirectoryDriver::setEntries(QJsonArray{
            QJsonObject{{"displayName", "Directory Name"}, {"jid", "ann@halvor.example"}, {"department", "Sales"}},
            QJsonObject{{"jid", "cy@halvor.example"}, {"title", "Engineer"}}});
        QML::PresenceRequestDialog dialog(m_session.get(), m_session->contactsManager(), false);
        Orbic::Contacts::IContact* ann = request(QStringLiteral("Ann Archer"));
        Orbic::Contacts::IContact* ben = request(QStringLiteral("Ben Brook"));
        Orbic::Contacts::IContact* cy = request(QStringLiteral("Cy Cole"));

        // Ben and Cy came while Ann's synchronisation ran: they wait, in order.
        QCOMPARE(lookups(), QStringList{QStringLiteral("Ann Archer")});
        QVERIFY(dialog.isSynchronising());
        // The waiting list keeps arrival order, Ben before Cy.
        QCOMPARE(dialog.contactsWaitingForSync(), (QList<Orbic::Contacts::IContact*>{ben, cy}));
        QVERIFY(log().contains(QStringLiteral("# contacts to be synced: 1"), 2));
        // Each lookup matches on the chat address alone.
        QCOMPARE(Driver::calls(QStringLiteral("Orbic::Controllers::Search::SearchController::syncContact"))
                     .first().args.value(1).toList(),
                 QVariantList{34});

        QTRY_VERIFY(!dialog.isSynchronising());
        QVERIFY(dialog.contactsWaitingForSync().isEmpty());
        QCOMPARE(lookups(), (QStringList{QStringLiteral("Ann Archer"), QStringLiteral("Ben Brook"),
                                         QStringLiteral("Cy Cole")}));
        // What Ann's entry knew stays; the directory filled in what was missing.
        QCOMPARE(ann->getDisplayName(), QStringLiteral("Ann Archer"));
        QCOMPARE(ann->getProperty(12).toString(), QStringLiteral("Sales"));
        // Ben is not in the directory: logged, and he keeps what he had.
        QVERIFY(log().contains(QStringLiteral("1: No matching entry in the directory."), 4));
        // Ben, who has no directory entry, keeps an empty value there.
        QCOMPARE(ben->getProperty(12).toString(), QString());
        QCOMPARE(cy->getProperty(10).toString(), QStringLiteral("Engineer"));
    }

    // A directory that never answers holds up no one: each synchronisation is given up after its time.
    void aSynchronisationWithoutAnswerIsGivenUp()
    {
        DirectoryDriver::setNeverAnswers(true);
        // A 50 ms timeout lets each lookup be given up quickly; cleanup restores the default.
        QML::PresenceRequestDialog::setSyncTimeout(50);
        QML::PresenceRequestDialog dialog(m_session.get(), m_session->contactsManager(), false);
        request(QStringLiteral("Ann Archer"));
        request(QStringLiteral("Ben Brook"));
        // Ben waits while Ann's unanswered lookup runs.
        QCOMPARE(lookups(), QStringList{QStringLiteral("Ann Archer")});

        // Ben's lookup starts only after Ann's has been given up, so one waiting lookup never
        // blocks the queue.
        QTRY_COMPARE(lookups(), (QStringList{QStringLiteral("Ann Archer"), QStringLiteral("Ben Brook")}));
        QVERIFY(log().contains(QStringLiteral("The directory gave no answer for ann@halvor.example within 50 ms"), 4));
        QTRY_VERIFY(!dialog.isSynchronising());
        QVERIFY(log().contains(QStringLiteral("The directory gave no answer for ben@halvor.example"), 4));
        // Both requests are still there to be answered.
        QCOMPARE(dialog.model()->rowCount(), 2);
        QVERIFY(dialog.isVisible());
    }

    void aRequesterGoneWhileWaitingIsSkipped()
    {
        DirectoryDriver::setNeverAnswers(true);
        QML::PresenceRequestDialog::setSyncTimeout(50);
        QML::PresenceRequestDialog dialog(m_session.get(), m_session->contactsManager(), false);
        request(QStringLiteral("Ann Archer"));
        QPointer<Orbic::Contacts::IContact> ben = request(QStringLiteral("Ben Brook"));
        request(QStringLiteral("Cy Cole"));

        // Ben's request is answered and his contact deleted while he still waits behind Ann.
        QVERIFY(answered(ben));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(ben.isNull());

        // The queue skips the deleted requester and goes on to Cy.
        QTRY_COMPARE(lookups(), (QStringList{QStringLiteral("Ann Archer"), QStringLiteral("Cy Cole")}));
    }

    void withoutADirectoryRequestersAreNotSynchronised()
    {
        DirectoryDriver::setAvailable(false);
        QML::PresenceRequestDialog dialog(m_session.get(), m_session->contactsManager(), false);
        request(QStringLiteral("Ann Archer"));
        request(QStringLiteral("Ben Brook"));
        QVERIFY(!dialog.isSynchronising());
        QVERIFY(dialog.contactsWaitingForSync().isEmpty());
        // Each request still passes through syncContact once, but nothing is queued and no
        // synchronisation stays running.
        QCOMPARE(lookups().size(), 2);
    }
};

HARNESS_TEST_MAIN(TestPresenceRequestDialog)
#include "tst_presence_request_dialog.moc"
