/*
 * Exercises the intrusive reference counting of RefCountable through SmartPtr: each test builds
 * counted objects, holds them through copies, moves, casts and resets, and checks the count and a
 * destruction counter after each step. Tracked and its subclass report destruction through an int
 * the test owns. Plain is a default-constructible type for null dereference, and the two QObject
 * types cover parent ownership and a release hook that defers deletion. Error and trace output is
 * read back through the harness log(), and verifyAssertion checks that an assertion line and its
 * backtrace line were written.
 */
#include <harness/test_case.h>

#include <Lattix/Core/Refcounting.h>

#include <QPointer>
#include <QSet>

#include <thread>
#include <vector>

using Lattix::Core::Refcounting::REFCOUNT_MAX;
using Lattix::Core::Refcounting::SmartPtr;

namespace {

// Reports its destruction through a flag owned by the test.
class Tracked : public Lattix::Core::RefCountable
{
public:
    // deleteAtZero is passed on to RefCountable; false lets the object outlive its last SmartPtr,
    // which withoutDeleteAtZeroTheObjectStays relies on.
    explicit Tracked(int* destructions, bool deleteAtZero = true)
        : RefCountable("Tracked", deleteAtZero), m_destructions(destructions)
    {
    }
    // Counts into the test's int, so a test can tell when, and how many times, the object was
    // destroyed; the int must outlive the object.
    ~Tracked() override { ++*m_destructions; }
    // Virtual so that upcastSharesTheCount can see through a base SmartPtr which object it
    // reached: 1 here, 2 for DerivedTracked.
    virtual int kind() const { return 1; }

private:
    int* m_destructions;
};

class DerivedTracked : public Tracked
{
public:
    using Tracked::Tracked;
    int kind() const override { return 2; }
};

// Default-constructible: a null dereference gives a placeholder of this type.
class Plain : public Lattix::Core::RefCountable
{
public:
    Plain() : RefCountable("Plain") {}
    QString name() const { return m_name; }
    // Public so that tests can write it through a SmartPtr and compare it on copies.
    QString m_name;
};

// A counted QObject that lives in a parent's children.
class CountedObject : public QObject, public Lattix::Core::RefCountable
{
    Q_OBJECT
public:
    // The parent takes QObject ownership; deleteAtZero decides whether the last SmartPtr release
    // deletes the child before the parent does.
    CountedObject(QObject* parent, bool deleteAtZero)
        : QObject(parent), RefCountable("CountedObject", deleteAtZero)
    {
    }
};

// Released from inside its own signal emissions: deletion at zero is deferred to the event loop.
class DeferredObject : public QObject, public Lattix::Core::RefCountable
{
    Q_OBJECT
public:
    DeferredObject() : RefCountable("DeferredObject") {}

protected:
    // Queues deletion on the event loop, so the object is still alive when the release that
    // reached zero returns.
    void lastReferenceReleased() override { deleteLater(); }
};

// Formats an address as lower-case hex with a 0x prefix, so an address 0x1a2b gives "0x1a2b",
// matching the addresses written in trace lines.
QString pointerText(const void* pointer)
{
    return QStringLiteral("0x") + QString::number(reinterpret_cast<quintptr>(pointer), 16);
}

} // namespace

class TestRefcounting : public Harness::TestCase
{
    Q_OBJECT

private:
    // log() is reached through a const_cast so that this helper can stay const; only Error records
    // are kept, which lets tests check that nothing went wrong.
    QList<Lattix::Core::Logging::Record> errorLines() const
    {
        QList<Lattix::Core::Logging::Record> result;
        for (const auto& record : const_cast<TestRefcounting*>(this)->log().records())
            if (record.level == Lattix::Core::Logging::Error)
                result.append(record);
        return result;
    }

