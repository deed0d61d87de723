// Forwarding of the language-change event to plain objects (Utils::QObjectLanguageChange).

#include "Utils/qobject_language_change.h"

#include <harness/test_case.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QStringList>
#include <QTranslator>

#include <functional>

namespace {

// Notes every language change it receives in a shared journal; can run an action when it does.
class Recorder : public QObject
{
    Q_OBJECT

public:
    // All recorders in a test share one journal, so the order of delivery across objects can be
    // read from it.
    Recorder(const QString& name, QStringList* journal)
        : m_journal(journal)
    {
        setObjectName(name);
    }

    // Optional hook run after the entry is written; the tests use it to delete or register objects
    // in the middle of a pass.
    std::function<void()> onLanguageChange;

    bool event(QEvent* event) override
    {
        // Only LanguageChange is recorded and accepted; every other event goes to QObject
        // unchanged.
        if (event->type() == QEvent::LanguageChange) {
            m_journal->append(objectName());
            if (onLanguageChange)
                onLanguageChange();
            return true;
        }
        return QObject::event(event);
    }

private:
    QStringList* m_journal;
};

// A translator that translates nothing: installing or removing it is a language change.
class EmptyTranslator : public QTranslator
{
public:
    // Reports itself as not empty so that installing it counts as a real translator.
    bool isEmpty() const override { return false; }
    // Every lookup returns a null string, so no text is actually translated.
    QString translate(const char*, const char*, const char*, int) const override { return QString(); }
};

} // namespace

class TestLanguageChange : public Harness::TestCase
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void objectsReceiveTheEventInRegistrationOrder();
    void registeringTwiceDeliversOnce();
    void destroyedObjectIsForgotten();
    void objectDestroyedDuringThePassIsSkipped();
    void objectRegisteredDuringThePassGetsTheNextChange();
    void destroyInstanceStopsDeliveryUntilTheNextRegistration();
    void otherEventsAreNotForwarded();

private:
    // Installs or removes the translator (a language change each time) and waits until the journal has grown
    // by `expected` entries.
    bool changeLanguage(int expected);

    QStringList m_journal;
    EmptyTranslator m_translator;
    // Records whether the translator is installed, so changeLanguage alternates between installing
    // and removing it and cleanup knows whether to remove it.
    bool m_installed = false;
};

void TestLanguageChange::init()
{
    Harness::TestCase::init();
    m_journal.clear();
}

void TestLanguageChange::cleanup()
{
    // The shared instance is dropped before the translator is removed, so the change caused by the
    // removal reaches no registered object, and each test starts with a new instance.
    Utils::QObjectLanguageChange::destroyInstance();
    if (m_installed)
        QCoreApplication::removeTranslator(&m_translator);
    m_installed = false;
    // Delivers anything queued by the removal before the next init clears the journal.
    QCoreApplication::processEvents();
    Harness::TestCase::cleanup();
}

bool TestLanguageChange::changeLanguage(int expected)
{
    const int before = m_journal.size();
    if (m_installed)
        QCoreApplication::removeTranslator(&m_translator);
    else
        QCoreApplication::installTranslator(&m_translator);
    m_installed = !m_installed;
    // Spins the event loop for up to 5000 ms until at least the expected number of entries arrive,
    // and fails on timeout.
    if (!QTest::qWaitFor([&]() { return m_journal.size() >= before + expected; }, 5000))
        return false;
    // Any extra entry also fails: with 3 entries before and 2 expected, the journal must hold
    // exactly 5.
    return m_journal.size() == before + expected;
}

void TestLanguageChange::objectsReceiveTheEventInRegistrationOrder()
{
    Recorder b(QStringLiteral("b"), &m_journal);
    Recorder a(QStringLiteral("a"), &m_journal);
    Recorder c(QStringLiteral("c"), &m_journal);
    // Delivery follows registration order, b then a then c, on every change.
    Utils::QObjectLanguageChange::registerObject(&b);
    Utils::QObjectLanguageChange::registerObject(&a);
    Utils::QObjectLanguageChange::registerObject(&c);
    QVERIFY(changeLanguage(3));
    QCOMPARE(m_journal, (QStringList{"b", "a", "c"}));
    QVERIFY(changeLanguage(3));
    QCOMPARE(m_journal, (QStringList{"b", "a", "c", "b", "a", "c"}));
}

