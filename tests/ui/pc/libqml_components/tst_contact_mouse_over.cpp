// The contact hover card: what it shows of a contact, a history entry and a chat participant, that every hover
// over the same contact keeps it up longer, that it hides itself 5 s after the last one and never closes.

#include "qt_message_capture.h"
#include "session_objects_fixture.h"
#include "Providers/avatar_image_provider.h"
#include "Utils/image_provider_helper.h"
#include "window_test_support.h"

#include "libqml/components/contact_mouse_over.h"

#include <harness/test_case.h>

#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Data/CommsSessionParticipant.h>
#include <Orbic/Models/TimelineEntry.h>
#include <Orbic/Testing/Driver.h>

#include <QElapsedTimer>
#include <QPointer>
#include <QQuickItem>
#include <QSignalSpy>

#include <memory>

using Orbic::Testing::Driver;
using QML::ContactMouseOver;

class TestContactMouseOver : public Harness::TestCase
{
    Q_OBJECT

    SessionTest::SessionObjects m_objects;
    std::unique_ptr<Utils::ImageProviderHelper> m_imageProviders;
    std::unique_ptr<ContactMouseOver> m_card;

    Orbic::Contacts::Contacts* store() const { return m_objects.session->contactsManager().Ptr(); }
    QString text(const QString& name) const
    {
        QQuickItem* found = WindowTest::item(m_card.get(), name);
        return found ? found->property("text").toString() : QString();
    }
    ContactMouseOver* showFor(QObject* contact)
    {
        m_card->setContact(contact);
        m_card->show();
        return QTest::qWaitForWindowExposed(m_card.get()) ? m_card.get() : nullptr;
    }

private slots:
    void initTestCase() { WindowTest::setUpEngine(this); }

    void init()
    {
        Harness::TestCase::init();
        QVERIFY(m_objects.signIn());
        m_objects.build();
        // The pictures, as the application adds them when a session opens.
        m_imageProviders = std::make_unique<Utils::ImageProviderHelper>(nullptr);
        m_imageProviders->addSessionImageProviders(m_objects.factory->createAvatarImageProvider(), nullptr);
        m_card = std::make_unique<ContactMouseOver>(m_objects.factory.get(), nullptr);
        QVERIFY(m_card->activate());
    }

    void cleanup()
    {
        m_card.reset();
        m_imageProviders.reset();
        m_objects.reset();
        Harness::TestCase::cleanup();
    }

    void withoutAFactoryThereIsNoScene()
    {
        ContactMouseOver bare(nullptr, nullptr);
        QVERIFY(!bare.activate());
        QVERIFY(log().contains(QStringLiteral("m_Factory failed. Returning from failed assertion with return value"), 4));
    }

