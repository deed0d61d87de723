// Function objects behind signals (Utils::Functor) and computed property notifiers (Utils::PropertyNotifier11).

#include "Utils/functor.h"
#include "Utils/property_notifier_11.h"

#include <harness/test_case.h>

#include <QPointer>

#include <memory>

namespace {

class Sender : public QObject
{
    Q_OBJECT

signals:
    void ping();
    void pingWithValue(int value);
};

class Provider : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool flag READ flag WRITE setFlag NOTIFY flagChanged)
    Q_PROPERTY(QObject* target READ target WRITE setTarget NOTIFY targetChanged)

public:
    bool flag() const { return m_flag; }
    void setFlag(bool flag)
    {
        if (m_flag == flag)
            return;
        m_flag = flag;
        emit flagChanged();
    }
    QObject* target() const { return m_target; }
    void setTarget(QObject* target)
    {
        if (m_target == target)
            return;
        m_target = target;
        emit targetChanged();
    }

signals:
    void flagChanged();
    void targetChanged();

private:
    bool m_flag = false;
    QObject* m_target = nullptr;
};

} // namespace

class TestFunctor : public Harness::TestCase
{
    Q_OBJECT

private slots:
    void connectAndExecRunsOnceThenPerEmission_data();
    void connectAndExecRunsOnceThenPerEmission();
    void connectAndExecWithUnknownSignalStillRunsOnce();
    void connectAndExecWithoutParentIsLoggedAndWorks();
    void queuedInvocationByNameRunsFromTheEventLoop();
    void destroyingTheParentStopsTheFunction();
    void capturesLiveAsLongAsTheFunctor();

    void notifierWithoutGettersAnswersAsTheCoreNotifier_data();
    void notifierWithoutGettersAnswersAsTheCoreNotifier();
    void gettersAreIndependent();
    void gettersAreReadAfreshOnEveryCall();
    void changeSignalsReportTheGettersResult();
    void chainedFormUsesTheGetterToo();
};

void TestFunctor::connectAndExecRunsOnceThenPerEmission_data()
{
    QTest::addColumn<int>("emissions");
    QTest::newRow("no emission") << 0;
    QTest::newRow("one emission") << 1;
    QTest::newRow("three emissions") << 3;
}

void TestFunctor::connectAndExecRunsOnceThenPerEmission()
{
    QFETCH(int, emissions);
    QObject parent;
    Sender sender;
    int runs = 0;
    // connectAndExec runs the function once straight away, then again on each emission of the
    // named signal, so the expected count is 1 plus the emissions: three pings give 4.
    Utils::Functor::connectAndExec([&runs]() { ++runs; }, &parent, &sender, SIGNAL(ping()));
    QCOMPARE(runs, 1);
    for (int i = 0; i < emissions; ++i)
        emit sender.ping();
    QCOMPARE(runs, 1 + emissions);
    // Exactly one Functor ends up as a child of the given parent, so one connectAndExec call
    // creates one object under it.
    QCOMPARE(parent.findChildren<Utils::Functor*>().size(), 1);
    // Signals with arguments drive it as well.
    emit sender.pingWithValue(4);
    // Only ping() was passed to connectAndExec, so the pingWithValue emission leaves the count at
    // 1 plus the emissions.
    QCOMPARE(runs, 1 + emissions);
}

void TestFunctor::connectAndExecWithUnknownSignalStillRunsOnce()
{
    expectConnectFailures();
    QObject parent;
    Sender sender;
    int runs = 0;
    // The signal name matches nothing on Sender, yet the immediate run still happens and the
    // failed connection is logged once from connectAndExec.
    Utils::Functor::connectAndExec([&runs]() { ++runs; }, &parent, &sender, SIGNAL(noSuchSignal()));
    QCOMPARE(runs, 1);
    const auto failures = log().matching(QStringLiteral("___connect4_check___ failed"), 4);
    QCOMPARE(failures.size(), 1);
    QCOMPARE(failures.first().function, QStringLiteral("Utils::Functor::connectAndExec"));
    // With no connection made, a ping leaves the count at the single immediate run.
    emit sender.ping();
    QCOMPARE(runs, 1);
}

