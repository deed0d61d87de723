// The About window: its scene, what it says about the product, its fixed size, a language change and OK.

#include "qt_message_capture.h"
#include "window_test_support.h"

#include "libqml/components/about.h"

#include <harness/test_case.h>

#include <QPointer>
#include <QSignalSpy>

class TestAbout : public Harness::TestCase
{
    Q_OBJECT

private slots:
    // The application and organization names are set once for the whole suite. The title,
    // product-name and rights-line checks below depend on them.
    void initTestCase()
    {
        WindowTest::setUpEngine(this);
        QCoreApplication::setApplicationName(QStringLiteral("Halvor Parlance"));
        QCoreApplication::setOrganizationName(QStringLiteral("Ostrel"));
    }

    void sceneShowsTheProductAndClosesOnOk()
    {
        TestSupport::QtWarningCapture warnings;
        // A QPointer is used because pressing OK is expected to delete the window.
        QPointer<QML::About> about = new QML::About(false, nullptr);
        QVERIFY(about->rootObject());
        about->show();
        QVERIFY(QTest::qWaitForWindowExposed(about));

        QCOMPARE(about->title(), QStringLiteral("About Halvor Parlance"));
        // Size, minimum and maximum are all equal, so the window cannot be resized.
        QCOMPARE(about->size(), QSize(490, 300));
        QCOMPARE(about->minimumSize(), QSize(490, 300));
        QCOMPARE(about->maximumSize(), QSize(490, 300));
        QCOMPARE(WindowTest::item(about, QStringLiteral("productName"))->property("text").toString(),
                 QStringLiteral("Halvor Parlance"));
        QCOMPARE(WindowTest::item(about, QStringLiteral("versionInfo"))->property("text").toString(),
                 QStringLiteral("Version: 21.5.0.982"));
        const QString rights = WindowTest::item(about, QStringLiteral("rightsLine"))->property("text").toString();
        QVERIFY2(rights.startsWith(QStringLiteral("\u00A9 %1 Ostrel").arg(about->buildYear())), qPrintable(rights));
        QVERIFY(about->buildYear() >= 2024);
        QCOMPARE(about->qtversionInfo(), QStringLiteral("version %1 build 73").arg(QString::fromLatin1(qVersion())));
        QVERIFY(WindowTest::saveScreenshot(about, QStringLiteral("about")));
        // Any Qt warning raised while the scene loaded fails the test, and the failure lists the
        // warnings.
        QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(QLatin1Char('\n'))));

        WindowTest::click(about, WindowTest::item(about, QStringLiteral("okButton")));
        // Deferred deletions are delivered at once, so the QPointer can be checked straight away
        // without waiting.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(about.isNull());
    }

    void organizationName_data()
    {
        QTest::addColumn<QString>("organization");
        QTest::addColumn<QString>("shown");
        // Only an exact match of the first row's name gains the company form. A longer name that
        // contains it, as in the third row, stays as it is.
        QTest::newRow("Velloro gains the company form") << "Velloro" << "Velloro, Inc";
        QTest::newRow("another name stays") << "Ostrel" << "Ostrel";
        QTest::newRow("only the exact name") << "Velloro Labs" << "Velloro Labs";
    }

    void organizationName()
    {
        QFETCH(QString, organization);
        QFETCH(QString, shown);
        QCoreApplication::setOrganizationName(organization);
        QML::About about(false, nullptr);
        const QString name = about.organizationName();
        // The organization is restored before the comparison, because a failing QCOMPARE returns
        // early and would otherwise leave later tests with the wrong name.
        QCoreApplication::setOrganizationName(QStringLiteral("Ostrel"));
        QCOMPARE(name, shown);
    }

    void buildYearFromTheCompilerDate_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("year");
        // The input is a date in the compiler's "Mmm dd yyyy" form, where a one-digit day is
        // padded with a blank. Any other form yields 0.
        QTest::newRow("two-digit day") << "Dec 10 2026" << 2026;
        QTest::newRow("blank-padded day") << "Jan  5 2027" << 2027;
        QTest::newRow("unreadable") << "10.12.2026" << 0;
    }

    void buildYearFromTheCompilerDate()
    {
        QFETCH(QString, date);
        QFETCH(int, year);
        QCOMPARE(QML::About::yearOfBuildDate(date), year);
    }

    void languageChangeRenewsTitleAndVersion()
    {
        QML::About about(false, nullptr);
        QSignalSpy version(&about, SIGNAL(versionInfoChanged()));
        // The title is made stale first. The language change must then rebuild it from the
        // application name and emit versionInfoChanged exactly once.
        about.setTitle(QStringLiteral("stale"));
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(&about, &change);
        QCOMPARE(about.title(), QStringLiteral("About Halvor Parlance"));
        QCOMPARE(version.count(), 1);
    }
};

HARNESS_TEST_MAIN(TestAbout)
#include "tst_about.moc"
