#pragma once

#include "libqml/window/qml_window.h"

#include <QPointer>

class QTimer;

namespace QML {

class ShareSelectorTooltip;

// The window in which the user chooses what to share (a display or an application) from live previews, and starts
// the share or cancels. Its creator loads the scene, shows it, and deletes it after accepted() or cancelled().
class GlintShareSelector : public Window
{
    Q_OBJECT
    Q_PROPERTY(QObject* session READ session NOTIFY sessionDeleted)

public:
    GlintShareSelector(QObject* session, bool alwaysOnTop, QWindow* parent);
    ~GlintShareSelector() override;

    QObject* session() const { return m_session; }
    ShareSelectorTooltip* tooltip() const { return m_tooltip; }

    Q_INVOKABLE void showTooltip(QObject* previewTarget);
    Q_INVOKABLE void hideTooltip();
    // Switches the desktop composition back on unless a share of the user's runs.
    Q_INVOKABLE void reEnableAero();

    bool handleClose() override;
    QSize minimumWindowSize() const override;

signals:
    void sessionDeleted();
    void accepted();
    void cancelled();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPointer<QObject> m_session;
    QPointer<ShareSelectorTooltip> m_tooltip;
};

// The preview next to the mouse cursor of a display or an application of the share selector: its name and a larger
// picture, or why it cannot be shared. It hides itself 5 seconds after the last target was set.
class ShareSelectorTooltip : public Window
{
    Q_OBJECT
    Q_PROPERTY(QObject* previewTarget READ previewTarget WRITE setPreviewTarget NOTIFY previewTargetChanged)
    Q_PROPERTY(QString imageUrl READ imageUrl NOTIFY imageUrlChanged)
    Q_PROPERTY(bool isAeroEnabled READ isAeroEnabled NOTIFY aeroEnabledChanged)
    Q_PROPERTY(bool isAeroSupported READ isAeroSupported CONSTANT)

public:
    ShareSelectorTooltip(bool alwaysOnTop, QWindow* parent);
    ~ShareSelectorTooltip() override;

    QObject* previewTarget() const { return m_previewTarget; }
    void setPreviewTarget(QObject* target);
    QString imageUrl() const;
    bool isAeroEnabled() const { return m_isAeroEnabled; }
    bool isAeroSupported() const { return m_isAeroSupported; }
    void setAeroState(bool supported, bool enabled);
    QTimer* hideTimer() const { return m_hideTimer; }

    // Moves the tooltip beside the mouse cursor.
    void positionNearCursor();
    // Where a tooltip of `size` goes for the cursor at `cursor` inside the available area `available`: right of and
    // level with the cursor when it fits, else left of it (or 5 pixels inside the area's left edge, then 5 pixels
    // below the cursor), and above the cursor when it would cross the area's bottom.
    static QPoint placeNearCursor(const QPoint& cursor, const QRect& available, const QSize& size);

signals:
    void previewTargetChanged(QObject* windowInfo);
    void imageUrlChanged();
    void aeroEnabledChanged();

private:
    QPointer<QObject> m_previewTarget;
    QTimer* m_hideTimer = nullptr;
    bool m_isAeroEnabled = false;
    bool m_isAeroSupported = false;
};

} // namespace QML
