/*
 * Checks the Incoming Calls settings page against the simulated call-services core: which items it
 * builds, what it sends for each user change, and how it follows server answers, refusals and
 * outside changes. Each test signs in through PageTestCase, builds the page with incoming(), then
 * finds items by text id or through the helpers below, which walk the simultaneous-ring and
 * Anywhere groups by fixed child positions. forget() clears the recorded core calls just before
 * the action under test, so traffic from sign-in and page building does not count. settle() runs
 * after each action, so answers, queued reports and deferred deletions have happened before values
 * are compared.
 */
#include "call_settings_test_support.h"

#include "Utils/Settings/PageContentProviders/incomingcalls.h"
#include "Utils/Settings/call_forwarding_item.h"
#include "Utils/Settings/corvane_anywhere_location_item.h"
#include "Utils/Settings/phone_number_input.h"
#include "Utils/Settings/simultaneous_ring_detail_item.h"

#include <QAbstractItemModelTester>

using namespace Utils::Settings;
using namespace CallSettingsTest;
using Driver = Orbic::Testing::Driver;
using Orbic::Controllers::CorvaneAnywhereController;
using Orbic::Controllers::CVALocation;
using Orbic::Controllers::SimultaneousRingController;
using Orbic::Services::CallSettingsObject;
using Orbic::Testing::CallServicesDriver;
using Id = SettingsItemTextId;

namespace {

// Builds count entries in the shape of the data file's simultaneousRing numbers array, all without
// answer confirmation. The loop index is appended to a shared prefix, so count 3 gives three
// distinct numbers ending in 0, 1 and 2. ringTenNumbers uses it to reach the list's limit.
QJsonArray ringNumbers(int count)
{
    QJsonArray numbers;
    for (int i = 0; i < count; ++i)
        numbers.append(QJsonObject{{QStringLiteral("phoneNumber"), QStringLiteral("+1555030%1").arg(i)},
                                   {QStringLiteral("answerConfirmation"), false}});
    return numbers;
}

} // namespace

// The Incoming Calls page over the simulated server: its items as the user's services allow, every change sent
// once and shown waiting until the server answers, the server's refusals and its own changes shown, the
// forwarding, simultaneous-ring and Anywhere groups, and what the page refuses before anything is sent.
class TestIncomingCallsPage : public PageTestCase
{
    Q_OBJECT

    SettingsPage* incoming() { return page(SettingsPageType::IncomingCalls); }

    // item() searches depth first, so this finds the switch inside the ring column, not the column
    // itself, which has text id 0.
    SettingsItem* ringSwitch() const { return item(Id::SimultaneousRing); }
    // Takes the third child only when the switch has exactly three children: help text, don't-ring
    // box and numbers column, as groups() checks. Any other shape gives null, so callers see no
    // rows instead of reading the wrong child.
    SettingsItem* numbersColumn() const
    {
        SettingsItem* group = ringSwitch();
        return group && group->getChildItems().size() == 3 ? group->getChildItems().at(2) : nullptr;
    }
    // Every child of the numbers column is cast to the detail item type. A child of another type
    // would appear as a null entry and still be counted, so the row-count checks also catch a
    // foreign child.
    QList<SimultaneousRingDetailItem*> ringRows() const
    {
        QList<SimultaneousRingDetailItem*> rows;
        if (SettingsItem* column = numbersColumn()) {
            for (SettingsItem* child : column->getChildItems())
                rows << qobject_cast<SimultaneousRingDetailItem*>(child);
        }
        return rows;
    }
    // The entry line is recognised as the last row with no detail behind it, while rows built from
    // server numbers carry one. If the list is empty, or its last row has a detail (ten numbers,
    // or after a refused addition), there is no entry line and null is returned.
    SimultaneousRingDetailItem* ringEntryLine() const
    {
        const QList<SimultaneousRingDetailItem*> rows = ringRows();
        return !rows.isEmpty() && !rows.last()->getDetail() ? rows.last() : nullptr;
    }

    SettingsItem* anywhereSwitch() const { return item(Id::CorvaneAnywhere); }
    // When built, the Anywhere switch has four children: help text, alert-all box, the locations
    // column at index 2 and the entry line at index 3. Any other count yields null.
    SettingsItem* locationsColumn() const
    {
        SettingsItem* group = anywhereSwitch();
        return group && group->getChildItems().size() == 4 ? group->getChildItems().at(2) : nullptr;
    }
    // Unlike in the ring group, the Anywhere entry line is a fixed sibling of the locations
    // column, not its last row. anywhereAddLocation relies on this: the same entry object is still
    // there, emptied, after the new row arrives.
    CorvaneAnywhereLocationItem* anywhereEntryLine() const
    {
        SettingsItem* group = anywhereSwitch();
        return group && group->getChildItems().size() == 4
                   ? qobject_cast<CorvaneAnywhereLocationItem*>(group->getChildItems().at(3))
                   : nullptr;
    }
    // The order follows the column's children, so comparing against a list also checks the order
    // the page keeps. For example, a renumbered location stays in second place.
    QStringList locationNumbers() const
    {
        QStringList numbers;
        if (SettingsItem* column = locationsColumn()) {
            for (SettingsItem* child : column->getChildItems())
                numbers << qobject_cast<CorvaneAnywhereLocationItem*>(child)->getPhoneNumber();
        }
        return numbers;
    }
    // Linear search by the number a row shows. Returns null when no row shows it, for example
    // after a removal, or under the old number once a renumber has been reported.
    CorvaneAnywhereLocationItem* locationRow(const QString& number) const
    {
        if (SettingsItem* column = locationsColumn()) {
            for (SettingsItem* child : column->getChildItems()) {
                auto* row = qobject_cast<CorvaneAnywhereLocationItem*>(child);
                if (row->getPhoneNumber() == number)
                    return row;
            }
        }
        return nullptr;
    }
    // Reads the simulated server's locations, not the page, so a test can tell what was stored
    // apart from what is shown. An empty map means the server has no location with that number.
    QVariantMap serverLocation(const QString& number) const
    {
        for (const QVariant& entry : serverValue(QStringLiteral("anywhere"), QStringLiteral("locations")).toList()) {
            if (entry.toMap().value(QStringLiteral("phoneNumber")).toString() == number)
                return entry.toMap();
        }
        return QVariantMap();
    }
    // These controllers exist on the session even when the service is missing from the data file,
    // as the itemTree row without ring and Anywhere shows.
    CorvaneAnywhereController* anywhere() const { return m_session->anywhereController(); }
    SimultaneousRingController* ring() const { return m_session->simultaneousRingController(); }

    // Null when no item has the id, or when the item is not a forwarding row, as happens when
    // forwarding is not configured.
    CallForwardingItem* forwarding(int textId) const { return qobject_cast<CallForwardingItem*>(item(textId)); }

private slots:
    // The items follow the services the user's server offers and the configuration of forwarding.
    void itemTree_data()
    {
        // removed lists service types deleted from the data file before sign-in. configOff lists
        // session configuration ids set to false. top lists the expected top-level text ids of all
        // sections, in order. forwardings lists the expected child ids of the forwarding group.
        QTest::addColumn<QList<int>>("removed");
        QTest::addColumn<QList<int>>("configOff");
        QTest::addColumn<QList<int>>("top");
        QTest::addColumn<QList<int>>("forwardings");
        // The full list of forwarding children, used by every row that keeps all forwarding
        // services.
        const QList<int> all{29, 30, 31, 32};
        // With every service there are seven top items. The two zeros are the unnamed columns that
        // hold the ring and Anywhere groups, which later tests reach as item(0, 0) and item(0, 2).
        QTest::newRow("every service") << QList<int>{} << QList<int>{} << QList<int>{26, 27, 28, 0, 37, 40, 0} << all;
        QTest::newRow("no do not disturb, no rejection")
            << QList<int>{1, 11} << QList<int>{} << QList<int>{28, 0, 37, 40, 0} << all;
        // Turning off all four configuration ids removes 28 from the top list and leaves no
        // forwarding rows. The next row leaves one of them on, which keeps the group with all four
        // rows.
        QTest::newRow("forwarding not configured")
            << QList<int>{} << QList<int>{227, 228, 229, 230} << QList<int>{26, 27, 0, 37, 40, 0} << QList<int>{};
        QTest::newRow("one forwarding configured")
            << QList<int>{} << QList<int>{227, 228, 230} << QList<int>{26, 27, 28, 0, 37, 40, 0} << all;
        // Removing types 2 and 4 leaves only rows 30 and 31, so each forwarding row depends on its
        // own service type, independently of the others.
        QTest::newRow("busy and no answer only")
            << QList<int>{2, 4} << QList<int>{} << QList<int>{26, 27, 28, 0, 37, 40, 0} << QList<int>{30, 31};
        // The switch is made, then goes once the event loop runs: it has no rows.
        QTest::newRow("no forwarding service")
            << QList<int>{2, 3, 4, 5} << QList<int>{} << QList<int>{26, 27, 0, 37, 40, 0} << QList<int>{};
        // The controllers exist, the services do not: no groups.
        QTest::newRow("no ring, no Anywhere service")
            << QList<int>{7, 8} << QList<int>{} << QList<int>{26, 27, 28, 37, 40} << all;
        // Removing types 6 and 10 drops 37 and 40 from the top list, while both group columns
        // stay.
        QTest::newRow("no remote office, no call waiting")
            << QList<int>{6, 10} << QList<int>{} << QList<int>{26, 27, 28, 0, 0} << all;
    }
    // The removals and configuration values must be applied before signIn(), because the data
    // file's services are changed for the sign-in that reads them.
    void itemTree()
    {
        QFETCH(QList<int>, removed);
        QFETCH(QList<int>, configOff);
        QFETCH(QList<int>, top);
        QFETCH(QList<int>, forwardings);
        removeServices(removed);
        for (int id : configOff)
            Driver::setSessionConfigValue(id, false);
        QVERIFY(signIn());
        incoming();
        QCOMPARE(topIds(), top);
        // Skipped when the group is absent, which is why the rows without forwarding give an empty
        // forwardings list that is never compared.
        if (SettingsItem* group = item(Id::CallForwarding)) {
            QCOMPARE(childIds(group), forwardings);
            for (SettingsItem* row : group->getChildItems()) {
                QCOMPARE(int(row->getType()), int(SettingsItemType::CallForwarding));
                // Every forwarding row offers the Reset link under its error, which
                // forwardingReset exercises.
                QVERIFY(row->getUseErrorResetLink());
            }
        }
        // The number field sits at index 1, after the help text. It is an input field, unlike the
        // switches around it.
        if (SettingsItem* remoteOffice = item(Id::RemoteOffice)) {
            QCOMPARE(childIds(remoteOffice), (QList<int>{Id::RemoteOfficeHelpText, Id::RemoteOfficeNumber}));
            QCOMPARE(int(remoteOffice->getChildItems().at(1)->getType()), int(SettingsItemType::InputField));
        }
        // Only the first section is checked: a top item with text id 0 must be a plain column, and
        // every other top item a switch that holds a column.
        for (const SettingsItem* topItem : m_page->getSections().first()->getItems())
            QCOMPARE(int(topItem->getType()), topItem->getTextId() == 0 ? int(SettingsItemType::Column)
                                                                        : int(SettingsItemType::SwitchWithColumn));
    }

