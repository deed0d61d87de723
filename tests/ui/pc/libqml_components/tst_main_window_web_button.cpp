// The main window's web button over the demo session: the left-pane button only where the configuration has it,
// its tool tip by the handler's state, the page inside the window (with a login token fetched first, and again on
// reload), and the pages that open in the browser or the buttons in error, after which the default view returns.

#include "orbic_test_support.h"
#include "qt_message_capture.h"
#include "session_objects_fixture.h"
#include "window_test_support.h"

#include "libqml/components/main_window.h"
#include "Models/left_pane_buttons_model.h"
#include "Providers/avatar_image_provider.h"
#include "Providers/factory.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/image_provider_helper.h"

#include <Orbic/Services/WebButtonHandler.h>
#include <Orbic/Settings.h>
#include <Orbic/Sessions/SubSession.h>
#include <Orbic/Testing/Driver.h>

#include <QDesktopServices>
#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTcpServer>
#include <QtWebEngine/qtwebengineglobal.h>

#include <memory>

using Orbic::Sessions::SubSession;
using Orbic::Testing::Driver;

namespace {

const char* const KRequestToken = "Orbic::Services::WebButtonHandler::requestToken";

// The desktop's browser, as far as the program can tell.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened.append(url); }
};

} // namespace

class TestMainWindowWebButton : public OrbicTest::OrbicTestCase
{
    Q_OBJECT

private:
    SessionTest::SessionObjects m_objects;
    std::unique_ptr<Providers::MenuActionProvider> m_actions;
    std::unique_ptr<Utils::Settings::SettingsModel> m_settingsModel;
    std::unique_ptr<Utils::ImageProviderHelper> m_imageProviders;
    QPointer<QML::MainWindow> m_window;
    UrlCatcher m_browser;

    bool signIn()
    {
        if (!m_objects.signIn())
            return false;
        const auto xmppConnected = [this]() {
            return m_objects.session->xmppSession()->getState() == SubSession::Connected;
        };
        if (!QTest::qWaitFor(xmppConnected, 5000))
            return false;
        m_objects.build();
        m_actions = std::make_unique<Providers::MenuActionProvider>(nullptr);
        m_settingsModel = std::make_unique<Utils::Settings::SettingsModel>(nullptr, nullptr);
        m_settingsModel->createPages(m_objects.session);
        m_imageProviders = std::make_unique<Utils::ImageProviderHelper>(nullptr);
        m_imageProviders->addSessionImageProviders(m_objects.factory->createAvatarImageProvider(), nullptr);
        return true;
    }

    // The window, shown.
    bool showWindow()
    {
        m_window = new QML::MainWindow(m_objects.fixture->client.get(), m_objects.factory.get(), m_actions.get(),
                                       m_objects.session->historyTimelineSource(), m_objects.windowManager.get(),
                                       m_settingsModel.get(), false, nullptr);
        m_window->activate();
        m_window->resize(380, 640);
        m_window->show();
        return QTest::qWaitForWindowExposed(m_window);
    }

    Orbic::Services::WebButtonHandler* handler() const { return m_objects.session->webButtonHandler(); }
    QObject* helper() const { return m_window->webButtonUiHelper(); }
    QString view() const { return WindowTest::item(m_window, QStringLiteral("activeView"))->state(); }
    QQuickItem* webView() const { return WindowTest::item(m_window, QStringLiteral("webButtonWebView")); }
    QQuickItem* webButton() const { return WindowTest::item(m_window, QStringLiteral("webButton")); }

    Models::LeftPaneButtonsModel* leftPane() const
    {
        return qobject_cast<Models::LeftPaneButtonsModel*>(
            QQmlEngine::contextForObject(m_window->rootObject())
                ->contextProperty(QStringLiteral("leftpaneButtonsModel"))
                .value<QObject*>());
    }

    QString toolTip() const
    {
        QVariant text;
        if (!QMetaObject::invokeMethod(webButton(), "toolTipText", Q_RETURN_ARG(QVariant, text)))
            return QStringLiteral("<no tool tip>");
        return text.toString();
    }

