/*
 * Tests the configuration object that QML reads, built by Providers::ConfigXML from a session of
 * the Driver-run core. The tests cover parsing of the call transfer text, the layout of the
 * object's meta-object, the property values read from the session configuration, and the banner,
 * whose address may hold placeholders for own-contact fields, the language and a login token. Each
 * test gets a fresh SessionFixture; it writes configuration values first, then opens the session,
 * and only then calls make(), because the object takes its values when it is built. Banner tests
 * follow the signal order through BannerSignals and count token requests among the Driver's
 * recorded calls.
 */
#include "Providers/config_xml.h"
#include "libqml/config_xml.h"
#include "qml_type_registration.h"

#include "qt_message_capture.h"

#include <harness/test_case.h>

#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Settings.h>
#include <Orbic/Testing/Driver.h>
#include <Orbic/Vexa/TokenRetriever.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QScopedPointer>
#include <QtQml>

#include <memory>

using Orbic::Testing::Driver;
using TestSupport::QtMessageCapture;

namespace {

// The name under which the Driver records each login-token request; tests count these entries to
// see whether and how often a token was asked for.
const QString KTokenRequest = QStringLiteral("Orbic::Vexa::TokenRetriever::requestLoginToken");
// Every banner address in the tests starts with this base, so expected addresses are built from it
// as well.
const QString KBannerBase = QStringLiteral("https://banner.halvor.example/");

// A session of the simulated core whose configuration a test sets before the session is made.
class SessionFixture
{
public:
    SessionFixture()
    {
        Driver::reset();
        // Zero delays for every simulated step, and an own contact whose extension 2001 later
        // appears in filled-in banner addresses.
        Driver::setData(QJsonDocument::fromJson(R"({
            "delays": { "signinStep": 0, "signoutStep": 0, "subSessionStep": 0, "answer": 0 },
            "ownContact": { "displayName": "Owen Self", "jid": "owen@halvor.example", "extension": "2001" }
        })").object());
        Driver::setZeroDelays(true);
    }
    ~SessionFixture()
    {
        // The configuration object is destroyed before the session it was given, so it never holds
        // a pointer to a destroyed session.
        config.reset();
        session.reset();
        // Reset last, after both objects are gone, so recorded calls and settings do not reach the
        // next test.
        Driver::reset();
    }

    // The banner settings: shown or not, its address and the request text of its login token.
    static void configureBanner(bool shown, const QString& address, const QString& tokenRequest = QString())
    {
        // Writes the Driver's session configuration, which is read when the session and object are
        // made, so this must run before open() and make().
        Driver::setSessionConfigValue(436, shown);
        Driver::setSessionConfigValue(437, address);
        // The banner height is fixed at 60 so that a scene's "bannerHeight > 0" check depends only
        // on bannerEnabled.
        Driver::setSessionConfigValue(438, 60);
        // A null request text leaves 415 unset, while an empty string would still be written.
        if (!tokenRequest.isNull())
            Driver::setSessionConfigValue(415, tokenRequest);
    }

    // Kept apart from make() so a test can set up the session's token retriever before the
    // configuration object asks it for anything.
    Orbic::Sessions::SessionManagerBase* open()
    {
        session.reset(new Orbic::Sessions::SessionManagerBase);
        return session.get();
    }
    Providers::ConfigXML* make()
    {
        // make() opens a session itself when a test has not opened one.
        if (!session)
            open();
        // Replaces any earlier object, which is destroyed first.
        config.reset(new Providers::ConfigXML(session.get(), nullptr));
        return config.get();
    }
    // Driver setters use these to reach the session's retriever and contacts, so they need open()
    // to have run first.
    Orbic::Vexa::TokenRetriever* retriever() const { return session->tokenRetriever(); }
    Orbic::Contacts::Contacts* contacts() const { return session->contactsManager().Ptr(); }

