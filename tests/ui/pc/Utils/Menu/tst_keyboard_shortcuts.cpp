// The shortcut table: every id's key sequence, the platform's standard keys where the table names one, and the
// log lines of unusual ids.

#include <harness/test_case.h>

#include "Utils/Menu/keyboard_shortcuts.h"

#include <QMetaEnum>
#include <QSet>
#include <QTest>

using Utils::KeyboardShortcuts;

namespace {

// The modifiers are kept as plain ints so that a table row can OR them with a Qt::Key value into
// the single int that QKeySequence(int) takes, as in Ctrl | Qt::Key_M.
constexpr int Ctrl = Qt::CTRL;
constexpr int Alt = Qt::ALT;
constexpr int Shift = Qt::SHIFT;

} // namespace

// Each slot calls KeyboardShortcuts directly and then reads what the call wrote through the
// harness's log(). The checks cover the returned sequence, the text of each record, its level and
// the function that logged it.
class TestKeyboardShortcuts : public Harness::TestCase
{
    Q_OBJECT

private:
    // The table, written out: a standard key where the table names one, otherwise one key combination.
    static QList<QPair<int, QKeySequence>> table()
    {
        // standard() asks the platform for the sequence at run time, so these rows expect whatever
        // the running platform maps the key to. keys() wraps one fixed combination instead.
        auto standard = [](QKeySequence::StandardKey key) { return QKeySequence(key); };
        auto keys = [](int combination) { return QKeySequence(combination); };
        // Rows run in id order from 0 to 69, with no gaps. Exactly four ids expect an empty
        // sequence: 0, 38, 39 and 40. keyCombinationsAreDistinct depends on that count of four.
        return {
            {0, QKeySequence()},
            {1, standard(QKeySequence::Undo)},
            {2, standard(QKeySequence::Redo)},
            {3, standard(QKeySequence::Copy)},
            {4, standard(QKeySequence::Cut)},
            {5, standard(QKeySequence::Paste)},
            {6, standard(QKeySequence::SelectAll)},
            {7, standard(QKeySequence::Find)},
            {8, standard(QKeySequence::FindNext)},
            {9, keys(Ctrl | Qt::Key_M)},
            {10, keys(Ctrl | Qt::Key_W)},
            {11, keys(Ctrl | Alt | Qt::Key_Right)},
            {12, keys(Ctrl | Alt | Qt::Key_Left)},
            {13, keys(Ctrl | Qt::Key_Plus)},
            {14, keys(Ctrl | Qt::Key_Minus)},
            {15, keys(Ctrl | Qt::Key_T)},
            {16, keys(Ctrl | Qt::Key_O)},
            {17, standard(QKeySequence::Preferences)},
            {18, standard(QKeySequence::HelpContents)},
            {19, keys(Ctrl | Qt::Key_Q)},
            {20, keys(Ctrl | Qt::Key_N)},
            {21, keys(Ctrl | Shift | Qt::Key_F)},
            {22, keys(Ctrl | Qt::Key_Delete)},
            {23, keys(Ctrl | Shift | Qt::Key_N)},
            {24, keys(Ctrl | Shift | Qt::Key_Up)},
            {25, keys(Ctrl | Shift | Qt::Key_Down)},
            {26, keys(Ctrl | Qt::Key_P)},
            {27, keys(Ctrl | Shift | Qt::Key_P)},
            {28, keys(Ctrl | Alt | Shift | Qt::Key_P)},
            {29, standard(QKeySequence::Save)},
            {30, keys(Ctrl | Qt::Key_D)},
            {31, keys(Ctrl | Qt::Key_1)},
            {32, keys(Ctrl | Qt::Key_2)},
            {33, keys(Ctrl | Qt::Key_3)},
            {34, keys(Ctrl | Qt::Key_4)},
            {35, keys(Ctrl | Qt::Key_5)},
            {36, keys(Ctrl | Qt::Key_6)},
            {37, keys(Ctrl | Qt::Key_I)},
            {38, QKeySequence()},
            {39, QKeySequence()},
            {40, QKeySequence()},
            {41, keys(Ctrl | Qt::Key_Space)},
            {42, keys(Ctrl | Qt::Key_Up)},
            {43, keys(Ctrl | Qt::Key_Down)},
            {44, keys(Ctrl | Shift | Qt::Key_H)},
            {45, keys(Ctrl | Shift | Qt::Key_I)},
            {46, keys(Ctrl | Shift | Qt::Key_T)},
            {47, keys(Ctrl | Qt::Key_U)},
            {48, keys(Ctrl | Shift | Qt::Key_U)},
            {49, keys(Ctrl | Shift | Qt::Key_S)},
            {50, keys(Ctrl | Shift | Qt::Key_A)},
            {51, keys(Ctrl | Shift | Qt::Key_Y)},
            {52, keys(Ctrl | Shift | Qt::Key_B)},
            {53, keys(Ctrl | Shift | Qt::Key_O)},
            {54, keys(Ctrl | Shift | Qt::Key_C)},
            {55, keys(Ctrl | Shift | Qt::Key_D)},
            {56, keys(Ctrl | Shift | Qt::Key_E)},
            {57, keys(Ctrl | Shift | Qt::Key_R)},
            {58, keys(Ctrl | Shift | Qt::Key_W)},
            {59, keys(Ctrl | Shift | Qt::Key_F1)},
            {60, keys(Ctrl | Shift | Qt::Key_F2)},
            {61, keys(Ctrl | Shift | Qt::Key_F3)},
            {62, keys(Ctrl | Shift | Qt::Key_M)},
            {63, keys(Ctrl | Alt | Shift | Qt::Key_N)},
            {64, keys(Ctrl | Alt | Shift | 0x96)},
            {65, keys(Ctrl | Alt | Shift | Qt::Key_F)},
            {66, keys(Ctrl | Alt | Shift | Qt::Key_X)},
            {67, keys(Ctrl | Alt | Shift | Qt::Key_I)},
            {68, keys(Ctrl | Alt | Shift | Qt::Key_R)},
            {69, keys(Ctrl | Alt | Shift | Qt::Key_L)},
        };
    }

private slots:
    // Each row is named by the enumerator's key, so a failing row reports a name such as "sUndo"
    // rather than the bare number 1.
    void everyIdGivesItsSequence_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QKeySequence>("expected");
        // valueToKey only works if the Shortcut enum is registered with Qt's meta-object system;
        // otherwise it yields no names.
        const QMetaEnum names = QMetaEnum::fromType<KeyboardShortcuts::Shortcut>();
        for (const auto& entry : table())
            QTest::newRow(names.valueToKey(entry.first)) << entry.first << entry.second;
    }
    void everyIdGivesItsSequence()
    {
        QFETCH(int, id);
        QFETCH(QKeySequence, expected);
        // Both overloads are exercised, the int one and the enum one. Each must return the same
        // sequence.
        QCOMPARE(KeyboardShortcuts::getShortcut(id), expected);
        QCOMPARE(KeyboardShortcuts::getShortcut(KeyboardShortcuts::Shortcut(id)), expected);
        // Each of the two calls above should leave exactly one level-1 record starting with
        // "Shortcut for ".
        const auto debug = log().matching(QStringLiteral("Shortcut for "), 1);
        // Two records means one per call. Any other count means getShortcut logged more or less
        // than once per lookup.
        QCOMPARE(debug.size(), 2);
        // The expected text is built from toString(id) and the PortableText form of the key. That
        // keeps the comparison independent of the platform's native key names.
        QCOMPARE(debug.first().text, QStringLiteral("Shortcut for ") + KeyboardShortcuts::toString(id)
                                         + QStringLiteral(" is ") + expected.toString(QKeySequence::PortableText));
        QCOMPARE(debug.first().function, QStringLiteral("Utils::KeyboardShortcuts::getShortcut"));
        QCOMPARE(debug.first().logger, QStringLiteral("AppLogger"));
    }

    // The enumerators must be exactly 0 through count-1 in declaration order. That is what lets an
    // int id be cast to Shortcut, and what makes a table row's position equal its id.
    void enumerationHasSeventyGapFreeKeys()
    {
        const QMetaEnum names = QMetaEnum::fromType<KeyboardShortcuts::Shortcut>();
        QCOMPARE(names.keyCount(), KeyboardShortcuts::count);
        for (int i = 0; i < names.keyCount(); ++i)
            QCOMPARE(names.value(i), i);
        // Spot checks pin two names: one found by enumerator, and the last value, 69.
        QCOMPARE(QByteArray(names.valueToKey(KeyboardShortcuts::sRetrieveParkedCall)), QByteArray("sRetrieveParkedCall"));
        QCOMPARE(QByteArray(names.valueToKey(69)), QByteArray("sCrashClient"));
    }

    void keyCombinationsAreDistinct()
    {
        // A copied line in the table would bind two roles to one key.
        QSet<QString> seen;
        // These are the rows built from a StandardKey. Their sequences come from the platform
        // rather than from the table, so they are left out of the uniqueness count.
        const QSet<int> standardIds{1, 2, 3, 4, 5, 6, 7, 8, 17, 18, 29};
        for (const auto& entry : table()) {
            // Empty rows are skipped as well, because all of them would share the same empty text.
            if (standardIds.contains(entry.first) || entry.second.isEmpty())
                continue;
            // The check uses what getShortcut actually returns rather than the test's own table.
            // Sequences are compared through their PortableText form.
            const QString text = KeyboardShortcuts::getShortcut(entry.first).toString(QKeySequence::PortableText);
            QVERIFY2(!seen.contains(text), qPrintable(text));
            seen.insert(text);
        }
        // The expected count is 70 ids, minus 11 standard rows, minus 4 empty rows (0, 38, 39 and
        // 40), which gives 55 distinct texts.
        QCOMPARE(seen.size(), 70 - standardIds.size() - 4);
    }

    // Each row is an id whose lookup returns empty. infoLine and errorLine say which extra record,
    // if any, comes before the debug line.
    void unusualIdsAndTheirLogLines_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("debugText");
        QTest::addColumn<bool>("infoLine");
        QTest::addColumn<bool>("errorLine");
        // Id 0 produces only the debug line. The text ends in "is " because an empty sequence
        // prints as nothing.
        QTest::newRow("sNone") << 0 << "Shortcut for Utils::KeyboardShortcuts::Shortcut(sNone) is " << false << false;
        // Ids 38 and 40 also log an info record first. Id 39 also expects an empty sequence, but
        // it is not listed here.
        QTest::newRow("sCallVoiceMail") << 38 << "Shortcut for Utils::KeyboardShortcuts::Shortcut(sCallVoiceMail) is "
                                        << true << false;
        QTest::newRow("sVideoCallVoiceMail") << 40
                                             << "Shortcut for Utils::KeyboardShortcuts::Shortcut(sVideoCallVoiceMail) is "
                                             << true << false;
        // 70 is one past the last id, and -1 is below the first. Both log an error record, and
        // toString falls back to the bare number.
        QTest::newRow("70") << 70 << "Shortcut for Utils::KeyboardShortcuts::Shortcut(70) is " << false << true;
        QTest::newRow("-1") << -1 << "Shortcut for Utils::KeyboardShortcuts::Shortcut(-1) is " << false << true;
    }
    void unusualIdsAndTheirLogLines()
    {
        QFETCH(int, id);
        QFETCH(QString, debugText);
        QFETCH(bool, infoLine);
        QFETCH(bool, errorLine);
        // Every id in this data set yields an empty sequence.
        QVERIFY(KeyboardShortcuts::getShortcut(id).isEmpty());
        const auto records = log().records();
        // There is always one debug record, plus one for each extra line. For example, id 38 gives
        // 1 + 1 + 0 = 2 records.
        QCOMPARE(records.size(), 1 + int(infoLine) + int(errorLine));
        // The debug record always comes last, so any extra record is the first one. The levels as
        // used here are 1 for debug, 2 for info and 4 for error.
        QCOMPARE(records.last().level, 1);
        QCOMPARE(records.last().text, debugText);
        if (infoLine) {
            QCOMPARE(records.first().level, 2);
            QCOMPARE(records.first().text, QStringLiteral("Voice mail shortcuts removed for now on Windows"));
        }
        if (errorLine) {
            QCOMPARE(records.first().level, 4);
            // For id 70, the expected text is "Trying to get shortcut for nonexistent key (70),
            // giving empty".
            QCOMPARE(records.first().text, QStringLiteral("Trying to get shortcut for nonexistent key (%1), giving empty").arg(id));
        }
        // Every record, the extra lines included, must come from getShortcut itself.
        for (const auto& record : records)
            QCOMPARE(record.function, QStringLiteral("Utils::KeyboardShortcuts::getShortcut"));
    }

    void styleViewKeyHasNoNamedKey()
    {
        const QKeySequence sequence = KeyboardShortcuts::getShortcut(KeyboardShortcuts::sShowStyleView);
        // The sequence must hold a single combination. It is compared as an int against the
        // modifiers ORed with the raw key code, which has no Qt::Key name.
        QCOMPARE(sequence.count(), 1);
        QCOMPARE(sequence[0], Ctrl | Alt | Shift | 0x96);
    }

    void textOfAnId()
    {
        QCOMPARE(KeyboardShortcuts::toString(1), QStringLiteral("Utils::KeyboardShortcuts::Shortcut(sUndo)"));
        // An id outside the enum is shown as its number in the parentheses, the same way as 70 and
        // -1 in the log lines.
        QCOMPARE(KeyboardShortcuts::toString(100), QStringLiteral("Utils::KeyboardShortcuts::Shortcut(100)"));
    }
};

HARNESS_TEST_MAIN(TestKeyboardShortcuts)
#include "tst_keyboard_shortcuts.moc"
