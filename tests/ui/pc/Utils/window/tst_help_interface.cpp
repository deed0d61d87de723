// The help interface: the help address with the window's context and the user's language.

#include "Utils/help_interface.h"
#include "Utils/shared_qml_engine.h"

#include <harness/test_case.h>

#include <Orbic/Settings.h>

#include <QDesktopServices>
#include <QUrl>

namespace {

// Receives the addresses the program asks the desktop to open.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    // URLs are appended in the order the program asks for them.
    QList<QUrl> urls;

public slots:
    // The slot is found by the name "open" given to setUrlHandler, so renaming it would stop the
    // URLs from being caught.
    void open(const QUrl& url) { urls.append(url); }
};

class ContextWidget : public Utils::WidgetHelpInterface
{
public:
    ContextWidget()
        : Utils::WidgetHelpInterface(nullptr)
    {
    }
    // A fixed, non-empty context lets the tests check that showHelp passes the window's context
    // into the query.
    QString helpContext() override { return QStringLiteral("mainWindow"); }
};

} // namespace

class TestHelpInterface : public Harness::TestCase
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void helpUrl_data();
    void helpUrl();
    void windowsHaveAnEmptyContextByDefault();
    void showHelpOpensTheConfiguredAddress();
    void theNextRequestCarriesTheNewLanguage();
    void showHelpWithoutAddressOpensNothing();

private:
    void setLanguage(const QString& code);

    UrlCatcher m_catcher;
};

