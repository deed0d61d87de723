/*
 * Loads a styled QML scene into a window and checks that a style object drives the colours, fonts,
 * opacity and visibility of the scene's controls. The style is exposed to QML as a context
 * property. init() gives each test a fresh message capture, style and view. It builds the view
 * last because the scene binds to the style. cleanup() destroys the view first and then fails the
 * test if any Qt warning was captured. Free helper functions search the item tree by object name
 * or label text and read colour properties, so each test finds its items and compares them before
 * and after changing the style or moving the pointer.
 */
#include "libqml/qml_logger.h"
#include "libqml/style.h"
#include "qml_type_registration.h"

#include "qt_message_capture.h"

#include <harness/test_case.h>

#include <QDir>
#include <QImage>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QScopedPointer>
#include <QTextOption>
#include <QtQml>

using TestSupport::QtMessageCapture;

namespace {

// The first item below `root` (itself included) with that object name.
QQuickItem* findItem(QQuickItem* root, const QString& name)
{
    // A null root yields null, so nested lookups such as findItem(item(...), ...) can be chained
    // without checks; the caller's QVERIFY catches a missing item.
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    // Depth-first in childItems() order: the whole subtree of an earlier child is searched before
    // any later sibling, and the first match is returned.
    const QList<QQuickItem*> children = root->childItems();
    for (QQuickItem* child : children) {
        if (QQuickItem* found = findItem(child, name))
            return found;
    }
    return nullptr;
}

// Unlike findItem, this collects every match in pre-order rather than stopping at the first, so
// controls that repeat a name (one background per scroll bar) all come back. A null root gives an
// empty list.
QList<QQuickItem*> findItems(QQuickItem* root, const QString& name)
{
    QList<QQuickItem*> found;
    if (!root)
        return found;
    if (root->objectName() == name)
        found.append(root);
    const QList<QQuickItem*> children = root->childItems();
    for (QQuickItem* child : children)
        found += findItems(child, name);
    return found;
}

QQuickItem* findText(QQuickItem* root, const QString& text)
{
    if (!root)
        return nullptr;
    // Only items whose class inherits QQuickText count, and their text must match exactly; the
    // first such item in depth-first order wins.
    if (root->inherits("QQuickText") && root->property("text").toString() == text)
        return root;
    const QList<QQuickItem*> children = root->childItems();
    for (QQuickItem* child : children) {
        if (QQuickItem* found = findText(child, text))
            return found;
    }
    return nullptr;
}

QColor colorOf(QQuickItem* item)
{
    // A null item gives an invalid QColor, which differs from every expected colour, so a missing
    // item fails the QCOMPARE instead of crashing it.
    return item ? item->property("color").value<QColor>() : QColor();
}

} // namespace

class TstControlStyles : public Harness::TestCase
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void sceneLoadsWithoutWarnings();
    void themeChangeRestylesEveryPrimaryButton();
    void signinButtonFollowsItsButton();
    void arrowOnlyWithAMenu();
    void scrollBarBackgroundIsSticky();
    void fontFamilyReachesTheLabels();

private:
    void loadScene();
    // Searches from the view's root object on every call, so it is only meaningful after loadScene
    // has set a source successfully.
    QQuickItem* item(const QString& name) { return findItem(m_view->rootObject(), name); }

    // Records Qt messages from the start of each test until cleanup. It is reset after the view so
    // that warnings raised while the scene is torn down are still seen.
    QScopedPointer<QtMessageCapture> m_capture;
    // The view's context holds only a raw pointer to this object, so it must outlive the view;
    // cleanup destroys the view before it.
    QScopedPointer<QML::Style> m_style;
    QScopedPointer<QQuickView> m_view;
};

void TstControlStyles::initTestCase()
{
    // The program registers its own module from code; the style module imports it.
    registerQmlTypes();
}

// Order matters. The capture comes first so it also records warnings from creating the style and
// loading the scene. The style comes before loadScene because the scene's bindings read it on
// creation.
void TstControlStyles::init()
{
    Harness::TestCase::init();
    m_capture.reset(new QtMessageCapture);
    m_style.reset(new QML::Style);
    loadScene();
}

