/*
 * Drives a QML::ContactMouseOver card, and the card the main window shows, against a signed-in
 * test session. init signs in, builds the session objects, registers the session's avatar image
 * provider and creates a new card, which must activate before the test body runs. Tests give the
 * card a contact, and sometimes a timeline entry or an affiliation, show it, and read the text
 * property of QML items looked up by object name. Main-window tests build their own window through
 * activeMainWindow. cleanup tears down the card first, the window next and the session objects
 * last.
 */
#include <algorithm>
// The contact hover card: what it shows of a contact, a history entry and a chat participant, that every hover
// over the same contact keeps it up longer, that it hides itself 5 s after the last one and never closes; and the
// main window's card: where it goes beside the pointer, that resting on a contact shows it and that leaving the row
// or the window's activation hides it.

#include "qt_message_capture.h"
#include "session_objects_fixture.h"
#include "Providers/avatar_image_provider.h"
#include "Utils/image_provider_helper.h"
#include "Utils/string_helper.h"
#include "window_test_support.h"

#include "libqml/components/contact_mouse_over.h"
#include "libqml/components/main_window.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Settings/settings_model.h"

#include <harness/test_case.h>

#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Contacts/Properties.h>
#include <Orbic/Presence/PresenceData.h>
#include <Orbic/Data/CommsSessionParticipant.h>
#include <Orbic/Models/TimelineEntry.h>
#include <Orbic/Testing/Driver.h>

#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QPointer>
#include <QQuickItem>
#include <QLocale>
#include <QSignalSpy>
#include <QtMath>

#include <memory>

using Orbic::Testing::Driver;
using QML::ContactMouseOver;

class TestContactMouseOver : public Harness::TestCase
{
    Q_OBJECT

    SessionTest::SessionObjects m_objects;
    // Kept for the whole test so the avatar provider stays registered while the card's scene uses
    // it; cleanup resets it before the session objects.
    std::unique_ptr<Utils::ImageProviderHelper> m_imageProviders;
    // A new card is made in every init and destroyed first in cleanup, so no state carries from
    // one test to the next.
    std::unique_ptr<ContactMouseOver> m_card;
    std::unique_ptr<Providers::MenuActionProvider> m_actions;
    std::unique_ptr<Utils::Settings::SettingsModel> m_settingsModel;
    // A QPointer, so the delete in cleanup does nothing when no test built a window, and a window
    // destroyed elsewhere reads as null.
    QPointer<QML::MainWindow> m_window;

    // The main window of the session, shown and active.
    QML::MainWindow* activeMainWindow()
    {
        // The window is given raw pointers to these two objects, so they are held as members;
        // cleanup deletes the window before it resets them.
        m_actions = std::make_unique<Providers::MenuActionProvider>(nullptr);
        m_settingsModel = std::make_unique<Utils::Settings::SettingsModel>(nullptr, nullptr);
        m_window = new QML::MainWindow(m_objects.fixture->client.get(), m_objects.factory.get(), m_actions.get(),
                                       m_objects.session->historyTimelineSource(), m_objects.windowManager.get(),
                                       m_settingsModel.get(), false, nullptr);
        m_window->activate();
        // A fixed position, so the row and card coordinates read by the main-window tests start
        // from the same place on every run.
        m_window->setPosition(100, 50);
        m_window->show();
        m_window->requestActivate();
        // Returns null instead of failing, so callers wrap it in QVERIFY; qWaitForWindowActive
        // blocks until the window system reports the activation or the wait times out.
        return QTest::qWaitForWindowActive(m_window) ? m_window.data() : nullptr;
    }