    // The simultaneous-ring and Anywhere groups, built once the services are known, show the server's values.
    void groups()
    {
        QVERIFY(signIn());
        incoming();
        // The model testers watch the controllers' location models for as long as this test runs.
        // They fail it through QtTest on any breach of Qt's item-model rules while the groups are
        // built.
        QAbstractItemModelTester ringModel(ring()->getLocations(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester locationModel(anywhere()->getLocations(),
                                               QAbstractItemModelTester::FailureReportingMode::QtTest);

        QVERIFY(ringSwitch());
        // The third child, with id 0, is the numbers column that numbersColumn() picks by
        // position.
        QCOMPARE(childIds(ringSwitch()), (QList<int>{Id::SimultaneousRingHelpText, Id::SimultaneousRingDontRingWhenOnACall, 0}));
        QVERIFY(!ringSwitch()->isOn());
        QVERIFY(item(Id::SimultaneousRingDontRingWhenOnACall)->isOn());
        const QList<SimultaneousRingDetailItem*> rows = ringRows();
        // Three rows: the data file's two numbers, then the empty entry line at the end.
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(0)->getPhoneNumber(), QStringLiteral("+15550177"));
        QVERIFY(!rows.at(0)->getAnswerConfirmation());
        QCOMPARE(rows.at(1)->getPhoneNumber(), QStringLiteral("+15550178"));
        QVERIFY(rows.at(1)->getAnswerConfirmation());
        // Rows built from server numbers offer the confirmation box; the empty entry line does
        // not.
        QVERIFY(rows.at(0)->getShowAnswerConfirmation());
        QVERIFY(ringEntryLine());
        QVERIFY(!ringEntryLine()->getShowAnswerConfirmation());
        QVERIFY(ringEntryLine()->getPhoneNumber().isEmpty());

        QVERIFY(anywhereSwitch());
        // The locations column and the entry line both carry the location text id, column first,
        // which is why the helpers tell them apart by index.
        QCOMPARE(childIds(anywhereSwitch()), (QList<int>{Id::CorvaneAnywhereHelpText,
                                                         Id::CorvaneAnywhereAlertAllLocationsClickToDial,
                                                         Id::CorvaneAnywhereLocation, Id::CorvaneAnywhereLocation}));
        // The first location is active.
        QVERIFY(anywhereSwitch()->isOn());
        // Two locations from the data file, in the server's order.
        QCOMPARE(locationNumbers(), (QStringList{"+15550123", "+15550456"}));
        CorvaneAnywhereLocationItem* home = locationRow(QStringLiteral("+15550456"));
        QCOMPARE(home->getLocationDescription(), QStringLiteral("Home office"));
        QVERIFY(!home->getActive());
        QVERIFY(home->getDontDivertCalls());
        QVERIFY(!home->getAnswerConfirmation());
        QVERIFY(home->getCallControl());
        QVERIFY(home->getAllowExpansion());
        // A row backed by a server location exposes it and may expand; the entry line has no
        // location and cannot expand.
        QVERIFY(home->location());
        QVERIFY(!anywhereEntryLine()->getAllowExpansion());
        QVERIFY(!anywhereEntryLine()->location());
        // The help texts.
        QCOMPARE(item(Id::CorvaneAnywhereHelpText)->getDescription(),
                 QStringLiteral("Use your selected phones (\u201cLocations\u201d) as an extension of your business phone "
                                "number and dial plan."));
        QCOMPARE(item(Id::SimultaneousRingHelpText)->getDescription(),
                 QStringLiteral("Ring multiple devices at the same time for incoming calls."));
    }

    // A report of the services that comes again (after a reconnection) builds nothing twice and connects nothing
    // twice.
    void servicesReadyTwice()
    {
        QVERIFY(signIn());
        incoming();
        // Depth first, the id-0 items are the ring column (index 0), the numbers column inside the
        // ring switch (index 1), then the Anywhere column (index 2). That is why the Anywhere
        // column is item(0, 2), not item(0, 1).
        SettingsItem* ringColumn = item(0, 0);
        SettingsItem* anywhereColumn = item(0, 2);
        QVERIFY(ringColumn && anywhereColumn);
        QCOMPARE(childIds(ringColumn), QList<int>{Id::SimultaneousRing});
        // The services report is repeated three times: the signal is emitted twice by hand, then
        // sub-session 0 goes through a reconnect. The checks below show each column still holds
        // one switch and the ring list still has three rows.
        emit m_session->callSettingsHandler()->servicesReady();
        emit m_session->callSettingsHandler()->servicesReady();
        QVERIFY(Driver::setSubSessionReconnecting(0, true));
        QVERIFY(Driver::setSubSessionReconnecting(0, false));
        QVERIFY(settle());
        QCOMPARE(childIds(ringColumn), QList<int>{Id::SimultaneousRing});
        QCOMPARE(childIds(anywhereColumn), QList<int>{Id::CorvaneAnywhere});
        QCOMPARE(ringRows().size(), 3);

        // One addition on each side after the repeats. A handler connected twice would send a
        // second addLocation or addNewLocation, so the counts of 1 detect double connections.
        forget();
        anywhereEntryLine()->setPhoneNumber(QStringLiteral("+15550789"));
        ringEntryLine()->setPhoneNumber(QStringLiteral("+15550190"));
        QVERIFY(settle());
        QCOMPARE(count("Controllers::CorvaneAnywhereController::addLocation"), 1);
        QCOMPARE(count("Controllers::SimultaneousRingController::addNewLocation"), 1);
        // The new location and the fourth ring row arrive with the reports, after settle().
        QCOMPARE(locationNumbers(), (QStringList{"+15550123", "+15550456", "+15550789"}));
        QCOMPARE(ringRows().size(), 4);
    }

    // Each switch of a service: the change goes out once, waits, and stands; a refusal brings the old state back
    // with the server's error; a change made elsewhere moves the switch and is not sent back.
    void serviceSwitches_data()
    {
        // Each row pairs the switch's text id with the service type behind it, so one body checks
        // every switch.
        QTest::addColumn<int>("textId");
        QTest::addColumn<int>("type");
        QTest::newRow("do not disturb") << int(Id::DoNotDisturb) << int(CallSettingsObject::DoNotDisturb);
        QTest::newRow("anonymous call rejection") << int(Id::AnonymousCallRejection)
                                                  << int(CallSettingsObject::AnonymousCallRejection);
        QTest::newRow("remote office") << int(Id::RemoteOffice) << int(CallSettingsObject::RemoteOffice);
        QTest::newRow("call waiting") << int(Id::CallWaiting) << int(CallSettingsObject::CallWaiting);
    }
    void serviceSwitches()
    {
        QFETCH(int, textId);
        QFETCH(int, type);
        QVERIFY(signIn());
        incoming();
        SettingsItem* toggle = item(textId);
        QVERIFY(toggle);
        CallSettingsObject* service = object(type);
        // Addresses the service on the simulated server by its type: type 6, for example, gives
        // callSettings/6.
        const QString key = QStringLiteral("callSettings/%1").arg(type);
        const bool before = service->getActive();
        QCOMPARE(toggle->isOn(), before);
        QVERIFY(!toggle->isWaiting());

        // Clears what sign-in and page building recorded, so the comparison below sees only the
        // toggle's request.
        forget();
        toggle->setOn(!before);
        // Checked before settle(): the request is sent at once, exactly once, with the service
        // type and the new state.
        QCOMPARE(calls("Services::CallSettingsObject::setActive"), (QList<QVariantList>{{type, !before}}));
        QVERIFY(toggle->isWaiting());
        QVERIFY(settle());
        QCOMPARE(toggle->isOn(), !before);
        QCOMPARE(serverValue(key, QStringLiteral("active")), QVariant(!before));
        QVERIFY(toggle->getErrorText().isEmpty());

        // Refused: the switch returns and shows why.
        CallServicesDriver::failNextRequest(service, 5, 404, QStringLiteral("Not Found"));
        // The switch shows the requested state and waits. After the refusal it is back at !before,
        // and the server value is unchanged.
        toggle->setOn(before);
        QVERIFY(toggle->isWaiting());
        QVERIFY(settle());
        QCOMPARE(toggle->isOn(), !before);
        QCOMPARE(serverValue(key, QStringLiteral("active")), QVariant(!before));
        // A refusal with a server code shows the description, a line break, then the code after
        // "Error Code: ".
        QCOMPARE(toggle->getErrorText(), QStringLiteral("Not Found\nError Code: 404"));

        // Another device changes it: the switch follows and nothing goes back.
        forget();
        // The switch follows the server synchronously, before settle().
        QVERIFY(CallServicesDriver::changeOnServer(m_session, key, QStringLiteral("active"), before));
        QCOMPARE(toggle->isOn(), before);
        QVERIFY(settle());
        // No setActive after settling means the page did not echo the server's change back.
        QCOMPARE(count("Services::CallSettingsObject::setActive"), 0);

        // The next answered request clears the error.
        toggle->setOn(!before);
        // The error from the refusal above stays until this answered change clears it.
        QVERIFY(settle());
        QVERIFY(toggle->getErrorText().isEmpty());
        QCOMPARE(toggle->isOn(), !before);
    }

    // The error texts of the services: a server code with its description, or the standard text of the kind.
    void errorTexts_data()
    {
        // kind selects the failure that failNextRequest arms; the expected text is what the item
        // must show for it.
        QTest::addColumn<int>("textId");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("expected");
        // With kind 5 the description and 404 passed to failNextRequest appear in the text. Kinds
        // 3 and 2 give fixed texts that use neither.
        QTest::newRow("do not disturb, server code") << int(Id::DoNotDisturb) << 1 << 5
                                                     << QStringLiteral("Refused\nError Code: 404");
        QTest::newRow("call waiting, network") << int(Id::CallWaiting) << 10 << 3 << QStringLiteral("Network error");
        QTest::newRow("not reachable, server code") << int(Id::CallForwardingWhenUnreachable) << 4 << 5
                                                    << QStringLiteral("Refused\nError Code: 404");
        QTest::newRow("always, authentication") << int(Id::CallForwardingAlways) << 2 << 2
                                                << QStringLiteral("Authentication failed");
    }
    void errorTexts()
    {
        QFETCH(int, textId);
        QFETCH(int, type);
        QFETCH(int, kind);
        QFETCH(QString, expected);
        QVERIFY(signIn());
        incoming();
        // The failure is armed, then the service content is fetched directly, so the error comes
        // from a read, not from a change made on the page.
        CallServicesDriver::failNextRequest(object(type), kind, 404, QStringLiteral("Refused"));
        m_session->callSettingsHandler()->fetchServiceContent(CallSettingsObject::Type(type));
        QVERIFY(settle());
        QCOMPARE(item(textId)->getErrorText(), expected);
    }

    // Two changes of one setting in flight are answered in the order they were made; the last one stands.
    void requestsInOrder_data()
    {
        // Whether the first of the two in-flight requests is refused by the server.
        QTest::addColumn<bool>("firstRefused");
        QTest::newRow("both taken") << false;
        QTest::newRow("first refused") << true;
    }
    void requestsInOrder()
    {
        QFETCH(bool, firstRefused);
        QVERIFY(signIn());
        incoming();
        SettingsItem* toggle = item(Id::DoNotDisturb);
        // The spies count every state change and waiting change of the switch from here on.
        QSignalSpy states(toggle, &SettingsItem::onChanged);
        QSignalSpy waiting(toggle, &SettingsItem::waitingChanged);
        if (firstRefused)
            CallServicesDriver::failNextRequest(object(CallSettingsObject::DoNotDisturb), 5, 500, QStringLiteral("Busy"));
        // The first answer is slower than the second would be.
        CallServicesDriver::setNextRequestDelays({80, 0});
        // Both writes go out before any answer. The first answers after 80 ms and the second at
        // once, so answers handled out of order would leave the first, older state standing.
        toggle->setOn(true);
        toggle->setOn(false);
        // Both requests are pending together: the page does not hold the second back until the
        // first is answered.
        QCOMPARE(CallServicesDriver::pendingRequests(object(CallSettingsObject::DoNotDisturb)),
                 (QStringList{"setActive", "setActive"}));
        QVERIFY(settle());
        QVERIFY(!toggle->isOn());
        QCOMPARE(serverValue(QStringLiteral("callSettings/1"), QStringLiteral("active")), QVariant(false));
        // Two state changes, on then off, in both rows: a refused first request that a later one
        // supersedes adds no reverting change and leaves no error text.
        QCOMPARE(states.size(), 2);
        QCOMPARE(waiting.size(), 2); // waiting from the first request to the last answer
        QVERIFY(toggle->getErrorText().isEmpty());
    }

    // The remote-office number: the user's number is sent once; a number the server reports refreshes the field
    // and is not sent back.
    void remoteOfficeNumber()
    {
        QVERIFY(signIn());
        incoming();
        SettingsItem* number = item(Id::RemoteOfficeNumber);
        QCOMPARE(number->getValue(), QStringLiteral("+15550142"));
        QCOMPARE(number->getDescription(), QStringLiteral("Set number"));
        QSignalSpy values(number, &SettingsItem::valueChanged);
        forget();
        // The new number is sent at once with service type 6 and the text as typed.
        number->setValue(QStringLiteral("+15550999"));
        QCOMPARE(calls("Services::CallSettingsObject::setRemoteOfficeNumber"),
                 (QList<QVariantList>{{6, QStringLiteral("+15550999")}}));
        QVERIFY(settle());
        QCOMPARE(serverValue(QStringLiteral("callSettings/6"), QStringLiteral("remoteOfficeNumber")),
                 QVariant(QStringLiteral("+15550999")));
        // After the answer the field keeps the sent number, matching the server value.
        QCOMPARE(number->getValue(), QStringLiteral("+15550999"));

        forget();
        values.clear();
        // A number changed on the server emits valueChanged once with the new number,
        // synchronously.
        QVERIFY(CallServicesDriver::changeOnServer(m_session, QStringLiteral("callSettings/6"),
                                                   QStringLiteral("remoteOfficeNumber"), QStringLiteral("+15550111")));
        QCOMPARE(values.size(), 1);
        QCOMPARE(values.first().first().toString(), QStringLiteral("+15550111"));
        QCOMPARE(number->getValue(), QStringLiteral("+15550111"));
        QVERIFY(settle());
        // No write after settling: the server's number was not sent back.
        QCOMPARE(count("Services::CallSettingsObject::setRemoteOfficeNumber"), 0);
    }

    // Numbers the server would not take are refused on the page: nothing is sent and the field shows the number on
    // the server again.
    void remoteOfficeBadNumbers_data()
    {
        // Each value breaks the number format in one way. A plus alone, or a plus anywhere but the
        // front, counts as bad.
        QTest::addColumn<QString>("typed");
        QTest::newRow("letters") << "55ab12";
        QTest::newRow("spaces") << "555 0142";
        QTest::newRow("plus alone") << "+";
        QTest::newRow("plus inside") << "555+0142";
    }
    void remoteOfficeBadNumbers()
    {
        QFETCH(QString, typed);
        QVERIFY(signIn());
        incoming();
        SettingsItem* number = item(Id::RemoteOfficeNumber);
        QSignalSpy values(number, &SettingsItem::valueChanged);
        forget();
        // The refusal is synchronous: no request, one valueChanged carrying the stored number, so
        // a bound field shows it again. The reason appears on the remote-office switch, the
        // number's parent, not on the field.
        number->setValue(typed);
        QCOMPARE(count("Services::CallSettingsObject::setRemoteOfficeNumber"), 0);
        QCOMPARE(number->getValue(), QStringLiteral("+15550142"));
        QCOMPARE(values.size(), 1);
        QCOMPARE(values.first().first().toString(), QStringLiteral("+15550142"));
        QCOMPARE(item(Id::RemoteOffice)->getErrorText(), PhoneNumberInput::invalidNumberText());
        QVERIFY(settle());
        QCOMPARE(serverValue(QStringLiteral("callSettings/6"), QStringLiteral("remoteOfficeNumber")),
                 QVariant(QStringLiteral("+15550142")));
        // A number that is taken clears the reason.
        number->setValue(QStringLiteral("+15550143"));
        // The reason is cleared as soon as a valid number is accepted, before any answer.
        QVERIFY(item(Id::RemoteOffice)->getErrorText().isEmpty());
    }

    // Page activation reads the services again: the call settings, then simultaneous ring, then Anywhere.
    void activationRefreshes()
    {
        QVERIFY(signIn());
        incoming();
        forget();
        // Deactivating the page sends nothing to the core.
        activate(false);
        QVERIFY(Driver::callNames().isEmpty());
        activate();
        QStringList asked;
        // Only fetch calls are kept, so other recorded calls do not affect the order check.
        for (const QString& name : Driver::callNames()) {
            if (name.contains(QLatin1String("fetch")))
                asked << name;
        }
        QCOMPARE(asked, (QStringList{"Orbic::Services::CallSettingsHandler::fetchAllServicesContents",
                                     "Orbic::Controllers::SimultaneousRingController::fetchServiceStatus",
                                     "Orbic::Controllers::CorvaneAnywhereController::fetchServiceStatus"}));
        // Right after activation, items wait for the values the fetches bring.
        QVERIFY(anyWaiting());
        QVERIFY(settle());
    }

    // --- forwarding -------------------------------------------------------------------------------------------

    // The switch opens the group and refreshes it; turning it off ends every forwarding.
    void forwardingSwitch()
    {
        QVERIFY(signIn());
        incoming();
        SettingsItem* group = item(Id::CallForwarding);
        // Forwarding when busy is on.
        QVERIFY(group->isOn());
        // Only the unanswered forwarding uses a ring count, 4 in the data file. The busy
        // forwarding, which is on, forwards to 2200.
        QVERIFY(!forwarding(Id::CallForwardingAlways)->getUseNumberOfRings());
        QVERIFY(forwarding(Id::CallForwardingWhenUnaswered)->getUseNumberOfRings());
        QCOMPARE(forwarding(Id::CallForwardingWhenUnaswered)->getNumberOfRings(), QStringLiteral("4"));
        QCOMPARE(forwarding(Id::CallForwardingWhenBusy)->getForwardToPhoneNumber(), QStringLiteral("2200"));

        forget();
        // Turning the group off sends one setActive false for each forwarding service, in the
        // order 2, 3, 5, 4, not sorted by type.
        group->setOn(false);
        QCOMPARE(calls("Services::CallSettingsObject::setActive"),
                 (QList<QVariantList>{{2, false}, {3, false}, {5, false}, {4, false}}));
        QVERIFY(settle());
        QVERIFY(!group->isOn());
        QCOMPARE(serverValue(QStringLiteral("callSettings/3"), QStringLiteral("active")), QVariant(false));

        forget();
        // Turning the group on writes nothing. It fetches each forwarding service again, in the
        // same order.
        group->setOn(true);
        QCOMPARE(calls("Services::CallSettingsHandler::fetchServiceContent"),
                 (QList<QVariantList>{{2}, {3}, {5}, {4}}));
        QCOMPARE(count("Services::CallSettingsObject::setActive"), 0);
        QVERIFY(settle());
        QVERIFY(group->isOn());
    }

    // A forwarding switched on elsewhere opens the group, without a request; the services never close it.
    void forwardingFollowsTheServices()
    {
        QVERIFY(signIn());
        incoming();
        SettingsItem* group = item(Id::CallForwarding);
        // The group is closed first, so the server change below is what opens it.
        group->setOn(false);
        QVERIFY(settle());
        forget();
        QVERIFY(CallServicesDriver::changeOnServer(m_session, QStringLiteral("callSettings/2"), QStringLiteral("active"),
                                                   true));
        // QTRY_VERIFY lets the group open through the service's report, which may arrive through
        // the event loop.
        QTRY_VERIFY(group->isOn());
        QVERIFY(forwarding(Id::CallForwardingAlways)->getActive());
        // Turning that forwarding off again on the server leaves the group open.
        QVERIFY(CallServicesDriver::changeOnServer(m_session, QStringLiteral("callSettings/2"), QStringLiteral("active"),
                                                   false));
        QVERIFY(settle());
        QVERIFY(group->isOn());
        // Nothing was recorded: the group opened by the service did not run the fetches that the
        // user's switch triggers in forwardingSwitch.
        QVERIFY(Driver::callNames().isEmpty());
    }

    // A row sends its number, rings and state; an emptied number ends the forwarding.
    void forwardingRows()
    {
        QVERIFY(signIn());
        incoming();
        CallForwardingItem* always = forwarding(Id::CallForwardingAlways);
        QSignalSpy numbers(always, &CallForwardingItem::forwardToPhoneNumberChanged);
        forget();
        // The number is sent at once with the service type and the text. The row waits until the
        // answer.
        always->setForwardToPhoneNumber(QStringLiteral("+15550100"));
        QCOMPARE(calls("Services::CallSettingsObject::setForwardToPhoneNumber"),
                 (QList<QVariantList>{{2, QStringLiteral("+15550100")}}));
        QVERIFY(always->isWaiting());
        QVERIFY(settle());
        // One notification in all for the number, across the write and its answer.
        QCOMPARE(numbers.size(), 1);
        QCOMPARE(serverValue(QStringLiteral("callSettings/2"), QStringLiteral("forwardToPhoneNumber")),
                 QVariant(QStringLiteral("+15550100")));
        always->setActive(true);
        QVERIFY(settle());
        QVERIFY(always->getActive());
        QCOMPARE(serverValue(QStringLiteral("callSettings/2"), QStringLiteral("active")), QVariant(true));

        CallForwardingItem* noAnswer = forwarding(Id::CallForwardingWhenUnaswered);
        QSignalSpy rings(noAnswer, &CallForwardingItem::numberOfRingsChanged);
        // The ring count is given as text and sent as an integer: "10" becomes 10.
        noAnswer->setNumberOfRings(QStringLiteral("10"));
        QCOMPARE(calls("Services::CallSettingsObject::setNumberOfRings"), (QList<QVariantList>{{5, 10}}));
        QVERIFY(settle());
        QCOMPARE(rings.size(), 1);
        QCOMPARE(rings.first().first().toString(), QStringLiteral("10"));
        QCOMPARE(serverValue(QStringLiteral("callSettings/5"), QStringLiteral("numberOfRings")), QVariant(10));

        // Emptying the number of the forwarding that is on: it ends, then the number goes.
        CallForwardingItem* busy = forwarding(Id::CallForwardingWhenBusy);
        forget();
        // Both writes are made before settling. The server ends with the forwarding off and no
        // number, and the row shows no error, so emptying the number of an active forwarding is
        // accepted.
        busy->setForwardToPhoneNumber(QString());
        busy->setActive(false);
        QVERIFY(settle());
        QCOMPARE(serverValue(QStringLiteral("callSettings/3"), QStringLiteral("active")), QVariant(false));
        QCOMPARE(serverValue(QStringLiteral("callSettings/3"), QStringLiteral("forwardToPhoneNumber")), QVariant(QString()));
        QVERIFY(!busy->getActive());
        QVERIFY(busy->getErrorText().isEmpty());
    }

    // What the forwarding rows refuse: nothing is sent, the row shows the service's value again and why.
    void forwardingBadInput_data()
    {
        // property is the Qt property written through setProperty, value the refused input, why
        // the expected reason, and request the core call that must not go out.
        QTest::addColumn<int>("textId");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("why");
        QTest::addColumn<QString>("request");
        const QString number = QStringLiteral("forwardToPhoneNumber");
        const QString setNumber = QStringLiteral("setForwardToPhoneNumber");
        QTest::newRow("letters") << int(Id::CallForwardingAlways) << number << QVariant("555O199")
                                 << PhoneNumberInput::invalidNumberText() << setNumber;
        QTest::newRow("spaces") << int(Id::CallForwardingAlways) << number << QVariant("555 0199")
                                << PhoneNumberInput::invalidNumberText() << setNumber;
        QTest::newRow("plus alone") << int(Id::CallForwardingWhenBusy) << number << QVariant("+")
                                    << PhoneNumberInput::invalidNumberText() << setNumber;
        QTest::newRow("plus inside") << int(Id::CallForwardingWhenBusy) << number << QVariant("22+00")
                                     << PhoneNumberInput::invalidNumberText() << setNumber;
        // Depends on the data file holding no number for the unreachable forwarding, so switching
        // it on is refused with the number-required text.
        QTest::newRow("on without a number") << int(Id::CallForwardingWhenUnreachable) << QStringLiteral("active")
                                             << QVariant(true) << PhoneNumberInput::numberRequiredText()
                                             << QStringLiteral("setActive");
        // 1 and 21 are refused, while 4, 6 and 10 are taken elsewhere in this file. A negative or
        // non-numeric text gives the same reason.
        QTest::newRow("one ring") << int(Id::CallForwardingWhenUnaswered) << QStringLiteral("numberOfRings")
                                  << QVariant("1") << PhoneNumberInput::ringsOutOfRangeText()
                                  << QStringLiteral("setNumberOfRings");
        QTest::newRow("21 rings") << int(Id::CallForwardingWhenUnaswered) << QStringLiteral("numberOfRings")
                                  << QVariant("21") << PhoneNumberInput::ringsOutOfRangeText()
                                  << QStringLiteral("setNumberOfRings");
        QTest::newRow("negative rings") << int(Id::CallForwardingWhenUnaswered) << QStringLiteral("numberOfRings")
                                        << QVariant("-2") << PhoneNumberInput::ringsOutOfRangeText()
                                        << QStringLiteral("setNumberOfRings");
        QTest::newRow("rings not a number") << int(Id::CallForwardingWhenUnaswered) << QStringLiteral("numberOfRings")
                                            << QVariant("many") << PhoneNumberInput::ringsOutOfRangeText()
                                            << QStringLiteral("setNumberOfRings");
    }
    void forwardingBadInput()
    {
        QFETCH(int, textId);
        QFETCH(QString, property);
        QFETCH(QVariant, value);
        QFETCH(QString, why);
        QFETCH(QString, request);
        QVERIFY(signIn());
        incoming();
        CallForwardingItem* row = forwarding(textId);
        // The notify signal of the property is looked up through the meta-object. The "2" prefix
        // is what Qt's SIGNAL() macro adds, so the string form of QSignalSpy accepts the
        // signature.
        const QVariant before = row->property(property.toLatin1());
        const QByteArray notify = row->metaObject()
                                      ->property(row->metaObject()->indexOfProperty(property.toLatin1()))
                                      .notifySignal()
                                      .methodSignature();
        QSignalSpy shownAgain(row, QByteArray("2" + notify).constData());
        forget();
        // setProperty only reports that the declared property was written through its setter;
        // whether the item kept the value is checked below.
        QVERIFY(row->setProperty(property.toLatin1(), value));
        QCOMPARE(count(QStringLiteral("Services::CallSettingsObject::") + request), 0);
        // The value stays, and the notify signal fires once with the old value, so a view bound to
        // the property drops the refused input.
        QCOMPARE(row->property(property.toLatin1()), before);
        QCOMPARE(shownAgain.size(), 1);
        QCOMPARE(shownAgain.first().first(), before);
        QCOMPARE(row->getErrorText(), why);
        QVERIFY(!row->isWaiting());

        // A write the page takes replaces the reason.
        if (property == QLatin1String("numberOfRings"))
            row->setNumberOfRings(QStringLiteral("6"));
        else
            row->setForwardToPhoneNumber(QStringLiteral("+15550100"));
        QVERIFY(row->getErrorText().isEmpty());
        QVERIFY(settle());
    }

    // A refused change shows the server's error with a Reset link, which reads the service again.
    void forwardingReset()
    {
        QVERIFY(signIn());
        incoming();
        CallForwardingItem* always = forwarding(Id::CallForwardingAlways);
        // The service behind the row is the one armed to fail, so the refusal reaches this row.
        CallServicesDriver::failNextRequest(always->getCallSettingsObject(), 5, 500, QStringLiteral("Internal"));
        always->setActive(true);
        QVERIFY(settle());
        // The refused switch-on is undone and the server's error is shown.
        QVERIFY(!always->getActive());
        QCOMPARE(always->getErrorText(), QStringLiteral("Internal\nError Code: 500"));
        forget();
        // The link's signal is emitted directly, as a click would. It fetches only this row's
        // service, type 2.
        emit always->errorResetLinkClicked();
        QCOMPARE(calls("Services::CallSettingsHandler::fetchServiceContent"), QList<QVariantList>{{2}});
        QVERIFY(settle());
        QVERIFY(always->getErrorText().isEmpty());
    }

    // --- simultaneous ring ------------------------------------------------------------------------------------

    // A number typed into the entry line is added once, and the service takes the switch's state; the report
    // brings the new row and a fresh entry line.
    void ringAddNumber()
    {
        QVERIFY(signIn());
        incoming();
        SimultaneousRingDetailItem* entry = ringEntryLine();
        forget();
        // The same number is reported twice, as the comment below explains.
        entry->setPhoneNumber(QStringLiteral("+15550190"));
        // Return, then the focus leaving, report the number twice.
        entry->setPhoneNumber(QStringLiteral("+15550190"));
        QStringList asked;
        for (const QString& name : Driver::callNames())
            asked << name.section(QStringLiteral("::"), -1);
        // Only the last part of each recorded name is kept: exactly one addNewLocation, then one
        // setActive, so the repeat was not sent.
        QCOMPARE(asked, (QStringList{"addNewLocation", "setActive"}));
        // The number is added with true. The service is then set to false, the switch's current
        // state, which is off in the data file.
        QCOMPARE(calls("Controllers::SimultaneousRingController::addNewLocation"),
                 (QList<QVariantList>{{QStringLiteral("+15550190"), true}}));
        QCOMPARE(calls("Controllers::SimultaneousRingController::setActive"), (QList<QVariantList>{{false}}));
        // The entry line keeps the typed number until the report rebuilds the list. Meanwhile the
        // ring column, item(0, 0), waits.
        QCOMPARE(entry->getPhoneNumber(), QStringLiteral("+15550190"));
        QVERIFY(item(0, 0)->isWaiting());
        QVERIFY(settle());
        // The fourth row holds the new number with confirmation on, and a fresh, empty entry line
        // follows it.
        const QList<SimultaneousRingDetailItem*> rows = ringRows();
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows.at(2)->getPhoneNumber(), QStringLiteral("+15550190"));
        QVERIFY(rows.at(2)->getAnswerConfirmation());
        QVERIFY(ringEntryLine());
        QVERIFY(ringEntryLine()->getPhoneNumber().isEmpty());
        QCOMPARE(count("Controllers::SimultaneousRingController::addNewLocation"), 1);

        // An emptied entry line sends nothing.
        forget();
        // Emptying the entry line records no call at all.
        ringEntryLine()->setPhoneNumber(QString());
        QVERIFY(Driver::callNames().isEmpty());
    }

