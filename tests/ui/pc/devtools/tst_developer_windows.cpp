// The developer windows: the XMPP debug console over the simulated session's client, the session debug window,
// the style view and the call debug window.

#include "qt_message_capture.h"
#include "screenshot.h"

#include "Utils/shared_qml_engine.h"
#include "libqml/components/Xmpp/xmpp_debug_console.h"
#include "libqml/components/call_debug_window.h"
#include "libqml/components/session_debug_window.h"
#include "libqml/components/style_view.h"
#include "libqml/style.h"

#include <harness/test_case.h>

#include <Orbic/MediaEngine/Rivedo/MediaHandler.h>
#include <Orbic/MediaEngine/WebRTC/CallDebugInfo.h>
#include <Orbic/Sessions/SessionModel.h>
#include <Orbic/Sessions/SubSession.h>
#include <Orbic/Settings.h>
#include <Orbic/Testing/DevtoolsDriver.h>
#include <Orbic/Testing/Driver.h>

#include <QDir>
#include <QFile>
#include <QJSValue>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QStringListModel>
#include <QXmppAdditions.h>
#include <QXmppDebugStream.h>
#include <QXmppClient.h>

#include <memory>

namespace {

// Opens the protected slot of the console the way the scene does.
bool runScript(QML::XmppDebugConsole* console, const QUrl& url)
{
    // invokeMethod finds the slot by name through the meta-object, so it is reachable even though
    // it is not public. It returns false when no slot named runScript takes a QUrl, and the
    // callers check that with QVERIFY.
    return QMetaObject::invokeMethod(console, "runScript", Q_ARG(QUrl, url));
}

// Items that loaders and repeaters made are not QObject children of the scene: search the item tree.
QQuickItem* findItem(QQuickItem* item, const QString& name)
{
    // A null item, such as a root that failed to load, gives null instead of crashing. The search
    // is depth-first in tree order, so if names repeat, the first match in that order wins.
    if (!item)
        return nullptr;
    if (item->objectName() == name)
        return item;
    // childItems is the visual child list, so it includes items made by Loader and Repeater whose
    // QObject parent is somewhere else.
    const QList<QQuickItem*> children = item->childItems();
    for (QQuickItem* child : children) {
        if (QQuickItem* found = findItem(child, name))
            return found;
    }
    return nullptr;
}

// The check boxes and buttons of a scene (Controls 1 types, named after their QML type).
void collectControls(QQuickItem* item, QList<QQuickItem*>* controls)
{
    // Types defined in QML get a generated class name with a suffix after "_QMLTYPE", so a prefix
    // match finds every instance whatever the suffix is.
    const QByteArray type = item->metaObject()->className();
    if (type.startsWith("CheckBox_QMLTYPE") || type.startsWith("Button_QMLTYPE")) {
        controls->append(item);
        // A matched control is not searched further, so any items inside a CheckBox or Button are
        // not collected as extra controls, and each control counts once in the layout test.
        return;
    }
    const QList<QQuickItem*> children = item->childItems();
    for (QQuickItem* child : children)
        collectControls(child, controls);
}

// Builds a call object from the given id. Each test gives a different id and then marks the call
// in-call with setCallActive before making a window for it.
Orbic::MediaEngine::Call activeCall(int id)
{
    Orbic::MediaEngine::Call call(new Orbic::MediaEngine::CallBasePtr(id, false));
    return call;
}

} // namespace

