/*
 * Drives the QML settings controls through real windows and checks that each control reads from
 * its SettingsItem, writes user input back to it, and follows later changes. TestProvider stands
 * in for the page business: it serves texts, descriptions, errors and value lists by text id, and
 * records every setText call. The ForwardingTestItem, LocationTestItem and RingNumberTestItem
 * subclasses expose the Q_PROPERTYs that the composite controls bind to. Each test fills a
 * SceneData, hands it to QML as the "testScene" context property and loads one of three scenes
 * from the "qrc:/settingsscenes/" resources. Items live under m_itemOwner, and cleanup destroys
 * the window before the items and the provider and then fails the test if any warning was logged.
 * The panel tests use a real SettingsModel and check page selection, scrolling and focus.
 */
#include <harness/test_case.h>

#include "../pc/libqml/items_qml/scene_support.h"
#include "../pc/libqml_components/window_test_support.h"
#include "Utils/Settings/PageContentProviders/advanced.h"
#include "Utils/Settings/PageContentProviders/page_content_provider.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/Settings/settings_page.h"
#include "Utils/Settings/settings_section.h"

#include <Orbic/Settings.h>
#include <Orbic/Testing/Driver.h>

#include <QQuickItem>
#include <QSignalSpy>

using Utils::Settings::SettingsItem;
using Utils::Settings::SettingsItemTextId;
using Utils::Settings::SettingsItemType;

namespace {

// The business of the test's items: texts by text id, and a record of what the controls wrote.
class TestProvider : public Utils::Settings::PageContentProvider
{
public:
    // No parent object is passed; the fixture's unique_ptr owns the provider and deletes it in
    // cleanup, after the items that point to it.
    TestProvider()
        : PageContentProvider(nullptr)
    {
    }

    // Ignores the section type and session manager and hands back the same prepared list every
    // time, so sectionHeader decides by itself what a section loads.
    QList<SettingsItem*> getSectionContent(Utils::Settings::SettingsSectionType::Value,
                                           Orbic::Sessions::SessionManagerBase*, QObject*) override
    {
        return sectionItems;
    }
    // Looks the description up by the item's text id; an id with no entry yields an empty QString,
    // which the label tests use to mean "no text".
    QString getDescriptionText(const SettingsItem& item, bool) const override
    {
        return descriptions.value(item.getTextId());
    }
    // Keyed by the error text id, not the text id, so an error is shown only after the test sets
    // one with setErrorTextId.
    QString getErrorText(const SettingsItem& item, bool) const override
    {
        return errors.value(item.getErrorTextId());
    }
    // An id the test never filled yields an empty string, which the text field treats as "no
    // value".
    QString getText(const SettingsItem& item, bool) const override { return texts.value(item.getTextId()); }
    // Returning false tells the control that the write was refused. The drop-down test expects the
    // control then to go back to the provider's unchanged value, while the text field keeps what
    // was typed.
    bool setText(const SettingsItem& item, const QString& text) override
    {
        // The call is logged before the refusal check, so refused writes are counted too, as the
        // tests' written.size() checks expect.
        written.append(qMakePair(int(item.getTextId()), text));
        if (refuse)
            return false;
        // A normalised value: what the provider keeps may differ from what was typed.
        texts[item.getTextId()] = text.trimmed();
        return true;
    }
    // The choices offered by a drop-down; an item without an entry gets an empty list.
    QStringList getValues(const SettingsItem& item, bool) const override { return values.value(item.getTextId()); }

    // Returned unchanged by getSectionContent; sectionHeader parents these items to the section so
    // they are freed along with it.
    QList<SettingsItem*> sectionItems;
    QHash<int, QString> descriptions;
    QHash<int, QString> errors;
    // The current value for each text id. setText stores trimmed text here, and tests overwrite
    // entries directly before emitting valueChanged to simulate a value arriving from the
    // provider.
    mutable QHash<int, QString> texts;
    QHash<int, QStringList> values;
    // One (text id, text) pair per setText call, in call order, kept even when refuse is set.
    QList<QPair<int, QString>> written;
    // When true, setText records the call but stores nothing and reports failure.
    bool refuse = false;
};

} // namespace

// An item of one call-forwarding service, as the Incoming Calls page makes them.
class ForwardingTestItem : public SettingsItem
{
    Q_OBJECT
    Q_PROPERTY(bool active MEMBER active NOTIFY activeChanged)
    Q_PROPERTY(QString forwardToPhoneNumber MEMBER forwardToPhoneNumber NOTIFY forwardToPhoneNumberChanged)
    Q_PROPERTY(bool useNumberOfRings MEMBER useNumberOfRings CONSTANT)
    Q_PROPERTY(QString numberOfRings MEMBER numberOfRings NOTIFY numberOfRingsChanged)

public:
    // Uses the CallForwardingAlways text id, so its description comes from that key in the
    // provider's descriptions.
    ForwardingTestItem(Utils::Settings::PageContentProvider* provider, QObject* parent)
        : SettingsItem(SettingsItemType::CallForwarding, provider, SettingsItemTextId::CallForwardingAlways, parent)
    {
    }
    // These are plain fields behind MEMBER properties. Assigning a field directly emits nothing,
    // so tests change them that way only before show(). After that they use setProperty, which
    // emits the NOTIFY signal when the value changes, so the QML binding updates.
    bool active = false;
    QString forwardToPhoneNumber;
    // CONSTANT, so the control reads it once on creation; changing it later would not reach the
    // QML.
    bool useNumberOfRings = true;
    QString numberOfRings;

signals:
    void activeChanged(bool active);
    void forwardToPhoneNumberChanged(QString number);
    void numberOfRingsChanged(QString rings);
};

// One Anywhere location.
class LocationTestItem : public SettingsItem
{
    Q_OBJECT
    Q_PROPERTY(bool active MEMBER active NOTIFY activeChanged)
    Q_PROPERTY(QString phoneNumber MEMBER phoneNumber NOTIFY phoneNumberChanged)
    Q_PROPERTY(QString description MEMBER description NOTIFY descriptionChanged)
    Q_PROPERTY(bool dontDivertCalls MEMBER dontDivertCalls NOTIFY dontDivertCallsChanged)
    Q_PROPERTY(bool answerConfirmation MEMBER answerConfirmation NOTIFY answerConfirmationChanged)
    Q_PROPERTY(bool callControl MEMBER callControl NOTIFY callControlChanged)
    Q_PROPERTY(bool allowExpansion MEMBER allowExpansion CONSTANT)

public:
    // Starts active with a phone number and a description, so the control has visible content
    // before any input.
    LocationTestItem(Utils::Settings::PageContentProvider* provider, QObject* parent)
        : SettingsItem(SettingsItemType::CorvaneAnywhereLocation, provider, SettingsItemTextId::CorvaneAnywhereLocation,
                       parent)
    {
    }
    // The defaults give anywhereLocation its starting values: "5550100" is checked in the number
    // field, and allowExpansion lets the details be opened.
    bool active = true;
    QString phoneNumber = QStringLiteral("5550100");
    QString description = QStringLiteral("Desk");
    bool dontDivertCalls = false;
    bool answerConfirmation = false;
    bool callControl = false;
    bool allowExpansion = true;

signals:
    void activeChanged(bool active);
    void phoneNumberChanged(QString number);
    void descriptionChanged(QString description);
    void dontDivertCallsChanged(bool on);
    void answerConfirmationChanged(bool on);
    void callControlChanged(bool on);
};