    // A core that reports at once, from inside the entry line's own signal: the rebuilt list replaces the entry
    // line, which goes only after its signal has ended.
    void ringRowsOutliveTheirSignal()
    {
        QVERIFY(signIn());
        incoming();
        // QPointer becomes null once the entry line is deleted, which tells whether it survived
        // its own signal.
        QPointer<SimultaneousRingDetailItem> entry = ringEntryLine();
        bool aliveInside = false;
        // The handler runs inside phoneNumberChanged and emits the controller's report at once,
        // like a core that answers synchronously. aliveInside records that the entry still
        // existed, with its number, after the rebuild.
        connect(entry.data(), &SimultaneousRingDetailItem::phoneNumberChanged, this, [&]() {
            emit ring()->serviceStatusReady();
            aliveInside = entry && entry->getPhoneNumber() == QLatin1String("+15550190");
        });
        entry->setPhoneNumber(QStringLiteral("+15550190"));
        QVERIFY(aliveInside);
        QVERIFY(entry);
        // The rebuilt list already has a new entry line, while the old one still exists.
        QVERIFY(ringEntryLine() != entry);
        QVERIFY(settle());
        // The old entry line is deleted only once the event loop runs, after its signal has
        // returned.
        QTRY_VERIFY(!entry);
        QCOMPARE(ringRows().size(), 4);
        QCOMPARE(count("Controllers::SimultaneousRingController::addNewLocation"), 1);
    }

