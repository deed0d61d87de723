// The simulated core's list models that the selection handlers sit on: the grouped contact list, the flat contact
// lists, the active communications, the participants and the kind filter.

#include "core_fixture.h"

#include <harness/test_case.h>

#include <Orbic/Contacts/IGroup.h>
#include <Orbic/Data/CommsSessionParticipant.h>
#include <Orbic/Models/ActiveCommsModel.h>
#include <Orbic/Models/ChatModel.h>
#include <Orbic/Models/CommsSessionParticipants.h>
#include <Orbic/Models/Groups.h>
#include <Orbic/Models/SelectionHandler.h>
#include <Orbic/Presence/PresenceData.h>
#include <Orbic/Testing/Driver.h>
#include <Orbic/Controllers/ChatInterface.h>

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QItemSelectionModel>
#include <QSignalSpy>

namespace {

// "kind:text" for every row, to compare whole lists at once.
QStringList rowsOf(const QAbstractItemModel& model)
{
    // Only column 0 is read; a row without role 311 shows kind 0, the same as a header.
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        rows.append(QStringLiteral("%1:%2").arg(index.data(311).toInt()).arg(index.data().toString()));
    }
    return rows;
}

} // namespace

class TstCoreListModels : public Harness::TestCase
{
    Q_OBJECT

private slots:
    void groupedContactList();
    void onlineFilter();
    void selectionSurvivesChangesThatRemoveNoRow();
    void randomChangesMatchAFreshList();
    void presenceChangeTouchesOnlyItsRows();
    void longListLoadsInSteps();
    void flatContactLists();
    void activeCommunications();
    void participants();
};

// Team, group 1, holds Ann and Ben, the contacts listing group 1. My Contacts holds every stored
// contact except the search result Eve, and Dora is listed even though she has no jid.
void TstCoreListModels::groupedContactList()
{
    CoreFixture::Session core;
    QAbstractItemModel* model = core.store()->getGroupsModel();
    // In QtTest mode the tester fails the test as soon as the model breaks the item-model
    // contract, including during the changes made further down.
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    // Favorites appear only with favourites; search results are no members.
    QCOMPARE(rowsOf(*model), (QStringList{QStringLiteral("0:Team"), QStringLiteral("1:Ann Archer"),
                                          QStringLiteral("1:Ben Brook"), QStringLiteral("0:My Contacts"),
                                          QStringLiteral("1:Ann Archer"), QStringLiteral("1:Ben Brook"),
                                          QStringLiteral("1:Cy Cole"), QStringLiteral("1:Dora Dale"),
                                          QStringLiteral("1:Finn Ford")}));
    // A group header cannot be selected, carries its group in role 313 and has no contact in role
    // 320.
    const QModelIndex header = model->index(0, 0);
    QVERIFY(!(model->flags(header) & Qt::ItemIsSelectable));
    QCOMPARE(header.data(313).value<QObject*>(), core.store()->getGroup(1).Ptr());
    QVERIFY(!header.data(320).isValid());
    const QModelIndex ann = model->index(1, 0);
    QVERIFY(model->flags(ann) & Qt::ItemIsSelectable);
    QCOMPARE(ann.data(320).value<QObject*>(), core.contact(CoreFixture::Ann));
    // The kind role is exposed under the name "itemType", the name QML uses to read it.
    QCOMPARE(model->roleNames().value(311), QByteArray("itemType"));

    // The first favourite makes a Favorites group appear at the top of the list, ahead of Team.
    core.store()->addFavorite(CoreFixture::Dora);
    QCOMPARE(rowsOf(*model).mid(0, 2), (QStringList{QStringLiteral("0:Favorites"), QStringLiteral("1:Dora Dale")}));

    // A closed group shows only its header.
    core.store()->getGroup(1)->setOpen(false);
    // With Team closed Ben keeps only his My Contacts row, so he is counted once instead of twice.
    QCOMPARE(rowsOf(*model).count(QStringLiteral("1:Ben Brook")), 1);
}

