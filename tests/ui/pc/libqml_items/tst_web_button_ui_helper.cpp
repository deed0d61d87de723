/*
 * Tests for Utils::WebButtonUiHelper, which takes a web-button link, has a handler fill in its
 * placeholders, and then either exposes the address to the view, emits dornLinkClicked for the
 * program's own dorn: links, or opens it through QDesktopServices. A fake handler stands in for
 * the core one, and initTestCase routes http, https and dorn URLs to a UrlCatcher, so opening a
 * browser only records the URL, which init clears before each test. Links that need a login token
 * wait until the handler emits loginTokenReceived with the matching request id, and only then are
 * resolved and delivered to the target chosen when the link came in.
 */
#include "Utils/web_button_ui_helper.h"

#include <harness/test_case.h>

#include <QDesktopServices>
#include <QScopedPointer>
#include <QSignalSpy>
#include <QUrl>

namespace {

// The core web-button handler as the helper drives it: placeholders "{user}" and "{token}" are filled in, token
// requests are answered only when the test says so.
class FakeWebButtonHandler : public QObject
{
    Q_OBJECT

public:
    // Readiness gates all of the helper's work; nothingHappensUntilReady sets it to false.
    Q_INVOKABLE bool getReady() const { return m_ready; }
    // A link needs a token exactly when it contains the {token} placeholder.
    Q_INVOKABLE bool isLoginTokenRequired(const QString& url) const { return url.contains(QLatin1String("{token}")); }
    // Each call hands out the next id starting at 100, so the first token link in a test is
    // request 100 and the second is 101.
    Q_INVOKABLE int requestToken() { return m_nextRequest++; }
    // Records each url/token pair before replacing, so tests can count resolutions and see that
    // links without a token are resolved with an empty one.
    Q_INVOKABLE void resolveUrl(QString& url, const QString& token)
    {
        m_resolved.append(qMakePair(url, token));
        url.replace(QLatin1String("{user}"), QLatin1String("alice"));
        url.replace(QLatin1String("{token}"), token);
    }

    bool m_ready = true;
    int m_nextRequest = 100;
    QList<QPair<QString, QString>> m_resolved;

signals:
    // Tests emit this directly to answer the token request with the given id.
    void loginTokenReceived(int id, const QString& token);
};

// Receives what would go to the desktop's browser.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    // Registered by the slot name "open", which QDesktopServices calls with the QUrl, so the name
    // and parameter type must stay as they are.
    void open(const QUrl& url) { urls.append(url); }
};

} // namespace

class TstWebButtonUiHelper : public Harness::TestCase
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup() { Harness::TestCase::cleanup(); }

    void isDorn_data();
    void isDorn();
    void delegatesLocallyAllowed_data();
    void delegatesLocallyAllowed();
    void tooltip_data();
    void tooltip();
    void nothingHappensUntilReady();
    void resolvedAddressForTheView();
    void ownLinkGoesToTheInvitationHandling();
    void otherTargetOpensTheBrowser();
    void tokenRequestsAnsweredInReverseOrder();
    void unknownTokenAnswerIsIgnored();
    void withoutHandler();

private:
    // One catcher for the whole test case: registered once in initTestCase and emptied before each
    // test in init.
    UrlCatcher m_browser;
};

