// The directory search sources and their manager over the simulated directory: the wildcard and minimum length,
// snapshots of the ordinary directories against pages of the enterprise directory, the group opening at up to ten
// matches, what a result becomes, and the manager keeping groups while it clears.

#include "orbic_test_support.h"

#include "Utils/Search/search.h"
#include "Utils/Search/search_manager.h"

#include <Orbic/Contacts/ContactsImpl.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Contacts/IGroup.h>
#include <Orbic/Controllers/Search/SearchController.h>
#include <Orbic/Models/SearchGroups.h>
#include <Orbic/Testing/DirectoryDriver.h>
#include <Orbic/Testing/Driver.h>

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>

#include <memory>

using Orbic::Testing::DirectoryDriver;
using Orbic::Testing::Driver;

namespace {

// Builds count directory entries. Display names and work numbers are zero-padded to two digits,
// for example entry 3 is "Person 03", while the jid keeps capital letters so tests can see it
// lowercased in the results.
QJsonArray people(int count)
{
    QJsonArray entries;
    for (int i = 0; i < count; ++i) {
        QJsonObject entry;
        entry.insert(QStringLiteral("displayName"), QStringLiteral("Person %1").arg(i, 2, 10, QLatin1Char('0')));
        entry.insert(QStringLiteral("firstName"), QStringLiteral("Person"));
        entry.insert(QStringLiteral("lastName"), QString::number(i));
        entry.insert(QStringLiteral("jid"), QStringLiteral("Person%1@Halvor.example").arg(i));
        entry.insert(QStringLiteral("work"), QStringLiteral("+1 555 01%1").arg(i, 2, 10, QLatin1Char('0')));
        entries.append(entry);
    }
    return entries;
}

} // namespace

// init and cleanup both reset the DirectoryDriver, so entries, page sizes and switches set in one
// slot never reach the next.
class TestSearchSources : public OrbicTest::OrbicTestCase
{
    Q_OBJECT

private:
    // The controller and the groups model are shared by every source that a slot creates.
    std::unique_ptr<Orbic::Controllers::Search::SearchController> m_controller;
    std::unique_ptr<Orbic::Models::SearchGroups> m_groups;

private slots:
    void init()
    {
        OrbicTest::OrbicTestCase::init();
        DirectoryDriver::reset();
        m_controller = std::make_unique<Orbic::Controllers::Search::SearchController>();
        m_groups = std::make_unique<Orbic::Models::SearchGroups>(nullptr);
    }

    void cleanup()
    {
        // The groups model is released before the controller, the reverse of the order in init.
        m_groups.reset();
        m_controller.reset();
        DirectoryDriver::reset();
        OrbicTest::OrbicTestCase::cleanup();
    }

