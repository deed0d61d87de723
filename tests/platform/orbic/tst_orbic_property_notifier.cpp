// Property notifiers, property setters and method functors: they read, follow changes, chain and re-point, and
// report real changes only.

#include <Orbic/Utils/MetaFunctor.h>
#include <Orbic/Utils/PropertyNotifier.h>
#include <Orbic/Utils/PropertySetter.h>

#include <harness/test_case.h>

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <functional>

using Orbic::Utils::MetaFunctor;
using Orbic::Utils::PropertyNotifier;
using Orbic::Utils::PropertySetter;

// An object with one property of each kind the menus watch.
class Provider : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool flag READ flag WRITE setFlag NOTIFY flagChanged)
    Q_PROPERTY(int number READ number WRITE setNumber NOTIFY numberChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QObject* object READ object WRITE setObject NOTIFY objectChanged)
    Q_PROPERTY(QString fixed READ fixed CONSTANT)

public:
    using QObject::QObject;

    // Each getter returns the stored value unchanged; fixed returns the same text every time and
    // never notifies.
    bool flag() const { return m_flag; }
    int number() const { return m_number; }
    QString name() const { return m_name; }
    QObject* object() const { return m_object; }
    QString fixed() const { return QStringLiteral("fixed"); }

    void setFlag(bool value)
    {
        m_flag = value;
        emit flagChanged(); // also when unchanged: the notifier must filter
    }
    void setNumber(int value)
    {
        // Stores and emits even when the value is unchanged, as setFlag does, so the notifier's
        // filtering is what reportsRealChangesOnly tests.
        m_number = value;
        emit numberChanged(value);
    }
    void setName(const QString& value)
    {
        m_name = value;
        emit nameChanged();
    }
    void setObject(QObject* value)
    {
        m_object = value;
        emit objectChanged();
    }

    // Targets of the method functor.
    Q_INVOKABLE void record(int number, const QString& text, Provider* other)
    {
        // Formats the number, the text and the other object's name, or "null" for no object, so
        // the call list shows what each argument was converted to.
        calls << QStringLiteral("%1/%2/%3").arg(number).arg(text, other ? other->objectName() : QStringLiteral("null"));
    }
    Q_INVOKABLE void recordVariant(const QVariant& value) { calls << value.toString(); }

    // One entry per call that reached record or recordVariant, in call order.
    QStringList calls;

signals:
    void flagChanged();
    void numberChanged(int value);
    void nameChanged();
    void objectChanged();

private:
    // readsEachKindOfValue and reportsRealChangesOnly depend on these starting values: false, 0,
    // empty and no object.
    bool m_flag = false;
    int m_number = 0;
    QString m_name;
    QObject* m_object = nullptr;
};

// A notifier whose boolean value is computed, re-evaluated when other notifiers change.
class ComputedNotifier : public PropertyNotifier
{
public:
    // Constructed with no provider and an empty property name, so the value comes only from the
    // getter and changes only when refresh runs.
    ComputedNotifier(std::function<bool()> getter, QObject* parent)
        : PropertyNotifier(nullptr, "", QMetaType::Bool, parent)
        , m_getter(std::move(getter))
    {
        // Called here because the base constructor runs before m_getter exists, and a virtual call
        // made inside the base constructor would not reach this override anyway.
        refresh();
    }
    bool getAsBool() const override { return m_getter(); }

private:
    std::function<bool()> m_getter;
};

