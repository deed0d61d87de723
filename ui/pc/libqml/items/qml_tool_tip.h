#pragma once

// Tool tips for QML scenes: a scene declares one `ToolTip { id: toolTip }`, calls showToolTip(text) when the mouse
// enters something and hideToolTip() when it leaves. The text shows in a small frameless window near the mouse
// cursor, inside the screen's available area, after a delay, for a time that grows with the text's length.

#include "libqml/window/qml_window.h"

#include <QPoint>
#include <QQuickItem>
#include <QRect>
#include <QSize>

class QTimer;

namespace QML {

// The tool tip's window: never closed by a close request, never takes the focus.
class ToolTipView : public Window
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)

public:
    ToolTipView();
    ~ToolTipView() override;

    QString text() const { return m_text; }
    void setText(const QString& text);

    bool handleClose() override;

signals:
    void textChanged();

private:
    QString m_text;
};

class QmlToolTip : public QQuickItem
{
    Q_OBJECT

public:
    static const int KDefaultShowDelayMs = 500;
    static const char* const KSceneUrl; // "qrc:/windows/ToolTip/ToolTipContent.qml"

    explicit QmlToolTip(QQuickItem* parent = nullptr);
    ~QmlToolTip() override;

    // msecDisplayTime above 0 keeps the tip that long; otherwise the text's length decides.
    Q_INVOKABLE void showToolTip(QString text, int showAfterMsec, int msecDisplayTime);
    Q_INVOKABLE void showToolTip(QString text, int showAfterMsec);
    Q_INVOKABLE void showToolTip(QString text);
    Q_INVOKABLE void hideToolTip();

    // The tip's window; null until the tip first shows.
    ToolTipView* view() const { return m_view; }
    // The text the tip shows or is about to show.
    QString text() const { return m_text; }

    // How long a text of `characters` characters stays: the requested time when above 0, else
    // (max(0, characters - 100) + 250) x 40 ms.
    static int displayTime(int characters, int requestedMsec);
    // Where a tip of `size` goes for the cursor at `cursor` on a screen whose available area is `available`:
    // right of and below the cursor, or left of / above it where it would leave the area.
    static QPoint placement(const QPoint& cursor, const QRect& available, const QSize& size);

private slots:
    void showTimerTimeout();
    void hideTimerTimeout();

private:
    void park();
    ToolTipView* makeView();

    QString m_text;
    ToolTipView* m_view = nullptr;
    int m_displayTime = 0;
    QTimer* m_showTimer = nullptr;
    QTimer* m_hideTimer = nullptr;
};

} // namespace QML
