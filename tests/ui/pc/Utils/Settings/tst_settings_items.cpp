/*
 * Exercises the settings UI layer through Qt Test: SettingsItem change notification,
 * provider-backed texts, child lists, one-shot activation and language-change re-reads;
 * SettingsSection headers, item loading and delayed activation; the key store's defaults and
 * parsing; switches bound to a key or to a service; and the ring-signal helper and model.
 * TableProvider answers item texts from hash tables and records the quiet flag of every read,
 * while FakeService mimics a server setting whose answer arrives later. Before each test, init
 * points all three settings stores at the harness data directory and builds a fresh provider.
 * cleanup drops the provider before resetting the driver.
 */
#include <harness/marking_translator.h>
#include <harness/test_case.h>

#include "Models/ringer_model.h"
#include "Utils/Settings/Helpers/ring_signal_helper.h"
#include "Utils/Settings/PageContentProviders/page_content_provider.h"
#include "Utils/Settings/settings_binding.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_keys.h"
#include "Utils/Settings/settings_section.h"

#include <Orbic/Settings.h>
#include <Orbic/Testing/Driver.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryFile>

using Utils::Settings::SettingsItem;
using Utils::Settings::SettingsItemTextId;
using Utils::Settings::SettingsItemType;
using Utils::Settings::SettingsSection;
using Utils::Settings::SettingsSectionType;
namespace Keys = Utils::Settings::Keys;
using Utils::Settings::Helpers::RingSignal;
using Utils::Settings::Helpers::RingSignalChoice;
using Utils::Settings::Helpers::RingSignalHelper;

namespace {

// A provider that answers from tables and records the values it is given.
class TableProvider : public Utils::Settings::PageContentProvider
{
public:
    // The null parent leaves ownership with whoever holds the pointer, here the fixture's
    // unique_ptr, so a test can destroy the provider while items still refer to it.
    TableProvider()
        : PageContentProvider(nullptr)
    {
    }
    // Ignores the section type and session manager and builds one Switch item per entry of
    // sectionIds, in list order, with this object as provider and the given parent. Duplicate ids
    // give duplicate items, which sectionActivation uses for its two items with id 40.
    QList<SettingsItem*> getSectionContent(SettingsSectionType::Value, Orbic::Sessions::SessionManagerBase*,
                                           QObject* parent) override
    {
        QList<SettingsItem*> items;
        // Each int is cast to SettingsItemTextId::Value unchecked, so any number a test puts in
        // sectionIds becomes an item id.
        for (int id : sectionIds)
            items << new SettingsItem(SettingsItemType::Switch, this, SettingsItemTextId::Value(id), parent);
        return items;
    }
    // An id missing from the table goes through SETTINGS_TEXT_ID_ASSERTION with the caller's quiet
    // flag. textIdAssertion expects one level-4 log line when quiet is false, and
    // languageChangeReannouncesTexts expects none when it is true.
    QString getDescriptionText(const SettingsItem& item, bool quiet) const override
    {
        // quietFlags is mutable because these overrides are const; every getter appends to it so a
        // test can check how each read was made.
        quietFlags << quiet;
        if (!descriptions.contains(item.getTextId())) {
            SETTINGS_TEXT_ID_ASSERTION(quiet, item.getTextId());
            return QString();
        }
        return descriptions.value(item.getTextId());
    }
    // Looks up by the item's error text id, not its text id. An id with no entry, such as NoError,
    // yields an empty QString from QHash::value.
    QString getErrorText(const SettingsItem& item, bool quiet) const override
    {
        quietFlags << quiet;
        return errors.value(item.getErrorTextId());
    }
    QString getText(const SettingsItem& item, bool quiet) const override
    {
        quietFlags << quiet;
        return texts.value(item.getTextId());
    }
    // The exact text "refused" is rejected with false and nothing is stored. Any other text is
    // stored after simplified() and removal of all spaces, so "555 01 23" is kept as "5550123",
    // which the item must then read back.
    bool setText(const SettingsItem& item, const QString& text) override
    {
        if (text == QLatin1String("refused"))
            return false;
        // The kept value is normalised.
        texts[item.getTextId()] = text.simplified().remove(QLatin1Char(' '));
        return true;
    }
    // An id with no entry returns an empty list.
    QStringList getValues(const SettingsItem& item, bool quiet) const override
    {
        quietFlags << quiet;
        return values.value(item.getTextId());
    }

    // Text ids that getSectionContent turns into items; empty by default, so a section loads no
    // items unless a test fills this.
    QList<int> sectionIds;
    QHash<int, QString> descriptions;
    QHash<int, QString> errors;
    QHash<int, QString> texts;
    QHash<int, QStringList> values;
    // Grows by one entry per provider read, in call order, across the whole test; tests clear it
    // before the step they inspect.
    mutable QList<bool> quietFlags;
};

// A server-side service as the call-settings objects are: answers come later, changes only when real.
class FakeService : public QObject
{
    Q_OBJECT

public:
    bool getDone() const { return m_done; }
    bool getActive() const { return m_active; }

public slots:
    // Records the request and marks the service busy, but leaves m_active alone; only answer()
    // changes the state, as an asynchronous server would.
    void setActive(bool active)
    {
        requests << active;
        m_done = false;
        emit doneChanged(false);
    }

public:
    // Emits activeChanged only when the answer differs from the current state, then always emits
    // doneChanged(true) and errorChanged. A nonzero errorKind is sent with code 404 and zero with
    // code 0, so answer(true, 3) reports an error while the state stays on.
    void answer(bool active, int errorKind = 0)
    {
        if (active != m_active) {
            m_active = active;
            emit activeChanged(active);
        }
        m_done = true;
        emit doneChanged(true);
        emit errorChanged(errorKind, errorKind ? 404 : 0, QString());
    }
    // Every value passed to setActive, in order; serviceSwitch counts it to prove that following
    // the service never calls back into it.
    QList<bool> requests;

signals:
    void activeChanged(bool active);
    void doneChanged(bool done);
    void errorChanged(int kind, int code, const QString& description);

private:
    bool m_active = false;
    // Starts done, so an item bound to a fresh service is not shown as waiting.
    bool m_done = true;
};

} // namespace