    // The assertion line is followed at once by the backtrace.
    void verifyAssertion(const QString& expectedLine)
    {
        const auto records = log().records();
        // -1 means not found yet; a second exact match fails the test, so one event must log its
        // assertion only once.
        int found = -1;
        for (int i = 0; i < records.size(); ++i) {
            if (records.at(i).text == expectedLine) {
                QVERIFY2(found < 0, "assertion written twice");
                found = i;
            }
        }
        QVERIFY2(found >= 0, qPrintable(QStringLiteral("missing: ") + expectedLine));
        QCOMPARE(records.at(found).level, int(Lattix::Core::Logging::Error));
        QCOMPARE(records.at(found).logger, QStringLiteral("AppLogger"));
        // Guards the read of the following record when the assertion is the last one logged.
        QVERIFY(found + 1 < records.size());
        QVERIFY(records.at(found + 1).text.startsWith(QLatin1String("Backtrace:")));
        QCOMPARE(records.at(found + 1).level, int(Lattix::Core::Logging::Error));
    }

private slots:
    // Copies add one to the count, while moves leave it alone and empty their source; leaving the
    // scope drops the last holders and destroys the object exactly once.
    void countFollowsPointers()
    {
        int destructions = 0;
        auto* object = new Tracked(&destructions);
        QCOMPARE(object->ReferenceCount(), 0);
        {
            SmartPtr<Tracked> a(object);
            QCOMPARE(object->ReferenceCount(), 1);
            SmartPtr<Tracked> b(a);
            QCOMPARE(object->ReferenceCount(), 2);
            SmartPtr<Tracked> c(std::move(b));
            QVERIFY(b.isNull());
            QCOMPARE(object->ReferenceCount(), 2);
            SmartPtr<Tracked> d;
            d = c;
            QCOMPARE(object->ReferenceCount(), 3);
            // d already holds the object, so the move releases d's old reference and takes over
            // c's: 3 drops to 2.
            d = std::move(c);
            QVERIFY(c.isNull());
            QCOMPARE(object->ReferenceCount(), 2);
            a.reset();
            QCOMPARE(object->ReferenceCount(), 1);
            QCOMPARE(destructions, 0);
        }
        QCOMPARE(destructions, 1);
        QVERIFY(errorLines().isEmpty());
    }

    void assignmentReleasesThePreviousObject()
    {
        int first = 0;
        int second = 0;
        SmartPtr<Tracked> pointer(new Tracked(&first));
        SmartPtr<Tracked> other(new Tracked(&second));
        // pointer held the first object's only reference, so reassigning it destroys that object
        // at once, while other's object goes up to 2.
        pointer = other;
        QCOMPARE(first, 1);
        QCOMPARE(other->ReferenceCount(), 2);
        // Assigning a raw pointer takes a reference to the new object and drops other's object
        // from 2 back to 1.
        pointer = new Tracked(&first);
        QCOMPARE(first, 1);
        QCOMPARE(other->ReferenceCount(), 1);
        pointer = nullptr;
        QCOMPARE(first, 2);
        other = other; // self-assignment keeps the object
        QCOMPARE(second, 0);
        QCOMPARE(other->ReferenceCount(), 1);
        // Resetting to the pointer already held must not pass through zero: the count stays 1 and
        // nothing is destroyed.
        other.reset(other.Ptr());
        QCOMPARE(second, 0);
        QCOMPARE(other->ReferenceCount(), 1);
        other.reset();
        QCOMPARE(second, 1);
    }

    // With deleteAtZero false the count goes back to 0 and the object stays, so it can be held
    // again and must be deleted by hand.
    void withoutDeleteAtZeroTheObjectStays()
    {
        int destructions = 0;
        auto* object = new Tracked(&destructions, false);
        {
            SmartPtr<Tracked> a(object);
            SmartPtr<Tracked> b(a);
        }
        QCOMPARE(destructions, 0);
        QCOMPARE(object->ReferenceCount(), 0);
        { SmartPtr<Tracked> again(object); } // may be taken up and dropped again
        QCOMPARE(destructions, 0);
        // Ownership stays with the test, so this delete is the only destruction.
        delete object;
        QCOMPARE(destructions, 1);
    }

    // The flag counts at the moment the count reaches zero, not when the reference was taken:
    // switching it on while held makes the reset destroy the object.
    void deleteAtZeroCanBeSwitched()
    {
        int destructions = 0;
        auto* object = new Tracked(&destructions, false);
        QVERIFY(!object->deleteAtZero());
        SmartPtr<Tracked> pointer(object);
        object->setDeleteAtZero(true);
        pointer.reset();
        QCOMPARE(destructions, 1);
    }

