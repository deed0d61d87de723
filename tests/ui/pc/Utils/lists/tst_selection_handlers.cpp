/*
 * Tests the list selection handlers, which turn clicks with Ctrl and Shift, current-row writes and
 * model changes into a selection of row objects, and then into id strings or object lists.
 * ParticipantList builds a seven-row model with headers at rows 0 and 3 and connects a
 * ParticipantSelectionHandler to a QItemSelectionModel over it. Its objects are named by their
 * starting row, so selectedRows() can map a selection back to rows. Other tests build small
 * ListFixture::Model lists directly, or use the core's ActiveCommsModel behind a SelectionHandler
 * model. They read results through selection(), selectionAsString(), selectionAsContacts() and the
 * log.
 */
#include "core_fixture.h"
#include "list_fixture.h"

#include "Utils/active_selection_handler.h"
#include "Utils/contact_selection_handler.h"
#include "Utils/participant_selection_handler.h"
#include "Utils/timeline_selection_handler.h"

#include <harness/test_case.h>

#include <Orbic/Models/ActiveCommsModel.h>
#include <Orbic/Models/SelectionHandler.h>
#include <Orbic/Models/TimelineEntry.h>

#include <QItemSelectionModel>
#include <QSignalSpy>

#include <algorithm>
#include <memory>

namespace {

using ListFixture::Row;

// Plain ints, so they can be stored in Click pairs and OR'ed together in table rows; select()
// takes modifiers as an int.
const int Ctrl = Qt::ControlModifier;
const int Shift = Qt::ShiftModifier;

// A participant list with header rows at 0 and 3: H C C H C C C.
struct ParticipantList
{
    // Rows 0 and 3 get type 0 and the rest type 3, and 3 is also passed as the model's second
    // argument. Each object is named after its index, so the name still gives its starting row
    // after sorting.
    ParticipantList()
    {
        for (int i = 0; i < 7; ++i) {
            objects.append(std::make_shared<QObject>());
            objects.last()->setObjectName(QString::number(i));
        }
        QList<Row> rows;
        for (int i = 0; i < 7; ++i)
            rows.append(Row{i == 0 || i == 3 ? 0 : 3, objects.at(i).get()});
        list.reset(new ListFixture::Model(rows, 3));
        selectionModel.reset(new QItemSelectionModel(list->model.get()));
        handler.reset(new Utils::ParticipantSelectionHandler(list->model.get(), selectionModel.get(), nullptr));
    }

