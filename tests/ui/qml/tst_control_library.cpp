/*
 * Loads a QML scene holding one of each shared control into a window and checks each control
 * through its properties, signals and synthesized mouse and key input. init gives every test a
 * fresh window with four context objects that the scene reads: a list model of core actions, a
 * fake volume engine, an edit-actions stub and a menu model. cleanup tears them down, window
 * first, and fails the test on any QML warning recorded in the meantime. Helpers find items by
 * object name, through the object tree or, for items made by repeaters, through the item tree.
 */
#include <harness/marking_translator.h>
#include <harness/test_case.h>

#include "../pc/libqml/items_qml/scene_support.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"

#include <Orbic/Actions/Action.h>

#include <QAbstractItemModelTester>
#include <QAbstractListModel>
#include <QMimeData>
#include <QQmlComponent>
#include <QQmlListReference>
#include <QQuickImageProvider>
#include <QQuickItem>
#include <QTimer>

#include <memory>

namespace {

// The list of actions a row of communication buttons shows: role "action" holds the action object.
class ActionsModel : public QAbstractListModel
{
public:
    // The list is kept as given and never changes, so the model emits no change signals.
    explicit ActionsModel(const QList<QObject*>& actions, QObject* parent = nullptr)
        : QAbstractListModel(parent)
        , m_actions(actions)
    {
    }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        // A flat list: a valid parent has no rows, as QAbstractItemModelTester expects.
        return parent.isValid() ? 0 : m_actions.size();
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Only role 333, named "action" in roleNames, carries data; any other role or an
        // out-of-range row gives an invalid QVariant.
        if (!index.isValid() || index.row() >= m_actions.size() || role != 333)
            return QVariant();
        return QVariant::fromValue(m_actions.at(index.row()));
    }
    QHash<int, QByteArray> roleNames() const override { return {{333, "action"}}; }

private:
    QList<QObject*> m_actions;
};

// Badge pictures, as the main window's provider gives them.
class BadgeProvider : public QQuickImageProvider
{
public:
    BadgeProvider()
        : QQuickImageProvider(QQuickImageProvider::Image)
    {
    }
    // Every id gives an 18×18 picture, dark red for infoBadge and red for anything else. The
    // requested size is ignored, and the real size is reported back when a pointer is given.
    QImage requestImage(const QString& id, QSize* size, const QSize&) override
    {
        QImage image(18, 18, QImage::Format_ARGB32_Premultiplied);
        image.fill(id == QLatin1String("infoBadge") ? Qt::darkRed : Qt::red);
        if (size)
            *size = image.size();
        return image;
    }
};

} // namespace

// The volume helper's QML face: volume and mute that change when the engine reports them.
class FakeVolume : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int systemVolume READ systemVolume NOTIFY systemVolumeChanged)
    Q_PROPERTY(bool systemMute READ systemMute NOTIFY systemMuteChanged)

public:
    int systemVolume() const { return m_volume; }
    bool systemMute() const { return m_mute; }
    // Every volume and mute the slider asked for, in order, for the tests to inspect.
    QList<int> volumeRequests;
    QList<bool> muteRequests;

public slots:
    // Records the request and then reports it at once, as though the engine had applied it, so the
    // slider sees the change signal straight away.
    void setSystemVolume(int volume)
    {
        volumeRequests.append(volume);
        report(volume, m_mute);
    }
    void setSystemMute(bool mute)
    {
        muteRequests.append(mute);
        report(m_volume, mute);
    }

public:
    // Emits a change signal only for a value that actually differs. Tests call this directly to
    // play an engine report. The starting state is volume 40, not muted.
    void report(int volume, bool mute)
    {
        if (volume != m_volume) {
            m_volume = volume;
            emit systemVolumeChanged(volume);
        }
        if (mute != m_mute) {
            m_mute = mute;
            emit systemMuteChanged(mute);
        }
    }

signals:
    void systemVolumeChanged(int volume);
    void systemMuteChanged(bool mute);

private:
    int m_volume = 40;
    bool m_mute = false;
};

// What text controls tell the window's edit actions.
class ActionsHandlerStub : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString selectedText MEMBER selectedText NOTIFY selectedTextChanged)

public:
    // Written by QML through the MEMBER property.
    QString selectedText;
    // The control that last reported itself enabled.
    QObject* context = nullptr;
    // Every setEnabled call in order, as (enabled, control).
    QList<QPair<bool, QObject*>> calls;

    // A disable from a control that is not the current context leaves the context alone.
    Q_INVOKABLE void setEnabled(bool enabled, QObject* control)
    {
        calls.append(qMakePair(enabled, control));
        if (enabled)
            context = control;
        else if (context == control)
            context = nullptr;
    }
    // True only for the current context; a null control never matches.
    Q_INVOKABLE bool checkContext(QObject* control) const { return control && control == context; }

signals:
    void selectedTextChanged();
};

class TestControlLibrary : public Harness::TestCase
{
    Q_OBJECT

    std::unique_ptr<SceneSupport::MessageRecord> m_messages;
    // cleanup resets this before the objects its scene reads.
    std::unique_ptr<QML::Window> m_window;
    std::unique_ptr<ActionsModel> m_actionsModel;
    // The core's actions the communication buttons show, and how often each was carried out.
    QList<Orbic::Actions::Action*> m_actions;
    // One counter per entry of m_actions, at the same index.
    QList<int> m_triggers;
    std::unique_ptr<FakeVolume> m_volume;
    std::unique_ptr<ActionsHandlerStub> m_handler;
    std::unique_ptr<Utils::Menu::MenuModel> m_menuModel;