void TestLanguageChange::registeringTwiceDeliversOnce()
{
    Recorder once(QStringLiteral("once"), &m_journal);
    Recorder marker(QStringLiteral("marker"), &m_journal);
    Utils::QObjectLanguageChange::registerObject(&once);
    // The second registration of the same object is ignored; marker shows the pass happened while
    // once is written only one time per change.
    Utils::QObjectLanguageChange::registerObject(&once);
    Utils::QObjectLanguageChange::registerObject(&marker);
    QVERIFY(changeLanguage(2));
    QVERIFY(changeLanguage(2));
    QCOMPARE(m_journal, (QStringList{"once", "marker", "once", "marker"}));
}

void TestLanguageChange::destroyedObjectIsForgotten()
{
    auto* gone = new Recorder(QStringLiteral("gone"), &m_journal);
    Recorder stays(QStringLiteral("stays"), &m_journal);
    Utils::QObjectLanguageChange::registerObject(gone);
    Utils::QObjectLanguageChange::registerObject(&stays);
    // The deleted object drops out of the list, so only one entry is expected.
    delete gone;
    QVERIFY(changeLanguage(1));
    QCOMPARE(m_journal, QStringList{"stays"});
}

void TestLanguageChange::objectDestroyedDuringThePassIsSkipped()
{
    Recorder first(QStringLiteral("first"), &m_journal);
    auto* victim = new Recorder(QStringLiteral("victim"), &m_journal);
    Recorder last(QStringLiteral("last"), &m_journal);
    QPointer<Recorder> guard(victim);
    // first's hook deletes victim before victim's turn in the same pass; victim must be skipped,
    // giving first and last as the 2 entries.
    first.onLanguageChange = [&guard]() { delete guard.data(); };
    Utils::QObjectLanguageChange::registerObject(&first);
    Utils::QObjectLanguageChange::registerObject(victim);
    Utils::QObjectLanguageChange::registerObject(&last);
    QVERIFY(changeLanguage(2));
    QVERIFY(guard.isNull());
    QCOMPARE(m_journal, (QStringList{"first", "last"}));
}

void TestLanguageChange::objectRegisteredDuringThePassGetsTheNextChange()
{
    Recorder first(QStringLiteral("first"), &m_journal);
    Recorder late(QStringLiteral("late"), &m_journal);
    // late is registered while the first pass is running; it takes part only from the next change,
    // so the counts are 1 then 2.
    first.onLanguageChange = [&late]() { Utils::QObjectLanguageChange::registerObject(&late); };
    Utils::QObjectLanguageChange::registerObject(&first);
    QVERIFY(changeLanguage(1));
    QCOMPARE(m_journal, QStringList{"first"});
    QVERIFY(changeLanguage(2));
    QCOMPARE(m_journal, (QStringList{"first", "first", "late"}));
}

void TestLanguageChange::destroyInstanceStopsDeliveryUntilTheNextRegistration()
{
    Recorder old(QStringLiteral("old"), &m_journal);
    Utils::QObjectLanguageChange::registerObject(&old);
    QVERIFY(changeLanguage(1));
    // Dropping the instance discards its list, so old is not reached by later changes.
    Utils::QObjectLanguageChange::destroyInstance();

    // A new registration makes a new instance whose list holds only the new object.
    Recorder fresh(QStringLiteral("fresh"), &m_journal);
    Utils::QObjectLanguageChange::registerObject(&fresh);
    QVERIFY(changeLanguage(1));
    QCOMPARE(m_journal, (QStringList{"old", "fresh"}));
}

void TestLanguageChange::otherEventsAreNotForwarded()
{
    Recorder object(QStringLiteral("object"), &m_journal);
    Utils::QObjectLanguageChange::registerObject(&object);
    // Other events reaching the hidden widget (a font change is sent to every widget) go nowhere.
    QApplication::setFont(QFont(QStringLiteral("Liberation Serif"), 13));
    // Delivers the font-change events before the language change, so the journal then holds only
    // the one language-change entry.
    QCoreApplication::processEvents();
    QVERIFY(changeLanguage(1));
    QCOMPARE(m_journal, QStringList{"object"});
}

HARNESS_TEST_MAIN(TestLanguageChange)
#include "tst_language_change.moc"