    // Base, const and derived SmartPtrs share the one count inside the object: derived and base
    // make 2, the const copy 3, moving derived keeps 3, and the cast back adds a fourth.
    void upcastSharesTheCount()
    {
        int destructions = 0;
        SmartPtr<DerivedTracked> derived(new DerivedTracked(&destructions));
        SmartPtr<Tracked> base(derived);
        QCOMPARE(derived->ReferenceCount(), 2);
        QCOMPARE(base->kind(), 2);
        QVERIFY(base == derived);
        SmartPtr<const Tracked> constant = base;
        QCOMPARE(constant->ReferenceCount(), 3);
        SmartPtr<Tracked> moved(std::move(derived));
        QCOMPARE(moved->ReferenceCount(), 3);

        auto back = Lattix::Core::Refcounting::dynamic_pointer_cast<DerivedTracked>(base);
        QVERIFY(!back.isNull());
        QCOMPARE(back->ReferenceCount(), 4);
        int other = 0;
        SmartPtr<Tracked> plainBase(new Tracked(&other));
        // A failed dynamic_pointer_cast gives a null SmartPtr.
        QVERIFY(Lattix::Core::Refcounting::dynamic_pointer_cast<DerivedTracked>(plainBase).isNull());

        base.reset();
        constant.reset();
        moved.reset();
        QCOMPARE(destructions, 0);
        // Only the last of the four holders destroys the object.
        back.reset();
        QCOMPARE(destructions, 1);
    }

    // SmartPtrs compare by object address against each other, raw pointers and nullptr alike; <
    // only has to give a strict order, so exactly one of a < b and b < a holds.
    void comparisons()
    {
        int destructions = 0;
        SmartPtr<Tracked> a(new Tracked(&destructions));
        SmartPtr<Tracked> a2(a);
        SmartPtr<Tracked> b(new Tracked(&destructions));
        SmartPtr<Tracked> none;
        QVERIFY(a == a2);
        QVERIFY(a != b);
        QVERIFY(a == a.Ptr());
        QVERIFY(a.Ptr() == a);
        QVERIFY(a != b.Ptr());
        QVERIFY(none == nullptr);
        QVERIFY(nullptr == none);
        QVERIFY(a != nullptr);
        QVERIFY(!none);
        QVERIFY(static_cast<bool>(a));
        QVERIFY(none.isNull());
        QCOMPARE(a.get(), a.Ptr());
        QVERIFY((a < b) != (b < a));

        // a and a2 are equal, so the set keeps two entries; its one copy of a brings a's count to
        // 3 together with a and a2.
        QSet<SmartPtr<Tracked>> set{a, a2, b};
        QCOMPARE(set.size(), 2);
        QCOMPARE(a->ReferenceCount(), 3);
    }

    // With deleteAtZero true the last SmartPtr deletes the child, which also leaves the parent's
    // children, and the QPointer turns null.
    void qobjectWithParentLeavesItAtZero()
    {
        QObject parent;
        QPointer<CountedObject> child = new CountedObject(&parent, true);
        {
            SmartPtr<CountedObject> first(child.data());
            SmartPtr<CountedObject> second(first);
            QCOMPARE(parent.children().size(), 1);
        }
        QVERIFY(child.isNull());
        QVERIFY(parent.children().isEmpty());
    }

    // With deleteAtZero false the release leaves the child alone, and it is deleted with its
    // parent at the end of the enclosing scope.
    void qobjectWithoutDeleteAtZeroIsLeftToItsParent()
    {
        QPointer<CountedObject> child;
        {
            QObject parent;
            child = new CountedObject(&parent, false);
            { SmartPtr<CountedObject> pointer(child.data()); }
            QVERIFY(!child.isNull());
            QCOMPARE(parent.children().size(), 1);
        }
        QVERIFY(child.isNull());
    }

    // The release only queues deletion; the test then waits for destroyed through
    // Harness::waitForSignals before checking that the QPointer is null.
    void deferredDeletionAtZero()
    {
        QPointer<DeferredObject> object = new DeferredObject;
        QSignalSpy destroyed(object.data(), &QObject::destroyed);
        { SmartPtr<DeferredObject> pointer(object.data()); }
        QVERIFY(!object.isNull()); // not deleted inside the release
        QVERIFY(Harness::waitForSignals(destroyed));
        QVERIFY(object.isNull());
    }

