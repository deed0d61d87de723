pragma Singleton
import QtQuick 2.3
import QtQuick.Controls.Private 1.0 as Private

// The control library's own looks for the menus and menu bars, made once for the whole program. Left to itself the
// library makes a new style component for every menu and menu bar it builds and keeps each one until the program
// ends; the scenes are rebuilt at every sign-in and sign-out, so that grew without end.
QtObject {
    id: styles

    readonly property Component menu: Private.Settings.styleComponent(Private.Settings.style, "MenuStyle.qml", styles)
    readonly property Component menuBar: Private.Settings.styleComponent(Private.Settings.style, "MenuBarStyle.qml",
                                                                         styles)
}
