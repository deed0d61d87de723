/*
 * Checks the left pane button model against configuration values: which buttons appear, in what
 * order and at what position, what each role returns, and which button type the model starts on
 * given the view name saved under mainWindow/leftpane in user settings. Each case builds a
 * ConfiguredClient from a ConfigValues set and hands its config to a LeftPaneButtonsModel. The
 * button type that role 291 and the lookups return indexes the name list in names(). startView
 * writes the setting before building the model, and the save tests read it back only after the
 * model's scope has ended.
 */
#include <harness/test_case.h>

#include "models_fixture.h"

#include "Models/left_pane_buttons_model.h"

#include <Orbic/Settings.h>

#include <QAbstractItemModelTester>

using Models::LeftPaneButtonsModel;

namespace {

// Covers every id that any test row puts into its ConfigValues.
const QList<int> KIds = {17, 18, 19, 20, 21, 22, 23, 24, 84, 85, 180, 455};

// As the first rows case shows, turning these four ids on, with no positions set, gives all seven
// buttons numbered 1 to 7.
ConfigValues allButtons()
{
    return {{84, true}, {85, true}, {180, true}, {455, true}};
}

// Reads back the view name the model stores; the destruction tests compare it once the model is
// gone.
QString leftPane()
{
    return Orbic::Settings(Orbic::Settings::UserSettings).value(QStringLiteral("mainWindow/leftpane")).toString();
}

QStringList names(const LeftPaneButtonsModel& model)
{
    // The array order is the button type numbering, so the type read from role 291 picks the name;
    // type 3 is "dialpad", which matches what confNameToButtonType returns in lookupsAndToolTips.
    static const char* const byType[] = {"contacts", "rooms", "history", "dialpad", "directory", "web-button",
                                         "settings-button"};
    QStringList list;
    for (int row = 0; row < model.rowCount(); ++row)
        list << QString::fromLatin1(byType[model.index(row).data(291).toInt()]);
    return list;
}

QList<int> positions(const LeftPaneButtonsModel& model)
{
    QList<int> list;
    for (int row = 0; row < model.rowCount(); ++row)
        list << model.index(row).data(346).toInt();
    return list;
}

} // namespace

class TestLeftPaneButtonsModel : public Harness::TestCase
{
    Q_OBJECT

private slots:
    void rows_data()
    {
        QTest::addColumn<ConfigValues>("config");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<int>>("positions");

        // With no positions configured, the rows are counted 1 to 7 in this default order.
        QTest::newRow("all buttons, counted positions")
            << allButtons()
            << QStringList{"contacts", "rooms", "history", "dialpad", "directory", "web-button", "settings-button"}
            << QList<int>{1, 2, 3, 4, 5, 6, 7};
        // An empty config leaves four buttons, still counted from 1 without gaps.
        QTest::newRow("only the buttons that are always there")
            << ConfigValues{} << QStringList{"contacts", "history", "dialpad", "settings-button"}
            << QList<int>{1, 2, 3, 4};
        ConfigValues roomsBy85{{85, true}};
        QTest::newRow("rooms through 85 alone")
            << roomsBy85 << QStringList{"contacts", "rooms", "history", "dialpad", "settings-button"}
            << QList<int>{1, 2, 3, 4, 5};
        ConfigValues contactsAt5 = allButtons();
        // Only contacts gets a position. The six other buttons are counted 1 to 6 among
        // themselves, so web-button lands on 5 beside contacts, and the two may come out in either
        // order.
        contactsAt5.insert(18, 5);
        QTest::newRow("contacts placed at 5 shares it with the web button")
            << contactsAt5
            << QStringList{"rooms", "history", "dialpad", "directory", "contacts", "web-button", "settings-button"}
            << QList<int>{1, 2, 3, 4, 5, 5, 6};
        ConfigValues reversed = allButtons();
        // Maps id 18 to 12 down to id 24 to 6. The column sorts by these values, so
        // settings-button comes first at 6 and contacts comes last at 12.
        for (int id = 18; id <= 24; ++id)
            reversed.insert(id, 30 - id);
        QTest::newRow("configured positions reverse the column")
            << reversed
            << QStringList{"settings-button", "web-button", "directory", "dialpad", "history", "rooms", "contacts"}
            << QList<int>{6, 7, 8, 9, 10, 11, 12};
    }