    // The session's contact store: the tests read contacts 101 to 103 from it by id and add others
    // (900 to 902) through the driver.
    Orbic::Contacts::Contacts* store() const { return m_objects.session->contactsManager().Ptr(); }
    // Reads the text of the first item with this object name in the card; a missing item gives an
    // empty string, so absence is checked with WindowTest::item instead.
    QString text(const QString& name) const
    {
        QQuickItem* found = WindowTest::item(m_card.get(), name);
        return found ? found->property("text").toString() : QString();
    }
    // The contact is set before show, so the first exposed frame already holds its lines; returns
    // null when the card is never exposed, hence QVERIFY(showFor(...)).
    ContactMouseOver* showFor(QObject* contact)
    {
        m_card->setContact(contact);
        m_card->show();
        return QTest::qWaitForWindowExposed(m_card.get()) ? m_card.get() : nullptr;
    }

private slots:
    // Sets up the QML engine once for the whole case, before the first init.
    void initTestCase() { WindowTest::setUpEngine(this); }

    void init()
    {
        Harness::TestCase::init();
        // A failed sign-in stops the test here, before build() and before any card exists.
        QVERIFY(m_objects.signIn());
        m_objects.build();
        // The pictures, as the application adds them when a session opens.
        m_imageProviders = std::make_unique<Utils::ImageProviderHelper>(nullptr);
        m_imageProviders->addSessionImageProviders(m_objects.factory->createAvatarImageProvider(), nullptr);
        // The card is built from the session's factory, which activate needs; see
        // withoutAFactoryThereIsNoScene for a null one.
        m_card = std::make_unique<ContactMouseOver>(m_objects.factory.get(), nullptr);
        // activate builds the card's scene and returns false when it cannot; every test body
        // relies on a scene that is already built.
        QVERIFY(m_card->activate());
    }

    void cleanup()
    {
        // The card goes first, while the factory and session it was built from still exist.
        m_card.reset();
        delete m_window;
        m_settingsModel.reset();
        m_actions.reset();
        // Puts the reading-aid selection back to English after theReadingAidOfTheName switched it,
        // so later tests show no reading aid.
        Orbic::Contacts::IContact::initializeFuriganaSelected(QStringLiteral("en"));
        m_imageProviders.reset();
        m_objects.reset();
        Harness::TestCase::cleanup();
    }

    void withoutAFactoryThereIsNoScene()
    {
        // A card on the stack with no factory: activate must refuse, and the refusal must be
        // logged as a failed assertion.
        ContactMouseOver bare(nullptr, nullptr);
        QVERIFY(!bare.activate());
        QVERIFY(log().contains(QStringLiteral("m_Factory failed. Returning from failed assertion with return value"), 4));
    }

