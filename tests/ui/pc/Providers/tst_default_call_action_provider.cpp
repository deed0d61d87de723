// The default call action: which kind of call becomes the default at sign-in from the kinds the session offers and
// the stored choice, the "Dialing Service" menu that lets the user change it, and what is stored when.

#include <harness/marking_translator.h>
#include <harness/test_case.h>

#include "orbic_test_support.h"
#include "session_objects_fixture.h"

#include "Providers/default_call_action_provider.h"
#include "Providers/factory.h"

#include <Orbic/Actions/Action.h>
#include <Orbic/Settings.h>
#include <Orbic/Testing/Driver.h>

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTranslator>

#include <memory>

using Orbic::Actions::Action;
using Orbic::Testing::Driver;
using Providers::DefaultCallActionProvider;

namespace {

// Settings key under which the chosen call kind is stored as its Action id: 4 for Call, 5 for Call
// from Phone and 6 for Video Call in these tests.
const QString KKey = QStringLiteral("settings/defaultCallAction");

QVariant stored()
{
    // Gives an invalid QVariant when the key has never been written.
    return Orbic::Settings(Orbic::Settings::UserSettings).value(KKey);
}

// The stored choice as a number, -1 when none is stored.
int storedChoiceNow()
{
    const QVariant value = stored();
    return value.isValid() ? value.toInt() : -1;
}

QStringList entryTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << action->text();
    return texts;
}

QStringList checkedTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (action->isChecked())
            texts << action->text();
    }
    return texts;
}

// Returns the first entry whose text matches exactly, or null when no entry does.
QAction* entryNamed(const QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

} // namespace

class TestDefaultCallActionProvider : public Harness::TestCase
{
    Q_OBJECT

private:
    // Session objects shared by the tests and reset in cleanup, so each test signs in afresh.
    SessionTest::SessionObjects m_objects;

    // A signed-in session offering the given call kinds (and chat), with the stored choice (invalid: none) and
    // its factory.
    bool signIn(const QList<int>& kinds, const QVariant& storedChoice)
    {
        // Chat is always offered in addition to the given kinds, including in the row with no kind
        // of call at all.
        QList<int> offered = kinds;
        offered << int(Action::Chat);
        Driver::setOfferedActions(offered);
        if (!m_objects.signIn())
            return false;
        // The choice is written after sign-in but before build() makes the factory, so initialize
        // finds it already stored.
        if (storedChoice.isValid())
            Orbic::Settings(Orbic::Settings::UserSettings).setValue(KKey, storedChoice);
        m_objects.build();
        return true;
    }

private slots:
    // Each test starts from a reset Driver with zero delays.
    void init()
    {
        Harness::TestCase::init();
        Driver::reset();
        Driver::setZeroDelays();
    }
    void cleanup()
    {
        m_objects.reset();
        Driver::reset();
        Harness::TestCase::cleanup();
    }

    // With kinds {4, 5} and 6 stored, 6 is not offered, so the default falls to 4, and building
    // the menu stores 4 over the old 6. With nothing stored, the first offered kind in the order
    // 4, 5, 6 wins: {5, 6} gives 5. A single kind gives no menu and leaves the stored value alone,
    // even 6 with only 4 offered. No kind at all gives default 0 and leaves the stored 4.
    void defaultAtSignIn_data()
    {
        QTest::addColumn<QList<int>>("kinds");
        QTest::addColumn<int>("storedChoice"); // -1: nothing stored
        QTest::addColumn<int>("expected");
        QTest::addColumn<QStringList>("menu");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<int>("storedAfterMenu");
        QTest::newRow("only call") << QList<int>{4} << -1 << 4 << QStringList() << QString() << -1;
        QTest::newRow("only call, video stored") << QList<int>{4} << 6 << 4 << QStringList() << QString() << 6;
        QTest::newRow("call and video, video stored")
            << QList<int>{4, 6} << 6 << 6 << QStringList{"Call", "Video Call"} << "Video Call" << 6;
        QTest::newRow("phone and video, nothing stored")
            << QList<int>{5, 6} << -1 << 5 << QStringList{"Call from Phone", "Video Call"} << "Call from Phone" << 5;
        QTest::newRow("stored video no longer offered")
            << QList<int>{4, 5} << 6 << 4 << QStringList{"Call", "Call from Phone"} << "Call" << 4;
        QTest::newRow("all three, phone stored")
            << QList<int>{4, 5, 6} << 5 << 5 << QStringList{"Call", "Call from Phone", "Video Call"}
            << "Call from Phone" << 5;
        QTest::newRow("no kind of call") << QList<int>() << 4 << 0 << QStringList() << QString() << 4;
    }
    void defaultAtSignIn()
    {
        QFETCH(QList<int>, kinds);
        QFETCH(int, storedChoice);
        QFETCH(int, expected);
        QFETCH(QStringList, menu);
        QFETCH(QString, checked);
        QFETCH(int, storedAfterMenu);
        QVERIFY(signIn(kinds, storedChoice >= 0 ? QVariant(storedChoice) : QVariant()));

        DefaultCallActionProvider provider(nullptr);
        // The spy is made before initialize so it catches the single announcement made at sign-in.
        QSignalSpy changed(&provider, &DefaultCallActionProvider::defaultCallActionChanged);
        provider.initialize(m_objects.factory.get());
        // Announced once, also when there is no default at all.
        QCOMPARE(changed.count(), 1);
        // The signal's first argument carries an Action::Id. It is converted to int to compare
        // with the row's number, which is 0 when no kind is offered.
        QCOMPARE(int(changed.first().first().value<Action::Id>()), expected);
        QCOMPARE(int(provider.getDefaultCallAction()), expected);
        // Nothing is stored before the menu is made.
        QCOMPARE(storedChoiceNow(), storedChoice);

        // The menu is built on first request. It is null in the rows that offer fewer than two
        // call kinds.
        QMenu* dialing = provider.getMenu();
        QCOMPARE(dialing != nullptr, !menu.isEmpty());
        if (dialing) {
            QCOMPARE(dialing->title(), QStringLiteral("Dialing Service"));
            QCOMPARE(entryTexts(dialing), menu);
            QCOMPARE(checkedTexts(dialing), QStringList{checked});
            // A second request returns the same menu instead of building another.
            QCOMPARE(provider.getMenu(), dialing);
        }
        // Building the menu writes the checked kind to the settings, which is how a stale 6
        // becomes 4. Without a menu nothing is written, so the row's stored value, or -1, remains.
        QCOMPARE(storedChoiceNow(), storedAfterMenu);
        // Writing the choice while building the menu does not announce a change.
        QCOMPARE(changed.count(), 1);
    }