    // Nine numbers leave room for the entry line, ten do not; an eleventh is never sent.
    void ringTenNumbers_data()
    {
        QTest::addColumn<int>("numbers");
        QTest::addColumn<bool>("entryLine");
        QTest::newRow("nine") << 9 << true;
        QTest::newRow("ten") << 10 << false;
    }
    void ringTenNumbers()
    {
        QFETCH(int, numbers);
        QFETCH(bool, entryLine);
        // The data file's number list is replaced before sign-in.
        changeServices([numbers](QJsonObject& services) {
            QJsonObject ring = services.value(QStringLiteral("simultaneousRing")).toObject();
            ring.insert(QStringLiteral("numbers"), ringNumbers(numbers));
            services.insert(QStringLiteral("simultaneousRing"), ring);
        });
        QVERIFY(signIn());
        incoming();
        // Rows are the server numbers plus one entry line when there is room: nine numbers give
        // ten rows, and ten numbers give ten rows without an entry line.
        QCOMPARE(ringRows().size(), numbers + (entryLine ? 1 : 0));
        QCOMPARE(bool(ringEntryLine()), entryLine);
        if (entryLine)
            return;
        forget();
        // With no entry line to type into, the provider's addNewSimultaneousRingDetail is called
        // by name through the meta-object. invokeMethod returns true only if that method exists,
        // and no addNewLocation may follow.
        QVERIFY(QMetaObject::invokeMethod(provider(), "addNewSimultaneousRingDetail",
                                          Q_ARG(QString, QStringLiteral("+15550399"))));
        QCOMPARE(count("Controllers::SimultaneousRingController::addNewLocation"), 0);
    }