    // The demo account's start address as the helper resolves it with the simulated provider's token.
    QString resolvedDemoAddress(const QString& token) const
    {
        QString address = handler()->url();
        handler()->resolveUrl(address, token);
        return address;
    }

private slots:
    void initTestCase() { WindowTest::setUpEngine(this); }

    void init()
    {
        OrbicTest::OrbicTestCase::init();
        QCoreApplication::setApplicationName(QStringLiteral("Halvor Parlance"));
        m_browser.opened.clear();
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &m_browser, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_browser, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("ftp"), &m_browser, "open");
    }

    void cleanup()
    {
        delete m_window;
        if (m_imageProviders)
            m_imageProviders->removeSessionImageProviders();
        m_imageProviders.reset();
        m_settingsModel.reset();
        m_actions.reset();
        m_objects.reset();
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("ftp"));
        OrbicTest::OrbicTestCase::cleanup();
    }

    void theButtonStandsOnlyWhenConfigured_data()
    {
        QTest::addColumn<bool>("configured");
        QTest::newRow("configured") << true;
        QTest::newRow("not configured") << false;
    }

    void theButtonStandsOnlyWhenConfigured()
    {
        QFETCH(bool, configured);
        TestSupport::QtWarningCapture warnings;
        Driver::setSessionConfigValue(455, configured);
        QVERIFY(signIn());
        QVERIFY(showWindow());
        QCOMPARE(webButton() != nullptr, configured);
        QCOMPARE(m_window->webButtonHandler() != nullptr, configured);
        // The other buttons are there either way, one plain view button each.
        QCOMPARE(WindowTest::items(m_window, QStringLiteral("viewButton")).size(), leftPane()->rowCount());
        QVERIFY(!WindowTest::item(m_window, QStringLiteral("webButtonWebView")));
        if (configured) {
            QCOMPARE(WindowTest::items(webButton(), QStringLiteral("viewButton")).value(0)->property("text").toString(),
                     QStringLiteral("Portal"));
            // The image is there (Image.Ready).
            QCOMPARE(WindowTest::items(webButton(), QStringLiteral("webButtonImage")).value(0)->property("status").toInt(),
                     1);
        }
        QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(QLatin1Char('\n'))));
    }

    void theToolTipFollowsTheHandlersState_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("ownTip");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no error") << 0 << QString() << QStringLiteral("Web Link");
        QTest::newRow("configuration error") << 1 << QString() << QStringLiteral("Configuration error");
        QTest::newRow("content unavailable") << 2 << QString() << QStringLiteral("Unable to load content");
        QTest::newRow("unknown error") << 7 << QString() << QStringLiteral("Web Link");
        QTest::newRow("the handler's own") << 2 << QStringLiteral("Intranet") << QStringLiteral("Intranet");
    }

    void theToolTipFollowsTheHandlersState()
    {
        QFETCH(int, error);
        QFETCH(QString, ownTip);
        QFETCH(QString, expected);
        QVERIFY(signIn());
        QVERIFY(showWindow());
        QVERIFY(webButton());
        QCOMPARE(toolTip(), QStringLiteral("Web Link"));
        QVERIFY(Driver::setWebButtonState(handler(), true, error, ownTip));
        QCOMPARE(toolTip(), expected);
    }

    // The demo account's page needs a login token: the view waits for it, then shows the resolved address; a
    // reload fetches a fresh token and the page again.
    void aClickOpensThePageInsideWithAFreshToken()
    {
        TestSupport::QtWarningCapture warnings;
        QVERIFY(signIn());
        QVERIFY(Driver::setLoginTokenNeverAnswers(m_objects.session->tokenRetriever(), true));
        QVERIFY(showWindow());
        Driver::clearCalls();

        WindowTest::click(m_window, webButton());
        QCOMPARE(view(), QStringLiteral("webButtonView"));
        QCOMPARE(m_window->activeView(), QStringLiteral("webButtonView"));
        QCOMPARE(leftPane()->lastActiveView(), int(Models::LeftPaneButtonsModel::WebButton));
        QTRY_VERIFY(webView());
        QCOMPARE(Driver::calls(QLatin1String(KRequestToken)).size(), 1);
        QVERIFY(WindowTest::item(m_window, QStringLiteral("webButtonWaiting")));
        QVERIFY(webView()->property("url").toUrl().isEmpty());

        // The token arrives later: the page opens with it.
        QCOMPARE(Driver::answerLoginTokenRequests(m_objects.session->tokenRetriever()), 1);
        const QString address = resolvedDemoAddress(QStringLiteral("simulated-login-token"));
        QVERIFY(address.contains(QLatin1String("token=simulated-login-token")));
        QVERIFY(address.contains(QLatin1String("name=Demo%20User")));
        QTRY_COMPARE(helper()->property("url").toString(), address);
        QCOMPARE(webView()->property("url").toUrl(), QUrl(address));
        QTRY_VERIFY_WITH_TIMEOUT(webView()->property("loadProgress").toInt() == 100
                                     && !webView()->property("loading").toBool(), 20000);
        QTRY_COMPARE(webView()->property("title").toString(), QStringLiteral("Halvor Portal"));
        QVERIFY(!WindowTest::item(m_window, QStringLiteral("webButtonFailure")));
        QVERIFY(m_browser.opened.isEmpty());
        QTest::mouseMove(m_window, QPoint(5, 5));
        QTest::qWait(300);
        QVERIFY(WindowTest::saveScreenshot(m_window, QStringLiteral("main_window_webButtonView")));

        // Reload: a fresh token first; the same address then loads again.
        QSignalSpy loading(webView(), SIGNAL(loadProgressChanged()));
        WindowTest::click(m_window, WindowTest::item(m_window, QStringLiteral("webButtonReload")));
        QCOMPARE(Driver::calls(QLatin1String(KRequestToken)).size(), 2);
        QCOMPARE(Driver::pendingLoginTokenRequests(m_objects.session->tokenRetriever()), 1);
        QCOMPARE(loading.count(), 0);
        QCOMPARE(Driver::answerLoginTokenRequests(m_objects.session->tokenRetriever()), 1);
        QTRY_VERIFY(loading.count() >= 1);
        QTRY_VERIFY(!webView()->property("loading").toBool());
        QCOMPARE(webView()->property("url").toUrl(), QUrl(address));
        QVERIFY(m_browser.opened.isEmpty());
        QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(QLatin1Char('\n'))));
    }

    // Addresses with the language placeholder follow the program's language, also after a preference change.
    void theHandlerFollowsTheLanguage()
    {
        Orbic::Settings(Orbic::Settings::ApplicationSettings)
            .setValue(QStringLiteral("settings/language/active"), QStringLiteral("de"));
        QVERIFY(signIn());
        QVERIFY(showWindow());
        QCOMPARE(handler()->activeLanguage(), QStringLiteral("de"));
        QVERIFY(resolvedDemoAddress(QString()).contains(QLatin1String("lang=de")));
        Orbic::Settings(Orbic::Settings::ApplicationSettings)
            .setValue(QStringLiteral("settings/language/active"), QStringLiteral("fr"));
        m_window->preferencesChanged();
        QCOMPARE(handler()->activeLanguage(), QStringLiteral("fr"));
    }

    // The user left the window on the web button's page: the next sign-in opens it again, and the page with it.
    void theRememberedViewOpensThePageAgain()
    {
        TestSupport::QtWarningCapture warnings;
        QVERIFY(signIn());
        Orbic::Settings(Orbic::Settings::UserSettings).setValue(QStringLiteral("mainWindow/leftpane"),
                                                                QStringLiteral("web-button"));
        QVERIFY(showWindow());
        QCOMPARE(view(), QStringLiteral("webButtonView"));
        QTRY_VERIFY(webView());
        QTRY_COMPARE(webView()->property("url").toUrl(), QUrl(resolvedDemoAddress(QStringLiteral("simulated-login-token"))));
        delete m_window;
        QCOMPARE(Orbic::Settings(Orbic::Settings::UserSettings).value(QStringLiteral("mainWindow/leftpane")).toString(),
                 QStringLiteral("web-button"));
        QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(QLatin1Char('\n'))));
    }

    // An address without a token opens at once; one that cannot be reached shows the failure, not a blank page.
    void anUnreachablePageShowsItsFailure()
    {
        TestSupport::QtWarningCapture warnings;
        QVERIFY(signIn());
        // A port nobody listens on.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const QString unreachable = QStringLiteral("http://127.0.0.1:%1/unreachable").arg(closed.serverPort());
        closed.close();
        QVERIFY(Driver::setWebButton(handler(), unreachable, QStringLiteral("Portal")));
        QVERIFY(showWindow());
        Driver::clearCalls();
        m_window->showWebLinks();
        QCOMPARE(view(), QStringLiteral("webButtonView"));
        QTRY_VERIFY(webView());
        QCOMPARE(webView()->property("url").toUrl(), QUrl(unreachable));
        QVERIFY(Driver::calls(QLatin1String(KRequestToken)).isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(WindowTest::item(m_window, QStringLiteral("webButtonFailure")), 20000);
        QCOMPARE(WindowTest::item(m_window, QStringLiteral("webButtonFailureText"))->property("text").toString(),
                 QStringLiteral("Unable to load content"));
        QTest::mouseMove(m_window, QPoint(5, 5));
        QVERIFY(WindowTest::saveScreenshot(m_window, QStringLiteral("main_window_webButtonView_failed")));
        QCOMPARE(view(), QStringLiteral("webButtonView"));
        QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(QLatin1Char('\n'))));
    }

    // A page that opens in the browser, or a button in error, gives the view up for the configured default one
    // (the contacts when that is the web button itself or none), which is remembered as the last view.
    void theViewFallsBackWhenThePageCannotStay_data()
    {
        QTest::addColumn<QString>("defaultButton");
        QTest::addColumn<bool>("outside");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("expectedView");
        const QString intranet = QStringLiteral("https://intranet.halvor.example/start");
        QTest::newRow("browser, no default") << QString() << true << 0 << intranet << "contactsView";
        QTest::newRow("browser, history default") << "history" << true << 0 << intranet << "historyView";
        QTest::newRow("browser, web button default") << "web-button" << true << 0 << intranet << "contactsView";
        QTest::newRow("inside, but not a web address") << "dialpad" << false << 0
                                                       << QStringLiteral("ftp://files.halvor.example/") << "dialpadView";
        QTest::newRow("configuration error") << "history" << false << 1 << intranet << "historyView";
        QTest::newRow("content unavailable") << QString() << false << 2 << intranet << "contactsView";
    }

    void theViewFallsBackWhenThePageCannotStay()
    {
        QFETCH(QString, defaultButton);
        QFETCH(bool, outside);
        QFETCH(int, error);
        QFETCH(QString, address);
        QFETCH(QString, expectedView);
        TestSupport::QtWarningCapture warnings;
        Driver::setSessionConfigValue(17, defaultButton);
        QVERIFY(signIn());
        QVERIFY(Driver::setWebButton(handler(), address, QStringLiteral("Portal")));
        QVERIFY(Driver::setWebButtonTarget(handler(), !outside));
        QVERIFY(Driver::setWebButtonState(handler(), true, error));
        QVERIFY(showWindow());
        m_window->showDialpad();
        m_window->showContactList();
        if (expectedView == QLatin1String("contactsView"))
            m_window->showDialpad();
        // A web button configured as the first view has already been opened once, at the start.
        QTRY_VERIFY(view() != QLatin1String("webButtonView"));
        m_browser.opened.clear();

        WindowTest::click(m_window, webButton());
        QTRY_COMPARE(view(), expectedView);
        QCOMPARE(m_window->activeView(), expectedView);
        const int type = leftPane()->confNameToButtonType(defaultButton);
        QCOMPARE(leftPane()->lastActiveView(), type == Models::LeftPaneButtonsModel::WebButton ? 0 : type);
        // Only an address without error goes out, to the browser.
        if (error == 0)
            QCOMPARE(m_browser.opened, QList<QUrl>{QUrl(address)});
        else
            QVERIFY(m_browser.opened.isEmpty());
        // The web engine was never needed.
        QVERIFY(!webView());
        QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(QLatin1Char('\n'))));
    }

    // The button fails while its page is shown: the view gives way too.
    void anErrorWhileShownFallsBack()
    {
        TestSupport::QtWarningCapture warnings;
        QVERIFY(signIn());
        QVERIFY(Driver::setWebButton(handler(), QStringLiteral("http://127.0.0.1:9/"), QStringLiteral("Portal")));
        QVERIFY(showWindow());
        m_window->showWebLinks();
        QTRY_VERIFY(webView());
        QVERIFY(Driver::setWebButtonState(handler(), true, 2));
        QTRY_COMPARE(view(), QStringLiteral("contactsView"));
        QCOMPARE(leftPane()->lastActiveView(), 0);
        QTRY_VERIFY(!webView());
        QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join(QLatin1Char('\n'))));
    }

    // Links of the page that want a window of their own open in the browser; the program's own links go to the
    // window.
    void newWindowsOpenInTheBrowser()
    {
        QVERIFY(signIn());
        QVERIFY(showWindow());
        m_window->showWebLinks();
        QTRY_VERIFY(webView());
        QTRY_VERIFY_WITH_TIMEOUT(webView()->property("title").toString() == QLatin1String("Halvor Portal"), 20000);
        QTRY_VERIFY(!webView()->property("loading").toBool());
        QVERIFY(QMetaObject::invokeMethod(
            webView(), "runJavaScript",
            Q_ARG(QString, QStringLiteral("document.querySelector('a[target=_blank]').click()"))));
        QTRY_COMPARE_WITH_TIMEOUT(m_browser.opened, QList<QUrl>{QUrl(QStringLiteral("https://www.example.org/"))},
                                  10000);
        QCOMPARE(view(), QStringLiteral("webButtonView"));

        // The program's own links leave through the window; the page stays and nothing else opens them.
        QDesktopServices::setUrlHandler(QStringLiteral("dorn"), &m_browser, "open");
        m_browser.opened.clear();
        QSignalSpy dorn(m_window.data(), SIGNAL(dornLinkClicked(QString)));
        const QUrl page = webView()->property("url").toUrl();
        // A click of the user's (pages may not open such links by themselves): the page tells where its link is.
        QVERIFY(QMetaObject::invokeMethod(
            webView(), "runJavaScript",
            Q_ARG(QString, QStringLiteral("var r = document.getElementById('join').getBoundingClientRect();"
                                          "document.title = Math.round(r.left + 4) + ',' + Math.round(r.top + r.height / 2)"))));
        QTRY_VERIFY(webView()->property("title").toString().contains(QLatin1Char(',')));
        const QStringList at = webView()->property("title").toString().split(QLatin1Char(','));
        const QPoint link = webView()->mapToScene(QPointF(at.at(0).toInt(), at.at(1).toInt())).toPoint();
        QTest::mouseMove(m_window, link);
        QTest::qWait(100);
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, link);
        QTRY_VERIFY2_WITH_TIMEOUT(dorn.count() == 1, qPrintable(QStringLiteral("opened elsewhere: %1").arg(m_browser.opened.value(0).toString())), 10000);
        QCOMPARE(dorn.at(0).at(0).toString(), QStringLiteral("dorn:join?room=fjord"));
        QTest::qWait(200);
        QVERIFY(m_browser.opened.isEmpty());
        QCOMPARE(webView()->property("url").toUrl(), page);
        QDesktopServices::unsetUrlHandler(QStringLiteral("dorn"));
    }
};

int main(int argc, char** argv)
{
    // The web engine shares the scenes' OpenGL context, as in the program; it draws in software under Xvfb.
    QtWebEngine::initialize();
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    TestMainWindowWebButton tc;
    return Harness::runTests(argc, argv, &tc);
}

#include "tst_main_window_web_button.moc"