    void rows()
    {
        QFETCH(ConfigValues, config);
        QFETCH(QStringList, names);
        QFETCH(QList<int>, positions);
        ConfiguredClient client(KIds, config);
        LeftPaneButtonsModel model(client.config(), nullptr);
        // The tester checks the model's structure at once and on each later change signal, and
        // reports any breach as a QtTest failure.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

        // This comparison runs first, so a mismatch ends the test before the loop below indexes
        // positions beyond the length of got.
        QCOMPARE(::positions(model), positions);
        // Rows that share a position may stand either way round.
        QStringList got = ::names(model);
        // The lists may differ only in the order of rows that share a position. One swap of such a
        // pair makes them comparable: got {…, web-button, contacts}, both at 5, becomes {…,
        // contacts, web-button}.
        for (int i = 0; i + 1 < got.size(); ++i) {
            if (positions.at(i) == positions.at(i + 1) && got.at(i) != names.at(i))
                got.swapItemsAt(i, i + 1);
        }
        QCOMPARE(got, names);
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex index = model.index(row);
            // Each row's display role is an icon path under the lp_ resource prefix.
            QVERIFY(index.data(Qt::DisplayRole).toString().startsWith(QLatin1String("qrc:/windows/MainWindow/lp_")));
            // The tooltip role must agree with getToolTip for the row's own button type.
            QCOMPARE(index.data(Qt::ToolTipRole).toString(),
                     model.getToolTip(static_cast<LeftPaneButtonsModel::LeftPaneButtonType>(index.data(291).toInt())));
            QVERIFY(!index.data(Qt::UserRole).isValid());
        }
        // A row one past the end gives no button type.
        QVERIFY(!model.index(model.rowCount()).data(291).isValid());
        QCOMPARE(model.roleNames().value(291), QByteArray("buttonType"));
        // The position role can be read through data() but is not exported by name.
        QVERIFY(!model.roleNames().contains(346));
    }

    // The expected value is a button type, not a row: 0 is contacts, 1 rooms, 2 history, 3
    // dialpad.
    void startView_data()
    {
        QTest::addColumn<ConfigValues>("config");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<int>("startView");

        // Here a saved "rooms" is not kept, so the model falls back to the default in id 17,
        // "history", which is type 2.
        ConfigValues roomsNoProjects{{84, true}, {85, false}, {17, "history"}};
        QTest::newRow("saved rooms without project rooms: configured default") << roomsNoProjects << "rooms" << 2;
        // With no default, or with "rooms" as the default, the model takes the first button other
        // than rooms, which is contacts, type 0.
        roomsNoProjects.insert(17, QString());
        QTest::newRow("saved rooms, no default: first other row") << roomsNoProjects << "rooms" << 0;
        roomsNoProjects.insert(17, "rooms");
        QTest::newRow("saved rooms, default rooms: first other row") << roomsNoProjects << "rooms" << 0;
        // The -1 on id 19 puts rooms first in the column; the start view skips it and lands on
        // contacts, type 0.
        ConfigValues roomsFirst{{84, true}, {85, false}, {19, -1}};
        QTest::newRow("rooms first in the column is skipped") << roomsFirst << "rooms" << 0;
        ConfigValues projects{{84, true}, {85, true}};
        // With id 85 also on, a saved "rooms" is kept, giving type 1.
        QTest::newRow("saved rooms with project rooms") << projects << "rooms" << 1;
        QTest::newRow("saved directory while hidden: first row") << ConfigValues{} << "directory" << 0;
        QTest::newRow("nothing saved, no default: first row") << ConfigValues{} << "" << 0;
        QTest::newRow("nothing saved: configured default") << ConfigValues{{17, "dialpad"}} << "" << 3;
        QTest::newRow("saved view wins over the default") << ConfigValues{{17, "dialpad"}} << "history" << 2;
        ConfigValues historyFirst{{20, -3}};
        // The -3 on id 20 sorts history first, so an unrecognised saved name falls to history,
        // type 2.
        QTest::newRow("unknown saved name: first in sorted order") << historyFirst << "nonsense" << 2;
    }

    void startView()
    {
        QFETCH(ConfigValues, config);
        QFETCH(QString, saved);
        QFETCH(int, startView);
        ConfiguredClient client(KIds, config);
        // Written before the model is constructed, because the expected start view depends on it.
        Orbic::Settings(Orbic::Settings::UserSettings).setValue(QStringLiteral("mainWindow/leftpane"), saved);
        LeftPaneButtonsModel model(client.config(), nullptr);
        QCOMPARE(model.lastActiveView(), startView);
    }

    void lookupsAndToolTips()
    {
        ConfiguredClient client(KIds, ConfigValues{{17, "directory"}});
        LeftPaneButtonsModel model(client.config(), nullptr);
        // The lookup is case-sensitive: "Dialpad" gives 0, the same result "web-button" gives
        // here.
        QCOMPARE(model.confNameToButtonType(QStringLiteral("web-button")), 0);
        QCOMPARE(model.confNameToButtonType(QStringLiteral("dialpad")), 3);
        QCOMPARE(model.confNameToButtonType(QStringLiteral("Dialpad")), 0);
        QCOMPARE(model.getConfDefaultButtonAsString(), QStringLiteral("directory"));
        QCOMPARE(model.getToolTip(LeftPaneButtonsModel::RoomsButton), QString());
        QCOMPARE(model.getToolTip(LeftPaneButtonsModel::WebButton), QString());
        QCOMPARE(model.getToolTip(LeftPaneButtonsModel::SettingsButton), QStringLiteral("Preferences"));
        QCOMPARE(model.getToolTip(LeftPaneButtonsModel::HistoryButton), QStringLiteral("Communication History"));
        // A value outside the enum gives an empty tooltip.
        QCOMPARE(model.getToolTip(static_cast<LeftPaneButtonsModel::LeftPaneButtonType>(42)), QString());
    }

    void lastViewIsSavedOnDestruction_data()
    {
        QTest::addColumn<int>("lastView");
        QTest::addColumn<QString>("saved");
        QTest::newRow("dialpad") << 3 << "dialpad";
        QTest::newRow("hidden web button") << 5 << "";
        // Both a button type hidden by this empty config and a type with no button leave an empty
        // name in the setting.
        QTest::newRow("no such button") << 42 << "";
    }

    void lastViewIsSavedOnDestruction()
    {
        QFETCH(int, lastView);
        QFETCH(QString, saved);
        ConfiguredClient client(KIds, ConfigValues{});
        {
            LeftPaneButtonsModel model(client.config(), nullptr);
            model.setLastActiveView(lastView);
            // Reading through the Qt property system gives the value that was just set.
            QCOMPARE(model.property("lastActiveView").toInt(), lastView);
        }
        // The name is only in the setting once the model has been destroyed at the end of the
        // inner scope.
        QCOMPARE(leftPane(), saved);
    }

    void withoutConfiguration()
    {
        Orbic::Settings(Orbic::Settings::UserSettings).setValue(QStringLiteral("mainWindow/leftpane"), "history");
        {
            // With no configuration the model has no rows, yet it still writes on destruction,
            // replacing "history" with an empty string.
            LeftPaneButtonsModel model(nullptr, nullptr);
            QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
            QCOMPARE(model.rowCount(), 0);
            QCOMPARE(model.lastActiveView(), 0);
            QVERIFY(!model.index(0).data().isValid());
        }
        QCOMPARE(leftPane(), QString());
    }
};

HARNESS_TEST_MAIN(TestLeftPaneButtonsModel)
#include "tst_left_pane_buttons_model.moc"