class TestOrbicPropertyNotifier : public Harness::TestCase
{
    Q_OBJECT

private slots:
    void readsEachKindOfValue_data()
    {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("asBool");
        QTest::addColumn<int>("asInt");
        QTest::addColumn<QString>("asString");
        // Each row gives one property read through every accessor: a bool reads as 1 and "true", a
        // number as itself and its digits.
        QTest::newRow("bool") << QByteArray("flag") << int(QMetaType::Bool) << true << 1 << "true";
        QTest::newRow("int") << QByteArray("number") << int(QMetaType::Int) << true << 42 << "42";
        // A non-empty string counts as true and reads as 0 when it is not numeric.
        QTest::newRow("string") << QByteArray("name") << int(QMetaType::QString) << true << 0 << "Ada";
        // An object property is true while it holds an object, and reads as 0 and as empty text.
        QTest::newRow("object") << QByteArray("object") << int(QMetaType::QObjectStar) << true << 0 << "";
        QTest::newRow("constant") << QByteArray("fixed") << int(QMetaType::QString) << true << 0 << "fixed";
        // A property the provider lacks reads false, 0 and empty, with an invalid variant.
        QTest::newRow("missing") << QByteArray("nothing") << int(QMetaType::Bool) << false << 0 << "";
    }
    void readsEachKindOfValue()
    {
        QFETCH(QByteArray, property);
        QFETCH(int, type);
        QFETCH(bool, asBool);
        QFETCH(int, asInt);
        QFETCH(QString, asString);
        Provider provider;
        Provider held;
        provider.setFlag(true);
        provider.setNumber(42);
        provider.setName(QStringLiteral("Ada"));
        provider.setObject(&held);

        // Created after the values are set, so the first read already returns them.
        PropertyNotifier notifier(&provider, property.constData(), QMetaType::Type(type));
        QCOMPARE(notifier.getAsBool(), asBool);
        QCOMPARE(notifier.getAsInt(), asInt);
        QCOMPARE(notifier.getAsString(), asString);
        QCOMPARE(notifier.getAsObject(), property == "object" ? static_cast<QObject*>(&held) : nullptr);
        QCOMPARE(notifier.getAsVariant().isValid(), property != "nothing");
    }

    void reportsRealChangesOnly()
    {
        Provider provider;
        PropertyNotifier notifier(&provider, "number", QMetaType::Int);
        // The string form of SIGNAL selects one overload of the changed signal.
        QSignalSpy bools(&notifier, SIGNAL(changed(bool)));
        QSignalSpy strings(&notifier, SIGNAL(changed(QString)));
        QSignalSpy any(&notifier, &PropertyNotifier::valueChanged);

        provider.setNumber(0); // the same value: nothing
        QCOMPARE(any.count(), 0);
        provider.setNumber(1); // 0 -> 1: bool false -> true, text "0" -> "1"
        QCOMPARE(bools.count(), 1);
        QCOMPARE(bools.last().at(0).toBool(), true);
        QCOMPARE(strings.last().at(0).toString(), QStringLiteral("1"));
        provider.setNumber(2); // still true: only the text and the number change
        QCOMPARE(bools.count(), 1);
        QCOMPARE(strings.count(), 2);
        // valueChanged fires once for each real change, here 0 to 1 and 1 to 2.
        QCOMPARE(any.count(), 2);
        QCOMPARE(notifier.getAsInt(), 2);
    }

    void followsDynamicProperties()
    {
        QObject provider;
        // The property is not declared; it is watched by name as a dynamic property.
        PropertyNotifier notifier(&provider, "context", QMetaType::QString);
        QSignalSpy strings(&notifier, SIGNAL(changed(QString)));
        provider.setProperty("context", QStringLiteral("room@example"));
        QCOMPARE(strings.count(), 1);
        QCOMPARE(notifier.getAsString(), QStringLiteral("room@example"));
        // A change to a different dynamic property is not reported.
        provider.setProperty("other", 5);
        // Setting an invalid QVariant removes the dynamic property, which the notifier reports as
        // a change to empty.
        provider.setProperty("context", QVariant()); // removed
        QCOMPARE(strings.count(), 2);
        QVERIFY(!notifier.getAsVariant().isValid());
    }

    void providerDestroyedFallsBackToEmpty()
    {
        auto* provider = new Provider;
        provider->setFlag(true);
        PropertyNotifier notifier(provider, "flag", QMetaType::Bool);
        QSignalSpy bools(&notifier, SIGNAL(changed(bool)));
        delete provider;
        // Deleting the provider counts as a change: one emission, with the false of an empty
        // value.
        QCOMPARE(bools.count(), 1);
        QCOMPARE(bools.last().at(0).toBool(), false);
        QVERIFY(!notifier.getProvider());
        QVERIFY(!notifier.getAsVariant().isValid());
    }