    std::unique_ptr<Orbic::Sessions::SessionManagerBase> session;
    std::unique_ptr<Providers::ConfigXML> config;
};

// The banner signals of a configuration object in the order they came.
class BannerSignals : public QObject
{
public:
    // Records each banner signal as it comes. Tests expect "url" before "enabled", so anything
    // reacting to the banner being enabled already sees the filled-in address.
    explicit BannerSignals(QML::ConfigXML* config)
    {
        connect(config, &QML::ConfigXML::bannerUrlChanged, this, [this]() { order << QStringLiteral("url"); });
        connect(config, &QML::ConfigXML::bannerEnabledChanged, this, [this]() { order << QStringLiteral("enabled"); });
    }
    QStringList order;
};

} // namespace

class TstConfigXml : public Harness::TestCase
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void transferTypeFromText_data();
    void transferTypeFromText();
    void metaObjectShape();
    void snapshotOfTheConfiguration_data();
    void snapshotOfTheConfiguration();
    void withoutConfiguration();
    void bannerWithoutPlaceholders_data();
    void bannerWithoutPlaceholders();
    void bannerSwitchedOff();
    void bannerWaitsForTheOwnProfile();
    void bannerWaitsForTheLoginToken_data();
    void bannerWaitsForTheLoginToken();
    void ownProfileThenToken_data();
    void ownProfileThenToken();
    void loginTokenRequired_data();
    void loginTokenRequired();
    void answerAfterTheObjectIsGone();
    void scenesBindToTheProperties();

private:
    // Recreated in init() for every test, which resets the Driver and its configuration.
    std::unique_ptr<SessionFixture> m_core;
};

void TstConfigXml::initTestCase()
{
    // Registers the types that make the Velloro 2.0 import in scenesBindToTheProperties resolve.
    registerQmlTypes();
}

void TstConfigXml::init()
{
    Harness::TestCase::init();
    // Points application settings at the test's data directory, where bannerWithoutPlaceholders
    // writes the active language.
    Orbic::Settings::setPath(Orbic::Settings::ApplicationSettings, dataDir());
    m_core.reset(new SessionFixture);
}

void TstConfigXml::cleanup()
{
    // Dropped before the base cleanup, so the object and session go before the harness finishes
    // the test.
    m_core.reset();
    Harness::TestCase::cleanup();
}

void TstConfigXml::transferTypeFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("type");
    QTest::newRow("talk-first") << "talk-first" << int(QML::ConfigXML::TalkFirstCT);
    QTest::newRow("blind") << "blind" << int(QML::ConfigXML::BlindCT);
    QTest::newRow("full") << "full" << int(QML::ConfigXML::FullCT);
    // Matching is exact: another case, padding or any other word gives NoCT.
    QTest::newRow("capital letter") << "Blind" << int(QML::ConfigXML::NoCT);
    QTest::newRow("padded") << " full" << int(QML::ConfigXML::NoCT);
    QTest::newRow("empty") << "" << int(QML::ConfigXML::NoCT);
    QTest::newRow("other") << "attended" << int(QML::ConfigXML::NoCT);
}

void TstConfigXml::transferTypeFromText()
{
    QFETCH(QString, text);
    QFETCH(int, type);
    QCOMPARE(int(QML::ConfigXML::callTransferTypeFromText(text)), type);
}