class TestSettingsItems : public Harness::TestCase
{
    Q_OBJECT

    std::unique_ptr<TableProvider> m_provider;

    // Points the user, application and proxy stores at dataDir(), so every read and write in these
    // tests lands in the harness data directory.
    void useStores()
    {
        for (auto type : {Orbic::Settings::UserSettings, Orbic::Settings::ApplicationSettings,
                          Orbic::Settings::ProxySettings})
            Orbic::Settings::setPath(type, dataDir());
    }

private slots:
    // The driver reset and store paths come before the provider is built; keyDefaults expects
    // every key absent at this point.
    void init()
    {
        Harness::TestCase::init();
        Orbic::Testing::Driver::reset();
        useStores();
        m_provider.reset(new TableProvider);
    }
    // Tears down in reverse: the provider goes first, while the driver is still in its test state.
    void cleanup()
    {
        m_provider.reset();
        Orbic::Testing::Driver::reset();
        Harness::TestCase::cleanup();
    }

    // ---- the item ------------------------------------------------------------------------------------------------

    // The state setters announce only a change.
    void settersAnnounceChangesOnly_data()
    {
        // Each row names a property with a notify signal, its value on a freshly built Switch
        // item, and a different value to move it to.
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("initial");
        QTest::addColumn<QVariant>("other");
        QTest::newRow("enabled") << QByteArray("enabled") << QVariant(true) << QVariant(false);
        QTest::newRow("readOnly") << QByteArray("readOnly") << QVariant(false) << QVariant(true);
        QTest::newRow("on") << QByteArray("on") << QVariant(false) << QVariant(true);
        QTest::newRow("level") << QByteArray("level") << QVariant(0) << QVariant(300);
        QTest::newRow("waiting") << QByteArray("waiting") << QVariant(false) << QVariant(true);
        QTest::newRow("widthRatio") << QByteArray("widthRatio") << QVariant(1.0) << QVariant(0.25);
        QTest::newRow("useErrorResetLink") << QByteArray("useErrorResetLink") << QVariant(false) << QVariant(true);
        // QRegExp values compare by pattern, so ".*" is the default pattern and "\\d*" the changed
        // one.
        QTest::newRow("validatorRegExp") << QByteArray("validatorRegExp")
                                         << QVariant(QRegExp(QStringLiteral(".*"))) << QVariant(QRegExp(QStringLiteral("\\d*")));
    }