// One simultaneous-ring number.
class RingNumberTestItem : public SettingsItem
{
    Q_OBJECT
    Q_PROPERTY(QString phoneNumber MEMBER phoneNumber NOTIFY phoneNumberChanged)
    Q_PROPERTY(bool answerConfirmation MEMBER answerConfirmation NOTIFY answerConfirmationChanged)
    Q_PROPERTY(bool showAnswerConfirmation MEMBER showAnswerConfirmation CONSTANT)

public:
    // The starting number "5550111" is what simultaneousRingDetail expects the field to show
    // first.
    RingNumberTestItem(Utils::Settings::PageContentProvider* provider, QObject* parent)
        : SettingsItem(SettingsItemType::SimultaneousRingDetail, provider, SettingsItemTextId::SimultaneousRingDetail,
                       parent)
    {
    }
    QString phoneNumber = QStringLiteral("5550111");
    bool answerConfirmation = false;
    bool showAnswerConfirmation = true;

signals:
    void phoneNumberChanged(QString number);
    void answerConfirmationChanged(bool on);
};

// What a scene shows: the column's items and item, a section, a model and the window's height.
class SceneData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList items MEMBER items CONSTANT)
    Q_PROPERTY(QObject* columnItem MEMBER columnItem CONSTANT)
    Q_PROPERTY(QObject* section MEMBER section CONSTANT)
    Q_PROPERTY(QObject* model MEMBER model CONSTANT)
    Q_PROPERTY(int height MEMBER height CONSTANT)

public:
    // Every property is CONSTANT, so the QML reads these once. All fields must be set before
    // load(), and a new SceneData with a new window is needed for each change.
    QVariantList items;
    // Used by busyVeilSwallowsClicks and errorLabelAndResetLink to give the column a waiting state
    // and an error.
    QObject* columnItem = nullptr;
    QObject* section = nullptr;
    QObject* model = nullptr;
    // Handed to the scene; showPanel lowers it to 260 so that a section lies below the visible
    // area and must be scrolled into view.
    int height = 600;
};

// Each test builds its items in the test body; the helpers below create the scene, find controls
// by objectName and send mouse and key input to the window.
class TestSettingsControls : public Harness::TestCase
{
    Q_OBJECT

    std::unique_ptr<SceneSupport::MessageRecord> m_messages;
    // The members are declared in an order that differs from the destruction order; cleanup
    // therefore resets them by hand, window first.
    std::unique_ptr<TestProvider> m_provider;
    std::unique_ptr<Utils::Settings::AdvancedPageHandler> m_advanced;
    // The parent of every item the tests create, so deleting it in cleanup frees them all at once.
    std::unique_ptr<QObject> m_itemOwner;
    // Must be destroyed before m_scene and the items, because its QML holds bindings to them.
    std::unique_ptr<QML::Window> m_window;
    std::unique_ptr<Utils::Settings::SettingsModel> m_model;
    std::unique_ptr<Utils::Settings::SettingsSection> m_section;
    // Exposed to QML as "testScene"; it is replaced only after the window that refers to it is
    // gone.
    std::unique_ptr<SceneData> m_scene;

    // Creates a new window, loads a scene from the resources and waits until the window is
    // exposed; it returns false if either step fails.
    bool load(const QString& scene)
    {
        m_window.reset(new QML::Window(false, false, nullptr));
        // Set before loading so that the scene's first evaluation of its bindings already finds
        // testScene; set afterwards, those bindings would first see an undefined value.
        m_window->setContextProperty(QStringLiteral("testScene"), m_scene.get());
        if (!m_window->loadQML(QStringLiteral("qrc:/settingsscenes/") + scene, true))
            return false;
        m_window->show();
        // Input sent before the window is exposed could be lost, so every test waits here before
        // clicking or typing.
        return QTest::qWaitForWindowExposed(m_window.get());
    }

    // Creates a plain item owned by m_itemOwner. A non-empty description is stored under the
    // item's text id, so the control shows it as its label text.
    SettingsItem* make(SettingsItemType::Value type, SettingsItemTextId::Value id, const QString& description = {})
    {
        auto* item = new SettingsItem(type, m_provider.get(), id, m_itemOwner.get());
        // An empty description adds no entry, leaving the item text-free; emptyLabelsTakeNoSpace
        // relies on this.
        if (!description.isEmpty())
            m_provider->descriptions[id] = description;
        return item;
    }

    // The kind's item with what its control needs.
    SettingsItem* makeOfType(int type)
    {
        // Kinds with special needs are built as their own classes; every other kind becomes a
        // plain item.
        const auto kind = SettingsItemType::Value(type);
        switch (type) {
        case SettingsItemType::CorvaneAnywhereLocation:
            return new LocationTestItem(m_provider.get(), m_itemOwner.get());
        case SettingsItemType::Credentials:
            // Credential and proxy items are built on the AdvancedPageHandler created in init, not
            // on the test provider.
            return new Utils::Settings::SettingsCredentialItem(m_advanced.get(), SettingsItemTextId::LDAPCredentials,
                                                               m_itemOwner.get());
        case SettingsItemType::CallForwarding:
            return new ForwardingTestItem(m_provider.get(), m_itemOwner.get());
        case SettingsItemType::ProxySelection:
            return new Utils::Settings::ProxySelectionItem(m_advanced.get(), SettingsItemTextId::ProxyRestartText,
                                                           m_itemOwner.get());
        case SettingsItemType::SimultaneousRingDetail:
            return new RingNumberTestItem(m_provider.get(), m_itemOwner.get());
        default:
            // Gives each remaining kind its own text id and a visible label. For example, type 0
            // gets text id 100 and the description "Item 0", which is stored in the provider under
            // that id.
            return make(kind, SettingsItemTextId::Value(100 + type), QStringLiteral("Item %1").arg(type));
        }
    }

    // Shows the given items, in order, in a column; columnItem is optional and gives the column a
    // waiting state and an error for the busy and error tests.
    bool show(const QList<SettingsItem*>& items, SettingsItem* columnItem = nullptr)
    {
        // The old window goes first because its QML still refers to the old SceneData, which is
        // replaced on the next line.
        m_window.reset();
        m_scene.reset(new SceneData);
        for (SettingsItem* item : items)
            m_scene->items << QVariant::fromValue<QObject*>(item);
        m_scene->columnItem = columnItem;
        // Returns load()'s result, so callers can wrap show() in QVERIFY to catch scene load
        // errors.
        return load(QStringLiteral("ColumnScene.qml"));
    }