    // The switch: without a number it only opens the group; off is sent; the server's state moves it and is not
    // sent back.
    void ringSwitchAndBox()
    {
        // An empty number list, so the switch has no numbers to turn on.
        changeServices([](QJsonObject& services) {
            QJsonObject ring = services.value(QStringLiteral("simultaneousRing")).toObject();
            ring.insert(QStringLiteral("numbers"), QJsonArray());
            services.insert(QStringLiteral("simultaneousRing"), ring);
        });
        QVERIFY(signIn());
        incoming();
        forget();
        // Switching on without a number only opens the group; nothing is sent.
        ringSwitch()->setOn(true);
        QVERIFY(Driver::callNames().isEmpty());
        // The first number turns the service on.
        ringEntryLine()->setPhoneNumber(QStringLiteral("+15550190"));
        // Adding the first number while the switch is on sends setActive true.
        QCOMPARE(calls("Controllers::SimultaneousRingController::setActive"), (QList<QVariantList>{{true}}));
        QVERIFY(settle());
        QCOMPARE(serverValue(QStringLiteral("simultaneousRing"), QStringLiteral("active")), QVariant(true));
        QVERIFY(ringSwitch()->isOn());

        forget();
        // Off is sent right away, as a single setActive false.
        ringSwitch()->setOn(false);
        QCOMPARE(calls("Controllers::SimultaneousRingController::setActive"), (QList<QVariantList>{{false}}));
        QVERIFY(settle());
        QCOMPARE(serverValue(QStringLiteral("simultaneousRing"), QStringLiteral("active")), QVariant(false));
        // The switch is turned on again, so the server changes below have a state to move.
        ringSwitch()->setOn(true);
        QVERIFY(settle());

        // Another device turns it off, and changes whether to ring while on a call.
        forget();
        // Both server changes move the items synchronously, before settle().
        QVERIFY(CallServicesDriver::changeOnServer(m_session, QStringLiteral("simultaneousRing"), QStringLiteral("active"),
                                                   false));
        QVERIFY(CallServicesDriver::changeOnServer(m_session, QStringLiteral("simultaneousRing"),
                                                   QStringLiteral("doNotRing"), false));
        QVERIFY(!ringSwitch()->isOn());
        QVERIFY(!item(Id::SimultaneousRingDontRingWhenOnACall)->isOn());
        QVERIFY(settle());
        // Nothing was sent back for either change.
        QCOMPARE(count("Controllers::SimultaneousRingController::setActive"), 0);
        QCOMPARE(count("Controllers::SimultaneousRingController::setDoNotRing"), 0);

        // The user's box is sent.
        item(Id::SimultaneousRingDontRingWhenOnACall)->setOn(true);
        QCOMPARE(calls("Controllers::SimultaneousRingController::setDoNotRing"), (QList<QVariantList>{{true}}));
        QVERIFY(settle());
        QCOMPARE(serverValue(QStringLiteral("simultaneousRing"), QStringLiteral("doNotRing")), QVariant(true));
    }

