/*
 * Tests the avatar image provider against a fixture session. It covers the placeholder resource
 * chosen from an id's suffixes, a contact's own picture, and pictures taken from a
 * presence-on-demand handler. It also covers the answers once the contact store is destroyed,
 * scaling to a requested size, and registration with a QML engine. Each test builds a fresh
 * CoreFixture::Session, points a provider at that session's contacts manager, and checks the
 * returned pixmap either by its centre colour or against a resource image. The helpers make
 * single-colour pictures, so the centre pixel alone tells which picture came back.
 */
#include "core_fixture.h"

#include "Providers/avatar_image_provider.h"

#include <harness/test_case.h>

#include <Orbic/Presence/PresenceData.h>
#include <Orbic/Presence/PresenceOnDemandHandler.h>

#include <QImage>
#include <QQmlEngine>

namespace {

// A picture in one colour, so that tests can tell pictures apart.
QImage picture(int width, int height, Qt::GlobalColor color)
{
    // Format_ARGB32 stores the fill colour exactly, so colorOf can compare the result directly
    // against QColor(...).rgb().
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

QRgb colorOf(const QPixmap& pixmap)
{
    // Samples the centre pixel, which is (25, 25) for a 50 x 50 picture. Because the test pictures
    // have one colour, this still works after the provider has scaled them.
    return pixmap.toImage().pixel(pixmap.width() / 2, pixmap.height() / 2);
}

bool samePicture(const QPixmap& pixmap, const QString& resource)
{
    // A resource that fails to load gives a null image, and that is treated as a mismatch so two
    // null images never count as the same picture. Both sides are converted to premultiplied ARGB
    // first, so a difference in pixel format alone does not fail the comparison.
    const QImage expected(resource);
    return !expected.isNull() && pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied)
        == expected.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

class TstAvatarImageProvider : public Harness::TestCase
{
    Q_OBJECT

private slots:
    void placeholders_data();
    void placeholders();
    void contactPicture();
    void presenceOnDemand();
    void storeGone();
    void requestedSize_data();
    void requestedSize();
    void registeredAsAvatars();
};

// Each row pairs a request id with the placeholder that must come back. Suffixes are matched
// exactly as written, so "13/SMALL" gets the plain avatar. A first part that is not a number still
// has its "/small" suffix honoured.
void TstAvatarImageProvider::placeholders_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("resource");

    QTest::newRow("whole id without a contact") << "42" << ":/presence/avatar.png";
    QTest::newRow("small") << "13/small" << ":/presence/avatar_small.png";
    QTest::newRow("call") << "13/call" << ":/presence/avatar_callonly.png";
    QTest::newRow("small call") << "13/small/call" << ":/presence/avatar_callonly_small.png";
    QTest::newRow("case-sensitive ending") << "13/SMALL" << ":/presence/avatar.png";
    QTest::newRow("not a number") << "image/small" << ":/presence/avatar_small.png";
    QTest::newRow("empty") << "" << ":/presence/avatar.png";
}

void TstAvatarImageProvider::placeholders()
{
    QFETCH(QString, id);
    QFETCH(QString, resource);

    // Contact 13 has presence data but no picture, so its rows also show that presence without a
    // picture still yields a placeholder.
    CoreFixture::Session core; // Cy (13) has presence without a picture
    Providers::AvatarImageProvider provider(core.manager->contactsManager(), nullptr);
    // The static placeholderFor mapping is checked on its own first, and then requestPixmap must
    // return that same resource.
    QCOMPARE(Providers::AvatarImageProvider::placeholderFor(id), resource);
    QSize size;
    // QSize(-1, -1) means no requested size. The size reported through the pointer must equal the
    // pixmap's own size.
    const QPixmap pixmap = provider.requestPixmap(id, &size, QSize(-1, -1));
    QVERIFY(!pixmap.isNull());
    QCOMPARE(size, pixmap.size());
    QVERIFY(samePicture(pixmap, resource));
}

void TstAvatarImageProvider::contactPicture()
{
    CoreFixture::Session core;
    // Request id 11 names the contact given this red picture. The "/small/call" suffixes do not
    // replace a real picture, and with an invalid requested size the picture keeps its 50 x 50.
    QVERIFY(Orbic::Testing::Driver::setAvatar(core.contact(CoreFixture::Ann), picture(50, 50, Qt::red)));
    Providers::AvatarImageProvider provider(core.manager->contactsManager(), nullptr);
    QSize size;
    const QPixmap pixmap = provider.requestPixmap(QStringLiteral("11/small/call"), &size, QSize());
    QCOMPARE(size, QSize(50, 50));
    QCOMPARE(colorOf(pixmap), QColor(Qt::red).rgb());

    // The user's own picture has the id 0.
    Orbic::Testing::Driver::setAvatar(core.contact(0), picture(10, 10, Qt::blue));
    // A null size pointer is accepted by requestPixmap.
    QCOMPARE(colorOf(provider.requestPixmap(QStringLiteral("0"), nullptr, QSize())), QColor(Qt::blue).rgb());
    // A contact without presence data falls back to the placeholder.
    QVERIFY(Orbic::Testing::Driver::removePresenceData(core.contact(CoreFixture::Ann)));
    // Once the presence data is gone, the same id yields the placeholder its suffixes select, so
    // the picture lookup goes through the contact's presence data.
    QVERIFY(samePicture(provider.requestPixmap(QStringLiteral("11/small/call"), nullptr, QSize()),
                        QStringLiteral(":/presence/avatar_callonly_small.png")));
}

void TstAvatarImageProvider::presenceOnDemand()
{
    CoreFixture::Session core;
    Providers::AvatarImageProvider provider(core.manager->contactsManager(), nullptr);
    // The provider only learns of a handler through onPODHandlerChanged, so the test connects the
    // manager's signal itself before switching the feature on.
    QVERIFY(QObject::connect(core.manager.get(),
                             SIGNAL(presenceOnDemandFeatureEnabled(Orbic::Presence::PresenceOnDemandHandler*)), &provider,
                             SLOT(onPODHandlerChanged(Orbic::Presence::PresenceOnDemandHandler*))));
    // Id 9001 matches no stored contact and no handler exists yet, so the whole-id placeholder
    // comes back.
    QVERIFY(samePicture(provider.requestPixmap(QStringLiteral("9001"), nullptr, QSize()),
                        QStringLiteral(":/presence/avatar.png")));

    Orbic::Presence::PresenceOnDemandHandler* handler = Orbic::Testing::Driver::setPresenceOnDemand(core.manager.get(), true);
    QVERIFY(handler);
    // Handler data for 9001 makes its green picture available even though the store does not know
    // that id.
    Orbic::Testing::Driver::setPresenceOnDemandData(handler, 9001, 12, picture(20, 20, Qt::green));
    QCOMPARE(colorOf(provider.requestPixmap(QStringLiteral("9001/small"), nullptr, QSize())), QColor(Qt::green).rgb());
    // A stored contact's own presence comes first, even without a picture.
    Orbic::Testing::Driver::setPresenceOnDemandData(handler, CoreFixture::Cy, 12, picture(20, 20, Qt::green));
    // Contact 13 has stored presence without a picture, so the handler's green picture for it is
    // ignored and the placeholder is returned.
    QVERIFY(samePicture(provider.requestPixmap(QStringLiteral("13"), nullptr, QSize()),
                        QStringLiteral(":/presence/avatar.png")));
    // A contact the store has without presence data takes the handler's.
    Orbic::Testing::Driver::setPresenceOnDemandData(handler, CoreFixture::Eve, 12, picture(20, 20, Qt::yellow));
    // Id 15 is the contact given as CoreFixture::Eve. It is stored without presence data, so the
    // handler's yellow picture is used.
    QCOMPARE(colorOf(provider.requestPixmap(QStringLiteral("15"), nullptr, QSize())), QColor(Qt::yellow).rgb());

    // Switching the feature off deletes the handler; the provider must not use it any more.
    Orbic::Testing::Driver::setPresenceOnDemand(core.manager.get(), false);
    // With the handler deleted, "9001/small" falls back to the small placeholder. The provider
    // therefore must have let go of the handler when the feature went off.
    QVERIFY(samePicture(provider.requestPixmap(QStringLiteral("9001/small"), nullptr, QSize()),
                        QStringLiteral(":/presence/avatar_small.png")));
}

void TstAvatarImageProvider::storeGone()
{
    // The session is held in a unique_ptr so it, and with it the contacts store, can be destroyed
    // while the provider lives on.
    auto core = std::make_unique<CoreFixture::Session>();
    Orbic::Testing::Driver::setAvatar(core->contact(CoreFixture::Ann), picture(30, 30, Qt::red));
    Providers::AvatarImageProvider provider(core->manager->contactsManager(), nullptr);
    QCOMPARE(colorOf(provider.requestPixmap(QStringLiteral("11"), nullptr, QSize())), QColor(Qt::red).rgb());
    // Signing out destroys the store: every request answers with a placeholder.
    core.reset();
    // Once the store is gone, the "/call" suffix still selects the call-only placeholder.
    QVERIFY(samePicture(provider.requestPixmap(QStringLiteral("11/call"), nullptr, QSize()),
                        QStringLiteral(":/presence/avatar_callonly.png")));
}

// Expected sizes keep the 80 x 40 aspect ratio. Fitting into 40 x 40 gives 40 x 20, and 10 x 40
// gives 10 x 5. A dimension of zero or less is left free, so 40 x 0 scales by width to 40 x 20,
// and -1 x 10 scales by height to 20 x 10. An invalid size, or both dimensions free, leaves 80 x
// 40.
void TstAvatarImageProvider::requestedSize_data()
{
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<QSize>("result");

    // The contact's picture is 80 x 40.
    QTest::newRow("QML's default") << QSize(-1, -1) << QSize(80, 40);
    QTest::newRow("invalid") << QSize() << QSize(80, 40);
    QTest::newRow("fits 40 x 40") << QSize(40, 40) << QSize(40, 20);
    QTest::newRow("fits 10 x 40") << QSize(10, 40) << QSize(10, 5);
    QTest::newRow("width only") << QSize(40, 0) << QSize(40, 20);
    QTest::newRow("height only") << QSize(-1, 10) << QSize(20, 10);
    QTest::newRow("zero") << QSize(0, 0) << QSize(80, 40);
}

void TstAvatarImageProvider::requestedSize()
{
    QFETCH(QSize, requested);
    QFETCH(QSize, result);

    CoreFixture::Session core;
    Orbic::Testing::Driver::setAvatar(core.contact(CoreFixture::Ben), picture(80, 40, Qt::red));
    Providers::AvatarImageProvider provider(core.manager->contactsManager(), nullptr);
    QSize size;
    // The "/small" suffix does not shrink a real picture; only the requested size does. The
    // reported size must match the scaled pixmap.
    const QPixmap pixmap = provider.requestPixmap(QStringLiteral("12/small"), &size, requested);
    QVERIFY(!pixmap.isNull());
    QCOMPARE(pixmap.size(), result);
    QCOMPARE(size, result);
}

void TstAvatarImageProvider::registeredAsAvatars()
{
    CoreFixture::Session core;
    // Allocated with new because QQmlEngine::addImageProvider takes ownership and deletes the
    // provider with the engine.
    auto* provider = new Providers::AvatarImageProvider(core.manager->contactsManager(), nullptr);
    // The Pixmap type makes the engine call requestPixmap, and empty flags leave asynchronous
    // loading unforced.
    QCOMPARE(provider->imageType(), QQmlImageProviderBase::Pixmap);
    QCOMPARE(provider->flags(), QQmlImageProviderBase::Flags());
    QQmlEngine engine;
    engine.addImageProvider(QStringLiteral("avatars"), provider);
    QCOMPARE(engine.imageProvider(QStringLiteral("avatars")), provider);
}

HARNESS_TEST_MAIN(TstAvatarImageProvider)
#include "tst_avatar_image_provider.moc"