    // The control loaded for the n-th item of the column.
    QQuickItem* control(int index = 0) const
    {
        // Loaders are collected by objectName; kinds without a control, or labels without text,
        // have no loader here, which shifts the indexes.
        const QList<QQuickItem*> loaders = WindowTest::items(m_window.get(), QStringLiteral("settingsControlLoader"));
        // An index past the last loader returns nullptr instead of failing, so a test can check
        // that a control is absent.
        if (index >= loaders.size())
            return nullptr;
        // Reads the Loader's "item" property, which is null when the loader produced no control.
        return loaders.at(index)->property("item").value<QQuickItem*>();
    }
    // Looks the item up in the current window by objectName; a name that is not present gives
    // null, which tests use to check that a control is absent.
    QQuickItem* find(const char* name) const { return WindowTest::item(m_window.get(), QString::fromLatin1(name)); }
    void click(QQuickItem* target) { WindowTest::click(m_window.get(), target); }
    // Sends each character as a Latin-1 key press, which suits the ASCII strings typed here.
    void keyClicks(const QString& text)
    {
        for (const QChar character : text)
            QTest::keyClick(m_window.get(), character.toLatin1());
    }
    // Replaces a field's whole content the way a user would: the click gives focus, Ctrl+A selects
    // the old text so the typed text overwrites it, and Return finishes the edit, which is when
    // the controls write to their item.
    void type(QQuickItem* field, const QString& text)
    {
        click(field);
        QTest::keyClick(m_window.get(), Qt::Key_A, Qt::ControlModifier);
        keyClicks(text);
        QTest::keyClick(m_window.get(), Qt::Key_Return);
    }
    // The item that has the keyboard focus lies in the control.
    bool focusIsIn(QQuickItem* control) const
    {
        // Walks from the active focus item up through its visual parents, so focus on any inner
        // part, such as a combo box's input, counts as being inside the control.
        for (QQuickItem* item = m_window->activeFocusItem(); item; item = item->parentItem()) {
            if (item == control)
                return true;
        }
        return false;
    }

private slots:
    // Sets up the QML engine once for all tests, before any window is created.
    void initTestCase() { WindowTest::setUpEngine(this); }

    void init()
    {
        Harness::TestCase::init();
        // Resets the testing driver before each test so that state from an earlier test does not
        // carry over.
        Orbic::Testing::Driver::reset();
        // All three settings stores point at the harness's data directory; proxySelection reads
        // back what the proxy control wrote through ProxySettings.
        Orbic::Settings::setPath(Orbic::Settings::UserSettings, dataDir());
        Orbic::Settings::setPath(Orbic::Settings::ApplicationSettings, dataDir());
        Orbic::Settings::setPath(Orbic::Settings::ProxySettings, dataDir());
        // Created before any window, so that messages logged while loading are recorded;
        // everyKindHasItsControl and sideBySide check its debug lines.
        m_messages.reset(new SceneSupport::MessageRecord);
        m_provider.reset(new TestProvider);
        m_advanced.reset(new Utils::Settings::AdvancedPageHandler(nullptr));
        // A new owner each time, so items from a previous test cannot linger in the next one.
        m_itemOwner.reset(new QObject);
    }

    void cleanup()
    {
        // Teardown runs from QML inward: the window, then its scene data, then the section and
        // model, then the items, and only then the handler and provider the items point to.
        // Reversing this would leave live bindings pointing at deleted objects.
        m_window.reset();
        m_scene.reset();
        m_section.reset();
        m_model.reset();
        m_itemOwner.reset();
        m_advanced.reset();
        m_provider.reset();
        // The warnings are read only after everything is destroyed, so warnings raised during
        // teardown also fail the test.
        const QStringList warnings = m_messages->warnings();
        m_messages.reset();
        Orbic::Testing::Driver::reset();
        // Fails the test when any warning was logged, listing them one per line.
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
        Harness::TestCase::cleanup();
    }