    void showsTheContact()
    {
        TestSupport::QtWarningCapture warnings;
        Orbic::Contacts::IContact* ann = store()->getContact(101);
        Driver::setPresenceState(ann, 7);
        QVERIFY(showFor(ann));
        QVERIFY(m_card->flags() & Qt::ToolTip);
        QVERIFY(m_card->flags() & Qt::WindowDoesNotAcceptFocus);
        QCOMPARE(text(QStringLiteral("hoverName")), QStringLiteral("Ann Archer"));
        QCOMPARE(text(QStringLiteral("hoverAvailability")), QStringLiteral("Away"));
        QCOMPARE(text(QStringLiteral("hoverNumber")), QStringLiteral("Work: +1 555 0101"));
        QVERIFY(!WindowTest::item(m_card.get(), QStringLiteral("hoverChatAddress")));
        QVERIFY(m_card->width() >= 200);

        m_card->setExtended(true);
        QCOMPARE(text(QStringLiteral("hoverChatAddress")), QStringLiteral("ann.archer@halvor.example"));
        QVERIFY(WindowTest::saveScreenshot(m_card.get(), QStringLiteral("hover_card")));
        QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(QLatin1Char('\n'))));
    }

    void namesAreShownAsTheyAre_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("markup stays text") << "<b>Bold</b> & co" << "<b>Bold</b> & co";
        QTest::newRow("150 characters") << QString(150, QLatin1Char('n')) << QString(150, QLatin1Char('n'));
        QTest::newRow("151 characters") << QString(151, QLatin1Char('n'))
                                        << QString(150, QLatin1Char('n')) + QStringLiteral("...");
    }

    void namesAreShownAsTheyAre()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        Orbic::Contacts::IContact* contact =
            Driver::addContact(store(), QJsonObject{{"id", 900}, {"displayName", name}, {"jid", "n@halvor.example"}});
        QVERIFY(showFor(contact));
        QCOMPARE(text(QStringLiteral("hoverName")), shown);
        QQuickItem* label = WindowTest::item(m_card.get(), QStringLiteral("hoverName"));
        QCOMPARE(label->property("textFormat").toInt(), int(Qt::PlainText));
    }

    void aHistoryEntryShowsItsKind_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<bool>("missed");
        QTest::addColumn<QString>("line");
        QTest::newRow("missed") << 1 << true << "Missed Call +1 555 0101";
        QTest::newRow("outgoing") << 0 << false << "Outgoing Call +1 555 0101";
        QTest::newRow("incoming") << 1 << false << "Incoming Call +1 555 0101";
    }

    void aHistoryEntryShowsItsKind()
    {
        QFETCH(int, direction);
        QFETCH(bool, missed);
        QFETCH(QString, line);
        Orbic::Models::TimelineEntry* entry = Driver::createTimelineEntry(0, direction, missed, false, m_card.get());
        m_card->setTimelineEntry(entry);
        QVERIFY(showFor(store()->getContact(101)));
        QCOMPARE(text(QStringLiteral("hoverEntry")), line);
        // A history entry shows no status.
        QVERIFY(!WindowTest::item(m_card.get(), QStringLiteral("hoverAvailability")));
    }

    void affiliations_data()
    {
        QTest::addColumn<int>("affiliation");
        QTest::addColumn<QString>("line");
        QTest::newRow("pending") << int(Orbic::Data::CommsSessionParticipant::Pending) << "pending chat";
        QTest::newRow("owner") << int(Orbic::Data::CommsSessionParticipant::Owner) << "owner";
        QTest::newRow("admin") << int(Orbic::Data::CommsSessionParticipant::Admin) << "moderator";
        QTest::newRow("member: no line") << int(Orbic::Data::CommsSessionParticipant::Member) << "";
    }

    void affiliations()
    {
        QFETCH(int, affiliation);
        QFETCH(QString, line);
        QSignalSpy changed(m_card.get(), &ContactMouseOver::affiliationChanged);
        m_card->setAffiliation(affiliation);
        m_card->setAffiliation(affiliation);
        QCOMPARE(changed.count(), 1);
        QVERIFY(showFor(store()->getContact(102)));
        QCOMPARE(text(QStringLiteral("hoverAffiliation")), line);
    }

    // The same contact again is no change, but keeps the card up for another 5 s.
    void everyHoverKeepsTheCardLonger()
    {
        Orbic::Contacts::IContact* ann = store()->getContact(101);
        QSignalSpy changed(m_card.get(), &ContactMouseOver::contactChanged);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(showFor(ann));
        QCOMPARE(changed.count(), 1);
        QTRY_VERIFY(m_card->remainingShowTime() < 3800);
        m_card->setContact(ann);
        QCOMPARE(changed.count(), 1);
        QVERIFY(m_card->remainingShowTime() > 4500);
        const qint64 renewedAt = clock.elapsed();

        QTRY_VERIFY_WITH_TIMEOUT(!m_card->isVisible(), 8000);
        QVERIFY(clock.elapsed() >= renewedAt + 4500);
        // A close request leaves the card to its owner.
        m_card->show();
        m_card->close();
        QVERIFY(m_card->isVisible());
    }
};

HARNESS_TEST_MAIN(TestContactMouseOver)
#include "tst_contact_mouse_over.moc"