void TstCoreListModels::onlineFilter()
{
    CoreFixture::Session core;
    auto* model = qobject_cast<Orbic::Models::Groups*>(core.store()->getGroupsModel());
    QVERIFY(model);
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The online filter drops offline contacts; presence 2 is offline, as the comment below notes.
    model->setFilter(Orbic::Models::Groups::FilterOnline);
    // Cy is offline (2).
    QVERIFY(!rowsOf(*model).contains(QStringLiteral("1:Cy Cole")));
    // Cy appears once her presence becomes 12, without the filter being set again.
    QVERIFY(Orbic::Testing::Driver::setPresenceState(core.contact(CoreFixture::Cy), 12));
    QVERIFY(rowsOf(*model).contains(QStringLiteral("1:Cy Cole")));
}

// If the model removed and reinserted rows when names are re-sorted, the selection model would
// lose the selected index; this test requires rows to be moved instead.
void TstCoreListModels::selectionSurvivesChangesThatRemoveNoRow()
{
    CoreFixture::Session core;
    QAbstractItemModel* model = core.store()->getGroupsModel();
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QItemSelectionModel selection(model);
    // lastIndexOf picks Finn's row in My Contacts, since Finn belongs to no group.
    const int finnRow = rowsOf(*model).lastIndexOf(QStringLiteral("1:Finn Ford"));
    selection.select(model->index(finnRow, 0), QItemSelectionModel::Select);

    QSignalSpy removed(model, &QAbstractItemModel::rowsAboutToBeRemoved);
    // A rename moves Ann below Finn: the rows move, none is removed.
    core.contact(CoreFixture::Ann)->setDisplayName(QStringLiteral("Zoe Archer"));
    QCOMPARE(removed.count(), 0);
    QCOMPARE(selection.selectedIndexes().size(), 1);
    QCOMPARE(selection.selectedIndexes().first().data(320).value<QObject*>(), core.contact(CoreFixture::Finn));
    // "Zoe Archer" now sorts after Finn, so Ann's My Contacts row moves to the end.
    QCOMPARE(rowsOf(*model).last(), QStringLiteral("1:Zoe Archer"));

    // A contact that leaves the list removes its rows.
    QVERIFY(Orbic::Testing::Driver::removeContact(core.store(), CoreFixture::Dora));
    QCOMPARE(removed.count(), 1);
    QVERIFY(!rowsOf(*model).contains(QStringLiteral("1:Dora Dale")));
}