void TestHelpInterface::init()
{
    Harness::TestCase::init();
    // Points the application settings at the test's data directory; setLanguage writes there, and
    // showHelp reads the language from the same settings.
    Orbic::Settings::setPath(Orbic::Settings::ApplicationSettings, dataDir());
    m_catcher.urls.clear();
    // Every http, https and file URL the code opens goes to m_catcher instead of the desktop;
    // other schemes are not caught.
    for (const char* scheme : {"http", "https", "file"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &m_catcher, "open");
}

void TestHelpInterface::cleanup()
{
    // URL handlers are global to the process, so they are unset before the next test registers its
    // own.
    for (const char* scheme : {"http", "https", "file"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    Harness::TestCase::cleanup();
}

void TestHelpInterface::setLanguage(const QString& code)
{
    Orbic::Settings settings(Orbic::Settings::ApplicationSettings);
    settings.setValue(QStringLiteral("settings/language/active"), code);
}

void TestHelpInterface::helpUrl_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("expected"); // empty: no address

    QTest::newRow("plain address") << "https://help.example/index.html" << "mainWindow" << "de"
                                   << "https://help.example/index.html?context=mainWindow&lang=de";
    // The address's own query stays first, and context and lang are appended after it.
    QTest::newRow("own query kept first") << "https://help.example/h?product=p&v=2" << "addGroup" << "fr"
                                          << "https://help.example/h?product=p&v=2&context=addGroup&lang=fr";
    QTest::newRow("empty context") << "https://help.example/" << "" << "en"
                                   << "https://help.example/?context=&lang=en";
    // A null language still produces the lang key, with an empty value.
    QTest::newRow("no language set") << "https://help.example/" << "login" << QString()
                                     << "https://help.example/?context=login&lang=";
    QTest::newRow("no context") << "https://help.example/" << QString() << "en"
                                << "https://help.example/?context=&lang=en";
    // An address without a scheme is given http.
    QTest::newRow("address without scheme") << "help.example/docs" << "x" << "en"
                                            << "http://help.example/docs?context=x&lang=en";
    // Reserved characters in the context are percent-encoded: & becomes %26 and the space becomes
    // %20.
    QTest::newRow("context with reserved characters") << "https://help.example/" << "a&b c" << "ja"
                                                      << "https://help.example/?context=a%26b%20c&lang=ja";
    // An absolute local path becomes a file URL.
    QTest::newRow("local file") << "/usr/share/doc/parlance/index.html" << "chat" << "it"
                                << "file:///usr/share/doc/parlance/index.html?context=chat&lang=it";
    // The last five rows must all yield an invalid QUrl, including empty, blank, hostless and
    // non-web addresses.
    QTest::newRow("empty address") << "" << "mainWindow" << "en" << "";
    QTest::newRow("blank address") << "   " << "mainWindow" << "en" << "";
    QTest::newRow("not an address") << "not a url" << "mainWindow" << "en" << "";
    QTest::newRow("scheme without host") << "http://" << "mainWindow" << "en" << "";
    QTest::newRow("mail address") << "mailto:help@example.com" << "mainWindow" << "en" << "";
}

void TestHelpInterface::helpUrl()
{
    QFETCH(QString, address);
    QFETCH(QString, context);
    QFETCH(QString, language);
    QFETCH(QString, expected);
    const QUrl url = Utils::HelpInterface::helpUrl(address, context, language);
    if (expected.isEmpty()) {
        QVERIFY(!url.isValid());
        return;
    }
    // toEncoded gives the exact wire form, so the percent-encoding of each row is checked too.
    QCOMPARE(QString::fromUtf8(url.toEncoded()), expected);
}

void TestHelpInterface::windowsHaveAnEmptyContextByDefault()
{
    Utils::WidgetHelpInterface widget(nullptr);
    QCOMPARE(widget.helpContext(), QString());
    // The engine helper is created first so that the QmlHelpInterface picks up the shared engine
    // it makes.
    Utils::SharedQmlEngineHelper engine(nullptr);
    Utils::QmlHelpInterface view(nullptr);
    QCOMPARE(view.helpContext(), QString());
    QCOMPARE(view.engine(), Utils::SharedQmlEngineHelper::engine());
}

void TestHelpInterface::showHelpOpensTheConfiguredAddress()
{
    // Each showHelp test runs for only one state of KHelpFileUrl: this one and the next need an
    // address, the last one needs none.
    if (Orbic::Settings::KHelpFileUrl.isEmpty())
        QSKIP("this run has no help address configured");
    setLanguage(QStringLiteral("de"));
    ContextWidget widget;
    // The expected URL keeps the configured address's own product parameter, then adds the
    // widget's context and the language written just before.
    widget.showHelp(widget.helpContext());
    QCOMPARE(m_catcher.urls.size(), 1);
    QCOMPARE(QString::fromUtf8(m_catcher.urls.first().toEncoded()),
             QStringLiteral("https://help.halvor.example/parlance/index.html?product=parlance&context=mainWindow&lang=de"));
}

void TestHelpInterface::theNextRequestCarriesTheNewLanguage()
{
    if (Orbic::Settings::KHelpFileUrl.isEmpty())
        QSKIP("this run has no help address configured");
    ContextWidget widget;
    setLanguage(QStringLiteral("en"));
    widget.showHelp(QString());
    // The language is changed between the two requests, so the second URL must read it again
    // rather than reuse the first value.
    setLanguage(QStringLiteral("fr_CA"));
    widget.showHelp(QString());
    QCOMPARE(m_catcher.urls.size(), 2);
    // Comparing only query() checks the parameters regardless of the address.
    QCOMPARE(m_catcher.urls.at(0).query(), QStringLiteral("product=parlance&context=&lang=en"));
    QCOMPARE(m_catcher.urls.at(1).query(), QStringLiteral("product=parlance&context=&lang=fr_CA"));
}

void TestHelpInterface::showHelpWithoutAddressOpensNothing()
{
    if (!Orbic::Settings::KHelpFileUrl.isEmpty())
        QSKIP("this run has a help address configured");
    ContextWidget widget;
    widget.showHelp(widget.helpContext());
    QVERIFY(m_catcher.urls.isEmpty());
    // With no address nothing reaches the catcher, and the missing address is written to the log
    // instead.
    QVERIFY(log().contains(QStringLiteral("No help address is configured")));
}

HARNESS_TEST_MAIN(TestHelpInterface)
#include "tst_help_interface.moc"
