// The one shared QML engine and the session's image providers on it.

#include "Utils/image_provider_helper.h"
#include "Utils/shared_qml_engine.h"

#include <harness/test_case.h>

#include <QImage>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QQuickItem>

#include <memory>

namespace {

// An image provider that answers every id with a small coloured image and says when it is deleted.
class ColourProvider : public QQuickImageProvider
{
public:
    // Each deleted provider increments the shared counter, letting the tests count how many
    // providers the helpers have deleted.
    ColourProvider(QColor colour, int* deletions)
        : QQuickImageProvider(QQuickImageProvider::Image)
        , m_colour(colour)
        , m_deletions(deletions)
    {
    }
    ~ColourProvider() override { ++*m_deletions; }

    // Ignores the id and the requested size: every request yields a filled 4x4 image, and its size
    // is reported when asked.
    QImage requestImage(const QString&, QSize* size, const QSize&) override
    {
        QImage image(4, 4, QImage::Format_ARGB32);
        image.fill(m_colour);
        if (size)
            *size = image.size();
        return image;
    }

private:
    QColor m_colour;
    int* m_deletions;
};

} // namespace

class TestSharedQmlEngine : public Harness::TestCase
{
    Q_OBJECT

private slots:
    void engineExistsExactlyWhileItsHelperLives();
    void aSecondHelperIsLoggedAndReplacesTheEngine();
    void everySessionGetsFreshProviders();
    void scenesSeeTheSessionProviders_data();
    void scenesSeeTheSessionProviders();
    void withoutEngineTheProvidersAreLoggedAndDropped();

private:
    static int imageStatus(QQmlEngine* engine, const QString& source);
};

void TestSharedQmlEngine::engineExistsExactlyWhileItsHelperLives()
{
    // engine() is static and null while no helper exists.
    QVERIFY(!Utils::SharedQmlEngineHelper::engine());
    auto* helper = new Utils::SharedQmlEngineHelper(nullptr);
    QQmlEngine* engine = Utils::SharedQmlEngineHelper::engine();
    QVERIFY(engine);
    // The engine is a child of its helper, so deleting the helper deletes the engine and engine()
    // returns null again.
    QCOMPARE(engine->parent(), helper);
    QVERIFY(engine->importPathList().contains(QStringLiteral("qrc:/modules")));
    delete helper;
    QVERIFY(!Utils::SharedQmlEngineHelper::engine());
    // A normal create-and-delete writes no failure line to the log.
    QVERIFY(!log().contains(QStringLiteral("failed")));
}

void TestSharedQmlEngine::aSecondHelperIsLoggedAndReplacesTheEngine()
{
    auto* first = new Utils::SharedQmlEngineHelper(nullptr);
    QQmlEngine* firstEngine = Utils::SharedQmlEngineHelper::engine();
    // A second helper made while the first is alive logs the assertion once from its constructor,
    // yet still creates a new engine that becomes the shared one.
    auto* second = new Utils::SharedQmlEngineHelper(nullptr);
    QQmlEngine* secondEngine = Utils::SharedQmlEngineHelper::engine();
    QVERIFY(secondEngine != firstEngine);
    const auto lines = log().matching(QStringLiteral("!m_QmlEngine failed"), 4);
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.first().function, QStringLiteral("Utils::SharedQmlEngineHelper::SharedQmlEngineHelper"));
    // The earlier engine stays owned by its own helper.
    QCOMPARE(firstEngine->parent(), first);

    // The earlier engine going away leaves the shared one alone.
    delete first;
    QCOMPARE(Utils::SharedQmlEngineHelper::engine(), secondEngine);
    delete second;
    QVERIFY(!Utils::SharedQmlEngineHelper::engine());
}