    // A refused number shows the error and no entry line until the next report, which the next showing of the
    // page brings.
    void ringAdditionRefused()
    {
        QVERIFY(signIn());
        incoming();
        // The next request of the ring controller is refused, so the addition fails with the
        // server's text and code.
        CallServicesDriver::failNextRequest(ring(), 5, 409, QStringLiteral("The number is already in the list"));
        ringEntryLine()->setPhoneNumber(QStringLiteral("+15550190"));
        QVERIFY(settle());
        SettingsItem* column = item(0, 0);
        // The error shows on the ring column, item(0, 0), since no row exists for the refused
        // number.
        QCOMPARE(column->getErrorText(), QStringLiteral("The number is already in the list\nError Code: 409"));
        // Two rows: the server's two numbers, without an entry line until the next report.
        QCOMPARE(ringRows().size(), 2);
        QVERIFY(!ringEntryLine());
        // Showing the page again fetches the status, and that report brings back the entry line
        // and clears the error.
        activate();
        QVERIFY(settle());
        QVERIFY(ringEntryLine());
        QVERIFY(column->getErrorText().isEmpty());
    }

    // Numbers the page refuses: nothing is sent and the row says why.
    void ringBadNumbers_data()
    {
        // existing selects the first server row instead of the entry line. typed is the refused
        // input.
        QTest::addColumn<bool>("existing");
        QTest::addColumn<QString>("typed");
        QTest::newRow("entry line, letters") << false << "555abc";
        QTest::newRow("entry line, spaces") << false << "555 0190";
        QTest::newRow("entry line, plus alone") << false << "+";
        QTest::newRow("number, plus inside") << true << "5+5";
        QTest::newRow("number, letters") << true << "x1";
    }
    void ringBadNumbers()
    {
        QFETCH(bool, existing);
        QFETCH(QString, typed);
        QVERIFY(signIn());
        incoming();
        // The first server row holds +15550177 in the data file, which the check below expects to
        // be shown again.
        SimultaneousRingDetailItem* row = existing ? ringRows().first() : ringEntryLine();
        forget();
        row->setPhoneNumber(typed);
        // Not only no addition: no call of any kind is recorded.
        QVERIFY(Driver::callNames().isEmpty());
        QCOMPARE(row->getErrorText(), PhoneNumberInput::invalidNumberText());
        if (existing)
            QCOMPARE(row->getPhoneNumber(), QStringLiteral("+15550177"));
        // The server still has its two numbers.
        QCOMPARE(serverValue(QStringLiteral("simultaneousRing"), QStringLiteral("numbers")).toList().size(), 2);
    }

    // A number's own values: its confirmation box, and its number, go to the server; the rows follow the report.
    void ringNumberDetails()
    {
        QVERIFY(signIn());
        incoming();
        SimultaneousRingDetailItem* first = ringRows().first();
        forget();
        // The box goes to the detail's own setActive, recorded under SimultaneousRingDetail, with
        // the number and the box's state.
        first->setAnswerConfirmation(true);
        QCOMPARE(calls("Controllers::SimultaneousRingDetail::setActive"),
                 (QList<QVariantList>{{QStringLiteral("+15550177"), true}}));
        QVERIFY(settle());
        QVERIFY(ringRows().first()->getAnswerConfirmation());
        // Emptying a server row's number removes it. After the report, two rows remain: the other
        // number and the entry line.
        ringRows().first()->setPhoneNumber(QString());
        QVERIFY(settle());
        QCOMPARE(ringRows().size(), 2);
        QCOMPARE(ringRows().first()->getPhoneNumber(), QStringLiteral("+15550178"));
    }

    // Without configuration value 234 no number offers the confirmation box; a number without digits gets no row.
    void ringWithoutConfirmation()
    {
        // Configuration 234 is turned off, and an entry with an empty number is put first, both
        // before sign-in.
        Driver::setSessionConfigValue(234, false);
        changeServices([](QJsonObject& services) {
            QJsonObject ring = services.value(QStringLiteral("simultaneousRing")).toObject();
            QJsonArray numbers = ring.value(QStringLiteral("numbers")).toArray();
            numbers.prepend(QJsonObject{{QStringLiteral("phoneNumber"), QString()}});
            ring.insert(QStringLiteral("numbers"), numbers);
            services.insert(QStringLiteral("simultaneousRing"), ring);
        });
        QVERIFY(signIn());
        incoming();
        const QList<SimultaneousRingDetailItem*> rows = ringRows();
        // Three rows: the two numbers with digits and the entry line. The empty entry got no row,
        // so the first row is the first real number.
        QCOMPARE(rows.size(), 3);
        for (const SimultaneousRingDetailItem* row : rows)
            QVERIFY(!row->getShowAnswerConfirmation());
        QCOMPARE(rows.first()->getPhoneNumber(), QStringLiteral("+15550177"));
    }

    // --- Anywhere ---------------------------------------------------------------------------------------------

    // A location typed into the entry line is added; its row comes with the report, and the entry line is
    // emptied.
    void anywhereAddLocation()
    {
        QVERIFY(signIn());
        incoming();
        CorvaneAnywhereLocationItem* entry = anywhereEntryLine();
        forget();
        entry->setPhoneNumber(QStringLiteral("+15550789"));
        // A new location is added with false and the typed number.
        QCOMPARE(calls("Controllers::CorvaneAnywhereController::addLocation"),
                 (QList<QVariantList>{{QStringLiteral("+15550789"), false}}));
        QVERIFY(settle());
        QCOMPARE(locationNumbers(), (QStringList{"+15550123", "+15550456", "+15550789"}));
        // The same entry object is emptied after the report, with no error, because it is not part
        // of the rebuilt column.
        QVERIFY(entry->getPhoneNumber().isEmpty());
        QVERIFY(entry->getErrorText().isEmpty());
        QCOMPARE(count("Controllers::CorvaneAnywhereController::addLocation"), 1);
    }