    void setProviderRepointsAndReports()
    {
        Provider first;
        Provider second;
        first.setName(QStringLiteral("first"));
        second.setName(QStringLiteral("second"));
        // The cast selects the constructor that takes a plain object, not the one that chains onto
        // another notifier.
        PropertyNotifier notifier(static_cast<const QObject*>(nullptr), "name", QMetaType::QString);
        QSignalSpy strings(&notifier, SIGNAL(changed(QString)));
        QCOMPARE(notifier.getAsString(), QString());

        notifier.setProvider(&first);
        QCOMPARE(strings.count(), 1);
        QCOMPARE(strings.last().at(0).toString(), QStringLiteral("first"));
        notifier.setProvider(&first); // no change
        QCOMPARE(strings.count(), 1);
        notifier.setProvider(&second);
        QCOMPARE(strings.last().at(0).toString(), QStringLiteral("second"));
        first.setName(QStringLiteral("ignored")); // no longer watched
        QCOMPARE(strings.count(), 2);
        second.setName(QStringLiteral("renamed"));
        QCOMPARE(strings.last().at(0).toString(), QStringLiteral("renamed"));
        // Leaving no provider reports the empty string.
        notifier.setProvider(nullptr);
        QCOMPARE(strings.last().at(0).toString(), QString());
    }

    void objectNotifierBoolMeansHoldsAnObject()
    {
        Provider holder;
        Provider held;
        PropertyNotifier notifier(&holder, "object", QMetaType::QObjectStar);
        QSignalSpy bools(&notifier, SIGNAL(changed(bool)));
        QSignalSpy objects(&notifier, SIGNAL(changed(QObject*)));
        // No object is held yet, so the notifier reads false.
        QVERIFY(!notifier.getAsBool());
        holder.setObject(&held);
        QCOMPARE(bools.count(), 1);
        QVERIFY(notifier.getAsBool());
        QCOMPARE(objects.last().at(0).value<QObject*>(), static_cast<QObject*>(&held));
        holder.setObject(nullptr);
        QCOMPARE(bools.last().at(0).toBool(), false);
        // Two object emissions: one when the object was set and one when it was cleared.
        QCOMPARE(objects.count(), 2);
    }

    void chainedNotifierFollowsTheHeldObject()
    {
        Provider holder;
        auto* first = new Provider;
        Provider second;
        first->setName(QStringLiteral("first"));
        second.setName(QStringLiteral("second"));
        holder.setObject(first);

        // Made on the heap because the chained notifier becomes its child and goes with it.
        auto* source = new PropertyNotifier(&holder, "object", QMetaType::QObjectStar);
        // With a notifier as provider, the chained notifier watches the property on whatever
        // object the source currently holds.
        QPointer<PropertyNotifier> chained(new PropertyNotifier(source, "name", QMetaType::QString));
        QCOMPARE(chained->parent(), source);
        QCOMPARE(chained->getAsString(), QStringLiteral("first"));
        QSignalSpy strings(chained.data(), SIGNAL(changed(QString)));

        first->setName(QStringLiteral("first renamed"));
        QCOMPARE(strings.last().at(0).toString(), QStringLiteral("first renamed"));
        holder.setObject(&second);
        QCOMPARE(strings.last().at(0).toString(), QStringLiteral("second"));
        first->setName(QStringLiteral("not watched"));
        // Renaming an object that is no longer held emits nothing.
        QCOMPARE(strings.count(), 2);
        holder.setObject(first);
        // Holding the object again reads its current name, including the change made while it was
        // not watched.
        QCOMPARE(strings.last().at(0).toString(), QStringLiteral("not watched"));
        delete first; // the held object goes: the source holds nothing, the chained value is empty
        QCOMPARE(strings.last().at(0).toString(), QString());
        QVERIFY(!chained->getProvider());

        delete source;
        // The chained notifier was a child of the source, so deleting the source deleted it too.
        QVERIFY(chained.isNull());
    }