    // Resolves the property by name through the meta-object and spies on its notify signal.
    // Writing the initial value must emit nothing, writing the other value emits once carrying
    // that value, and writing it again emits nothing more.
    void settersAnnounceChangesOnly()
    {
        QFETCH(QByteArray, property);
        QFETCH(QVariant, initial);
        QFETCH(QVariant, other);
        SettingsItem item(SettingsItemType::Switch, m_provider.get(), SettingsItemTextId::DoNotDisturb, nullptr);
        const QMetaProperty meta = item.metaObject()->property(item.metaObject()->indexOfProperty(property));
        QVERIFY(meta.hasNotifySignal());
        QSignalSpy changed(&item, meta.notifySignal());
        QCOMPARE(item.property(property), initial);
        // QObject::setProperty returns true only for a declared Q_PROPERTY, so this also checks
        // the name.
        QVERIFY(item.setProperty(property, initial));
        QCOMPARE(changed.count(), 0);
        QVERIFY(item.setProperty(property, other));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first(), other);
        QVERIFY(item.setProperty(property, other));
        QCOMPARE(changed.count(), 1);
    }

    // setDisabled writes the inverse into enabled: false on an enabled item emits nothing, true
    // emits enabledChanged once and leaves isEnabled false.
    void disabledIsTheOppositeOfEnabled()
    {
        SettingsItem item(SettingsItemType::Switch, m_provider.get(), SettingsItemTextId::DoNotDisturb, nullptr);
        QSignalSpy enabled(&item, &SettingsItem::enabledChanged);
        item.setDisabled(false);
        QCOMPARE(enabled.count(), 0);
        item.setDisabled(true);
        QCOMPARE(enabled.count(), 1);
        QVERIFY(!item.isEnabled());
    }

    // Unlike the state setters, setErrorTextId emits every time: NoError on a new item, a new id,
    // and the same id again give three signals. The text is read from the provider by error id, so
    // NoError yields an empty string.
    void errorTextIsAlwaysAnnounced()
    {
        m_provider->errors[SettingsItemTextId::DoNotDisturbError] = QStringLiteral("Failed");
        SettingsItem item(SettingsItemType::Switch, m_provider.get(), SettingsItemTextId::DoNotDisturb, nullptr);
        QSignalSpy error(&item, &SettingsItem::errorTextChanged);
        item.setErrorTextId(SettingsItemTextId::NoError);
        QCOMPARE(error.count(), 1);
        QCOMPARE(error.last().first().toString(), QString());
        item.setErrorTextId(SettingsItemTextId::DoNotDisturbError);
        QCOMPARE(error.last().first().toString(), QStringLiteral("Failed"));
        QCOMPARE(item.getErrorText(), QStringLiteral("Failed"));
        item.setErrorTextId(SettingsItemTextId::DoNotDisturbError);
        QCOMPARE(error.count(), 3);
    }

    // The texts come from the provider at each read; a value the provider takes comes back as it keeps it.
    void textsComeFromTheProvider()
    {
        m_provider->descriptions[SettingsItemTextId::RemoteOfficeNumber] = QStringLiteral("Number");
        m_provider->values[SettingsItemTextId::RemoteOfficeNumber] = QStringList{QStringLiteral("a")};
        SettingsItem item(SettingsItemType::InputField, m_provider.get(), SettingsItemTextId::RemoteOfficeNumber,
                          nullptr);
        QCOMPARE(item.getDescription(), QStringLiteral("Number"));
        QCOMPARE(item.getValues(), QStringList{QStringLiteral("a")});
        // Changing the table after construction shows at the next read, so the description is
        // fetched from the provider each time, including through the QML-facing property.
        m_provider->descriptions[SettingsItemTextId::RemoteOfficeNumber] = QStringLiteral("Other");
        QCOMPARE(item.property("description").toString(), QStringLiteral("Other"));

        QSignalSpy value(&item, &SettingsItem::valueChanged);
        // setValue passes through the provider's setText; the signal carries the provider's
        // normalised "5550123", not the text passed in.
        item.setValue(QStringLiteral("555 01 23"));
        QCOMPARE(value.count(), 1);
        QCOMPARE(value.first().first().toString(), QStringLiteral("5550123"));
        // A rejected write emits nothing and the previously kept value stays readable.
        item.setValue(QStringLiteral("refused"));
        QCOMPARE(value.count(), 1);
        QCOMPARE(item.getValue(), QStringLiteral("5550123"));
    }

    // Once the provider is gone the item shows nothing and takes nothing.
    void itemOutlivingItsProvider()
    {
        m_provider->descriptions[SettingsItemTextId::CallWaiting] = QStringLiteral("Call waiting");
        m_provider->texts[SettingsItemTextId::CallWaiting] = QStringLiteral("x");
        m_provider->errors[SettingsItemTextId::CallWaitingError] = QStringLiteral("Failed");
        SettingsItem item(SettingsItemType::Switch, m_provider.get(), SettingsItemTextId::CallWaiting, nullptr);
        // The error text is set while the provider lives to prove the later empty result comes
        // from the provider being gone, not from a missing entry.
        item.setErrorTextId(SettingsItemTextId::CallWaitingError);
        QCOMPARE(item.getErrorText(), QStringLiteral("Failed"));
        // Destroys the provider while the item still holds it; every getter must then return empty
        // and setValue must emit nothing.
        m_provider.reset();
        QCOMPARE(item.getDescription(), QString());
        QCOMPARE(item.getValue(), QString());
        QCOMPARE(item.getErrorText(), QString());
        QCOMPARE(item.getValues(), QStringList());
        QSignalSpy value(&item, &SettingsItem::valueChanged);
        item.setValue(QStringLiteral("1"));
        QCOMPARE(value.count(), 0);
    }

    // Both children are QObject children of the stack parent, so one left in the QObject tree is
    // deleted with it at the end of the test.
    void childItems()
    {
        SettingsItem parent(SettingsItemType::Column, m_provider.get(), SettingsItemTextId::ConnectorName, nullptr);
        auto* first = new SettingsItem(SettingsItemType::Label, m_provider.get(), SettingsItemTextId::ConnectorVendor,
                                       &parent);
        auto* second = new SettingsItem(SettingsItemType::Label, m_provider.get(), SettingsItemTextId::ConnectorVersion,
                                        &parent);
        QSignalSpy changed(&parent, &SettingsItem::childItemsChanged);
        // addChildItem emits childItemsChanged once per call, giving two signals for two
        // additions.
        parent.addChildItem(first);
        parent.addChildItem(second);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(parent.getChildItems(), (QList<SettingsItem*>{first, second}));
        // Deleting a child drops it from the list and emits the third signal without any call on
        // the parent.
        delete first;
        QCOMPARE(changed.count(), 3);
        QCOMPARE(parent.getChildItems(), QList<SettingsItem*>{second});
        // removeChildItem emits the fourth signal and empties the list.
        parent.removeChildItem(second);
        QCOMPARE(changed.count(), 4);
        QVERIFY(parent.getChildItems().isEmpty());
    }

    // A section's activation reaches an item once: the connection is cut by the activation.
    void activationIsOneShot()
    {
        // activate is wired to an arbitrary signal; the first emission reaches activated, and the
        // second does not because activation cuts the connection that delivered it.
        SettingsItem item(SettingsItemType::Switch, m_provider.get(), SettingsItemTextId::DoNotDisturb, nullptr);
        QObject sender;
        QSignalSpy activated(&item, &SettingsItem::activated);
        connect(&sender, &QObject::objectNameChanged, &item, &SettingsItem::activate);
        sender.setObjectName(QStringLiteral("one"));
        QCOMPARE(activated.count(), 1);
        sender.setObjectName(QStringLiteral("two"));
        QCOMPARE(activated.count(), 1);
    }

    // A language change reads the texts again, quietly, and announces them in a fixed order.
    void languageChangeReannouncesTexts()
    {
        // A DropDown item with Languages, which has no description in the table, so the
        // description read would log if not made quietly.
        SettingsItem item(SettingsItemType::DropDown, m_provider.get(), SettingsItemTextId::Languages, nullptr);
        QStringList order;
        connect(&item, &SettingsItem::descriptionChanged, this, [&order]() { order << QStringLiteral("description"); });
        connect(&item, &SettingsItem::valuesChanged, this, [&order]() { order << QStringLiteral("values"); });
        connect(&item, &SettingsItem::valueChanged, this, [&order]() { order << QStringLiteral("value"); });
        connect(&item, &SettingsItem::errorTextChanged, this, [&order]() { order << QStringLiteral("errorText"); });
        // Gives the item an error id so errorText is among the re-announced texts; the setup
        // signals are then cleared from order.
        item.setErrorTextId(SettingsItemTextId::CurrentPasswordWrong);
        order.clear();
        m_provider->quietFlags.clear();
        // sendEvent is synchronous, so every re-announcement has been recorded by the time the
        // call returns.
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(&item, &change);
        QCOMPARE(order, (QStringList{QStringLiteral("description"), QStringLiteral("values"), QStringLiteral("value"),
                                     QStringLiteral("errorText")}));
        // Every provider read made during the change had quiet set to true.
        QVERIFY(!m_provider->quietFlags.contains(false));
        // The unknown description is asked quietly: nothing is logged.
        QVERIFY(!log().contains(QStringLiteral("Using text id")));
    }

    // ---- the provider's text-id assertion ---------------------------------------------------------------------------

    void textIdAssertion()
    {
        // Languages has no description entry and getDescription reads non-quietly, so the
        // assertion fires.
        SettingsItem item(SettingsItemType::Switch, m_provider.get(), SettingsItemTextId::Languages, nullptr);
        QCOMPARE(item.getDescription(), QString());
        const auto lines = log().matching(QStringLiteral("Using text id"));
        QCOMPARE(lines.size(), 1);
        // The single line is logged at level 4 from textIdAssertion, and its text joins the
        // caller's full function signature with the id rendered as an enumerator name.
        QCOMPARE(lines.first().level, 4);
        QCOMPARE(lines.first().function, QStringLiteral("Utils::Settings::PageContentProvider::textIdAssertion"));
        QCOMPARE(lines.first().text,
                 QStringLiteral("virtual QString {anonymous}::TableProvider::getDescriptionText(const "
                                "Utils::Settings::SettingsItem&, bool) const Using text id: "
                                "Utils::Settings::SettingsItemTextId::Value(Languages)"));
        // Given a plain int, textIdText renders the number itself inside Value(...), per the
        // expected string.
        QCOMPARE(Utils::Settings::PageContentProvider::textIdText(14),
                 QStringLiteral("Utils::Settings::SettingsItemTextId::Value(14)"));
    }

    // ---- the section ---------------------------------------------------------------------------------------------

    void sectionHeaders_data()
    {
        // Section types are given as raw ints and cast in the test; each row gives the expected
        // header and whether a level-4 line containing "failed" is logged.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("header");
        QTest::addColumn<bool>("logged");
        QTest::newRow("Language") << 0 << QStringLiteral("Language") << false;
        QTest::newRow("Contacts") << 13 << QStringLiteral("Contacts & Calendars") << false;
        QTest::newRow("Troubleshoot") << 16 << QStringLiteral("Troubleshooting") << false;
        QTest::newRow("TestCall") << 6 << QString() << false;
        QTest::newRow("Voicemail") << 9 << QString() << false;
        // The one type whose empty header comes with a logged failure, unlike the two rows above
        // that are empty without a log.
        QTest::newRow("unknown") << 3 << QString() << true;
    }

    void sectionHeaders()
    {
        QFETCH(int, type);
        QFETCH(QString, header);
        QFETCH(bool, logged);
        SettingsSection section(SettingsSectionType::Value(type), nullptr);
        QCOMPARE(section.getHeader(), header);
        QCOMPARE(log().contains(QStringLiteral("failed"), 4), logged);
    }

    void sectionFollowsItsItems()
    {
        // Two ids, so loadItems yields two Switch items.
        m_provider->sectionIds = {26, 27};
        SettingsSection section(SettingsSectionType::IncomingCalls, nullptr);
        QSignalSpy changed(&section, &SettingsSection::itemsChanged);
        // The first load emits no itemsChanged, while every item is reparented to the section.
        section.loadItems(m_provider.get(), nullptr);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(section.getItems().size(), 2);
        QCOMPARE(section.getItems().first()->parent(), &section);
        // Deleting an item from outside removes it from the section's list and emits itemsChanged
        // once.
        delete section.getItems().first();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(section.getItems().size(), 1);
        // Loading again replaces (and deletes) the items.
        QPointer<SettingsItem> old = section.getItems().first();
        // A second load deletes the remaining old item, as the QPointer going null shows, and
        // builds two new items.
        section.loadItems(m_provider.get(), nullptr);
        QVERIFY(old.isNull());
        QCOMPARE(section.getItems().size(), 2);
    }

    // Activation: the section about 10 ms later, then the first item with the id (depth first, children before
    // their own children), once even when asked twice.
    void sectionActivation_data()
    {
        QTest::addColumn<int>("textId");
        QTest::addColumn<QString>("reached");
        // Zero and -1 activate the section but no item.
        QTest::newRow("none") << 0 << QString();
        QTest::newRow("invalid") << -1 << QString();
        QTest::newRow("top item") << 26 << QStringLiteral("dnd");
        // The match is the child named always, found inside the column item loaded with id 28.
        QTest::newRow("child of a column") << 29 << QStringLiteral("always");
        // The grandchild, nested under item 1, is reached before topLevel32, the later top-level
        // item loaded with id 32, because item 1's subtree is searched before item 4.
        QTest::newRow("grandchild before a later top item") << 32 << QStringLiteral("grandchild");
        // Items 2 and 3 share id 40; only the earlier one, waiting1, is activated.
        QTest::newRow("first of two") << 40 << QStringLiteral("waiting1");
        // No item carries 50, so nothing is reached.
        QTest::newRow("missing") << 50 << QString();
    }

    void sectionActivation()
    {
        QFETCH(int, textId);
        QFETCH(QString, reached);
        // Five top-level items with ids 26, 28, 40, 40 and 32, named below as dnd, the column,
        // waiting1, waiting2 and topLevel32.
        m_provider->sectionIds = {26, 28, 40, 40, 32};
        SettingsSection section(SettingsSectionType::IncomingCalls, nullptr);
        section.loadItems(m_provider.get(), nullptr);
        const QList<SettingsItem*> items = section.getItems();
        items.at(0)->setObjectName(QStringLiteral("dnd"));
        // always is built under the column item and grandchild under always; the addChildItem
        // calls, not the QObject parents, put them in the searched tree.
        auto* always = new SettingsItem(SettingsItemType::CallForwarding, m_provider.get(),
                                        SettingsItemTextId::CallForwardingAlways, items.at(1));
        always->setObjectName(QStringLiteral("always"));
        auto* grandchild = new SettingsItem(SettingsItemType::Label, m_provider.get(),
                                            SettingsItemTextId::CallForwardingWhenUnreachable, always);
        grandchild->setObjectName(QStringLiteral("grandchild"));
        always->addChildItem(grandchild);
        items.at(1)->addChildItem(always);
        items.at(2)->setObjectName(QStringLiteral("waiting1"));
        items.at(3)->setObjectName(QStringLiteral("waiting2"));
        items.at(4)->setObjectName(QStringLiteral("topLevel32"));

        QStringList activatedItems;
        QList<SettingsItem*> all = items;
        all << always << grandchild;
        // The lambdas capture activatedItems by reference, so each item's activation appends its
        // object name.
        for (SettingsItem* item : all)
            connect(item, &SettingsItem::activated, this, [&activatedItems, item]() { activatedItems << item->objectName(); });
        QSignalSpy sectionActivated(&section, &SettingsSection::activated);
        QElapsedTimer timer;
        timer.start();
        // Two requests in a row must merge into one delayed section signal and one item
        // activation.
        section.activate(SettingsItemTextId::Value(textId));
        section.activate(SettingsItemTextId::Value(textId));
        // Nothing is emitted synchronously; the section signals only after its delay.
        QCOMPARE(sectionActivated.count(), 0);
        QVERIFY(sectionActivated.wait(1000));
        // Nine rather than ten ms leaves room for timer granularity around the roughly 10 ms
        // delay.
        QVERIFY(timer.elapsed() >= 9);
        // Two requests within the delay: one announcement, and the item is reached once.
        QTRY_COMPARE(activatedItems.size(), reached.isEmpty() ? 0 : 1);
        // The extra 30 ms gives any duplicate from the second request time to arrive before the
        // counts are checked.
        QTest::qWait(30);
        QCOMPARE(sectionActivated.count(), 1);
        QCOMPARE(activatedItems, reached.isEmpty() ? QStringList() : QStringList{reached});
    }

    // ---- keys ------------------------------------------------------------------------------------------------------

    // An empty store reads every key as its default.
    void keyDefaults()
    {
        // Each key is read by its kind and compared with its defaultValue text: a Bool is true
        // only for "true", an Int is read with its parsed default in the range 0 to 100, a Text is
        // the default text, and Bytes are always empty.
        for (const Keys::Key& key : Keys::allKeys()) {
            const QString name = key.key();
            switch (key.kind) {
            case Keys::Kind::Bool:
                QCOMPARE(Keys::readBool(key), QLatin1String(key.defaultValue) == QLatin1String("true"));
                break;
            case Keys::Kind::Text:
                QCOMPARE(Keys::readText(key), QString::fromLatin1(key.defaultValue));
                break;
            case Keys::Kind::Int:
                QCOMPARE(Keys::readInt(key, QByteArray(key.defaultValue).toInt(), 0, 100),
                         QByteArray(key.defaultValue).toInt());
                break;
            case Keys::Kind::Bytes:
                QCOMPARE(Keys::readBytes(key), QByteArray());
                break;
            }
            // Reading a key does not write it into the store.
            QVERIFY2(!Keys::contains(key), qPrintable(name));
        }
        // The key list holds exactly 50 entries.
        QCOMPARE(Keys::allKeys().size(), 50);
        QCOMPARE(Keys::readText(Keys::KContactListSort), QString());
        // An absent Int key yields the default passed to readInt, here 4.
        QCOMPARE(Keys::readInt(Keys::KDefaultCallAction, 4, 0, 100), 4);
        QVERIFY(Keys::readBool(Keys::KApiConnectionAcceptByDefault));
        QCOMPARE(Keys::readText(Keys::KApiProviderAllowConnectors), QStringLiteral("first-party"));
    }

    // A value of the wrong kind in the user's file reads as the default, is logged, and stays in the file.
    void valuesOfTheWrongKindReadAsTheDefault_data()
    {
        // Each row stores a text for KHoldCallConfirmation and gives the bool expected back and
        // whether a level-3 "not a boolean" line is logged.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("expected");
        QTest::addColumn<bool>("logged");
        QTest::newRow("true") << QStringLiteral("true") << true << false;
        QTest::newRow("FALSE") << QStringLiteral("FALSE") << false << false;
        // "1" and "0" are accepted as booleans, as is the upper-case "FALSE".
        QTest::newRow("1") << QStringLiteral("1") << true << false;
        QTest::newRow("0") << QStringLiteral("0") << false << false;
        // Unparseable and empty texts fall back to the key's default, true, and are logged.
        QTest::newRow("maybe") << QStringLiteral("maybe") << true << true;
        QTest::newRow("empty") << QString() << true << true;
    }

    void valuesOfTheWrongKindReadAsTheDefault()
    {
        QFETCH(QString, stored);
        QFETCH(bool, expected);
        QFETCH(bool, logged);
        // Writes straight into the user INI file, bypassing Keys, so the unparsed text reaches the
        // store.
        QSettings file(Orbic::Settings::filePath(Orbic::Settings::UserSettings), QSettings::IniFormat);
        file.setValue(Keys::KHoldCallConfirmation.key(), stored);
        file.setValue(QStringLiteral("other/key"), QStringLiteral("kept"));
        // sync() flushes the file before Keys reads it.
        file.sync();
        QCOMPARE(Keys::readBool(Keys::KHoldCallConfirmation), expected);
        QCOMPARE(log().contains(QStringLiteral("not a boolean"), 3), logged);
        // The stand-in's bound value reads it the same way.
        Orbic::Utils::SettingsValueBool value(Orbic::Settings::UserSettings, Keys::KHoldCallConfirmation.key(), true);
        // SettingsValueBool built with a fallback of true reaches the same result as readBool.
        QCOMPARE(value.getValue(), expected);
        const Orbic::Settings after(Orbic::Settings::UserSettings);
        // The wrong value is not rewritten or removed by the reads, and the unrelated key
        // survives.
        QCOMPARE(after.value(Keys::KHoldCallConfirmation.key()).toString(), stored);
        QCOMPARE(after.value(QStringLiteral("other/key")).toString(), QStringLiteral("kept"));
    }

    void numbersOutOfRange()
    {
        // "7" parses but lies outside 0 to 2, so the given default 0 is returned.
        Keys::write(Keys::KProxyType, QStringLiteral("7"));
        QCOMPARE(Keys::readInt(Keys::KProxyType, 0, 0, 2), 0);
        // "two" does not parse, so the default 0 is returned again.
        Keys::write(Keys::KProxyType, QStringLiteral("two"));
        QCOMPARE(Keys::readInt(Keys::KProxyType, 0, 0, 2), 0);
        // The int overload of write stores 2, which is in range and read back as 2.
        Keys::write(Keys::KProxyType, 2);
        QCOMPARE(Keys::readInt(Keys::KProxyType, 0, 0, 2), 2);
        // Only the two rejected reads log a level-3 line naming the key's path.
        QCOMPARE(log().count(QStringLiteral("proxy_settings/type"), 3), 2);
    }

    // ---- bindings --------------------------------------------------------------------------------------------------

    // A switch bound to a key: it starts from the key, writes the key and follows other writers, without echo.
    void localSwitch_data()
    {
        // Runs the binding once straight and once with the switch shown inverted to the key.
        QTest::addColumn<bool>("inverted");
        QTest::newRow("straight") << false;
        QTest::newRow("inverted") << true;
    }

    void localSwitch()
    {
        QFETCH(bool, inverted);
        const Keys::Key& key = Keys::KLocationPublishDontAskAgain;
        SettingsItem item(SettingsItemType::Switch, m_provider.get(), SettingsItemTextId::AskBeforePublishingLocation,
                          nullptr);
        QObject owner;
        // The key is absent, so the binding starts from the default false, which an inverted
        // switch shows as on.
        Utils::Settings::bindLocalSwitch(&item, key, false, &owner, inverted);
        QCOMPARE(item.isOn(), inverted);
        // Binding only reads; the key stays unwritten.
        QVERIFY(!Keys::contains(key));

        // Spies on the process-wide settings notifier to count every write to any store.
        QSignalSpy writes(Orbic::Settings::getNotifier(), &Orbic::SettingsNotifier::settingsChanged);
        QSignalSpy on(&item, &SettingsItem::onChanged);
        // Toggling writes once. Straight: off to on writes true. Inverted: on to off also writes
        // true, since off means "don't ask".
        item.setOn(!item.isOn());
        QCOMPARE(writes.count(), 1);
        // Either way the key now says true (on, or "don't ask" for the inverted switch turned off).
        QVERIFY(Keys::readBool(key));
        QCOMPARE(on.count(), 1);

        // Another writer moves the switch; nothing is written back.
        Keys::write(key, false);
        QCOMPARE(item.isOn(), inverted);
        QCOMPARE(writes.count(), 2);
        QCOMPARE(on.count(), 2);
    }

    // A switch bound to a service asks it, waits for the answer and shows its error.
    void serviceSwitch()
    {
        // The item is allocated on the heap because deleting the service schedules its deletion,
        // which a stack object could not survive.
        auto* item = new SettingsItem(SettingsItemType::Switch, m_provider.get(), SettingsItemTextId::DoNotDisturb,
                                      nullptr);
        QPointer<SettingsItem> guard(item);
        auto* service = new FakeService;
        Utils::Settings::bindServiceSwitch(item, service, SettingsItemTextId::DoNotDisturbError);
        QVERIFY(!item->isWaiting());
        // Turning the switch on calls setActive(true) on the service and puts the item into
        // waiting until doneChanged(true) arrives.
        item->setOn(true);
        QCOMPARE(service->requests, QList<bool>{true});
        QVERIFY(item->isWaiting());
        // answer(true) emits activeChanged, then done, then error kind 0, which leaves NoError on
        // the item.
        service->answer(true);
        QVERIFY(!item->isWaiting());
        QVERIFY(item->isOn());
        QCOMPARE(item->getErrorTextId(), SettingsItemTextId::NoError);

        // The request for false is refused: the service answers true with error kind 3, so
        // activeChanged is not emitted, the item shows the given error id, and it ends on.
        item->setOn(false);
        service->answer(true, 3);
        QCOMPARE(item->getErrorTextId(), SettingsItemTextId::DoNotDisturbError);
        QCOMPARE(service->requests, (QList<bool>{true, false}));
        QVERIFY(item->isOn());
        // A later answer with kind 0 clears the error id.
        service->answer(true, 0);
        QCOMPARE(item->getErrorTextId(), SettingsItemTextId::NoError);
        // Following the service asked it nothing.
        QCOMPARE(service->requests.size(), 2);

        // The item goes with its service object.
        delete service;
        QVERIFY(!guard.isNull());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(guard.isNull());
    }

    // ---- ring signals ----------------------------------------------------------------------------------------------

    void ringSignalList()
    {
        // Loading with no file argument yields ten signals, the first being the default
        // ringing.wav resource; index 2 carries the isDefaultRediVavezoded flag.
        QList<RingSignal> signals_;
        RingSignalHelper::loadRingSignals(signals_);
        QCOMPARE(signals_.size(), 10);
        QCOMPARE(signals_.first().file, QStringLiteral(":/sounds/ringing.wav"));
        QVERIFY(signals_.first().isDefault);
        QVERIFY(signals_.at(2).isDefaultRediVavezoded);
        // Every listed file must exist, as a resource or on disk.
        for (const RingSignal& signal : qAsConst(signals_))
            QVERIFY2(QFile::exists(signal.file), qPrintable(signal.file));
        // A second load appends to the list rather than replacing it, so ten become twenty.
        RingSignalHelper::loadRingSignals(signals_);
        QCOMPARE(signals_.size(), 20);
    }

    void ringSignalFilesThatAreNotValid_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("count");
        // Text that is not XML loads nothing.
        QTest::newRow("not XML") << QByteArray("ringers: none") << 0;
        // A file cut off mid-element loads nothing, even though one complete ringer element comes
        // before the break.
        QTest::newRow("broken") << QByteArray("<ringers><ringer file=\":/a.wav\"/><ringer") << 0;
        // Of the two ringer elements, only one yields an entry; the tone element is ignored.
        QTest::newRow("others skipped") << QByteArray("<ringers><tone/><ringer description=\"A\"/><x><ringer/></x></ringers>")
                                        << 1;
    }

    void ringSignalFilesThatAreNotValid()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, count);
        // QTemporaryFile must be opened to be created on disk, and closing it flushes the content
        // before the helper reads it by name.
        QTemporaryFile file;
        QVERIFY(file.open());
        file.write(content);
        file.close();
        QList<RingSignal> signals_;
        RingSignalHelper::loadRingSignals(signals_, file.fileName());
        QCOMPARE(signals_.size(), count);
        // A "not readable" line is logged at level 4 exactly when the file yielded no entries.
        QCOMPARE(log().contains(QStringLiteral("not readable"), 4), count == 0);
        // A file that does not exist adds nothing and leaves the list as it was.
        RingSignalHelper::loadRingSignals(signals_, dataDir() + QStringLiteral("/missing.xml"));
        QCOMPARE(signals_.size(), count);
    }

    // The rows of a ring-signal drop-down and the one selected, by what is stored.
    void ringSignalChoices_data()
    {
        // Each row gives the file and enabled keys, what is stored under them (an invalid QVariant
        // meaning nothing is written), the expected row count and the expected selected text.
        QTest::addColumn<QString>("fileKey");
        QTest::addColumn<QString>("enabledKey");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QVariant>("enabled");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("selected");
        const QString ringer = QStringLiteral("settings/sounds/defaultRinger");
        const QString ringing = QStringLiteral("settings/sounds/incomingCallEnabled");
        const QString team = QStringLiteral("settings/sounds/defaultRediVavezoded");
        const QString alert = QStringLiteral("settings/playRediVavezodedAlert");
        QTest::newRow("fresh") << ringer << ringing << QVariant() << QVariant() << 12
                               << QStringLiteral("Standard ring signal");
        QTest::newRow("team default") << team << alert << QVariant() << QVariant() << 12 << QStringLiteral("Digital 2");
        QTest::newRow("stored") << ringer << ringing << QVariant(QStringLiteral(":/sounds/moog.wav")) << QVariant()
                                << 12 << QStringLiteral("Moog");
        QTest::newRow("off") << ringer << ringing << QVariant(QStringLiteral(":/sounds/moog.wav")) << QVariant(false)
                             << 12 << QStringLiteral("None");
        // A stored file outside the list adds its own row, 13 instead of 12, and is shown by its
        // path.
        QTest::newRow("own file") << ringer << ringing << QVariant(QStringLiteral("/home/u/bell.wav")) << QVariant()
                                  << 13 << QStringLiteral("/home/u/bell.wav");
        // A qrc: URL is not matched against the resource paths, so nothing is selected and no row
        // is added.
        QTest::newRow("qrc path") << ringer << ringing << QVariant(QStringLiteral("qrc:/sounds/moog.wav")) << QVariant()
                                  << 12 << QString();
        // A stored resource absent from the list also selects nothing and adds no row.
        QTest::newRow("gone") << ringer << ringing << QVariant(QStringLiteral(":/sounds/old.wav")) << QVariant() << 12
                              << QString();
    }

    void ringSignalChoices()
    {
        QFETCH(QString, fileKey);
        QFETCH(QString, enabledKey);
        QFETCH(QVariant, stored);
        QFETCH(QVariant, enabled);
        QFETCH(int, rows);
        QFETCH(QString, selected);
        // Writes directly through Orbic::Settings into the user store, which useStores pointed at
        // the data directory.
        Orbic::Settings settings(Orbic::Settings::UserSettings);
        if (stored.isValid())
            settings.setValue(fileKey, stored);
        if (enabled.isValid())
            settings.setValue(enabledKey, enabled);
        QList<RingSignal> signals_;
        RingSignalHelper::loadRingSignals(signals_);
        QList<RingSignalChoice> choices;
        // Starts from "stale" so the test proves the helper always overwrites the text, even with
        // an empty selection.
        QString text = QStringLiteral("stale");
        RingSignalHelper::getRingSignalChoices(choices, text, signals_, fileKey, enabledKey);
        QCOMPARE(choices.size(), rows);
        QCOMPARE(text, selected);
        // The first row is always Select other and the last always carries none-ring-signal as its
        // file.
        QCOMPARE(choices.first().text, QStringLiteral("Select other..."));
        QCOMPARE(choices.last().file, QStringLiteral("none-ring-signal"));
        QCOMPARE(RingSignalHelper::getTexts(choices).size(), rows);
        // With an own file, the row at index 1 is the added row and maps back to the stored path.
        if (rows == 13)
            QCOMPARE(RingSignalHelper::getFileForText(choices.at(1).text, choices), stored.toString());
        // A text matching no row maps to an empty file.
        QCOMPARE(RingSignalHelper::getFileForText(QStringLiteral("nothing"), choices), QString());
        // The stored file is kept whatever the selection.
        if (stored.isValid())
            QCOMPARE(settings.value(fileKey).toString(), stored.toString());
    }

    // The translated standard row maps back to its file.
    void translatedStandardRow()
    {
        // MarkingTranslator translates within the helper's context so translated texts are visibly
        // marked.
        Harness::MarkingTranslator translator("Utils::Settings::Helpers::RingSignalHelper");
        QCoreApplication::installTranslator(&translator);
        QList<RingSignal> signals_;
        RingSignalHelper::loadRingSignals(signals_);
        QList<RingSignalChoice> choices;
        QString text;
        RingSignalHelper::getRingSignalChoices(choices, text, signals_, QStringLiteral("settings/sounds/defaultRinger"),
                                               QStringLiteral("settings/sounds/incomingCallEnabled"));
        // The translator is removed before the checks, so the bracketed texts must already be held
        // in the choices.
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(text, QStringLiteral("[Standard ring signal]"));
        QCOMPARE(choices.first().text, QStringLiteral("[Select other...]"));
        // getFileForText matches the translated text, mapping the bracketed standard row back to
        // ringing.wav.
        QCOMPARE(RingSignalHelper::getFileForText(text, choices), QStringLiteral(":/sounds/ringing.wav"));
    }

    void ringerModel()
    {
        Models::RingerModel model(nullptr);
        // The tester checks model invariants on every change and reports failures as Qt Test
        // failures.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 12);
        QCOMPARE(model.data(model.index(0), Qt::DisplayRole).toString(), QStringLiteral("Select other..."));
        // The Select other row carries no file in UserRole.
        QCOMPARE(model.data(model.index(0), Qt::UserRole).toString(), QString());
        QCOMPARE(model.data(model.index(1), Qt::DisplayRole).toString(), QStringLiteral("Use default ring signal"));
        QCOMPARE(model.data(model.index(2), Qt::DisplayRole).toString(), QStringLiteral("Standard ring signal"));
        // Row 2 carries its file in UserRole and has no tooltip.
        QCOMPARE(model.data(model.index(2), Qt::UserRole).toString(), QStringLiteral(":/sounds/ringing.wav"));
        QVERIFY(!model.data(model.index(2), Qt::ToolTipRole).isValid());
        // Row 12 lies past the last of the twelve rows, so data returns an invalid QVariant.
        QVERIFY(!model.data(model.index(12), Qt::DisplayRole).isValid());
    }
};

HARNESS_TEST_MAIN(TestSettingsItems)
#include "tst_settings_items.moc"