    // Locations the page refuses: nothing is sent and the line says why.
    void anywhereBadLocations_data()
    {
        // An empty row means the entry line; otherwise the number of the location row to retype.
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("why");
        // A number already in the list is refused with its own reason, unlike format errors.
        QTest::newRow("entry line, existing") << QString() << "+15550123" << PhoneNumberInput::locationExistsText();
        QTest::newRow("entry line, letters") << QString() << "555abc" << PhoneNumberInput::invalidNumberText();
        QTest::newRow("entry line, plus alone") << QString() << "+" << PhoneNumberInput::invalidNumberText();
        QTest::newRow("renumbered to an existing one") << "+15550456" << "+15550123"
                                                       << PhoneNumberInput::locationExistsText();
        QTest::newRow("renumbered with spaces") << "+15550456" << "555 0456" << PhoneNumberInput::invalidNumberText();
    }
    void anywhereBadLocations()
    {
        QFETCH(QString, row);
        QFETCH(QString, typed);
        QFETCH(QString, why);
        QVERIFY(signIn());
        incoming();
        CorvaneAnywhereLocationItem* line = row.isEmpty() ? anywhereEntryLine() : locationRow(row);
        forget();
        line->setPhoneNumber(typed);
        QVERIFY(Driver::callNames().isEmpty());
        QCOMPARE(line->getErrorText(), why);
        // A retyped row shows its old number again.
        if (!row.isEmpty())
            QCOMPARE(line->getPhoneNumber(), row);
        // Neither the page nor the server changed: still two locations.
        QCOMPARE(locationNumbers(), (QStringList{"+15550123", "+15550456"}));
        QCOMPARE(serverValue(QStringLiteral("anywhere"), QStringLiteral("locations")).toList().size(), 2);
    }

    // Emptying a location's number removes it; its row goes with the report, never while it still emits.
    void anywhereRemoveLocation()
    {
        QVERIFY(signIn());
        incoming();
        CorvaneAnywhereLocationItem* row = locationRow(QStringLiteral("+15550456"));
        // The location is taken before removal, so the handler can report exactly this one as
        // deleted.
        CVALocation* location = row->location();
        QPointer<CorvaneAnywhereLocationItem> guard(row);
        // A core that reports the removal at once, from inside the row's own signal.
        bool aliveInside = false;
        // The handler emits locationDeleted from inside the row's own signal, like a core
        // reporting at once.
        connect(row, &CorvaneAnywhereLocationItem::phoneNumberChanged, this, [&]() {
            emit anywhere()->locationDeleted(location);
            aliveInside = guard && guard->getPhoneNumber().isEmpty();
        });
        forget();
        row->setPhoneNumber(QString());
        QVERIFY(aliveInside);
        QVERIFY(guard);
        // The removal is sent with the row's old number.
        QCOMPARE(calls("Controllers::CorvaneAnywhereController::removeLocation"),
                 (QList<QVariantList>{{QStringLiteral("+15550456")}}));
        // The row has left the column at once, yet the object still exists; it is destroyed only
        // after the event loop runs.
        QCOMPARE(locationNumbers(), QStringList{"+15550123"});
        QVERIFY(settle());
        QTRY_VERIFY(!guard);
        QCOMPARE(locationNumbers(), QStringList{"+15550123"});
        QVERIFY(serverLocation(QStringLiteral("+15550456")).isEmpty());
    }

    // A new number re-creates the location: the new one takes the description and options of the old one, and
    // the old one goes only once the new one is there.
    void anywhereRenumber()
    {
        QVERIFY(signIn());
        incoming();
        CorvaneAnywhereLocationItem* home = locationRow(QStringLiteral("+15550456"));
        forget();
        // A renumber adds the new number first, with false, and does not yet remove the old one.
        home->setPhoneNumber(QStringLiteral("+15550457"));
        QCOMPARE(calls("Controllers::CorvaneAnywhereController::addLocation"),
                 (QList<QVariantList>{{QStringLiteral("+15550457"), false}}));
        QCOMPARE(count("Controllers::CorvaneAnywhereController::removeLocation"), 0);
        QVERIFY(settle());
        // The old location is removed only after the addition has been answered.
        QCOMPARE(calls("Controllers::CorvaneAnywhereController::removeLocation"),
                 (QList<QVariantList>{{QStringLiteral("+15550456")}}));
        QCOMPARE(locationNumbers(), (QStringList{"+15550123", "+15550457"}));
        // The new location carries the old description and options, and the old number is gone
        // from the server.
        const QVariantMap moved = serverLocation(QStringLiteral("+15550457"));
        QCOMPARE(moved.value(QStringLiteral("description")).toString(), QStringLiteral("Home office"));
        QVERIFY(moved.value(QStringLiteral("dontDivertCalls")).toBool());
        QVERIFY(moved.value(QStringLiteral("callControl")).toBool());
        QVERIFY(!moved.value(QStringLiteral("answerConfirmation")).toBool());
        QVERIFY(serverLocation(QStringLiteral("+15550456")).isEmpty());
        CorvaneAnywhereLocationItem* row = locationRow(QStringLiteral("+15550457"));
        QCOMPARE(row->getLocationDescription(), QStringLiteral("Home office"));
        QVERIFY(row->getCallControl());
        // The Mobile location is as it was.
        QCOMPARE(serverLocation(QStringLiteral("+15550123")).value(QStringLiteral("description")).toString(),
                 QStringLiteral("Mobile"));
    }

    // A re-creation the server refuses loses nothing: the old location stays, its row shows it again and why.
    void anywhereRenumberRefused()
    {
        QVERIFY(signIn());
        incoming();
        // The next Anywhere request is refused, and that request is the addition of the new
        // number.
        CallServicesDriver::failNextRequest(anywhere(), 5, 409, QStringLiteral("Taken"));
        locationRow(QStringLiteral("+15550456"))->setPhoneNumber(QStringLiteral("+15550457"));
        QVERIFY(settle());
        // The old location is never removed when the addition fails, so the list and the server
        // keep it with its details.
        QCOMPARE(count("Controllers::CorvaneAnywhereController::removeLocation"), 0);
        QCOMPARE(locationNumbers(), (QStringList{"+15550123", "+15550456"}));
        QCOMPARE(serverLocation(QStringLiteral("+15550456")).value(QStringLiteral("description")).toString(),
                 QStringLiteral("Home office"));
        CorvaneAnywhereLocationItem* home = locationRow(QStringLiteral("+15550456"));
        // The error shows on the retyped row, not on the entry line.
        QCOMPARE(home->getErrorText(), QStringLiteral("Taken\nError Code: 409"));
        QVERIFY(anywhereEntryLine()->getErrorText().isEmpty());
    }

    // A status report while a re-creation is on its way lists the locations as they are: no other location
    // takes the new number or the moved details.
    void anywhereListingDuringRenumber()
    {
        QVERIFY(signIn());
        incoming();
        // Answers are held, so the addition is still pending when the report below arrives.
        CallServicesDriver::setHoldAnswers(true);
        locationRow(QStringLiteral("+15550456"))->setPhoneNumber(QStringLiteral("+15550457"));
        // A status report during the renumber keeps the list as it is: the old number stays until
        // the addition is answered.
        emit anywhere()->serviceStatusReady();
        QCOMPARE(locationNumbers(), (QStringList{"+15550123", "+15550456"}));
        forget();
        CallServicesDriver::setHoldAnswers(false);
        QVERIFY(settle());
        // No save may target the other location, so the moved details went only to the new one.
        for (const QVariantList& args : calls("Controllers::CorvaneAnywhereController::saveLocationDetails"))
            QVERIFY2(args.first().toString() != QLatin1String("+15550123"), "the Mobile location was saved");
        const QVariantMap mobile = serverLocation(QStringLiteral("+15550123"));
        QCOMPARE(mobile.value(QStringLiteral("description")).toString(), QStringLiteral("Mobile"));
        QVERIFY(mobile.value(QStringLiteral("answerConfirmation")).toBool());
        QCOMPARE(serverLocation(QStringLiteral("+15550457")).value(QStringLiteral("description")).toString(),
                 QStringLiteral("Home office"));
        QCOMPARE(locationNumbers(), (QStringList{"+15550123", "+15550457"}));
    }