void TestFunctor::connectAndExecWithoutParentIsLoggedAndWorks()
{
    Sender sender;
    int runs = 0;
    // A null parent is logged as a "parent failed" line, but the function still runs at once and
    // stays connected to the sender.
    Utils::Functor::connectAndExec([&runs]() { ++runs; }, nullptr, &sender, SIGNAL(ping()));
    const auto lines = log().matching(QStringLiteral("parent failed"), 4);
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.first().function, QStringLiteral("Utils::Functor::connectAndExec"));
    QCOMPARE(runs, 1);
    emit sender.ping();
    QCOMPARE(runs, 2);
    // Without a parent the Functor goes with its sender.
    QCOMPARE(sender.findChildren<Utils::Functor*>().size(), 1);
}

void TestFunctor::queuedInvocationByNameRunsFromTheEventLoop()
{
    QObject parent;
    int runs = 0;
    auto* functor = new Utils::Functor([&runs]() { ++runs; }, &parent);
    // exec is reached by name, so it must be an invokable slot; the queued call leaves the count
    // at 0 until the event loop runs, and QTRY_COMPARE spins the loop until it reaches 1.
    QVERIFY(QMetaObject::invokeMethod(functor, "exec", Qt::QueuedConnection));
    QCOMPARE(runs, 0);
    QTRY_COMPARE(runs, 1);
}

void TestFunctor::destroyingTheParentStopsTheFunction()
{
    auto* parent = new QObject;
    Sender sender;
    int runs = 0;
    // The Functor is a child of the heap parent, so deleting the parent deletes it too, and Qt
    // drops its connections.
    auto* functor = new Utils::Functor([&runs]() { ++runs; }, parent);
    QVERIFY(QObject::connect(&sender, SIGNAL(ping()), functor, SLOT(exec())));
    emit sender.ping();
    QCOMPARE(runs, 1);
    QPointer<Utils::Functor> guard(functor);
    delete parent;
    QVERIFY(guard.isNull());
    // After the Functor is gone the ping reaches nothing, so the count stays at 1.
    emit sender.ping();
    QCOMPARE(runs, 1);
}

void TestFunctor::capturesLiveAsLongAsTheFunctor()
{
    // The lambda copies this shared_ptr, so the int lives exactly as long as the Functor that
    // holds the lambda.
    auto token = std::make_shared<int>(7);
    std::weak_ptr<int> watch = token;
    {
        QObject parent;
        int seen = 0;
        new Utils::Functor([token, &seen]() { seen = *token; }, &parent);
        // After the local handle is dropped, the lambda's copy is the only owner left; an
        // unexpired weak_ptr shows the Functor still holds it.
        token.reset();
        QVERIFY(!watch.expired());
        // Invoked directly on the same thread, so seen is set before the next line.
        QMetaObject::invokeMethod(parent.findChild<Utils::Functor*>(), "exec");
        QCOMPARE(seen, 7);
    }
    // Leaving the scope destroys parent, then the Functor and its lambda, which releases the last
    // owner, so the weak_ptr expires.
    QVERIFY(watch.expired());
}

// The rows cover the bool property with both values and the object property both null and set;
// type is the QMetaType id given to both notifiers.
void TestFunctor::notifierWithoutGettersAnswersAsTheCoreNotifier_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("flag");
    QTest::addColumn<bool>("withTarget");
    QTest::newRow("bool false") << QByteArray("flag") << int(QMetaType::Bool) << false << false;
    QTest::newRow("bool true") << QByteArray("flag") << int(QMetaType::Bool) << true << false;
    QTest::newRow("object none") << QByteArray("target") << int(QMetaType::QObjectStar) << false << false;
    QTest::newRow("object set") << QByteArray("target") << int(QMetaType::QObjectStar) << false << true;
}

void TestFunctor::notifierWithoutGettersAnswersAsTheCoreNotifier()
{
    QFETCH(QByteArray, property);
    QFETCH(int, type);
    QFETCH(bool, flag);
    QFETCH(bool, withTarget);
    Provider provider;
    QObject target;
    provider.setFlag(flag);
    provider.setTarget(withTarget ? &target : nullptr);
    QObject owner;
    // The same property is read by the core notifier and by PropertyNotifier11; with no getters
    // set, all four accessors must give identical answers.
    Orbic::Utils::PropertyNotifier plain(&provider, property.constData(), QMetaType::Type(type), &owner);
    Utils::PropertyNotifier11 computed(&provider, property.constData(), QMetaType::Type(type), &owner);
    QCOMPARE(computed.getAsBool(), plain.getAsBool());
    QCOMPARE(computed.getAsObject(), plain.getAsObject());
    QCOMPARE(computed.getAsString(), plain.getAsString());
    QCOMPARE(computed.getAsInt(), plain.getAsInt());
}