    // Raw Reference() calls bring the count to REFCOUNT_MAX - 2, so with 10000: below makes 9999
    // with no error, atLimit makes 10000 and logs the assertion yet still counts, and above
    // reaches 10001 the same way.
    void refcountErrorAtTheLimit()
    {
        int destructions = 0;
        auto* object = new Tracked(&destructions);
        for (int i = 0; i < REFCOUNT_MAX - 2; ++i)
            object->Reference();
        SmartPtr<Tracked> below(object); // count 9999: fine
        QCOMPARE(object->ReferenceCount(), REFCOUNT_MAX - 1);
        QVERIFY(errorLines().isEmpty());

        SmartPtr<Tracked> atLimit(object); // count 10000: logged, and the reference is still taken
        QCOMPARE(object->ReferenceCount(), REFCOUNT_MAX);
        verifyAssertion(QStringLiteral(
            "Assertion '!m_T || m_T->ReferenceCount() < REFCOUNT_MAX' failed: \"Refcount error!\""));

        // Cleared so that verifyAssertion sees only the second failure, since it rejects a line
        // found twice.
        log().clear();
        SmartPtr<Tracked> above(atLimit);
        QCOMPARE(object->ReferenceCount(), REFCOUNT_MAX + 1);
        verifyAssertion(QStringLiteral(
            "Assertion '!m_T || m_T->ReferenceCount() < REFCOUNT_MAX' failed: \"Refcount error!\""));

        above.reset();
        atLimit.reset();
        below.reset();
        // After the three resets the count is 9998; 9997 raw releases leave 1, and the last one
        // reaches zero and deletes.
        for (int i = 0; i < REFCOUNT_MAX - 3; ++i)
            object->Unreference();
        QCOMPARE(object->ReferenceCount(), 1);
        QCOMPARE(destructions, 0);
        object->Unreference();
        QCOMPARE(destructions, 1);
    }

    // Releasing an unheld object logs the underflow assertion, returns 0 and leaves the count at 0
    // without deleting; a later SmartPtr counts up from 0 and deletes on release.
    void releaseAtZeroIsLoggedAndHarmless()
    {
        int destructions = 0;
        auto* object = new Tracked(&destructions);
        QCOMPARE(object->Unreference(), 0);
        QCOMPARE(object->ReferenceCount(), 0);
        QCOMPARE(destructions, 0);
        verifyAssertion(QStringLiteral("Assertion 'm_RefCount > 0' failed: \"Refcount underflow!\""));

        // Still usable afterwards.
        { SmartPtr<Tracked> pointer(object); QCOMPARE(object->ReferenceCount(), 1); }
        QCOMPARE(destructions, 1);
    }

    // Dereferencing a null SmartPtr of a default-constructible type logs and hands back a
    // placeholder; * and -> give the same placeholder, and each logs its own assertion, 2 in all.
    void nullDereferenceOfDefaultConstructibleType()
    {
        SmartPtr<Plain> none;
        QCOMPARE(none->name(), QString()); // placeholder object: reads empty values
        verifyAssertion(QStringLiteral("Assertion 'm_T' failed: \"NULL pointer dereference\""));

        log().clear();
        const Plain& placeholder = *none;
        QCOMPARE(&placeholder, none.operator->());
        QCOMPARE(log().count(QStringLiteral("Assertion 'm_T' failed")), 2);

        // The placeholder cannot be deleted through a pointer that picks it up.
        {
            // Wrapping the placeholder takes a reference; once holder is gone its count is 1, so
            // the placeholder is not destroyed and none stays null.
            SmartPtr<Plain> holder(const_cast<Plain*>(&placeholder));
        }
        QCOMPARE(placeholder.ReferenceCount(), 1);
        QVERIFY(none.isNull());
    }

    // Tracked has no default constructor, so -> logs the same assertion but returns nullptr.
    void nullDereferenceOfOtherTypes()
    {
        SmartPtr<Tracked> none;
        QCOMPARE(none.operator->(), static_cast<Tracked*>(nullptr));
        verifyAssertion(QStringLiteral("Assertion 'm_T' failed: \"NULL pointer dereference\""));
        // Ptr() and isNull() are the checked ways to look and are silent.
        log().clear();
        QVERIFY(none.Ptr() == nullptr);
        QVERIFY(none.isNull());
        QVERIFY(log().records().isEmpty());
    }