// Each test makes its own windows and records them in m_windows, directly or through track.
// cleanup deletes them and fails the test if Qt reported any warning, critical or fatal message in
// the meantime.
class TestDeveloperWindows : public Harness::TestCase
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The shared QML engine helper and the Style are made once for the whole run, and every
        // test uses them; the style view tests reach the style through m_style.
        m_engine.reset(new Utils::SharedQmlEngineHelper(nullptr));
        m_style.reset(new QML::Style);
    }
    void cleanupTestCase()
    {
        // Released in the reverse order of their creation in initTestCase.
        m_style.reset();
        m_engine.reset();
    }
    void init()
    {
        Harness::TestCase::init();
        // Points user settings at the test's data directory, so whatever the windows read and
        // write there stays with the test.
        Orbic::Settings::setPath(Orbic::Settings::UserSettings, dataDir());
        // Capture starts after the harness init, so only messages from the test body and its
        // windows are recorded. It stays Qt's message handler until it is reset in cleanup.
        m_warnings.reset(new TestSupport::QtWarningCapture);
    }
    void cleanup()
    {
        // A QPointer becomes null when a test has already destroyed its window (the style view
        // closes itself on Escape), and deleting null does nothing.
        for (const QPointer<QWindow>& window : m_windows)
            delete window.data();
        m_windows.clear();
        // Runs the deleteLater calls queued while the windows were torn down, so warnings raised
        // during their destruction are still captured.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The list is copied out before the capture is destroyed.
        const QStringList warnings = m_warnings->warnings();
        // QFAIL returns from cleanup, so the capture must be reset (putting back the previous
        // handler) and the harness cleanup run before the check.
        m_warnings.reset();
        Harness::TestCase::cleanup();
        // Every captured message goes into one failure line; for example, the two messages "a" and
        // "b" give "Qt warnings: a | b".
        if (!warnings.isEmpty())
            QFAIL(qPrintable(QStringLiteral("Qt warnings: ") + warnings.join(QStringLiteral(" | "))));
    }

    // ---- XMPP debug console ------------------------------------------------------------------------------------
    void consoleWithoutStreamIsNotReady()
    {
        // No stream is attached to this client, so the console is built without one.
        QXmppClient client;
        auto* console = track(new QML::XmppDebugConsole(&client, nullptr));
        QVERIFY(!console->isReady());
        // With the default level of -1, logged accepts the text at any level.
        QVERIFY(logged(QStringLiteral("Xmpp debug console is not ready for action.")));
        QCOMPARE(console->title(), QStringLiteral("Debug Console"));
    }

    void consoleShowsStreamTraffic()
    {
        // Unlike the test above, the stream is attached before the console is built, because
        // readiness is decided at construction.
        QXmppClient client;
        QObject* stream = attachStream(&client);
        auto* console = track(new QML::XmppDebugConsole(&client, nullptr));
        QVERIFY(console->isReady());
        QVERIFY(logged(QStringLiteral("Xmpp debug console is ready. for action.")));
        // The spy is made after construction, so only the two updates caused below are counted.
        QSignalSpy traffic(console, &QML::XmppDebugConsole::trafficUpdate);
        QQuickItem* root = console->rootObject();
        // Pressing "Send" and "Receive" goes through the stream and comes back as traffic.
        QMetaObject::invokeMethod(root, "sendData", Q_ARG(QString, QStringLiteral("<presence/>")));
        // Both calls are direct, and both counts are checked at once with no waiting, so the
        // updates must have arrived by the time invokeMethod returns.
        QMetaObject::invokeMethod(root, "receiveData", Q_ARG(QString, QStringLiteral("<message><body>hi</body></message>")));
        QCOMPARE(traffic.count(), 2);
        // The first argument of trafficUpdate is the logger message type, so the order of the
        // signals follows the order of the calls.
        QCOMPARE(traffic.at(0).at(0).toInt(), int(QXmppLogger::SentMessage));
        QCOMPARE(traffic.at(1).at(0).toInt(), int(QXmppLogger::ReceivedMessage));
        // The root exposes the traffic model as a QObject property, and its row count is read
        // through the property system.
        auto* model = root->property("trafficModel").value<QObject*>();
        QVERIFY(model);
        QCOMPARE(model->property("count").toInt(), 2);
        // Only attaching the stream matters here; its pointer is not used again.
        Q_UNUSED(stream);
        console->showAndActivate();
        QVERIFY(QTest::qWaitForWindowExposed(console));
        // saveScreenshot writes nothing unless PARLANCE_SCREENSHOT_DIR is set, so the screenshot
        // calls cost nothing in a normal run.
        TestSupport::saveScreenshot(console, QStringLiteral("XmppDebugConsole"));
    }

    void consoleHoldsEveryControlAtItsOpeningSize()
    {
        QXmppClient client;
        attachStream(&client);
        auto* console = track(new QML::XmppDebugConsole(&client, nullptr));
        console->showAndActivate();
        QVERIFY(QTest::qWaitForWindowExposed(console));
        QQuickItem* root = console->rootObject();
        // The window opens at the scene's size, at least the console's 800 × 600.
        QVERIFY(console->width() >= 800 && console->height() >= 600);
        // QTRY_COMPARE because the root may take its size from the window only after exposure.
        QTRY_COMPARE(QSizeF(root->width(), root->height()), QSizeF(console->size()));

        // Every check box and button lies whole inside the window, not over another control.
        QList<QQuickItem*> controls;
        collectControls(root, &controls);
        // A bool adds 0 or 1, so boxes counts the check boxes among the collected controls.
        int boxes = 0;
        for (QQuickItem* control : qAsConst(controls))
            boxes += QByteArray(control->metaObject()->className()).startsWith("CheckBox");
        // Five check boxes out of nine controls means four buttons.
        QCOMPARE(boxes, 5);
        QCOMPARE(controls.size(), 9);
        // The scene's coordinates start at the window's top-left corner, so the window area is the
        // origin plus the window size.
        const QRectF window(QPointF(0, 0), QSizeF(console->size()));
        QList<QRectF> placed;
        for (QQuickItem* control : qAsConst(controls)) {
            // mapRectToScene adds the offsets of every ancestor. For example, a control at 10,20
            // inside a row placed at 0,540 maps to 10,560.
            const QRectF area = control->mapRectToScene(QRectF(0, 0, control->width(), control->height()));
            // The failure message gives the control's text and its scene rectangle, so a failed
            // check names the control at fault.
            const QString where = QStringLiteral("%1 at %2,%3 %4x%5")
                                      .arg(control->property("text").toString())
                                      .arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height());
            // An empty area would pass the containment and overlap checks trivially, so it is
            // rejected first.
            QVERIFY2(!area.isEmpty() && window.contains(area), qPrintable(where));
            // Each control is compared only with those already placed, so every pair is checked
            // once: 36 comparisons for 9 controls.
            for (const QRectF& other : qAsConst(placed))
                QVERIFY2(!other.intersects(area), qPrintable(where));
            placed.append(area);
        }
        // The traffic list keeps its full height.
        QQuickItem* list = findItem(root, QStringLiteral("trafficList"));
        QVERIFY(list);
        // The list's height at the opening size; the resize below must take exactly the lost
        // height from it.
        QCOMPARE(list->height(), 400.0);
        TestSupport::saveScreenshot(console, QStringLiteral("XmppDebugConsoleControls"));

        // A smaller window takes the room from the traffic list; the controls stay inside.
        console->resize(console->width(), console->height() - 150);
        QTRY_COMPARE(root->height(), qreal(console->height()));
        QTRY_COMPARE(list->height(), 250.0);
        for (QQuickItem* control : qAsConst(controls)) {
            const QRectF area = control->mapRectToScene(QRectF(0, 0, control->width(), control->height()));
            // After the resize only containment is checked again; overlap is not.
            QVERIFY2(QRectF(QPointF(0, 0), QSizeF(console->size())).contains(area),
                     qPrintable(control->property("text").toString()));
        }
    }

    // Each row logs one stanza of a given type and names the single line the console should show
    // for it.
    void filterRules_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("stanza");
        QTest::addColumn<QString>("cleared"); // box to clear first, or empty
        QTest::addColumn<QString>("expected"); // the row's text, or empty for the stanza itself
        const int sent = int(QXmppLogger::SentMessage);
        const int received = int(QXmppLogger::ReceivedMessage);
        // The namespace is written in a different case and is still dropped.
        QTest::newRow("vcard any case") << sent << "<iq><vCard xmlns='VCARD-temp'/></iq>" << "" << "Dropped vcard stanza.";
        QTest::newRow("vcard box cleared") << sent << "<iq><vCard xmlns='vcard-temp'/></iq>" << "vcardBox" << "";
        // The stanza has both the private-storage namespace and vcard-temp. The private-storage
        // message wins, and the next row shows that the vcard message appears once privateBox is
        // cleared.
        QTest::newRow("private storage wins") << received << "<q xmlns='private-storage'><vcard-temp/></q>" << ""
                                              << "Dropped private-storage stanza.";
        QTest::newRow("vcard when private cleared") << received << "<q xmlns='private-storage'><vcard-temp/></q>"
                                                    << "privateBox" << "Dropped vcard stanza.";
        QTest::newRow("disco items") << received << "<query xmlns='http://jabber.org/protocol/disco#items'/>" << ""
                                     << "Dropped disco#info & disco#items stanzas.";
        QTest::newRow("pubsub") << sent << "<pubsub xmlns='http://jabber.org/protocol/pubsub'/>" << ""
                                << "Dropped pubsub stanza.";
        // Information and debug messages are shown as they are, even when they contain a filtered
        // namespace.
        QTest::newRow("info never filtered") << int(QXmppLogger::InformationMessage) << "vcard-temp" << "" << "";
        QTest::newRow("debug never filtered") << int(QXmppLogger::DebugMessage) << "pubsub jabber.org/protocol/pubsub"
                                              << "" << "";
        // A stanza that matches no rule is shown unchanged.
        QTest::newRow("plain message") << received << "<message><body>x</body></message>" << "" << "";
    }
    void filterRules()
    {
        QFETCH(int, type);
        QFETCH(QString, stanza);
        QFETCH(QString, cleared);
        QFETCH(QString, expected);
        QXmppClient client;
        attachStream(&client);
        auto* console = track(new QML::XmppDebugConsole(&client, nullptr));
        QQuickItem* root = console->rootObject();
        // cleared holds the objectName of a check box, found through the QObject tree under the
        // root.
        if (!cleared.isEmpty()) {
            QObject* box = root->findChild<QObject*>(cleared);
            QVERIFY(box);
            // The property is set directly, without a click; the check only needs the filter state
            // to change.
            box->setProperty("checked", false);
        }
        // The console gets the stanza through the client's logMessage signal, with the type taken
        // from the data row.
        emit client.logMessage(QXmppLogger::MessageType(type), stanza);
        auto* model = root->property("trafficModel").value<QObject*>();
        // Each logged message gives exactly one row, either the stanza itself or its replacement
        // text.
        QCOMPARE(model->property("count").toInt(), 1);
        QVariant text;
        QVariant row;
        // trafficText and trafficRow are QML functions, so their argument and return value go
        // through QVariant.
        QMetaObject::invokeMethod(root, "trafficText", Q_RETURN_ARG(QVariant, text), Q_ARG(QVariant, 0));
        QMetaObject::invokeMethod(root, "trafficRow", Q_RETURN_ARG(QVariant, row), Q_ARG(QVariant, 0));
        QCOMPARE(text.toString(), expected.isEmpty() ? stanza : expected);
        if (!expected.isEmpty())
            QCOMPARE(row.toString(), QStringLiteral("INFO:  ") + expected);
    }

    void scripts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("logLine");
        // A missing file, a zero-length file and a directory are all turned away with the same
        // line.
        QTest::newRow("missing") << "missing" << "Not file or size 0";
        QTest::newRow("empty") << "empty" << "Not file or size 0";
        QTest::newRow("folder") << "folder" << "Not file or size 0";
        // This file has bytes but no script text, so it passes the size check and fails later with
        // its own line.
        QTest::newRow("only a byte-order mark") << "bom" << "Empty script file.";
        QTest::newRow("runs") << "good" << "";
    }
    void scripts()
    {
        QFETCH(QString, kind);
        QFETCH(QString, logLine);
        QXmppClient client;
        // The returned stream is kept because the test counts its emulated signal.
        QObject* stream = attachStream(&client);
        auto* console = track(new QML::XmppDebugConsole(&client, nullptr));
        QSignalSpy scriptData(console, &QML::XmppDebugConsole::runScritpData);
        QSignalSpy emulated(stream, SIGNAL(emulated(bool, QString)));
        QVERIFY(QDir().mkpath(dataDir()));
        // Every case uses script.xs in the data directory, except the folder case, which passes
        // the directory itself.
        QString path = dataDir() + QStringLiteral("/script.xs");
        if (kind == QLatin1String("folder")) {
            path = dataDir();
        } else if (kind != QLatin1String("missing")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The bom case writes only the three-byte mark, so the file is not empty yet holds no
            // script.
            if (kind == QLatin1String("bom"))
                file.write("\xEF\xBB\xBF");
            else if (kind == QLatin1String("good"))
                file.write("send: <presence/>\nrecv: <iq type='result'/>\n");
        }
        QVERIFY(runScript(console, QUrl::fromLocalFile(path)));
        // The run line is logged at level 0 in every case, even for a missing path, while the
        // rejection lines are expected at level 4.
        QVERIFY(logged(QStringLiteral("run script: ") + QUrl::fromLocalFile(path).toLocalFile(), 0));
        if (logLine.isEmpty()) {
            QCOMPARE(scriptData.count(), 1);
            // The signal carries the file name without its directory.
            QCOMPARE(scriptData.at(0).at(0).toString(), QStringLiteral("script.xs"));
            QCOMPARE(emulated.count(), 2);
        } else {
            QVERIFY(logged(logLine, 4));
            QCOMPARE(scriptData.count(), 0);
            QCOMPARE(emulated.count(), 0);
        }
    }

    void closeOnSignOutCloses()
    {
        QXmppClient client;
        attachStream(&client);
        QPointer<QML::XmppDebugConsole> console = track(new QML::XmppDebugConsole(&client, nullptr));
        console->showAndActivate();
        QVERIFY(QTest::qWaitForWindowExposed(console));
        // Called by name through the meta-object, as the sign-out signal would call it.
        QMetaObject::invokeMethod(console, "closeOnSignOut");
        QVERIFY(logged(QStringLiteral("App signed out, closing debug window."), 1));
        // The console may be hidden or deleted later; once deferred deletes have run, either
        // result passes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!console || !console->isVisible());
    }

    // ---- session debug window -----------------------------------------------------------------------------------
    void sessionWindowFollowsItsModel()
    {
        auto* window = track(new QML::SessionDebugWindow(nullptr));
        // Loading fails the test at once; the true argument is passed as the other windows'
        // loaders use it.
        QVERIFY(window->loadQML(QStringLiteral("qrc:/windows/SessionDebugWindow/SessionDebugWindow.qml"), true));
        QCOMPARE(window->minimumWindowSize(), QSize(480, 100));
        QSignalSpy changed(window, &QML::SessionDebugWindow::modelChanged);
        // The sub-sessions are declared before the model and live to the end of the test, so the
        // model never points at destroyed ones.
        Orbic::Sessions::SubSession sip(Orbic::Sessions::SubSession::SIP, true, QStringLiteral("sip.example"));
        Orbic::Sessions::SubSession xmpp(Orbic::Sessions::SubSession::XMPP, true, QStringLiteral("xmpp.example"));
        auto* model = new Orbic::Sessions::SessionModel({&sip, &xmpp});
        window->setModel(model);
        // Setting the same model again must not emit modelChanged a second time, so the count
        // stays at 1.
        window->setModel(model); // the same model again changes nothing
        QCOMPARE(changed.count(), 1);
        QCOMPARE(window->sessionModel(), static_cast<QAbstractItemModel*>(model));
        QQuickItem* root = window->rootObject();
        auto* label = root->findChild<QObject*>(QStringLiteral("countLabel"));
        // The label reads the model's row count: two sub-sessions give "Sessions: 2".
        QCOMPARE(label->property("text").toString(), QStringLiteral("Sessions: 2"));
        window->showAndActivate();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        TestSupport::saveScreenshot(window, QStringLiteral("SessionDebugWindow"));
        // The test owns the model. Deleting it must make the window drop it by itself, emit
        // modelChanged again and update the label to 0.
        delete model;
        QCOMPARE(changed.count(), 2);
        QCOMPARE(window->sessionModel(), static_cast<QAbstractItemModel*>(nullptr));
        QCOMPARE(label->property("text").toString(), QStringLiteral("Sessions: 0"));
    }

    // ---- style view ---------------------------------------------------------------------------------------------
    void styleViewFontRowAndEscape()
    {
        // open returns the single live view; the second call below shows that no second window is
        // made.
        QPointer<QML::StyleView> view = QML::StyleView::open();
        // Recorded so that cleanup deletes the view if the test fails before Escape closes it.
        m_windows.emplace_back(view.data());
        QCOMPARE(QML::StyleView::current(), view.data());
        QCOMPARE(QML::StyleView::open(), view.data()); // one at a time
        QVERIFY(QTest::qWaitForWindowExposed(view));
        QCOMPARE(view->title(), QStringLiteral("Style view"));
        QVERIFY(!view->fontSelectorVisible());
        QQuickItem* root = view->rootObject();
        QCOMPARE(root->property("exportName").toString(), QStringLiteral("colors.csv"));
        // Ctrl+Alt+Shift+F toggles the font row, and exportName changes with it between colors.csv
        // and style.csv.
        QTest::keyClick(view.data(), Qt::Key_F, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
        QVERIFY(view->fontSelectorVisible());
        QCOMPARE(root->property("exportName").toString(), QStringLiteral("style.csv"));
        QTest::keyClick(view.data(), Qt::Key_F, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
        QVERIFY(!view->fontSelectorVisible());
        // A change of the theme's font shows the font row.
        const QString family = m_style->fontFamily();
        // Changing the style's font shows the font row. The original family is put back right
        // after, because the style object is shared by later tests.
        m_style->setFontFamily(QStringLiteral("DejaVu Sans"));
        QVERIFY(view->fontSelectorVisible());
        m_style->setFontFamily(family);
        TestSupport::saveScreenshot(view, QStringLiteral("StyleView"));
        // Escape destroys the view, so a matching release would go to a window that no longer
        // exists.
        QTest::keyPress(view.data(), Qt::Key_Escape); // no release: the window is gone by then
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The QPointer is null only after the deferred delete has run, and current must be cleared
        // at the same time.
        QVERIFY(!view);
        QVERIFY(!QML::StyleView::current());
    }

    void styleViewExportsAndImportsColours()
    {
        QPointer<QML::StyleView> view = QML::StyleView::open();
        m_windows.emplace_back(view.data());
        // Uses the first colour name to check the round trip: export, invert, then import must
        // restore it exactly.
        const QString name = m_style->colorNames().first();
        const QColor original = m_style->getColor(name);
        QVERIFY(QDir().mkpath(dataDir()));
        const QString file = dataDir() + QStringLiteral("/colors.csv");
        // Emitting the view's signals directly runs the same handlers the scene's buttons trigger.
        emit view->exportCsv(QUrl::fromLocalFile(file), false);
        QVERIFY(QFile::exists(file));
        m_style->invertAll();
        QVERIFY(m_style->getColor(name) != original);
        emit view->importCsv(QUrl::fromLocalFile(file));
        QCOMPARE(m_style->getColor(name), original);
    }

    // ---- call debug window --------------------------------------------------------------------------------------
    void callWindowSceneFollowsMediaHandler_data()
    {
        QTest::addColumn<bool>("webRtc");
        QTest::newRow("WebRTC") << true;
        QTest::newRow("other engine") << false;
    }
    void callWindowSceneFollowsMediaHandler()
    {
        QFETCH(bool, webRtc);
        // Each call test uses its own call id and makes the call active before any window exists.
        Orbic::MediaEngine::Call call = activeCall(7);
        setCallActive(call);
        Orbic::MediaEngine::Rivedo::MediaHandler other;
        // For the other-engine row, a Rivedo handler is put in place of the call's own. The
        // handler lives on the stack, so the window is closed and deleted before the test returns.
        if (!webRtc)
            Orbic::Testing::DevtoolsDriver::setMediaHandler(call, &other);
        QPointer<QML::CallDebugWindow> window = QML::CallDebugWindow::create(call);
        m_windows.emplace_back(window.data());
        QCOMPARE(window->isWebRtcCall(), webRtc);
        // Only a WebRTC call gets a statistics object.
        QCOMPARE(window->debugInfo() != nullptr, webRtc);
        QVERIFY(window->showDebugInfo());
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->title(), QStringLiteral("Call Debug Info"));
        QQuickItem* root = window->rootObject();
        // The root's objectName shows which scene was loaded for the engine in use.
        QCOMPARE(root->objectName(), webRtc ? QStringLiteral("webRtcScene") : QStringLiteral("engineScene"));
        TestSupport::saveScreenshot(window, webRtc ? QStringLiteral("CallDebugWebRTC") : QStringLiteral("CallDebugEngine"));

        // Ctrl+Alt+Shift+R switches the rendering only on a WebRTC call.
        const int before = Orbic::Testing::DevtoolsDriver::renderingSwitches(call);
        QTest::keyClick(window.data(), Qt::Key_R, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
        // The expected count rises by 1 for WebRTC and by 0 otherwise, so the same key press tests
        // both rows.
        QCOMPARE(Orbic::Testing::DevtoolsDriver::renderingSwitches(call), before + (webRtc ? 1 : 0));

        if (webRtc) {
            // F5 reads the statistics again.
            const int refreshes = window->debugInfo()->refreshCount();
            // F5 must make exactly one more refresh.
            QTest::keyClick(window.data(), Qt::Key_F5);
            QCOMPARE(window->debugInfo()->refreshCount(), refreshes + 1);
            QQuickItem* row = findItem(root, QStringLiteral("row_sendVidCodecName"));
            QVERIFY(row);
            // Rows show their text as "name : value", here "sendVidCodecName : VP8".
            QCOMPARE(row->property("text").toString(), QStringLiteral("sendVidCodecName : VP8"));
            // Setting the error through the driver must reach the scene's lastError item without a
            // refresh.
            Orbic::Testing::DevtoolsDriver::setLastError(window->debugInfo(), QStringLiteral("engine busy"));
            QCOMPARE(root->findChild<QObject*>(QStringLiteral("lastError"))->property("text").toString(),
                     QStringLiteral("engine busy"));
        }
        // After closing and running deferred deletes the QPointer must be null, so closing the
        // window destroys it.
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window);
    }

    void everyListedStatisticExists()
    {
        // The scene's lists name the statistics object's properties; a typo would show an empty value.
        Orbic::MediaEngine::Call call = activeCall(3);
        setCallActive(call);
        // A real statistics object, whose meta-object is checked against every name the scene
        // lists.
        Orbic::MediaEngine::WebRTC::CallDebugInfo info(call);
        QQmlEngine engine;
        QQmlComponent component(&engine);
        // The names are read straight from the JS list the scene uses, through a one-line probe
        // component in a separate engine.
        component.setData("import QtQuick 2.3\nimport \"qrc:/windows/CallDebug/CallDebugProperties.js\" as P\n"
                          "QtObject { property var boxes: P.webRtcBoxes }",
                          QUrl(QStringLiteral("qrc:/windows/CallDebug/Probe.qml")));
        std::unique_ptr<QObject> probe(component.create());
        QVERIFY2(probe, qPrintable(component.errorString()));
        // The JS array comes back as a QJSValue; toVariant turns arrays into QVariantList and
        // objects into QVariantMap.
        const QVariantList boxes = probe->property("boxes").value<QJSValue>().toVariant().toList();
        QCOMPARE(boxes.size(), 9);
        int rows = 0;
        for (const QVariant& box : boxes) {
            for (const QVariant& row : box.toMap().value(QStringLiteral("rows")).toList()) {
                const QString name = row.toMap().value(QStringLiteral("name")).toString();
                // Rows without a name are skipped and not counted.
                if (name.isEmpty())
                    continue;
                ++rows;
                // The property must be declared and must give a valid value; a declared property
                // with no readable value would still show empty.
                QVERIFY2(info.metaObject()->indexOfProperty(name.toLatin1().constData()) >= 0, qPrintable(name));
                QVERIFY2(info.property(name.toLatin1().constData()).isValid(), qPrintable(name));
            }
        }
        // At least as many named rows as statistic names, so no statistic can be left out of the
        // lists.
        QVERIFY(rows >= Orbic::MediaEngine::WebRTC::CallDebugInfo::statisticNames().size());
    }

    void callWindowColumnsFollowWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        // The column count changes at the 800 boundary: 799 gives 2, 800 gives 3, and 1200 gives
        // 4.
        QTest::newRow("400") << 400 << 2;
        QTest::newRow("799") << 799 << 2;
        QTest::newRow("800") << 800 << 3;
        QTest::newRow("1200") << 1200 << 4;
    }
    void callWindowColumnsFollowWidth()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        Orbic::MediaEngine::Call call = activeCall(4);
        setCallActive(call);
        QPointer<QML::CallDebugWindow> window = QML::CallDebugWindow::create(call);
        m_windows.emplace_back(window.data());
        QVERIFY(window->showDebugInfo());
        // Only the root's width is changed, not the window's, so the value depends on the root
        // width alone.
        window->rootObject()->setWidth(width);
        QCOMPARE(window->rootObject()->property("columns").toInt(), columns);
    }

    void numberFieldAppliesOnReturnAndEnter_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        // Enter is the keypad key; both keys must apply the value in the same way.
        QTest::newRow("Enter") << int(Qt::Key_Enter);
    }
    void numberFieldAppliesOnReturnAndEnter()
    {
        QFETCH(int, key);
        Orbic::MediaEngine::Call call = activeCall(5);
        setCallActive(call);
        QPointer<QML::CallDebugWindow> window = QML::CallDebugWindow::create(call);
        m_windows.emplace_back(window.data());
        QVERIFY(window->showDebugInfo());
        QVERIFY(QTest::qWaitForWindowActive(window));
        QQuickItem* field = findItem(window->rootObject(), QStringLiteral("number_NsModes"));
        QVERIFY(field);
        QQuickItem* input = findItem(field, QStringLiteral("numberInput"));
        QVERIFY(input);
        // Focusing the input shows the field's apply control, which the next line requires.
        input->forceActiveFocus();
        QVERIFY(field->property("applyVisible").toBool());
        QTest::keyClick(window.data(), Qt::Key_4);
        // After typing 4, the key must store 4 on the statistics object, hide the apply control
        // and empty the field.
        QTest::keyClick(window.data(), Qt::Key(key));
        QCOMPARE(window->debugInfo()->property("NsModes").toInt(), 4);
        QVERIFY(!field->property("applyVisible").toBool());
        QCOMPARE(field->property("text").toString(), QString());
        // The engine keeps the mode across a refresh.
        window->debugInfo()->init();
        QCOMPARE(window->debugInfo()->property("NsModes").toInt(), 4);
    }