    void showsTheContact()
    {
        // Collects Qt warnings for the whole test; the final QVERIFY2 fails the test if any came
        // up and prints them one per line.
        TestSupport::QtWarningCapture warnings;
        Orbic::Contacts::IContact* ann = store()->getContact(101);
        // The presence is set through the driver before the card is shown, so the availability
        // line is built from it on first display.
        Driver::setPresenceState(ann, 7);
        QVERIFY(showFor(ann));
        // A tool-tip window that does not accept focus: showing it does not take the focus from
        // the window under the pointer.
        QVERIFY(m_card->flags() & Qt::ToolTip);
        QVERIFY(m_card->flags() & Qt::WindowDoesNotAcceptFocus);
        QCOMPARE(text(QStringLiteral("hoverName")), QStringLiteral("Ann Archer"));
        QCOMPARE(text(QStringLiteral("hoverAvailability")), QStringLiteral("Away"));
        QCOMPARE(text(QStringLiteral("hoverNumber")), QStringLiteral("Work: +1 555 0101"));
        // The chat address is only created in the extended form, so this checks that the item is
        // absent, not just empty.
        QVERIFY(!WindowTest::item(m_card.get(), QStringLiteral("hoverChatAddress")));
        QVERIFY(m_card->width() >= 200);

        // Going extended adds the chat address; the QTRY waits until the window's content item has
        // caught up with the root object's new size.
        m_card->setExtended(true);
        QCOMPARE(text(QStringLiteral("hoverChatAddress")), QStringLiteral("ann.archer@halvor.example"));
        QTRY_COMPARE(m_card->contentItem()->size(), m_card->rootObject()->size());
        QVERIFY(WindowTest::saveScreenshot(m_card.get(), QStringLiteral("hover_card")));
        QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(QLatin1Char('\n'))));
    }

    void namesAreShownAsTheyAre_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        // A name of up to 150 characters passes whole; at 151 it is cut to 150 and three dots are
        // added, so the limit is inclusive.
        QTest::newRow("markup stays text") << "<b>Bold</b> & co" << "<b>Bold</b> & co";
        QTest::newRow("150 characters") << QString(150, QLatin1Char('n')) << QString(150, QLatin1Char('n'));
        QTest::newRow("151 characters") << QString(151, QLatin1Char('n'))
                                        << QString(150, QLatin1Char('n')) + QStringLiteral("...");
    }

    void namesAreShownAsTheyAre()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        // Each data row runs between its own init and cleanup, so id 900 is added to a newly built
        // store every time.
        Orbic::Contacts::IContact* contact =
            Driver::addContact(store(), QJsonObject{{"id", 900}, {"displayName", name}, {"jid", "n@halvor.example"}});
        QVERIFY(showFor(contact));
        QCOMPARE(text(QStringLiteral("hoverName")), shown);
        QQuickItem* label = WindowTest::item(m_card.get(), QStringLiteral("hoverName"));
        // The plain-text format is what keeps markup such as <b> from being rendered.
        QCOMPARE(label->property("textFormat").toInt(), int(Qt::PlainText));
    }

    void aHistoryEntryShowsItsKind_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<bool>("missed");
        QTest::addColumn<QString>("line");
        // Direction 1 with missed set reads Missed, direction 0 Outgoing, direction 1 without
        // missed Incoming.
        QTest::newRow("missed") << 1 << true << "Missed Call +1 555 0101";
        QTest::newRow("outgoing") << 0 << false << "Outgoing Call +1 555 0101";
        QTest::newRow("incoming") << 1 << false << "Incoming Call +1 555 0101";
    }

    void aHistoryEntryShowsItsKind()
    {
        QFETCH(int, direction);
        QFETCH(bool, missed);
        QFETCH(QString, line);
        // Parented to the card, so the entry is destroyed when cleanup resets the card.
        Orbic::Models::TimelineEntry* entry = Driver::createTimelineEntry(0, direction, missed, false, m_card.get());
        // The entry is set before the contact is shown, so the card is already in history mode on
        // its first frame.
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
        // A plain member gets an empty line rather than a label.
        QTest::newRow("member: no line") << int(Orbic::Data::CommsSessionParticipant::Member) << "";
    }

    void affiliations()
    {
        QFETCH(int, affiliation);
        QFETCH(QString, line);
        // Setting the same affiliation twice must emit affiliationChanged only once, so the setter
        // only signals a real change.
        QSignalSpy changed(m_card.get(), &ContactMouseOver::affiliationChanged);
        m_card->setAffiliation(affiliation);
        m_card->setAffiliation(affiliation);
        QCOMPARE(changed.count(), 1);
        QVERIFY(showFor(store()->getContact(102)));
        QCOMPARE(text(QStringLiteral("hoverAffiliation")), line);
    }

    // The same contact again is no change, but keeps the card up for another 5 s.
    // A contact's presence beyond its state: the availability says whether the contact chose it by hand, the
    // published place comes with its time of day, and the extended card lists every device.
    void thePresenceInFull()
    {
        TestSupport::QtWarningCapture warnings;
        // From the expected lines below, contact 102 in the test store has an availability chosen
        // by hand, a status note, a place at UTC+01:00 and two devices.
        Orbic::Contacts::IContact* ben = store()->getContact(102);
        QVERIFY(showFor(ben));
        QCOMPARE(text(QStringLiteral("hoverAvailability")), QStringLiteral("Manual Away"));
        QCOMPARE(text(QStringLiteral("hoverStatus")), QStringLiteral("Back after lunch"));
        // The expected time of day is computed now at the place's +01:00 offset, so the
        // expectation does not depend on the machine's own time zone.
        const QString atOslo = Utils::StringHelper::timeToString(
            Utils::StringHelper::dateTimeAtUtcOffset(QStringLiteral("+01:00")).time());
        // Two spaces separate the place from its time of day.
        QCOMPARE(text(QStringLiteral("hoverLocation")), QStringLiteral("Oslo, NORWAY  ") + atOslo);
        // Device lines only appear in the extended card.
        QVERIFY(WindowTest::items(m_card.get(), QStringLiteral("hoverDevice")).isEmpty());

        m_card->setExtended(true);
        QStringList devices;
        for (QQuickItem* line : WindowTest::items(m_card.get(), QStringLiteral("hoverDevice")))
            devices << line->property("text").toString();
        QCOMPARE(devices, (QStringList{"desktop: Away (Back after lunch)", "phone: Available"}));
        // The card takes the width of its longest line at once, so that nothing is cut off.
        QQuickItem* address = WindowTest::item(m_card.get(), QStringLiteral("hoverChatAddress"));
        QVERIFY(address);
        // After resizeToContents the address's right edge, in scene coordinates, must sit at least
        // 2 pixels inside the card, and the window width must become the root width rounded up,
        // for example 241.3 to 242.
        m_card->resizeToContents();
        QVERIFY(address->mapToScene(QPointF(address->width(), 0)).x() <= m_card->width() - 2);
        QTRY_COMPARE(m_card->width(), qCeil(m_card->rootObject()->width()));
        QTRY_COMPARE(m_card->contentItem()->size(), QSizeF(m_card->size()));
        QVERIFY(WindowTest::saveScreenshot(m_card.get(), QStringLiteral("hover_card_extended")));

        // A place given with markup is shown as it was typed.
        Orbic::Contacts::IContact* zed = Driver::addContact(
            store(), QJsonObject{{"id", 902}, {"displayName", "Zed"}, {"jid", "zed@halvor.example"}, {"presence", 12},
                                 {"location", QJsonObject{{"manualLocation", "<i>Home</i>"}}}});
        QVERIFY(zed);
        // Set on the card that is already shown, without showing it again, so this checks that the
        // lines update in place.
        m_card->setContact(zed);
        QCOMPARE(text(QStringLiteral("hoverLocation")), QStringLiteral("<i>Home</i>"));
        QCOMPARE(WindowTest::item(m_card.get(), QStringLiteral("hoverLocation"))->property("textFormat").toInt(),
                 int(Qt::PlainText));
        QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(QLatin1Char('\n'))));
    }

    // With names going by their reading aid, the card shows it when it differs from the name.
    void theReadingAidOfTheName()
    {
        Orbic::Contacts::IContact* contact = Driver::addContact(
            store(), QJsonObject{{"id", 901}, {"displayName", "Yamada Taro"}, {"jid", "taro@halvor.example"}});
        contact->setField(Orbic::Contacts::Properties::PhoneticLastName, QStringLiteral("やまだ"));
        contact->setField(Orbic::Contacts::Properties::PhoneticFirstName, QStringLiteral("たろう"));
        QVERIFY(showFor(contact));
        // With the default English selection no reading aid is shown, even though both phonetic
        // fields are set.
        QVERIFY(!WindowTest::item(m_card.get(), QStringLiteral("hoverPhoneticName")));

        Orbic::Contacts::IContact::initializeFuriganaSelected(QStringLiteral("ja"));
        // Cleared and set again after the switch to Japanese, because setting the same contact is
        // no change (see everyHoverKeepsTheCardLonger) and would not rebuild the lines.
        m_card->setContact(nullptr);
        m_card->setContact(contact);
        // Last name first, joined by one space.
        QCOMPARE(text(QStringLiteral("hoverPhoneticName")), QStringLiteral("やまだ たろう"));
    }

    // A history entry shows when it happened.
    void aHistoryEntryShowsItsTime()
    {
        Orbic::Models::TimelineEntry* entry = Driver::createTimelineEntry(0, 1, false, false, m_card.get());
        m_card->setTimelineEntry(entry);
        QVERIFY(showFor(store()->getContact(101)));
        // Expected as the default QLocale's short format of the entry's time in local time.
        QCOMPARE(text(QStringLiteral("hoverEntryTime")),
                 QLocale().toString(entry->getTime().toLocalTime(), QLocale::ShortFormat));
        // A history entry shows no location line.
        QVERIFY(!WindowTest::item(m_card.get(), QStringLiteral("hoverLocation")));
    }

    // Beside the pointer, inside the screen's available area.
    void placement_data()
    {
        QTest::addColumn<QPoint>("cursor");
        QTest::addColumn<QSize>("area");
        QTest::addColumn<QPoint>("offset");
        // Card 220x90. Right: x+5+220 must fit, so 1375+225 = 1600 just fits and 1500 does not
        // (offset -225). Bottom: 950+90 > 1000 gives -90. When neither side fits (300 wide,
        // pointer at 150: 375 > 300 and 150-225 < 0), x is pinned 5 inside the left edge (-145)
        // and y moves 5 below (+5) or, near the bottom, 5 above the card (-95).
        const QSize screen(1600, 1000);
        QTest::newRow("room everywhere: right of the pointer") << QPoint(100, 100) << screen << QPoint(5, 0);
        QTest::newRow("near the right edge: left of it") << QPoint(1500, 100) << screen << QPoint(-225, 0);
        QTest::newRow("near the bottom: above it") << QPoint(100, 950) << screen << QPoint(5, -90);
        QTest::newRow("bottom right corner") << QPoint(1500, 950) << screen << QPoint(-225, -90);
        QTest::newRow("too narrow either side: inside the left edge, below")
            << QPoint(150, 100) << QSize(300, 1000) << QPoint(-145, 5);
        QTest::newRow("too narrow and near the bottom") << QPoint(150, 950) << QSize(300, 1000) << QPoint(-145, -95);
        QTest::newRow("exactly fitting on the right") << QPoint(1375, 100) << screen << QPoint(5, 0);
    }

    void placement()
    {
        QFETCH(QPoint, cursor);
        QFETCH(QSize, area);
        QFETCH(QPoint, offset);
        // A static function: it takes the cursor, the available area and the card size, and
        // returns the offset from the cursor, so it is checked without any window.
        QCOMPARE(QML::MainWindow::contactMouseOverOffset(cursor, area, QSize(220, 90)), offset);
    }

    // Resting the pointer on a contact of the main window's list shows the contact's card; leaving the row hides
    // it.
    void theMainWindowShowsTheCardOverAContact()
    {
        TestSupport::QtWarningCapture warnings;
        QVERIFY(activeMainWindow());
        // Before any hover, either the window has no card yet or its card is hidden.
        QVERIFY(!m_window->contactMouseOver() || !m_window->contactMouseOver()->isVisible());

        // The list view keeps delegates of its own (pooled or above the fold) in no particular child order: take
        // the top one of the rows really shown.
        QList<QQuickItem*> rows = WindowTest::items(m_window, QStringLiteral("contactRowMouse"));
        // Keeps only rows that are visible, have height and have their centre inside the window
        // vertically.
        rows.erase(std::remove_if(rows.begin(), rows.end(),
                                  [this](QQuickItem* r) {
                                      const QPointF c = r->mapToScene(QPointF(r->width() / 2, r->height() / 2));
                                      return !r->isVisible() || r->height() <= 0 || c.y() < 0 ||
                                             c.y() >= m_window->height();
                                  }),
                   rows.end());
        QVERIFY(!rows.isEmpty());
        // Sorted by their top in scene coordinates, so the first one is the topmost row that is
        // really shown.
        std::sort(rows.begin(), rows.end(), [](QQuickItem* a, QQuickItem* b) {
            return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y();
        });
        QQuickItem* row = rows.first();
        const QPoint inRow = row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint();
        // Only a move, with no press: the card has to come from the pointer resting on the row.
        QTest::mouseMove(m_window, inRow);
        // QTRY, since the card is not expected to be there synchronously after the move.
        QTRY_VERIFY(m_window->contactMouseOver() && m_window->contactMouseOver()->isVisible());
        ContactMouseOver* card = m_window->contactMouseOver();
        QVERIFY(card->contact());
        // The service banners above the list may have come in meanwhile and moved the rows: the card is for the
        // row under the pointer now.
        const auto under = std::find_if(rows.begin(), rows.end(), [&inRow](QQuickItem* r) {
            return r->mapRectToScene(QRectF(0, 0, r->width(), r->height())).contains(inRow);
        });
        QVERIFY(under != rows.end());
        QCOMPARE(card->contact()->property("name").toString(),
                 (*under)->parentItem()->parentItem()->property("contact").value<QObject*>()->property("name").toString());
        // A list row sets no history entry on the card.
        QVERIFY(!card->timelineEntry());
        // On the screen, inside its available area.
        const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
        QVERIFY(screen);
        QVERIFY(screen->availableGeometry().contains(QRect(card->position(), card->size())));
        QVERIFY(WindowTest::saveScreenshot(card, QStringLiteral("hover_card_main_window")));

        // Moving to the top middle of the window, 5 pixels down, leaves the row, which must hide
        // the card.
        QTest::mouseMove(m_window, QPoint(m_window->width() / 2, 5));
        QTRY_VERIFY(!card->isVisible());
        QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(QLatin1Char('\n'))));
    }

    // The card is for the window the user works in: not shown while another window has the focus, and hidden when
    // the main window loses the activation.
    void theCardFollowsTheWindowsActivation()
    {
        QVERIFY(activeMainWindow());
        Orbic::Contacts::IContact* ann = store()->getContact(101);
        // showContactMouseOver takes a QVariant holding a QObject pointer: a contact here, a
        // timeline entry below.
        m_window->showContactMouseOver(QVariant::fromValue<QObject*>(ann));
        ContactMouseOver* card = m_window->contactMouseOver();
        QVERIFY(card);
        QVERIFY(card->isVisible());
        QCOMPARE(card->contact(), ann);
        // A history entry shows its contact.
        Orbic::Models::TimelineEntry* entry = Driver::createTimelineEntry(0, 1, true, true, m_window);
        // The entry's contact is 103, so the card has to take its contact from the entry, not keep
        // the one it showed last.
        QVERIFY(Driver::setTimelineEntryContact(entry, store()->getContact(103), QStringLiteral("+1 555 0103")));
        m_window->showContactMouseOver(QVariant::fromValue<QObject*>(entry));
        QCOMPARE(card->contact(), store()->getContact(103));
        QCOMPARE(card->timelineEntry(), entry);

        // A plain QWindow that takes the activation, so the main window is no longer active.
        QWindow other;
        other.resize(100, 100);
        other.show();
        other.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QTRY_VERIFY(!card->isVisible());
        // Asked while another window is active, the main window leaves the card hidden.
        m_window->showContactMouseOver(QVariant::fromValue<QObject*>(ann));
        QVERIFY(!card->isVisible());
    }

    void everyHoverKeepsTheCardLonger()
    {
        Orbic::Contacts::IContact* ann = store()->getContact(101);
        // Counts contactChanged, to tell a real change from the same contact set again.
        QSignalSpy changed(m_card.get(), &ContactMouseOver::contactChanged);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(showFor(ann));
        QCOMPARE(changed.count(), 1);
        // Waits until more than 1.2 s of the countdown have passed: under 3800 ms left means over
        // 1200 ms gone.
        QTRY_VERIFY(m_card->remainingShowTime() < 3800);
        // The same contact again emits no contactChanged, but the remaining time is back above
        // 4500 ms, so the countdown restarted.
        m_card->setContact(ann);
        QCOMPARE(changed.count(), 1);
        QVERIFY(m_card->remainingShowTime() > 4500);
        const qint64 renewedAt = clock.elapsed();

        // 8 s leaves room for the restarted countdown plus slack.
        QTRY_VERIFY_WITH_TIMEOUT(!m_card->isVisible(), 8000);
        // Hidden no earlier than 4.5 s after the renewal, which a countdown still running from the
        // first show, under 3.8 s left, could not reach.
        QVERIFY(clock.elapsed() >= renewedAt + 4500);
        // A close request leaves the card to its owner.
        m_card->show();
        m_card->close();
        // Still visible after close(): the close request is refused.
        QVERIFY(m_card->isVisible());
    }
};

HARNESS_TEST_MAIN(TestContactMouseOver)
#include "tst_contact_mouse_over.moc"