    // Searches the QObject children of the scene root, which misses items made by repeaters;
    // findItem covers those.
    QQuickItem* item(const char* name) const
    {
        return m_window->rootObject()->findChild<QQuickItem*>(QString::fromLatin1(name));
    }
    QObject* object(const char* name) const
    {
        return m_window->rootObject()->findChild<QObject*>(QString::fromLatin1(name));
    }
    // Items made by repeaters have no object parent: look through the item tree.
    static QQuickItem* findItem(QQuickItem* root, const QString& name)
    {
        // Depth-first, in pre-order: returns the first match below root, or nullptr. root itself
        // is not tested.
        for (QQuickItem* child : root->childItems()) {
            if (child->objectName() == name)
                return child;
            if (QQuickItem* found = findItem(child, name))
                return found;
        }
        return nullptr;
    }
    QPoint centreOf(QQuickItem* target) const
    {
        // The target's centre in scene coordinates, rounded to a whole point for the QTest input
        // calls.
        return target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
    }
    static QStringList menuTexts(QObject* menu)
    {
        // Reads the menu's items list. An entry whose class name has "Separator" becomes "-", an
        // entry with no text property is a submenu shown as ">" plus its title, and the rest give
        // their text.
        QStringList texts;
        QQmlListReference items(menu, "items");
        for (int i = 0; i < items.count(); ++i) {
            QObject* entry = items.at(i);
            const QString kind = QString::fromLatin1(entry->metaObject()->className());
            if (kind.contains(QLatin1String("Separator")))
                texts.append(QStringLiteral("-"));
            else if (!entry->property("text").isValid())
                texts.append(QStringLiteral(">") + entry->property("title").toString());
            else
                texts.append(entry->property("text").toString());
        }
        return texts;
    }
    void drop(QQuickItem* target, const QByteArray& format)
    {
        // Sends a drag-enter and then a drop to the window at the target's centre, carrying the
        // payload "12,13" under the given MIME format; no drag-move or leave is sent.
        QMimeData mime;
        mime.setData(QString::fromLatin1(format), QByteArray("12,13"));
        const QPoint at = centreOf(target);
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_window.get(), &enter);
        QDropEvent dropEvent(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_window.get(), &dropEvent);
    }