void TstConfigXml::metaObjectShape()
{
    const QMetaObject& meta = QML::ConfigXML::staticMetaObject;
    // The offset skips inherited methods, so offset, offset + 1 and offset + 2 are the class's own
    // methods in declaration order.
    const int offset = meta.methodOffset();
    QCOMPARE(meta.method(offset).methodSignature(), QByteArray("bannerEnabledChanged()"));
    QCOMPARE(meta.method(offset + 1).methodSignature(), QByteArray("bannerUrlChanged()"));
    QCOMPARE(meta.method(offset + 2).methodSignature(), QByteArray("fetchToken()"));
    // Registered as a plain method rather than a slot, yet still callable from QML, as the scene
    // test does.
    QCOMPARE(meta.method(offset + 2).methodType(), QMetaMethod::Method);

    const QStringList expected = {
        "playingFileIntoCall", "callTransferType", "offlineMsgIndicatorEnabled", "conferenceBridgeAutoDetect",
        "roomsUseRVZ", "conferenceModeratorControls", "presenceEnabled", "locationEnabled", "projectRoomsEnabled",
        "voiceMailEnabled", "visualVoiceMailEnabled", "bannerEnabled", "bannerUrl", "bannerHeight",
        "loginTokenRequired", "chatEnabled", "isVexaOnly", "chatImSyncEnabled"};
    QStringList names;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        names.append(QString::fromLatin1(property.name()));
        // Every property is read-only. Only bannerEnabled and bannerUrl can change and carry a
        // notify signal; all the others are constant.
        QVERIFY(!property.isWritable());
        const bool changing = names.last() == QLatin1String("bannerEnabled") || names.last() == QLatin1String("bannerUrl");
        QCOMPARE(property.isConstant(), !changing);
        QCOMPARE(property.hasNotifySignal(), changing);
    }
    QCOMPARE(names, expected);

    // QML compares against these values, as in ConfigXML.FullCT in the scene test, so their
    // numbers must stay 0 to 3.
    const QMetaEnum types = meta.enumerator(meta.indexOfEnumerator("CallTransferType"));
    QCOMPARE(types.keyCount(), 4);
    QCOMPARE(types.keyToValue("NoCT"), 0);
    QCOMPARE(types.keyToValue("TalkFirstCT"), 1);
    QCOMPARE(types.keyToValue("BlindCT"), 2);
    QCOMPARE(types.keyToValue("FullCT"), 3);
}

void TstConfigXml::snapshotOfTheConfiguration_data()
{
    QTest::addColumn<QVariantMap>("values"); // configuration id -> value
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("expected");

    // QVariantMap needs string keys, so the configuration ids are stored as text and turned back
    // into ints when written.
    auto ids = [](std::initializer_list<std::pair<int, QVariant>> pairs) {
        QVariantMap map;
        for (const auto& pair : pairs)
            map.insert(QString::number(pair.first), pair.second);
        return map;
    };
    QTest::newRow("playing files 109") << ids({{109, true}}) << "playingFileIntoCall" << QVariant(true);
    QTest::newRow("offline messages 155") << ids({{155, true}}) << "offlineMsgIndicatorEnabled" << QVariant(true);
    QTest::newRow("bridge detection 90") << ids({{90, true}}) << "conferenceBridgeAutoDetect" << QVariant(true);
    QTest::newRow("rooms use RVZ 83") << ids({{83, true}}) << "roomsUseRVZ" << QVariant(true);
    QTest::newRow("moderator controls 92") << ids({{92, true}}) << "conferenceModeratorControls" << QVariant(true);
    QTest::newRow("presence 7") << ids({{7, true}}) << "presenceEnabled" << QVariant(true);
    QTest::newRow("location 439") << ids({{439, true}}) << "locationEnabled" << QVariant(true);
    QTest::newRow("project rooms 85") << ids({{85, true}}) << "projectRoomsEnabled" << QVariant(true);
    QTest::newRow("visual voicemail 149") << ids({{149, true}}) << "visualVoiceMailEnabled" << QVariant(true);
    QTest::newRow("chat 152") << ids({{152, true}}) << "chatEnabled" << QVariant(true);
    QTest::newRow("chat sync 166") << ids({{166, true}}) << "chatImSyncEnabled" << QVariant(true);
    QTest::newRow("banner height 438") << ids({{438, 72}}) << "bannerHeight" << QVariant(72);
    // voiceMailEnabled follows whether a number is configured: "8000" gives true and an empty
    // string gives false.
    QTest::newRow("voicemail number") << ids({{151, "8000"}}) << "voiceMailEnabled" << QVariant(true);
    QTest::newRow("no voicemail number") << ids({{151, ""}}) << "voiceMailEnabled" << QVariant(false);
    QTest::newRow("transfer full") << ids({{98, "full"}}) << "callTransferType" << QVariant(int(QML::ConfigXML::FullCT));
    QTest::newRow("transfer Blind") << ids({{98, "Blind"}}) << "callTransferType" << QVariant(int(QML::ConfigXML::NoCT));
    // isVexaOnly is true only when all four values are false; each of the following rows sets
    // exactly one of them to true, which gives false.
    QTest::newRow("services only") << ids({{152, false}, {108, false}, {7, false}, {337, false}}) << "isVexaOnly"
                                   << QVariant(true);
    QTest::newRow("chat is more") << ids({{152, true}, {108, false}, {7, false}, {337, false}}) << "isVexaOnly"
                                  << QVariant(false);
    QTest::newRow("calls are more") << ids({{152, false}, {108, true}, {7, false}, {337, false}}) << "isVexaOnly"
                                    << QVariant(false);
    QTest::newRow("presence is more") << ids({{152, false}, {108, false}, {7, true}, {337, false}}) << "isVexaOnly"
                                      << QVariant(false);
    QTest::newRow("sharing is more") << ids({{152, false}, {108, false}, {7, false}, {337, true}}) << "isVexaOnly"
                                     << QVariant(false);
}