    // Every kind of item gets its control; the kinds without one show nothing and say so.
    void everyKindHasItsControl_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("control");
        // The table is indexed by type number and must hold one entry per type from 0 to
        // SelectableLabel, in order. An empty string marks a kind that has no control, which
        // applies to types 10, 15, 16 and 17.
        const char* names[] = {"settingsSwitch", "settingsCheckBox", "settingsRadioButtonGroup",
                               "settingsRadioButton", "settingsComboBox", "settingsButton", "settingsLabel",
                               "settingsLink", "settingsTextField", "settingsPasswordTextField", "",
                               "settingsLevelIndicator", "settingsSideBySideItems", "settingsColumn",
                               "settingsSwitchWithColumn", "", "", "", "settingsCorvaneAnywhereLocation",
                               "settingsCredentials", "settingsButtonSecondary", "settingsCallForwarding",
                               "settingsProxySelection", "settingsSimultaneousRingDetail",
                               "settingsNumberOfRingsComboBox", "settingsSelectableLabel"};
        // One data row per kind. For example, type 7 expects a control named "settingsLink", and
        // type 10 expects none.
        for (int type = 0; type <= SettingsItemType::SelectableLabel; ++type)
            QTest::newRow(qPrintable(QStringLiteral("type %1").arg(type))) << type << QString::fromLatin1(names[type]);
    }

    void everyKindHasItsControl()
    {
        QFETCH(int, type);
        QFETCH(QString, control);
        // Built with makeOfType so that kinds that need special properties get the subclass their
        // control binds to.
        SettingsItem* item = makeOfType(type);
        QVERIFY(show({item}));
        QQuickItem* loaded = this->control();
        // For kinds without a control, the loader's item must be null and the scene must have
        // logged "no file for type: N".
        if (control.isEmpty()) {
            QVERIFY(!loaded);
            QVERIFY(m_messages->debugLines().contains(QStringLiteral("no file for type: %1").arg(type)));
            return;
        }
        QVERIFY(loaded);
        QCOMPARE(loaded->objectName(), control);
        // The scene logs "type: N" for each control it loads; the check confirms the control came
        // from this type's own file and not from a fallback.
        QVERIFY(m_messages->debugLines().contains(QStringLiteral("type: %1").arg(type)));
        // Captures each control for visual comparison, named by type number.
        QVERIFY(SceneSupport::screenshot(m_window.get(), QStringLiteral("settings_control_%1").arg(type)));
    }

    // On/off controls start from the item, write a click to it and follow it.
    void onOffControlsBindBothWays_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("clickable");
        // The switch is tried both through its toggle and through its label, so a click on the
        // label must also flip it.
        QTest::newRow("switch") << int(SettingsItemType::Switch) << QStringLiteral("settingsSwitchToggle");
        QTest::newRow("switch label") << int(SettingsItemType::Switch) << QStringLiteral("settingsSwitchLabel");
        QTest::newRow("check box") << int(SettingsItemType::Checkbox) << QStringLiteral("settingsCheckBoxControl");
        QTest::newRow("radio button") << int(SettingsItemType::RadioButton)
                                      << QStringLiteral("settingsRadioButtonControl");
        QTest::newRow("switch with column") << int(SettingsItemType::SwitchWithColumn)
                                            << QStringLiteral("settingsSwitchToggle");
    }

    void onOffControlsBindBothWays()
    {
        QFETCH(int, type);
        QFETCH(QString, clickable);
        SettingsItem* item = makeOfType(type);
        // Switched on before show(), so the first check tests the initial read and not a later
        // update.
        item->setOn(true);
        QVERIFY(show({item}));
        QQuickItem* target = WindowTest::item(m_window.get(), clickable);
        QVERIFY(target);
        const char* checkedProperty = "checked";
        QQuickItem* state = control();
        // Some controls carry "checked" on the loaded control and others only on the clickable
        // part; at least one of them must have it.
        QVERIFY(state->property(checkedProperty).isValid() || target->property(checkedProperty).isValid());
        // Prefers the control's own "checked" and falls back to the clickable's. The clickable is
        // looked up again on each call instead of reusing target.
        auto checked = [&]() {
            QVariant value = state->property(checkedProperty);
            if (!value.isValid())
                value = WindowTest::item(m_window.get(), clickable)->property(checkedProperty);
            return value.toBool();
        };
        QVERIFY(checked());
        // The item changes: the control follows.
        item->setOn(false);
        QVERIFY(!checked());
        // The user changes it: the item hears once.
        QSignalSpy changed(item, &SettingsItem::onChanged);
        click(target);
        QTRY_VERIFY(item->isOn());
        QCOMPARE(changed.count(), 1);
        QVERIFY(checked());
    }

    // A drop-down shows the item's values with its value current, writes a choice and shows what the provider
    // answered; a value that is not among the values selects nothing.
    void dropDown()
    {
        // The Languages item gets three values, with "English" (index 1) as the current one.
        SettingsItem* item = make(SettingsItemType::DropDown, SettingsItemTextId::Languages, QStringLiteral("Language"));
        m_provider->values[item->getTextId()] = QStringList{QStringLiteral("Deutsch"), QStringLiteral("English"),
                                                            QStringLiteral("Italiano")};
        m_provider->texts[item->getTextId()] = QStringLiteral("English");
        QVERIFY(show({item}));
        QQuickItem* combo = control();
        QCOMPARE(combo->property("count").toInt(), 3);
        QCOMPARE(combo->property("currentText").toString(), QStringLiteral("English"));

        // Down chooses the next entry: written to the item, and the item's answer shows.
        QSignalSpy values(item, &SettingsItem::valueChanged);
        // activate() moves the keyboard focus to the item's control; the key press below is sent
        // only once that has happened.
        item->activate();
        QTRY_VERIFY(focusIsIn(combo));
        // Down moves from English (index 1) to Italiano (index 2). The provider stores it, and the
        // control shows the stored answer.
        QTest::keyClick(m_window.get(), Qt::Key_Down);
        QTRY_COMPARE(m_provider->written.size(), 1);
        QCOMPARE(m_provider->written.first(), qMakePair(int(SettingsItemTextId::Languages), QStringLiteral("Italiano")));
        QCOMPARE(values.count(), 1);
        QCOMPARE(combo->property("currentText").toString(), QStringLiteral("Italiano"));

        // A refused choice goes back to the item's value.
        m_provider->refuse = true;
        QTest::keyClick(m_window.get(), Qt::Key_Up);
        QTRY_COMPARE(m_provider->written.size(), 2);
        QCOMPARE(combo->property("currentText").toString(), QStringLiteral("Italiano"));

        // A value that is not offered selects nothing, also from the start; new values are taken.
        QVERIFY(show({item}));
        QCOMPARE(control()->property("currentIndex").toInt(), 2);
        // "Klingon" is not among the three values, so a fresh control starts with index -1 instead
        // of falling back to some entry.
        m_provider->texts[item->getTextId()] = QStringLiteral("Klingon");
        QVERIFY(show({item}));
        QCOMPARE(control()->property("currentIndex").toInt(), -1);
        combo = control();
        m_provider->texts[item->getTextId()] = QStringLiteral("Klingon");
        // The same value sent as a change must leave the control at index -1 as well.
        emit item->valueChanged(item->getValue());
        QCOMPARE(combo->property("currentIndex").toInt(), -1);
        // Once the value list gains "Klingon" and valuesChanged is emitted, the control rebuilds
        // its entries and selects the current value.
        m_provider->values[item->getTextId()] << QStringLiteral("Klingon");
        emit item->valuesChanged(item->getValues());
        QCOMPARE(combo->property("currentText").toString(), QStringLiteral("Klingon"));

        // The item asks for a file: a dialog opens with its title and filters.
        emit item->openFileDialog(QStringLiteral("Open Sound File"), QString(), {QStringLiteral("Sound files (*.wav)")});
        QObject* dialog = combo->findChild<QObject*>(QStringLiteral("settingsFileDialog"));
        QVERIFY(dialog);
        QCOMPARE(dialog->property("title").toString(), QStringLiteral("Open Sound File"));
        QCOMPARE(dialog->property("nameFilters").toStringList(), QStringList{QStringLiteral("Sound files (*.wav)")});
        QTRY_VERIFY(dialog->property("visible").toBool());
        QMetaObject::invokeMethod(dialog, "close");
    }

    void numberOfRingsComboBox()
    {
        // Starts at "5"; pressing Down must write "6", so the entries are consecutive ring counts.
        SettingsItem* item = make(SettingsItemType::NumberOfRingsDropDown, SettingsItemTextId::NumberOfRingsBeforeGreeting,
                                  QStringLiteral("Rings"));
        m_provider->texts[item->getTextId()] = QStringLiteral("5");
        QVERIFY(show({item}));
        QQuickItem* rings = control();
        QCOMPARE(rings->property("currentText").toString(), QStringLiteral("5"));
        item->activate();
        QTRY_VERIFY(focusIsIn(rings));
        QTest::keyClick(m_window.get(), Qt::Key_Down);
        QTRY_COMPARE(m_provider->written.size(), 1);
        QCOMPARE(m_provider->written.first().second, QStringLiteral("6"));
        // "1" is no entry, neither when it arrives nor when the control starts with it.
        m_provider->texts[item->getTextId()] = QStringLiteral("1");
        emit item->valueChanged(QStringLiteral("1"));
        QCOMPARE(rings->findChild<QObject*>(QStringLiteral("settingsNumberOfRingsControl"))->property("currentIndex").toInt(),
                 -1);
        QVERIFY(show({item}));
        QCOMPARE(control()->findChild<QObject*>(QStringLiteral("settingsNumberOfRingsControl"))->property("currentIndex").toInt(),
                 -1);
        QCOMPARE(control()->property("currentText").toString(), QString());
    }

    // Buttons and links reach the item by click and by keyboard.
    void buttonsAndLinks_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("button") << int(SettingsItemType::Button);
        QTest::newRow("secondary button") << int(SettingsItemType::ButtonSecondary);
        QTest::newRow("link") << int(SettingsItemType::Link);
    }

    void buttonsAndLinks()
    {
        QFETCH(int, type);
        SettingsItem* item = makeOfType(type);
        QVERIFY(show({item}));
        // The spy counts clicked signals from the mouse, from Return and from a disabled click.
        QSignalSpy clicked(item, &SettingsItem::clicked);
        // A link is clicked on its text; both button kinds are clicked on "settingsButtonControl".
        QQuickItem* target = type == SettingsItemType::Link ? find("settingsLinkText") : find("settingsButtonControl");
        click(target);
        QTRY_COMPARE(clicked.count(), 1);
        item->activate();
        QTRY_VERIFY(focusIsIn(control()));
        QTest::keyClick(m_window.get(), Qt::Key_Return);
        // Checked right away, without QTRY, so the Return press must emit clicked synchronously.
        QCOMPARE(clicked.count(), 2);
        // A disabled item is not clicked.
        item->setEnabled(false);
        click(target);
        // Gives a wrongly delivered click time to arrive before asserting that the count is still
        // 2.
        QTest::qWait(20);
        QCOMPARE(clicked.count(), 2);
    }

    // Labels without text take no room in the column.
    void emptyLabelsTakeNoSpace_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("label") << int(SettingsItemType::Label);
        QTest::newRow("selectable label") << int(SettingsItemType::SelectableLabel);
    }

    void emptyLabelsTakeNoSpace()
    {
        QFETCH(int, type);
        // No description is given, so the label starts without text and must have no loader at
        // all.
        SettingsItem* empty = make(SettingsItemType::Value(type), SettingsItemTextId::RemoteOfficeHelpText);
        // The switch below shows whether the empty label takes any room: it must be the only
        // loader, at y 0.
        SettingsItem* below = make(SettingsItemType::Switch, SettingsItemTextId::CallWaiting, QStringLiteral("Below"));
        QVERIFY(show({empty, below}));
        const QList<QQuickItem*> loaders = WindowTest::items(m_window.get(), QStringLiteral("settingsControlLoader"));
        QCOMPARE(loaders.size(), 1);
        QCOMPARE(loaders.first()->y(), 0.0);

        // Once the label has text and descriptionChanged is emitted, a second loader appears and
        // pushes the switch below it.
        m_provider->descriptions[SettingsItemTextId::RemoteOfficeHelpText] = QStringLiteral("Some help");
        emit empty->descriptionChanged(empty->getDescription());
        QTRY_COMPARE(WindowTest::items(m_window.get(), QStringLiteral("settingsControlLoader")).size(), 2);
        QTRY_VERIFY(WindowTest::items(m_window.get(), QStringLiteral("settingsControlLoader")).at(1)->y() > 0);
    }

    // A text field shows the value with the description as placeholder, writes on finishing the edit, keeps what
    // was typed when the provider refuses, obeys the validator and hides when read-only and empty.
    void textField()
    {
        SettingsItem* item = make(SettingsItemType::InputField, SettingsItemTextId::VuDevoDialInNumber,
                                  QStringLiteral("Phonenumber"));
        m_provider->texts[item->getTextId()] = QStringLiteral("123");
        // The validator accepts only digits; the typed "45x6" becomes "456" because the x is
        // rejected.
        item->setValidatorRegExp(QRegExp(QStringLiteral("\\d*")));
        QVERIFY(show({item}));
        QQuickItem* field = find("settingsTextFieldControl");
        QCOMPARE(field->property("text").toString(), QStringLiteral("123"));
        QCOMPARE(field->property("placeholderText").toString(), QStringLiteral("Phonenumber"));

        type(field, QStringLiteral("45x6"));
        // Exactly one write, with the filtered text. The provider then stores it trimmed, and
        // getValue reads it back.
        QCOMPARE(m_provider->written, (QList<QPair<int, QString>>{{int(item->getTextId()), QStringLiteral("456")}}));
        QCOMPARE(item->getValue(), QStringLiteral("456"));

        m_provider->refuse = true;
        // The refused write is still recorded, but the field keeps "789" while the provider holds
        // "456".
        type(field, QStringLiteral("789"));
        QCOMPARE(m_provider->written.size(), 2);
        QCOMPARE(field->property("text").toString(), QStringLiteral("789"));

        // The provider's value arrives.
        m_provider->texts[item->getTextId()] = QStringLiteral("42");
        emit item->valueChanged(item->getValue());
        QCOMPARE(field->property("text").toString(), QStringLiteral("42"));

        item->setReadOnly(true);
        QVERIFY(field->property("readOnly").toBool());
        // Read-only with a value: the field stays visible, only read-only.
        QVERIFY(control()->isVisible());
        // Read-only and empty: the loader is removed, so the control disappears from the column.
        m_provider->texts[item->getTextId()] = QString();
        emit item->valueChanged(QString());
        QTRY_VERIFY(WindowTest::items(m_window.get(), QStringLiteral("settingsControlLoader")).isEmpty());
    }

    void passwordFieldShowsItsError()
    {
        SettingsItem* item = make(SettingsItemType::PasswordInputField, SettingsItemTextId::NewPassword,
                                  QStringLiteral("New password"));
        m_provider->errors[SettingsItemTextId::NewPasswordEmpty] = QStringLiteral("New password can't be empty");
        QVERIFY(show({item}));
        QQuickItem* field = find("settingsPasswordTextFieldControl");
        // 2 is the Password echo mode, so typed characters are masked.
        QCOMPARE(field->property("echoMode").toInt(), 2);
        type(field, QStringLiteral("secret"));
        QCOMPARE(item->getValue(), QStringLiteral("secret"));
        // No error text id is set yet, so the error element is not created.
        QVERIFY(!find("settingsErrorText"));
        // The error is looked up by NewPasswordEmpty in the provider's errors; setting the id
        // makes the error element appear with that text.
        item->setErrorTextId(SettingsItemTextId::NewPasswordEmpty);
        QTRY_VERIFY(find("settingsErrorText"));
        QCOMPARE(find("settingsErrorText")->property("text").toString(), QStringLiteral("New password can't be empty"));
    }

    void levelIndicator()
    {
        SettingsItem* item = make(SettingsItemType::LevelIndicator, SettingsItemTextId::InputLevelIndicator,
                                  QStringLiteral("Level"));
        QVERIFY(show({item}));
        QQuickItem* level = control();
        // The indicator has 80 segments, and level 0 lights none.
        const int segments = level->property("segments").toInt();
        QCOMPARE(segments, 80);
        QCOMPARE(level->property("litSegments").toInt(), 0);
        // The expected values show the scale: 16384 lights 40 of the 80 segments, half of them,
        // and 40000 lights all 80, so a level past full scale lights no more.
        item->setLevel(16384);
        QCOMPARE(level->property("litSegments").toInt(), 40);
        item->setLevel(40000);
        QCOMPARE(level->property("litSegments").toInt(), 80);
    }

    // Side by side: the children share the row by their width ratios; kinds a row does not show are left out.
    void sideBySide()
    {
        SettingsItem* row = make(SettingsItemType::SideBySideItems, SettingsItemTextId::RingSignalLabel,
                                 QStringLiteral("Ring signal"));
        SettingsItem* choice = make(SettingsItemType::DropDown, SettingsItemTextId::RingSignals);
        m_provider->values[choice->getTextId()] = QStringList{QStringLiteral("One")};
        // The ratios of the two children add up to 1, so together they fill the row.
        choice->setWidthRatio(0.75);
        SettingsItem* play = make(SettingsItemType::Button, SettingsItemTextId::RingSignalsPlayButton,
                                  QStringLiteral("Play"));
        play->setWidthRatio(0.25);
        row->addChildItem(choice);
        row->addChildItem(play);
        QVERIFY(show({row}));
        QQuickItem* line = find("settingsSideBySideRow");
        QVERIFY(line);
        QTRY_COMPARE(line->childItems().size(), 3); // two loaders and the repeater
        // The row's width minus 10 is divided by the ratios. For example, with 410 available the
        // combo is 307.5 wide and the button 102.5.
        const qreal available = line->width() - 10;
        QCOMPARE(find("settingsComboBox")->width(), available * 0.75);
        QCOMPARE(find("settingsButton")->width(), available * 0.25);

        // The row's veil covers it while it waits.
        row->setWaiting(true);
        QTRY_VERIFY(find("settingsBusyIndicator"));

        // A link cannot stand in a row.
        SettingsItem* link = make(SettingsItemType::Link, SettingsItemTextId::ForgotPassword, QStringLiteral("Link"));
        SettingsItem* other = make(SettingsItemType::SideBySideItems, SettingsItemTextId::RemoteOffice);
        other->addChildItem(link);
        QVERIFY(show({other}));
        QVERIFY(!find("settingsLink"));
        // 7 is the Link entry in everyKindHasItsControl's table: the row logs that it has no file
        // for that kind instead of showing the link.
        QVERIFY(m_messages->debugLines().contains(QStringLiteral("no file for type: 7")));
    }

    // A switch over a column shows its children only while it is on; a column item shows its children with its
    // error under them.
    void switchWithColumnAndColumn()
    {
        // The password field under the switch must not exist while the switch is off and must
        // appear once it is on.
        SettingsItem* toggle = make(SettingsItemType::SwitchWithColumn, SettingsItemTextId::UpdatePassword,
                                    QStringLiteral("Update password"));
        SettingsItem* child = make(SettingsItemType::PasswordInputField, SettingsItemTextId::CurrentPassword,
                                   QStringLiteral("Current password"));
        toggle->addChildItem(child);
        SettingsItem* column = make(SettingsItemType::Column, SettingsItemTextId::ConnectorName);
        SettingsItem* inner = make(SettingsItemType::Label, SettingsItemTextId::ConnectorVendor, QStringLiteral("Vendor"));
        column->addChildItem(inner);
        // The error is keyed by QueuesPublishFailed and appears under the column once that id is
        // set.
        m_provider->errors[SettingsItemTextId::QueuesPublishFailed] = QStringLiteral("Failed");
        QVERIFY(show({toggle, column}));
        QVERIFY(!find("settingsPasswordTextField"));
        toggle->setOn(true);
        QTRY_VERIFY(find("settingsPasswordTextField"));
        QVERIFY(find("settingsLabel"));
        column->setErrorTextId(SettingsItemTextId::QueuesPublishFailed);
        QTRY_VERIFY(find("settingsErrorText"));
        // A child deleted leaves the column.
        delete inner;
        QTRY_VERIFY(!find("settingsLabel"));
    }

    // A radio-button group is exclusive over its children; an edit follows its radio button and takes the focus
    // when its button is clicked; a check box under its button is usable only while the button is checked.
    void radioButtonGroup()
    {
        SettingsItem* group = make(SettingsItemType::RadioButtonGroup, SettingsItemTextId::PresenceRuleAvailable,
                                   QStringLiteral("Available"));
        SettingsItem* none = make(SettingsItemType::RadioButton, SettingsItemTextId::PresenceRuleAvailableNoRules,
                                  QStringLiteral("No rules"));
        SettingsItem* forward = make(SettingsItemType::RadioButtonWithEdit,
                                     SettingsItemTextId::PresenceRuleAvailableForwardTo, QStringLiteral("Forward to"));
        SettingsItem* number = make(SettingsItemType::InputField,
                                    SettingsItemTextId::PresenceRuleAvailableForwardToSetNumber, QStringLiteral("Number"));
        forward->addChildItem(number);
        SettingsItem* silent = make(SettingsItemType::RadioButtonWithCheckBox,
                                    SettingsItemTextId::PresenceRuleAvailableSilentAlertMode, QStringLiteral("Silent"));
        SettingsItem* box = make(SettingsItemType::Checkbox, SettingsItemTextId::PresenceRuleAwayNoRules,
                                 QStringLiteral("Alert"));
        silent->addChildItem(box);
        SettingsItem* separate = make(SettingsItemType::RadioButtonWithEditOnSeparateLine,
                                      SettingsItemTextId::PresenceRuleAway, QStringLiteral("Other line"));
        SettingsItem* separateEdit = make(SettingsItemType::InputField, SettingsItemTextId::PresenceRuleAwayForwardTo,
                                          QStringLiteral("Number 2"));
        separate->addChildItem(separateEdit);
        // The four children share one group, so switching one on turns the others off.
        for (SettingsItem* child : {none, forward, silent, separate})
            group->addChildItem(child);
        // "No rules" starts on, so both edits and the check box must start disabled.
        none->setOn(true);
        QVERIFY(show({group}));

        // Both RadioButtonWithEdit and RadioButtonWithEditOnSeparateLine contribute an edit, which
        // makes two edits.
        const QList<QQuickItem*> edits = WindowTest::items(m_window.get(), QStringLiteral("settingsRadioButtonEdit"));
        QCOMPARE(edits.size(), 2);
        QVERIFY(!edits.at(0)->isEnabled());
        QQuickItem* alert = find("settingsRadioButtonCheckBox");
        QVERIFY(!alert->isEnabled());

        QQuickItem* forwardEntry = find("settingsRadioButtonWithEdit");
        // The first child of the entry is clicked; the checks that follow expect this to select
        // "Forward to", enable its edit and focus it.
        click(forwardEntry->childItems().first());
        QTRY_VERIFY(forward->isOn());
        QVERIFY(!none->isOn());
        QVERIFY(edits.at(0)->isEnabled());
        QTRY_VERIFY(edits.at(0)->hasActiveFocus());
        // Typed with no further click, so the keys reach the edit only if the radio click gave it
        // focus; Return writes "555".
        keyClicks(QStringLiteral("555"));
        QTest::keyClick(m_window.get(), Qt::Key_Return);
        QCOMPARE(number->getValue(), QStringLiteral("555"));

        // Switched on in code: the group still turns "Forward to" off and enables the check box
        // under "Silent".
        silent->setOn(true);
        QTRY_VERIFY(!forward->isOn());
        QVERIFY(alert->isEnabled());
        click(alert);
        QTRY_VERIFY(box->isOn());
    }

    // Typing a new user name clears the password before the name is stored.
    void credentialsClearThePasswordFirst()
    {
        auto* item = new Utils::Settings::SettingsCredentialItem(m_advanced.get(), SettingsItemTextId::LDAPCredentials,
                                                                 m_itemOwner.get());
        // Set before show() and before the connections, so these starting values are not recorded
        // in order.
        item->setUsername(QStringLiteral("ann"));
        item->setPassword(QStringLiteral("pw"));
        QVERIFY(show({item}));
        QStringList order;
        connect(item, &Utils::Settings::SettingsCredentialItem::usernameChanged, this,
                [&order](const QString& name) { order << QStringLiteral("user:") + name; });
        connect(item, &Utils::Settings::SettingsCredentialItem::passwordChanged, this,
                [&order](const QString& password) { order << QStringLiteral("password:") + password; });
        QQuickItem* user = find("settingsCredentialsUsername");
        QCOMPARE(user->property("text").toString(), QStringLiteral("ann"));
        click(user);
        // End places the cursor after "ann" so that "e" is appended, giving "anne".
        QTest::keyClick(m_window.get(), Qt::Key_End);
        keyClicks(QStringLiteral("e"));
        QTest::keyClick(m_window.get(), Qt::Key_Return);
        // The password is cleared, with an empty value, before the new user name is stored, and
        // the password field is then empty.
        QCOMPARE(order, (QStringList{QStringLiteral("password:"), QStringLiteral("user:anne")}));
        QCOMPARE(find("settingsCredentialsPassword")->property("text").toString(), QString());

        // Read-only credentials show no password field.
        item->setReadOnly(true);
        QTRY_VERIFY(!find("settingsCredentialsPassword"));
    }

    // The proxy radios write their mode; the servers and ports are usable only for the client's own proxy.
    void proxySelection()
    {
        auto* item = new Utils::Settings::ProxySelectionItem(m_advanced.get(), SettingsItemTextId::ProxyRestartText,
                                                             m_itemOwner.get());
        QVERIFY(show({item}));
        QQuickItem* server = find("settingsProxyServer");
        // At start the "no proxy" radio is checked and the server field is disabled.
        QVERIFY(!server->isEnabled());
        QVERIFY(find("settingsNoProxy")->property("checked").toBool());
        click(find("settingsClientProxy"));
        QTRY_VERIFY(item->clientProxy());
        // The mode is read straight from the ProxySettings store that init pointed at the data
        // directory.
        QCOMPARE(Orbic::Settings(Orbic::Settings::ProxySettings).value(QStringLiteral("proxy_settings/type")).toInt(), 2);
        QVERIFY(server->isEnabled());
        // Choosing the client proxy enables the server field and focuses it, so the following
        // typing lands there.
        QTRY_VERIFY(server->hasActiveFocus());
        keyClicks(QStringLiteral("proxy.example"));
        QTest::keyClick(m_window.get(), Qt::Key_Return);
        QCOMPARE(item->server(), QStringLiteral("proxy.example"));
        // The port field accepts only digits: "80a80" is stored as "8080".
        type(find("settingsProxyPort"), QStringLiteral("80a80"));
        QCOMPARE(item->port(), QStringLiteral("8080"));
        // Switching to the system proxy disables the server field again.
        click(find("settingsSystemProxy"));
        QTRY_VERIFY(item->systemProxy());
        QVERIFY(!server->isEnabled());
    }

    // Emptying a forwarding number switches the forwarding off; the rings follow the item.
    void callForwarding()
    {
        // The fields are assigned directly because they are set before show(); the control reads
        // them on creation.
        auto* item = new ForwardingTestItem(m_provider.get(), m_itemOwner.get());
        item->active = true;
        item->forwardToPhoneNumber = QStringLiteral("5550123");
        item->numberOfRings = QStringLiteral("4");
        // Keyed by this item's fixed text id, CallForwardingAlways.
        m_provider->descriptions[SettingsItemTextId::CallForwardingAlways] = QStringLiteral("Always");
        QVERIFY(show({item}));
        QVERIFY(find("settingsCallForwardingActive")->property("checked").toBool());
        QCOMPARE(find("settingsCallForwardingRings")->property("currentText").toString(), QStringLiteral("4"));
        QQuickItem* number = find("settingsCallForwardingNumber");
        click(number);
        // Ctrl+A and Delete empty the number; Return finishes the edit, which writes the empty
        // number and also switches the item off.
        QTest::keyClick(m_window.get(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(m_window.get(), Qt::Key_Delete);
        QTest::keyClick(m_window.get(), Qt::Key_Return);
        QCOMPARE(item->forwardToPhoneNumber, QString());
        QVERIFY(!item->active);
        QTRY_VERIFY(!find("settingsCallForwardingActive")->property("checked").toBool());
        // The service's change shows.
        item->setProperty("numberOfRings", QStringLiteral("10"));
        QCOMPARE(find("settingsCallForwardingRings")->property("currentText").toString(), QStringLiteral("10"));
        // Waiting on the forwarding item itself brings up its busy indicator.
        item->setWaiting(true);
        QTRY_VERIFY(find("settingsBusyIndicator"));
    }

    void anywhereLocation()
    {
        auto* item = new LocationTestItem(m_provider.get(), m_itemOwner.get());
        QVERIFY(show({item}));
        QQuickItem* number = find("settingsLocationNumber");
        QCOMPARE(number->property("text").toString(), QStringLiteral("5550100"));
        // The details are hidden until the expand button is clicked.
        QVERIFY(!find("settingsLocationDetails"));
        click(find("settingsLocationExpand"));
        QTRY_VERIFY(find("settingsLocationDetails"));
        click(find("settingsLocationCallControl"));
        QTRY_VERIFY(item->callControl);
        // The clear button empties the item's phone number; the check runs right away, without
        // QTRY.
        click(find("settingsLocationClear"));
        QCOMPARE(item->phoneNumber, QString());
        // Changed through setProperty so that descriptionChanged is emitted and the field follows.
        item->setProperty("description", QStringLiteral("Home"));
        QCOMPARE(find("settingsLocationDescription")->property("text").toString(), QStringLiteral("Home"));
    }

    void simultaneousRingDetail()
    {
        auto* item = new RingNumberTestItem(m_provider.get(), m_itemOwner.get());
        QVERIFY(show({item}));
        QCOMPARE(find("settingsRingNumber")->property("text").toString(), QStringLiteral("5550111"));
        // Typing replaces the whole number, and Return writes it to the item.
        type(find("settingsRingNumber"), QStringLiteral("5550199"));
        QCOMPARE(item->phoneNumber, QStringLiteral("5550199"));
        click(find("settingsRingAnswerConfirmation"));
        QTRY_VERIFY(item->answerConfirmation);
        // The setProperty change emits answerConfirmationChanged, and the check box must uncheck.
        item->setProperty("answerConfirmation", false);
        QVERIFY(!find("settingsRingAnswerConfirmation")->property("checked").toBool());
    }

    // While the column's item waits, a veil lies over the controls and swallows clicks.
    void busyVeilSwallowsClicks()
    {
        SettingsItem* column = make(SettingsItemType::Column, SettingsItemTextId::CallWaiting);
        SettingsItem* toggle = make(SettingsItemType::Switch, SettingsItemTextId::DoNotDisturb, QStringLiteral("DND"));
        // The switch is shown under a column item that carries the waiting state.
        QVERIFY(show({toggle}, column));
        QVERIFY(!find("settingsBusyIndicator"));
        column->setWaiting(true);
        QTRY_VERIFY(find("settingsBusyIndicator"));
        click(find("settingsSwitchToggle"));
        // Gives the swallowed click time to arrive; the switch must still be off.
        QTest::qWait(30);
        QVERIFY(!toggle->isOn());
        QVERIFY(SceneSupport::screenshot(m_window.get(), QStringLiteral("settings_busy")));
        // Once waiting ends, the veil goes away and the same click reaches the switch.
        column->setWaiting(false);
        QTRY_VERIFY(!find("settingsBusyIndicator"));
        click(find("settingsSwitchToggle"));
        QTRY_VERIFY(toggle->isOn());
    }

    // An error shows under the column; its reset link reaches the item.
    void errorLabelAndResetLink()
    {
        SettingsItem* column = make(SettingsItemType::Column, SettingsItemTextId::CallWaiting);
        SettingsItem* toggle = make(SettingsItemType::Switch, SettingsItemTextId::DoNotDisturb, QStringLiteral("DND"));
        // Keyed by CallWaitingError, the id set on the column below.
        m_provider->errors[SettingsItemTextId::CallWaitingError] = QStringLiteral("Network error");
        QVERIFY(show({toggle}, column));
        QVERIFY(!find("settingsErrorLabel"));
        column->setErrorTextId(SettingsItemTextId::CallWaitingError);
        QTRY_VERIFY(find("settingsErrorLabel"));
        QCOMPARE(find("settingsErrorText")->property("text").toString(), QStringLiteral("Network error"));
        // The reset link appears only after setUseErrorResetLink(true), even while an error is
        // shown.
        QVERIFY(!find("settingsErrorResetLink"));
        column->setUseErrorResetLink(true);
        QTRY_VERIFY(find("settingsErrorResetLink"));
        QSignalSpy reset(column, &SettingsItem::errorResetLinkClicked);
        click(find("settingsErrorResetLink"));
        QTRY_COMPARE(reset.count(), 1);
        // Setting NoError removes the whole error label.
        column->setErrorTextId(SettingsItemTextId::NoError);
        QTRY_VERIFY(!find("settingsErrorLabel"));
    }

    // An activated item takes the focus, and the focused control leads back to its item's text id (the help
    // context's way through the QML parents).
    void activationFocusesTheControl_data()
    {
        QTest::addColumn<int>("type");
        // A selection of type numbers that all have controls taking focus; makeOfType builds each
        // with what its control needs.
        for (int type : {0, 4, 5, 7, 8, 9, 14, 19, 20, 21, 22, 23, 24, 18})
            QTest::newRow(qPrintable(QStringLiteral("type %1").arg(type))) << type;
    }

    void activationFocusesTheControl()
    {
        QFETCH(int, type);
        // A switch placed first, so the tested item's control is at index 1 and cannot have focus
        // just by being first.
        SettingsItem* first = make(SettingsItemType::Switch, SettingsItemTextId::AnonymousCallRejection,
                                   QStringLiteral("Other"));
        SettingsItem* item = makeOfType(type);
        QVERIFY(show({first, item}));
        QVERIFY(!focusIsIn(control(1)));
        item->activate();
        QTRY_VERIFY(focusIsIn(control(1)));
        // The text id is found from the focused QML item, and must match the activated item's id.
        QCOMPARE(Utils::Settings::SettingsPage::focusedItemTextId(m_window->activeFocusItem()), int(item->getTextId()));
    }

    // A section's header: none takes no line.
    void sectionHeader_data()
    {
        QTest::addColumn<int>("sectionType");
        QTest::addColumn<bool>("header");
        // With the Proxy type the section shows a header; with TestCall it shows none.
        QTest::newRow("Proxy") << int(Utils::Settings::SettingsSectionType::Proxy) << true;
        QTest::newRow("TestCall") << int(Utils::Settings::SettingsSectionType::TestCall) << false;
    }

    void sectionHeader()
    {
        QFETCH(int, sectionType);
        QFETCH(bool, header);
        // The section is created without a parent; m_section owns it and cleanup deletes it before
        // the items' owner.
        m_section.reset(new Utils::Settings::SettingsSection(Utils::Settings::SettingsSectionType::Value(sectionType),
                                                             nullptr));
        m_provider->descriptions[SettingsItemTextId::TestCall] = QStringLiteral("Test Call");
        // Parented to the section, so the item is freed with it; the provider returns this list
        // for any section type.
        m_provider->sectionItems = {new SettingsItem(SettingsItemType::Button, m_provider.get(), SettingsItemTextId::TestCall,
                                                     m_section.get())};
        // Pulls the prepared items into the section through getSectionContent.
        m_section->loadItems(m_provider.get(), nullptr);
        m_scene.reset(new SceneData);
        m_scene->section = m_section.get();
        QVERIFY(load(QStringLiteral("SectionScene.qml")));
        QCOMPARE(bool(find("settingsSectionHeader")), header);
        QQuickItem* button = find("settingsButton");
        QVERIFY(button);
        const qreal top = button->mapToScene(QPointF(0, 0)).y();
        // The button's scene top is 10, plus the header's height when there is a header, so a
        // section without a header takes no line for it.
        QCOMPARE(top, header ? 10 + find("settingsSectionHeader")->height() : 10.0);
    }

    // ---- the panel -----------------------------------------------------------------------------------------------

    bool showPanel(int height)
    {
        // A real model with no collaborators; createPages builds its pages so the scene can list
        // them.
        m_model.reset(new Utils::Settings::SettingsModel(nullptr, nullptr));
        m_model->createPages(nullptr);
        m_scene.reset(new SceneData);
        m_scene->model = m_model.get();
        // The height goes to the scene through SceneData, so it must be set before load().
        m_scene->height = height;
        return load(QStringLiteral("ContainerScene.qml"));
    }
    // Drives the root object's "panelShown" property, just as opening and closing the panel would.
    void setPanelShown(bool shown) { m_window->rootObject()->setProperty("panelShown", shown); }
    // Reads the selector's shown title; the selector must exist in the current scene.
    QString selectorTitle() const { return find("settingsPageSelectorTitle")->property("text").toString(); }

    // Opening shows General the first time, the page shown last afterwards; closing tells the pages none is shown.
    void panelOpensTheRememberedPage()
    {
        QVERIFY(showPanel(600));
        // A new panel starts on page type 0, titled "General".
        QCOMPARE(m_model->activePageType(), 0);
        QCOMPARE(selectorTitle(), QStringLiteral("General"));
        QVERIFY(SceneSupport::screenshot(m_window.get(), QStringLiteral("settings_panel_general")));

        // The page list offers every page; a click on a row opens it.
        click(find("settingsPageSelector"));
        QTRY_VERIFY(find("settingsPagePopup"));
        const QList<QQuickItem*> rows = WindowTest::items(m_window.get(), QStringLiteral("settingsPageRow"));
        // The popup offers one row for each row of the model.
        QCOMPARE(rows.size(), m_model->rowCount());
        click(rows.last());
        // The last row opens page type 7, titled "Advanced", and closes the popup.
        QTRY_COMPARE(m_model->activePageType(), 7);
        QVERIFY(!find("settingsPagePopup"));
        QCOMPARE(selectorTitle(), QStringLiteral("Advanced"));

        // Hiding the panel reports -1, no page shown; showing it again returns to page 7.
        setPanelShown(false);
        QCOMPARE(m_model->activePageType(), -1);
        setPanelShown(true);
        QTRY_COMPARE(m_model->activePageType(), 7);
        QCOMPARE(selectorTitle(), QStringLiteral("Advanced"));
    }

    // The page list works by keyboard: Space opens it, Down moves, Return chooses, Escape closes.
    void pageListByKeyboard()
    {
        QVERIFY(showPanel(600));
        QQuickItem* selector = find("settingsPageSelector");
        selector->forceActiveFocus();
        QTest::keyClick(m_window.get(), Qt::Key_Space);
        QTRY_VERIFY(find("settingsPagePopup"));
        // Escape closes the list without changing the page.
        QTest::keyClick(m_window.get(), Qt::Key_Escape);
        QTRY_VERIFY(!find("settingsPagePopup"));
        QCOMPARE(m_model->activePageType(), 0);
        // Return opens the list as Space does; one Down and Return then choose page type 7 in this
        // model's order.
        QTest::keyClick(m_window.get(), Qt::Key_Return);
        QTRY_VERIFY(find("settingsPagePopup"));
        QTest::keyClick(m_window.get(), Qt::Key_Down);
        QTest::keyClick(m_window.get(), Qt::Key_Return);
        QTRY_COMPARE(m_model->activePageType(), 7);
    }

    // A request for a section and item of a page brings the section into view and focuses the item's control.
    void activationScrollsAndFocuses()
    {
        // A 260-high window is too small to show the requested section without scrolling.
        QVERIFY(showPanel(260));
        QQuickItem* container = find("settingsContainer");
        QObject* flickable = container->property("flickable").value<QObject*>();
        QVERIFY(flickable);
        QCOMPARE(flickable->property("contentY").toReal(), 0.0);
        // Asks for page 7, section 17 and item text id 122; the proxy control must take focus and
        // the view must scroll down.
        m_model->activatePage(7, 17, 122);
        QTRY_VERIFY(find("settingsProxySelection") && focusIsIn(find("settingsProxySelection")));
        QTRY_VERIFY(flickable->property("contentY").toReal() > 0.0);
        QQuickItem* proxy = find("settingsProxySelection");
        const qreal top = proxy->mapToItem(container, QPointF(0, 0)).y();
        // The proxy control must end up inside the visible area: at least 30 below the container's
        // top and above its 260 bottom.
        QVERIFY2(top >= 30 && top < 260, qPrintable(QString::number(top)));
        // The help-context lookup from the focused item must give back the requested text id, 122.
        QCOMPARE(Utils::Settings::SettingsPage::focusedItemTextId(m_window->activeFocusItem()), 122);
        QVERIFY(SceneSupport::screenshot(m_window.get(), QStringLiteral("settings_panel_activated")));
    }
};

// Needed because this .cpp declares Q_OBJECT classes; the moc output included below supplies their
// meta-objects.
HARNESS_TEST_MAIN(TestSettingsControls)
#include "tst_settings_controls.moc"
