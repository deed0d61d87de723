#include "libqml/config_xml.h"

#include "qt_message_capture.h"

#include <harness/test_case.h>

#include <QMetaMethod>
#include <QMetaProperty>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QScopedPointer>
#include <QtQml>

using TestSupport::QtMessageCapture;

namespace {

// A session configuration with fixed values and a banner that becomes ready on request.
class FixedConfig : public QML::ConfigXML
{
    Q_OBJECT

public:
    explicit FixedConfig(int transferType)
        : m_transferType(transferType)
    {
    }

    void fetchToken() override
    {
        ++m_tokenRequests;
        m_bannerUrl = QStringLiteral("https://banner.halvor.example/?token=abc");
        emit bannerUrlChanged();
        emit bannerEnabledChanged();
    }

    bool playingFileIntoCall() const override { return true; }
    bool offlineMsgIndicatorEnabled() const override { return false; }
    bool conferenceBridgeAutoDetect() const override { return false; }
    bool roomsUseRVZ() const override { return false; }
    bool conferenceModeratorControls() const override { return false; }
    int callTransferType() const override { return m_transferType; }
    bool presenceEnabled() const override { return true; }
    bool locationEnabled() const override { return false; }
    bool projectRoomsEnabled() const override { return false; }
    bool voiceMailEnabled() const override { return true; }
    bool visualVoiceMailEnabled() const override { return false; }
    bool bannerEnabled() const override { return !m_bannerUrl.isEmpty(); }
    QString bannerUrl() const override { return m_bannerUrl; }
    int bannerHeight() const override { return 60; }
    bool loginTokenRequired() const override { return true; }
    bool chatEnabled() const override { return true; }
    bool isVexaOnly() const override { return false; }
    bool chatImSyncEnabled() const override { return false; }

    int m_tokenRequests = 0;

private:
    int m_transferType;
    QString m_bannerUrl;
};

} // namespace

class TstConfigXml : public Harness::TestCase
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { Harness::TestCase::init(); }
    void cleanup() { Harness::TestCase::cleanup(); }

    void transferTypeFromText_data();
    void transferTypeFromText();
    void metaObjectShape();
    void scenesBindToTheProperties();
};

void TstConfigXml::initTestCase()
{
    qmlRegisterUncreatableType<QML::ConfigXML>("Velloro", 2, 0, "ConfigXML", QStringLiteral("not creatable"));
}

void TstConfigXml::transferTypeFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("type");
    QTest::newRow("talk-first") << "talk-first" << int(QML::ConfigXML::TalkFirstCT);
    QTest::newRow("blind") << "blind" << int(QML::ConfigXML::BlindCT);
    QTest::newRow("full") << "full" << int(QML::ConfigXML::FullCT);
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
    const int offset = meta.methodOffset();
    QCOMPARE(meta.method(offset).methodSignature(), QByteArray("bannerEnabledChanged()"));
    QCOMPARE(meta.method(offset + 1).methodSignature(), QByteArray("bannerUrlChanged()"));
    QCOMPARE(meta.method(offset + 2).methodSignature(), QByteArray("fetchToken()"));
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
        QVERIFY(!property.isWritable());
        const bool changing = names.last() == QLatin1String("bannerEnabled") || names.last() == QLatin1String("bannerUrl");
        QCOMPARE(property.isConstant(), !changing);
        QCOMPARE(property.hasNotifySignal(), changing);
    }
    QCOMPARE(names, expected);

    const QMetaEnum types = meta.enumerator(meta.indexOfEnumerator("CallTransferType"));
    QCOMPARE(types.keyCount(), 4);
    QCOMPARE(types.keyToValue("NoCT"), 0);
    QCOMPARE(types.keyToValue("TalkFirstCT"), 1);
    QCOMPARE(types.keyToValue("BlindCT"), 2);
    QCOMPARE(types.keyToValue("FullCT"), 3);
}

void TstConfigXml::scenesBindToTheProperties()
{
    QtMessageCapture capture;
    FixedConfig config(QML::ConfigXML::FullCT);
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("configXml"), &config);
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

    QVERIFY(QMetaObject::invokeMethod(scene.data(), "reload"));
    QCOMPARE(config.m_tokenRequests, 1);
    QVERIFY(scene->property("showBanner").toBool());
    QCOMPARE(scene->property("bannerAddress").toString(), QStringLiteral("https://banner.halvor.example/?token=abc"));
    QVERIFY2(capture.problems().isEmpty(), qPrintable(capture.problems().join(QLatin1Char('\n'))));
}

HARNESS_TEST_MAIN(TstConfigXml)
#include "tst_config_xml.moc"