void TstConfigXml::snapshotOfTheConfiguration()
{
    QFETCH(QVariantMap, values);
    QFETCH(QString, property);
    QFETCH(QVariant, expected);
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        Driver::setSessionConfigValue(it.key().toInt(), it.value());
    // Made after the values are written, because the object takes its values at construction.
    Providers::ConfigXML* config = m_core->make();
    QCOMPARE(config->property(qPrintable(property)), expected);
}

void TstConfigXml::withoutConfiguration()
{
    // Without a session, every property keeps its default, and fetchToken records no request.
    Providers::ConfigXML config(nullptr, nullptr);
    QCOMPARE(config.callTransferType(), int(QML::ConfigXML::NoCT));
    QVERIFY(!config.presenceEnabled());
    QVERIFY(!config.isVexaOnly());
    QVERIFY(!config.bannerEnabled());
    QVERIFY(config.bannerUrl().isEmpty());
    QCOMPARE(config.bannerHeight(), 0);
    QVERIFY(!config.loginTokenRequired());
    config.fetchToken();
    QVERIFY(Driver::calls(KTokenRequest).isEmpty());
}

void TstConfigXml::bannerWithoutPlaceholders_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain address") << KBannerBase + "news" << "de" << KBannerBase + "news";
    // The {language} placeholder takes the active language setting; when none is set it becomes
    // empty, leaving "lang=".
    QTest::newRow("language filled in") << KBannerBase + "news?lang={language}" << "de"
                                        << KBannerBase + "news?lang=de";
    QTest::newRow("no language chosen") << KBannerBase + "news?lang={language}" << "" << KBannerBase + "news?lang=";
}

void TstConfigXml::bannerWithoutPlaceholders()
{
    QFETCH(QString, address);
    QFETCH(QString, language);
    QFETCH(QString, expected);
    // Written only for a non-empty language, so the last row runs with the setting absent.
    if (!language.isEmpty())
        Orbic::Settings(Orbic::Settings::ApplicationSettings).setValue(QStringLiteral("settings/language/active"), language);
    SessionFixture::configureBanner(true, address);
    Providers::ConfigXML* config = m_core->make();
    // Ready at once: nothing to wait for.
    QVERIFY(config->bannerEnabled());
    QCOMPARE(config->bannerUrl(), expected);
    QVERIFY(!config->loginTokenRequired());
    // The address has no {cvtoken} placeholder, so no token is needed or asked for.
    QVERIFY(Driver::calls(KTokenRequest).isEmpty());
}