void TestFunctor::gettersAreIndependent()
{
    Provider provider;
    QObject target;
    provider.setTarget(&target);
    Utils::PropertyNotifier11 notifier(&provider, "target", QMetaType::QObjectStar, nullptr);
    QCOMPARE(notifier.getAsObject(), &target);
    // With no getter, getAsBool on an object property is true here because a target is set.
    QCOMPARE(notifier.getAsBool(), true);

    // Setting a bool getter changes only getAsBool; getAsObject keeps reading the property.
    notifier.setBoolGetter([]() { return false; });
    QCOMPARE(notifier.getAsBool(), false);
    QCOMPARE(notifier.getAsObject(), &target);

    QObject other;
    // The object getter overrides only getAsObject; getAsBool still returns the false from the
    // earlier bool getter.
    notifier.setObjectGetter([&other]() { return &other; });
    QCOMPARE(notifier.getAsObject(), &other);
    QCOMPARE(notifier.getAsBool(), false);
}

void TestFunctor::gettersAreReadAfreshOnEveryCall()
{
    Provider provider;
    Utils::PropertyNotifier11 notifier(&provider, "flag", QMetaType::Bool, nullptr);
    bool ownAffiliationAllows = false;
    int reads = 0;
    // The getter captures by reference and counts its calls, showing that each getAsBool calls it
    // again instead of reusing a stored result.
    notifier.setBoolGetter([&]() {
        ++reads;
        return ownAffiliationAllows;
    });
    QCOMPARE(notifier.getAsBool(), false);
    ownAffiliationAllows = true;
    QCOMPARE(notifier.getAsBool(), true);
    QCOMPARE(reads, 2);
    // A replaced getter is the one asked from then on.
    notifier.setBoolGetter([]() { return false; });
    QCOMPARE(notifier.getAsBool(), false);
    // The count stays at 2 because the replaced getter is no longer called.
    QCOMPARE(reads, 2);
}

void TestFunctor::changeSignalsReportTheGettersResult()
{
    Provider provider;
    Utils::PropertyNotifier11 notifier(&provider, "flag", QMetaType::Bool, nullptr);
    bool allowed = true;
    // changed(bool) is expected to carry the getter's result, here flag AND allowed, not the raw
    // property value.
    notifier.setBoolGetter([&]() { return provider.flag() && allowed; });
    QSignalSpy changes(&notifier, SIGNAL(changed(bool)));
    // flag goes from false to true, so flagChanged fires once and the getter gives true && true =
    // true.
    provider.setFlag(true);
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.last().at(0).toBool(), true);

    // Another input of the computation: a notifier connected to this one makes it re-read.
    Provider other;
    Orbic::Utils::PropertyNotifier otherNotifier(&other, "flag", QMetaType::Bool, nullptr);
    // connectNotifier makes a change reported by otherNotifier re-run this notifier's getter and
    // emit changed.
    notifier.connectNotifier(&otherNotifier);
    allowed = false;
    // provider.flag is still true, but allowed is now false, so the second emission carries true
    // && false = false.
    other.setFlag(true);
    QCOMPARE(changes.size(), 2);
    QCOMPARE(changes.last().at(0).toBool(), false);
}

void TestFunctor::chainedFormUsesTheGetterToo()
{
    Provider outer;
    Provider inner;
    inner.setFlag(true);
    outer.setTarget(&inner);
    auto* source = new Orbic::Utils::PropertyNotifier(&outer, "target", QMetaType::QObjectStar, nullptr);
    // The chained form takes a notifier as its source and reads flag from the object that notifier
    // yields, here inner, whose flag is true.
    auto* chained = new Utils::PropertyNotifier11(source, "flag", QMetaType::Bool);
    QCOMPARE(chained->getAsBool(), true);
    chained->setBoolGetter([]() { return false; });
    QCOMPARE(chained->getAsBool(), false);
    QPointer<Utils::PropertyNotifier11> guard(chained);
    // Deleting the source also destroys the chained notifier, so the QPointer becomes null.
    delete source;
    QVERIFY(guard.isNull());
}

HARNESS_TEST_MAIN(TestFunctor)
#include "tst_functor.moc"