    // With trace on, each Reference() and Unreference() through a SmartPtr logs a Trace record
    // from AppLogger naming the SmartPtr's address and the object's address; pointerText rebuilds
    // both.
    void traceLogsEveryChange()
    {
        int destructions = 0;
        auto* object = new Tracked(&destructions);
        object->setTrace(true);
        QVERIFY(object->trace());
        {
            SmartPtr<Tracked> a(object);
            SmartPtr<Tracked> b(a);
            const QStringList expected = {
                QStringLiteral("SmartPtr ") + pointerText(&a) + QStringLiteral(" calling Reference() for ")
                    + pointerText(object),
                QStringLiteral("SmartPtr ") + pointerText(&b) + QStringLiteral(" calling Reference() for ")
                    + pointerText(object),
            };
            QStringList texts;
            for (const auto& record : log().records()) {
                QCOMPARE(record.level, int(Lattix::Core::Logging::Trace));
                QCOMPARE(record.logger, QStringLiteral("AppLogger"));
                texts << record.text;
            }
            QCOMPARE(texts, expected);
            log().clear();
            b.reset();
            QCOMPARE(log().records().size(), 1);
            QCOMPARE(log().records().first().text, QStringLiteral("SmartPtr ") + pointerText(&b)
                         + QStringLiteral(" calling Unreference() for ") + pointerText(object));
        }
        QCOMPARE(destructions, 1);
        // b's reset and a's release on leaving the scope give the two Unreference lines; b is
        // already null by then, so it adds none.
        QCOMPARE(log().count(QStringLiteral(" calling Unreference() for ")), 2);
    }

    void noTraceWithoutTheFlag()
    {
        int destructions = 0;
        {
            SmartPtr<Tracked> a(new Tracked(&destructions));
            SmartPtr<Tracked> b(a);
        }
        // Without setTrace the same copies and releases write nothing to the log.
        QVERIFY(log().records().isEmpty());
        QCOMPARE(destructions, 1);
    }

    // Four threads each run 20000 copy, copy and reset rounds on one object, with each lambda
    // holding its own copy; once they are joined the count must be back to 1, with no assertion
    // logged.
    void concurrentCopiesKeepTheCount()
    {
        int destructions = 0;
        SmartPtr<Tracked> shared(new Tracked(&destructions));
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([shared] {
                for (int i = 0; i < 20000; ++i) {
                    SmartPtr<Tracked> copy(shared);
                    SmartPtr<Tracked> another = copy;
                    copy.reset();
                }
            });
        }
        for (auto& thread : threads)
            thread.join();
        QCOMPARE(shared->ReferenceCount(), 1);
        shared.reset();
        QCOMPARE(destructions, 1);
        QVERIFY(errorLines().isEmpty());
    }

    // Copying or assigning a RefCountable copies the data and the type name but not the count: the
    // copy of a held object starts at 0, stays 0 after assignment, and the held original keeps 1.
    void copiedObjectStartsUncounted()
    {
        Plain original;
        original.setTrace(true);
        SmartPtr<Plain> held(new Plain);
        held->m_name = QStringLiteral("x");
        Plain copy(*held);
        QCOMPARE(copy.ReferenceCount(), 0);
        QCOMPARE(copy.m_name, QStringLiteral("x"));
        QCOMPARE(QByteArray(copy.typeName()), QByteArray("Plain"));
        copy = original;
        QCOMPARE(copy.ReferenceCount(), 0);
        QCOMPARE(held->ReferenceCount(), 1);
    }

    // Both namespaces name one class, and the limit used by refcountErrorAtTheLimit is 10000.
    void namespaceAliases()
    {
        static_assert(std::is_same<Lattix::Core::RefCountable, Lattix::Core::Refcounting::RefCountable>::value,
                      "one class under both names");
        QCOMPARE(REFCOUNT_MAX, 10000);
    }
};

HARNESS_TEST_MAIN(TestRefcounting)
#include "tst_refcounting.moc"