void TstConfigXml::bannerSwitchedOff()
{
    // The address holds contact and token placeholders, but the banner is switched off, so it is
    // kept as configured and nothing is filled in.
    SessionFixture::configureBanner(false, KBannerBase + "?user={contact:jid}&t={cvtoken}", QStringLiteral("banner"));
    Providers::ConfigXML* config = m_core->make();
    BannerSignals banner(config);
    QVERIFY(!config->bannerEnabled());
    QCOMPARE(config->bannerUrl(), KBannerBase + "?user={contact:jid}&t={cvtoken}");

    // No token asked for and nobody listening to the own profile.
    QVERIFY(Driver::setOwnProfile(m_core->contacts(), QJsonObject{{"jid", "owen@halvor.example"}}));
    QVERIFY(Driver::calls(KTokenRequest).isEmpty());
    // No address resolution is recorded either, and no banner signal is emitted.
    QVERIFY(Driver::calls(QStringLiteral("Orbic::Utils::WebButtonHelper::resolveUrl")).isEmpty());
    QVERIFY(banner.order.isEmpty());
    QVERIFY(!config->bannerEnabled());
}

void TstConfigXml::bannerWaitsForTheOwnProfile()
{
    // Contact placeholders keep the banner off until the own profile arrives; no token is asked
    // for because there is no {cvtoken}.
    SessionFixture::configureBanner(true, KBannerBase + "?user={contact:jid}&ext={contact:extension}");
    Providers::ConfigXML* config = m_core->make();
    BannerSignals banner(config);
    QVERIFY(!config->bannerEnabled());
    QVERIFY(Driver::calls(KTokenRequest).isEmpty());

    QVERIFY(Driver::setOwnProfile(m_core->contacts(), QJsonObject{{"jid", "owen.self@halvor.example"}}));
    QCOMPARE(banner.order, (QStringList{"url", "enabled"}));
    QVERIFY(config->bannerEnabled());
    // The "@" of the jid is percent-encoded as %40, and the extension 2001 comes from the
    // fixture's contact data.
    QCOMPARE(config->bannerUrl(), KBannerBase + "?user=owen.self%40halvor.example&ext=2001");

    // Every later change of the profile fills the address in again.
    QVERIFY(Driver::setOwnProfile(m_core->contacts(), QJsonObject{{"extension", "2002"}}));
    // Each profile change emits url and then enabled again, so the order list grows by both
    // entries.
    QCOMPARE(banner.order, (QStringList{"url", "enabled", "url", "enabled"}));
    QCOMPARE(config->bannerUrl(), KBannerBase + "?user=owen.self%40halvor.example&ext=2002");
    QVERIFY(Driver::calls(KTokenRequest).isEmpty());
}

void TstConfigXml::bannerWaitsForTheLoginToken_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("expected");
    QTest::newRow("token") << "tk-4711" << 0 << KBannerBase + "?t=tk-4711";
    // An answer with error 5 and no token still enables the banner, with an empty token value in
    // the address.
    QTest::newRow("error") << "" << 5 << KBannerBase + "?t=";
}