    void userPicksAnotherKind()
    {
        QVERIFY(signIn({4, 5, 6}, 6));
        DefaultCallActionProvider provider(nullptr);
        provider.initialize(m_objects.factory.get());
        QMenu* dialing = provider.getMenu();
        QVERIFY(dialing);
        // The spy is made after the menu, so it counts only the user's picks.
        QSignalSpy changed(&provider, &DefaultCallActionProvider::defaultCallActionChanged);

        // Picking Call (4) while Video Call (6) is the default gives one announcement, moves the
        // check mark and stores 4.
        entryNamed(dialing, QStringLiteral("Call"))->trigger();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().value<Action::Id>(), Action::Call);
        QCOMPARE(provider.getDefaultCallAction(), Action::Call);
        QCOMPARE(checkedTexts(dialing), QStringList{"Call"});
        QCOMPARE(storedChoiceNow(), 4);

        // The same kind again: no announcement, but the choice is stored again.
        Orbic::Settings(Orbic::Settings::UserSettings).setValue(KKey, 6);
        // The 6 written just above is overwritten by this pick, so every pick is stored, not only
        // a change of kind.
        entryNamed(dialing, QStringLiteral("Call"))->trigger();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(checkedTexts(dialing), QStringList{"Call"});
        QCOMPARE(storedChoiceNow(), 4);

        // Switching to Video Call announces a second time and stores 6.
        entryNamed(dialing, QStringLiteral("Video Call"))->trigger();
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.last().first().value<Action::Id>(), Action::VideoCall);
        QCOMPARE(checkedTexts(dialing), QStringList{"Video Call"});
        QCOMPARE(storedChoiceNow(), 6);
    }

    void signingInAgainReplacesTheKinds()
    {
        QVERIFY(signIn({4, 5, 6}, QVariant()));
        DefaultCallActionProvider provider(nullptr);
        provider.initialize(m_objects.factory.get());
        QCOMPARE(provider.getDefaultCallAction(), Action::Call);
        // The session stops offering ordinary calls: a new initialisation follows it.
        Driver::setOfferedActions({5, 6});
        // Initialising again with the same factory re-reads the offered kinds. With 4 gone, the
        // default becomes 5, and getEntry(0) returns null afterwards.
        provider.initialize(m_objects.factory.get());
        QCOMPARE(provider.getDefaultCallAction(), Action::CallFromPhone);
        QVERIFY(!provider.getEntry(0));
    }

    void retranslation()
    {
        QVERIFY(signIn({4, 6}, QVariant()));
        DefaultCallActionProvider provider(nullptr);
        provider.initialize(m_objects.factory.get());
        // The marking translator wraps each string of this context in brackets, as the expected
        // texts below show. The scope guard removes it even when a check returns early.
        Harness::MarkingTranslator translator("Providers::DefaultCallActionProvider");
        auto removeTranslator = qScopeGuard([&translator]() { QCoreApplication::removeTranslator(&translator); });

        // Before the menu exists nothing is set again.
        QCoreApplication::installTranslator(&translator);
        // Only the entries exist at this point, and retranslate leaves their texts unchanged.
        provider.retranslate();
        QCOMPARE(provider.getEntry(0)->text(), QStringLiteral("Call"));
        // Removed again so that getMenu builds the menu with untranslated texts, which the title
        // check right after it expects.
        QCoreApplication::removeTranslator(&translator);

        QMenu* dialing = provider.getMenu();
        QVERIFY(dialing);
        QCOMPARE(dialing->title(), QStringLiteral("Dialing Service"));
        QCoreApplication::installTranslator(&translator);
        provider.retranslate();
        // Once the menu exists, retranslate sets the title and every entry again.
        QCOMPARE(dialing->title(), QStringLiteral("[Dialing Service]"));
        QCOMPARE(entryTexts(dialing), (QStringList{"[Call]", "[Video Call]"}));
    }

    void menuGoesWithTheProvider()
    {
        QVERIFY(signIn({4, 6}, QVariant()));
        auto provider = std::make_unique<DefaultCallActionProvider>(nullptr);
        provider->initialize(m_objects.factory.get());
        // A QPointer lets the test see the menu's deletion without touching a dangling pointer.
        QPointer<QMenu> dialing = provider->getMenu();
        QVERIFY(dialing);
        provider.reset();
        // The menu is destroyed together with its provider.
        QVERIFY(dialing.isNull());
    }
};

HARNESS_TEST_MAIN(TestDefaultCallActionProvider)
#include "tst_default_call_action_provider.moc"
