// The menu ids: one gap-free numbering from 34 to 171 in which an id tells its kind, the texts for log lines, and
// the names QML sees.

#include <harness/test_case.h>

#include "Utils/Menu/menu_identifiers.h"

#include <QMetaEnum>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

#include <functional>
#include <memory>

using namespace Utils;

namespace {

// Each row describes one id kind: its name for failure messages, the meta object whose enum keys
// are counted, its validity check, and the inclusive range first..last that it owns.
struct Kind
{
    const char* name;
    const QMetaObject* metaObject;
    std::function<bool(int)> isValid;
    int first;
    int last;
};

// The ranges ascend and each starts one past the last one ends, e.g. Context ends at 45 and
// ItemType starts at 46; their widths 12, 10, 30, 68, 13 and 5 add up to 138, which is 171 - 34 +
// 1, so the kinds tile the whole span.
QList<Kind> kinds()
{
    return {
        {"Context", &MenuBar::Context::staticMetaObject, &MenuBar::Context::isValid, 34, 45},
        {"ItemType", &MenuBar::ItemType::staticMetaObject, &MenuBar::ItemType::isValid, 46, 55},
        {"MenuId", &MenuBar::MenuId::staticMetaObject, &MenuBar::MenuId::isValid, 56, 85},
        {"ActionId", &MenuBar::ActionId::staticMetaObject, &MenuBar::ActionId::isValid, 86, 153},
        {"ActionGroupId", &MenuBar::ActionGroupId::staticMetaObject, &MenuBar::ActionGroupId::isValid, 154, 166},
        {"TextId", &MenuBar::TextId::staticMetaObject, &MenuBar::TextId::isValid, 167, 171},
    };
}

} // namespace

class TestMenuIdentifiers : public Harness::TestCase
{
    Q_OBJECT

private slots:
    // Registers the QML types under the module name and version that the QML snippets below
    // import; it runs once, before any test function.
    void initTestCase() { Menu::registerQmlTypes("Velloro", 2, 0); }

    void everyIdBelongsToExactlyOneKind()
    {
        // The scan runs four past each end of 34..171, so ids just outside, such as 33 and 172,
        // must be refused by every kind.
        for (int id = 30; id <= 175; ++id) {
            QStringList accepting;
            for (const Kind& kind : kinds()) {
                if (kind.isValid(id))
                    accepting << QString::fromLatin1(kind.name);
            }
            const bool inside = id >= 34 && id <= 171;
            // On failure the message is the id followed by the accepting kind names, e.g. 46
            // claimed by two kinds would read "46Context,ItemType".
            QVERIFY2(accepting.size() == (inside ? 1 : 0), qPrintable(QString::number(id) + accepting.join(',')));
        }
        for (const Kind& kind : kinds()) {
            // Each kind's keys live in an enum named "Value"; a key count equal to the range width
            // means each number in the range has exactly one key.
            const QMetaEnum values = kind.metaObject->enumerator(kind.metaObject->indexOfEnumerator("Value"));
            QCOMPARE(values.keyCount(), kind.last - kind.first + 1);
            QVERIFY(kind.isValid(kind.first));
            QVERIFY(kind.isValid(kind.last));
            // The last number of each range is the key EInvalid, yet isValid still accepts it, so
            // EInvalid counts as part of the kind.
            QCOMPARE(QByteArray(values.valueToKey(kind.last)), QByteArray("EInvalid"));
            // NoId must fall outside every kind's range.
            QVERIFY(!kind.isValid(MenuBar::NoId));
        }
        // 85 and 86 are the boundary between MenuId and ActionId.
        QVERIFY(MenuBar::MenuId::isValid(85));
        QVERIFY(!MenuBar::MenuId::isValid(86));
    }