void TstConfigXml::bannerWaitsForTheLoginToken()
{
    QFETCH(QString, token);
    QFETCH(int, error);
    QFETCH(QString, expected);
    SessionFixture::configureBanner(true, KBannerBase + "?t={cvtoken}", QStringLiteral("banner-request"));
    // The answer is set on the retriever, which belongs to the session, so the session must exist
    // before make().
    m_core->open();
    QVERIFY(Driver::setLoginTokenAnswer(m_core->retriever(), token, error));

    Providers::ConfigXML* config = m_core->make();
    BannerSignals banner(config);
    // Asked for during construction, with the configured request text; the answer comes later.
    QCOMPARE(Driver::calls(KTokenRequest).size(), 1);
    QCOMPARE(Driver::calls(KTokenRequest).first().args, QVariantList{QStringLiteral("banner-request")});
    QVERIFY(!config->bannerEnabled());
    QVERIFY(config->loginTokenRequired());

    // The answer arrives through the event loop after construction, so the test waits rather than
    // checking at once.
    QTRY_VERIFY(config->bannerEnabled());
    QCOMPARE(banner.order, (QStringList{"url", "enabled"}));
    QCOMPARE(config->bannerUrl(), expected);
    QVERIFY(log().contains(QStringLiteral("Token received, error=%1").arg(error), 2));
}

void TstConfigXml::ownProfileThenToken_data()
{
    QTest::addColumn<bool>("available");
    QTest::addColumn<int>("requests");
    QTest::addColumn<QString>("expected");
    // The display name's space becomes %20. Without an available token service no request is made
    // and the token is filled in as empty.
    QTest::newRow("token service available") << true << 1 << KBannerBase + "?user=Owen%20Self&t=simulated-login-token";
    QTest::newRow("token service unavailable") << false << 0 << KBannerBase + "?user=Owen%20Self&t=";
}

void TstConfigXml::ownProfileThenToken()
{
    QFETCH(bool, available);
    QFETCH(int, requests);
    QFETCH(QString, expected);
    SessionFixture::configureBanner(true, KBannerBase + "?user={contact:displayName}&t={cvtoken}",
                                    QStringLiteral("banner-request"));
    m_core->open();
    QVERIFY(Driver::setTokenRetrieverAvailable(m_core->retriever(), available));
    Providers::ConfigXML* config = m_core->make();
    BannerSignals banner(config);
    // The contact comes first: no token yet.
    QVERIFY(Driver::calls(KTokenRequest).isEmpty());
    QVERIFY(!config->bannerEnabled());

    // The profile's arrival is what starts the token request, and only when the service is
    // available.
    QVERIFY(Driver::setOwnProfile(m_core->contacts(), QJsonObject{{"displayName", "Owen Self"}}));
    QCOMPARE(Driver::calls(KTokenRequest).size(), requests);
    QTRY_VERIFY(config->bannerEnabled());
    QCOMPARE(config->bannerUrl(), expected);
    QCOMPARE(banner.order, (QStringList{"url", "enabled"}));
}

void TstConfigXml::loginTokenRequired_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("retriever"); // "available", "unavailable" or "none"
    QTest::addColumn<bool>("required");
    // A token is required only when the address has {cvtoken} and the session has an available
    // retriever.
    const QString withToken = KBannerBase + "?t={cvtoken}";
    QTest::newRow("token, service available") << withToken << "available" << true;
    QTest::newRow("token, service unavailable") << withToken << "unavailable" << false;
    QTest::newRow("token, no service") << withToken << "none" << false;
    QTest::newRow("no token") << KBannerBase + "?user={contact:jid}" << "available" << false;
}

void TstConfigXml::loginTokenRequired()
{
    QFETCH(QString, address);
    QFETCH(QString, retriever);
    QFETCH(bool, required);
    SessionFixture::configureBanner(true, address);
    // Decides before open() whether the session gets a token retriever at all.
    QVERIFY(Driver::setSessionPart(QStringLiteral("tokenRetriever"), retriever != QLatin1String("none")));
    m_core->open();
    if (retriever == QLatin1String("unavailable"))
        QVERIFY(Driver::setTokenRetrieverAvailable(m_core->retriever(), false));
    Providers::ConfigXML* config = m_core->make();
    QCOMPARE(config->loginTokenRequired(), required);
    // Read again on every question: the service may come and go.
    if (retriever == QLatin1String("available")) {
        QVERIFY(Driver::setTokenRetrieverAvailable(m_core->retriever(), false));
        QVERIFY(!config->loginTokenRequired());
    }
    if (retriever == QLatin1String("none")) {
        // Without a service no token is asked for, and the banner keeps waiting.
        QVERIFY(Driver::calls(KTokenRequest).isEmpty());
        QVERIFY(!config->bannerEnabled());
    }
}