void TstCoreListModels::randomChangesMatchAFreshList()
{
    // Renames move rows, presence changes filter them, contacts come and go, favourites add a group: after every
    // change the list equals one built from scratch, and a selection stays on its contact while its rows stay.
    CoreFixture::Session core;
    auto* model = qobject_cast<Orbic::Models::Groups*>(core.store()->getGroupsModel());
    model->setFilter(Orbic::Models::Groups::FilterOnline);
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QItemSelectionModel selection(model);
    // The fixed seed replays the same 300 steps on every run, so a failure can be reproduced.
    QRandomGenerator random(20240611);
    const QStringList names{"Ann", "Bea", "Cal", "Dee", "Eli", "Fox", "Gil", "Hal", "Ivy", "Jon"};
    int nextId = 100;

    for (int step = 0; step < 300; ++step) {
        const QList<Orbic::Contacts::IContact*> contacts = core.store()->contacts();
        // A contact is drawn from the store as it is now; it is null only when the store is empty.
        Orbic::Contacts::IContact* someone = contacts.isEmpty() ? nullptr : contacts.at(random.bounded(contacts.size()));
        QObject* selected = selection.selectedIndexes().isEmpty()
            ? nullptr
            : selection.selectedIndexes().first().data(320).value<QObject*>();
        // The row count before the step is compared afterwards to tell whether any row may have
        // been removed.
        const int rowsBefore = model->rowCount();
        // Cases 0 to 4 rename, toggle presence between 12 and 2, add, remove, or toggle favourite;
        // the default branch only moves the selection and skips the comparison through continue.
        switch (random.bounded(6)) {
        case 0:
            if (someone)
                someone->setDisplayName(names.at(random.bounded(names.size())) + QString::number(step));
            break;
        case 1:
            if (someone)
                Orbic::Testing::Driver::setPresenceState(someone, random.bounded(2) ? 12 : 2);
            break;
        case 2:
            Orbic::Testing::Driver::addContact(
                core.store(), QJsonObject{{"id", nextId++}, {"displayName", names.at(random.bounded(names.size()))},
                                          {"presence", 12}, {"groups", QJsonArray{1}}});
            break;
        case 3:
            // A removal happens only while more than three contacts remain, so the store never
            // runs empty.
            if (someone && contacts.size() > 3)
                Orbic::Testing::Driver::removeContact(core.store(), someone->getId());
            break;
        case 4:
            if (someone)
                someone->isFavorite() ? core.store()->removeFavorite(someone->getId())
                                      : core.store()->addFavorite(someone->getId());
            break;
        default: {
            // QRandomGenerator::bounded needs a positive bound, so an empty model still draws 0.
            const int row = random.bounded(qMax(1, model->rowCount()));
            selection.select(model->index(row, 0), QItemSelectionModel::ClearAndSelect);
            continue;
        }
        }
        // Pending deferred deletions are delivered so that objects scheduled with deleteLater are
        // destroyed before the reference list is built.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The reference list is built from the store's current state with the same filter, and the
        // live model must match it row for row.
        Orbic::Models::Groups fresh(core.store());
        fresh.setFilter(Orbic::Models::Groups::FilterOnline);
        QCOMPARE(rowsOf(*model), rowsOf(fresh));
        // Without removals the selection keeps its contact.
        if (selected && model->rowCount() >= rowsBefore && !selection.selectedIndexes().isEmpty())
            QCOMPARE(selection.selectedIndexes().first().data(320).value<QObject*>(), selected);
    }
}

void TstCoreListModels::presenceChangeTouchesOnlyItsRows()
{
    // With a long list a presence change must not rebuild or signal the whole list: only the contact's own rows
    // (here in Team and My Contacts) report a change, nothing is reset, moved, inserted or removed.
    CoreFixture::Session core;
    // The first step comes at once, the rest through the event loop.
    const int before = core.store()->contacts().size();
    // The call must report that it started loading; QTRY_COMPARE then runs the event loop until
    // all 200 generated contacts have arrived.
    QVERIFY(Orbic::Testing::Driver::loadGeneratedContacts(core.store(), 200, 4) > 0);
    QTRY_COMPARE(core.store()->contacts().size(), before + 200);
    // The model and the spies are set up only after loading finishes, so they record nothing but
    // the presence change.
    QAbstractItemModel* model = core.store()->getGroupsModel();
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(model, &QAbstractItemModel::modelReset);
    QSignalSpy layout(model, &QAbstractItemModel::layoutChanged);
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
    Orbic::Contacts::IContact* ben = core.contact(CoreFixture::Ben);
    // Ben is switched between 4 and 12 away from his current value, so his presence really
    // changes.
    QVERIFY(Orbic::Testing::Driver::setPresenceState(ben, ben->getPresence()->internalPresence() == 4 ? 12 : 4));
    // Exactly two signals are expected, one for Ben's row in Team and one for his row in My
    // Contacts, and each must cover a single cell holding Ben.
    QCOMPARE(changed.count(), 2);
    for (const QList<QVariant>& signal : qAsConst(changed)) {
        const auto topLeft = signal.at(0).value<QModelIndex>();
        QCOMPARE(signal.at(1).value<QModelIndex>(), topLeft);
        QCOMPARE(topLeft.data(320).value<QObject*>(), ben);
    }
    QCOMPARE(reset.count() + layout.count() + inserted.count() + removed.count(), 0);

    // The flat list of every contact changes one row too.
    std::unique_ptr<QAbstractItemModel> all(core.store()->getModel(Orbic::Contacts::Contacts::LocalSearchModel));
    QSignalSpy flatChanged(all.get(), &QAbstractItemModel::dataChanged);
    // 8 differs from both 4 and 12, so this is a real change whichever value Ben held.
    QVERIFY(Orbic::Testing::Driver::setPresenceState(ben, 8));
    QCOMPARE(flatChanged.count(), 1);
    QCOMPARE(flatChanged.first().at(0).value<QModelIndex>(), flatChanged.first().at(1).value<QModelIndex>());
    QCOMPARE(flatChanged.first().at(0).value<QModelIndex>().data(320).value<QObject*>(), ben);
}