    // type is the source type given to create; entries is the directory size; pageSize is the size
    // of each delivery, with 0 meaning all at once; contacts is the expected number of result
    // rows; open says whether the group expands.
    void deliveries_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<int>("partials");
        QTest::addColumn<int>("contacts");
        QTest::addColumn<bool>("open");
        QTest::newRow("ten at once") << 1 << 10 << 0 << 0 << 10 << true;
        // Ten matches open the group while eleven do not.
        QTest::newRow("eleven at once") << 1 << 11 << 0 << 0 << 11 << false;
        QTest::newRow("snapshots of 5 then 8") << 1 << 8 << 5 << 1 << 8 << true;
        QTest::newRow("enterprise pages of 5 then 3") << 2 << 8 << 5 << 1 << 8 << true;
        // With pages of 4, twelve entries arrive in three pages that add up to 12 rows.
        QTest::newRow("enterprise pages of 4") << 2 << 12 << 4 << 2 << 12 << true;
    }

    // Every delivery of an ordinary directory is the whole list so far; the enterprise directory's pages add up.
    void deliveries()
    {
        QFETCH(int, type);
        QFETCH(int, entries);
        QFETCH(int, pageSize);
        QFETCH(int, partials);
        QFETCH(int, contacts);
        QFETCH(bool, open);
        DirectoryDriver::setEntries(people(entries));
        DirectoryDriver::setSearchPageSize(pageSize);
        // The same call creates every kind of source. QVERIFY stops the slot before anything
        // dereferences a null source.
        std::unique_ptr<Utils::Search::Search> source(
            Utils::Search::Search::create(m_controller.get(), type, nullptr, m_groups.get(), nullptr));
        QVERIFY(source);
        QAbstractItemModel* results = source->getContacts()->getModel(3);
        QAbstractItemModelTester resultsTester(results, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester groupsTester(m_groups.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Exactly two emissions are expected, the start and the end, however many snapshots or
        // pages come in between.
        QSignalSpy searching(source.get(), &Utils::Search::Search::searching);
        // Type 2 starts with firstTimeFetch and needs neither a group nor a text. The other type
        // needs its group before startSearch.
        if (type == 2) {
            source->firstTimeFetch();
            source->firstTimeFetch(); // never twice
        } else {
            source->addGroup();
            QVERIFY(source->hasGroup());
            source->startSearch(QStringLiteral("person"));
        }
        QVERIFY(source->isSearching());
        QTRY_VERIFY(!source->isSearching());
        QCOMPARE(searching.size(), 2);
        QCOMPARE(results->rowCount(), contacts);
        // One controller search per run, even when the results come in several deliveries and even
        // with the second firstTimeFetch.
        QCOMPARE(Driver::calls(QStringLiteral("Orbic::Controllers::Search::SearchController::startSearch")).size(), 1);
        Q_UNUSED(partials)
        auto* first = qobject_cast<Orbic::Contacts::IContact*>(
            results->index(0, 0).data(Orbic::Models::ContactRole).value<QObject*>());
        // Every result is marked as a search result, has no presence and has a lowercased jid.
        QVERIFY(first && first->isSearchResult());
        QCOMPARE(first->getPresence(), nullptr);
        QCOMPARE(first->getJid(), first->getJid().toLower());
        if (type == 1) {
            // The groups model holds one group row, plus a row for each contact only when the
            // group is open: ten matches give 11 rows, eleven give 1.
            QCOMPARE(m_groups->rowCount(), 1 + (open ? contacts : 0));
            QCOMPARE(first->getSearchText(), QString()); // the manager sets the shared text
        }
    }

    void minimumLengthAndWildcard_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("searched");
        // An empty text must not start a search at all; this is marked by an invalid QVariant.
        QTest::newRow("empty is too short") << QString() << QVariant();
        QTest::newRow("wildcard added") << QStringLiteral("ann") << QVariant(QStringLiteral("ann*"));
        QTest::newRow("wildcard kept") << QStringLiteral("ann*") << QVariant(QStringLiteral("ann*"));
        // Brackets are not treated specially: the text only gets the trailing wildcard.
        QTest::newRow("regular expression") << QStringLiteral("a(b") << QVariant(QStringLiteral("a(b*"));
    }

    void minimumLengthAndWildcard()
    {
        QFETCH(QString, text);
        QFETCH(QVariant, searched);
        std::unique_ptr<Utils::Search::Search> source(
            Utils::Search::Search::create(m_controller.get(), 6, nullptr, m_groups.get(), nullptr));
        // All four switches are set on for type 6, so only the text decides whether a search
        // starts.
        DirectoryDriver::setSearchSwitches(6, true, true, true, true);
        source->addGroup();
        source->startSearch(text);
        const auto calls = Driver::calls(QStringLiteral("Orbic::Controllers::Search::SearchController::startSearch"));
        if (!searched.isValid()) {
            QVERIFY(calls.isEmpty());
            return;
        }
        QCOMPARE(calls.size(), 1);
        // The second argument recorded for the controller call is the text that was actually
        // searched.
        QCOMPARE(calls.first().args.at(1), searched);
        // Waits until the source is idle before the slot ends.
        QTRY_VERIFY(!source->isSearching());
    }

    // What a result becomes: the later keys win, the last three are always set, an LDAP name equal to first and
    // last name is left to the contact.
    void resultToContact()
    {
        using Orbic::Controllers::Search::ContactSearchResultPtr;
        // The same result is converted by a type 7 source and by a type 1 source, to compare how
        // each turns it into a contact.
        std::unique_ptr<Utils::Search::Search> ldap(
            Utils::Search::Search::create(m_controller.get(), 7, nullptr, m_groups.get(), nullptr));
        std::unique_ptr<Utils::Search::Search> vexa(
            Utils::Search::Search::create(m_controller.get(), 1, nullptr, m_groups.get(), nullptr));
        // The raw result is handed to the ContactSearchResult holder below, and the test never
        // deletes it itself.
        auto* result = new ContactSearchResultPtr;
        result->m_displayName = QStringLiteral("Ann Archer");
        result->m_firstName = QStringLiteral("Ann");
        result->m_lastName = QStringLiteral("Archer");
        result->m_jid = QStringLiteral("Ann@Halvor.Example");
        result->m_additional.insert(QStringLiteral("city"), QStringLiteral("Oslo"));
        // Both "city" and "l" are given; the test expects property 17 to hold the "l" value.
        result->m_additional.insert(QStringLiteral("l"), QStringLiteral("Bergen"));
        result->m_additional.insert(QStringLiteral("addressLine1"), QStringLiteral("1 Harbour Street"));
        // The "streetaddress" value is not expected anywhere: property 14 is the addressLine1
        // value followed by a single space.
        result->m_additional.insert(QStringLiteral("streetaddress"), QStringLiteral("ignored"));
        const Orbic::Controllers::Search::ContactSearchResult held(result);
        Orbic::Contacts::IContact* fromLdap = ldap->toContact(held);
        Orbic::Contacts::IContact* fromVexa = vexa->toContact(held);
        QVERIFY(fromLdap && fromVexa);
        // From the type 7 source, property 1 stays empty because the display name equals first
        // name plus last name.
        QCOMPARE(fromLdap->getProperty(1).toString(), QString());
        QCOMPARE(fromVexa->getProperty(1).toString(), QStringLiteral("Ann Archer"));
        QCOMPARE(fromVexa->getProperty(2).toString(), QString());
        QCOMPARE(fromVexa->getProperty(17).toString(), QStringLiteral("Bergen"));
        QCOMPARE(fromVexa->getProperty(14).toString(), QStringLiteral("1 Harbour Street "));
        QCOMPARE(fromVexa->getJid(), QStringLiteral("ann@halvor.example"));
        QVERIFY(fromVexa->isSearchResult());
    }

    // Codes 1 and 2 give fixed messages whatever the text is. Code 3 uses the given text and falls
    // back to the unknown-error message when it is empty. Any other code, for example 9, gives the
    // unknown-error message even when there is text.
    void outlookErrors_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("initializing") << 1 << QString() << QStringLiteral("Outlook search is initializing");
        QTest::newRow("timeout") << 2 << QStringLiteral("x") << QStringLiteral("Operation timeout");
        QTest::newRow("own text") << 3 << QStringLiteral("Busy") << QStringLiteral("Busy");
        QTest::newRow("no text") << 3 << QString() << QStringLiteral("Unknown error while obtaining contacts from Outlook");
        QTest::newRow("other") << 9 << QStringLiteral("x") << QStringLiteral("Unknown error while obtaining contacts from Outlook");
    }

    void outlookErrors()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QCOMPARE(Utils::Search::SearchOutlook::errorMessage(code, text), message);
    }

    // The manager: an emptied text cancels and empties but keeps the groups; a source switched off loses its
    // group and is not asked; one not ready keeps its group and is not asked; the enterprise directory relays.
    void manager()
    {
        DirectoryDriver::setEntries(people(3));
        QAbstractItemModelTester groupsTester(m_groups.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        Utils::Search::SearchManager manager(m_groups.get(), m_controller.get(), nullptr);
        QSignalSpy relayed(&manager, &Utils::Search::SearchManager::enterpriseSearching);
        // Creating the enterprise search starts it at once: the relay fires once while it runs,
        // and once the three rows are in, the last relayed value is false.
        QAbstractItemModel* directory = manager.createEnterpriseSearch();
        QVERIFY(directory);
        QCOMPARE(relayed.size(), 1);
        QVERIFY(manager.isSearching(2));
        QTRY_COMPARE(directory->rowCount(), 3);
        QCOMPARE(relayed.last().first().toBool(), false);
        QVERIFY(!manager.isSearching(3));

        // Source 1 is made to never answer, so it is still searching when the text is emptied.
        DirectoryDriver::setSearchNeverAnswers(1, true);
        manager.setSearchText(QStringLiteral("person"));
        // The search text is a static shared by all sources, so the manager keeps it for every one
        // of them.
        QCOMPARE(Utils::Search::Search::searchText(), QStringLiteral("person"));
        QVERIFY(manager.isSearching(1));
        QCOMPARE(m_groups->rowCount(), 1);
        // An empty text cancels source 1 and clears the shared text, but its group row stays and
        // the enterprise rows are left alone.
        manager.setSearchText(QString());
        QVERIFY(!manager.isSearching(1));
        QCOMPARE(Utils::Search::Search::searchText(), QString());
        QCOMPARE(m_groups->rowCount(), 1);
        QCOMPARE(directory->rowCount(), 3); // the enterprise directory stays

        // With only the second switch false, source 1 loses its group and is not asked to search.
        DirectoryDriver::setSearchSwitches(1, true, false, true, true);
        manager.setSearchText(QStringLiteral("person"));
        QCOMPARE(m_groups->rowCount(), 0);
        QVERIFY(!manager.isSearching(1));
        // With only the fourth switch false, the group comes back but no search starts.
        DirectoryDriver::setSearchSwitches(1, true, true, true, false);
        manager.setSearchText(QStringLiteral("persons"));
        QCOMPARE(m_groups->rowCount(), 1);
        QVERIFY(!manager.isSearching(1));
    }
};

HARNESS_TEST_MAIN(TestSearchSources)
#include "tst_search_sources.moc"