private:
    // Records the window for cleanup and returns the same pointer with its own type, so a test can
    // make and record a window in one expression.
    template <typename W>
    W* track(W* window)
    {
        m_windows.emplace_back(window);
        return window;
    }
    QObject* attachStream(QXmppClient* client);
    void setCallActive(const Orbic::MediaEngine::Call& call);
    // Looks through the harness log for a record with exactly this text; a negative level accepts
    // any level.
    bool logged(const QString& text, int level = -1)
    {
        const auto records = log().records();
        for (const auto& record : records) {
            if (record.text == text && (level < 0 || record.level == level))
                return true;
        }
        return false;
    }

    std::unique_ptr<Utils::SharedQmlEngineHelper> m_engine;
    std::unique_ptr<QML::Style> m_style;
    std::unique_ptr<TestSupport::QtWarningCapture> m_warnings;
    // QPointer, so windows that tests already destroyed show up as null in cleanup.
    std::vector<QPointer<QWindow>> m_windows;
};

QObject* TestDeveloperWindows::attachStream(QXmppClient* client)
{
    // The returned stream is the object whose emulated signal the scripts test counts.
    return QXmppDebugStream::attach(client);
}

void TestDeveloperWindows::setCallActive(const Orbic::MediaEngine::Call& call)
{
    // Every call window test calls this before making the window.
    Orbic::Testing::DevtoolsDriver::setCallState(call, Orbic::MediaEngine::CallBasePtr::InACall);
}

HARNESS_TEST_MAIN(TestDeveloperWindows)
#include "tst_developer_windows.moc"