private slots:
    void initTestCase()
    {
        // The shared engine helper and the style are parented to the test object, so they live for
        // the whole run.
        new Utils::SharedQmlEngineHelper(this);
        new QML::Style(this);
        SceneSupport::registerTypes();
    }

    void init()
    {
        Harness::TestCase::init();
        // Started before anything is built so that warnings from building the scene are caught.
        m_messages.reset(new SceneSupport::MessageRecord);
        using Orbic::Actions::Action;
        // Call, video call, chat and Id(99). The fourth one's button gets the name commButton_ and
        // stays hidden. Index order is what m_triggers and the tests rely on.
        m_actions = {new Action(Action::Call), new Action(Action::VideoCall), new Action(Action::Chat),
                     new Action(Action::Id(99))};
        m_triggers = QList<int>{0, 0, 0, 0};
        // The model gets a copy of the list of pointers. The actions are then parented to the
        // model, so resetting the model deletes them.
        m_actionsModel.reset(new ActionsModel({m_actions.begin(), m_actions.end()}));
        for (int i = 0; i < m_actions.size(); ++i) {
            m_actions.at(i)->setParent(m_actionsModel.get());
            // i is captured by value, so each action bumps its own counter.
            connect(m_actions.at(i), &Action::triggered, this, [this, i]() { ++m_triggers[i]; });
        }
        // The tester, parented to the model, checks it on every change and reports failures
        // through QtTest.
        new QAbstractItemModelTester(m_actionsModel.get(), QAbstractItemModelTester::FailureReportingMode::QtTest,
                                     m_actionsModel.get());
        m_volume.reset(new FakeVolume);
        m_handler.reset(new ActionsHandlerStub);
        // The context menu's model: Open, a separator and Remove.
        m_menuModel.reset(new Utils::Menu::MenuModel(nullptr));
        m_menuModel->addMenuItem(m_menuModel->createMenuItem(QStringLiteral("Open")));
        m_menuModel->addSeparator();
        m_menuModel->addMenuItem(m_menuModel->createMenuItem(QStringLiteral("Remove")));

        m_window.reset(new QML::Window(false, false, nullptr));
        m_window->setContextProperty(QStringLiteral("testActions"), m_actionsModel.get());
        m_window->setContextProperty(QStringLiteral("testVolume"), m_volume.get());
        m_window->setContextProperty(QStringLiteral("actionsHandlerStub"), m_handler.get());
        m_window->setContextProperty(QStringLiteral("testMenuModel"), m_menuModel.get());
        m_window->addImageProvider(QStringLiteral("badge"), new BadgeProvider);
        // Loaded only after all context properties and the image provider are in place, so the
        // scene's bindings find them on first evaluation.
        QVERIFY(m_window->loadQML(QStringLiteral("qrc:/controlscenes/ControlsScene.qml"), true));
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanup()
    {
        // The window goes first, before the objects its scene reads. The warnings are taken before
        // the record is dropped and checked last, so every object is torn down even when the check
        // fails.
        m_window.reset();
        m_menuModel.reset();
        m_actionsModel.reset();
        m_volume.reset();
        m_handler.reset();
        const QStringList warnings = m_messages->warnings();
        m_messages.reset();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
        Harness::TestCase::cleanup();
    }

    void everyControlIsThere()
    {
        const char* names[] = {"pictureButton", "textButton", "clearButton", "checkbox", "badge", "borderedBadge",
                               "imageBadge", "textField", "textArea", "textLabel", "backgroundTextEdit",
                               "textFieldMenu", "contextMenu", "commButtons", "volumeSlider", "activeIndicator",
                               "scrollBar", "hScrollBar"};
        for (const char* name : names)
            QVERIFY2(object(name), name);
        // Lets pending events settle before the screenshot is taken.
        QCoreApplication::processEvents();
        QVERIFY(SceneSupport::screenshot(m_window.get(), QStringLiteral("control_library")));
    }

    void buttonPictures_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("hover");
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("enabled");
        // shown is the file name that the button's shownImage must end with; an empty one means
        // the button has no picture at all.
        QTest::addColumn<QString>("shown");
        QTest::newRow("normal") << "pictureButton" << false << false << true << "call_normal.png";
        QTest::newRow("hover") << "pictureButton" << true << false << true << "call_hover.png";
        QTest::newRow("active") << "pictureButton" << false << true << true << "call_active.png";
        QTest::newRow("active and hovered") << "pictureButton" << true << true << true << "call_active_hover.png";
        // A disabled button reports no hover even though hover was set, so the normal picture
        // shows.
        QTest::newRow("disabled drops the hover") << "pictureButton" << true << false << false << "call_normal.png";
        // fallbackButton has no hover pictures: hover falls back to the normal picture and active
        // hover falls back to the active one.
        QTest::newRow("hover falls back to normal") << "fallbackButton" << true << false << true
                                                     << "only_active_normal.png";
        QTest::newRow("active hover falls back to active") << "fallbackButton" << true << true << true
                                                            << "only_active_active.png";
        QTest::newRow("no pictures at all") << "bareButton" << true << false << true << "";
    }
    void buttonPictures()
    {
        QFETCH(QString, button);
        QFETCH(bool, hover);
        QFETCH(bool, active);
        QFETCH(bool, enabled);
        QFETCH(QString, shown);
        QQuickItem* target = item(button.toLatin1().constData());
        QVERIFY(target);
        target->setProperty("hover", hover);
        target->setProperty("active", active);
        target->setProperty("enabled", enabled);
        // enabled is set last and wins over the hover set just before it.
        if (!enabled)
            QVERIFY(!target->property("hover").toBool());
        const QString picture = target->property("shownImage").toString();
        if (shown.isEmpty())
            QCOMPARE(picture, QString());
        else
            QVERIFY2(picture.endsWith(QLatin1Char('/') + shown), qPrintable(picture));
    }

    // While disabled, the button still reports the mouse entering and leaving, but no press,
    // release, click or double click.
    void aDisabledButtonReportsTheMouseButNoClicks()
    {
        QQuickItem* button = item("pictureButton");
        QSignalSpy clicked(button, SIGNAL(clicked(QVariant)));
        QSignalSpy pressed(button, SIGNAL(pressed(QVariant)));
        QSignalSpy released(button, SIGNAL(released()));
        QSignalSpy doubleClicked(button, SIGNAL(doubleClicked(QVariant)));
        QSignalSpy entered(button, SIGNAL(entered()));
        QSignalSpy exited(button, SIGNAL(exited()));
        button->setProperty("enabled", false);
        // Starting outside the button makes the next move onto it an enter.
        QTest::mouseMove(m_window.get(), QPoint(300, 300));
        QTest::mouseMove(m_window.get(), centreOf(button));
        QTRY_COMPARE(entered.count(), 1);
        QVERIFY(!button->property("hover").toBool());
        QTest::mouseClick(m_window.get(), Qt::LeftButton, Qt::NoModifier, centreOf(button));
        QTest::mouseDClick(m_window.get(), Qt::LeftButton, Qt::NoModifier, centreOf(button));
        QCOMPARE(clicked.count(), 0);
        QCOMPARE(pressed.count(), 0);
        QCOMPARE(released.count(), 0);
        QCOMPARE(doubleClicked.count(), 0);
        QTest::mouseMove(m_window.get(), QPoint(300, 300));
        QTRY_COMPARE(exited.count(), 1);

        // Enabled again, the same clicks count, and the click is logged.
        button->setProperty("enabled", true);
        // Once enabled, one click logs two debug lines: one giving the button's type and one
        // naming the button.
        QTest::mouseClick(m_window.get(), Qt::LeftButton, Qt::NoModifier, centreOf(button));
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(released.count(), 1);
        const QStringList lines = m_messages->debugLines();
        QVERIFY(lines.contains(QStringLiteral("Action triggered. Button type: qrc:/windows/MainWindow/call")));
        QVERIFY(std::any_of(lines.begin(), lines.end(), [](const QString& line) {
            return line.startsWith(QLatin1String("Action triggered from pictureButton -> "));
        }));
    }

    void aButtonWithoutPicturesStillClicks()
    {
        QQuickItem* bare = item("bareButton");
        QSignalSpy clicked(bare, SIGNAL(clicked(QVariant)));
        QTest::mouseClick(m_window.get(), Qt::LeftButton, Qt::NoModifier, centreOf(bare));
        QCOMPARE(clicked.count(), 1);
    }

    void activableButtons_data()
    {
        QTest::addColumn<bool>("controlsActive");
        QTest::newRow("the button follows its clicks") << true;
        QTest::newRow("only clickedActive follows") << false;
    }
    void activableButtons()
    {
        // An activable button flips clickedActive on each click. active and its indicator follow
        // only when buttonControlsActive is set. The second click clears both.
        QFETCH(bool, controlsActive);
        QQuickItem* button = item("pictureButton");
        button->setProperty("activable", true);
        button->setProperty("buttonControlsActive", controlsActive);
        QTest::mouseClick(m_window.get(), Qt::LeftButton, Qt::NoModifier, centreOf(button));
        QCOMPARE(button->property("clickedActive").toBool(), true);
        QCOMPARE(button->property("active").toBool(), controlsActive);
        QCOMPARE(button->property("activeIndicatorVisible").toBool(), controlsActive);
        QTest::mouseClick(m_window.get(), Qt::LeftButton, Qt::NoModifier, centreOf(button));
        QCOMPARE(button->property("clickedActive").toBool(), false);
        QCOMPARE(button->property("active").toBool(), false);
    }

    void textButton()
    {
        QQuickItem* button = item("textButton");
        // The width comes from the text, and the button takes exactly its implicit width.
        QVERIFY(button->implicitWidth() > 20);
        QCOMPARE(button->implicitWidth(), button->width());
        QSignalSpy clicked(button, SIGNAL(clicked(QVariant)));
        QTest::mouseClick(m_window.get(), Qt::LeftButton, Qt::NoModifier, centreOf(button));
        QCOMPARE(clicked.count(), 1);
        button->setProperty("enabled", false);
        // Disabled, the button drops to 0.7 opacity and ignores clicks.
        QCOMPARE(button->opacity(), 0.7);
        QTest::mouseClick(m_window.get(), Qt::LeftButton, Qt::NoModifier, centreOf(button));
        QCOMPARE(clicked.count(), 1);
    }

    void clearButtonClicks()
    {
        QQuickItem* button = item("clearButton");
        QCOMPARE(button->width(), 11.0);
        QSignalSpy clicked(button, SIGNAL(clicked()));
        QTest::mouseClick(m_window.get(), Qt::LeftButton, Qt::NoModifier, centreOf(button));
        QCOMPARE(clicked.count(), 1);
    }

    void checkbox()
    {
        QQuickItem* box = item("checkbox");
        QSignalSpy clicked(box, SIGNAL(clicked()));
        QVERIFY(box->width() > 18);
        // A click on the picture, at (8, 8) inside the box, checks it and gives it focus, so Space
        // then unchecks it.
        const QPoint onPicture = box->mapToScene(QPointF(8, 8)).toPoint();
        QTest::mouseClick(m_window.get(), Qt::LeftButton, Qt::NoModifier, onPicture);
        QVERIFY(box->property("checked").toBool());
        QCOMPARE(clicked.count(), 1);
        QVERIFY(box->hasActiveFocus());
        QTest::keyClick(m_window.get(), Qt::Key_Space);
        QVERIFY(!box->property("checked").toBool());
        QCOMPARE(clicked.count(), 2);
        // Disabled, neither the mouse nor Space changes the state or emits clicked.
        box->setProperty("enabled", false);
        QTest::mouseClick(m_window.get(), Qt::LeftButton, Qt::NoModifier, onPicture);
        QTest::keyClick(m_window.get(), Qt::Key_Space);
        QVERIFY(!box->property("checked").toBool());
        QCOMPARE(clicked.count(), 2);
    }

    void backgroundTextEditKeepsItsLimitAndPlaceholder()
    {
        QQuickItem* edit = item("backgroundTextEdit");
        QQuickItem* placeholder = edit->findChild<QQuickItem*>(QStringLiteral("placeholder"));
        QVERIFY(placeholder);
        QVERIFY(placeholder->isVisible());
        edit->forceActiveFocus();
        QVERIFY(!placeholder->isVisible()); // it gives way while the edit has the focus
        // The edit keeps at most five characters: typing eight leaves the first five.
        for (const QChar c : QStringLiteral("abcdefgh"))
            QTest::keyClick(m_window.get(), c.toLatin1());
        QTRY_COMPARE(edit->property("text").toString(), QStringLiteral("abcde"));
        QCOMPARE(edit->property("cursorPosition").toInt(), 5);
        // Typed in the middle: the first five stay and the cursor steps back one.
        edit->setProperty("cursorPosition", 2);
        QTest::keyClick(m_window.get(), 'x');
        QTRY_COMPARE(edit->property("text").toString(), QStringLiteral("abxcd"));
        QCOMPARE(edit->property("cursorPosition").toInt(), 2);
        // Emptied and unfocused, the edit shows its placeholder again. With
        // emptyTextUsesActiveFocus false, the placeholder stays even while the edit has focus.
        edit->setProperty("cursorPosition", 0);
        edit->setProperty("text", QString());
        m_window->rootObject()->forceActiveFocus();
        QVERIFY(placeholder->isVisible());
        edit->setProperty("emptyTextUsesActiveFocus", false);
        edit->forceActiveFocus();
        QVERIFY(placeholder->isVisible());
    }

    void textControlsReportToTheEditActions_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("text field") << "textField";
        QTest::newRow("text area") << "textArea";
    }
    void textControlsReportToTheEditActions()
    {
        QFETCH(QString, control);
        QQuickItem* text = item(control.toLatin1().constData());
        // Focus reports (true, control) to the handler, selecting mirrors the text into
        // selectedText, and hiding reports (false, control).
        text->forceActiveFocus();
        QVERIFY(!m_handler->calls.isEmpty());
        QCOMPARE(m_handler->calls.last(), qMakePair(true, static_cast<QObject*>(text)));
        QVERIFY(QMetaObject::invokeMethod(text, "selectAll"));
        QCOMPARE(m_handler->selectedText, text->property("text").toString());
        text->setVisible(false);
        QCOMPARE(m_handler->calls.last(), qMakePair(false, static_cast<QObject*>(text)));
        // Once given up, its selection no longer reaches the handler.
        m_handler->selectedText.clear();
        // deselect first, so that selectAll is a real change of selection.
        QVERIFY(QMetaObject::invokeMethod(text, "deselect"));
        QVERIFY(QMetaObject::invokeMethod(text, "selectAll"));
        QCOMPARE(m_handler->selectedText, QString());
    }

    void textFieldMenuFollowsItsControl()
    {
        QObject* menu = object("textFieldMenu");
        QQuickItem* field = item("textField");
        menu->setProperty("control", QVariant::fromValue<QObject*>(field));
        auto entry = [menu](const char* name) { return menu->findChild<QObject*>(QString::fromLatin1(name)); };
        // The cut, copy and paste entries start disabled with no selection, while select all is
        // enabled.
        QVERIFY(entry("cutItem") && entry("copyItem") && entry("pasteItem") && entry("selectAllItem"));
        QVERIFY(!entry("cutItem")->property("enabled").toBool());
        QVERIFY(!entry("copyItem")->property("enabled").toBool());
        QVERIFY(entry("selectAllItem")->property("enabled").toBool());
        // The entry carries a shortcut text.
        QVERIFY(!entry("cutItem")->property("shortcut").toString().isEmpty());

        // Cut and copy need a selection. Read-only removes cut only, a password echo mode removes
        // both, and Select All needs some text.
        QVERIFY(QMetaObject::invokeMethod(field, "selectAll"));
        QVERIFY(entry("cutItem")->property("enabled").toBool());
        QVERIFY(entry("copyItem")->property("enabled").toBool());
        field->setProperty("readOnly", true);
        QVERIFY(QMetaObject::invokeMethod(field, "selectAll"));
        QVERIFY(!entry("cutItem")->property("enabled").toBool());
        QVERIFY(entry("copyItem")->property("enabled").toBool());
        field->setProperty("readOnly", false);
        field->setProperty("echoMode", 2); // a password field
        QVERIFY(QMetaObject::invokeMethod(field, "selectAll"));
        QVERIFY(!entry("cutItem")->property("enabled").toBool());
        QVERIFY(!entry("copyItem")->property("enabled").toBool());
        field->setProperty("text", QString());
        QVERIFY(!entry("selectAllItem")->property("enabled").toBool());
    }

    // The edit menu's entries and the volume tool tip (while it is up) take a new language at once.
    void textFieldMenuAndVolumeTipFollowTheLanguage()
    {
        QObject* menu = object("textFieldMenu");
        // Reads the four edit entries' current texts, in menu order.
        auto texts = [menu]() {
            QStringList result;
            for (const char* name : {"cutItem", "copyItem", "pasteItem", "selectAllItem"})
                result << menu->findChild<QObject*>(QString::fromLatin1(name))->property("text").toString();
            return result;
        };
        QCOMPARE(texts(), (QStringList{"Cut", "Copy", "Paste", "Select All"}));
        QQuickItem* slider = item("volumeSlider");
        QQuickItem* area = slider->findChild<QQuickItem*>(QStringLiteral("sliderArea"));
        QSignalSpy show(slider, SIGNAL(showTooltip(QString)));
        QTest::mouseMove(m_window.get(), QPoint(300, 300));
        // Hovering the slider area, after starting outside it, raises the tool tip with the
        // current volume of 40.
        QTest::mouseMove(m_window.get(), area->mapToScene(QPointF(5, 4)).toPoint());
        QTRY_COMPARE(show.count(), 1);
        QCOMPARE(show.last().at(0).toString(), QStringLiteral("Volume (40)"));

        // Installs both marking translators for its lifetime and removes them when it goes out of
        // scope, including when a QTRY inside the block fails and returns.
        struct Installed
        {
            // Each translator marks texts from its own context, and such texts come back in
            // brackets.
            Harness::MarkingTranslator menu{"TextFieldMenu"};
            Harness::MarkingTranslator slider{"VolumeSlider"};
            Installed()
            {
                QCoreApplication::installTranslator(&menu);
                QCoreApplication::installTranslator(&slider);
            }
            ~Installed()
            {
                QCoreApplication::removeTranslator(&menu);
                QCoreApplication::removeTranslator(&slider);
            }
        };
        {
            Installed marking;
            QTRY_COMPARE(texts(), (QStringList{"[Cut]", "[Copy]", "[Paste]", "[Select All]"}));
            // With the mouse still over the slider, the tool tip is raised again in the new
            // language.
            QTRY_COMPARE(show.last().at(0).toString(), QStringLiteral("[Volume (%1)]").arg(40));
        }
        // Once the translators are removed, both the menu and the tool tip go back to the plain
        // texts.
        QTRY_COMPARE(texts(), (QStringList{"Cut", "Copy", "Paste", "Select All"}));
        QTRY_COMPARE(show.last().at(0).toString(), QStringLiteral("Volume (40)"));

        // Once the mouse has left, a change of language shows no tool tip.
        QSignalSpy hide(slider, SIGNAL(hideTooltip()));
        QTest::mouseMove(m_window.get(), QPoint(300, 300));
        QTRY_COMPARE(hide.count(), 1);
        show.clear();
        // This install lasts until the test returns; with the mouse gone, the language change must
        // raise no tool tip.
        Installed marking;
        QTRY_COMPARE(texts(), (QStringList{"[Cut]", "[Copy]", "[Paste]", "[Select All]"}));
        QCOMPARE(show.count(), 0);
    }

    void contextMenuRebuildsFromItsModel()
    {
        QObject* menu = object("contextMenu");
        // The menu starts as a copy of the model built in init.
        QCOMPARE(menuTexts(menu), (QStringList{"Open", "-", "Remove"}));

        // More gets a submenu model with a single entry.
        Utils::Menu::MenuItem* more = m_menuModel->addMenuItem(m_menuModel->createMenuItem(QStringLiteral("More")));
        Utils::Menu::MenuModel* sub = more->getCreateMenuModel();
        sub->addMenuItem(sub->createMenuItem(QStringLiteral("Details")));
        // The count changed when "More" came: the whole menu was built anew; a submenu mirrors its model.
        m_menuModel->addMenuItem(m_menuModel->createMenuItem(QStringLiteral("Last")), 0);
        QCOMPARE(menuTexts(menu), (QStringList{"Last", "Open", "-", "Remove", ">More"}));
        QQmlListReference items(menu, "items");
        // The fifth item is the submenu, and it is itself read as a menu.
        QCOMPARE(menuTexts(items.at(4)), QStringList{"Details"});

        // Choosing an entry hands the choice to the model's item.
        Utils::Menu::MenuItem* open = m_menuModel->getItemAt(1);
        QSignalSpy chosen(open, &Utils::Menu::MenuItem::deferredTrigger);
        // Triggering the QML entry emits the model item's deferredTrigger and logs a line starting
        // with "item: ".
        QVERIFY(QMetaObject::invokeMethod(items.at(1), "trigger"));
        QCOMPARE(chosen.count(), 1);
        QVERIFY(m_messages->debugLines().last().startsWith(QLatin1String("item: ")));

        // Clearing the model empties the menu, and a null model leaves it empty without any
        // warning, which cleanup would otherwise fail on.
        m_menuModel->clear();
        QCOMPARE(menuTexts(menu), QStringList());
        menu->setProperty("menuModel", QVariant::fromValue<QObject*>(nullptr));
        QCOMPARE(menuTexts(menu), QStringList());
    }

    // The control library keeps every style component it makes until the program ends, and the scenes are rebuilt
    // at each sign-in and sign-out: building the same menus again must make no new one.
    void rebuiltMenusMakeNoNewStyleComponents()
    {
        // A probe object reads the private Settings singleton of the controls library; that
        // singleton's QQmlComponent children are the style components compared here.
        QQmlComponent probe(Utils::SharedQmlEngineHelper::engine());
        probe.setData("import QtQuick 2.3\nimport QtQuick.Controls.Private 1.0\nQtObject { property QtObject s: Settings }",
                      QUrl(QStringLiteral("qrc:/controlscenes/probe.qml")));
        std::unique_ptr<QObject> holder(probe.create());
        QVERIFY2(holder, qPrintable(probe.errorString()));
        QObject* settings = holder->property("s").value<QObject*>();
        QVERIFY(settings);
        // Menus only: the text controls' frames are made by the library inside its scroll view, out of our reach.
        const auto components = [settings]() {
            QStringList names;
            // Only components whose file names start with "Menu" are compared.
            for (QQmlComponent* component : settings->findChildren<QQmlComponent*>()) {
                if (component->url().fileName().startsWith(QLatin1String("Menu")))
                    names << component->url().fileName();
            }
            return names;
        };
        const QStringList before = components();
        // Three fresh windows load the same scene and build their context menus; each window is
        // destroyed at the end of its pass.
        for (int i = 0; i < 3; ++i) {
            QML::Window again(false, false, nullptr);
            again.setContextProperty(QStringLiteral("testActions"), m_actionsModel.get());
            again.setContextProperty(QStringLiteral("testVolume"), m_volume.get());
            again.setContextProperty(QStringLiteral("actionsHandlerStub"), m_handler.get());
            again.setContextProperty(QStringLiteral("testMenuModel"), m_menuModel.get());
            QVERIFY(again.loadQML(QStringLiteral("qrc:/controlscenes/ControlsScene.qml"), true));
            QVERIFY(menuTexts(again.rootObject()->findChild<QObject*>(QStringLiteral("contextMenu"))).size() > 0);
        }
        // The list must match the one taken before the rebuilds, name for name.
        QCOMPARE(components(), before);
    }

    void communicationButtons()
    {
        QQuickItem* row = item("commButtons");
        // The buttons are made by a repeater, so findItem walks the item tree to reach them.
        QQuickItem* call = findItem(row, QStringLiteral("commButton_call"));
        QQuickItem* video = findItem(row, QStringLiteral("commButton_videocall"));
        QQuickItem* chat = findItem(row, QStringLiteral("commButton_chat"));
        // The unknown action's button has an empty name suffix.
        QQuickItem* unknown = findItem(row, QStringLiteral("commButton_"));
        QVERIFY(call && video && chat && unknown);
        QVERIFY(!unknown->isVisible());
        QCOMPARE(row->width(), 3 * 32.0); // the unknown action takes no room
        QVERIFY(call->property("shownImage").toString().endsWith(QLatin1String("/call_normal.png")));

        QSignalSpy hide(row, SIGNAL(hideTooltip()));
        QSignalSpy show(row, SIGNAL(showTooltip(QString)));
        // Starting outside the row makes the move onto the call button raise the tool tip.
        QTest::mouseMove(m_window.get(), QPoint(300, 300));
        QTest::mouseMove(m_window.get(), centreOf(call));
        QTRY_COMPARE(show.count(), 1);
        QTest::mouseClick(m_window.get(), Qt::LeftButton, Qt::NoModifier, centreOf(call));
        QCOMPARE(m_triggers.at(0), 1);
        // A click triggers the call action once and hides the tool tip at least once.
        QVERIFY(hide.count() >= 1);

        // Disabling the core action disables its button, and a click on it then triggers nothing.
        m_actions.at(1)->setEnabled(false);
        QVERIFY(!video->property("enabled").toBool());
        QTest::mouseClick(m_window.get(), Qt::LeftButton, Qt::NoModifier, centreOf(video));
        QCOMPARE(m_triggers.at(1), 0);
    }

    void aDropDeliveredTwiceTriggersOnce()
    {
        QQuickItem* chat = findItem(item("commButtons"), QStringLiteral("commButton_chat"));
        QVERIFY(chat);
        QObject* area = findItem(chat, QStringLiteral("commDropArea"));
        QVERIFY(area);
        // Index of the chat action in m_actions and m_triggers.
        const int chatAction = 2;
        drop(chat, "application/dorn.contact");
        drop(chat, "application/dorn.contact");
        // Two drops in a row trigger the chat action only once. The drop area turns itself off,
        // and QTRY waits for it to come back before the third drop counts.
        QCOMPARE(m_triggers.at(chatAction), 1);
        QTRY_VERIFY(area->property("enabled").toBool());
        drop(chat, "application/dorn.contact");
        QCOMPARE(m_triggers.at(chatAction), 2);
        // Other data is not taken.
        QTRY_VERIFY(area->property("enabled").toBool());
        // With the area enabled again, a URI list is not taken and triggers nothing.
        drop(chat, "text/uri-list");
        QCOMPARE(m_triggers.at(chatAction), 2);
    }

    void volumeSliderFollowsTheVolume()
    {
        QQuickItem* slider = item("volumeSlider");
        QQuickItem* speaker = slider->findChild<QQuickItem*>(QStringLiteral("speaker"));
        QCOMPARE(slider->property("handlePosition").toReal(), 12.0); // 40 of 100 on 30 pixels
        m_volume->report(40, true);
        // Mute puts the handle at 0 while the volume stays at 40.
        QCOMPARE(slider->property("handlePosition").toReal(), 0.0);
        QVERIFY(speaker->property("source").toString().endsWith(QLatin1String("volume_muted.png")));
        m_volume->report(70, true); // a new volume shows even while muted
        // 70 of 100 on 30 pixels is 21.
        QCOMPARE(slider->property("handlePosition").toReal(), 21.0);
        // A volume of zero shows the muted speaker even when not muted.
        m_volume->report(0, false);
        QVERIFY(speaker->property("source").toString().endsWith(QLatin1String("volume_muted.png")));
        m_volume->report(55, false);
        QVERIFY(speaker->property("source").toString().endsWith(QLatin1String("volume_normal.png")));
        // The visible width is the sum 12 + 4 + 33; once hidden, the slider takes no width.
        QCOMPARE(slider->width(), 12.0 + 4 + 33);
        slider->setVisible(false);
        QCOMPARE(slider->width(), 0.0);
    }

    void volumeSliderAsksForAtMostAHundred()
    {
        QQuickItem* slider = item("volumeSlider");
        QQuickItem* area = slider->findChild<QQuickItem*>(QStringLiteral("sliderArea"));
        QSignalSpy show(slider, SIGNAL(showTooltip(QString)));
        QTest::mouseMove(m_window.get(), QPoint(300, 300));
        QTest::mouseMove(m_window.get(), area->mapToScene(QPointF(5, 4)).toPoint());
        QTRY_COMPARE(show.count(), 1);
        QCOMPARE(show.at(0).at(0).toString(), QStringLiteral("Volume (40)"));

        // Muted first, so the click must also lift the mute.
        m_volume->report(40, true);
        // The right end of the area is 33 pixels on a 30-pixel scale.
        QTest::mouseClick(m_window.get(), Qt::LeftButton, Qt::NoModifier, area->mapToScene(QPointF(32.5, 4)).toPoint());
        QObject* apply = slider->findChild<QObject*>(QStringLiteral("applyTimer"));
        QVERIFY(apply);
        // 32.5 pixels on the 30-pixel scale would pass 100, so the single request is clamped to
        // 100 and the handle sits at the end, at 30. The request goes out through applyTimer,
        // hence the polling.
        QTRY_COMPARE(m_volume->volumeRequests, QList<int>{100});
        QCOMPARE(m_volume->muteRequests, QList<bool>{false}); // setting a volume unmutes
        QCOMPARE(slider->property("handlePosition").toReal(), 30.0);

        // A double click mutes and sets no volume.
        m_volume->volumeRequests.clear();
        // The double click sends a mute request.
        QTest::mouseDClick(m_window.get(), Qt::LeftButton, Qt::NoModifier, area->mapToScene(QPointF(3, 4)).toPoint());
        QCOMPARE(m_volume->muteRequests.last(), true);
        // The volume the clicks asked for is dropped: the timer that would set it is stopped.
        QVERIFY(!apply->property("running").toBool());
        // Pending events are processed so that a late timer tick would have added a request.
        QCoreApplication::processEvents();
        QVERIFY(m_volume->volumeRequests.isEmpty());
    }

    void scrollBarShowsOnlyForLongContent()
    {
        QQuickItem* shortBar = item("shortScrollBar");
        QVERIFY(!shortBar->isVisible());
        // visibilityOverride forces the short bar to show.
        shortBar->setProperty("visibilityOverride", true);
        QVERIFY(shortBar->isVisible());

        QQuickItem* bar = item("scrollBar");
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->width(), 11.0);
        QQuickItem* slider = bar->findChild<QQuickItem*>(QStringLiteral("slider"));
        QCOMPARE(slider->height(), 30.0); // 100 of 2000 would be 5 pixels
        // The slider inside the 11-pixel bar is 6 pixels wide.
        QCOMPARE(slider->width(), 6.0);
    }

    void scrollBarFollowsAndMovesTheContent()
    {
        QQuickItem* list = item("list");
        QQuickItem* bar = item("scrollBar");
        QQuickItem* slider = bar->findChild<QQuickItem*>(QStringLiteral("slider"));
        QSignalSpy ended(bar, SIGNAL(scrollEnded()));

        const qreal contentHeight = list->property("contentHeight").toReal();
        // Scrolls halfway: the content can travel its height less the 100-pixel view.
        list->setProperty("contentY", (contentHeight - 100) / 2);
        QCOMPARE(slider->y(), 35.0); // half of the 70 pixels the slider travels
        QCOMPARE(slider->opacity(), 0.7);
        // Opacity starts at 0.7 while moving and fades to zero once the content rests.
        QTRY_COMPARE(slider->opacity(), 0.0); // fades once the content rests

        const QPoint at = bar->mapToScene(QPointF(5, 80)).toPoint();
        QTest::mouseClick(m_window.get(), Qt::LeftButton, Qt::NoModifier, at);
        // A click on the bar ends a scroll at once.
        QCOMPARE(ended.count(), 1);
        const qreal ratio = bar->property("areaHeightRatio").toReal();
        // The click 80 pixels down moves the content to 80 divided by the bar's area height ratio,
        // scaled by the travel over the content height.
        QCOMPARE(list->property("contentY").toReal(), (80 / ratio) * (contentHeight - 100) / contentHeight);
    }

    void horizontalScrollBar()
    {
        QQuickItem* wide = item("wide");
        QQuickItem* bar = item("hScrollBar");
        QQuickItem* slider = bar->findChild<QQuickItem*>(QStringLiteral("slider"));
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->height(), 11.0);
        // 150 visible of 600 content is a ratio of 0.25, and 0.25 of the 150-pixel bar is 37.5.
        QCOMPARE(slider->width(), 37.5);
        QCOMPARE(slider->height(), 6.0);
        QSignalSpy ended(bar, SIGNAL(scrollEnded()));
        const QPoint at = bar->mapToScene(QPointF(100, 5)).toPoint();
        QTest::mouseClick(m_window.get(), Qt::LeftButton, Qt::NoModifier, at);
        QCOMPARE(ended.count(), 1);
        // A click at x=100 moves the content to 100/0.25 × (600−150)/600 = 400 × 0.75 = 300.
        QCOMPARE(wide->property("contentX").toReal(), (100 / 0.25) * (600 - 150) / 600.0);
        // The slider sits at the visible area's x position, scaled from its 0.75 range onto the
        // 112.5 pixels the slider travels, and rounded to a whole pixel.
        QCOMPARE(slider->x(), qRound(wide->property("visibleArea").value<QObject*>()->property("xPosition").toReal()
                                     / 0.75 * (150 - 37.5)) * 1.0);
    }

    void badges_data()
    {
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<bool>("plate");
        // Drawn badges show their plate; the picture badge shows the provider's 18×18 image
        // instead.
        QTest::newRow("drawn") << "badge" << QSizeF(15, 13) << true;
        QTest::newRow("drawn with border") << "borderedBadge" << QSizeF(16, 14) << true;
        QTest::newRow("picture") << "imageBadge" << QSizeF(18, 18) << false;
    }
    void badges()
    {
        QFETCH(QString, badge);
        QFETCH(QSizeF, size);
        QFETCH(bool, plate);
        QQuickItem* target = item(badge.toLatin1().constData());
        QCOMPARE(target->size(), size);
        QCOMPARE(target->findChild<QQuickItem*>(QStringLiteral("badgePlate"))->isVisible(), plate);
        QQuickItem* picture = target->findChild<QQuickItem*>(QStringLiteral("badgeImage"));
        QCOMPARE(picture->isVisible(), !plate);
        // A picture badge has to wait for the provider's image to finish loading.
        if (!plate)
            QTRY_COMPARE(picture->property("status").toInt(), 1); // Image.Ready
    }
};

HARNESS_TEST_MAIN(TestControlLibrary)
#include "tst_control_library.moc"