    void connectedNotifierReevaluates()
    {
        Provider a;
        Provider b;
        PropertyNotifier flagA(&a, "flag", QMetaType::Bool);
        PropertyNotifier flagB(&b, "flag", QMetaType::Bool);
        // Captures both providers by reference, so every evaluation reads their current flags.
        ComputedNotifier both([&]() { return a.flag() && b.flag(); }, nullptr);
        both.connectNotifier(&flagA);
        both.connectNotifier(&flagB);
        both.connectNotifier(&flagB); // once is enough
        QSignalSpy bools(&both, SIGNAL(changed(bool)));

        a.setFlag(true);
        // With only one flag set the result stays false, so nothing is emitted.
        QCOMPARE(bools.count(), 0);
        b.setFlag(true);
        QCOMPARE(bools.count(), 1);
        QCOMPARE(bools.last().at(0).toBool(), true);
        a.setFlag(false);
        QCOMPARE(bools.count(), 2);
        QCOMPARE(bools.last().at(0).toBool(), false);
    }

    // --- setters ------------------------------------------------------------------------------------------------

    void setterKeepsTheTargetEqualToTheNotifier()
    {
        Provider source;
        Provider target;
        source.setName(QStringLiteral("now"));
        // The notifier is a child of its own provider and is destroyed with it.
        auto* notifier = new PropertyNotifier(&source, "name", QMetaType::QString, &source);
        // A setter bound to a notifier writes the notifier's value into the target as soon as it
        // is made.
        QPointer<PropertySetter> setter(new PropertySetter(&target, "name", notifier));
        QCOMPARE(target.name(), QStringLiteral("now")); // at once
        source.setName(QStringLiteral("later"));
        QCOMPARE(target.name(), QStringLiteral("later"));

        // Re-bound to another notifier: follows that one only.
        Provider other;
        other.setName(QStringLiteral("other"));
        PropertyNotifier otherNotifier(&other, "name", QMetaType::QString);
        // Re-binding writes the new notifier's value and stops following the old one.
        setter->setNotifier(&otherNotifier);
        QCOMPARE(target.name(), QStringLiteral("other"));
        source.setName(QStringLiteral("ignored"));
        QCOMPARE(target.name(), QStringLiteral("other"));
        // The setter has no parent here, so it is deleted by hand.
        delete setter.data();
    }

    void setterWritesDynamicPropertiesFromAChain()
    {
        Provider session;
        Provider chat;
        chat.setName(QStringLiteral("room-1"));
        QObject item;
        // A child of item; the name notifier chained onto it becomes its child in turn.
        auto* chatNotifier = new PropertyNotifier(&session, "object", QMetaType::QObjectStar, &item);
        auto* idNotifier = new PropertyNotifier(chatNotifier, "name", QMetaType::QString);
        // A setter made with no value and false, so it may write a dynamic property and writes
        // nothing until a notifier is set.
        auto* setter = new PropertySetter(&item, "roomJid", QVariant(), false);
        setter->setNotifier(idNotifier);
        // The session holds no object yet, so the chain reads empty.
        QCOMPARE(item.property("roomJid").toString(), QString());
        session.setObject(&chat);
        QCOMPARE(item.property("roomJid").toString(), QStringLiteral("room-1"));
        chat.setName(QStringLiteral("room-2"));
        QCOMPARE(item.property("roomJid").toString(), QStringLiteral("room-2"));
    }

    void valueSetterWritesOnRequest_data()
    {
        // The flag passed to the setter decides whether a property the target does not declare is
        // refused; written is the expected outcome.
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<bool>("written");
        QTest::newRow("declared") << QByteArray("flag") << true << true;
        QTest::newRow("declared, flag off") << QByteArray("flag") << false << true;
        // The flag requires a declared property, so the write is refused and logged.
        QTest::newRow("undeclared refused") << QByteArray("dialpadVisble") << true << false;
        // With the flag off, the undeclared name is written as a dynamic property.
        QTest::newRow("dynamic allowed") << QByteArray("dialpadVisble") << false << true;
    }
    void valueSetterWritesOnRequest()
    {
        QFETCH(QByteArray, property);
        QFETCH(bool, flag);
        QFETCH(bool, written);
        Provider target;
        // Making a value setter writes nothing; only setProperty writes.
        auto* setter = new PropertySetter(&target, property.constData(), QVariant(true), flag);
        QVERIFY(!target.property(property.constData()).toBool()); // nothing before the request
        setter->setProperty();
        QCOMPARE(target.property(property.constData()).toBool(), written);
        // The refusal is logged with the text "No property", and only when nothing was written.
        QCOMPARE(log().contains(QStringLiteral("No property"), 4), !written);
    }

