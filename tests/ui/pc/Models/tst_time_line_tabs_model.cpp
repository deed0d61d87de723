/*
 * Checks the timeline tab model: which tabs appear for given config values, and the filter type
 * and position each row returns through roles 291 and 346. It also covers the tooltip and name
 * lookups, and which filter type the model starts on given the name stored under
 * timeline/filterFlag in user settings. Each case builds a ConfiguredClient from a ConfigValues
 * set, hands its config to a TimeLineTabsModel and reads the model back. With no configuration the
 * model has no rows, and its start type and row lookups give 0.
 */
#include <harness/test_case.h>

#include "models_fixture.h"

#include "Models/time_line_tabs_model.h"

#include <Orbic/Settings.h>

#include <QAbstractItemModelTester>

using Models::TimeLineTabsModel;

namespace {

// Covers every id that any test row puts into its ConfigValues.
const QList<int> KIds = {149, 247, 248, 249, 404};

// startFilter calls this before building the model, since the expected start type depends on it.
void storeFilter(const QString& name)
{
    Orbic::Settings(Orbic::Settings::UserSettings).setValue(QStringLiteral("timeline/filterFlag"), name);
}

} // namespace

class TestTimeLineTabsModel : public Harness::TestCase
{
    Q_OBJECT

private slots:
    void tabs_data()
    {
        QTest::addColumn<ConfigValues>("config");
        QTest::addColumn<QList<int>>("types");
        QTest::addColumn<QList<int>>("positions");

        // An empty config shows only type 1; the startFilter rows call this case calls only.
        QTest::newRow("calls only") << ConfigValues{} << QList<int>{1} << QList<int>{1};
        QTest::newRow("all tabs, counted positions")
            << ConfigValues{{404, true}, {149, true}} << QList<int>{1, 0, 2} << QList<int>{1, 2, 3};
        // Only one tab is placed. The others are counted among themselves, so the type 1 row stays
        // at 1 beside it, and the two rows may come out in either order.
        QTest::newRow("chat placed first shares it with calls")
            << ConfigValues{{404, true}, {149, true}, {247, 1}} << QList<int>{1, 0, 2} << QList<int>{1, 1, 2};
        // Rows sort by the configured values 10, 20 and 30, giving types 2, 0 and 1.
        QTest::newRow("configured positions reverse the tabs")
            << ConfigValues{{404, true}, {149, true}, {247, 20}, {248, 30}, {249, 10}} << QList<int>{2, 0, 1}
            << QList<int>{10, 20, 30};
        QTest::newRow("voice mail without chat")
            << ConfigValues{{149, true}} << QList<int>{1, 2} << QList<int>{1, 2};
    }

    void tabs()
    {
        QFETCH(ConfigValues, config);
        QFETCH(QList<int>, types);
        QFETCH(QList<int>, positions);
        ConfiguredClient client(KIds, config);
        TimeLineTabsModel model(client.config(), nullptr);
        // The tester checks the model's structure at once and on each later change signal, failing
        // the test on any breach.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

        QList<int> gotTypes;
        QList<int> gotPositions;
        for (int row = 0; row < model.rowCount(); ++row) {
            gotTypes << model.index(row).data(291).toInt();
            gotPositions << model.index(row).data(346).toInt();
            QCOMPARE(model.filterTypeAt(row), gotTypes.last());
            QVERIFY(model.index(row).data(Qt::DisplayRole).toString().startsWith(
                QLatin1String("qrc:/windows/MainWindow/History/timeline_")));
            QVERIFY(!model.index(row).data(Qt::ToolTipRole).isValid());
        }
        // Compared before the loop, so the loop never reads positions past the length of gotTypes.
        QCOMPARE(gotPositions, positions);
        // Only rows tied on position may differ in order; one swap of such a pair makes the lists
        // comparable.
        for (int i = 0; i + 1 < gotTypes.size(); ++i) {
            if (positions.at(i) == positions.at(i + 1) && gotTypes.at(i) != types.at(i))
                gotTypes.swapItemsAt(i, i + 1);
        }
        QCOMPARE(gotTypes, types);
        // A row outside the model, whether before it or after it, gives the first row's type.
        QCOMPARE(model.filterTypeAt(-1), model.filterTypeAt(0));
        QCOMPARE(model.filterTypeAt(99), model.filterTypeAt(0));
        QVERIFY(!model.index(model.rowCount()).data(291).isValid());
        QCOMPARE(model.roleNames().value(291), QByteArray("filterType"));
    }

    void toolTipsAndNames()
    {
        ConfiguredClient client(KIds, ConfigValues{{404, true}, {149, true}});
        TimeLineTabsModel model(client.config(), nullptr);
        // With all three tabs shown, 0, 1 and 2 give these texts, and 7, beyond them, gives the
        // same text as 0.
        QCOMPARE(model.getToolTip(0), QStringLiteral("Calls"));
        QCOMPARE(model.getToolTip(1), QStringLiteral("Chat"));
        QCOMPARE(model.getToolTip(2), QStringLiteral("VoiceMail"));
        QCOMPARE(model.getToolTip(7), QStringLiteral("Calls"));
        // Names come back only for types the model shows: type 2 has none once voice mail is off,
        // and 5 has none at all.
        QCOMPARE(model.filterTypeName(2), QStringLiteral("voicemail"));
        QCOMPARE(model.filterTypeName(0), QStringLiteral("chat"));
        QCOMPARE(model.filterTypeName(5), QString());

        ConfiguredClient callsOnly(KIds, ConfigValues{});
        TimeLineTabsModel single(callsOnly.config(), nullptr);
        QCOMPARE(single.filterTypeName(2), QString());
    }

    void startFilter_data()
    {
        QTest::addColumn<ConfigValues>("config");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("filter");

        // In these rows a stored name is used when its tab is shown and otherwise falls back to
        // type 1.
        QTest::newRow("stored chat") << ConfigValues{{404, true}} << "chat" << 0;
        QTest::newRow("stored chat, chat off") << ConfigValues{} << "chat" << 1;
        QTest::newRow("stored voice mail, voice mail off") << ConfigValues{{404, true}} << "voicemail" << 1;
        QTest::newRow("stored voice mail") << ConfigValues{{149, true}} << "voicemail" << 2;
        // The -1 on 247 moves chat first, so with nothing stored the model starts on chat, type 0.
        QTest::newRow("nothing stored: first tab") << ConfigValues{{404, true}, {247, -1}} << "" << 0;
        QTest::newRow("calls only, whatever is stored") << ConfigValues{} << "voicemail" << 1;
    }

    void startFilter()
    {
        QFETCH(ConfigValues, config);
        QFETCH(QString, stored);
        QFETCH(int, filter);
        ConfiguredClient client(KIds, config);
        // An empty name is not written to the settings.
        if (!stored.isEmpty())
            storeFilter(stored);
        TimeLineTabsModel model(client.config(), nullptr);
        QCOMPARE(model.startFilterType(), filter);
    }

    void withoutConfiguration()
    {
        storeFilter(QStringLiteral("calls"));
        // Without configuration the stored "calls" has no effect, and getToolTip(0) still returns
        // "Chat" even though there are no rows.
        TimeLineTabsModel model(nullptr, nullptr);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.startFilterType(), 0);
        QCOMPARE(model.filterTypeAt(0), 0);
        QCOMPARE(model.getToolTip(0), QStringLiteral("Chat"));
        QCOMPARE(model.filterTypeName(1), QString());
    }
};

HARNESS_TEST_MAIN(TestTimeLineTabsModel)
#include "tst_time_line_tabs_model.moc"