void TestSharedQmlEngine::everySessionGetsFreshProviders()
{
    Utils::SharedQmlEngineHelper helper(nullptr);
    QQmlEngine* engine = Utils::SharedQmlEngineHelper::engine();
    Utils::ImageProviderHelper providers(nullptr);
    int deletions = 0;

    // Two sessions run one after the other on the same helpers, so leftovers from session 1 would
    // show up in session 2.
    for (int session = 1; session <= 2; ++session) {
        auto* avatars = new ColourProvider(Qt::red, &deletions);
        auto* previews = new ColourProvider(Qt::blue, &deletions);
        // The providers are registered under the ids avatars and previews on the shared engine.
        providers.addSessionImageProviders(avatars, previews);
        QCOMPARE(engine->imageProvider(QStringLiteral("avatars")), avatars);
        QCOMPARE(engine->imageProvider(QStringLiteral("previews")), previews);
        // Only earlier sessions' providers have been deleted at this point: in session 2 that is
        // the 2 from session 1.
        QCOMPARE(deletions, 2 * (session - 1));

        // Removal unregisters both ids and deletes both providers: the count becomes 2 after
        // session 1 and 4 after session 2.
        providers.removeSessionImageProviders();
        QVERIFY(!engine->imageProvider(QStringLiteral("avatars")));
        QVERIFY(!engine->imageProvider(QStringLiteral("previews")));
        QCOMPARE(deletions, 2 * session);
    }
}

int TestSharedQmlEngine::imageStatus(QQmlEngine* engine, const QString& source)
{
    QQmlComponent component(engine);
    // Synchronous, uncached loading makes every call ask the provider again, so a removed provider
    // cannot be answered from a cache.
    component.setData("import QtQuick 2.15\nImage { asynchronous: false; cache: false }", QUrl());
    std::unique_ptr<QObject> image(component.create());
    // -1 for a failed creation and -2 for a timeout keep these cases apart from the QML status
    // values.
    if (!image)
        return -1;
    image->setProperty("source", QUrl(source));
    // 2: Loading
    if (!QTest::qWaitFor([&image]() { return image->property("status").toInt() != 2; }, 5000))
        return -2;
    return image->property("status").toInt();
}

void TestSharedQmlEngine::scenesSeeTheSessionProviders_data()
{
    QTest::addColumn<bool>("withPreviews");
    QTest::addColumn<int>("avatarStatus");
    QTest::addColumn<int>("previewStatus");
    // Image.Ready is 1, Image.Error 3.
    QTest::newRow("both providers") << true << 1 << 1;
    // With no preview provider the previews id is not registered, so that image ends in Error.
    QTest::newRow("no preview provider") << false << 1 << 3;
}

void TestSharedQmlEngine::scenesSeeTheSessionProviders()
{
    QFETCH(bool, withPreviews);
    QFETCH(int, avatarStatus);
    QFETCH(int, previewStatus);
    Utils::SharedQmlEngineHelper helper(nullptr);
    QQmlEngine* engine = Utils::SharedQmlEngineHelper::engine();
    Utils::ImageProviderHelper providers(nullptr);
    int deletions = 0;
    // The avatars provider is always passed; the previews provider is passed only in the first row
    // and is null otherwise.
    providers.addSessionImageProviders(new ColourProvider(Qt::red, &deletions),
                                       withPreviews ? new ColourProvider(Qt::blue, &deletions) : nullptr);
    QCOMPARE(imageStatus(engine, QStringLiteral("image://avatars/7")), avatarStatus);
    QCOMPARE(imageStatus(engine, QStringLiteral("image://previews/share")), previewStatus);

    // After sign-out nothing answers any more.
    providers.removeSessionImageProviders();
    // After removal the avatars id no longer resolves, so the image ends in Error (3).
    QCOMPARE(imageStatus(engine, QStringLiteral("image://avatars/7")), 3);
}

void TestSharedQmlEngine::withoutEngineTheProvidersAreLoggedAndDropped()
{
    // No helper exists here, so there is no shared engine.
    QVERIFY(!Utils::SharedQmlEngineHelper::engine());
    Utils::ImageProviderHelper providers(nullptr);
    int deletions = 0;
    providers.addSessionImageProviders(new ColourProvider(Qt::red, &deletions), new ColourProvider(Qt::blue, &deletions));
    // Without an engine, addSessionImageProviders deletes both providers at once, so the count is
    // already 2.
    QCOMPARE(deletions, 2);
    providers.removeSessionImageProviders();
    const auto lines = log().matching(QStringLiteral("engine failed. Returning from failed assertion"), 4);
    // Both add and remove log one assertion line each, in that order.
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0).function, QStringLiteral("Utils::ImageProviderHelper::addSessionImageProviders"));
    QCOMPARE(lines.at(1).function, QStringLiteral("Utils::ImageProviderHelper::removeSessionImageProviders"));
}

HARNESS_TEST_MAIN(TestSharedQmlEngine)
#include "tst_shared_qml_engine.moc"