void TstCoreListModels::longListLoadsInSteps()
{
    // A long data file fills the store a step at a time; the lists follow every step, end equal to lists built
    // afresh, and the pictures are drawn only when asked for.
    const QByteArray saved = qgetenv("ORBIC_GENERATED_CONTACTS");
    // The variable must be set before the session is created and is restored right afterwards, so
    // later tests are unaffected. The checks below expect 900 contacts beyond the six fixture ones
    // and 7 groups beyond 3, matching the two figures set here.
    qputenv("ORBIC_GENERATED_CONTACTS", "900:7");
    CoreFixture::Session core;
    // isNull tells an unset variable from an empty one, so the previous state is restored exactly.
    if (saved.isNull())
        qunsetenv("ORBIC_GENERATED_CONTACTS");
    else
        qputenv("ORBIC_GENERATED_CONTACTS", saved);
    auto* model = qobject_cast<Orbic::Models::Groups*>(core.store()->getGroupsModel());
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    std::unique_ptr<QAbstractItemModel> online(core.store()->getModel(Orbic::Contacts::Contacts::OnlineModel));
    QAbstractItemModelTester onlineTester(online.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    const int builtIn = core.store()->contacts().size();
    // Fewer than 900 contacts exist when the session is created, which shows that the rest arrive
    // in later steps.
    QVERIFY(builtIn < 900);
    QTRY_COMPARE(core.store()->contacts().size(), 900 + 6);
    Orbic::Models::Groups fresh(core.store());
    // Once loading is complete, the models that followed every step must equal lists built from
    // scratch.
    QCOMPARE(rowsOf(*model), rowsOf(fresh));
    std::unique_ptr<QAbstractItemModel> freshOnline(core.store()->getModel(Orbic::Contacts::Contacts::OnlineModel));
    QCOMPARE(rowsOf(*online), rowsOf(*freshOnline));
    QCOMPARE(core.store()->getGroups().size(), 3 + 7);

    const Orbic::Contacts::IContact* someone = core.store()->contacts().last();
    // The picture is made only when asked for; it is 96 by 96, and asking again returns an equal
    // image.
    const QImage picture = someone->getPresence()->avatarImage();
    QCOMPARE(picture.size(), QSize(96, 96));
    QCOMPARE(someone->getPresence()->avatarImage(), picture);
}

void TstCoreListModels::flatContactLists()
{
    CoreFixture::Session core;
    std::unique_ptr<QAbstractItemModel> online(core.store()->getModel(Orbic::Contacts::Contacts::OnlineModel));
    QAbstractItemModelTester tester(online.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The online list leaves out Cy, who is offline, and Eve, the search result, but keeps Dora
    // even though she has no jid.
    QCOMPARE(rowsOf(*online), (QStringList{QStringLiteral("1:Ann Archer"), QStringLiteral("1:Ben Brook"),
                                           QStringLiteral("1:Dora Dale"), QStringLiteral("1:Finn Ford")}));
    // Presence 3 takes Ben out of the online list, leaving three rows.
    QVERIFY(Orbic::Testing::Driver::setPresenceState(core.contact(CoreFixture::Ben), 3));
    QCOMPARE(rowsOf(*online).size(), 3);
}

void TstCoreListModels::activeCommunications()
{
    CoreFixture::Session core;
    Orbic::Models::ActiveCommsModel comms(core.controller());
    QAbstractItemModelTester commsTester(&comms, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The selection handler shows each communication as kind 2, with its session in role 335.
    Orbic::Models::SelectionHandler model(&comms, Orbic::Models::Groups::TypeActiveComm);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy select(&model, &Orbic::Models::SelectionHandler::selectActiveSession);

    core.chat(CoreFixture::Ann);
    Orbic::Controllers::CommunicationSession* call = core.call(CoreFixture::Ben, 2);
    // Ben's call, created after Ann's chat, is listed first.
    QCOMPARE(rowsOf(model), (QStringList{QStringLiteral("2:Ben Brook"), QStringLiteral("2:Ann Archer")}));
    QCOMPARE(model.index(0, 0).data(335).value<QObject*>(), call);
    QCOMPARE(core.controller()->getSession(CoreFixture::Ben), call);
    // The controller finds sessions by contact id and returns null for Cy, who has no
    // communication.
    QVERIFY(!core.controller()->getSession(CoreFixture::Cy));

    // An answered call asks for its session to be selected.
    QVERIFY(Orbic::Testing::Driver::setCallState(call, 3));
    QCOMPARE(select.count(), 1);

    // Ending the call removes its row and leaves Ann's chat.
    QVERIFY(Orbic::Testing::Driver::endCommunicationSession(call));
    QCOMPARE(rowsOf(model), QStringList{QStringLiteral("2:Ann Archer")});
}

void TstCoreListModels::participants()
{
    CoreFixture::Session core;
    Orbic::Testing::SessionSetup setup;
    setup.group = true;
    // With the own participant included, Owen comes first, followed by the invited contacts in the
    // order given.
    setup.withOwnParticipant = true;
    setup.participants = {CoreFixture::Ann, CoreFixture::Cy};
    Orbic::Controllers::CommunicationSession* session = core.create(setup);
    Orbic::Models::CommsSessionParticipants* model = session->getParticipants();
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(rowsOf(*model), (QStringList{QStringLiteral("3:Owen Self"), QStringLiteral("3:Ann Archer"),
                                          QStringLiteral("3:Cy Cole")}));
    // The list without self holds only Ann and Cy.
    QCOMPARE(model->getParticipantsExcludeSelf().size(), 2);
    // Participant rows are kind 3 and carry their participant object in role 321.
    QVERIFY(model->index(0, 0).data(321).value<QObject*>());

    // Inviting goes through the core: known contacts join later, unknown ids are reported.
    QSignalSpy failed(core.controller(), &Orbic::Controllers::CommsSessionController::failedToAddContacts);
    // Contact 12 is Ben and 999 is unknown. Nothing joins at once; the unknown id is reported
    // through failedToAddContacts and Ben joins later as the last row.
    session->addParticipants(QStringLiteral("12,999"));
    QCOMPARE(model->rowCount(), 3);
    QVERIFY(Harness::waitForSignals(failed));
    QCOMPARE(failed.first().first().toStringList(), QStringList{QStringLiteral("999")});
    QCOMPARE(rowsOf(*model).last(), QStringLiteral("3:Ben Brook"));

    Orbic::Testing::Driver::addChatMessage(session, QStringLiteral("first"));
    // The chat model's last message is the one added second.
    Orbic::Testing::Driver::addChatMessage(session, QStringLiteral("second"), false);
    QCOMPARE(session->getChatInterface()->getChatModel()->getLastMessage(), QStringLiteral("second"));
    // The tester is created after the messages exist, so it checks the chat model in its filled
    // state.
    QAbstractItemModelTester chatTester(session->getChatInterface()->getChatModel(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
}

HARNESS_TEST_MAIN(TstCoreListModels)
#include "tst_core_list_models.moc"
