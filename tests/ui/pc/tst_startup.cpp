/*
 * Checks three startup helpers with Qt Test: the message a second launch hands to the running
 * instance, the default logging rules written into the environment, and that turning DPI awareness
 * off leaves no log records. The first two are data-driven, with each row read back through
 * QFETCH.
 */
#include <harness/test_case.h>

#include "startup.h"

class TestStartup : public Harness::TestCase
{
    Q_OBJECT

private slots:
    void secondInstanceMessage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        // An empty argument list, without even the program name, also gives the activation word.
        QTest::newRow("no arguments") << QStringList{"halvor-parlance"} << "activate!";
        QTest::newRow("nothing at all") << QStringList{} << "activate!";
        QTest::newRow("one link") << QStringList{"halvor-parlance", "--dorn:Y2FsbD0iMSI="} << "--dorn:Y2FsbD0iMSI=";
        // Arguments after the program name are joined with single spaces and not quoted, so "--a
        // b" cannot be told apart from two separate arguments.
        QTest::newRow("two, no quoting") << QStringList{"halvor-parlance", "--a b", "--dorn:x"} << "--a b --dorn:x";
    }

    void secondInstanceMessage()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        QCOMPARE(Startup::secondInstanceMessage(arguments), message);
    }

    void loggingRules_data()
    {
        // before is the variable's value on entry, where a null array means unset; after is the
        // value expected once ensureLoggingRules has run.
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        // Only an unset variable gets the default rule; a value the user set is left exactly as it
        // was.
        QTest::newRow("unset") << QByteArray() << QByteArray("qt.scenegraph.info.debug=true");
        QTest::newRow("user value") << QByteArray("*.debug=false") << QByteArray("*.debug=false");
    }

    void loggingRules()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        // The caller's value is kept here and written back after the comparison, so the variable
        // does not carry over into later tests.
        const QByteArray saved = qgetenv("QT_LOGGING_RULES");
        // isNull, not isEmpty, is what separates the unset row from a set value.
        if (before.isNull())
            qunsetenv("QT_LOGGING_RULES");
        else
            qputenv("QT_LOGGING_RULES", before);
        Startup::ensureLoggingRules();
        QCOMPARE(qgetenv("QT_LOGGING_RULES"), after);
        qputenv("QT_LOGGING_RULES", saved);
    }

    void missingDpiCallIsNotAnError()
    {
        // The log() record of the test case must stay empty after the call.
        Startup::disableDpiAwareness();
        QVERIFY(log().records().isEmpty());
    }
};

HARNESS_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