    // One box of a location saves all six values of that location.
    void anywhereLocationOption()
    {
        QVERIFY(signIn());
        incoming();
        forget();
        // One box changes one value, yet the save carries the full details of the location. The
        // other values are the row's current ones, such as the description and answer confirmation
        // from the data file.
        locationRow(QStringLiteral("+15550123"))->setCallControl(true);
        const QList<QVariantList> saves = calls("Controllers::CorvaneAnywhereController::saveLocationDetails");
        QCOMPARE(saves.size(), 1);
        QCOMPARE(saves.first().at(0).toString(), QStringLiteral("+15550123"));
        const QVariantMap details = saves.first().at(1).toMap();
        QCOMPARE(details.value(QStringLiteral("active")), QVariant(true));
        QCOMPARE(details.value(QStringLiteral("phoneNumber")), QVariant(QStringLiteral("+15550123")));
        QCOMPARE(details.value(QStringLiteral("description")), QVariant(QStringLiteral("Mobile")));
        QCOMPARE(details.value(QStringLiteral("dontDivertCalls")), QVariant(false));
        QCOMPARE(details.value(QStringLiteral("answerConfirmation")), QVariant(true));
        QCOMPARE(details.value(QStringLiteral("callControl")), QVariant(true));
        QVERIFY(settle());
        QVERIFY(serverLocation(QStringLiteral("+15550123")).value(QStringLiteral("callControl")).toBool());
        // The alert-all box.
        forget();
        // The alert-all box is sent at once through setAlertAll.
        item(Id::CorvaneAnywhereAlertAllLocationsClickToDial)->setOn(true);
        QCOMPARE(calls("Controllers::CorvaneAnywhereController::setAlertAll"), QList<QVariantList>{{true}});
        QVERIFY(settle());
        QCOMPARE(serverValue(QStringLiteral("anywhere"), QStringLiteral("alertAll")), QVariant(true));
    }

    // The switch turned off saves every active location as inactive; on sends nothing. An active location turns
    // it on; the service never turns it off.
    void anywhereSwitchFollowsLocations()
    {
        QVERIFY(signIn());
        // The second location is made active on the server before the page is built, so both
        // locations are active.
        QVERIFY(CallServicesDriver::changeAnywhereLocationOnServer(m_session, QStringLiteral("+15550456"),
                                                                   {{QStringLiteral("active"), true}}));
        QVERIFY(settle());
        incoming();
        forget();
        // Turning the switch off saves each active location, here two, each with active false.
        anywhereSwitch()->setOn(false);
        const QList<QVariantList> saves = calls("Controllers::CorvaneAnywhereController::saveLocationDetails");
        QCOMPARE(saves.size(), 2);
        for (const QVariantList& save : saves)
            QCOMPARE(save.at(1).toMap().value(QStringLiteral("active")), QVariant(false));
        QVERIFY(settle());
        QVERIFY(!serverLocation(QStringLiteral("+15550123")).value(QStringLiteral("active")).toBool());
        QVERIFY(!serverLocation(QStringLiteral("+15550456")).value(QStringLiteral("active")).toBool());
        QVERIFY(!anywhereSwitch()->isOn());

        forget();
        // Turning it on sends nothing, and it is set off again before the server changes below.
        anywhereSwitch()->setOn(true);
        QVERIFY(Driver::callNames().isEmpty());
        anywhereSwitch()->setOn(false);

        // Another device makes a location active: the switch follows, nothing is saved.
        QVERIFY(CallServicesDriver::changeAnywhereLocationOnServer(m_session, QStringLiteral("+15550123"),
                                                                   {{QStringLiteral("active"), true}}));
        QVERIFY(anywhereSwitch()->isOn());
        QVERIFY(locationRow(QStringLiteral("+15550123"))->getActive());
        // A location turned off on the server leaves the switch on.
        QVERIFY(CallServicesDriver::changeAnywhereLocationOnServer(m_session, QStringLiteral("+15550123"),
                                                                   {{QStringLiteral("active"), false}}));
        QVERIFY(anywhereSwitch()->isOn());
        QVERIFY(settle());
        QCOMPARE(count("Controllers::CorvaneAnywhereController::saveLocationDetails"), 0);
    }

    // Changes made elsewhere reach the rows and are not saved back; a failure without a row shows on the group.
    void anywhereFromElsewhere()
    {
        QVERIFY(signIn());
        incoming();
        forget();
        // A server change reaches the row's description synchronously.
        QVERIFY(CallServicesDriver::changeAnywhereLocationOnServer(m_session, QStringLiteral("+15550123"),
                                                                   {{QStringLiteral("description"), QStringLiteral("Car")}}));
        QCOMPARE(locationRow(QStringLiteral("+15550123"))->getLocationDescription(), QStringLiteral("Car"));
        // One location is added and one removed on the server. After settling, the list holds the
        // remaining one and the added one, in that order.
        QVERIFY(CallServicesDriver::addAnywhereLocationOnServer(
            m_session, {{QStringLiteral("phoneNumber"), QStringLiteral("+15550888")}, {QStringLiteral("active"), false}}));
        QVERIFY(CallServicesDriver::removeAnywhereLocationOnServer(m_session, QStringLiteral("+15550456")));
        QVERIFY(settle());
        QCOMPARE(locationNumbers(), (QStringList{"+15550123", "+15550888"}));
        QCOMPARE(count("Controllers::CorvaneAnywhereController::saveLocationDetails"), 0);
        QCOMPARE(count("Controllers::CorvaneAnywhereController::addLocation"), 0);
        QCOMPARE(count("Controllers::CorvaneAnywhereController::removeLocation"), 0);

        // A failed Anywhere fetch has no location row to show on, so the error appears on the
        // Anywhere column, item(0, 2).
        CallServicesDriver::failNextRequest(anywhere(), 3);
        activate();
        QVERIFY(settle());
        QCOMPARE(item(0, 2)->getErrorText(), QStringLiteral("Network error"));
        // The next successful activation clears that error.
        activate();
        QVERIFY(settle());
        QVERIFY(item(0, 2)->getErrorText().isEmpty());
    }

    // --- the session ------------------------------------------------------------------------------------------

    // The session closing while requests wait leaves nothing of the page waiting.
    void sessionClosingMidRequest()
    {
        QVERIFY(signIn());
        incoming();
        // Answers are held, so each of the five changes below stays pending.
        CallServicesDriver::setHoldAnswers(true);
        item(Id::DoNotDisturb)->setOn(true);
        forwarding(Id::CallForwardingAlways)->setForwardToPhoneNumber(QStringLiteral("+15550100"));
        item(Id::SimultaneousRingDontRingWhenOnACall)->setOn(false);
        item(Id::CorvaneAnywhereAlertAllLocationsClickToDial)->setOn(true);
        item(Id::RemoteOfficeNumber)->setValue(QStringLiteral("+15550999"));
        // One waiting item per change: the switch, the forwarding row, the box, the alert-all box
        // and the remote-office number.
        QCOMPARE(waitingIds().size(), 5);
        // Shutting down the session ends every wait at once, without the held answers.
        m_session->handleAboutToShutdown();
        QCOMPARE(waitingIds(), QList<int>{});
        // The shown values are the server's again.
        QVERIFY(!item(Id::DoNotDisturb)->isOn());
        QVERIFY(item(Id::SimultaneousRingDontRingWhenOnACall)->isOn());
    }

    // Texts: the ids without a text are quiet, others are logged unless asked quietly.
    void texts()
    {
        QVERIFY(signIn());
        incoming();
        // The log is cleared, so the counts below include only the lookups made here.
        log().clear();
        // Standalone items built on the page's provider, only for text lookups; they are not part
        // of the page.
        SettingsItem none(SettingsItemType::Column, provider(), Id::None, nullptr);
        SettingsItem detail(SettingsItemType::SimultaneousRingDetail, provider(), Id::SimultaneousRingDetail, nullptr);
        SettingsItem location(SettingsItemType::Column, provider(), Id::CorvaneAnywhereLocation, nullptr);
        // The ids None and SimultaneousRingDetail give empty text without a log line.
        QVERIFY(provider()->getDescriptionText(none, false).isEmpty());
        QVERIFY(provider()->getDescriptionText(detail, false).isEmpty());
        QVERIFY(!log().contains(QStringLiteral("Using text id")));
        // With true as the second argument the location id is looked up without a log line. With
        // false the same lookup logs one.
        QVERIFY(provider()->getDescriptionText(location, true).isEmpty());
        QVERIFY(!log().contains(QStringLiteral("Using text id")));
        QVERIFY(provider()->getDescriptionText(location, false).isEmpty());
        QCOMPARE(log().count(QStringLiteral("Using text id"), 4), 1);
        // A values lookup for a switch also logs, bringing the count to two.
        QVERIFY(provider()->getValues(*item(Id::DoNotDisturb), false).isEmpty());
        QCOMPARE(log().count(QStringLiteral("Using text id"), 4), 2);
        QCOMPARE(item(Id::RemoteOffice)->getDescription(), QStringLiteral("Remote Office"));
        QCOMPARE(item(Id::CallForwardingWhenUnreachable)->getDescription(), QStringLiteral("When not reachable"));
    }
};

HARNESS_TEST_MAIN(TestIncomingCallsPage)

#include "tst_incoming_calls_page.moc"
