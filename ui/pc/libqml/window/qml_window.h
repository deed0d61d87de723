#pragma once

#include "Utils/help_interface.h"

#include <QFont>
#include <QKeySequence>
#include <QList>
#include <QMap>
#include <QPair>
#include <QPointer>
#include <QQmlContext>
#include <QQuickView>
#include <QSize>

class QMenu;
class QQmlComponent;
class QQmlImageProviderBase;
class QTimer;

namespace QML {
class QmlHelper;
}
namespace Utils {
class Functor;
class TextFieldActionsHandler;
}

namespace QML {

// Base of every QML window: a view on the shared engine whose scene sees the window itself as its context object,
// so every property of the window is a bare name in QML. It installs the application shortcuts and the
// close-window key, asks handleClose() before it closes (and then deletes itself), keeps itself on top when the
// setting says so, pops up native menus for its scene, forwards language changes to the scene's translated texts,
// repaints itself after the application becomes active again and switches full screen on request.
class Window : public Utils::QmlHelpInterface
{
    Q_OBJECT
    Q_PROPERTY(bool alwaysOnTop READ alwaysOnTop WRITE setAlwaysOnTop NOTIFY alwaysOnTopChanged)
    Q_PROPERTY(bool isFullscreen READ isFullscreen NOTIFY isFullscreenChanged)
    Q_PROPERTY(QString languageChangeProperty READ languageChangeProperty NOTIFY languageChanged)
    Q_PROPERTY(QObject* rootWindow READ rootWindow CONSTANT)
    Q_PROPERTY(QObject* rootView READ rootWindow CONSTANT)
    Q_PROPERTY(QObject* rootObject READ rootObjectAsQObject CONSTANT)
    Q_PROPERTY(QObject* dornStyle READ dornStyle CONSTANT)
    Q_PROPERTY(QObject* qmlHelper READ qmlHelperObject CONSTANT)
    Q_PROPERTY(QObject* textFieldActionsHandler READ textFieldActionsHandler CONSTANT)
    Q_PROPERTY(bool altPressed READ altPressed WRITE setAltPressed NOTIFY altPressedChanged)
    Q_PROPERTY(QString windowTitle2 READ windowTitle2 WRITE setWindowTitle2 NOTIFY windowTitle2Changed)

public:
    // `alwaysOnTop` true keeps the window on top; false lets the user's setting decide.
    // `installApplicationShortcuts` false leaves out quit, sign out and help (the close-window key stays).
    Window(bool alwaysOnTop, bool installApplicationShortcuts, QWindow* parent);
    ~Window() override;

    // ---- set-up, in this order, before loadQML ----------------------------------------------------------------
    // Stores the handler that routes the edit actions to the scene's focused text field (seen as
    // textFieldActionsHandler) and returns it; with null the window makes one of its own.
    Utils::TextFieldActionsHandler* setTextFieldActionsHandler(Utils::TextFieldActionsHandler* handler);
    // Sets a context property of the window's private context.
    void setContextProperty(const QString& name, QObject* value);
    // Adds an image provider to the shared engine (which owns it); removed again when the window goes, unless
    // another window has replaced it under the same id by then.
    void addImageProvider(const QString& id, QQmlImageProviderBase* provider);
    // Maps a key sequence to a handler; the first handler of a sequence stays.
    void addShortcut(const QKeySequence& keys, Utils::Functor* handler);
    // Loads the scene (a resource URL); false (logged) when it has errors or gives no root item. With
    // `sizeFromRoot` the window takes the root item's size, at least minimumWindowSize().
    bool loadQML(const QString& url, bool sizeFromRoot);
    // The end of loadQML for a scene made elsewhere (e.g. in steps): the window takes the compiled scene and its root
    // object; sizeToRoot() then sizes the window as loadQML does with `sizeFromRoot`.
    void installScene(QQmlComponent* component, QObject* object);
    void sizeToRoot();
    // The window's private context, whose context object is the window (what its scene is made in).
    QQmlContext* sceneContext() const { return m_context.data(); }

    // ---- virtual operations -------------------------------------------------------------------------------------
    virtual void setWindowTitle2(const QString& title);
    virtual QString windowTitle2() const;
    // Whether a close request may close the window.
    virtual bool handleClose();
    virtual QSize minimumWindowSize() const;
    virtual QSize maximumWindowSize() const;

    // ---- showing ------------------------------------------------------------------------------------------------
    // Shows, restores and activates; with `force` also takes the desktop foreground.
    void doShowAndActivate(bool force);
    // The foreground sequence of the window system.
    void foreground();
    void setForeground();
    // Switches full screen 100 ms later when the state differs; returns whether a switch is on its way.
    bool setFullscreen(bool on);

    // ---- properties ---------------------------------------------------------------------------------------------
    bool alwaysOnTop() const { return m_alwaysOnTop; }
    bool isFullscreen() const { return windowState() == Qt::WindowFullScreen; }
    QString languageChangeProperty() const { return QString(); }
    QObject* rootWindow() { return this; }
    QObject* rootObjectAsQObject() const;
    QObject* dornStyle() const;
    QML::QmlHelper* qmlHelper() const { return m_qmlHelper; }
    QObject* qmlHelperObject() const;
    QObject* textFieldActionsHandler() const;
    bool altPressed() const { return m_altPressed; }
    void setAltPressed(bool pressed);
    // The menu last opened by openMenu while it exists.
    QMenu* currentMenu() const;

    Q_INVOKABLE QSize boundSizeToLimit(QSize original, QSize limit);
    Q_INVOKABLE QString elideToFitWithOtherText(QString textToElide, QFont font, int elideMode, QString otherText,
                                                QFont otherFont, int totalWidth);

signals:
    void resizableChanged();
    void isFullscreenChanged();
    void sizeChanged();
    void languageChanged();
    void windowTitle2Changed();
    void alwaysOnTopChanged(bool onTop);
    void menuBarFocusOut();
    void altPressedChanged();

protected slots:
    void setMinMaxSizes();
    int calcTextWidth(QString text, QFont font);
    // Pops up `menu` at `pos` (window coordinates; the null point means the mouse cursor).
    void openMenu(QMenu* menu, QPoint pos = QPoint(), bool deleteOnClose = true);

public slots:
    virtual void showAndActivate();
    // Makes the native window topmost or not; returns whether the window system agreed.
    virtual bool setAlwaysOnTop(bool onTop = true);

private slots:
    void changeFullScreenState();
    void closeCurrentMenu();
    void disconnectMenuClosingSignals();
    void onSceneGraphError(QQuickWindow::SceneGraphError error, QString message);
    void onUpdateTimerTimeout();
    void doUpdateWindows();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void exposeEvent(QExposeEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    Utils::TextFieldActionsHandler* m_textFieldActionsHandler = nullptr;
    QPointer<QQmlContext> m_context;
    QList<QPair<QString, QQmlImageProviderBase*>> m_imageProviders;
    QPointer<QMenu> m_currentMenu;
    QML::QmlHelper* m_qmlHelper = nullptr;
    QTimer* m_repaintTimer = nullptr;
    int m_repaintCount = 0;
    bool m_alwaysOnTop = false;
    bool m_firstExpose = true;
    QMap<QKeySequence, QPointer<Utils::Functor>> m_shortcuts;
    bool m_altPressed = false;
};

} // namespace QML