void TstControlStyles::cleanup()
{
    // The view goes first, so teardown warnings are included in the list taken next and no binding
    // runs against a freed style.
    m_view.reset();
    const QStringList problems = m_capture->problems();
    m_capture.reset();
    m_style.reset();
    Harness::TestCase::cleanup();
    // The check comes after all teardown because a failing QVERIFY2 returns from the function,
    // which would otherwise skip the resets and the base cleanup.
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void TstControlStyles::loadScene()
{
    m_view.reset(new QQuickView);
    // Lets the engine resolve QML module imports from resources under this prefix.
    m_view->engine()->addImportPath(QStringLiteral("qrc:/modules"));
    // Must be set before setSource, since the scene's bindings look the name up while the
    // components are created.
    m_view->rootContext()->setContextProperty(QStringLiteral("dornStyle"), m_style.data());
    m_view->setSource(QUrl(QStringLiteral("qrc:/scenes/ControlStylesScene.qml")));
    // The failure message lists the captured warnings, which include the QML errors that made
    // loading fail.
    QVERIFY2(m_view->status() == QQuickView::Ready, qPrintable(m_capture->problems().join(QLatin1Char('\n'))));
    m_view->show();
    // Hover and window grabs in the tests need a window that is actually on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_view.data()));
}

void TstControlStyles::sceneLoadsWithoutWarnings()
{
    QVERIFY(m_view->rootObject());
    // Polls until the root item has been given a size by the layout.
    QTRY_VERIFY(m_view->rootObject()->width() > 0);
    const QImage image = m_view->grabWindow();
    QVERIFY(!image.isNull());
    // The screenshot is only written when this environment variable is set; its directory is
    // created first if missing.
    const QByteArray screenshots = qgetenv("PARLANCE_SCREENSHOT_DIR");
    if (!screenshots.isEmpty()) {
        QDir().mkpath(QString::fromLocal8Bit(screenshots));
        QVERIFY(image.save(QDir(QString::fromLocal8Bit(screenshots)).filePath(QStringLiteral("ControlStyles.png"))));
    }
    QVERIFY2(m_capture->problems().isEmpty(), qPrintable(m_capture->problems().join(QLatin1Char('\n'))));
}

void TstControlStyles::themeChangeRestylesEveryPrimaryButton()
{
    // Two buttons use the primary background and one uses the secondary, so the test can show that
    // one style key reaches every item using it and no other.
    QQuickItem* first = findItem(item(QStringLiteral("primaryButton")), QStringLiteral("settingsButtonPrimaryBackground"));
    QQuickItem* second =
        findItem(item(QStringLiteral("otherPrimaryButton")), QStringLiteral("settingsButtonPrimaryBackground"));
    QQuickItem* secondary =
        findItem(item(QStringLiteral("secondaryButton")), QStringLiteral("settingsButtonSecondaryBackground"));
    QVERIFY(first && second && secondary);
    QCOMPARE(colorOf(first), QColor(0xf7, 0x8f, 0x1e));
    QCOMPARE(colorOf(secondary), QColor(0xea, 0xea, 0xea));

    // setColor takes a key and a "#rrggbb" string. The bindings update before it returns, which is
    // why the colours are compared without waiting.
    m_style->setColor(QStringLiteral("settingsButtonPrimary"), QStringLiteral("#2a6fdb"));
    QCOMPARE(colorOf(first), QColor(0x2a, 0x6f, 0xdb));
    QCOMPARE(colorOf(second), QColor(0x2a, 0x6f, 0xdb));
    QCOMPARE(colorOf(secondary), QColor(0xea, 0xea, 0xea));

    // Hovered, the button shows a darker shade of the new colour.
    QQuickItem* button = item(QStringLiteral("primaryButton"));
    // The centre is mapped to scene coordinates because QTest mouse events on a window take
    // window-space points.
    const QPointF centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
    QTest::mouseMove(m_view.data(), centre.toPoint());
    QTRY_VERIFY(button->property("hovered").toBool());
    // darker(200) divides the HSV value by two: the value of 0x2a6fdb is 219, giving 109 at the
    // same hue and saturation.
    QCOMPARE(colorOf(first), QColor(0x2a, 0x6f, 0xdb).darker(200));
    // Only the hovered button darkens; the second primary button keeps the plain colour.
    QCOMPARE(colorOf(second), QColor(0x2a, 0x6f, 0xdb));

    m_style->setColor(QStringLiteral("settingsButtonPrimary"), QStringLiteral("#00aa00"));
    // Still hovered, a later colour change comes out darkened too, so the hover shade follows the
    // current style value rather than a colour captured earlier.
    QCOMPARE(colorOf(first), QColor(0x00, 0xaa, 0x00).darker(200));
}

void TstControlStyles::signinButtonFollowsItsButton()
{
    QQuickItem* button = item(QStringLiteral("signinButton"));
    QQuickItem* background = findItem(button, QStringLiteral("signinButtonBackground"));
    QVERIFY(background);
    QCOMPARE(colorOf(background), QColor(0xf7, 0x8f, 0x1e));
    // Full opacity while enabled; disabling it below drops the background to 0.4.
    QCOMPARE(background->opacity(), 1.0);

    QQuickItem* label = findText(button, QStringLiteral("Sign In"));
    QVERIFY(label);
    QCOMPARE(colorOf(label), QColor(Qt::white));

    // The label follows the button's text property, so a new text reaches the QQuickText child.
    button->setProperty("text", QStringLiteral("Sign Out"));
    QVERIFY(findText(button, QStringLiteral("Sign Out")));

    button->setEnabled(false);
    QCOMPARE(background->opacity(), 0.4);
    button->setEnabled(true);

    const QPointF centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
    QTest::mouseMove(m_view.data(), centre.toPoint());
    QTRY_VERIFY(button->property("hovered").toBool());
    // Hover uses a separate fixed colour here, not a darker() shade of the base as the primary
    // buttons do.
    QCOMPARE(colorOf(background), QColor(0xf7, 0xbd, 0x2f));
}

void TstControlStyles::arrowOnlyWithAMenu()
{
    QQuickItem* withMenu = findItem(item(QStringLiteral("contactSelection")), QStringLiteral("comboBoxArrow"));
    QQuickItem* withoutMenu =
        findItem(item(QStringLiteral("contactSelectionWithoutMenu")), QStringLiteral("comboBoxArrow"));
    QQuickItem* login = findItem(item(QStringLiteral("loginWindowComboBox")), QStringLiteral("comboBoxArrow"));
    QVERIFY(withMenu && withoutMenu && login);
    QVERIFY(withMenu->isVisible());
    QVERIFY(login->isVisible());
    // The same arrow item exists in every combo box; it is only shown when the box has a menu.
    QVERIFY(!withoutMenu->isVisible());
    QCOMPARE(withMenu->property("status").toInt(), 1); // Image.Ready: the arrow image is there
    // The arrow is laid out 11 pixels wide.
    QCOMPARE(withMenu->width(), 11.0);

    QCOMPARE(withMenu->opacity(), 1.0);
    item(QStringLiteral("contactSelection"))->setEnabled(false);
    // The arrow's opacity is bound to its combo box's enabled state: 1.0 enabled, 0.3 disabled.
    QCOMPARE(withMenu->opacity(), 0.3);
}

void TstControlStyles::scrollBarBackgroundIsSticky()
{
    const QList<QQuickItem*> backgrounds =
        findItems(item(QStringLiteral("scrollView")), QStringLiteral("transientScrollBarBackground"));
    QVERIFY(!backgrounds.isEmpty());
    for (QQuickItem* background : backgrounds) {
        // At rest no background is sticky and none is shown; each has opacity 0.5 and an implicit
        // width of 9.
        QVERIFY(!background->property("sticky").toBool());
        QVERIFY(!background->isVisible());
        QCOMPARE(background->opacity(), 0.5);
        QCOMPARE(background->implicitWidth(), 9.0);
    }

    // The vertical bar is needed (the content is taller than the view); its panel fades in and out.
    QQuickItem* background = nullptr;
    QQuickItem* bar = nullptr;
    for (QQuickItem* candidate : backgrounds) {
        QQuickItem* panel = candidate->parentItem();
        // Walks up to the nearest ancestor that declares an activeControl property, which the test
        // treats as that background's scroll bar panel.
        while (panel && panel->metaObject()->indexOfProperty("activeControl") < 0)
            panel = panel->parentItem();
        QVERIFY(panel);
        // isVisible reports effective visibility, so it stays false while an ancestor is hidden;
        // the first panel that really shows is the bar that is needed.
        panel->setVisible(true);
        if (panel->isVisible()) {
            background = candidate;
            bar = panel;
            break;
        }
    }
    QVERIFY(background && bar);

    // Shown with its bar, the background stays hidden until the pointer has been over it.
    QVERIFY(!background->isVisible());
    // Writing hovered directly turns sticky on, and sticky makes the background visible; clearing
    // hovered afterwards leaves it visible.
    background->setProperty("hovered", true);
    QVERIFY(background->property("sticky").toBool());
    QVERIFY(background->isVisible());
    background->setProperty("hovered", false);
    QVERIFY(background->isVisible());

    // When the bar fades out, the background forgets the hover.
    bar->setVisible(false);
    // Hiding the bar resets sticky, so the background is hidden again the next time the bar
    // appears.
    QVERIFY(!background->property("sticky").toBool());
    bar->setVisible(true);
    QVERIFY(!background->isVisible());
}

void TstControlStyles::fontFamilyReachesTheLabels()
{
    QQuickItem* box = item(QStringLiteral("checkedBox"));
    // The label is found by the box's own text, so the check does not depend on what the scene
    // sets it to.
    QQuickItem* checkLabel = findText(box, box->property("text").toString());
    QQuickItem* buttonLabel = findText(item(QStringLiteral("primaryButton")), QStringLiteral("Save"));
    QVERIFY(checkLabel && buttonLabel);
    QCOMPARE(checkLabel->property("font").value<QFont>().family(), QStringLiteral("Arial"));
    QCOMPARE(checkLabel->property("font").value<QFont>().pixelSize(), 11);
    // The check-box label wraps at word boundaries.
    QCOMPARE(checkLabel->property("wrapMode").toInt(), int(QTextOption::WordWrap));

    // One call reaches both the check-box label and the button label, so every label reads the
    // family from the same style property.
    m_style->setFontFamily(QStringLiteral("Liberation Serif"));
    QCOMPARE(checkLabel->property("font").value<QFont>().family(), QStringLiteral("Liberation Serif"));
    QCOMPARE(buttonLabel->property("font").value<QFont>().family(), QStringLiteral("Liberation Serif"));
}

HARNESS_TEST_MAIN(TstControlStyles)
#include "tst_control_styles.moc"