    void setterGoesWithItsTargetOrNotifier()
    {
        auto* target = new Provider;
        Provider source;
        auto* notifier = new PropertyNotifier(&source, "name", QMetaType::QString);
        // The first and third setters both follow the notifier; the first writes into the target,
        // the third into the source.
        QPointer<PropertySetter> first(new PropertySetter(target, "name", notifier));
        QPointer<PropertySetter> second(new PropertySetter(&source, "number", QVariant(3), true));
        QPointer<PropertySetter> third(new PropertySetter(&source, "name", notifier));
        delete target;
        delete notifier;
        // Flushes deferred deletes, so a setter removed through deleteLater is gone before the
        // guards are checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());
        QVERIFY(third.isNull());
        // The second setter depends on neither deleted object and survives, so it is deleted by
        // hand.
        QVERIFY(!second.isNull());
        delete second.data();
    }

    // --- method functor -----------------------------------------------------------------------------------------

    void functorInvokesByName()
    {
        Provider target;
        Provider other;
        other.setObjectName(QStringLiteral("other"));
        // The signature is written with spaces and a const reference and still matches record.
        MetaFunctor functor(&target, "record( int, const QString &, Provider * )",
                            {QVariant(28), QVariant(QStringLiteral("x")), QVariant::fromValue(static_cast<QObject*>(&other))});
        QVERIFY(functor.exec());
        QVERIFY(functor.exec());
        // The text "29" becomes the int, 7 becomes the string, and an invalid variant becomes a
        // null pointer.
        MetaFunctor converting(&target, "record(int,QString,Provider*)",
                               {QVariant(QStringLiteral("29")), QVariant(7), QVariant()});
        QVERIFY(converting.exec());
        MetaFunctor variant(&target, "recordVariant(QVariant)", {QVariant(QStringLiteral("v"))});
        QVERIFY(variant.exec());
        // Two calls from the first functor show that exec can be repeated, followed by the
        // converted call and the variant call.
        QCOMPARE(target.calls, QStringList({"28/x/other", "28/x/other", "29/7/null", "v"}));
    }

    void functorRefusesWhatDoesNotFit_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<QString>("logged");
        // Parented to the test object, so it is freed along with it.
        QObject* notAProvider = new QObject(this);
        QTest::newRow("no such method") << QByteArray("missing(int)") << QVariantList{1} << "No method";
        // The method takes three arguments and only one is given.
        QTest::newRow("argument count") << QByteArray("record(int,QString,Provider*)") << QVariantList{1}
                                        << "takes 3 arguments";
        QTest::newRow("wrong class") << QByteArray("record(int,QString,Provider*)")
                                     << QVariantList{1, QStringLiteral("x"), QVariant::fromValue(notAProvider)}
                                     << "is not a Provider";
    }
    void functorRefusesWhatDoesNotFit()
    {
        QFETCH(QByteArray, method);
        QFETCH(QVariantList, args);
        QFETCH(QString, logged);
        Provider target;
        MetaFunctor functor(&target, method.constData(), args);
        // Refused calls return false, reach no method, and log their reason.
        QVERIFY(!functor.exec());
        QVERIFY(target.calls.isEmpty());
        QVERIFY(log().contains(logged, 4));
    }

    void functorDoesNothingOnceTheObjectIsGone()
    {
        auto* target = new Provider;
        // The target is alive when the functor is made and is deleted before the call.
        MetaFunctor functor(target, "recordVariant(QVariant)", {QVariant(1)});
        delete target;
        QVERIFY(!functor.exec());
        // A target that is gone is not reported as a missing method.
        QVERIFY(log().records().isEmpty() || !log().contains(QStringLiteral("No method")));
    }
};

// Provides main and runs every private slot of the test class.
HARNESS_TEST_MAIN(TestOrbicPropertyNotifier)
#include "tst_orbic_property_notifier.moc"