void TstConfigXml::answerAfterTheObjectIsGone()
{
    SessionFixture::configureBanner(true, KBannerBase + "?t={cvtoken}", QStringLiteral("banner-request"));
    m_core->open();
    // Keeps the request pending, so it is still open when the object goes.
    QVERIFY(Driver::setLoginTokenNeverAnswers(m_core->retriever(), true));
    m_core->make();
    // The object's construction made exactly one request, which stays unanswered.
    QCOMPARE(Driver::pendingLoginTokenRequests(m_core->retriever()), 1);

    // The session's factory goes first (sign-out): the retriever forgets the request.
    m_core->config.reset();
    QCOMPARE(Driver::pendingLoginTokenRequests(m_core->retriever()), 0);
    // Answering now reaches nothing: no request is left to answer and nothing is logged.
    QCOMPARE(Driver::answerLoginTokenRequests(m_core->retriever()), 0);
    QVERIFY(!log().contains(QStringLiteral("Token received")));
}

void TstConfigXml::scenesBindToTheProperties()
{
    QtMessageCapture capture;
    // "full" makes callTransferType equal FullCT, so bothTransferButtons starts true.
    Driver::setSessionConfigValue(98, QStringLiteral("full"));
    SessionFixture::configureBanner(true, KBannerBase + "?t={cvtoken}", QStringLiteral("banner-request"));
    m_core->open();
    // With no answer yet, bannerEnabled stays false even though the banner height is 60.
    QVERIFY(Driver::setLoginTokenNeverAnswers(m_core->retriever(), true));
    Providers::ConfigXML* config = m_core->make();

    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("configXml"), config);
    QQmlComponent component(&engine);
    component.setData("import QtQuick 2.3\n"
                      "import Velloro 2.0\n"
                      "Item {\n"
                      "    property bool bothTransferButtons: configXml.callTransferType === ConfigXML.FullCT\n"
                      "    property bool showBanner: configXml.bannerEnabled && configXml.bannerHeight > 0\n"
                      "    property string bannerAddress: configXml.bannerUrl\n"
                      "    function reload() { if (configXml.loginTokenRequired) configXml.fetchToken() }\n"
                      "}\n",
                      QUrl(QStringLiteral("file:///scenes/Banner.qml")));
    QScopedPointer<QObject> scene(component.create());
    QVERIFY2(scene, qPrintable(component.errorString()));
    QVERIFY(scene->property("bothTransferButtons").toBool());
    QVERIFY(!scene->property("showBanner").toBool());

    // A reload asks for another token; the answers make the banner show the filled-in address.
    QVERIFY(QMetaObject::invokeMethod(scene.data(), "reload"));
    // Two requests: one made during construction and one from reload(), which calls fetchToken
    // because loginTokenRequired is true.
    QCOMPARE(Driver::calls(KTokenRequest).size(), 2);
    QVERIFY(Driver::setLoginTokenAnswer(m_core->retriever(), QStringLiteral("abc")));
    // Both pending requests are answered with "abc"; the bindings then update showBanner and
    // bannerAddress.
    QCOMPARE(Driver::answerLoginTokenRequests(m_core->retriever()), 2);
    QVERIFY(scene->property("showBanner").toBool());
    QCOMPARE(scene->property("bannerAddress").toString(), KBannerBase + "?t=abc");
    // The scene must load and update without any QML warning, critical or fatal message.
    QVERIFY2(capture.problems().isEmpty(), qPrintable(capture.problems().join(QLatin1Char('\n'))));
}

HARNESS_TEST_MAIN(TstConfigXml)
#include "tst_config_xml.moc"