void TstWebButtonUiHelper::initTestCase()
{
    // QDesktopServices::openUrl hands URLs of these schemes to the catcher instead of an external
    // program; cleanupTestCase unregisters all three.
    for (const char* scheme : {"http", "https", "dorn"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &m_browser, "open");
}

void TstWebButtonUiHelper::cleanupTestCase()
{
    for (const char* scheme : {"http", "https", "dorn"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

void TstWebButtonUiHelper::init()
{
    Harness::TestCase::init();
    m_browser.urls.clear();
}

void TstWebButtonUiHelper::isDorn_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("expected");
    // The check is case-sensitive and anchored at the start: an upper-case DORN: and a dorn: later
    // in the string are both rejected.
    QTest::newRow("own link") << "dorn:join?room=7" << true;
    QTest::newRow("capitals") << "DORN:join" << false;
    QTest::newRow("web") << "https://halvor.example" << false;
    QTest::newRow("later") << "x dorn:join" << false;
}

void TstWebButtonUiHelper::isDorn()
{
    QFETCH(QString, url);
    QFETCH(bool, expected);
    // These pure checks use neither constructor argument, so both may be null.
    Utils::WebButtonUiHelper helper(nullptr, nullptr);
    QCOMPARE(helper.isDorn(url), expected);
}

void TstWebButtonUiHelper::delegatesLocallyAllowed_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("expected");
    QTest::newRow("http") << "http://halvor.example" << true;
    QTest::newRow("https") << "https://halvor.example" << true;
    QTest::newRow("own link") << "dorn:join" << true;
    // The rows accept only lower-case http, https and dorn schemes; an upper-case scheme, a
    // leading colon, no colon, another scheme such as mailto, or an empty string is refused.
    QTest::newRow("capital scheme") << "HTTPS://halvor.example" << false;
    QTest::newRow("colon first") << ":https" << false;
    QTest::newRow("no colon") << "halvor.example" << false;
    QTest::newRow("mail") << "mailto:anna@halvor.example" << false;
    QTest::newRow("empty") << "" << false;
}

void TstWebButtonUiHelper::delegatesLocallyAllowed()
{
    QFETCH(QString, url);
    QFETCH(bool, expected);
    Utils::WebButtonUiHelper helper(nullptr, nullptr);
    QCOMPARE(helper.delegatesLocallyAllowed(url), expected);
}

void TstWebButtonUiHelper::tooltip_data()
{
    QTest::addColumn<int>("errorKind");
    QTest::addColumn<QString>("expected");
    QTest::newRow("none") << 0 << "Web Link";
    QTest::newRow("configuration") << 1 << "Configuration error";
    QTest::newRow("content") << 2 << "Unable to load content";
    // Error kinds other than 1 and 2 show the same text as no error.
    QTest::newRow("other") << 3 << "Web Link";
}

void TstWebButtonUiHelper::tooltip()
{
    QFETCH(int, errorKind);
    QFETCH(QString, expected);
    Utils::WebButtonUiHelper helper(nullptr, nullptr);
    QCOMPARE(helper.getTooltip(errorKind), expected);
}

void TstWebButtonUiHelper::nothingHappensUntilReady()
{
    FakeWebButtonHandler handler;
    handler.m_ready = false;
    Utils::WebButtonUiHelper helper(&handler, nullptr);
    QSignalSpy unresolved(&helper, &Utils::WebButtonUiHelper::unresolvedUrlChanged);
    QSignalSpy url(&helper, &Utils::WebButtonUiHelper::urlChanged);

    // With the handler not ready, handleLink leaves both properties empty, emits no change and
    // never asks the handler to resolve.
    helper.handleLink(QStringLiteral("https://portal.halvor.example/{user}"), true);
    QCOMPARE(helper.unresolvedUrl(), QString());
    QCOMPARE(helper.url(), QString());
    QCOMPARE(unresolved.count(), 0);
    QCOMPARE(url.count(), 0);
    QVERIFY(handler.m_resolved.isEmpty());
}

void TstWebButtonUiHelper::resolvedAddressForTheView()
{
    FakeWebButtonHandler handler;
    Utils::WebButtonUiHelper helper(&handler, nullptr);
    QSignalSpy unresolved(&helper, &Utils::WebButtonUiHelper::unresolvedUrlChanged);
    QSignalSpy url(&helper, &Utils::WebButtonUiHelper::urlChanged);

    // A link without {token} is resolved at once with an empty token; with true as the second
    // argument it becomes the view's url while the raw text is kept as unresolvedUrl.
    helper.handleLink(QStringLiteral("https://portal.halvor.example/{user}"), true);
    QCOMPARE(helper.unresolvedUrl(), QStringLiteral("https://portal.halvor.example/{user}"));
    QCOMPARE(helper.url(), QStringLiteral("https://portal.halvor.example/alice"));
    QCOMPARE(handler.m_resolved.size(), 1);
    QCOMPARE(handler.m_resolved.first().second, QString());

    // The same address again: resolved again, but nothing changed.
    helper.handleLink(QStringLiteral("https://portal.halvor.example/{user}"), true);
    QCOMPARE(handler.m_resolved.size(), 2);
    // Change signals fire only when a value differs, so both counts stay at 1 although the handler
    // resolved the link a second time.
    QCOMPARE(unresolved.count(), 1);
    QCOMPARE(url.count(), 1);
    QVERIFY(m_browser.urls.isEmpty());
}

void TstWebButtonUiHelper::ownLinkGoesToTheInvitationHandling()
{
    FakeWebButtonHandler handler;
    Utils::WebButtonUiHelper helper(&handler, nullptr);
    QSignalSpy clicked(&helper, &Utils::WebButtonUiHelper::dornLinkClicked);
    QSignalSpy url(&helper, &Utils::WebButtonUiHelper::urlChanged);

    // A dorn: link aimed at the main window is resolved and handed to dornLinkClicked with the
    // filled-in address; it is neither set as url nor opened.
    helper.handleLink(QStringLiteral("dorn:join?user={user}"), true);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.first().first().toString(), QStringLiteral("dorn:join?user=alice"));
    QCOMPARE(url.count(), 0);
    QCOMPARE(helper.url(), QString());
    QVERIFY(m_browser.urls.isEmpty());
}

void TstWebButtonUiHelper::otherTargetOpensTheBrowser()
{
    FakeWebButtonHandler handler;
    Utils::WebButtonUiHelper helper(&handler, nullptr);
    QSignalSpy clicked(&helper, &Utils::WebButtonUiHelper::dornLinkClicked);
    QSignalSpy url(&helper, &Utils::WebButtonUiHelper::urlChanged);

    // With false as the second argument the resolved address goes to the desktop handler instead
    // of the view.
    helper.handleLink(QStringLiteral("https://portal.halvor.example/{user} page"), false);
    QCOMPARE(m_browser.urls.size(), 1);
    // Parsed tolerantly: the blank is encoded.
    QCOMPARE(m_browser.urls.first(), QUrl(QStringLiteral("https://portal.halvor.example/alice%20page")));
    // Even the program's own links go to the desktop when the main window is not the target.
    helper.handleLink(QStringLiteral("dorn:join"), false);
    QCOMPARE(m_browser.urls.size(), 2);
    QCOMPARE(clicked.count(), 0);
    QCOMPARE(url.count(), 0);
}

void TstWebButtonUiHelper::tokenRequestsAnsweredInReverseOrder()
{
    FakeWebButtonHandler handler;
    Utils::WebButtonUiHelper helper(&handler, nullptr);
    QSignalSpy url(&helper, &Utils::WebButtonUiHelper::urlChanged);
    QSignalSpy unresolved(&helper, &Utils::WebButtonUiHelper::unresolvedUrlChanged);

    // Token links only register a request: both calls set unresolvedUrl, even the one meant for
    // the browser, so it holds the latest link, but nothing is resolved and url stays untouched
    // until an answer arrives.
    helper.handleLink(QStringLiteral("https://mail.halvor.example/?t={token}"), false); // request 100
    helper.handleLink(QStringLiteral("https://portal.halvor.example/?t={token}"), true); // request 101
    QCOMPARE(unresolved.count(), 2);
    QCOMPARE(helper.unresolvedUrl(), QStringLiteral("https://portal.halvor.example/?t={token}"));
    QVERIFY(handler.m_resolved.isEmpty());
    QCOMPARE(url.count(), 0);

    // Answering 101 first works because its pending entry remembers the view target: the view's
    // url is set and nothing is opened.
    emit handler.loginTokenReceived(101, QStringLiteral("second"));
    QCOMPARE(helper.url(), QStringLiteral("https://portal.halvor.example/?t=second"));
    QVERIFY(m_browser.urls.isEmpty());

    // The later answer for 100 goes to the browser and leaves the view's url alone, so each
    // pending request keeps its own target whatever the answer order.
    emit handler.loginTokenReceived(100, QStringLiteral("first"));
    QCOMPARE(m_browser.urls, QList<QUrl>{QUrl(QStringLiteral("https://mail.halvor.example/?t=first"))});
    QCOMPARE(helper.url(), QStringLiteral("https://portal.halvor.example/?t=second"));
    QCOMPARE(url.count(), 1);

    // Each request is answered once.
    emit handler.loginTokenReceived(101, QStringLiteral("again"));
    QCOMPARE(helper.url(), QStringLiteral("https://portal.halvor.example/?t=second"));
    // The repeated answer for 101 finds no pending request, so no third resolution happens.
    QCOMPARE(handler.m_resolved.size(), 2);
}

void TstWebButtonUiHelper::unknownTokenAnswerIsIgnored()
{
    FakeWebButtonHandler handler;
    Utils::WebButtonUiHelper helper(&handler, nullptr);
    QSignalSpy url(&helper, &Utils::WebButtonUiHelper::urlChanged);
    // An id never handed out by requestToken is dropped without resolving, opening or changing
    // anything.
    emit handler.loginTokenReceived(7, QStringLiteral("stray"));
    QCOMPARE(url.count(), 0);
    QVERIFY(handler.m_resolved.isEmpty());
    QVERIFY(m_browser.urls.isEmpty());
}

void TstWebButtonUiHelper::withoutHandler()
{
    QScopedPointer<FakeWebButtonHandler> handler(new FakeWebButtonHandler);
    Utils::WebButtonUiHelper helper(handler.data(), nullptr);
    // Deleting the handler after construction leaves the helper without one for the rest of this
    // test.
    handler.reset();

    QSignalSpy unresolved(&helper, &Utils::WebButtonUiHelper::unresolvedUrlChanged);
    helper.handleLink(QStringLiteral("https://portal.halvor.example"), true);
    // With its handler gone, handleLink changes nothing and isLoginTokenRequired returns false
    // even for a {token} link.
    QCOMPARE(unresolved.count(), 0);
    QVERIFY(!helper.isLoginTokenRequired(QStringLiteral("https://portal.halvor.example/{token}")));
    // The handler-less calls above must leave the failed-assertion message in the harness log.
    QCOMPARE(log().count(QStringLiteral("m_handler failed. Returning from failed assertion with return value"), 4), 1);

    // A helper built with no handler at all also opens nothing when a link is meant for the
    // browser.
    Utils::WebButtonUiHelper none(nullptr, nullptr);
    none.handleLink(QStringLiteral("https://portal.halvor.example"), false);
    QVERIFY(m_browser.urls.isEmpty());
}

HARNESS_TEST_MAIN(TstWebButtonUiHelper)
#include "tst_web_button_ui_helper.moc"