    // The rows of the selection's objects, ascending.
    QList<int> selectedRows() const
    {
        QList<int> rows;
        for (QObject* object : handler->selection())
            rows.append(object->objectName().toInt());
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    // The objects belong to these shared pointers, not to the model, and members are destroyed in
    // reverse order, so the objects outlive the handler, selection model and model that hold raw
    // pointers to them.
    QList<std::shared_ptr<QObject>> objects;
    std::unique_ptr<ListFixture::Model> list;
    std::unique_ptr<QItemSelectionModel> selectionModel;
    std::unique_ptr<Utils::ParticipantSelectionHandler> handler;
};

using Click = QPair<int, int>; // row, modifiers

} // namespace

// Needed so QList<Click> can be used as a QTest data column.
Q_DECLARE_METATYPE(QList<Click>)

class TstSelectionHandlers : public Harness::TestCase
{
    Q_OBJECT

private slots:
    void clicks_data();
    void clicks();
    void currentIndexSteps_data();
    void currentIndexSteps();
    void emptiedModel();
    void selectionSkipsHeadersAndRepeats();
    void rowRemovalClearsSelection();
    void clearSelectionDropsCurrentRow();
    void setSelection();
    void selectionPropertyForQml();
    void contactIdsInSelectionOrder();
    void contactsOutsideTheListAreLeftOut();
    void activeCommunications();
    void activeSessionLookup_data();
    void activeSessionLookup();
    void participantAndHistoryHandlers();
};

void TstSelectionHandlers::clicks_data()
{
    QTest::addColumn<QList<Click>>("clicks");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<int>("current");

    QTest::newRow("click") << QList<Click>{{1, 0}} << QList<int>{1} << 1;
    QTest::newRow("click moves") << QList<Click>{{1, 0}, {5, 0}} << QList<int>{5} << 5;
    QTest::newRow("ctrl adds") << QList<Click>{{1, 0}, {4, Ctrl}} << QList<int>{1, 4} << 4;
    QTest::newRow("ctrl removes a selected row") << QList<Click>{{1, 0}, {4, Ctrl}, {1, Ctrl}} << QList<int>{4} << 1;
    // Shift with no current row ranges from row 0 and skips headers, so clicking row 2 selects
    // rows 1 and 2; the current row stays -1 because Shift does not move it.
    QTest::newRow("shift without current row starts at row 0") << QList<Click>{{2, Shift}} << QList<int>{1, 2} << -1;
    QTest::newRow("shift range skips the header") << QList<Click>{{1, 0}, {5, Shift}} << QList<int>{1, 2, 4, 5} << 1;
    // A second Shift-click ranges from the same anchor, row 4, and replaces the earlier range: 4
    // to 6, then 4 to 5, leaves rows 4 and 5.
    QTest::newRow("shift keeps its anchor") << QList<Click>{{4, 0}, {6, Shift}, {5, Shift}} << QList<int>{4, 5} << 4;
    QTest::newRow("shift upwards") << QList<Click>{{5, 0}, {2, Shift}} << QList<int>{2, 4, 5} << 5;
    QTest::newRow("shift onto the current row") << QList<Click>{{4, 0}, {4, Shift}} << QList<int>{4} << 4;
    // Ctrl with Shift adds the range from current row 4 to row 6 to the existing selection instead
    // of replacing it, giving 1, 4, 5 and 6.
    QTest::newRow("ctrl shift adds a range") << QList<Click>{{1, 0}, {4, Ctrl}, {6, Ctrl | Shift}}
                                             << QList<int>{1, 4, 5, 6} << 4;
    // A click past the seven rows changes neither the selection nor the current row.
    QTest::newRow("a row that does not exist") << QList<Click>{{1, 0}, {9, 0}} << QList<int>{1} << 1;
}

// Also checks that lastModifiers() keeps the modifiers of the final click.
void TstSelectionHandlers::clicks()
{
    QFETCH(QList<Click>, clicks);
    QFETCH(QList<int>, selected);
    QFETCH(int, current);

    ParticipantList list;
    for (const Click& click : clicks)
        list.handler->select(click.first, click.second);
    QCOMPARE(list.selectedRows(), selected);
    QCOMPARE(list.handler->currentIndex(), current);
    QCOMPARE(list.handler->lastModifiers(), clicks.last().second);
}

void TstSelectionHandlers::currentIndexSteps_data()
{
    // Rows: H C C H C H (headers at 0, 3 and 5).
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("written");
    QTest::addColumn<int>("expected");

    QTest::newRow("selectable row") << 1 << 2 << 2;
    // A written header is stepped over in the direction of travel from the current row: from 2,
    // writing 3 lands on 4; from 4, writing 3 lands on 2.
    QTest::newRow("header below, moving down") << 2 << 3 << 4;
    QTest::newRow("header above, moving up") << 4 << 3 << 2;
    QTest::newRow("no current row, header at the top") << -1 << 0 << 1;
    // When no content row lies in that direction, the current row stays where it was and no signal
    // is emitted.
    QTest::newRow("nothing selectable below") << 4 << 5 << 4;
    QTest::newRow("nothing selectable above") << 1 << 0 << 1;
    // Writing 6, one past the last row, from row 2 yields row 1, not the last content row 4.
    QTest::newRow("past the end counts as up") << 2 << 6 << 1;
}

// A start of -1 leaves the handler without a current row. A changed current row must become the
// only selected row and emit currentIndexChanged once; an unchanged one emits nothing.
void TstSelectionHandlers::currentIndexSteps()
{
    QFETCH(int, start);
    QFETCH(int, written);
    QFETCH(int, expected);

    QObject a, b, c;
    ListFixture::Model list({{0, nullptr}, {3, &a}, {3, &b}, {0, nullptr}, {3, &c}, {0, nullptr}}, 3);
    QItemSelectionModel selectionModel(list.model.get());
    Utils::ParticipantSelectionHandler handler(list.model.get(), &selectionModel, nullptr);
    if (start >= 0)
        handler.select(start, 0);

    QSignalSpy changed(&handler, &Utils::SelectionHandlerBase::currentIndexChanged);
    handler.setCurrentIndex(written);
    QCOMPARE(handler.currentIndex(), expected);
    // The row that became current is the only selected row.
    if (expected != start) {
        QCOMPARE(changed.count(), 1);
        QCOMPARE(selectionModel.selectedIndexes().size(), 1);
        QCOMPARE(selectionModel.selectedIndexes().first().row(), expected);
    } else {
        QCOMPARE(changed.count(), 0);
    }
}

void TstSelectionHandlers::emptiedModel()
{
    QObject a;
    ListFixture::Model list({{3, &a}}, 3);
    QItemSelectionModel selectionModel(list.model.get());
    Utils::ParticipantSelectionHandler handler(list.model.get(), &selectionModel, nullptr);
    handler.select(0, 0);
    list.model->removeRow(0);

    // A view whose model emptied writes -1; the handler neither divides by the row count nor selects anything.
    handler.setCurrentIndex(-1);
    handler.setCurrentIndex(0);
    QCOMPARE(handler.currentIndex(), -1);
    QVERIFY(handler.selection().isEmpty());
    // setSelection with an object no longer in any row selects nothing.
    handler.setSelection({&a});
    QVERIFY(handler.selection().isEmpty());
}

// The two checks differ on purpose: the selection model holds all four indexes, but selection()
// drops the header's object and lists the repeated object once, giving shared before other.
void TstSelectionHandlers::selectionSkipsHeadersAndRepeats()
{
    QObject shared, other, headerObject;
    // The header carries an object of its own and the model lets it be selected; two rows carry the same object.
    ListFixture::Model list({{0, &headerObject}, {3, &shared}, {3, &other}, {3, &shared}}, 3, true);
    QItemSelectionModel selectionModel(list.model.get());
    Utils::ParticipantSelectionHandler handler(list.model.get(), &selectionModel, nullptr);

    handler.select(3, Shift); // rows 0 to 3
    QCOMPARE(selectionModel.selectedIndexes().size(), 4);
    QCOMPARE(handler.selection(), (QList<QObject*>{&shared, &other}));
}

void TstSelectionHandlers::rowRemovalClearsSelection()
{
    ParticipantList list;
    list.handler->select(1, 0);
    list.handler->select(2, Ctrl);

    // Sorting moves rows without removing any: the selection stays with its objects.
    list.list->model->sort(0, Qt::DescendingOrder);
    QCOMPARE(list.selectedRows(), (QList<int>{1, 2}));

    // Removing any row, even one that is not selected, empties the selection.
    const int unselected = list.list->model->findItems(QStringLiteral("row 6")).first()->row();
    list.list->model->removeRow(unselected);
    QVERIFY(list.handler->selection().isEmpty());
}

// clearSelection also resets the current row to -1 and emits currentIndexChanged once.
void TstSelectionHandlers::clearSelectionDropsCurrentRow()
{
    ParticipantList list;
    list.handler->select(2, 0);
    QSignalSpy changed(list.handler.get(), &Utils::SelectionHandlerBase::currentIndexChanged);
    list.handler->clearSelection();
    QVERIFY(list.handler->selection().isEmpty());
    QCOMPARE(list.handler->currentIndex(), -1);
    QCOMPARE(changed.count(), 1);
    // A later Shift-click therefore starts at row 0 again.
    list.handler->select(2, Shift);
    QCOMPARE(list.selectedRows(), (QList<int>{1, 2}));
}

// setSelection replaces the earlier click's selection, drops the header row's object, and logs one
// Selecting index line per remaining object in the order given: 2, then 5.
void TstSelectionHandlers::setSelection()
{
    ParticipantList list;
    list.handler->select(1, 0);
    list.handler->setSelection({list.objects.at(2).get(), list.objects.at(5).get(), list.objects.at(3).get()});
    // The header's object is never selected.
    QCOMPARE(list.selectedRows(), (QList<int>{2, 5}));
    QStringList lines;
    for (const auto& record : log().records()) {
        if (record.text.startsWith(QLatin1String("Selecting index: ")))
            lines.append(record.text);
    }
    QCOMPARE(lines, (QStringList{QStringLiteral("Selecting index: 2"), QStringLiteral("Selecting index: 5")}));
}

// Reads selection and currentIndex through the meta-object. Writing header row 3 reads back 2
// because the current row was 4, so the step goes upward.
void TstSelectionHandlers::selectionPropertyForQml()
{
    ParticipantList list;
    list.handler->select(4, 0);
    const QVariant value = list.handler->property("selection");
    QVERIFY(value.canConvert<QList<QObject*>>());
    QCOMPARE(value.value<QList<QObject*>>(), QList<QObject*>{list.objects.at(4).get()});

    // The view writes its current row through the property and reads it back.
    QVERIFY(list.handler->setProperty("currentIndex", 3));
    QCOMPARE(list.handler->property("currentIndex").toInt(), 2);
}

// Contacts with ids 17, 4 and 230 are clicked at rows 3, 1 and 5; the string keeps click order,
// not row or id order. An empty selection gives an empty string, and selectionAsString must also
// be invokable by name.
void TstSelectionHandlers::contactIdsInSelectionOrder()
{
    CoreFixture::Session core;
    auto* store = core.store();
    Orbic::Testing::Driver::addContact(store, QJsonObject{{"id", 17}, {"displayName", "Seventeen"}});
    Orbic::Testing::Driver::addContact(store, QJsonObject{{"id", 4}, {"displayName", "Four"}});
    Orbic::Testing::Driver::addContact(store, QJsonObject{{"id", 230}, {"displayName", "Two Thirty"}});

    ListFixture::Model list({{0, nullptr}, {1, store->getContact(4)}, {0, nullptr}, {1, store->getContact(17)},
                             {1, core.contact(CoreFixture::Ann)}, {1, store->getContact(230)}},
                            1);
    QItemSelectionModel selectionModel(list.model.get());
    Utils::ContactSelectionHandler handler(list.model.get(), &selectionModel, core.manager->contactsManager(), nullptr);
    QCOMPARE(handler.selectionAsString(), QString());

    handler.select(3, 0);
    handler.select(1, Ctrl);
    handler.select(5, Ctrl);
    QCOMPARE(handler.selectionAsString(), QStringLiteral("17,4,230"));
    QCOMPARE(QMetaObject::invokeMethod(&handler, "selectionAsString"), true);
}

void TstSelectionHandlers::contactsOutsideTheListAreLeftOut()
{
    CoreFixture::Session core;
    // A temporary contact for Ben's chat address stands for Ben; Eve is a directory search result.
    Orbic::Contacts::IContact* temporary = core.store()->createContact(-1);
    temporary->setJid(QStringLiteral("ben@halvor.example"));
    Orbic::Contacts::IContact* eve = core.contact(CoreFixture::Eve);
    Orbic::Contacts::IContact* ann = core.contact(CoreFixture::Ann);

    ListFixture::Model list({{1, ann}, {1, temporary}, {1, eve}, {1, ann}}, 1);
    QItemSelectionModel selectionModel(list.model.get());
    Utils::ContactSelectionHandler handler(list.model.get(), &selectionModel, core.manager->contactsManager(), nullptr);
    // Shift to row 3 with no current row selects all four rows. The repeated contact yields one
    // id, giving three ids, and the temporary contact counts through its jid.
    handler.select(3, Shift);

    QCOMPARE(handler.selectionAsString(), QStringLiteral("11,12,15"));
    // Search results stand outside the contact list and are left out.
    QCOMPARE(handler.selectionAsContacts(), (QList<Orbic::Contacts::IContact*>{ann, temporary}));

    // After sign-out the store is gone and no ids are given.
    core.manager.reset();
    QCOMPARE(handler.selectionAsString(), QString());
}

// The SelectionHandler model wraps the core's ActiveCommsModel for the active-comm group.
// QAbstractItemModelTester fails the test on any model-contract breach as rows are added and
// removed.
void TstSelectionHandlers::activeCommunications()
{
    CoreFixture::Session core;
    Orbic::Models::ActiveCommsModel comms(core.controller());
    Orbic::Models::SelectionHandler model(&comms, Orbic::Models::Groups::TypeActiveComm);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QItemSelectionModel selectionModel(&model);
    model.setSelectionModel(&selectionModel);
    Utils::ActiveSelectionHandler handler(&model, &selectionModel, nullptr);

    Orbic::Controllers::CommunicationSession* withAnn = core.chat(CoreFixture::Ann);
    Orbic::Controllers::CommunicationSession* withBen = core.call(CoreFixture::Ben);
    Orbic::Testing::SessionSetup room;
    room.group = true;
    core.create(room); // a group without a contact contributes no id
    QCOMPARE(model.rowCount(), 3);

    // Shift to row 2 with no current row selects all three rows.
    handler.select(2, Shift);
    QCOMPARE(handler.selection().size(), 3);
    // Newest first: the room, Ben, Ann.
    QCOMPARE(handler.selectionAsString(), QStringLiteral("12,11"));
    QCOMPARE(handler.selectionAsContacts(),
             (QList<QObject*>{core.contact(CoreFixture::Ben), core.contact(CoreFixture::Ann)}));
    Q_UNUSED(withAnn)

    // A communication that ends removes its row, and the selection with it.
    QVERIFY(Orbic::Testing::Driver::endCommunicationSession(withBen));
    QCOMPARE(model.rowCount(), 2);
    QVERIFY(handler.selection().isEmpty());
}

void TstSelectionHandlers::activeSessionLookup_data()
{
    QTest::addColumn<int>("callState");
    QTest::addColumn<bool>("selected");

    QTest::newRow("answered call") << 3 << true;
    QTest::newRow("held call") << 7 << false;
    QTest::newRow("ringing call") << 2 << false;
}

// Cy's chat is selected first, then Ben's call, created in state 2, is moved to the row's state.
// The lookup must move the selection to the call only for state 3; otherwise the row-1 object
// stays selected.
void TstSelectionHandlers::activeSessionLookup()
{
    QFETCH(int, callState);
    QFETCH(bool, selected);

    CoreFixture::Session core;
    Orbic::Models::ActiveCommsModel comms(core.controller());
    Orbic::Models::SelectionHandler model(&comms, Orbic::Models::Groups::TypeActiveComm);
    QItemSelectionModel selectionModel(&model);
    Utils::ActiveSelectionHandler handler(&model, &selectionModel, nullptr);
    // A string-based connect fails at run time, not at compile time, when a signature does not
    // match, so its result is verified.
    QVERIFY(QObject::connect(&model, SIGNAL(selectActiveSession()), &handler, SLOT(activeSelectionSessionLookup())));

    core.chat(CoreFixture::Cy);
    Orbic::Controllers::CommunicationSession* call = core.call(CoreFixture::Ben, 2);
    handler.select(1, 0); // Cy's chat

    Orbic::Testing::Driver::setCallState(call, callState);
    // The core announces answered calls; the program looks the session up by itself for the others too.
    QVERIFY(QMetaObject::invokeMethod(&handler, "activeSelectionSessionLookup"));
    if (selected) {
        QCOMPARE(handler.selection(), QList<QObject*>{call});
        QVERIFY(log().contains(QStringLiteral("Found comm session to be selected!")));
    } else {
        QCOMPARE(handler.selection(), QList<QObject*>{model.index(1, 0).data(335).value<QObject*>()});
        QVERIFY(!log().contains(QStringLiteral("Found comm session to be selected!")));
    }
}

// For participants, the object list equals selection() and no id string is given. In the history,
// only selecting the entry created with the last two flags true makes selectionHasAnyMissedEntries
// true, and no id string is given either.
void TstSelectionHandlers::participantAndHistoryHandlers()
{
    ParticipantList participants;
    participants.handler->select(2, 0);
    participants.handler->select(4, Ctrl);
    QCOMPARE(participants.handler->selectionAsParticipantsList(), participants.handler->selection());
    QCOMPARE(participants.handler->selectionAsString(), QString());

    QObject owner;
    auto* seen = Orbic::Testing::Driver::createTimelineEntry(0, 1, false, false, &owner);
    auto* missed = Orbic::Testing::Driver::createTimelineEntry(0, 1, true, true, &owner);
    ListFixture::Model history({{0, nullptr}, {4, seen}, {4, missed}}, 4);
    QItemSelectionModel selectionModel(history.model.get());
    Utils::TimelineSelectionHandler handler(history.model.get(), &selectionModel, nullptr);
    QVERIFY(!handler.selectionHasAnyMissedEntries());
    handler.select(1, 0);
    QVERIFY(!handler.selectionHasAnyMissedEntries());
    handler.select(2, Ctrl);
    QVERIFY(handler.selectionHasAnyMissedEntries());
    QCOMPARE(handler.selectionAsString(), QString());

    // Writing a header as the current row steps over it: the history has one header at the top.
    handler.clearSelection();
    handler.setCurrentIndex(0);
    QCOMPARE(handler.currentIndex(), 1);
}

// Expands to the test program's main for this class; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
HARNESS_TEST_MAIN(TstSelectionHandlers)
#include "tst_selection_handlers.moc"