    // Pins numbers that must not shift; the WindowContext values 16 and -1 and the Menu values 3
    // and 2 lie outside 34..171, so they are not menu-bar ids.
    void fixedNumbers_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("ECommsActions") << int(MenuBar::Context::ECommsActions) << 42;
        QTest::newRow("EText") << int(MenuBar::ItemType::EText) << 53;
        QTest::newRow("ECommsParticipant") << int(MenuBar::MenuId::ECommsParticipant) << 81;
        QTest::newRow("EAvailability") << int(MenuBar::MenuId::EAvailability) << 84;
        QTest::newRow("ERediVavezoded") << int(MenuBar::ActionId::ERediVavezoded) << 112;
        QTest::newRow("ESendFile") << int(MenuBar::ActionId::ESendFile) << 138;
        QTest::newRow("EDemoteFromModerator") << int(MenuBar::ActionId::EDemoteFromModerator) << 152;
        QTest::newRow("ECurrentCommunications") << int(MenuBar::ActionGroupId::ECurrentCommunications) << 161;
        QTest::newRow("ECallAs") << int(MenuBar::TextId::ECallAs) << 170;
        QTest::newRow("ELoginWindow") << int(MenuBar::WindowContext::ELoginWindow) << 16;
        QTest::newRow("EAllContexts") << int(MenuBar::WindowContext::EAllContexts) << -1;
        QTest::newRow("Menu::ItemType::EMenu") << int(Menu::ItemType::EMenu) << 3;
        QTest::newRow("Appearance::EVisible") << int(Menu::Appearance::EVisible) << 2;
    }
    void fixedNumbers()
    {
        QFETCH(int, value);
        QFETCH(int, expected);
        QCOMPARE(value, expected);
    }

    // toString gives "Utils::<scope>::Value(<key>)" and falls back to the bare number when no key
    // matches, as with 200 for MenuId or 6 for WindowContext.
    void textsForLogLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("menu id") << MenuBar::MenuId::toString(62) << "Utils::MenuBar::MenuId::Value(EHelp)";
        QTest::newRow("menu id without key") << MenuBar::MenuId::toString(200) << "Utils::MenuBar::MenuId::Value(200)";
        QTest::newRow("all contexts") << MenuBar::WindowContext::toString(-1)
                                      << "Utils::MenuBar::WindowContext::Value(EAllContexts)";
        QTest::newRow("two bits") << MenuBar::WindowContext::toString(6) << "Utils::MenuBar::WindowContext::Value(6)";
        QTest::newRow("context") << MenuBar::Context::toString(34) << "Utils::MenuBar::Context::Value(EMainWindow)";
        QTest::newRow("item type") << MenuBar::ItemType::toString(54) << "Utils::MenuBar::ItemType::Value(ESeparator)";
        QTest::newRow("action") << MenuBar::ActionId::toString(138) << "Utils::MenuBar::ActionId::Value(ESendFile)";
        QTest::newRow("group") << MenuBar::ActionGroupId::toString(166)
                               << "Utils::MenuBar::ActionGroupId::Value(EInvalid)";
        QTest::newRow("text") << MenuBar::TextId::toString(169) << "Utils::MenuBar::TextId::Value(EParticipants)";
        QTest::newRow("menu item type") << Menu::ItemType::toString(2) << "Utils::Menu::ItemType::Value(ESeparator)";
        QTest::newRow("appearance") << Menu::Appearance::toString(0) << "Utils::Menu::Appearance::Value(EUntouched)";
        // idText picks the kind from the range an id falls in: 99 lies in 86..153, so it prints as
        // an ActionId.
        QTest::newRow("any id: action") << MenuBar::idText(99) << "Utils::MenuBar::ActionId::Value(EZoom)";
        QTest::newRow("any id: text") << MenuBar::idText(171) << "Utils::MenuBar::TextId::Value(EInvalid)";
        // For NoId, idText gives only the plain number.
        QTest::newRow("any id: none") << MenuBar::idText(MenuBar::NoId) << "-2147483648";
    }
    void textsForLogLines()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }

    // Menu::ItemType accepts only 0..3; -1 and 4 check both edges.
    void menuItemTypeValidity()
    {
        for (int value = -1; value <= 4; ++value)
            QCOMPARE(Menu::ItemType::isValid(value), value >= 0 && value <= 3);
    }

    // ActionId and TextId are seen in QML with a MenuBar prefix, while WindowContext and ItemType
    // keep their own names; ItemType.ESeparator is 2, the Menu::ItemType value, not the
    // MenuBar::ItemType 54.
    void qmlSeesTheIdsByTheirNames()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQuick 2.15\n"
                          "import Velloro 2.0\n"
                          "QtObject {\n"
                          "    property bool ok: MenuBarActionId.ESendFile === 138\n"
                          "        && MenuBarTextId.EParticipants === 169\n"
                          "        && WindowContext.ECommsWindow === 4\n"
                          "        && WindowContext.EAllContexts === -1\n"
                          "        && ItemType.ESeparator === 2\n"
                          "}\n",
                          QUrl());
        // The unique_ptr deletes the created object at the end of the test; a null result means
        // the snippet failed, and the component's error text becomes the failure message.
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        QVERIFY(object->property("ok").toBool());
    }

    // Each name is a registered type that QML may not instantiate, paired with the part of the
    // error text that must appear.
    void qmlCannotCreateThem_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("MenuItem") << "MenuItem" << "MenuItem cannot be created from QML";
        QTest::newRow("MenuModel") << "MenuModel" << "MenuModel cannot be created from QML";
        QTest::newRow("WindowContext") << "WindowContext" << "WindowContext cannot be created from QML";
        QTest::newRow("MenuBarActionId") << "MenuBarActionId" << "ActionId helper object cannot be created from QML";
        QTest::newRow("MenuBarTextId") << "MenuBarTextId" << "TextId helper object cannot be created from QML";
        QTest::newRow("ItemType") << "ItemType" << "ItemType cannot be created from QML";
    }
    void qmlCannotCreateThem()
    {
        QFETCH(QString, type);
        QFETCH(QString, refusal);
        QQmlEngine engine;
        QQmlComponent component(&engine);
        // Builds a one-element document such as "import Velloro 2.0\nMenuItem {}\n".
        component.setData(QStringLiteral("import Velloro 2.0\n%1 {}\n").arg(type).toUtf8(), QUrl());
        QVERIFY(component.isError());
        // Checks the refusal text, not just that some error occurred, so an unknown or misspelled
        // type name would fail here.
        QVERIFY2(component.errorString().contains(refusal), qPrintable(component.errorString()));
    }
};

HARNESS_TEST_MAIN(TestMenuIdentifiers)
#include "tst_menu_identifiers.moc"
