#pragma once

#include <QPointer>
#include <QQmlContext>
#include <QQuickView>

namespace QML {

// Base of every QML window: a view on the shared engine whose scene sees the window itself
// as its context object, so every property of the window is a bare name in QML.
class Window : public QQuickView
{
    Q_OBJECT
    Q_PROPERTY(bool alwaysOnTop READ alwaysOnTop WRITE setAlwaysOnTop NOTIFY alwaysOnTopChanged)
    Q_PROPERTY(QString languageChangeProperty READ languageChangeProperty NOTIFY languageChanged)
    Q_PROPERTY(QObject* rootWindow READ rootWindow CONSTANT)
    Q_PROPERTY(QObject* rootView READ rootWindow CONSTANT)
    Q_PROPERTY(QObject* rootObject READ rootObjectAsQObject CONSTANT)
    Q_PROPERTY(QString windowTitle2 READ windowTitle2 WRITE setWindowTitle2 NOTIFY windowTitle2Changed)

public:
    Window(bool alwaysOnTop, bool installApplicationShortcuts, QWindow* parent);
    ~Window() override;

    // Sets a context property of the window's private context (before the scene loads).
    void setContextProperty(const QString& name, QObject* value);
    // Loads the scene from the resources; false when it cannot be created.
    bool loadQML(const QString& url, bool sizeFromRoot);

    virtual void setWindowTitle2(const QString& title);
    virtual QString windowTitle2() const;
    virtual bool handleClose();

    bool alwaysOnTop() const { return m_alwaysOnTop; }
    QString languageChangeProperty() const { return QString(); }
    QObject* rootWindow() { return this; }
    QObject* rootObjectAsQObject() const;

signals:
    void languageChanged();
    void windowTitle2Changed();
    void alwaysOnTopChanged(bool onTop);

public slots:
    virtual void showAndActivate();
    virtual bool setAlwaysOnTop(bool onTop = true);

protected:
    bool event(QEvent* event) override;

private:
    QPointer<QQmlContext> m_context;
    bool m_alwaysOnTop = false;
};

} // namespace QML
