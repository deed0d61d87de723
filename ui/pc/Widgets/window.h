#pragma once

#include "Utils/help_interface.h"

#include <Win/win.h>

#include <memory>

class QCloseEvent;
class QEvent;
class QShowEvent;

namespace Ui {
class PopupWindow;
}

namespace Widgets {

// Base of the program's classic widget windows: a top-level widget that deletes itself when closed, asks
// canClose() first, follows the always-on-top setting, carries the application's keyboard shortcuts (quit, sign
// out, help) and the close-window key, never grows beyond the available area of the main window's screen and
// starts centred there.
class Window : public Utils::WidgetHelpInterface
{
    Q_OBJECT

public:
    // The title a window has until it sets its own.
    static const char* const KDefaultTitle;

    // `alwaysOnTop` true keeps the window on top; false lets the user's setting decide. A registered window is
    // closed at sign-out and deleted when the session closes. A window with a parent is still a top-level window.
    Window(QWidget* parent, bool alwaysOnTop, bool registerWithWindowManager);
    ~Window() override;

    // Sets or clears the stays-on-top hint; a visible window stays visible.
    void setAlwaysOnTop(bool onTop);

    // Whether a close request may close the window.
    virtual bool canClose();
    // Sets the window title and the icon text.
    virtual void setTitle(const QString& title);

    // Fits the window to its content, as QWidget::adjustSize does; a window that cannot be resized is fixed at its
    // new size again. Derived windows reach this one when they call adjustSize().
    void adjustSize();

public slots:
    void showAndActivate();
    void setCanMinimize(bool on);
    void setCanMaximize(bool on);
    // A window that cannot be resized cannot be maximized either.
    void setResizable(bool on);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

    // Applies window flags once; a visible window is shown again (Qt hides a widget whose flags change).
    void applyWindowFlags(Qt::WindowFlags flags);

private:
    // A window that cannot be resized has equal minimum and maximum sizes while it is shown: the fixed-size hint
    // alone means nothing to X11 window managers, which only keep a window's size when the two are equal. Its
    // content still decides the size: the window grows when the content needs more, and adjustSize() fits it anew.
    void fixSize(const QSize& size);
    void releaseSize();
    // Grows a fixed window whose content needs more room than it has.
    void growFixedSizeToContent();

    bool m_resizable = true;
    bool m_sizeFixed = false;
    // The minimum and maximum sizes the window had before its size was fixed.
    QSize m_freeMinimumSize;
    QSize m_freeMaximumSize;
};

} // namespace Widgets

// A widget window with a fixed frame layout in which a derived dialog places one content widget.
class PopupWindow : public Widgets::Window
{
    Q_OBJECT

public:
    PopupWindow(bool alwaysOnTop, QWidget* parent);
    ~PopupWindow() override;

    void setTitle(const QString& title) override;
    // Replaces the content by `widget`, with a fixed spacer of `bottomSpacer` pixels below it when that is 1 or
    // more. A replaced widget is hidden and stays a child of the window.
    virtual void setContentWidget(QWidget* widget, int bottomSpacer);

protected:
    void changeEvent(QEvent* event) override;

private:
    std::unique_ptr<Ui::PopupWindow> m_ui;
};

// Makes a native window topmost or not topmost, keeping its position, size and activation; false when the
// window system refuses (for instance for an unknown handle).
bool setWindowTopmost(Win::HWND window, bool topmost);
