#pragma once

// A painted item showing a picture that the screen-capture library delivers asynchronously: of a window, an
// application, a display, or a capture object of the share selectors, optionally captured again at a fixed
// interval. The picture is scaled into the item keeping its shape, centred, on the background colour.

#include <GlintClient/Future.h>

#include <QColor>
#include <QImage>
#include <QMetaType>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QSharedPointer>

class QTimer;

// Where FutureImage takes its picture from. For a capture object the id is the object's address, kept for the
// log only: the object itself is held through a guarded pointer, since it may go before the item does.
struct ImageSource
{
    enum Type
    {
        Unavailable = 0,
        Window = 1,
        Application = 2,
        Display = 3,
        Scraper = 4
    };

    int type = Unavailable;
    qint64 id = -1;
    QPointer<QObject> object;
};
Q_DECLARE_METATYPE(ImageSource)

class FutureImage : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor NOTIFY backgroundColorChanged)
    Q_PROPERTY(bool imageLoaded READ imageLoaded NOTIFY imageLoadedChanged)
    Q_PROPERTY(int reloadInterval READ reloadInterval WRITE setReloadInterval NOTIFY reloadIntervalChanged)

public:
    explicit FutureImage(QQuickItem* parent = nullptr);
    ~FutureImage() override;

    QColor backgroundColor() const { return m_backgroundColor; }
    // True exactly when a capture is set and has succeeded.
    bool imageLoaded() const;
    int reloadInterval() const;
    ImageSource imageSource() const { return m_ImageSource; }
    QSharedPointer<GlintClient::Future<QImage>> image() const { return m_future; }

    void paint(QPainter* painter) override;

signals:
    void loadingFailed();
    void loadingSuccess();
    void imageLoadedChanged();
    void reloadIntervalChanged();
    void backgroundColorChanged();

public slots:
    void setBackgroundColor(QColor color);
    void setImage(QSharedPointer<GlintClient::Future<QImage>> future);
    void setReloadInterval(int milliseconds);
    // Captures the source again; logs and does nothing without a source.
    void reload();
    void loadFromSource(ImageSource source);
    void loadWindowImage(qlonglong windowId);
    void loadApplicationImage(qlonglong pid);
    void loadDisplayImage(qlonglong windowId);
    void loadFromScraper(QObject* object);

protected slots:
    // Repaints, and schedules the next capture when a source and an interval are set.
    virtual void doUpdate();

private:
    QSharedPointer<GlintClient::Future<QImage>> m_future;
    ImageSource m_ImageSource;
    QColor m_backgroundColor = Qt::transparent;
    QTimer* m_reloadTimer = nullptr;
};
